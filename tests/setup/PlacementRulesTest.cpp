// The placement table: which extracted file goes where under which name.
#include <gtest/gtest.h>

#include "setup/PlacementRules.h"
#include "support/SimTestFixture.h"

namespace {

using PlacementTargetTest = sim::SimTest;

TEST_F(PlacementTargetTest, Table) {
  const std::string f = "D:\\Apps\\V\\";
  const std::string p = f + "Package\\";
  const struct {
    std::string extracted;
    std::string target;  // "" when no rule places it
  } cases[] = {
      {p + "a1.rt_", f + "Res\\a1.rtf"},
      // Extensions compare upper-cased; the base name keeps its case.
      {p + "notes.RT_", f + "Res\\notes.rtf"},
      {p + "BRITISH.dc_", f + "DCT\\BRITISH.DCT"},
      {p + "A Sample.veltan_", f + "Samples\\A Sample.veltane"},
      {p + "blue.As_", f + "Skins\\blue.asz"},
      {p + "wveltane.ex_", f + "wveltane.exe"},
      {p + "Veltane_User_Guide.pd_", f + "Veltane_User_Guide.pdf"},
      {p + "rtl.bp_", f + "rtl.bpl"},
      // Only the last extension counts.
      {p + "x.rt_.bak", ""},
      {p + "x.bak.rt_", f + "Res\\x.bak.rtf"},
      {p + "noextension", ""},
      {p + "readme.rtf", ""},
      {p + "rt_", ""},
      {p + ".ex_", f + ".exe"},
      // A dot in a folder name is no extension of the file.
      {"D:\\a.ex_\\file", ""},
      // Subfolder lines of the listing are never placed.
      {"*" + p + "sub.ex_", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(setup::PlacementTarget(c.extracted, f), c.target) << c.extracted;
}

}  // namespace
