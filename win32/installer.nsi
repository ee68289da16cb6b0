; The Windows installer: installs the game for the current user only, so no administrator is
; asked for; a Start-menu shortcut, an entry among the installed programs, and an uninstaller
; that takes away everything the installer made.
; makensis -DEXE=... -DICON=... -DLICENSE=... -DREADME=... -DVERSION=1.0 -DOUT=... installer.nsi
Unicode true
Target amd64-unicode ; a 64-bit installer for the 64-bit game, runnable where no 32-bit layer is
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define GAME "Trobekov test inteligencije"
!define MAKER "Devarari tim"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\DevarariDuri"
!define SHORTCUT "$SMPROGRAMS\${GAME}.lnk"

Name "${GAME}"
OutFile "${OUT}"
InstallDir "$LOCALAPPDATA\Programs\DevarariDuri"
Icon "${ICON}"
UninstallIcon "${ICON}"
BrandingText "${MAKER}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=0 "ProductName" "${GAME}"
VIAddVersionKey /LANG=0 "CompanyName" "${MAKER}"
VIAddVersionKey /LANG=0 "FileDescription" "${GAME}: instalacija"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "(c) 2026 ${MAKER}, MIT"

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\DevarariDuri.exe"
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SerbianLatin"

Section
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File "/oname=DevarariDuri.exe" "${EXE}"
    File "/oname=LICENSE.txt" "${LICENSE}"
    File "/oname=PROCITAJ.txt" "${README}"
    WriteUninstaller "$INSTDIR\Uninstall.exe"
    CreateShortcut "${SHORTCUT}" "$INSTDIR\DevarariDuri.exe" "" "$INSTDIR\DevarariDuri.exe" 0

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${GAME}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${MAKER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\DevarariDuri.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    Delete "${SHORTCUT}"
    Delete "$INSTDIR\DevarariDuri.exe"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\PROCITAJ.txt"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    RMDir "$LOCALAPPDATA\Programs" ; only if empty: other programs may be installed there
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
