object SearchNet: TSearchNet
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Search the internet!'
  ClientHeight = 78
  ClientWidth = 280
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 13
  object Label1: TLabel
    Left = 16
    Top = 16
    Width = 70
    Height = 17
    Caption = 'Search for..'
    Font.Charset = ANSI_CHARSET
    Font.Color = clWindowText
    Font.Height = -15
    Font.Name = 'Times New Roman'
    Font.Style = []
    ParentFont = False
  end
  object ComboBox1: TComboBox
    Left = 104
    Top = 12
    Width = 161
    Height = 21
    ItemHeight = 13
    TabOrder = 0
    Text = 'Type here!'
    Items.Strings = (
      'Cars'
      'Computers'
      'HTML'
      'Family'
      'Schools'
      'Downloads'
      'Shareware'
      'Free Stuff')
  end
  object BitBtn1: TBitBtn
    Left = 102
    Top = 48
    Width = 75
    Height = 25
    Caption = '&Search'
    TabOrder = 1
    OnClick = BitBtn1Click
    Glyph = 'find.xpm'
    NumGlyphs = 2
  end
end
