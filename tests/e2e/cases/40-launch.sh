# shellcheck shell=bash
# "Run the program now": from Windows Vista on the installer starts the
# application from inside the desktop shell, so that it does not inherit the
# installer's elevation; on older releases it starts it itself
# (cases/xp/10-windows-xp.sh).

case_run_now_from_the_shell_on_windows_7() {
  install_default yes || return
  e2e_wait_window "$APP_WINDOW" >/dev/null || { e2e_fail "the application did not start"; return; }
  e2e_expect_eq "parent of WVeltane.exe" explorer.exe "$APP_PARENT"
  close_application
}
