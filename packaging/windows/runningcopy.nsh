; Ends a running copy of the program before its files are replaced or
; removed: Windows does not let a file in use be written over or deleted, so
; an install would stop at an error about a file it cannot open, and an
; uninstall would leave the program and its folder behind. The copy is asked
; the way its tray menu's "Exit" asks it (WM_CLOSE to its hidden backend
; window), so it takes its icon away and keeps its settings, then waited
; for. When it does not end, the person is told and asked to end it; a
; silent run stops there with a non-zero exit status, changing nothing.
!include "LogicLib.nsh"
!include "WinMessages.nsh"

!define BACKEND_CLASS "KestrunTolvaneBackend"
; The one-copy guard: it exists while a copy runs, also before the copy's
; window does and after the window is gone, until the process has ended.
!define ONE_COPY_MUTEX "Local\Kestrun.Tolvane.OneCopy"
!define SYNCHRONIZE 0x00100000
!define WAIT_TIMEOUT 0x102
; Tenths of a second to wait for the copy to end.
!define END_WAIT_STEPS 100

LangString RunningCopyText ${LANG_ENGLISH} "${PRODUCT} is running and did not close when asked.$\r$\n$\r$\n\
Please close it: right-click its icon in the notification area and choose Exit. Then click Retry.$\r$\n$\r$\n\
Cancel stops here without changing anything."

; Pushes 1 when no copy runs (any more), else 0.
!macro END_RUNNING_COPY_FUNCTION UN
Function ${UN}EndRunningCopy
  Push $R0 ; the window last asked
  Push $R1 ; its process, to wait on
  Push $R2 ; steps waited
  Push $R3
  Push $R4
  StrCpy $R0 0
  StrCpy $R1 0
  StrCpy $R2 0
  ${Do}
    FindWindow $R3 "${BACKEND_CLASS}"
    ${If} $R3 <> 0
    ${AndIf} $R3 <> $R0
      ${If} $R1 = 0
        System::Call 'user32::GetWindowThreadProcessId(p R3, *i .R4)'
        System::Call 'kernel32::OpenProcess(i ${SYNCHRONIZE}, i 0, i R4) p .R1'
      ${EndIf}
      ; Posted, not sent: the copy may be busy with a window of its own.
      System::Call 'user32::PostMessageW(p R3, i ${WM_CLOSE}, p 0, p 0)'
      StrCpy $R0 $R3
    ${EndIf}
    ${If} $R3 = 0
      StrCpy $R4 0
      ${If} $R1 <> 0
        System::Call 'kernel32::WaitForSingleObject(p R1, i 0) i .R4'
        ${If} $R4 = ${WAIT_TIMEOUT}
          StrCpy $R4 1
        ${Else}
          StrCpy $R4 0
        ${EndIf}
      ${EndIf}
      ${If} $R4 = 0
        System::Call 'kernel32::OpenMutexW(i ${SYNCHRONIZE}, i 0, w "${ONE_COPY_MUTEX}") p .R4'
        ${If} $R4 <> 0
          System::Call 'kernel32::CloseHandle(p R4)'
          StrCpy $R4 1
        ${EndIf}
      ${EndIf}
      ${If} $R4 = 0
        ${Break}
      ${EndIf}
    ${EndIf}
    ${If} $R2 >= ${END_WAIT_STEPS}
      ${Break}
    ${EndIf}
    Sleep 100
    IntOp $R2 $R2 + 1
  ${Loop}
  ${If} $R1 <> 0
    System::Call 'kernel32::CloseHandle(p R1)'
  ${EndIf}
  ${If} $R2 >= ${END_WAIT_STEPS}
    StrCpy $R0 0
  ${Else}
    StrCpy $R0 1
  ${EndIf}
  Pop $R4
  Pop $R3
  Pop $R2
  Pop $R1
  Exch $R0
FunctionEnd
!macroend
!insertmacro END_RUNNING_COPY_FUNCTION ""
!insertmacro END_RUNNING_COPY_FUNCTION "un."

; Ends the running copy, or stops the install or uninstall (nothing changed
; yet) when it will not end and the person does not end it either.
!macro END_RUNNING_COPY_OR_STOP UN
  ${Do}
    Call ${UN}EndRunningCopy
    Pop $0
    ${If} $0 = 1
      ${Break}
    ${EndIf}
    ${IfNot} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(RunningCopyText)" /SD IDCANCEL IDRETRY`
      ${Break}
    ${EndIf}
  ${Loop}
  ; Closed at once, as the box says: a page saying "aborted" would add nothing.
  ${If} $0 <> 1
    SetErrorLevel 2
    Quit
  ${EndIf}
!macroend
