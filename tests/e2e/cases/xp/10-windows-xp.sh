# shellcheck shell=bash
# The shipped installer on 32-bit Windows XP (version code 8, below Vista's
# 10): the stub starts the setup program itself rather than through the
# elevating shell start, "run the program now" starts the application
# directly (its parent is setup.exe, not the desktop shell), and the
# shortcuts go to the shell folders of XP's profile layout. 32-bit Windows
# has no Wow6432Node: the values land in HKLM\SOFTWARE itself.
# All cases of this file share one prefix (tests/e2e/run.sh).

case_install_run_and_remove_on_windows_xp() {
  use_xp_shell_folders || { e2e_fail "the XP shell folders could not be set"; return; }
  install_default yes || return
  e2e_wait_window "$APP_WINDOW" >/dev/null || { e2e_fail "the application did not start"; return; }
  # Started by setup.exe itself, which may have ended already ("-").
  case $APP_PARENT in
    setup.exe | -) ;;
    *) e2e_fail "WVeltane.exe was started by [$APP_PARENT], not by setup.exe" ;;
  esac
  close_application
  expect_default_install

  remove_through_launcher "$DEFAULT_DIR" || return
  e2e_expect_eq "files left in the install folder" "" "$(files_below "$DEFAULT_DIR")"
  e2e_expect_eq "files left in the start-menu folder" "" "$(files_below "$DEFAULT_MENU")"
  e2e_reg_key "$APP_KEY" && e2e_fail "$APP_KEY survived the removal"
  e2e_reg_key "$UNINSTALL_KEY" && e2e_fail "$UNINSTALL_KEY survived the removal"
}
