/*
 * Plays the award screen through taps and direct callbacks, and checks what it pays, saves, shows
 * and sounds. The fixture sets up language, record, audio and garage before a scene is made, and
 * open runs that scene until its opening growth is over. A tap then goes through the input driver,
 * gold changes at once, and advance plays the card flips and scene fades that follow. Results are
 * read both from Global::data and from the record file, so a payment that was not saved is
 * noticed.
 */
#include "Screens/AwardScene.h"
#include "Screens/EquipScene.h"
#include "Systems/AudioHelper.h"
#include "Systems/Global.h"
#include "Systems/LanguagePath.h"

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MissingResources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextBMFont.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/InputDriver.h"

#include <cstring>
#include <cstdio>
#include <string>

namespace {

using testing_support::InputDriver;

constexpr const char* kButtonSound = "sounds/button.mp3";
constexpr int kStartGold = 500;
// The five card amounts added together. It is a fixed number, so changing the amounts in kCardGold
// also means changing this.
constexpr int kAllCards = 31700;

// The award screen running as the game would run it: English pictures on the search path,
// a default record, a recorder for sounds and a plain scene standing in for the garage.
class AwardSceneTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The recorder goes in before any sound can be played, and sound is switched on so that
        // button presses reach it.
        eng::AudioEngine::setInstance(&audio);
        AudioHelper::getInstance()->setSoundOn(true);
        languagePath = "en/";
        eng::FileUtils::getInstance()->addSearchPath(languagePath + "ui/");
        // Starting from a default record with a known amount lets each test compare gold with an
        // exact sum.
        Global::resetData();
        Global::data.gold = kStartGold;
        // The maker keeps the scene it returns in the fixture, so a test can tell whether the
        // garage was asked for and whether it is the scene now running.
        AwardScene::setGarageSceneMaker([this] {
            garage = eng::Scene::create();
            return garage;
        });
    }

    void TearDown() override
    {
        // The maker captures this fixture and must not outlive it. The garage scene is let go
        // before the engine is taken down.
        AwardScene::setGarageSceneMaker({});
        garage = nullptr;
        EngineFixture::TearDown();
        AudioHelper::destroyInstance();
        // The recorder is a member of the fixture, so the engine must stop pointing to it before
        // it is destroyed.
        eng::AudioEngine::setInstance(nullptr);
    }

    // Runs a new award screen and lets it grow to full size.
    AwardScene* open()
    {
        eng::Ptr<eng::Scene> scene = AwardScene::createScene();
        if (!scene || scene->getChildren().empty()) {
            ADD_FAILURE() << "no award screen";
            return nullptr;
        }
        director().runWithScene(scene.get());
        // Covers the growth from scale 0 to 1, so that taps meet the buttons at their final
        // places. Sounds made while opening are then dropped from the record.
        advance(0.6f);
        audio.clear();
        // The pointer does not own the screen; it stays usable only as long as the scene is kept
        // alive, which ends after a change to the garage.
        return dynamic_cast<AwardScene*>(scene->getChildren().front().get());
    }

    void tap(const eng::Node* node) { input.tap(InputDriver::centreOf(*node)); }

    int savedGold() const
    {
        const std::string bytes = eng::FileUtils::getInstance()->getStringFromFile(Global::recordPath()).value_or("");
        SaveRecord record{};
        // A missing file is read as an empty string and so fails here with 0 bytes. The size has
        // to match exactly before the bytes are copied into the record.
        if (bytes.size() != sizeof(record)) {
            ADD_FAILURE() << "saved record has " << bytes.size() << " bytes";
            return -1;
        }
        std::memcpy(&record, bytes.data(), sizeof(record));
        return record.gold;
    }

    int buttonSounds() const
    {
        int n = 0;
        for (const auto& name : audio.effectsPlayed()) {
            n += name == kButtonSound ? 1 : 0;
        }
        return n;
    }

    static std::string amountShown(const AwardScene& screen, int card)
    {
        const auto* label = dynamic_cast<const eng::ui::TextBMFont*>(screen.getFace(card)->getChildByName("gold_label"));
        return label != nullptr ? label->getString() : std::string("<none>");
    }

    eng::Ptr<eng::Scene> garage;
    eng::RecordingAudioEngine audio;
    InputDriver input;
};

