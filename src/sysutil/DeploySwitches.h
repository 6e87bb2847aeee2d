// The switches of a scripted run, as both programs read them from their
// arguments: /quiet, /passive, /dir=FOLDER, /startmenu=NAME,
// /desktopshortcut=yes|no, /log=FILE, /? and, on a line that holds one of
// them, /REMOVE anywhere. Names compare without regard to case and start
// with '/' or '-'; a value follows '=' (in quotes when it holds blanks:
// "/dir=C:\Program Files\X" or /dir="C:\Program Files\X").
//
// A line without any of them is read by each program's own rules, unchanged.
// Callers: the stub's and the setup program's start-up.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sysutil {

struct TDeploySwitches {
  bool any = false;      // one of the switches (not counting /REMOVE) is there
  bool quiet = false;    // no window and no box at all
  bool passive = false;  // progress shown, nothing asked
  bool help = false;     // /?
  bool remove = false;
  std::optional<std::string> folder;     // /dir
  std::optional<std::string> startMenu;  // /startmenu; "" is allowed
  std::optional<bool> desktopShortcut;   // /desktopshortcut
  std::optional<std::string> logFile;    // /log
  // The first argument that is none of the switches or has a value they
  // refuse; "" when every argument was understood.
  std::string invalid;

  bool Unattended() const { return quiet || passive; }
};

// Reads the arguments after the program's own name. Only when one of the
// switches is there (any) is every argument taken as a switch, and one that
// is none of them is reported in invalid.
TDeploySwitches ReadDeploySwitches(const std::vector<std::string>& arguments);

// The arguments as one parameter text for another program: each in double
// quotes when it holds a blank or is empty.
std::string JoinArguments(const std::vector<std::string>& arguments);

// The text of the /? box: every switch and the exit codes, one per line.
extern const char* const kDeploySwitchesHelp;

}  // namespace sysutil
