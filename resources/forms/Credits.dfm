object Credits: TCredits
  Left = 192
  Top = 108
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Credits'
  ClientHeight = 200
  ClientWidth = 416
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  ShowHint = True
  PixelsPerInch = 96
  TextHeight = 13
  object Splitter1: TSplitter
    Left = 121
    Top = 32
    Width = 3
    Height = 168
    Cursor = crHSplit
    Align = alLeft
  end
  object TreeView1: TTreeView
    Left = 0
    Top = 32
    Width = 121
    Height = 168
    Align = alLeft
    Images = ImageList1
    Indent = 19
    Items = <
      item
        Text = 'Programming'
        ImageIndex = 2
        SelectedIndex = 3
      end
      item
        Text = 'Beta Testing'
        ImageIndex = 0
        SelectedIndex = 1
      end>
    ReadOnly = False
    TabOrder = 0
    OnChange = TreeView1Change
  end
  object RichEdit1: TRichEdit
    Left = 124
    Top = 32
    Width = 292
    Height = 168
    Align = alClient
    Font.Charset = ANSI_CHARSET
    Font.Color = clWindowText
    Font.Height = -12
    Font.Name = 'Times New Roman'
    Font.Style = []
    ParentFont = False
    ReadOnly = False
    TabOrder = 1
  end
  object ToolBar1: TToolBar
    Left = 0
    Top = 0
    Width = 416
    Height = 32
    Align = alTop
    ButtonHeight = 22
    EdgeBorders = []
    TabOrder = 2
    object SpeedButton1: TSpeedButton
      Left = 0
      Top = 2
      Width = 25
      Height = 22
      Hint = 'Close|'
      Flat = True
      Glyph = 'door.xpm'
      NumGlyphs = 2
      OnClick = SpeedButton1Click
    end
  end
  object ImageList1: TImageList
    Width = 16
    Height = 16
    Pictures = (
      'tree-computer.xpm'
      'tree-computer-outline.xpm'
      'tree-writing.xpm'
      'tree-writing-outline.xpm')
  end
end
