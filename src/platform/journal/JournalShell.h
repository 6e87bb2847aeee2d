// The journal's shell service: shortcuts are files, written through
// TFileJournal like any other; every other call goes to the inner platform's
// as it is. The programs that the process and shell calls start are beyond
// the journal: what they change stays.
// Callers: TJournalPlatform, which owns it; through it, every module.
#pragma once

#include <string>

#include "platform/Platform.h"
#include "platform/journal/FileJournal.h"

namespace platform::journal {

class TJournalShell : public Shell {
 public:
  TJournalShell(Shell& inner, TFileJournal& fileJournal);

  WinError CreateProcessWithCommandLine(const std::string& commandLine,
                                        int show, std::uint32_t creationFlags,
                                        ProcessHandle* process) override;
  std::uint32_t WinExecCommand(const std::string& commandLine,
                               int show) override;
  std::intptr_t ShellExecuteVerb(WindowHandle owner, const std::string& verb,
                                 const std::string& file,
                                 const std::string& parameters,
                                 const std::string& directory,
                                 int show) override;
  WinError ShellExecuteExtended(const ShellExecuteRequest& request,
                                ProcessHandle* process) override;
  WinError WaitForProcessExit(ProcessHandle process,
                              std::uint32_t* exitCode) override;
  bool ShellDispatchExecute(const std::string& program,
                            const std::string& parameters) override;
  std::int32_t SaveShellLink(const ShellLink& link,
                             const std::string& path) override;
  WindowHandle FindTopWindow(const std::string& className,
                             const std::string& title) override;
  bool InitializeOle() override;
  void UninitializeOle() override;

 private:
  Shell& inner_;
  TFileJournal& fileJournal_;
};

}  // namespace platform::journal
