; The setup program of Zelvo Calendar: installs for the current user only, with
; no administrator rights, into %LOCALAPPDATA%\Programs\Zelvo Calendar.
;
;   makensis -DVERSION=1.0.0 -DSOURCE=<portable folder> -DICON=<icon.ico> \
;            -DINSTALLED_FILES=<REMOVE_INSTALLED line a file> -DINSTALLED_FOLDERS=<RMDir line a folder> \
;            -DSIDE_PICTURE=<164 x 314 bmp> -DHEADER_PICTURE=<150 x 57 bmp> -DOUTFILE=<setup.exe> installer.nsi
;
; /S installs silently; the uninstaller takes /S too, and /REMOVESETTINGS to
; remove the user's settings as well (otherwise they are kept). Neither goes
; ahead while the program runs: the interactive ones ask the user to close it,
; the silent ones end with status 3 and change nothing.

Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!ifndef VERSION
  !error "VERSION is not defined"
!endif
!ifndef SOURCE
  !error "SOURCE is not defined"
!endif
!ifndef ICON
  !error "ICON is not defined"
!endif
!ifndef INSTALLED_FILES
  !error "INSTALLED_FILES is not defined"
!endif
!ifndef INSTALLED_FOLDERS
  !error "INSTALLED_FOLDERS is not defined"
!endif
!ifndef SIDE_PICTURE
  !error "SIDE_PICTURE is not defined"
!endif
!ifndef HEADER_PICTURE
  !error "HEADER_PICTURE is not defined"
!endif
!ifndef OUTFILE
  !define OUTFILE "ZelvoCalendar-${VERSION}-setup.exe"
!endif

!define NAME "Zelvo Calendar"
!define PUBLISHER "Zelvo Software"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ZelvoCalendar"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define SETTINGS_KEY "Software\Zelvo\Zelvo Calendar"
; Held by the running program for its session (app/InstanceLock_win.cpp).
!define RUNNING_MUTEX "Local\ZelvoCalendar"

Name "${NAME}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${NAME}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${NAME} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${NAME} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) 2026 ${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${SIDE_PICTURE}"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${SIDE_PICTURE}"
!define MUI_HEADERIMAGE
!define MUI_HEADERIMAGE_RIGHT
!define MUI_HEADERIMAGE_BITMAP "${HEADER_PICTURE}"
!define MUI_HEADERIMAGE_UNBITMAP "${HEADER_PICTURE}"
!define MUI_ABORTWARNING
; The language chosen at setup is the uninstaller's too.
!define MUI_LANGDLL_REGISTRY_ROOT HKCU
!define MUI_LANGDLL_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MUI_LANGDLL_REGISTRY_VALUENAME "InstallerLanguage"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Calendar.exe"

!insertmacro MUI_PAGE_WELCOME
; NSIS's Arabic "I Agree" puts its & after the word, where it shows as itself.
!define MUI_LICENSEPAGE_BUTTON "$(Agree)"
!insertmacro MUI_PAGE_LICENSE "${SOURCE}\licenses\README.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the default; the user picks at start.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Arabic"

LangString RemoveSettings ${LANG_ENGLISH} "Remove my settings"
LangString RemoveSettings ${LANG_ARABIC} "إزالة إعداداتي"
LangString ProgramFiles ${LANG_ENGLISH} "Program files"
LangString ProgramFiles ${LANG_ARABIC} "ملفات البرنامج"
LangString Agree ${LANG_ENGLISH} "I &Agree"
LangString Agree ${LANG_ARABIC} "&موافق"
LangString Running ${LANG_ENGLISH} "Zelvo Calendar is running. Close it (Exit in its window, or in the tray icon's menu), then choose Retry."
LangString Running ${LANG_ARABIC} "التقويم يعمل الآن. أغلقه (خروج في نافذته أو في قائمة أيقونته في شريط المهام) ثم اختر إعادة المحاولة."
LangString NotRemoved ${LANG_ENGLISH} "Some files of Zelvo Calendar could not be removed; they are still in $INSTDIR."
LangString NotRemoved ${LANG_ARABIC} "تعذّر حذف بعض ملفات التقويم؛ ما زالت في $INSTDIR."

; Removes one installed file, and notes it in $R0 when it is still there.
!macro REMOVE_INSTALLED FILE
  Delete "$INSTDIR\${FILE}"
  ${If} ${FileExists} "$INSTDIR\${FILE}"
    StrCpy $R0 "$R0$\r$\n${FILE}"
  ${EndIf}
!macroend

; Waits while the program runs, asking the user to close it; a silent run
; (or a user who cancels) ends here with status 3, having changed nothing.
!macro WAIT_UNTIL_CLOSED
  ${Do}
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MUTEX}") p .r0'
    ${If} $0 P= 0
      ${Break}
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r0)'
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(Running)" /SD IDCANCEL IDRETRY zelvo_retry
    SetErrorLevel 3
    Quit
    zelvo_retry:
  ${Loop}
!macroend

Function .onInit
  !insertmacro MUI_LANGDLL_DISPLAY
  !insertmacro WAIT_UNTIL_CLOSED
FunctionEnd

; A file that cannot be written (a program holding it) stops the setup rather
; than being skipped with the old one left in place.
AllowSkipFiles off

Section "Zelvo Calendar" SecProgram
  SectionIn RO
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}\*.*"

  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\Calendar.exe" "" "$INSTDIR\Calendar.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Calendar.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  ; Silent or not: the uninstaller speaks it without asking again.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallerLanguage" $LANGUAGE
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "un.$(ProgramFiles)" UnProgram
  SectionIn RO
  SetShellVarContext current
  ; Exactly the files the setup put there, listed when it was built: a folder
  ; the user chose may hold files of the user's, and they stay with it. A file
  ; that cannot be removed stops the uninstall before its entries go.
  StrCpy $R0 ""
  !include "${INSTALLED_FILES}"
  Delete "$INSTDIR\Uninstall.exe"
  ${If} $R0 != ""
    MessageBox MB_OK|MB_ICONSTOP "$(NotRemoved)$\r$\n$R0" /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
  ; Then each folder the setup made, when nothing of the user's is left in it.
  !include "${INSTALLED_FOLDERS}"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${NAME}.lnk"
  ; The program's own "Start with the desktop" entry goes with the program.
  DeleteRegValue HKCU "${RUN_KEY}" "${NAME}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

Section /o "un.$(RemoveSettings)" UnSettings
  DeleteRegKey HKCU "${SETTINGS_KEY}"
  DeleteRegKey /ifempty HKCU "Software\Zelvo"
SectionEnd

Function un.onInit
  !insertmacro MUI_UNGETLANGUAGE
  !insertmacro WAIT_UNTIL_CLOSED
  ; A silent uninstall keeps the settings unless told otherwise.
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVESETTINGS" $1
  ${IfNot} ${Errors}
    SectionSetFlags ${UnSettings} ${SF_SELECTED}
  ${EndIf}
FunctionEnd
