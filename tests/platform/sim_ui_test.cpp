// The simulated user and windows: message boxes answered from a script and
// logged, Escape pressed from a chosen poll on, and a record of each
// window's texts, show commands and repaints.
#include <gtest/gtest.h>

#include "support/SimTestFixture.h"

namespace {

// Plays the program's side through Ui() and the user's side through the fixture's ui(), which
// scripts the answers and key presses and keeps the records that are checked afterwards. Answers
// come from the queue first, then from a default for the type of box, or from a handler once one
// is set. Key states depend on how often that key has been polled, so the number and order of the
// calls matter. Windows are looked up by the handle that their creation returned, and stay on
// record after being hidden.
platform::UserInterface& Ui() { return platform::Ui(); }

class SimUiTest : public sim::SimTest {};

// One answer is queued for three boxes: the second question falls back to No and the notice to OK.
TEST_F(SimUiTest, MessageBoxesTakeScriptedAnswersThenDefaults) {
  ui().QueueMessageBoxAnswer(platform::kIdYes);
  const std::uint32_t question = platform::kMbYesNo | platform::kMbIconQuestion;
  EXPECT_EQ(Ui().ShowMessageBox(0, "Install?", "Setup", question),
            platform::kIdYes);
  EXPECT_EQ(Ui().ShowMessageBox(0, "Again?", "Setup", question),
            platform::kIdNo);
  EXPECT_EQ(Ui().ShowMessageBox(sim::kSimDesktopWindow, "Done", "Dialog",
                                platform::kMbOk | platform::kMbIconInformation),
            platform::kIdOk);

  const std::vector<sim::MessageBoxCall>& boxes = ui().MessageBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, "Install?");
  EXPECT_EQ(boxes[0].caption, "Setup");
  EXPECT_EQ(boxes[0].type, question);
  EXPECT_TRUE(boxes[0].scripted);
  EXPECT_FALSE(boxes[1].scripted);
  EXPECT_EQ(boxes[2].owner, sim::kSimDesktopWindow);
  EXPECT_EQ(boxes[2].answer, platform::kIdOk);

  // From here the handler answers, and may choose by any part of the call. Its Cancel is returned
  // although the box has just an OK button.
  ui().SetMessageBoxHandler([](const sim::MessageBoxCall& call) {
    return call.caption == "Installer" ? platform::kIdCancel : platform::kIdYes;
  });
  EXPECT_EQ(Ui().ShowMessageBox(0, "x", "Installer", platform::kMbOk),
            platform::kIdCancel);
}

TEST_F(SimUiTest, KeyGoesDownFromTheChosenPoll) {
  // Polls are counted from 1, so polls 1 and 2 find the key up, 3 and 4 find it down.
  ui().SetKeyDownFromPoll(platform::kVkEscape, 3);
  std::vector<bool> down;
  for (int i = 0; i < 4; ++i)
    down.push_back(Ui().AsyncKeyState(platform::kVkEscape) < 0);
  EXPECT_EQ(down, (std::vector<bool>{false, false, true, true}));
  EXPECT_EQ(Ui().AsyncKeyState('A'), 0);  // other keys stay up
  EXPECT_EQ(ui().KeyPolls(platform::kVkEscape), 4);

  ui().SetKeyStateHandler(
      [](int key, int poll) { return key == 'A' && poll == 2; });
  // A key that is down sets the top bit of the 16-bit state, which makes the value negative.
  EXPECT_LT(Ui().AsyncKeyState('A'), 0);  // 'A' was polled once above
  EXPECT_EQ(Ui().AsyncKeyState('A'), 0);
  EXPECT_EQ(Ui().AsyncKeyState(platform::kVkEscape),
            0);  // the handler decides alone
  Ui().PumpWaitingMessages();
  Ui().PumpWaitingMessages();
  EXPECT_EQ(ui().PumpCount(), 2);
}

TEST_F(SimUiTest, WindowsRecordWhatIsDoneToThem) {
  ui().SetDesktopRect({0, 0, 800, 600});
  const platform::Rect desktop = Ui().WindowRect(Ui().DesktopWindow());
  EXPECT_EQ(desktop.right, 800);
  const platform::WindowHandle box = Ui().CreatePlainWindow(
      0, "#32770", "Installer", platform::kWsBorder, 300, 250, 200, 60, 0, 0);
  ASSERT_NE(box, 0u);
  const platform::WindowHandle label = Ui().CreatePlainWindow(
      0, "STATIC", "", platform::kWsChild | platform::kWsVisible, 10, 20, 180,
      16, box, 7);
  ASSERT_NE(label, 0u);
  // 0xBAD is the handle of no window, so the child has no parent to be placed in and gets handle
  // 0.
  EXPECT_EQ(Ui().CreatePlainWindow(0, "STATIC", "", platform::kWsChild, 0, 0, 1,
                                   1, 0xBAD, 0),
            0u);

  Ui().ShowWindowCommand(box, platform::kSwShowNormal);
  for (const char* text :
       {"Extracting, 0% complete", "Extracting, 50% complete"}) {
    Ui().SetText(label, text);
    Ui().RepaintWindow(box);
  }
  Ui().ShowWindowCommand(box, platform::kSwHide);

  const sim::SimWindow* made = ui().Window(label);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->className, "STATIC");
  EXPECT_EQ(made->parent, box);
  EXPECT_EQ(made->id, 7);
  EXPECT_TRUE(made->visible);
  EXPECT_EQ(made->text, "Extracting, 50% complete");
  // The log holds the texts set after creation, in order; the empty text given at creation is not
  // in it.
  EXPECT_EQ(made->textLog,
            (std::vector<std::string>{"Extracting, 0% complete",
                                      "Extracting, 50% complete"}));
  const sim::SimWindow* dialog = ui().Window(box);
  EXPECT_EQ(dialog->showCommands,
            (std::vector<int>{platform::kSwShowNormal, platform::kSwHide}));
  EXPECT_FALSE(dialog->visible);
  // One for each RepaintWindow call; showing and hiding add none.
  EXPECT_EQ(dialog->repaints, 2);

  // A child's rectangle is placed within its parent's.
  const platform::Rect rect = Ui().WindowRect(label);
  // The parent stands at 300, 250 and the label at 10, 20 within it: left 310, top 270, and with
  // 180 by 16 right 490 and bottom 286.
  EXPECT_EQ(rect.left, 310);
  EXPECT_EQ(rect.top, 270);
  EXPECT_EQ(rect.right, 490);
  EXPECT_EQ(rect.bottom, 286);

  ui().SetCreateWindowFails(true);
  EXPECT_EQ(Ui().CreatePlainWindow(0, "#32770", "", 0, 0, 0, 1, 1, 0, 0), 0u);
  // The box and the label: neither the child of 0xBAD nor the window refused just now left an
  // entry.
  EXPECT_EQ(ui().Windows().size(), 2u);
}

}  // namespace
