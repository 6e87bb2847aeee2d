// The journal's shell service (see JournalShell.h).
#include "platform/journal/JournalShell.h"

namespace platform::journal {

// Puts the saving of a shortcut between TFileJournal's BeforeWrite and AfterWrite, so that it is
// undone like any other file write. Every other call passes straight through with its arguments
// and result unchanged, and leaves nothing in the record.
TJournalShell::TJournalShell(Shell& inner, TFileJournal& fileJournal)
    : inner_(inner), fileJournal_(fileJournal) {}

std::int32_t TJournalShell::SaveShellLink(const ShellLink& link,
                                          const std::string& path) {
  TFileJournal::TPendingWrite pending;
  // Has to come before the save, which may overwrite a shortcut already at this path. If the
  // preparation fails, the shortcut is not written at all.
  const WinError error =
      fileJournal_.BeforeWrite(path, /*changesExisting=*/true, &pending);
  // As the link object reports a file error.
  if (error != kErrSuccess) return HresultFromWinError(error);
  const std::int32_t result = inner_.SaveShellLink(link, path);
  // AfterWrite is told of a failure too, because a failed save may still have changed the file. An
  // HRESULT is a failure only when negative, so a result of 1 counts as success just as 0 does.
  fileJournal_.AfterWrite(pending, result >= 0);
  return result;
}

// --- Forwarded as they are ----------------------------------------------------------

WinError TJournalShell::CreateProcessWithCommandLine(
    const std::string& commandLine, int show, std::uint32_t creationFlags,
    ProcessHandle* process) {
  return inner_.CreateProcessWithCommandLine(commandLine, show, creationFlags,
                                             process);
}

std::uint32_t TJournalShell::WinExecCommand(const std::string& commandLine,
                                            int show) {
  return inner_.WinExecCommand(commandLine, show);
}

std::intptr_t TJournalShell::ShellExecuteVerb(
    WindowHandle owner, const std::string& verb, const std::string& file,
    const std::string& parameters, const std::string& directory, int show) {
  return inner_.ShellExecuteVerb(owner, verb, file, parameters, directory,
                                 show);
}

WinError TJournalShell::ShellExecuteExtended(const ShellExecuteRequest& request,
                                             ProcessHandle* process) {
  return inner_.ShellExecuteExtended(request, process);
}

WinError TJournalShell::WaitForProcessExit(ProcessHandle process,
                                           std::uint32_t* exitCode) {
  // The process handles given out above are the inner platform's own, not wrapped, so they can go
  // back to it as they are.
  return inner_.WaitForProcessExit(process, exitCode);
}

bool TJournalShell::ShellDispatchExecute(const std::string& program,
                                         const std::string& parameters) {
  return inner_.ShellDispatchExecute(program, parameters);
}

WindowHandle TJournalShell::FindTopWindow(const std::string& className,
                                          const std::string& title) {
  return inner_.FindTopWindow(className, title);
}

bool TJournalShell::InitializeOle() { return inner_.InitializeOle(); }

void TJournalShell::UninitializeOle() { inner_.UninitializeOle(); }

}  // namespace platform::journal
