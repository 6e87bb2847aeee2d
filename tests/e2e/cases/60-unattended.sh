# shellcheck shell=bash
# The installer as a deployment tool runs it: /quiet shows nothing, the stub
# waits for the setup program and ends with its exit code, the uninstall
# entry holds what such tools read and the quiet removal it names works; a
# second run while one holds the mutex, a wrong switch and /passive end
# with their documented codes, nothing waiting for input.

case_quiet_install_and_quiet_removal() {
  quiet_install_and_remove
}

case_exit_codes_of_refused_runs() {
  local installer window code
  installer=$(place_installer "$E2E_OUT/VeltaneSetup.exe")
  # A watched install whose window is open holds the mutex of its run.
  window=$(open_setup_window "$installer") || { e2e_fail "no setup window"; return; }
  code=$(run_for_exit_code "$installer" /quiet)
  e2e_expect_eq "exit code beside a running setup" 1618 "$code"
  e2e_keys "$window" Escape
  e2e_wait_no_window "$SETUP_WINDOW" || e2e_fail "Escape did not close the setup window"

  code=$(run_for_exit_code "$installer" /quiet /bogus)
  e2e_expect_eq "exit code of an unknown switch" 87 "$code"
  [ -e "$(e2e_unix_path "$DEFAULT_DIR")" ] && e2e_fail "a refused run installed"
  return 0
}

case_passive_install_completes_without_input() {
  local code
  code=$(run_for_exit_code "$(place_installer "$E2E_OUT/VeltaneSetup.exe")" /passive)
  e2e_expect_eq "exit code of /passive" 0 "$code"
  e2e_expect_eq "files in the install folder" "$PLACED_FILES" "$(files_below "$DEFAULT_DIR")"
}
