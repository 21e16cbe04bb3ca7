; The installer of Kestrun Tolvane! for Windows, made on Linux with makensis
; (cmake/windows-package.cmake gives it the version and the files):
;   makensis -DVERSION=<text> -DFILE_VERSION=<a.b.c.d> -DCOMPANY=<holder>
;            -DCOPYRIGHT=<line> -DEXE=tolvane.exe -DREADME=README.txt
;            -DLICENSE=LICENSE -DICON=tolvane.ico -DOUTFILE=setup.exe tolvane.nsi
; For the person who installs it, without administrator rights: the program
; goes to %LOCALAPPDATA%\Programs\Kestrun Tolvane, its entry to the Start
; menu. It starts with Windows only when asked ("Start with Windows", or
; /AUTOSTART for a silent install with /S). The uninstaller removes what the
; installer put there; the settings stay unless the person asks
; ("Remove my settings", or /REMOVESETTINGS with /S). A running copy is
; ended first (runningcopy.nsh).
; 64-bit, as the program: it installs and runs where 32-bit programs cannot.
Target amd64-unicode
!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "Sections.nsh"

!define PRODUCT "Kestrun Tolvane!"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrun Tolvane"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define RUN_VALUE "Kestrun Tolvane"
!define SETTINGS_KEY "Software\Kestrun\Tolvane"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"

Name "${PRODUCT}"
Caption "${PRODUCT} Setup"
UninstallCaption "${PRODUCT} Uninstall"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Kestrun Tolvane"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
SetCompressor /SOLID lzma
; The installer's own name at the foot of every page says nothing to the
; person installing: a blank is the least NSIS takes, and .onGUIInit hides
; even that.
BrandingText " "

; What Windows shows in the installer's and the uninstaller's properties.
VIProductVersion "${FILE_VERSION}"
VIFileVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=1033 "CompanyName" "${COMPANY}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${COPYRIGHT}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_CUSTOMFUNCTION_GUIINIT HideBranding
!define MUI_CUSTOMFUNCTION_UNGUIINIT un.HideBranding
; Every page shows the caption whole (WholeCaption, below). The stock texts
; that end a sentence with the name would print "!." (the name ends in
; "!"): the license and folder pages say it without.
!define MUI_PAGE_CUSTOMFUNCTION_SHOW WholeCaption
!define MUI_PAGE_HEADER_SUBTEXT "Please review the license terms of ${PRODUCT} before installing it."
!define MUI_LICENSEPAGE_TEXT_BOTTOM "If you accept the terms of the agreement, click I Agree to continue. \
You must accept the agreement to install the program."
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW WholeCaption
!insertmacro MUI_PAGE_COMPONENTS
!define MUI_PAGE_CUSTOMFUNCTION_SHOW WholeCaption
!define MUI_PAGE_HEADER_SUBTEXT "Choose the folder to install ${PRODUCT} in."
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_CUSTOMFUNCTION_SHOW WholeCaption
!insertmacro MUI_PAGE_INSTFILES
; Nothing here needs a restart of Windows: no texts about one.
!define MUI_FINISHPAGE_NOREBOOTSUPPORT
; Started without -ns: the about box greets the person, and says the program now sits in the tray.
!define MUI_FINISHPAGE_RUN "$INSTDIR\tolvane.exe"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW WholeCaption
!insertmacro MUI_PAGE_FINISH
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.WholeCaption
!insertmacro MUI_UNPAGE_COMPONENTS
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.WholeCaption
!insertmacro MUI_UNPAGE_INSTFILES
!define MUI_FINISHPAGE_NOREBOOTSUPPORT
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.WholeCaption
!insertmacro MUI_UNPAGE_FINISH
!insertmacro MUI_LANGUAGE "English"

!include "runningcopy.nsh"

!macro HIDE_BRANDING UN
Function ${UN}HideBranding
  GetDlgItem $0 $HWNDPARENT 1028
  ShowWindow $0 ${SW_HIDE}
  GetDlgItem $0 $HWNDPARENT 1256
  ShowWindow $0 ${SW_HIDE}
FunctionEnd
!macroend
!insertmacro HIDE_BRANDING ""
!insertmacro HIDE_BRANDING "un."

; MUI gives each page the subcaption " ", which the title bar shows as a
; blank after the caption: each page puts the caption back whole. The
; progress page gets it back once the work is done, so both end on a
; finish page, which puts it back.
Function WholeCaption
  SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:${PRODUCT} Setup"
FunctionEnd
Function un.WholeCaption
  SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:${PRODUCT} Uninstall"
FunctionEnd

Section "${PRODUCT}" SecProgram
  SectionIn RO
  !insertmacro END_RUNNING_COPY_OR_STOP ""
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "/oname=tolvane.exe" "${EXE}"
  File "/oname=README.txt" "${README}"
  File "/oname=LICENSE" "${LICENSE}"
  ; Left by installers before the read-me was written for the program's users.
  Delete "$INSTDIR\README.md"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "${SHORTCUT}" "$INSTDIR\tolvane.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tolvane.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; The size "Apps" shows, in KB: what is in the folder now.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Off unless the person ticks it: a tray program should not start with every
; session on its own say-so.
Section /o "Start with Windows" SecAutostart
  WriteRegStr HKCU "${RUN_KEY}" "${RUN_VALUE}" '"$INSTDIR\tolvane.exe" -ns'
SectionEnd

Function .onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/AUTOSTART" $1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecAutostart}
  ${EndIf}
FunctionEnd

Section "un.${PRODUCT}" UnSecProgram
  SectionIn RO
  !insertmacro END_RUNNING_COPY_OR_STOP "un."
  SetShellVarContext current
  Delete "$INSTDIR\tolvane.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\README.md"
  Delete "$INSTDIR\LICENSE"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "${SHORTCUT}"
  DeleteRegValue HKCU "${RUN_KEY}" "${RUN_VALUE}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

; The settings are the person's: kept unless asked for.
Section /o "un.Remove my settings" UnSecSettings
  DeleteRegKey HKCU "${SETTINGS_KEY}"
  DeleteRegKey /ifempty HKCU "Software\Kestrun"
SectionEnd

Function un.onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVESETTINGS" $1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${UnSecSettings}
  ${EndIf}
FunctionEnd
