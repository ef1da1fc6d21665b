; Corvelle's Windows installer.
;
; Installs the two plug-in files into the plug-ins folder the user chooses and
; the factory styles into the plug-in folder below the Windows directory
; ($WINDIR\Quillon Folder\Corvelle\<style folder>\<style name>), and leaves an
; uninstaller, registered in Add/Remove Programs, that takes away exactly what
; it installed.
;
; Styles the user saved are never touched: a style file that is already there
; is not overwritten, and the uninstaller removes a factory style only when the
; installer put it there and it still carries the time stamp it was installed
; with (a style the user saved over it is newer). Corvelle.cfg, the editor's
; window positions, is the plug-in's own and stays.
;
; installer/build-installer.sh builds it; makensis receives
;   VERSION        the product version, such as 2.0
;   OUTFILE        the installer to write
;   PLUGIN32       Corvelle.8bf
;   PLUGIN64       Corvelle64.8bf
;   ICON           the product icon (.ico)
;   WIZARD_BITMAP  the welcome and finish pages' picture, 164 x 314 BMP
;   HEADER_BITMAP  the other pages' header picture, 150 x 57 BMP
;   STYLES_INCLUDE a generated include that defines the macros
;                  ForEachFactoryStyle ACTION (ACTION FOLDER NAME SOURCE for
;                  every factory style file) and ForEachFactoryFolder ACTION
;                  (ACTION FOLDER for every style folder).
; Silent use: Corvelle-Setup.exe /S /D=C:\path\to\Plug-ins (the /D= path last
; and unquoted), and "Uninstall Corvelle.exe" /S.

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include MUI2.nsh
!include LogicLib.nsh
!include "${STYLES_INCLUDE}"

!define kProduct "Corvelle"
!define kPluginFolder "$WINDIR\Quillon Folder\Corvelle"
!define kPluginParentFolder "$WINDIR\Quillon Folder"
!define kUninstaller "Uninstall Corvelle.exe"
!define kUninstallKey "Software\Microsoft\Windows\CurrentVersion\Uninstall\Corvelle"
; One value per factory style file the installer wrote, named "Folder\Name",
; holding the file's time stamp as GetFileTime reported it after writing.
!define kProductKey "Software\Corvelle"
!define kInstalledStylesKey "${kProductKey}\Installed Styles"

Name "${kProduct} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${kProduct}"
InstallDirRegKey HKLM "${kUninstallKey}" "InstallLocation"
BrandingText "${kProduct} ${VERSION}"
ShowInstDetails hide
ShowUninstDetails hide

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1033 "ProductName" "${kProduct}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${kProduct} ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${kProduct}"

; --- pages ------------------------------------------------------------------
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${WIZARD_BITMAP}"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${WIZARD_BITMAP}"
!define MUI_HEADERIMAGE
!define MUI_HEADERIMAGE_RIGHT
!define MUI_HEADERIMAGE_BITMAP "${HEADER_BITMAP}"
!define MUI_HEADERIMAGE_UNBITMAP "${HEADER_BITMAP}"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TITLE "Welcome to ${kProduct} ${VERSION}"
!define MUI_WELCOMEPAGE_TEXT "${kProduct} repaints your images as fields of brush strokes. It is a filter plug-in for image editors that load Photoshop-compatible filter plug-ins (.8bf files).$\r$\n$\r$\nThis will install Corvelle.8bf (for 32-bit hosts) and Corvelle64.8bf (for 64-bit hosts) into the plug-ins folder you choose, and the factory styles into the Windows folder, where the filter looks for them.$\r$\n$\r$\nPlease close your image editor before you continue."
!insertmacro MUI_PAGE_WELCOME

!define MUI_DIRECTORYPAGE_TEXT_TOP "Choose your image editor's plug-ins folder (often a folder named Plug-ins or Plugins\Filters beside the program), or keep this folder and add it to the plug-in folders in your editor's preferences."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "Plug-ins folder"
!insertmacro MUI_PAGE_DIRECTORY

!insertmacro MUI_PAGE_INSTFILES

