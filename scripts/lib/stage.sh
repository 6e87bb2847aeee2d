# shellcheck shell=bash
# How a check tells scripts/test.sh more than pass or fail: a short note
# for its line in the summary (such as the way 32-bit Wine ran), and that it
# was skipped, with the reason. test.sh points STAGE_NOTE at a file per
# stage; run alone, a check just prints the note.
# Sourced by the checks in scripts/checks/; nothing runs on load.

# The exit status of a skipped check (as automake's test drivers count it).
STAGE_SKIPPED=77

# stage_note TEXT: prints TEXT and keeps it for the summary line.
stage_note() {
  echo "$*"
  if [ -n "${STAGE_NOTE:-}" ]; then printf '%s\n' "$*" >>"$STAGE_NOTE"; fi
}

# stage_skip REASON: ends the check as skipped.
stage_skip() {
  stage_note "skipped: $*"
  exit "$STAGE_SKIPPED"
}
