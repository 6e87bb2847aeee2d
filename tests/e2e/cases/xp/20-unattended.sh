# shellcheck shell=bash
# The unattended install and the quiet removal on Windows XP, where the stub
# starts the setup program without the elevating shell start.

case_quiet_install_and_quiet_removal_on_windows_xp() {
  quiet_install_and_remove
}
