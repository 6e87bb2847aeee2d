# shellcheck shell=bash
# The stub's command words, run on the shipped installer itself: SIZE,
# VREMOVE, REMOVE (directly and through the RunOnce value that a default run
# registers), and 123 with and without RD.

case_size_shows_file_size_plus_one() {
  local installer size
  installer=$(place_installer "$E2E_OUT/VeltaneSetup.exe")
  size=$(stat -c %s "$E2E_OUT/VeltaneSetup.exe")
  start_tracked "$installer" SIZE
  e2e_expect_box Dialog "$((size + 1))" ok
  expect_ended
}

case_vremove_does_nothing() {
  local installer word temp
  installer=$(place_installer "$E2E_OUT/VeltaneSetup.exe")
  temp=$(user_temp)
  for word in VREMOVE vRemove; do
    run_to_end 20 "$installer" "$word" || e2e_fail "$word: exit status $?"
  done
  [ -e "$(e2e_unix_path "${temp}VeltaneSetup")" ] && e2e_fail "VREMOVE made the package folder"
  e2e_expect_no_file "$(e2e_unix_path "${temp}sarnel_r.exe")"
  e2e_expect_value "$RUNONCE_KEY" VeltaneSetup
}

# Fills a folder with a file, a read-only-free subfolder tree and a file with
# a blank in its name.
make_junk_folder() {
  local dir
  dir=$(e2e_unix_path "$1")
  mkdir -p "$dir/sub/deeper"
  echo one >"$dir/a.txt"
  echo two >"$dir/sub/b c.txt"
  echo three >"$dir/sub/deeper/d.bin"
}

case_remove_erases_only_below_windows_temp() {
  local installer row word folder expected target actual
  installer=$(place_installer "$E2E_OUT/VeltaneSetup.exe")
  # command word | folder | erased or kept
  local rows=(
    'REMOVE|C:\windows\Temp\Pkg One\|erased'
    'remove|c:\WINDOWS\temp\Pkg2\|erased'
    "REMOVE|$(user_temp)Pkg\\|kept"
    'REMOVE|C:\windows\Temporary\Pkg\|kept'
    'REMOVE||kept'
  )
  for row in "${rows[@]}"; do
    IFS='|' read -r word folder expected <<<"$row"
    target=${folder:-'C:\Empty\'}
    make_junk_folder "$target"
    run_to_end 20 "$installer" "$word" "$folder"
    if [ -e "$(e2e_unix_path "$target")" ]; then actual=kept; else actual=erased; fi
    e2e_expect_eq "$word \"$folder\"" "$expected" "$actual"
  done
}

# The default run registers its remover under RunOnce; "wineboot -r" plays
# the next logon, which runs and deletes RunOnce values. With the temporary
# folder in the profile the package folder stays; with TEMP under the
# Windows folder it is erased.
case_runonce_remover_at_next_logon() {
  local installer window temp
  installer=$(place_installer "$E2E_OUT/VeltaneSetup.exe")
  for temp in "$(user_temp)" 'C:\windows\Temp\'; do
    e2e_run reg add 'HKCU\Environment' /v TEMP /t REG_SZ /d "${temp%\\}" /f >/dev/null
    window=$(open_setup_window "$installer") || { e2e_fail "no setup window"; return; }
    e2e_keys "$window" Escape
    e2e_wait_no_window "$SETUP_WINDOW"
    e2e_expect_value "$RUNONCE_KEY" VeltaneSetup "\"${temp}sarnel_r.exe\" REMOVE \"${temp}VeltaneSetup\\\""

    e2e_run wineboot -r
    e2e_expect_value "$RUNONCE_KEY" VeltaneSetup
    local package
    package=$(e2e_unix_path "${temp}VeltaneSetup")
    case $temp in
      C:\\windows\\*) [ -e "$package" ] && e2e_fail "${temp}VeltaneSetup was not erased" ;;
      *) [ -f "$package/setup.exe" ] || e2e_fail "${temp}VeltaneSetup was erased outside the Windows folder" ;;
    esac
  done
}

# "123": the archive must already lie beside the executable as uztemp.zip;
# the sfxpack default leaves the install-folder field blank, so the members
# land in that same folder.
put_archive_beside() {
  local dir
  dir=$(e2e_unix_path "$1")
  mkdir -p "$dir"
  cp "$E2E_OUT/VeltaneSetup.exe" "$dir/VeltaneSetup.exe"
  cp "$E2E_OUT/payload.zip" "$dir/uztemp.zip"
}

PAYLOAD_MEMBERS=$'ReadMe.rtf\nVersion.txt\neula.rtf\nsetup.exe\nsetup.ini\nsetup.pkg'

case_extract_to_folder_asks_then_cleans_up() {
  local out='C:\Out\'
  put_archive_beside "$out"
  start_tracked "${out}VeltaneSetup.exe" 123
  e2e_expect_box Installer "All files have been extracted to $out, run SETUP.EXE now?" no
  expect_ended
  e2e_expect_eq "files in $out" "$(sorted_lines "$PAYLOAD_MEMBERS" VeltaneSetup.exe uztemp.zip)" \
    "$(files_below "$out")"
  e2e_expect_value "$RUNONCE_KEY" Out.uni

  # A second argument names a file that goes, with uztemp.zip, after the
  # question, whatever the answer; Yes registers the remover and starts setup.
  echo bye >"$(e2e_unix_path "${out}x.txt")"
  start_tracked "${out}VeltaneSetup.exe" 123 x.txt
  e2e_expect_box Installer "All files have been extracted to $out, run SETUP.EXE now?" yes
  expect_ended
  local window
  window=$(e2e_wait_window "$SETUP_WINDOW") || e2e_fail "Yes did not start setup.exe"
  e2e_expect_no_file "$(e2e_unix_path "${out}uztemp.zip")"
  e2e_expect_no_file "$(e2e_unix_path "${out}x.txt")"
  e2e_expect_value "$RUNONCE_KEY" Out.uni "\"$(user_temp)sarnel_r.exe\" REMOVE \"$out\""
  [ -n "$window" ] && e2e_keys "$window" Escape
}

case_extract_to_folder_rd_extracts_only() {
  local data='C:\Data\'
  put_archive_beside "$data"
  rm "$(e2e_unix_path "${data}VeltaneSetup.exe")"
  run_to_end 30 "$(place_installer "$E2E_OUT/VeltaneSetup.exe")" 123 RD "$data"
  e2e_expect_eq "files in $data" "$(sorted_lines "$PAYLOAD_MEMBERS" uztemp.zip)" "$(files_below "$data")"
  e2e_expect_value "$RUNONCE_KEY" Data.uni
}