TEST_F(AwardSceneTest, opensWithEveryCardFaceDown)
{
    // Does not use open, because that would skip the opening growth and the scale of 0 could not
    // be seen.
    eng::Ptr<eng::Scene> scene = AwardScene::createScene();
    ASSERT_TRUE(scene);
    director().runWithScene(scene.get());
    auto* screen = dynamic_cast<AwardScene*>(scene->getChildren().front().get());
    ASSERT_NE(screen, nullptr);
    // The name is read only when the check fails, so calling front on an empty list cannot happen.
    EXPECT_TRUE(eng::MissingResources::names().empty()) << eng::MissingResources::names().front();
    EXPECT_FALSE(screen->isChosen());
    EXPECT_FLOAT_EQ(screen->getAwardBg()->getScale(), 0.0f);
    ASSERT_NE(screen->getBackdrop(), nullptr);
    EXPECT_EQ(screen->getBackdrop()->getOpacity(), AwardScene::kBackdropOpacity);
    EXPECT_EQ(screen->getBackdrop()->getPosition(), eng::Vec2(400.0f, 240.0f));
    for (int card = 1; card <= AwardScene::kCardCount; ++card) {
        SCOPED_TRACE(card);
        ASSERT_NE(screen->getCover(card), nullptr);
        EXPECT_TRUE(screen->getCover(card)->isVisible());
        EXPECT_EQ(screen->getCover(card)->getTag(), card);
        EXPECT_FALSE(screen->getFace(card)->getChildByName("selectBtn")->isVisible());
        // Cards are numbered from 1 and the table from 0, hence the minus one. The numbers just
        // outside the row, 0 and 6, are worth nothing.
        EXPECT_EQ(screen->cardGold(card), AwardScene::kCardGold[static_cast<std::size_t>(card - 1)]);
    }
    EXPECT_EQ(screen->cardGold(0), 0);
    EXPECT_EQ(screen->cardGold(6), 0);
    advance(0.6f);
    EXPECT_FLOAT_EQ(screen->getAwardBg()->getScale(), 1.0f);
}

// A tapped card back pays its gold once, saves, and flips: the back turns edge-on and
// hides, then the face turns in showing the amount.
TEST_F(AwardSceneTest, turningACardPaysItOnceAndFlipsIt)
{
    AwardScene* screen = open();
    ASSERT_NE(screen, nullptr);
    eng::Node* cover = screen->getCover(4);
    eng::Node* face = screen->getFace(4);

    tap(cover);
    // Payment and saving happen on the tap itself, before the flip has moved, so leaving during
    // the animation loses no gold.
    EXPECT_EQ(Global::data.gold, kStartGold + 10000);
    EXPECT_EQ(savedGold(), kStartGold + 10000);
    EXPECT_TRUE(screen->isChosen());
    EXPECT_EQ(amountShown(*screen, 4), "x10000");
    EXPECT_EQ(buttonSounds(), 1);
    EXPECT_TRUE(cover->isVisible());
    EXPECT_FALSE(face->isVisible());

    advance(0.15f);
    // Partway through the first half the back is narrowed but not yet edge-on. By 0.35 seconds it
    // is hidden and the face has taken over, and by 0.7 the face has its full width.
    EXPECT_GT(cover->getScaleX(), 0.1f);
    EXPECT_LT(cover->getScaleX(), 0.9f);
    advance(0.2f);
    EXPECT_FALSE(cover->isVisible());
    EXPECT_TRUE(face->isVisible());
    advance(0.35f);
    EXPECT_FLOAT_EQ(face->getScaleX(), 1.0f);
    EXPECT_FALSE(face->getChildByName("selectBtn")->isVisible());

    // Another back after the pick: nothing paid, nothing heard.
    tap(screen->getCover(1));
    // The callback is called directly for card 4, since its back is hidden by now and is no longer
    // there to be tapped.
    screen->onAwardCallBack(screen->getCover(4), eng::ui::TouchEventType::Ended);
    EXPECT_EQ(Global::data.gold, kStartGold + 10000);
    EXPECT_EQ(buttonSounds(), 1);
    EXPECT_TRUE(screen->getCover(1)->isVisible());
}

