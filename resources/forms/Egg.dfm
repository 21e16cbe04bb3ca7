object Egg: TEgg
  Left = 109
  Top = 109
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Tolvane!'
  ClientHeight = 175
  ClientWidth = 451
  Color = clSilver
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  ShowHint = True
  PixelsPerInch = 96
  TextHeight = 13
  object Image1: TImage
    Left = 105
    Top = 40
    Width = 250
    Height = 100
    AutoSize = True
    Picture.Bitmap = 'greeting-logo.xpm'
  end
  object Label1: TLabel
    Left = 0
    Top = 160
    Width = 449
    Height = 13
    Alignment = taRightJustify
    AutoSize = False
  end
  object ToolBar1: TToolBar
    Left = 0
    Top = 0
    Width = 451
    Height = 25
    Align = alTop
    ButtonHeight = 23
    EdgeBorders = []
    TabOrder = 0
    object SpeedButton1: TSpeedButton
      Left = 0
      Top = 2
      Width = 25
      Height = 23
      Hint = 'Close|'
      Flat = True
      Glyph = 'door.xpm'
      NumGlyphs = 2
      OnClick = SpeedButton1Click
    end
    object SpeedButton2: TSpeedButton
      Left = 25
      Top = 2
      Width = 25
      Height = 23
      Hint = 'Start Text|'
      Flat = True
      Glyph = 'glyph-pencil.xpm'
      NumGlyphs = 2
      OnClick = SpeedButton2Click
    end
  end
end
