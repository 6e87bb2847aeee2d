# shellcheck shell=bash
# Installers whose payload is not the demo's: one holding members of every
# ZIP method, and damaged ones. The stub reports extraction problems in
# boxes captioned "Installer", still registers its clean-up, and starts the
# setup program only from a whole package folder, saying so.

E2E_SFXPACK=${E2E_SFXPACK:-$root/build/host-release/tools/sfxpack/sfxpack}
E2E_ZIP_FIXTURES=${E2E_ZIP_FIXTURES:-$root/tests/data/zip}

# make_installer PAYLOAD.zip NAME: a stub with that payload, placed in the
# user's Downloads folder; prints its Windows path.
make_installer() {
  local built=$E2E_WORK/$2.exe
  "$E2E_SFXPACK" --stub "$E2E_BUILD/src/stub/sarnel.exe" --archive "$1" -o "$built" >/dev/null ||
    { e2e_fail "sfxpack failed for $1"; return 1; }
  place_installer "$built" "$2.exe"
}

case_every_zip_method_extracts_bit_exact() {
  local archive=$E2E_ZIP_FIXTURES/mixed_methods.zip manifest=$E2E_ZIP_FIXTURES/MANIFEST.tsv
  [ -f "$archive" ] && [ -f "$manifest" ] || { e2e_fail "no $archive or its MANIFEST.tsv"; return; }
  local installer
  installer=$(make_installer "$archive" Mixed) || return
  # No setup program in this payload: the stub says that it can't start
  # SETUP.EXE, and the run ends by itself after that box.
  start_tracked "$installer"
  e2e_expect_box Installer "The installer could not start $(user_temp)Mixed\\SETUP.EXE" ok
  expect_ended
  local folder member sha expected actual checked=0
  folder=$(e2e_unix_path "$(user_temp)Mixed")
  while IFS=$'\t' read -r member sha; do
    if [[ $member == */ ]]; then
      [ -d "$folder/$member" ] || e2e_fail "folder $member not made"
      continue
    fi
    actual=$(sha256sum <"$folder/$member" 2>/dev/null | cut -d' ' -f1)
    e2e_expect_eq "SHA-256 of $member" "$sha" "$actual"
    checked=$((checked + 1))
  done < <(awk -F'\t' '$1 == "mixed_methods.zip" {print $2 "\t" $8}' "$manifest")
  [ "$checked" -gt 0 ] || e2e_fail "the manifest lists no member of mixed_methods.zip"
}

# A damaged copy of the demo installer, placed in the user's Downloads
# folder; prints its Windows path. The payload sits verbatim at the end of
# the executable. "crc" changes the CRC-32 in the local header of the last
# member (Version.txt); "no-end-record" wipes the end-of-central-directory
# signature. (sfxpack refuses to pack the latter, hence the patching here.)
damaged_installer() {
  local kind=$1 copy=$E2E_WORK/Damaged-$1.exe
  cp "$E2E_OUT/VeltaneSetup.exe" "$copy"
  python3 - "$kind" "$copy" "$E2E_OUT/payload.zip" <<'PY'
import os, sys, zipfile
kind, path, payload = sys.argv[1:]
data = bytearray(open(path, "rb").read())
start = len(data) - os.path.getsize(payload)
if kind == "crc":
    data[start + zipfile.ZipFile(payload).getinfo("Version.txt").header_offset + 14] ^= 0xFF
else:
    end = data.rindex(b"PK\x05\x06")
    data[end:end + 4] = b"\0\0\0\0"
open(path, "wb").write(data)
PY
  place_installer "$copy" "Damaged-$kind.exe"
}

case_damaged_payload_reports_and_starts_no_setup() {
  # damage | messages, in order | files then in the package folder; the
  # stub's own last box says why no setup window follows.
  local damaged="The installer is damaged.  Please download it again."
  local rows=(
    "crc|CRC-Error!;$damaged|ReadMe.rtf;eula.rtf;setup.exe;setup.ini;setup.pkg"
    "no-end-record|Error reading Zipfile!;$damaged|"
  )
  local row kind messages files installer message
  for row in "${rows[@]}"; do
    IFS='|' read -r kind messages files <<<"$row"
    installer=$(damaged_installer "$kind")
    start_tracked "$installer"
    IFS=';' read -ra message_list <<<"$messages"
    for message in "${message_list[@]}"; do
      e2e_expect_box Installer "$message" ok
    done
    # No setup window to wait for: the run ends after its messages.
    expect_ended
    # The clean-up is registered all the same: remover copy and RunOnce
    # value.
    e2e_expect_value "$RUNONCE_KEY" "Damaged-$kind" \
      "\"$(user_temp)sarnel_r.exe\" REMOVE \"$(user_temp)Damaged-$kind\\\""
    e2e_expect_eq "$kind: package folder" "$(sorted_lines "${files//;/$'\n'}" | sed '/^$/d')" \
      "$(files_below "$(user_temp)Damaged-$kind\\")"
  done
}
