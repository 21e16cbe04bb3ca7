object dockit: Tdockit
  Left = 16
  Top = 101
  BorderIcons = []
  BorderStyle = bsSingle
  Caption = 'Kestrun Tolvane! Dock it'
  ClientHeight = 25
  ClientWidth = 613
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  HorzScrollBar.Visible = False
  Position = poDesigned
  ShowHint = True
  OnActivate = FormActivate
  OnCreate = FormCreate
  OnMouseDown = FormMouseDown
  OnMouseMove = FormMouseMove
  OnMouseUp = FormMouseUp
  PixelsPerInch = 96
  TextHeight = 13
  object ToolBar1: TToolBar
    Left = 0
    Top = 0
    Width = 613
    Height = 25
    ButtonHeight = 23
    EdgeBorders = []
    TabOrder = 0
    object SpeedButton1: TSpeedButton
      Left = 0
      Top = 2
      Width = 25
      Height = 23
      Cursor = crHandPoint
      Hint = 'Close|'
      Flat = True
      Glyph = 'door.xpm'
      NumGlyphs = 2
      OnClick = SpeedButton1Click
    end
    object SpeedButton8: TSpeedButton
      Left = 25
      Top = 2
      Width = 25
      Height = 23
      Flat = True
      Visible = False
    end
    object SpeedButton4: TSpeedButton
      Left = 50
      Top = 2
      Width = 25
      Height = 23
      Cursor = crHandPoint
      Hint = 'Load browser|'
      Flat = True
      Glyph = 'glyph-globe.xpm'
      NumGlyphs = 2
      OnClick = SpeedButton4Click
    end
    object SpeedButton3: TSpeedButton
      Left = 75
      Top = 2
      Width = 25
      Height = 23
      Cursor = crHandPoint
      Hint = 'Load Email App|'
      Flat = True
      Glyph = 'glyph-envelope.xpm'
      NumGlyphs = 2
      OnClick = SpeedButton3Click
    end
    object SpeedButton9: TSpeedButton
      Left = 100
      Top = 2
      Width = 25
      Height = 23
      Cursor = crHandPoint
      Hint = 'Settings|'
      Flat = True
      Glyph = 'glyph-tools.xpm'
      NumGlyphs = 2
      OnClick = Settings1Click
    end
    object SpeedButton6: TSpeedButton
      Left = 125
      Top = 2
      Width = 22
      Height = 23
      Flat = True
      Visible = False
    end
    object ComboBox1: TComboBox
      Left = 147
      Top = 3
      Width = 145
      Height = 21
      Hint = 'Type in the url you want to go to in here!|'
      ItemHeight = 13
      TabOrder = 0
      Text = 'URL HERE!'
      Items.Strings = (
        'http://www.kestrun.example'
        'http://www.debian.org'
        'http://www.yahoo.com'
        'http://www.wikipedia.org'
        'http://www.w3.org'
        'http://www.gnu.org'
        'http://www.ietf.org')
    end
    object SpeedButton2: TSpeedButton
      Left = 292
      Top = 2
      Width = 53
      Height = 23
      Cursor = crHandPoint
      Hint = 'Surf to|'
      Caption = '&Surf To'
      Flat = True
      OnClick = SpeedButton2Click
    end
    object SpeedButton7: TSpeedButton
      Left = 345
      Top = 2
      Width = 22
      Height = 23
      Flat = True
      Visible = False
    end
    object ComboBox2: TComboBox
      Left = 367
      Top = 3
      Width = 145
      Height = 21
      Hint = 'Type in your keywords to search for in here!|'
      ItemHeight = 13
      TabOrder = 1
      Text = 'SEARCH HERE!'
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
    object SpeedButton5: TSpeedButton
      Left = 512
      Top = 2
      Width = 47
      Height = 23
      Cursor = crHandPoint
      Hint = 'Search the net|'
      Caption = 'S&earch'
      Flat = True
      OnClick = SpeedButton5Click
    end
    object SpeedButton11: TSpeedButton
      Left = 559
      Top = 2
      Width = 22
      Height = 23
      Flat = True
      Visible = False
    end
    object SpeedButton10: TSpeedButton
      Left = 581
      Top = 2
      Width = 25
      Height = 23
      Cursor = crHandPoint
      Hint = 'Home Page|'
      Flat = True
      Glyph = 'dock-logo.xpm'
      OnClick = SpeedButton10Click
    end
  end
end
