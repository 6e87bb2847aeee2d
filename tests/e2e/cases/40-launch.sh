# shellcheck shell=bash
# "Run the program now": from Windows Vista on the installer starts the
# application from inside the desktop shell, so that it does not inherit the
# installer's elevation; on older releases it starts it itself.

case_run_now_from_the_shell_on_windows_7() {
  install_default yes || return
  e2e_wait_window "$APP_WINDOW" >/dev/null || { e2e_fail "the application did not start"; return; }
  e2e_expect_eq "parent of WVeltane.exe" explorer.exe "$APP_PARENT"
  close_application
}

case_run_now_directly_on_windows_xp() {
  e2e_windows_version winxp
  install_default yes || return
  e2e_wait_window "$APP_WINDOW" >/dev/null || { e2e_fail "the application did not start"; return; }
  # Started by setup.exe itself, which may have ended already ("-").
  case $APP_PARENT in
    setup.exe | -) ;;
    *) e2e_fail "WVeltane.exe was started by [$APP_PARENT], not by setup.exe" ;;
  esac
  close_application
}
