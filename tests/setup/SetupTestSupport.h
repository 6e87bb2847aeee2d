// What the setup program's tests share: a recording setup window, package
// bytes written field by field (so the tests do not lean on the package
// classes), and a fixture with a machine prepared the way the stub leaves
// it (setup.exe, setup.pkg and setup.ini in a package folder, the shell
// folders recorded).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/SimTestFixture.h"
#include "setup/SetupForm.h"
#include "setup/SetupWindow.h"

namespace setup_test {

// Everything the procedures did to the window, in order, as short lines:
// "status Creating folders", "max 3", "pos 0", "repaint", "close".
class TRecordingWindow : public setup::TSetupWindow {
 public:
  std::string directory;
  std::string startMenu;
  std::vector<std::string> events;
  int closes = 0;

  std::string DirectoryText() override { return directory; }
  std::string StartMenuText() override { return startMenu; }
  void SetDirectoryText(const std::string& text) override { directory = text; }
  void SetStartMenuText(const std::string& text) override { startMenu = text; }
  void SetStatusText(const std::string& text) override {
    events.push_back("status " + text);
  }
  void SetProgressMax(int maximum) override {
    events.push_back("max " + std::to_string(maximum));
  }
  void SetProgressPosition(int position) override {
    events.push_back("pos " + std::to_string(position));
  }
  void RepaintNow() override { events.push_back("repaint"); }
  void CloseWindow() override {
    ++closes;
    events.push_back("close");
  }
  platform::WindowHandle Handle() override { return kHandle; }

  // Only the status lines, in order.
  std::vector<std::string> Statuses() const;

  static constexpr platform::WindowHandle kHandle = 0x7777;
};

// A package as shipped: an 86-byte header, the members back to back from
// offset 86, the 266-byte directory entries behind them.
std::string PackageBytes(
    const std::vector<std::pair<std::string, std::string>>& members);

// The folders and files that the fixture prepares.
constexpr const char* kSetupFolder = "C:\\Temp\\pkg\\";
constexpr const char* kSetupExe = "C:\\Temp\\pkg\\setup.exe";
constexpr const char* kCommonPrograms =
    "C:\\ProgramData\\Start Menu\\Programs\\";
constexpr const char* kDesktop = "C:\\Users\\me\\Desktop";
constexpr const char* kDefaultFolder =
    "C:\\Program Files\\HalvornSoftware\\Veltane\\";
constexpr const char* kMenuFolder =
    "C:\\ProgramData\\Start Menu\\Programs\\Halvorn Software\\Veltane for "
    "Windows\\";
constexpr const char* kAppKey = "SOFTWARE\\Halvorn\\Veltane";
// Where the shell records the folders, under either root.
constexpr const char* kShellFoldersKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr const char* kUninstallKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Veltane";

// The members of a small package with one file for every placement rule and
// some that no rule places.
std::vector<std::pair<std::string, std::string>> StandardMembers();

class SetupSimTest : public sim::SimTest {
 protected:
  void SetUp() override;

  void PutPackage(
      const std::vector<std::pair<std::string, std::string>>& members) {
    files().PutFile(std::string(kSetupFolder) + "setup.pkg",
                    PackageBytes(members));
  }
  void PutScript(const std::string& text) {
    files().PutFile(std::string(kSetupFolder) + "setup.ini", text);
  }
  // Yes/No answers for the coming questions, in order.
  void Answer(std::initializer_list<int> answers) {
    for (int answer : answers) ui().QueueMessageBoxAnswer(answer);
  }
  // The whole program in install mode: start-up, the window's creation with
  // its proposed folders, the fields set as given (unless nullptr), one
  // press of Install. The program's exit code.
  int RunInstall(const char* directory = nullptr,
                 const char* startMenu = nullptr);
  // The same with these arguments after the program's path: the window is
  // opened (and Install pressed) only when the run opens one.
  int RunSetup(const std::string& arguments);
  // The whole program started as the uninstaller copy, with arguments.
  int RunRemove(const std::string& arguments = "");
  // The files below the folder, relative to it, sorted; folders left out.
  std::vector<std::string> FilesUnder(const std::string& folder);
  // The texts of the message boxes shown, in order.
  std::vector<std::string> BoxTexts();

  TRecordingWindow window;
  int windowsOpened = 0;
};

}  // namespace setup_test
