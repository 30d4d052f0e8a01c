/*
 * Follows PayConfirmLayer from creation to answer: it grows in from scale 0, leaves the scene when
 * answered and hands PAY_SUCCESS or PAY_CANCEL to its callback. Tests that need a dialog get it
 * from open() and tap its buttons through InputDriver once it is full size, while a recording
 * audio engine collects the sounds. One test calls the touch handler directly to send it single
 * phases.
 */
#include "Screens/PayConfirmLayer.h"
#include "Systems/AudioHelper.h"
#include "Systems/LanguagePath.h"

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/InputDriver.h"

#include <string>
#include <vector>

namespace {

using testing_support::InputDriver;

// A running scene with the generated English layout and a recorder for the sounds.
class PayConfirmLayerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Installed before the first use of AudioHelper, so that its sounds reach the recorder.
        eng::AudioEngine::setInstance(&audio);
        AudioHelper::getInstance()->setSoundOn(true);
        // Set anew for each test, because the missing-layout test changes this global.
        languagePath = "en/";
        _scene = eng::Scene::create();
        director().runWithScene(_scene.get());
        step();
    }

    void TearDown() override
    {
        _scene = nullptr;
        EngineFixture::TearDown();
        AudioHelper::destroyInstance();
        // The recorder is a member of the fixture, so the engine must let go of it before the
        // fixture is destroyed.
        eng::AudioEngine::setInstance(nullptr);
    }

    // A dialog owned by the scene alone, so an answer that removes it really lets it go.
    PayConfirmLayer* open(PayConfirmLayer::Callback callback)
    {
        eng::Ptr<PayConfirmLayer> dialog = PayConfirmLayer::create(std::move(callback));
        // ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded here and callers check for null.
        if (!dialog) {
            ADD_FAILURE() << "no confirmation dialog";
            return nullptr;
        }
        _scene->addChild(dialog, 101);
        return dialog.get();
    }

    eng::Scene& scene() { return *_scene; }

    eng::RecordingAudioEngine audio;
    InputDriver input;

private:
    eng::Ptr<eng::Scene> _scene;
};

TEST_F(PayConfirmLayerTest, growsInFromNothing)
{
    PayConfirmLayer* dialog = open({});
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->getPayDetail(), nullptr);
    EXPECT_NE(dialog->getItemBg(), nullptr);
    eng::Node* payBg = dialog->getPayBg();
    EXPECT_FLOAT_EQ(payBg->getScale(), 0.0f);
    // The scale is past half at 0.25 s and exactly 1 at 0.55 s, which is why the tapping tests
    // wait 0.6 s.
    advance(0.25f);
    EXPECT_GT(payBg->getScale(), 0.5f);
    advance(0.3f);
    EXPECT_FLOAT_EQ(payBg->getScale(), 1.0f);
}

// Each answer takes the dialog off the scene first, then reports while the dialog is
// still whole, and sounds once. A press alone decides nothing.
TEST_F(PayConfirmLayerTest, answersAreReportedAfterTheDialogLeaves)
{
    for (const bool sure : {true, false}) {
        SCOPED_TRACE(sure ? "sure" : "cancel");
        audio.clear();
        std::vector<PAY> results;
        // Declared ahead of the lambda, which captures it by reference and so sees the pointer
        // that open() returns later.
        PayConfirmLayer* dialog = nullptr;
        bool detachedWhenReported = false;
        dialog = open([&](PAY result) {
            results.push_back(result);
            detachedWhenReported = dialog->getParent() == nullptr && dialog->getSureButton() != nullptr;
        });
        ASSERT_NE(dialog, nullptr);
        advance(0.6f);
        const eng::Vec2 button = InputDriver::centreOf(sure ? *dialog->getSureButton() : *dialog->getCancelButton());

        input.touchBegan(button);
        EXPECT_TRUE(results.empty());
        EXPECT_TRUE(audio.effectsPlayed().empty());
        input.touchEnded(button);

        EXPECT_EQ(results, std::vector<PAY>{sure ? PAY_SUCCESS : PAY_CANCEL});
        EXPECT_TRUE(detachedWhenReported);
        // The dialog was the only child, so a count of 0 shows it has left. Its pointer must not
        // be used from here on, as the scene held the last reference.
        EXPECT_EQ(scene().getChildrenCount(), 0u);
        EXPECT_EQ(audio.effectsPlayed(), std::vector<std::string>{"sounds/button.mp3"});
    }
}

TEST_F(PayConfirmLayerTest, withoutCallbackAnAnswerOnlyRemovesTheDialog)
{
    // The braces give an empty callback, so the answer has nobody to report to.
    PayConfirmLayer* dialog = open({});
    ASSERT_NE(dialog, nullptr);
    advance(0.6f);
    input.tap(InputDriver::centreOf(*dialog->getSureButton()));
    EXPECT_EQ(scene().getChildrenCount(), 0u);
    EXPECT_EQ(audio.effectsPlayed(), std::vector<std::string>{"sounds/button.mp3"});
}

// Touches on the other children sound but decide nothing; other phases are ignored.
TEST_F(PayConfirmLayerTest, otherChildrenAndPhasesDecideNothing)
{
    std::vector<PAY> results;
    PayConfirmLayer* dialog = open([&](PAY result) { results.push_back(result); });
    ASSERT_NE(dialog, nullptr);
    for (const auto type : {eng::ui::TouchEventType::Began, eng::ui::TouchEventType::Moved,
                            eng::ui::TouchEventType::Canceled}) {
        // Calling the handler directly skips hit testing, so each phase arrives alone and the
        // dialog need not have grown.
        dialog->onPayCallBack(dialog->getSureButton(), type);
    }
    EXPECT_TRUE(audio.effectsPlayed().empty());
    dialog->onPayCallBack(dialog->getItemBg(), eng::ui::TouchEventType::Ended);
    EXPECT_TRUE(results.empty());
    // Still attached, so the pointer is valid after the Ended touch.
    EXPECT_EQ(dialog->getParent(), &scene());
    EXPECT_EQ(audio.effectsPlayed(), std::vector<std::string>{"sounds/button.mp3"});
}

TEST_F(PayConfirmLayerTest, missingLayoutGivesNoDialog)
{
    languagePath = "xx/";
    // Called without open(), which would record the expected null as a failure.
    EXPECT_FALSE(PayConfirmLayer::create());
}

} // namespace