// Turn all still turns all five after a pick, as offered, but only once per screen.
TEST_F(AwardSceneTest, getAllTurnsEveryCardOnce)
{
    AwardScene* screen = open();
    ASSERT_NE(screen, nullptr);
    tap(screen->getCover(2));
    advance(0.7f);
    const int afterPick = Global::data.gold;
    EXPECT_EQ(afterPick, kStartGold + 1000);

    tap(screen->getGetAllButton());
    // The full sum is added although card 2 has already paid 1000, so that card pays twice: 500 +
    // 1000 + 31700 = 33200.
    EXPECT_EQ(Global::data.gold, afterPick + kAllCards);
    EXPECT_EQ(savedGold(), afterPick + kAllCards);
    EXPECT_TRUE(screen->isAllTurned());
    advance(0.7f);
    for (int card = 1; card <= AwardScene::kCardCount; ++card) {
        SCOPED_TRACE(card);
        EXPECT_FALSE(screen->getCover(card)->isVisible());
        EXPECT_TRUE(screen->getFace(card)->isVisible());
        EXPECT_FLOAT_EQ(screen->getFace(card)->getScaleX(), 1.0f);
        EXPECT_EQ(amountShown(*screen, card), std::string("x").append(std::to_string(screen->cardGold(card))));
    }

    tap(screen->getGetAllButton());
    EXPECT_EQ(Global::data.gold, afterPick + kAllCards);
    // The pick and both taps on the button are heard. The second tap on it sounds but pays
    // nothing, unlike a tap on another card back, which is silent.
    EXPECT_EQ(buttonSounds(), 3);
}

TEST_F(AwardSceneTest, chooseItemIgnoresCardsOutsideTheRow)
{
    AwardScene* screen = open();
    ASSERT_NE(screen, nullptr);
    // Both direct neighbours of the range 1 to 5 and two values further out must pay nothing and
    // flip nothing.
    for (const int card : {0, -1, 6, 100}) {
        screen->chooseItem(card);
    }
    EXPECT_EQ(Global::data.gold, kStartGold);
    for (int card = 1; card <= AwardScene::kCardCount; ++card) {
        EXPECT_TRUE(screen->getCover(card)->isVisible());
    }
}

// Close fades over to the garage; other phases and children neither pay nor leave.
TEST_F(AwardSceneTest, closeLeadsToTheGarage)
{
    AwardScene* screen = open();
    ASSERT_NE(screen, nullptr);
    // Only a finished touch may act. The other three phases are sent to the close button, the
    // button for all cards and a card back, and none may pay, sound or leave.
    for (const auto type : {eng::ui::TouchEventType::Began, eng::ui::TouchEventType::Moved,
                            eng::ui::TouchEventType::Canceled}) {
        screen->onAwardCallBack(screen->getCloseButton(), type);
        screen->onAwardCallBack(screen->getGetAllButton(), type);
        screen->onAwardCallBack(screen->getCover(1), type);
    }
    EXPECT_EQ(garage, nullptr);
    EXPECT_EQ(Global::data.gold, kStartGold);
    EXPECT_TRUE(audio.effectsPlayed().empty());

    tap(screen->getCloseButton());
    EXPECT_EQ(buttonSounds(), 1);
    // The garage is made on the tap, but becomes the running scene only when the fade is over.
    ASSERT_NE(garage, nullptr);
    advance(0.6f);
    EXPECT_EQ(director().getRunningScene(), garage.get());
    EXPECT_EQ(Global::data.gold, kStartGold);
}

TEST_F(AwardSceneTest, leadsToTheRealGarageByDefault)
{
    AwardScene::setGarageSceneMaker({});
    AwardScene* screen = open();
    ASSERT_NE(screen, nullptr);
    tap(screen->getCloseButton());
    advance(0.6f);
    eng::Scene* running = director().getRunningScene();
    ASSERT_NE(running, nullptr);
    bool inGarage = false;
    // The garage is looked for among the scene's children, as it is a node inside the scene rather
    // than the scene itself.
    for (const auto& child : running->getChildren()) {
        inGarage = inGarage || dynamic_cast<EquipScene*>(child.get()) != nullptr;
    }
    EXPECT_TRUE(inGarage);
}

TEST_F(AwardSceneTest, missingLayoutGivesNoScreen)
{
    // Pointing the resources at the writable folder makes the layout impossible to find. Creation
    // must then return an empty pointer, not a half-built scene.
    eng::FileUtils::getInstance()->setResourceRoot(writableDir().string());
    EXPECT_FALSE(AwardScene::createScene());
}

} // namespace
