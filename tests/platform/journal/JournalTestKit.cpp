// The journal tests' bench and calls (see JournalTestKit.h).
#include "JournalTestKit.h"

#include <algorithm>

#include "platform/sim/SimFaultSweep.h"
#include "support/ByteStrings.h"

namespace journal_test {

TBench::TBench(bool journaled) {
  machine.MakeStandardFolders();
  if (journaled) {
    platform::Install(&journal);
  } else {
    platform::Install(&machine);
  }
}

TBench::~TBench() { platform::Install(nullptr); }

std::vector<std::string> TBench::Undo() {
  std::vector<std::string> undone;
  journal.Undo(&undone);
  return undone;
}

std::vector<std::string> FullState(sim::SimMachine& machine) {
  std::vector<std::string> state = sim::MachineState(machine);
  for (const std::string& path : machine.Files().AllPaths()) {
    if (machine.Sys().AnsiCodePage().EndsWith(path, '\\'))
      state.push_back(path + " [" +
                      std::to_string(machine.Files().GetAttributes(path)) +
                      "]");
  }
  std::sort(state.begin(), state.end());
  return state;
}

std::string Differences(const std::vector<std::string>& got,
                        const std::vector<std::string>& expected) {
  return "differs in:\n" + sim::StateDifferences(got, expected);
}

platform::WinError WriteFile(const std::string& path,
                             const std::string& content,
                             platform::Disposition disposition,
                             std::uint32_t access) {
  platform::FileHandle file = platform::kInvalidFile;
  platform::WinError error = platform::Files().Open(
      path, access, platform::kShareNone, disposition, &file);
  if (error != platform::kErrSuccess) return error;
  std::uint32_t done = 0;
  error = platform::Files().Write(
      file, content.data(), static_cast<std::uint32_t>(content.size()), &done);
  platform::Files().Close(file);
  return error;
}

namespace {

platform::WinError SetValue(platform::RegKey root, const std::string& key,
                            const std::string& name, std::uint32_t type,
                            const std::string& bytes) {
  platform::RegKey handle = 0;
  platform::WinError error =
      platform::Reg().CreateKey(root, key, platform::kKeyAllAccess, &handle);
  if (error != platform::kErrSuccess) return error;
  error = platform::Reg().SetValue(handle, name, type, bytes.data(),
                                   static_cast<std::uint32_t>(bytes.size()));
  platform::Reg().CloseKey(handle);
  return error;
}

}  // namespace

platform::WinError SetString(platform::RegKey root, const std::string& key,
                             const std::string& name, const std::string& text) {
  return SetValue(root, key, name, platform::kRegSz,
                  std::string(text.c_str(), text.size() + 1));
}

platform::WinError SetDword(platform::RegKey root, const std::string& key,
                            const std::string& name, std::uint32_t value) {
  return SetValue(root, key, name, platform::kRegDword, testbytes::Le32(value));
}

platform::WinError RemoveValue(platform::RegKey root, const std::string& key,
                               const std::string& name) {
  platform::RegKey handle = 0;
  platform::WinError error =
      platform::Reg().OpenKey(root, key, platform::kKeyAllAccess, &handle);
  if (error != platform::kErrSuccess) return error;
  error = platform::Reg().DeleteValue(handle, name);
  platform::Reg().CloseKey(handle);
  return error;
}

std::int32_t SaveLink(const std::string& path, const std::string& target) {
  platform::ShellLink link;
  link.target = target;
  platform::Shl().InitializeOle();
  const std::int32_t result = platform::Shl().SaveShellLink(link, path);
  platform::Shl().UninitializeOle();
  return result;
}

}  // namespace journal_test
