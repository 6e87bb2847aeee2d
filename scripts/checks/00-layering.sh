#!/usr/bin/env bash
# The layering of src/ and tools/, file by file: an #include "module/..."
# must name a module that the including file's layer may use (the layers are
# listed in cmake/InstallerModules.cmake, whose include views make the build
# refuse the same includes), and Windows' own headers and _WIN32 appear only
# in a win32/ folder. Prints every crossing; exit 1 when there is one.
# Called by scripts/test.sh; runs alone as well, without a build.
set -u
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$ROOT" || exit 1

git ls-files -co --exclude-standard -- 'src/*.h' 'src/*.cpp' 'tools/*.h' 'tools/*.cpp' |
  xargs awk '
    BEGIN {
      # The layers each layer may include, its own among them. "entry" is
      # the programs'"'"' WinMain contract, platform/ProgramMain.h.
      allowed["winrules"] = "winrules"
      allowed["platform"] = "platform entry winrules"
      allowed["sim"] = "sim platform winrules"
      allowed["posix"] = "posix platform winrules"
      allowed["win32"] = "win32 platform entry winrules"
      allowed["journal"] = "journal platform winrules"
      allowed["sysutil"] = "sysutil platform winrules"
      allowed["pak"] = "pak sysutil platform winrules"
      allowed["unzip"] = "unzip sysutil platform winrules"
      allowed["setup"] = "setup pak sysutil platform journal entry winrules"
      allowed["stub"] = "stub unzip sysutil platform entry winrules"
      allowed["tools"] = "tools setup stub pak unzip sysutil platform posix win32 winrules"
      # Headers of the Windows SDK that only win32/ folders may include.
      windows = "^[ \t]*#[ \t]*include[ \t]*<(windows|windef|winbase|winuser|wingdi|winreg|winnt|winerror|commctrl|commdlg|shlobj|shellapi|shlwapi|shldisp|exdisp|ole2|oleauto|objbase|objidl|unknwn|tlhelp32|psapi)\\.h>"
      crossings = 0
    }
    function layer_of_file(path,    rest) {
      if (path ~ /^src\/platform\/(sim|posix|win32|journal)\//) { split(path, part, "/"); return part[3] }
      if (path ~ /^src\/platform\//) return "platform"
      if (path ~ /^src\//) { rest = substr(path, 5); return substr(rest, 1, index(rest, "/") - 1) }
      return "tools"
    }
    # The layer of an included "module/File.h"; "" for a file of the
    # including folder.
    function layer_of_include(path,    first) {
      if (index(path, "/") == 0) return ""
      if (path ~ /^platform\/(sim|posix|win32|journal)\//) { split(path, part, "/"); return part[2] }
      if (path == "platform/ProgramMain.h") return "entry"
      first = substr(path, 1, index(path, "/") - 1)
      if (first ~ /^(platform|winrules|sysutil|pak|unzip|setup|stub)$/) return first
      if (system("test -d tools/" first) == 0) return "tools"
      return "unknown module " first
    }
    function report(text) {
      print FILENAME ":" FNR ": " text > "/dev/stderr"
      crossings++
    }
    FNR == 1 {
      layer = layer_of_file(FILENAME)
      own = " " allowed[layer] " "
      in_win32 = ("/" FILENAME) ~ /\/win32\//
    }
    /^[ \t]*#[ \t]*include[ \t]*"/ {
      included = $0
      sub(/^[^"]*"/, "", included)
      sub(/".*/, "", included)
      target = layer_of_include(included)
      if (target != "" && index(own, " " target " ") == 0)
        report(layer " includes \"" included "\" (" target ")")
    }
    !in_win32 && ($0 ~ windows || $0 ~ /(^|[^A-Za-z0-9_])_WIN32([^A-Za-z0-9_]|$)/) {
      report("Windows'"'"' own header or _WIN32 outside a win32/ folder")
    }
    END {
      if (crossings == 0) print "layering: every include stays within its layer"
      else print "layering: " crossings " crossing(s)" > "/dev/stderr"
      exit crossings != 0
    }' || exit 1