!define MUI_FINISHPAGE_TITLE "${kProduct} is installed"
!define MUI_FINISHPAGE_TEXT "Restart your image editor. The filter appears in its filter menu as $\"${kProduct} ${VERSION}...$\" under $\"Corvelle$\"; it works on RGB images.$\r$\n$\r$\nThe factory styles are in ${kPluginFolder}. Styles you save are kept there too, and the uninstaller leaves them in place."
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; --- factory styles -----------------------------------------------------------

; Writes one factory style unless a file of that name is already there (a
; style the user saved under a factory name, or one from an earlier install),
; and records its time stamp so that the uninstaller can tell it is unchanged.
!macro InstallFactoryStyle FOLDER NAME SOURCE
  SetOutPath "${kPluginFolder}\${FOLDER}"
  ${IfNot} ${FileExists} "$OUTDIR\${NAME}"
    File "${SOURCE}"
    ClearErrors
    GetFileTime "$OUTDIR\${NAME}" $0 $1
    ${IfNot} ${Errors}
      WriteRegStr HKLM "${kInstalledStylesKey}" "${FOLDER}\${NAME}" "$0 $1"
    ${EndIf}
  ${EndIf}
!macroend

; Removes one factory style if this installer wrote it and it is unchanged.
!macro RemoveFactoryStyle FOLDER NAME SOURCE
  ClearErrors
  ReadRegStr $0 HKLM "${kInstalledStylesKey}" "${FOLDER}\${NAME}"
  ${IfNot} ${Errors}
  ${AndIf} ${FileExists} "${kPluginFolder}\${FOLDER}\${NAME}"
    ClearErrors
    GetFileTime "${kPluginFolder}\${FOLDER}\${NAME}" $1 $2
    ${IfNot} ${Errors}
    ${AndIf} "$1 $2" == $0
      Delete "${kPluginFolder}\${FOLDER}\${NAME}"
    ${EndIf}
  ${EndIf}
!macroend

; RMDir without /r removes a folder only when it is empty.
!macro RemoveFactoryFolder FOLDER
  RMDir "${kPluginFolder}\${FOLDER}"
!macroend

; --- install --------------------------------------------------------------------
Section "${kProduct}" SectionMain
  SectionIn RO

  ; The plug-ins replace an older copy of themselves.
  SetOverwrite on
  SetOutPath "$INSTDIR"
  File "/oname=Corvelle.8bf" "${PLUGIN32}"
  File "/oname=Corvelle64.8bf" "${PLUGIN64}"

  ; The styles never replace a file that is there.
  SetOverwrite off
  !insertmacro ForEachFactoryStyle InstallFactoryStyle
  SetOverwrite on

  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${kUninstaller}"
  WriteRegStr HKLM "${kUninstallKey}" "DisplayName" "${kProduct} ${VERSION}"
  WriteRegStr HKLM "${kUninstallKey}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${kUninstallKey}" "Publisher" "${kProduct}"
  WriteRegStr HKLM "${kUninstallKey}" "DisplayIcon" "$INSTDIR\${kUninstaller},0"
  WriteRegStr HKLM "${kUninstallKey}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${kUninstallKey}" "UninstallString" "$\"$INSTDIR\${kUninstaller}$\""
  WriteRegStr HKLM "${kUninstallKey}" "QuietUninstallString" "$\"$INSTDIR\${kUninstaller}$\" /S"
  WriteRegDWORD HKLM "${kUninstallKey}" "NoModify" 1
  WriteRegDWORD HKLM "${kUninstallKey}" "NoRepair" 1
SectionEnd

; --- uninstall ------------------------------------------------------------------
Section "Uninstall"
  Delete "$INSTDIR\Corvelle.8bf"
  Delete "$INSTDIR\Corvelle64.8bf"

  !insertmacro ForEachFactoryStyle RemoveFactoryStyle
  !insertmacro ForEachFactoryFolder RemoveFactoryFolder
  RMDir "${kPluginFolder}"
  RMDir "${kPluginParentFolder}"

  DeleteRegKey HKLM "${kInstalledStylesKey}"
  DeleteRegKey /ifempty HKLM "${kProductKey}"
  DeleteRegKey HKLM "${kUninstallKey}"

  Delete "$INSTDIR\${kUninstaller}"
  RMDir "$INSTDIR"
SectionEnd
