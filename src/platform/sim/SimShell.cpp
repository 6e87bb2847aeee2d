// The simulated machine's process starts, shell calls and shortcuts (see
// SimShell.h).
#include "platform/sim/SimShell.h"

#include <cstdlib>

#include "platform/sim/SimFiles.h"
#include "platform/sim/SimSystem.h"
#include "platform/sim/SimUi.h"
#include "winrules/PathText.h"

namespace sim {
namespace {

// ShellExecute's results: SE_ERR_FNF, and a value above 32 for success.
constexpr std::intptr_t kShellFileNotFound = 2;
constexpr std::intptr_t kShellSucceeded = 42;
// WinExec's: ERROR_FILE_NOT_FOUND, and a value above 31 for success.
constexpr std::uint32_t kWinExecFileNotFound = 2;
constexpr std::uint32_t kWinExecSucceeded = 33;

// A saved link is a text file: this first line, then one "field=length:text"
// line per field, so that any bytes survive.
constexpr const char kLinkMagic[] = "SIMLNK1\n";

// The length counts bytes, so a text may hold line ends, '=' or ':' with no escaping. The
// arguments text "/s a" is written as "arguments=4:/s a" and a line end.
void PutField(std::string* out, const char* field, const std::string& text) {
  *out += std::string(field) + "=" + std::to_string(text.size()) + ":" + text +
          "\n";
}

// Reads the field PutField wrote at *pos and moves *pos behind its line end. With "arguments=4:/s
// a" at position 0 the colon is at 11, the text fills 12 to 15, the line end is at 16 and *pos
// becomes 17. When it returns false, *pos and *text are unchanged, as both are assigned after the
// last check.
bool TakeField(const std::string& in, std::size_t* pos, const char* field,
               std::string* text) {
  const std::string head = std::string(field) + "=";
  // At the end of the input, where *pos equals the size, this compares an empty rest and gives
  // false; a *pos beyond the end would make compare throw.
  if (in.compare(*pos, head.size(), head) != 0) return false;
  const std::size_t colon = in.find(':', *pos + head.size());
  if (colon == std::string::npos) return false;
  const std::string digits =
      in.substr(*pos + head.size(), colon - *pos - head.size());
  // std::stoul throws on an empty text and accepts leading blanks and a sign, so anything but
  // plain digits is turned away first.
  if (digits.empty() ||
      digits.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  const std::size_t length = std::stoul(digits);
  if (colon + 1 + length >= in.size() || in[colon + 1 + length] != '\n')
    return false;
  *text = in.substr(colon + 1, length);
  *pos = colon + 2 + length;
  return true;
}

// A colon in second place is enough, so "C:tool.exe" counts as absolute, as do "\tool.exe" and
// "\\server\tool.exe". ResolveProgram does no folder search for such names.
bool IsAbsolute(const std::string& path) {
  return (path.size() >= 2 && path[1] == ':') ||
         (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

// The result has no trailing slash: "C:\a\b.exe" gives "C:\a". A path without a slash gives an
// empty text, which ResolveProgram skips. The search goes through the code page because in a
// double-byte one the second byte of a character can equal a backslash.
std::string FolderOf(const std::string& path,
                     const winrules::CodePage& codePage) {
  const std::size_t slash = codePage.FindLastOf(path, "\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

// The four objects are kept by reference and must outlive this one. The initializers follow the
// order in which the header declares the members, not the order of the parameters.
SimShell::SimShell(SimFiles& files, SimSystem& system, SimUi& ui,
                   SimFaultPlan& faults)
    : files_(files), faults_(faults), system_(system), ui_(ui) {}

// --- Finding the program a start names ------------------------------------------

// A bare name is looked for where CreateProcess looks: the given folder,
// the running program's folder, the current folder, the system folder and
// the Windows folder.
std::string SimShell::ResolveProgram(const std::string& name,
                                     const std::string& directory,
                                     bool addExe) {
  const winrules::CodePage& codePage = system_.AnsiCodePage();
  std::string file = name;
  const std::size_t slash = codePage.FindLastOf(file, "\\/");
  const std::string lastName =
      slash == std::string::npos ? file : file.substr(slash + 1);
  // Looks for the dot in the last part alone, so a dot in a folder name does not count:
  // "bin.d\tool" becomes "bin.d\tool.exe", while "setup.tmp" stays as it is.
  if (addExe && lastName.find('.') == std::string::npos) file += ".exe";
  // An absolute name goes back without a look at the disk; the callers test whether the file
  // exists.
  if (file.empty() || IsAbsolute(file)) return file;
  for (const std::string& folder :
       {directory, FolderOf(system_.ModuleFileName(), codePage),
        files_.CurrentDirectory(), system_.SystemDirectory(),
        system_.WindowsDirectory()}) {
    // ProgramFileOf and ShellExecuteExtended pass no directory, and a module name without a folder
    // yields none either; such entries take no part in the search.
    if (folder.empty()) continue;
    const std::string candidate =
        winrules::IncludeTrailingSlash(folder, codePage) + file;
    if (files_.FileExists(candidate)) return candidate;
  }
  // Found in none of the folders: the name itself goes back, with any ".exe" added above, so the
  // recorded start still tells what was asked for.
  return file;
}

// CreateProcess without an application name: a quoted first token is the
// program; otherwise each blank in turn may end it ("C:\Program Files\a b"
// tries "C:\Program", then "C:\Program Files\a"), the first existing wins.
std::string SimShell::ProgramFileOf(const std::string& commandLine) {
  const std::size_t start = commandLine.find_first_not_of(" \t");
  // A command line of blanks names no program. Allowed refuses the empty name under
  // kRequireProgramFile.
  if (start == std::string::npos) return std::string();
  if (commandLine[start] == '"') {
    // Without a closing quote the whole rest of the line is the program name. What follows a
    // closing quote is ignored here. A quoted name gets no second try at another blank.
    const std::size_t close = commandLine.find('"', start + 1);
    return ResolveProgram(
        commandLine.substr(start + 1, close == std::string::npos
                                          ? std::string::npos
                                          : close - start - 1),
        std::string(), true);
  }
  std::string first;
  for (std::size_t end = start;; ++end) {
    // The end of the line counts as a blank, so the whole line is the last candidate and the loop
    // always ends there.
    if (end == commandLine.size() || commandLine[end] == ' ' ||
        commandLine[end] == '\t') {
      // ResolveProgram adds ".exe" to a part without a dot, so "C:\Program Files\a b" really tests
      // "C:\Program.exe", "C:\Program Files\a.exe" and "C:\Program Files\a b.exe".
      const std::string candidate = ResolveProgram(
          commandLine.substr(start, end - start), std::string(), true);
      // When no candidate exists, the shortest one is reported as the program, so the failed start
      // is recorded under a name.
      if (first.empty()) first = candidate;
      if (files_.FileExists(candidate)) return candidate;
      if (end == commandLine.size()) break;
    }
  }
  return first;
}

// The callers ask this before Allowed, joined so that a refusal ends the matter. The plan is
// therefore consulted even for a start whose program file is missing.
bool SimShell::FaultLetsStart(const std::string& what) {
  if (faults_.Hit(FaultKind::kProcessFails) == platform::kErrSuccess)
    return true;
  faults_.NoteStruckAt("start " + what);
  return false;
}

bool SimShell::Allowed(const std::string& programFile) {
  switch (policy_) {
    case LaunchPolicy::kAlwaysSucceed:
      return true;
    case LaunchPolicy::kAlwaysFail:
      return false;
    case LaunchPolicy::kRequireProgramFile:
      break;
  }
  // Reached under kRequireProgramFile alone; the other two policies answer without looking at the
  // file, even for an empty name.
  return !programFile.empty() && files_.FileExists(programFile);
}

// --- platform::Shell ------------------------------------------------------------------

void SimShell::Record(const Launch& launch, platform::ProcessHandle* process) {
  // Added before the runner is called, so programs the runner starts come after their parent in
  // the list. The runner gets the caller's own Launch, not the list's element, which could move
  // when the list grows.
  launches_.push_back(launch);
  // A failed start is kept in the list too, but runs nothing and leaves *process as it was.
  if (!launch.succeeded) return;
  // The runner may start programs of its own, which adds to launches_.
  const std::uint32_t exitCode = runner_ ? runner_(launch) : 0;
  // A caller that passes null gets no handle, the exit code is dropped and OpenProcessCount does
  // not grow. Otherwise the counter is raised first, so the first handle is 0x5001.
  if (process != nullptr) {
    *process = ++nextProcess_;
    // The program has already ended by now; the handle just keeps its exit code for
    // WaitForProcessExit.
    processes_[*process] = exitCode;
  }
}

platform::WinError SimShell::CreateProcessWithCommandLine(
    const std::string& commandLine, int show, std::uint32_t creationFlags,
    platform::ProcessHandle* process) {
  Launch launch;
  launch.kind = LaunchKind::kCreateProcess;
  launch.commandLine = commandLine;
  launch.show = show;
  launch.creationFlags = creationFlags;
  launch.file = ProgramFileOf(commandLine);
  // A refusal by the fault plan and one by the policy look the same to the caller: both give
  // kErrFileNotFound.
  launch.succeeded = FaultLetsStart(launch.file) && Allowed(launch.file);
  Record(launch, process);
  return launch.succeeded ? platform::kErrSuccess : platform::kErrFileNotFound;
}

std::uint32_t SimShell::WinExecCommand(const std::string& commandLine,
                                       int show) {
  Launch launch;
  launch.kind = LaunchKind::kWinExec;
  launch.commandLine = commandLine;
  launch.show = show;
  launch.file = ProgramFileOf(commandLine);
  launch.succeeded = FaultLetsStart(launch.file) && Allowed(launch.file);
  launches_.push_back(launch);
  return launch.succeeded ? kWinExecSucceeded : kWinExecFileNotFound;
}

std::intptr_t SimShell::ShellExecuteVerb(platform::WindowHandle owner,
                                         const std::string& verb,
                                         const std::string& file,
                                         const std::string& parameters,
                                         const std::string& directory,
                                         int show) {
  Launch launch;
  launch.kind = LaunchKind::kShellExecute;
  launch.owner = owner;
  launch.verb = verb;
  launch.file = file;
  // The parameters arrive as a string reference, so there is always a text, though it may be
  // empty.
  launch.hasParameters = true;
  launch.parameters = parameters;
  launch.directory = directory;
  launch.show = show;
  // No ".exe" is added here, so "tool" has to exist under just that name. The given directory is
  // searched first. The record keeps the name as passed, not the path found.
  launch.succeeded =
      FaultLetsStart(file) && Allowed(ResolveProgram(file, directory, false));
  launches_.push_back(launch);
  return launch.succeeded ? kShellSucceeded : kShellFileNotFound;
}

platform::WinError SimShell::ShellExecuteExtended(
    const platform::ShellExecuteRequest& request,
    platform::ProcessHandle* process) {
  Launch launch;
  launch.kind = LaunchKind::kShellExecuteEx;
  launch.owner = request.owner;
  launch.mask = request.mask;
  launch.verb = request.verb;
  launch.file = request.file;
  launch.hasParameters = request.hasParameters;
  // Without the flag the request's text is ignored, so the record shows no parameters that were
  // not passed.
  launch.parameters =
      request.hasParameters ? request.parameters : std::string();
  launch.show = request.show;
  platform::WinError error = platform::kErrSuccess;
  // A refused consent comes first, so such a start neither consults the fault plan nor needs its
  // file to exist. It is still recorded, as failed.
  if (consentRefused_ && request.verb == "runas")
    error = platform::kErrCancelled;
  else if (!FaultLetsStart(request.file) ||
           !Allowed(ResolveProgram(request.file, std::string(), false)))
    error = platform::kErrFileNotFound;
  launch.succeeded = error == platform::kErrSuccess;
  Record(launch, process);
  return error;
}

// Returns at once, since the runner finished within the start. The wait also gives the handle up:
// a second wait on it returns kErrInvalidHandle and leaves *exitCode alone.
platform::WinError SimShell::WaitForProcessExit(platform::ProcessHandle process,
                                                std::uint32_t* exitCode) {
  const auto it = processes_.find(process);
  if (it == processes_.end()) return platform::kErrInvalidHandle;
  *exitCode = it->second;
  processes_.erase(it);
  return platform::kErrSuccess;
}

bool SimShell::ShellDispatchExecute(const std::string& program,
                                    const std::string& parameters) {
  Launch launch;
  launch.kind = LaunchKind::kShellDispatch;
  launch.file = program;
  launch.hasParameters = true;
  launch.parameters = parameters;
  // Neither the launch policy nor the program file matters here. The fault plan is asked first,
  // even when the desktop cannot be reached.
  launch.succeeded = FaultLetsStart(program) && desktopReachable_;
  launches_.push_back(launch);
  return launch.succeeded;
}

std::int32_t SimShell::SaveShellLink(const platform::ShellLink& link,
                                     const std::string& path) {
  // Needs a successful InitializeOle that has not been undone; otherwise no file is touched.
  if (oleDepth_ == 0) return kHresultNotInitialized;
  std::string content = kLinkMagic;
  // ReadShellLink takes the fields by name in exactly this order, so a change here must be made
  // there as well.
  PutField(&content, "target", link.target);
  PutField(&content, "arguments", link.arguments);
  PutField(&content, "workingDirectory", link.workingDirectory);
  PutField(&content, "description", link.description);
  PutField(&content, "iconFile", link.iconFile);
  PutField(&content, "iconIndex", std::to_string(link.iconIndex));
  PutField(&content, "showCommand", std::to_string(link.showCommand));
  PutField(&content, "hotKey", std::to_string(link.hotKey));

  platform::FileHandle handle = platform::kInvalidFile;
  platform::WinError error =
      files_.Open(path, platform::kAccessWrite, platform::kShareNone,
                  platform::Disposition::kCreateAlways, &handle);
  if (error == platform::kErrSuccess) {
    std::uint32_t done = 0;
    error = files_.Write(handle, content.data(),
                         static_cast<std::uint32_t>(content.size()), &done);
    // Closed whether or not the write succeeded, but not after a failed Open, which gave no handle
    // to close.
    files_.Close(handle);
  }
  return error == platform::kErrSuccess ? 0
                                        : platform::HresultFromWinError(error);
}

std::optional<platform::ShellLink> SimShell::ReadShellLink(
    const std::string& path) {
  const std::optional<std::string> content = files_.FileContent(path);
  const std::string magic = kLinkMagic;
  // A file shorter than the first line compares as different, so it gives nullopt as well.
  if (!content || content->compare(0, magic.size(), magic) != 0)
    return std::nullopt;
  std::size_t pos = magic.size();
  platform::ShellLink link;
  std::string iconIndex, showCommand, hotKey;
  // The first missing or misplaced field ends the reading. The position must then be exactly the
  // end of the file, so extra bytes after "hotKey" also make it no link.
  if (!TakeField(*content, &pos, "target", &link.target) ||
      !TakeField(*content, &pos, "arguments", &link.arguments) ||
      !TakeField(*content, &pos, "workingDirectory", &link.workingDirectory) ||
      !TakeField(*content, &pos, "description", &link.description) ||
      !TakeField(*content, &pos, "iconFile", &link.iconFile) ||
      !TakeField(*content, &pos, "iconIndex", &iconIndex) ||
      !TakeField(*content, &pos, "showCommand", &showCommand) ||
      !TakeField(*content, &pos, "hotKey", &hotKey) || pos != content->size()) {
    return std::nullopt;
  }
  // SaveShellLink wrote the numbers as decimal text, so a negative index returns intact:
  // "iconIndex=2:-1" gives -1.
  link.iconIndex = std::atoi(iconIndex.c_str());
  link.showCommand = std::atoi(showCommand.c_str());
  link.hotKey = static_cast<std::uint16_t>(std::atoi(hotKey.c_str()));
  return link;
}

// Both texts must match in full, without regard to case; an empty title matches just a window
// whose title is empty. Windows from AddTopWindow win over the program's own, the earliest added
// first, and 0 means none.
platform::WindowHandle SimShell::FindTopWindow(const std::string& className,
                                               const std::string& title) {
  const std::string wantedClass = winrules::UpperAscii(className);
  const std::string wantedTitle = winrules::UpperAscii(title);
  for (const TopWindow& window : topWindows_) {
    if (winrules::UpperAscii(window.className) == wantedClass &&
        winrules::UpperAscii(window.title) == wantedTitle) {
      return window.handle;
    }
  }
  // The program's own top-level windows are found as well.
  for (const SimWindow& window : ui_.Windows()) {
    if (window.parent == 0 &&
        winrules::UpperAscii(window.className) == wantedClass &&
        winrules::UpperAscii(window.text) == wantedTitle) {
      return window.handle;
    }
  }
  return 0;
}

// oleInits_ counts the failed calls too, while oleDepth_ counts successes, so after a failed first
// call SaveShellLink still reports kHresultNotInitialized.
bool SimShell::InitializeOle() {
  ++oleInits_;
  if (oleFails_) return false;
  ++oleDepth_;
  return true;
}

void SimShell::UninitializeOle() {
  ++oleUninits_;
  // A surplus call is counted but cannot push the depth below zero, so the next successful
  // InitializeOle still brings it to 1.
  if (oleDepth_ > 0) --oleDepth_;
}

platform::WindowHandle SimShell::AddTopWindow(const std::string& className,
                                              const std::string& title) {
  // The first window gets 0x30000, the next 0x30004. Handles of removed windows are not given out
  // again.
  const platform::WindowHandle handle = nextTopWindow_;
  nextTopWindow_ += 4;
  topWindows_.push_back({handle, className, title});
  return handle;
}

void SimShell::RemoveTopWindow(platform::WindowHandle window) {
  for (auto it = topWindows_.begin(); it != topWindows_.end(); ++it) {
    if (it->handle == window) {
      // Erasing makes the iterator invalid, so the loop must end here. An unknown handle changes
      // nothing.
      topWindows_.erase(it);
      return;
    }
  }
}

}  // namespace sim
