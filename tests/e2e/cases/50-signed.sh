# shellcheck shell=bash
# A signed installer: sfxbuild signs the demo's installer folder with a
# certificate made here by openssl; osslsigncode verifies the signature, the
# bare stub's SIZE box still shows the archive position that the installer
# holds, and the installer installs and removes as the unsigned one does.

E2E_SFXBUILD=${E2E_SFXBUILD:-$root/build/host-release/tools/sfxbuild/sfxbuild}

# The archive position field of an installer, found where the bare stub
# holds its default.
archive_position_of() {
  python3 - "$E2E_BUILD/src/stub/sarnel.exe" "$1" <<'PY'
import sys
stub, installer = (open(path, "rb").read() for path in sys.argv[1:])
at = stub.index(b"489985\0")
print(int(installer[at:at + 6]))
PY
}

case_signed_installer_installs_and_removes() {
  local keys=$E2E_WORK/signing signed=$E2E_WORK/SignedSetup.exe stub window temp
  stub=$E2E_BUILD/src/stub/sarnel.exe
  mkdir -p "$keys"
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Veltane test packager" \
    -keyout "$keys/key.pem" -out "$keys/cert.pem" 2>/dev/null || { e2e_fail "openssl"; return; }
  "$E2E_SFXBUILD" "$E2E_OUT/folder" --stub "$stub" -o "$signed" \
    --cert "$keys/cert.pem" --key "$keys/key.pem" >/dev/null 2>&1 ||
    { e2e_fail "sfxbuild could not sign"; return; }
  osslsigncode verify -CAfile "$keys/cert.pem" -in "$signed" >"$E2E_WORK/verify.log" 2>&1 ||
    e2e_fail "osslsigncode verify: $(tail -n 3 "$E2E_WORK/verify.log")"

  # SIZE on the bare stub gives the number its field must hold; the
  # signature, behind the archive, leaves that number right.
  start_tracked "$(place_installer "$stub" sarnel.exe)" SIZE
  e2e_expect_box Dialog "$(archive_position_of "$signed")" ok
  expect_ended

  window=$(open_setup_window "$(place_installer "$signed")") ||
    { e2e_fail "no setup window"; return; }
  install_with_window "$window" yes no || return
  e2e_expect_eq "files in the install folder" "$PLACED_FILES" "$(files_below "$DEFAULT_DIR")"
  e2e_expect_value "$APP_KEY" version 1.1
  e2e_expect_value "$UNINSTALL_KEY" UninstallString "\"${DEFAULT_DIR}Uninstall.exe\" /REMOVE"
  temp=$(user_temp)
  cmp -s "$(e2e_unix_path "${temp}sarnel_r.exe")" "$signed" ||
    e2e_fail "sarnel_r.exe is not a copy of the signed installer"

  remove_through_launcher "$DEFAULT_DIR" || return
  e2e_expect_eq "files left in the install folder" "" "$(files_below "$DEFAULT_DIR")"
  e2e_reg_key "$APP_KEY" && e2e_fail "$APP_KEY survived the removal"
  e2e_reg_key "$UNINSTALL_KEY" && e2e_fail "$UNINSTALL_KEY survived the removal"
}
