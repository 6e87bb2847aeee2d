// The two progress windows: placement on the desktop, their one label, and
// the extraction's progress label.
#include <gtest/gtest.h>

#include "StubFixture.h"
#include "stub/ProgressWindows.h"
#include "unzip/ProgressLabel.h"

namespace {

class ProgressWindowsTest : public stubtest::StubTest {};

TEST_F(ProgressWindowsTest, CentresOnTheDesktopTruncatingTheHalves) {
  const struct {
    int right, bottom, x, y;
  } cases[] = {
      {1024, 768, 387, 359},
      {1280, 1023, 515, 486},  // 511.5 truncates to 511
      {200, 100, -25, 25},     // narrower than the window: still made there
  };
  for (const auto& c : cases) {
    ui().SetDesktopRect({0, 0, c.right, c.bottom});
    const auto handle = stub::ShowCopyingWindow();
    const sim::SimWindow* window = ui().Window(handle);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->x, c.x) << c.right << "x" << c.bottom;
    EXPECT_EQ(window->y, c.y) << c.right << "x" << c.bottom;
  }
}

TEST_F(ProgressWindowsTest, BuildsTheDialogWindowWithOneVisibleLabel) {
  ui().SetDesktopRect({0, 0, 1024, 768});
  const auto copying = stub::ShowCopyingWindow();
  EXPECT_EQ(unzip::ProgressLabel, 0u) << "the copying label is not kept";
  const auto extracting = stub::ShowExtractingWindow();

  ASSERT_EQ(ui().Windows().size(), 4u);
  const struct {
    platform::WindowHandle window;
    const char* text;
  } made[] = {{copying, "Copying Files..."},
              {extracting, "Extracting, 0% complete"}};
  for (const auto& m : made) {
    const sim::SimWindow* window = ui().Window(m.window);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->className, "#32770");
    EXPECT_EQ(window->text, "Installer");
    EXPECT_EQ(window->style, platform::kWsBorder);
    EXPECT_EQ(window->exStyle, 0u);
    EXPECT_EQ(window->parent, sim::kSimDesktopWindow);
    EXPECT_EQ(window->width, 250);
    EXPECT_EQ(window->height, 75);
    EXPECT_TRUE(window->visible);
    EXPECT_GE(window->repaints, 1);

    const sim::SimWindow* label = nullptr;
    for (const auto& w : ui().Windows()) {
      if (w.parent == m.window) label = &w;
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->className, "STATIC");
    EXPECT_EQ(label->text, m.text);
    EXPECT_EQ(label->style, platform::kWsChild | platform::kWsVisible);
    EXPECT_EQ(label->x, 15);
    EXPECT_EQ(label->y, 10);
    EXPECT_EQ(label->width, 250);
    EXPECT_EQ(label->height, 20);
    EXPECT_EQ(label->id, 0);
    if (m.window == extracting) {
      EXPECT_EQ(unzip::ProgressLabel, label->handle);
    }
  }
}

TEST_F(ProgressWindowsTest, AFailedCreationGoesUnnoticed) {
  ui().SetCreateWindowFails(true);
  EXPECT_EQ(stub::ShowExtractingWindow(), 0u);
  EXPECT_EQ(unzip::ProgressLabel, 0u);
}

}  // namespace
