# shellcheck shell=bash
# Installing through the setup window, removing through the uninstall
# launcher, and installing again; folder choices; the setup window's ways out.

case_install_remove_install_again() {
  install_default no || return
  expect_default_install

  remove_through_launcher "$DEFAULT_DIR" || return
  e2e_expect_eq "files left in the install folder" "" "$(files_below "$DEFAULT_DIR")"
  local folder
  for folder in DCT Res Samples Skins Package; do
    [ -d "$(e2e_unix_path "$DEFAULT_DIR$folder")" ] || e2e_fail "the emptied folder $folder was removed"
  done
  e2e_expect_eq "files left in the start-menu folder" "" "$(files_below "$DEFAULT_MENU")"
  e2e_reg_key "$APP_KEY" && e2e_fail "$APP_KEY survived the removal"
  e2e_reg_key "$UNINSTALL_KEY" && e2e_fail "$UNINSTALL_KEY survived the removal"
  e2e_expect_file "$(e2e_unix_path "$(user_desktop)Veltane for Windows.lnk")"
  e2e_expect_file "$(e2e_unix_path 'C:\windows\Veltane_Uninstall.exe')"

  install_default no || return
  expect_default_install
}

# The launcher that the Uninstall shortcut and the installed-programs list
# start may wait for the removal, as such launchers do: its file is in use
# then, stays, and the removal still ends with its closing message.
case_remove_through_a_launcher_that_waits() {
  install_default no || return
  # The package places the launcher as "uninstall.exe".
  cp "$E2E_TOOLS/waitlaunch.exe" "$(e2e_unix_path "${DEFAULT_DIR}uninstall.exe")"
  remove_through_launcher "$DEFAULT_DIR" || return
  e2e_expect_eq "files left in the install folder" uninstall.exe "$(files_below "$DEFAULT_DIR")"
  e2e_expect_eq "files left in the start-menu folder" "" "$(files_below "$DEFAULT_MENU")"
  e2e_reg_key "$APP_KEY" && e2e_fail "$APP_KEY survived the removal"
  e2e_reg_key "$UNINSTALL_KEY" && e2e_fail "$UNINSTALL_KEY survived the removal"
}

case_install_into_folder_with_blanks() {
  local dir='C:\Apps\My Veltane\' window
  window=$(open_setup_window "$(place_installer "$E2E_OUT/VeltaneSetup.exe")") ||
    { e2e_fail "no setup window"; return; }
  # Tab order: folder field, Install, Cancel, start-menu field. Tabbing into
  # an edit field selects its text, so typing replaces it.
  e2e_keys "$window" shift+Tab
  e2e_type "$window" "${dir%\\}"
  e2e_keys "$window" Tab Tab Tab
  e2e_type "$window" Tools
  install_with_window "$window" yes no || return

  e2e_expect_eq "files in the install folder" "$PLACED_FILES" "$(files_below "$dir")"
  e2e_expect_value "$APP_KEY" runpath "$dir"
  e2e_expect_value "$UNINSTALL_KEY" UninstallString "\"${dir}Uninstall.exe\" /REMOVE"
  # Only the program shortcut follows the start-menu field.
  expect_shortcut "${COMMON_PROGRAMS}Tools\\Veltane for Windows.lnk" "${dir}WVeltane.exe"
  expect_shortcut "${DEFAULT_MENU}Uninstall.lnk" "${dir}Uninstall.exe" /REMOVE
  expect_shortcut "${DEFAULT_MENU}Veltane Users Guide.lnk" "${dir}Veltane_User_Guide.pdf"
  expect_shortcut "$(user_desktop)Veltane for Windows.lnk" "${dir}WVeltane.exe"
  e2e_expect_no_file "$(e2e_unix_path "${DEFAULT_MENU}Veltane for Windows.lnk")"
  [ -e "$(e2e_unix_path "$DEFAULT_DIR")" ] && e2e_fail "the default folder was made too"

  remove_through_launcher "$dir" || return
  e2e_expect_eq "files left in the install folder" "" "$(files_below "$dir")"
  e2e_expect_file "$(e2e_unix_path "${COMMON_PROGRAMS}Tools\\Veltane for Windows.lnk")"
}

# Nothing of an installation may exist after the setup window was left early.
expect_nothing_installed() {
  [ -e "$(e2e_unix_path "$DEFAULT_DIR")" ] && e2e_fail "the install folder was made"
  e2e_reg_key "$APP_KEY" && e2e_fail "$APP_KEY was written"
  e2e_reg_key "$UNINSTALL_KEY" && e2e_fail "$UNINSTALL_KEY was written"
  [ -e "$(e2e_unix_path "$DEFAULT_MENU")" ] && e2e_fail "the start-menu folder was made"
  e2e_expect_no_file "$(e2e_unix_path 'C:\windows\Veltane_Uninstall.exe')"
}

case_cancel_and_escape_change_nothing() {
  local installer window keys
  installer=$(place_installer "$E2E_OUT/VeltaneSetup.exe")
  # Tab then Space presses Cancel (next in tab order after Install); Escape
  # is the window's cancel key.
  for keys in "Tab space" "Escape"; do
    window=$(open_setup_window "$installer") || { e2e_fail "no setup window"; return; }
    # shellcheck disable=SC2086
    e2e_keys "$window" $keys
    e2e_wait_no_window "$SETUP_WINDOW" || e2e_fail "[$keys] did not close the setup window"
    expect_nothing_installed
  done
}

case_no_to_first_question_changes_nothing() {
  local window
  window=$(open_setup_window "$(place_installer "$E2E_OUT/VeltaneSetup.exe")") ||
    { e2e_fail "no setup window"; return; }
  e2e_keys "$window" Return
  e2e_expect_box Setup "$ASK_INSTALL" no || return
  e2e_wait_window "$SETUP_WINDOW" 5 >/dev/null || e2e_fail "the setup window closed after No"
  expect_nothing_installed
  e2e_keys "$window" Escape
  e2e_wait_no_window "$SETUP_WINDOW" || e2e_fail "Escape did not close the setup window"
}

case_refusal_while_application_runs() {
  local setup
  mkdir -p "$(e2e_unix_path 'C:\Pkg')"
  cp "$E2E_OUT/payload/"* "$(e2e_unix_path 'C:\Pkg')/"
  e2e_start "$E2E_BUILD/examples/sample-app/WVeltane.exe"
  e2e_wait_window "$APP_WINDOW" >/dev/null || { e2e_fail "the application did not start"; return; }
  for setup in 'C:\Pkg\setup.exe' 'C:\Pkg\setup.exe /REMOVE'; do
    # shellcheck disable=SC2086
    start_tracked --limit 20 $setup
    e2e_expect_box Dialog "$SAID_REFUSED" ok
    expect_ended
  done
  expect_nothing_installed
}
