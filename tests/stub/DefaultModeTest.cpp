// Whole runs of the stub's default mode on the simulated machine: files left
// behind, registry values, the start of the setup program, message boxes.
#include <gtest/gtest.h>

#include <functional>

#include "StubFixture.h"
#include "sysutil/ExitCodes.h"

namespace {

using platform::kHkeyCurrentUser;
using platform::kHkeyLocalMachine;
using stubtest::FakeImage;
using stubtest::ZipOf;

constexpr const char* kRunOnce =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce";
constexpr const char* kUninstall =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\sarnel_stub";

// Bytes that Deflate cannot shrink.
std::string Noise(std::size_t size) {
  std::string bytes(size, '\0');
  std::uint32_t state = 12345;
  for (char& c : bytes) {
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 24);
  }
  return bytes;
}

class DefaultModeTest : public stubtest::StubTest {
 protected:
  // A packed stub at path, with a setup program, a package and a folder;
  // with noise, also a member that does not compress, large enough to be
  // read in several blocks (each a chance to see Escape).
  std::string PutPackedStub(const std::string& path, bool noise = false) {
    std::vector<std::pair<std::string, std::string>> members = {
        {"SETUP.EXE", "the setup program"},
        {"setup.pkg", std::string(20000, 'p')},
        {"Docs/ReadMe.rtf", "{\\rtf1}"}};
    if (noise) members.emplace_back("noise.bin", Noise(40000));
    const std::string packed = PackedStub(FakeImage(3000), ZipOf(members));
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
  // No program of that name: the start fails, and says so.
  EXPECT_EQ(Run("C:\\Downloads\\Package.exe"), sysutil::kExitFailed);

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
// setup program is not started from an incomplete package folder, and one
// last box says why nothing more happens, unless the user pressed Escape.
struct IncompleteCase {
  const char* name;
  std::function<void(sim::SimMachine&)> breakIt;
  std::vector<std::string> boxes;
  int exitCode;
  bool noise = false;
};

const IncompleteCase kIncompleteCases[] = {
    {"BareImage",
     [](sim::SimMachine& m) {
       // Nothing appended: the carved archive is empty.
       stub::TStubFields bare{"000701", "SETUP.EXE", ""};
       stub::OverrideStubFields(&bare);
       m.Files().PutFile("C:\\Downloads\\Package.exe", FakeImage(700));
     },
     {"Error reading Zipfile!",
      "The installer is damaged.  Please download it again."},
     sysutil::kExitFailed},
    {"FolderInTheWay",
     [](sim::SimMachine& m) {
       m.Files().PutFolder("C:\\WINDOWS\\TEMP\\Package\\setup.pkg");
     },
     {"Write error! on setup.pkg",
      "The installer could not write all of its files into "
      "C:\\WINDOWS\\TEMP\\Package\\"},
     sysutil::kExitFailed},
    {"Escape",
     [](sim::SimMachine& m) {
       m.Ui().SetKeyDownFromPoll(platform::kVkEscape, 1);
     },
     {"Aborted by user!", "Unzipping aborted!"},
     sysutil::kExitCancelled,
     true},
};

class IncompleteExtraction
    : public DefaultModeTest,
      public ::testing::WithParamInterface<IncompleteCase> {};

TEST_P(IncompleteExtraction, EndsWithOneBoxAndNoSetup) {
  PutPackedStub("C:\\Downloads\\Package.exe", GetParam().noise);
  GetParam().breakIt(machine);
  EXPECT_EQ(Run("C:\\Downloads\\Package.exe"), GetParam().exitCode);
  EXPECT_EQ(BoxTexts(), GetParam().boxes);
  for (const sim::MessageBoxCall& box : ui().MessageBoxes()) {
    EXPECT_EQ(box.caption, "Installer");
    EXPECT_EQ(box.type, platform::kMbOk);
  }
  EXPECT_TRUE(reg().StringValue(kHkeyLocalMachine, kRunOnce, "Package"));
  EXPECT_TRUE(reg().HasKey(kHkeyLocalMachine, kUninstall));
  EXPECT_TRUE(shell().Launches().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, IncompleteExtraction,
                         ::testing::ValuesIn(kIncompleteCases),
                         [](const auto& info) {
                           return std::string(info.param.name);
                         });

// The stub's Uninstall entry is written whatever became of the clean-up, and
// the box about the clean-up comes only when the clean-up failed; a failed
// entry goes unreported.
struct CleanUpCase {
  const char* name;
  std::function<void(sim::SimMachine&)> breakIt;
  bool entryWritten;
  bool cleanUpNotice;
};

const CleanUpCase kCleanUpCases[] = {
    {"RemoverCopy",
     [](sim::SimMachine& m) {
       m.Files().PutFile("C:\\WINDOWS\\TEMP\\sarnel_r.exe", "old");
       m.Files().LockFile("C:\\WINDOWS\\TEMP\\sarnel_r.exe");
     },
     true, true},
    {"RunOnceValue",
     [](sim::SimMachine& m) {
       m.Reg().DenyWrites(kHkeyLocalMachine, kRunOnce);
     },
     true, true},
    {"UninstallEntry",
     [](sim::SimMachine& m) {
       m.Reg().DenyWrites(kHkeyLocalMachine, kUninstall);
     },
     false, false},
};

class CleanUpFailure : public DefaultModeTest,
                       public ::testing::WithParamInterface<CleanUpCase> {};

TEST_P(CleanUpFailure, IsToldOnlyForTheCleanUpAndTheEntryAlwaysWritten) {
  PutPackedStub("C:\\Downloads\\Package.exe");
  GetParam().breakIt(machine);
  EXPECT_EQ(Run("C:\\Downloads\\Package.exe"), 0);
  std::vector<std::string> boxes;
  if (GetParam().cleanUpNotice)
    boxes.push_back(
        "The installer could not arrange the removal of its temporary files "
        "in C:\\WINDOWS\\TEMP\\Package\\");
  EXPECT_EQ(BoxTexts(), boxes);
  for (const sim::MessageBoxCall& box : ui().MessageBoxes())
    EXPECT_EQ(box.type, platform::kMbOk);
  EXPECT_EQ(reg()
                .StringValue(kHkeyLocalMachine, kUninstall, "UninstallString")
                .has_value(),
            GetParam().entryWritten);
  ASSERT_EQ(shell().Launches().size(), 1u);
  EXPECT_TRUE(shell().Launches()[0].succeeded);
}

INSTANTIATE_TEST_SUITE_P(Cases, CleanUpFailure,
                         ::testing::ValuesIn(kCleanUpCases),
                         [](const auto& info) {
                           return std::string(info.param.name);
                         });

// A refused consent prompt was the user's choice: nothing more is shown. Any
// other failure to start the setup program is told.
TEST_F(DefaultModeTest, SetupThatDoesNotStart) {
  PutPackedStub("C:\\Downloads\\Package.exe");
  shell().SetConsentRefused(true);
  EXPECT_EQ(Run("C:\\Downloads\\Package.exe"), sysutil::kExitCancelled);
  ASSERT_EQ(shell().Launches().size(), 1u);
  EXPECT_FALSE(shell().Launches()[0].succeeded);
  EXPECT_TRUE(ui().MessageBoxes().empty());

  shell().SetConsentRefused(false);
  shell().SetLaunchPolicy(sim::LaunchPolicy::kAlwaysFail);
  EXPECT_EQ(Run("C:\\Downloads\\Package.exe"), sysutil::kExitFailed);
  EXPECT_EQ(BoxTexts(),
            std::vector<std::string>{"The installer could not start "
                                     "C:\\WINDOWS\\TEMP\\Package\\SETUP.EXE"});
  EXPECT_EQ(ui().MessageBoxes()[0].caption, "Installer");
  EXPECT_EQ(ui().MessageBoxes()[0].type, platform::kMbOk);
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
