// The shared test support of the setup program's tests (see
// SetupTestSupport.h).
#include "SetupTestSupport.h"

#include <cstdint>

#include "setup/SetupEntry.h"
#include "support/ByteStrings.h"

namespace setup_test {
namespace {

using testbytes::Le16;
using testbytes::Le32;

}  // namespace

// The prefix "status " is seven characters, so "status Creating folders" yields "Creating
// folders". Shorter events such as "pos 0" simply compare unequal.
std::vector<std::string> TRecordingWindow::Statuses() const {
  std::vector<std::string> statuses;
  for (const std::string& event : events)
    if (event.compare(0, 7, "status ") == 0)
      statuses.push_back(event.substr(7));
  return statuses;
}

// Names may have at most 256 bytes, since a longer one would wrap the unsigned padding length.
// With StandardMembers() the first member lies at 86, the second at 93 (86 + 7), and the directory
// at 152 after 66 data bytes.
std::string PackageBytes(
    const std::vector<std::pair<std::string, std::string>>& members) {
  std::string data, directory;
  for (const auto& [name, bytes] : members) {
    directory += name + std::string(256 - name.size(), '\0') + Le16(0) +
                 Le32(static_cast<std::uint32_t>(86 + data.size())) +
                 Le32(static_cast<std::uint32_t>(bytes.size()));
    // Appended only after the entry is written, because the entry's offset is the data size before
    // this member.
    data += bytes;
  }
  // Reserved1, Reserved2, DirectoryOffset, ItemCount, ReservedArea, Filler.
  const std::string header =
      Le16(0) + Le16(1) + Le32(static_cast<std::uint32_t>(86 + data.size())) +
      Le32(static_cast<std::uint32_t>(members.size())) + std::string(50, '\0') +
      std::string(24, 'X');
  return header + data + directory;
}

// Every member has different contents, so a test can tell which one landed at a path.
std::vector<std::pair<std::string, std::string>> StandardMembers() {
  return {
      {"wveltane.ex_", "program"},
      {"Uninstall.ex_", "launcher"},
      {"Veltane_User_Guide.pd_", "guide"},
      {"a1.rt_", "rich text"},
      {"BRITISH.dc_", "dictionary"},
      {"A Sample.veltan_", "sample"},
      {"blue.as_", "skin"},
      {"rtl.bp_", "library"},
      {"ReadMe.rtf", "read me"},
      {"Version.txt", "1.1"},
  };
}

void SetupSimTest::SetUp() {
  sim::SimTest::SetUp();
  sys().SetModuleFileName(kSetupExe);
  sys().SetCommandLine(std::string("\"") + kSetupExe + "\"");
  files().PutFile(kSetupExe, "setup program image");
  reg().PutString(platform::kHkeyLocalMachine, kShellFoldersKey,
                  "Common Programs", "C:\\ProgramData\\Start Menu\\Programs");
  reg().PutString(platform::kHkeyCurrentUser, kShellFoldersKey, "Desktop",
                  kDesktop);
  files().PutFolder(kDesktop);
}

// The callback runs only if start-up decides to open the window; otherwise nothing is pressed and
// windowsOpened stays unchanged.
int SetupSimTest::RunInstall(const char* directory, const char* startMenu) {
  return setup::RunSetupProgram([&](const setup::TSetupWindowStart& start) {
    ++windowsOpened;
    setup::TfSetup form(window, start.desktopShortcut);
    form.FormCreate(start.folder, start.startMenu);
    // Must follow FormCreate, which fills in the proposed folders and would overwrite these. An
    // empty string clears the field, while nullptr keeps the proposal.
    if (directory != nullptr) window.directory = directory;
    if (startMenu != nullptr) window.startMenu = startMenu;
    form.BitBtn1Click();
    return form.Result();
  });
}

int SetupSimTest::RunSetup(const std::string& arguments) {
  sys().SetCommandLine(std::string("\"") + kSetupExe + "\" " + arguments);
  return RunInstall();
}

// The copy's path contains "Uninstall", which selects remove mode even with no arguments.
int SetupSimTest::RunRemove(const std::string& arguments) {
  const std::string copy = "C:\\WINDOWS\\Veltane_Uninstall.exe";
  sys().SetModuleFileName(copy);
  sys().SetCommandLine(copy + (arguments.empty() ? "" : " " + arguments));
  const int code = setup::RunSetupProgram([](const setup::TSetupWindowStart&) {
    ADD_FAILURE() << "remove mode opened the window";
    return sysutil::kExitFailed;
  });
  // Restored so that a later run in the same test is not taken for a removal because of its path.
  sys().SetModuleFileName(kSetupExe);
  return code;
}

std::vector<std::string> SetupSimTest::FilesUnder(const std::string& folder) {
  std::vector<std::string> found;
  // Folder paths end in a backslash. The code page is asked because a double-byte character's
  // second byte can have that same value.
  for (const std::string& path : files().PathsUnder(folder))
    if (!machine.Sys().AnsiCodePage().EndsWith(path, '\\'))
      found.push_back(path);
  return found;
}

// Covers every run of the test so far, not only the last.
std::vector<std::string> SetupSimTest::BoxTexts() {
  std::vector<std::string> texts;
  for (const sim::MessageBoxCall& box : machine.Ui().MessageBoxes())
    texts.push_back(box.text);
  return texts;
}

}  // namespace setup_test
