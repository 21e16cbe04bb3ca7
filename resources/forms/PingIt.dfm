object PingIt: TPingIt
  Left = 195
  Top = 245
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Ping It!'
  ClientHeight = 76
  ClientWidth = 272
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poDesigned
  ShowHint = False
  PixelsPerInch = 96
  TextHeight = 13
  object Label1: TLabel
    Left = 25
    Top = 20
    Width = 39
    Height = 15
    Caption = 'IP/URL'
    Font.Charset = ANSI_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'Times New Roman'
    Font.Style = []
    ParentFont = False
  end
  object Edit1: TEdit
    Left = 72
    Top = 14
    Width = 169
    Height = 21
    AutoSelect = True
    TabOrder = 0
  end
  object BitBtn1: TBitBtn
    Left = 99
    Top = 48
    Width = 75
    Height = 25
    Caption = '&Ping'
    Default = True
    TabOrder = 1
    Glyph = 'glyph-ping.xpm'
    NumGlyphs = 2
    OnClick = BitBtn1Click
  end
end
