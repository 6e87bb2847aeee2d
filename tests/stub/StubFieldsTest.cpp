// The fields in the stub's image, the program field's marks, and the RunOnce
// value names the "123" mode derives from paths.
#include <gtest/gtest.h>

#include "stub/FieldLayout.h"
#include "stub/ParseSetupField.h"
#include "stub/RemoverRegistration.h"
#include "stub/StubFields.h"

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

TEST(MakeRemovalValueName, NamesTheLastFolderOfTheFolderPart) {
  const struct {
    const char* path;
    const char* name;
  } cases[] = {
      {"C:\\Out\\Pkg\\uztemp.zip", "Pkg.uni"},
      {"C:\\WINDOWS\\Temp\\Foo\\", "Foo.uni"},
      {"C:\\WINDOWS\\Temp\\Foo", "Temp.uni"},
      {"uztemp.zip", ".uni"},
      {"C:uztemp.zip", ".uni"},
      {"C:\\uztemp.zip", ".uni"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(stub::MakeRemovalValueName(c.path), c.name) << c.path;
  }
}

}  // namespace
