; The peer installer of the benchmark (scripts/bench.sh, "Installer bytes"):
; the sample application's package files packed by NSIS, installed into the
; folders where the setup program's placement rules put them, with a
; directory page, an install page, an uninstaller and an entry in the
; installed-programs list. A measuring stick for our installer's bytes and
; unattended times only: nothing of it ships.
;
;   makensis -DFILE_LIST=FILES.nsh -DOUTFILE=OUT.exe [-DCOMPRESSOR=...] \
;            bench/peer-installer.nsi
;
; FILE_LIST defines two macros, written by scripts/bench.sh from sfxbuild's
; placements: PeerInstallFiles (SetOutPath and File /oname= per placed file)
; and PeerRemoveFiles (the Delete and RMDir lines undoing it).
; COMPRESSOR is what SetCompressor takes: zlib (the default), "/SOLID zlib",
; "/SOLID lzma".

!ifndef FILE_LIST | OUTFILE
  !error "define FILE_LIST and OUTFILE (see the head of this script)"
!endif
!ifndef COMPRESSOR
  !define COMPRESSOR zlib
!endif

SetCompressor ${COMPRESSOR}
Unicode false
!include "${FILE_LIST}"

; A key of its own, beside the one our setup program writes ("Veltane").
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\VeltanePeer"

Name "Veltane for Windows"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\HalvornSoftware\Veltane"
RequestExecutionLevel admin

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Veltane for Windows"
  !insertmacro PeerInstallFiles
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninst.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Veltane for Windows"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninst.exe"'
SectionEnd

Section "Uninstall"
  !insertmacro PeerRemoveFiles
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ; Started with _?=, the uninstaller runs from here and cannot delete
  ; itself; its caller removes what stays.
  Delete "$INSTDIR\uninst.exe"
  RMDir "$INSTDIR"
SectionEnd
