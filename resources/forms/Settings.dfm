object Settings: TSettings
  Left = 156
  Top = 90
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Settings'
  ClientHeight = 300
  ClientWidth = 439
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  ShowHint = True
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object PageControl1: TPageControl
    Left = 0
    Top = 32
    Width = 433
    Height = 266
    ActivePage = TabSheet1
    TabOrder = 0
    object TabSheet1: TTabSheet
      Caption = '&Search Engine'
      object Label1: TLabel
        Left = 8
        Top = 8
        Width = 198
        Height = 15
        Caption = 'What search do you want me to use?'
        Font.Charset = ANSI_CHARSET
        Font.Color = clWindowText
        Font.Height = -13
        Font.Name = 'Times New Roman'
        Font.Style = []
        ParentFont = False
      end
      object Label4: TLabel
        Left = 136
        Top = 32
        Width = 104
        Height = 14
        Caption = 'Stongly Recommened!'
        Font.Charset = ANSI_CHARSET
        Font.Color = clWindowText
        Font.Height = -11
        Font.Name = 'Times New Roman'
        Font.Style = []
        ParentFont = False
      end
      object RadioButton1: TRadioButton
        Left = 80
        Top = 31
        Width = 53
        Height = 17
        Caption = 'Yahoo'
        TabOrder = 0
        OnClick = SaveButton
      end
      object RadioButton2: TRadioButton
        Left = 80
        Top = 48
        Width = 57
        Height = 17
        Caption = 'HotBot'
        TabOrder = 1
        OnClick = SaveButton
      end
      object RadioButton3: TRadioButton
        Left = 80
        Top = 64
        Width = 65
        Height = 17
        Caption = 'AltaVista'
        TabOrder = 2
        OnClick = SaveButton
      end
      object RadioButton4: TRadioButton
        Left = 80
        Top = 80
        Width = 49
        Height = 17
        Caption = 'Lycos'
        TabOrder = 3
        OnClick = SaveButton
      end
      object RadioButton5: TRadioButton
        Left = 80
        Top = 96
        Width = 65
        Height = 17
        Caption = 'InfoSeek'
        TabOrder = 4
        OnClick = SaveButton
      end
      object RadioButton6: TRadioButton
        Left = 80
        Top = 112
        Width = 81
        Height = 17
        Caption = 'Webcrawler'
        TabOrder = 5
        OnClick = SaveButton
      end
    end
    object TabSheet2: TTabSheet
      Caption = '&Email Settings'
      object Label2: TLabel
        Left = 8
        Top = 8
        Width = 201
        Height = 15
        Caption = 'Where is your email program located?'
        Font.Charset = ANSI_CHARSET
        Font.Color = clWindowText
        Font.Height = -13
        Font.Name = 'Times New Roman'
        Font.Style = []
        ParentFont = False
      end
      object Edit1: TEdit
        Left = 24
        Top = 28
        Width = 241
        Height = 21
        TabOrder = 0
        OnChange = SaveButton
      end
      object Button1: TButton
        Left = 280
        Top = 27
        Width = 75
        Height = 22
        Caption = '&Browse'
        TabOrder = 1
        OnClick = Button1Click
      end
    end
    object TabSheet3: TTabSheet
      Caption = '&Browser Settings'
      object Label3: TLabel
        Left = 8
        Top = 8
        Width = 214
        Height = 15
        Caption = 'Where is your internet browser located?'
        Font.Charset = ANSI_CHARSET
        Font.Color = clWindowText
        Font.Height = -13
        Font.Name = 'Times New Roman'
        Font.Style = []
        ParentFont = False
      end
      object Edit2: TEdit
        Left = 24
        Top = 28
        Width = 241
        Height = 21
        TabOrder = 0
        OnChange = SaveButton
      end
      object Button2: TButton
        Left = 280
        Top = 27
        Width = 75
        Height = 22
        Caption = 'B&rowse'
        TabOrder = 1
        OnClick = Button2Click
      end
    end
    object TabSheet4: TTabSheet
      Caption = '&Net Apps'
      object Image1: TImage
        Left = 8
        Top = 8
        Width = 32
        Height = 32
        AutoSize = True
        Picture.Icon = (
          'flower32.xpm')
      end
      object Image2: TImage
        Left = 8
        Top = 56
        Width = 32
        Height = 32
        AutoSize = True
        Picture.Icon = (
          'runner16.xpm'
          'runner32.xpm')
      end
      object Image3: TImage
        Left = 8
        Top = 104
        Width = 32
        Height = 32
        AutoSize = True
        Picture.Icon = (
          'terminal32.xpm')
      end
      object Label5: TLabel
        Left = 56
        Top = 0
        Width = 19
        Height = 14
        Caption = 'ICQ'
        Font.Charset = ANSI_CHARSET
        Font.Color = clWindowText
        Font.Height = -11
        Font.Name = 'Times New Roman'
        Font.Style = []
        ParentFont = False
      end
      object Label6: TLabel
        Left = 56
        Top = 48
        Width = 75
        Height = 14
        Caption = 'AOL Buddy List'
        Font.Charset = ANSI_CHARSET
        Font.Color = clWindowText
        Font.Height = -11
        Font.Name = 'Times New Roman'
        Font.Style = []
        ParentFont = False
      end
      object Label7: TLabel
        Left = 56
        Top = 96
        Width = 31
        Height = 14
        Caption = 'Telnet'
        Font.Charset = ANSI_CHARSET
        Font.Color = clWindowText
        Font.Height = -11
        Font.Name = 'Times New Roman'
        Font.Style = []
        ParentFont = False
      end
      object Label8: TLabel
        Left = 56
        Top = 144
        Width = 40
        Height = 14
        Caption = 'Net App'
        Font.Charset = ANSI_CHARSET
        Font.Color = clWindowText
        Font.Height = -11
        Font.Name = 'Times New Roman'
        Font.Style = []
        ParentFont = False
      end
      object Image4: TImage
        Left = 8
        Top = 152
        Width = 32
        Height = 32
        AutoSize = True
        Picture.Icon = (
          'network32.xpm')
      end
      object Edit3: TEdit
        Left = 56
        Top = 19
        Width = 241
        Height = 21
        TabOrder = 0
        OnChange = SaveButton
      end
      object Button3: TButton
        Left = 320
        Top = 18
        Width = 75
        Height = 22
        Caption = 'B&rowse'
        TabOrder = 1
        OnClick = Button3Click
      end
      object Edit4: TEdit
        Left = 56
        Top = 67
        Width = 241
        Height = 21
        TabOrder = 2
        OnChange = SaveButton
      end
      object Button4: TButton
        Left = 320
        Top = 66
        Width = 75
        Height = 22
        Caption = 'B&rowse'
        TabOrder = 3
        OnClick = Button4Click
      end
      object Edit5: TEdit
        Left = 56
        Top = 115
        Width = 241
        Height = 21
        TabOrder = 4
        OnChange = SaveButton
      end
      object Button5: TButton
        Left = 320
        Top = 114
        Width = 75
        Height = 22
        Caption = 'B&rowse'
        TabOrder = 5
        OnClick = Button5Click
      end
      object Edit6: TEdit
        Left = 56
        Top = 163
        Width = 241
        Height = 21
        TabOrder = 6
        OnChange = SaveButton
      end
      object Button6: TButton
        Left = 320
        Top = 162
        Width = 75
        Height = 22
        Caption = 'B&rowse'
        TabOrder = 7
        OnClick = Button6Click
      end
    end
    object TabSheet5: TTabSheet
      Caption = '&Notes'
      object Label9: TLabel
        Left = 32
        Top = 8
        Width = 140
        Height = 13
        Caption = 'Thank you for using Tolvane!'
      end
      object Memo1: TMemo
        Left = 16
        Top = 24
        Width = 401
        Height = 201
        Lines.Strings = (
        ' '
        ' '
        'information at http://www.kestrun.example/Tolvane/')
        TabOrder = 0
      end
    end
  end
  object ToolBar1: TToolBar
    Left = 0
    Top = 0
    Width = 439
    EdgeBorders = []
    TabOrder = 1
    object SpeedButton3: TSpeedButton
      Left = 0
      Top = 2
      Width = 25
      Height = 22
      Hint = 'Close|'
      Flat = True
      Glyph = 'door.xpm'
      NumGlyphs = 2
      OnClick = Button8Click
    end
    object SpeedButton1: TSpeedButton
      Left = 25
      Top = 2
      Width = 25
      Height = 22
      Hint = 'Apply|'
      Enabled = False
      Flat = True
      Glyph = 'write.xpm'
      NumGlyphs = 2
      OnClick = Button10Click
    end
    object SpeedButton2: TSpeedButton
      Left = 50
      Top = 2
      Width = 25
      Height = 22
      Hint = 'Cancel|'
      Flat = True
      Glyph = 'prohibit.xpm'
      NumGlyphs = 2
      OnClick = Button8Click
    end
  end
  object OpenDialog1: TOpenDialog
    Filter = 'Executable Files (*.exe)|*.exe'
  end
end
