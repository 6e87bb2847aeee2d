// Whole runs of the stub's default mode on the simulated machine: files left
// behind, registry values, the start of the setup program, message boxes.
#include <gtest/gtest.h>

#include <functional>

#include "StubFixture.h"

namespace {

using platform::kHkeyCurrentUser;
using platform::kHkeyLocalMachine;
using stubtest::FakeImage;
using stubtest::ZipOf;

constexpr const char* kRunOnce =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce";
constexpr const char* kUninstall =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\sarnel_stub";

class DefaultModeTest : public stubtest::StubTest {
 protected:
  // A packed stub at path, with a setup program, a package and a folder.
  std::string PutPackedStub(const std::string& path) {
    const std::string packed = PackedStub(
        FakeImage(3000), ZipOf({{"SETUP.EXE", "the setup program"},
                                {"setup.pkg", std::string(20000, 'p')},
                                {"Docs/ReadMe.rtf", "{\\rtf1}"}}));
    files().PutFile(path, packed);
    return packed;
  }
};

TEST_F(DefaultModeTest, InstallsFromTheTempFolderAndStartsSetupElevated) {
  const std::string packed = PutPackedStub("C:\\Downloads\\Package.exe");
  EXPECT_EQ(Run("C:\\Downloads\\Package.exe"), 0);

  const std::string folder = "C:\\WINDOWS\\TEMP\\Package\\";
  EXPECT_EQ(files().PathsUnder(folder),
            (std::vector<std::string>{"Docs\\", "Docs\\ReadMe.rtf", "SETUP.EXE",
                                      "setup.pkg"}));
  EXPECT_EQ(files().FileContent(folder + "SETUP.EXE"), "the setup program");
  EXPECT_EQ(files().FileContent("C:\\WINDOWS\\TEMP\\sarnel_r.exe"), packed);

  EXPECT_EQ(reg().ValueNames(kHkeyLocalMachine, kRunOnce),
            std::vector<std::string>{"Package"});
  EXPECT_EQ(reg().StringValue(kHkeyLocalMachine, kRunOnce, "Package"),
            "\"C:\\WINDOWS\\TEMP\\sarnel_r.exe\" REMOVE "
            "\"C:\\WINDOWS\\TEMP\\Package\\\"");
  EXPECT_EQ(reg().StringValue(kHkeyLocalMachine, kUninstall, "DisplayName"),
            "Sarnel Stub");
  EXPECT_EQ(reg().StringValue(kHkeyLocalMachine, kUninstall, "UninstallString"),
            "\"C:\\WINDOWS\\TEMP\\sarnel_r.exe\" VREMOVE");

  ASSERT_EQ(shell().Launches().size(), 1u);
  const sim::Launch& start = shell().Launches()[0];
  EXPECT_EQ(start.kind, sim::LaunchKind::kShellExecuteEx);
  EXPECT_EQ(start.verb, "runas");
  EXPECT_EQ(start.file, folder + "SETUP.EXE");
  EXPECT_FALSE(start.hasParameters);
  EXPECT_TRUE(start.succeeded);

  EXPECT_TRUE(ui().MessageBoxes().empty());
  ASSERT_EQ(ui().Windows().size(), 4u);  // two windows, a label each
  for (const auto& window : ui().Windows()) {
    if (window.className == "#32770") {
      EXPECT_FALSE(window.visible);
    }
  }
  EXPECT_EQ(files().OpenFileCount(), 0u);
  EXPECT_EQ(reg().OpenKeyCount(), 0u);
}

// A Japanese machine (code page 932) whose temporary folder's name ends in
// katakana "so", 0x83 0x5C: its second byte is no '\\', so the package
// folder lies inside it, and the remover it registers erases it again.
TEST_F(DefaultModeTest, TempFolderEndingInADoubleByteCharacter) {
  machine.SetAnsiCodePage(932);
  const std::string temp = "C:\\WINDOWS\\TEMP\\\x83\x5C";
  files().PutFolder(temp);
  reg().PutString(kHkeyCurrentUser, "Environment", "TEMP", temp);
  const std::string packed = PutPackedStub("C:\\Downloads\\Package.exe");
  EXPECT_EQ(Run("C:\\Downloads\\Package.exe"), 0);

  const std::string t = temp + "\\";
  EXPECT_EQ(files().PathsUnder(t),
            (std::vector<std::string>{
                "Package\\", "Package\\Docs\\", "Package\\Docs\\ReadMe.rtf",
                "Package\\SETUP.EXE", "Package\\setup.pkg", "sarnel_r.exe"}));
  EXPECT_EQ(files().FileContent(t + "sarnel_r.exe"), packed);
  const std::string removal =
      "\"" + t + "sarnel_r.exe\" REMOVE \"" + t + "Package\\\"";
  EXPECT_EQ(reg().StringValue(kHkeyLocalMachine, kRunOnce, "Package"), removal);
  ASSERT_EQ(shell().Launches().size(), 1u);
  EXPECT_EQ(shell().Launches()[0].file, t + "Package\\SETUP.EXE");
  EXPECT_TRUE(ui().MessageBoxes().empty());

  // The next logon runs the registered command, in a process of its own
  // that does not start in the folder the extraction ended in.
  files().ChangeDirectory("C:\\");
  EXPECT_EQ(Run(t + "sarnel_r.exe", removal.substr(removal.find("REMOVE"))), 0);
  EXPECT_EQ(files().PathsUnder(t), std::vector<std::string>{"sarnel_r.exe"});
}

TEST_F(DefaultModeTest, BeforeVistaStartsSetupAsAPlainProcess) {
  sys().SetVersionRecord({2, 5, 1, 2600, "Service Pack 3"});
  UseFields("000001", "  *SETUP.EXE  ", "");
  PutPackedStub("C:\\Downloads\\Package.exe");
  EXPECT_EQ(Run("C:\\Downloads\\Package.exe"), 0);

  // The field is only trimmed in this mode: the star stays in the name.
  ASSERT_EQ(shell().Launches().size(), 1u);
  EXPECT_EQ(shell().Launches()[0].kind, sim::LaunchKind::kCreateProcess);
  EXPECT_EQ(shell().Launches()[0].commandLine,
            "\"C:\\WINDOWS\\TEMP\\Package\\*SETUP.EXE\"");
}

TEST_F(DefaultModeTest, FolderDropsFourCharactersTheValueNameTheExtension) {
  const struct {
    const char* self;
    const char* folder;
    const char* valueName;
  } cases[] = {
      {"C:\\Downloads\\Pkg.setup", "C:\\WINDOWS\\TEMP\\Pkg.s\\", "Pkg"},
      {"C:\\My Downloads\\Veltane Setup.exe",
       "C:\\WINDOWS\\TEMP\\Veltane Setup\\", "Veltane Setup"},
  };
  for (const auto& c : cases) {
    PutPackedStub(c.self);
    EXPECT_EQ(Run(c.self), 0) << c.self;
    EXPECT_TRUE(files().FileExists(std::string(c.folder) + "setup.pkg"))
        << c.self;
    EXPECT_EQ(reg().StringValue(kHkeyLocalMachine, kRunOnce, c.valueName),
              "\"C:\\WINDOWS\\TEMP\\sarnel_r.exe\" REMOVE \"" +
                  std::string(c.folder) + "\"");
  }
}

TEST_F(DefaultModeTest, ARunOverwritesWhatAnEarlierRunLeft) {
  PutPackedStub("C:\\Downloads\\Package.exe");
  ASSERT_EQ(Run("C:\\Downloads\\Package.exe"), 0);
  files().PutFile("C:\\WINDOWS\\TEMP\\Package\\uztemp.zip",
                  std::string(90000, 'u'));
  files().PutFile("C:\\WINDOWS\\TEMP\\Package\\setup.pkg", "old",
                  platform::kAttrReadOnly);
  const std::string packed = PackedStub(
      FakeImage(500), ZipOf({{"setup.pkg", "new"}, {"SETUP.EXE", "s2"}}));
  files().PutFile("C:\\Downloads\\Package.exe", packed);

  EXPECT_EQ(Run("C:\\Downloads\\Package.exe"), 0);
  EXPECT_EQ(files().FileContent("C:\\WINDOWS\\TEMP\\Package\\setup.pkg"),
            "new");
  EXPECT_FALSE(files().FileExists("C:\\WINDOWS\\TEMP\\Package\\uztemp.zip"));
  EXPECT_FALSE(files().FileExists("C:\\WINDOWS\\TEMP\\Package\\Package.exe"));
  EXPECT_EQ(files().FileContent("C:\\WINDOWS\\TEMP\\sarnel_r.exe"), packed);
  EXPECT_TRUE(ui().MessageBoxes().empty());
}

TEST_F(DefaultModeTest, WithoutTempEverythingIsRelativeToTheCurrentFolder) {
  reg().RemoveKeyTree(platform::kHkeyCurrentUser, "Environment");
  files().PutFolder("C:\\Work");
  files().ChangeDirectory("C:\\Work");
  const std::string packed =
      PackedStub(FakeImage(100), ZipOf({{"SETUP.EXE", "s"}}));
  files().PutFile("C:\\Downloads\\Package.exe", packed);

  EXPECT_EQ(Run("C:\\Downloads\\Package.exe"), 0);
  EXPECT_EQ(files().FileContent("C:\\Work\\Package\\SETUP.EXE"), "s");
  EXPECT_EQ(files().FileContent("C:\\Work\\sarnel_r.exe"), packed);
  EXPECT_EQ(reg().StringValue(kHkeyLocalMachine, kRunOnce, "Package"),
            "\"sarnel_r.exe\" REMOVE \"Package\\\"");
  EXPECT_EQ(reg().StringValue(kHkeyLocalMachine, kUninstall, "UninstallString"),
            "\"sarnel_r.exe\" VREMOVE");
}

// The extraction shows its errors; the clean-up is still registered, but the
// setup program is not started from an incomplete package folder.
TEST_F(DefaultModeTest, ExtractionErrorsAreShownAndSetupIsNotStarted) {
  // A bare image: the carved archive is empty, which extraction reports.
  files().PutFile("C:\\Downloads\\Package.exe", PackedStub(FakeImage(700), ""));
  EXPECT_EQ(Run("C:\\Downloads\\Package.exe"), 0);
  ASSERT_EQ(ui().MessageBoxes().size(), 1u);
  EXPECT_EQ(ui().MessageBoxes()[0].caption, "Installer");
  EXPECT_TRUE(reg().StringValue(kHkeyLocalMachine, kRunOnce, "Package"));
  EXPECT_TRUE(shell().Launches().empty());
}

// The failures that end a run: an error box, exit code 1, and no later step.
TEST_F(DefaultModeTest, UnhandledErrorsEndTheRunWithAnErrorBox) {
  const struct {
    const char* what;
    std::function<void(sim::SimMachine&)> breakIt;
    bool packageFolderMade;
    const char* namedInBox;
  } cases[] = {
      // The TEMP case first: the others make the package folder.
      {"TEMP no string",
       [](sim::SimMachine& m) {
         m.Reg().PutDword(platform::kHkeyCurrentUser, "Environment", "TEMP", 1);
       },
       false, "TEMP"},
      {"carving read fails",
       [](sim::SimMachine& m) {
         m.Files().FailReads("C:\\WINDOWS\\TEMP\\Package\\Package.exe");
       },
       true, "I/O error"},
      {"position no number",
       [](sim::SimMachine&) {
         stub::TStubFields bad{"4899x5", "SETUP.EXE", ""};
         stub::OverrideStubFields(&bad);
       },
       true, "4899x5"},
  };
  for (const auto& c : cases) {
    sim::SimMachine& m = machine;
    m.Reg().PutString(platform::kHkeyCurrentUser, "Environment", "TEMP",
                      "C:\\WINDOWS\\TEMP");
    PutPackedStub("C:\\Downloads\\Package.exe");
    c.breakIt(m);
    const std::size_t boxesBefore = ui().MessageBoxes().size();
    const std::size_t windowsBefore = ui().Windows().size();

    EXPECT_EQ(Run("C:\\Downloads\\Package.exe"), 1) << c.what;
    ASSERT_EQ(ui().MessageBoxes().size(), boxesBefore + 1) << c.what;
    EXPECT_EQ(ui().MessageBoxes().back().caption, "Error") << c.what;
    EXPECT_NE(ui().MessageBoxes().back().text.find(c.namedInBox),
              std::string::npos)
        << ui().MessageBoxes().back().text;
    // Only the copying window was made, and it stays on screen.
    ASSERT_EQ(ui().Windows().size(), windowsBefore + 2) << c.what;
    EXPECT_TRUE(ui().Windows()[windowsBefore].visible) << c.what;
    EXPECT_EQ(files().FolderExists("C:\\WINDOWS\\TEMP\\Package"),
              c.packageFolderMade)
        << c.what;
    EXPECT_FALSE(files().FileExists("C:\\WINDOWS\\TEMP\\sarnel_r.exe"));
    EXPECT_FALSE(files().FileExists("C:\\WINDOWS\\TEMP\\Package\\SETUP.EXE"));
    EXPECT_FALSE(reg().HasKey(kHkeyLocalMachine, kRunOnce));
    EXPECT_FALSE(reg().HasKey(kHkeyLocalMachine, kUninstall));
    EXPECT_TRUE(shell().Launches().empty());
    EXPECT_EQ(files().OpenFileCount(), 0u);
  }
}

}  // namespace
