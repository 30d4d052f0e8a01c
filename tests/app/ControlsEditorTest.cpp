/*
 * Walks the controls editor through the calls a screen makes: start a capture for one action on
 * one device, hand it the pressed name, then read the outcome and the bindings. A capture ends as
 * Bound or Cancelled, or stops at Clash until confirmSwap or cancel answers it. The last test
 * takes the bindings through ControlsFile, to see that edits read back and that a reset gives the
 * same bytes as a first run.
 */
#include "app/ControlsEditor.h"
#include "app/ControlsFile.h"

#include "engine/platform/SafeFile.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using app::ControlBindings;
using app::ControlsEditor;
using app::ControlsFile;
using app::GameAction;
using Outcome = ControlsEditor::Outcome;
using Device = ControlsEditor::Device;
using Names = std::vector<std::string>;

TEST(ControlsEditor, aCaptureBindsTheNextKeyAndOnlyThatAction)
{
    ControlsEditor editor;
    EXPECT_EQ(editor.press("Q"), Outcome::Ignored) << "nothing captured yet";
    editor.capture(GameAction::Skill1, Device::Keys);
    EXPECT_EQ(editor.capturing(), GameAction::Skill1);
    EXPECT_EQ(editor.press("Q"), Outcome::Bound);
    EXPECT_FALSE(editor.isCapturing());
    EXPECT_EQ(editor.bindings().keys(GameAction::Skill1), Names{"Q"});
    EXPECT_EQ(editor.bindings().actionForKey("Q", false), GameAction::Skill1);
    EXPECT_EQ(editor.bindings().actionForKey("J", false), std::nullopt) << "the old keys went";
    EXPECT_EQ(editor.bindings().padButtons(GameAction::Skill1), Names{"x"}) << "the pad is another capture";

    editor.capture(GameAction::Skill1, Device::Pad);
    EXPECT_EQ(editor.press("leftstick"), Outcome::Bound);
    EXPECT_EQ(editor.bindings().actionForPadButton("leftstick"), GameAction::Skill1);
    EXPECT_EQ(editor.bindings().keys(GameAction::Skill1), Names{"Q"});
}

TEST(ControlsEditor, aNameAnotherActionHoldsIsRefusedUnlessTheSwapIsConfirmed)
{
    ControlsEditor editor;
    const ControlBindings before = editor.bindings();
    editor.capture(GameAction::Skill1, Device::Keys);
    EXPECT_EQ(editor.press("P"), Outcome::Clash);
    EXPECT_EQ(editor.clashWith(), GameAction::Pause);
    EXPECT_EQ(editor.press("Q"), Outcome::Ignored) << "waiting for the answer";
    editor.cancel();
    // The clash by itself must change nothing, so the bindings still equal the copy taken before
    // the capture.
    EXPECT_EQ(editor.bindings(), before);
    EXPECT_FALSE(editor.isCapturing());

    editor.capture(GameAction::Skill1, Device::Keys);
    ASSERT_EQ(editor.press("P"), Outcome::Clash);
    EXPECT_EQ(editor.confirmSwap(), Outcome::Bound);
    EXPECT_EQ(editor.bindings().keys(GameAction::Skill1), Names{"P"});
    EXPECT_EQ(editor.bindings().keys(GameAction::Pause), Names{"1"}) << "pause takes skill1's old key";
    // The first confirm used up the pending clash, so a second one finds nothing to swap and must
    // not swap the keys back.
    EXPECT_EQ(editor.confirmSwap(), Outcome::Ignored);

    // The same action's own key is no clash.
    editor.capture(GameAction::Left, Device::Keys);
    EXPECT_EQ(editor.press("A"), Outcome::Bound);
    EXPECT_EQ(editor.bindings().keys(GameAction::Left), Names{"A"});
}

TEST(ControlsEditor, backCancelsACaptureAndAlwaysKeepsEscapeAndPadB)
{
    ControlsEditor editor;
    const ControlBindings before = editor.bindings();
    // Both keys end the capture instead of being bound, although the action being captured is
    // Confirm and not Back.
    for (const char* back : {"Escape", "Backspace"}) {
        editor.capture(GameAction::Confirm, Device::Keys);
        EXPECT_EQ(editor.press(back), Outcome::Cancelled) << back;
    }
    editor.capture(GameAction::Confirm, Device::Pad);
    EXPECT_EQ(editor.press("b"), Outcome::Cancelled);
    EXPECT_EQ(editor.bindings(), before);

    editor.capture(GameAction::Back, Device::Keys);
    EXPECT_EQ(editor.press("Q"), Outcome::Bound);
    // For Skill1 a capture replaced the whole list; for Back it keeps Escape and adds Q behind it.
    EXPECT_EQ(editor.bindings().keys(GameAction::Back), (Names{"Escape", "Q"}));
    editor.capture(GameAction::Back, Device::Pad);
    // Skill2 holds y, so this is a clash. The swap leaves Back with b and y, and since Back had
    // only b to give in return, Skill2 ends with no button.
    EXPECT_EQ(editor.press("y"), Outcome::Clash);
    EXPECT_EQ(editor.confirmSwap(), Outcome::Bound);
    EXPECT_EQ(editor.bindings().padButtons(GameAction::Back), (Names{"b", "y"}));
    EXPECT_TRUE(editor.bindings().padButtons(GameAction::Skill2).empty()) << "b is never handed over";
    EXPECT_EQ(editor.bindings().actionForKey("Escape", false), GameAction::Back);
    EXPECT_EQ(editor.bindings().actionForPadButton("b"), GameAction::Back);
}

class ControlsEditorFileTest : public testing_support::EngineFixture {};

TEST_F(ControlsEditorFileTest, resetWritesTheDefaultFileByteForByteAndEditsReadBack)
{
    const std::string firstRun = (writableDir() / "first").string();
    const std::string edited = (writableDir() / "edited").string();
    // Nothing else here writes to this folder, so the load itself has to leave controls.txt behind
    // for the next line to read.
    ControlsFile::load(firstRun, true);
    const std::string defaults = eng::SafeFile::read(firstRun + "/controls.txt", ControlsFile::kMaxBytes).bytes;
    // Stops here on an empty read, because two empty texts would also compare equal at the end.
    ASSERT_FALSE(defaults.empty());
    EXPECT_NE(defaults.find("Controls screen writes this file again"), std::string::npos);

    ControlsEditor editor;
    editor.capture(GameAction::Mute, Device::Keys);
    ASSERT_EQ(editor.press("N"), Outcome::Bound);
    std::string error;
    ASSERT_TRUE(ControlsFile::save(edited, editor.bindings(), error)) << error;
    EXPECT_EQ(ControlsFile::load(edited, false), editor.bindings());

    // The save goes over the file that holds the edited Mute key, so equal bytes also show that
    // nothing of the edit stays behind.
    editor.resetToDefaults();
    ASSERT_TRUE(ControlsFile::save(edited, editor.bindings(), error)) << error;
    EXPECT_EQ(eng::SafeFile::read(edited + "/controls.txt", ControlsFile::kMaxBytes).bytes, defaults);
}

} // namespace
