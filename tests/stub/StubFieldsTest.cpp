// The fields in the stub's image, the program field's marks, and the RunOnce
// value names the "123" mode derives from paths.
#include <gtest/gtest.h>

#include "stub/FieldLayout.h"
#include "stub/ParseSetupField.h"
#include "stub/RemoverRegistration.h"
#include "stub/StubFields.h"
#include "support/SimTestFixture.h"

namespace {

TEST(StubFields, ImageHoldsTheDefaultsThePackagingToolSearchesFor) {
  stub::OverrideStubFields(nullptr);
  EXPECT_EQ(stub::ArchivePositionField(), stub::DefaultArchivePositionText());
  EXPECT_EQ(stub::SetupProgramField(), stub::DefaultSetupProgramText());
  EXPECT_EQ(stub::InstallFolderField(), stub::DefaultInstallFolderText());
}

TEST(ParseSetupField, DropsThePrefixAndTheFirstStar) {
  const struct {
    std::string field;
    const char* name;
    bool withoutAsking;
  } cases[] = {
      {stub::DefaultSetupProgramText(), "SETUP.EXE", false},
      {"CD1|SETUP.EXE", "SETUP.EXE", false},
      {"A|B|C", "B|C", false},
      {"**X", "*X", true},
      {"*|SETUP.EXE", "SETUP.EXE", true},
      {"|*SETUP.EXE  ", "SETUP.EXE", true},
      {std::string(128, ' '), "", false},
      {std::string("  RUN.EXE\0\0", 11), "RUN.EXE", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(stub::ParseSetupField(c.field), c.name) << c.field;
    EXPECT_EQ(stub::StartsWithoutAsking(c.field), c.withoutAsking) << c.field;
  }
}

using MakeRemovalValueNameTest = sim::SimTest;

TEST_F(MakeRemovalValueNameTest, NamesTheLastFolderOfTheFolderPart) {
  const struct {
    std::uint32_t codePage;
    const char* path;
    const char* name;
  } cases[] = {
      {1252, "C:\\Out\\Pkg\\uztemp.zip", "Pkg.uni"},
      {1252, "C:\\WINDOWS\\Temp\\Foo\\", "Foo.uni"},
      {1252, "C:\\WINDOWS\\Temp\\Foo", "Temp.uni"},
      {1252, "uztemp.zip", ".uni"},
      {1252, "C:uztemp.zip", ".uni"},
      {1252, "C:\\uztemp.zip", ".uni"},
      // A folder named katakana "so", whose second byte is that of '\\'.
      {932, "C:\\Temp\\\x83\x5C\\uztemp.zip", "\x83\x5C.uni"},
      {1252, "C:\\Temp\\\x83\x5C\\uztemp.zip", ".uni"},
  };
  for (const auto& c : cases) {
    machine.SetAnsiCodePage(c.codePage);
    EXPECT_EQ(stub::MakeRemovalValueName(c.path), c.name) << c.path;
  }
}

}  // namespace
