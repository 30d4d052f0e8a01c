/*
 * Shows five cards, pays the gold under those turned and then moves on to another scene. init
 * loads the layout, binds its covers and faces to slots 0..4 and routes touches on the widgets of
 * "awardBg" to onAwardCallBack. From there a touch closes the screen, turns all cards or turns the
 * one named by the widget's tag. chooseItem pays and saves before turnOver starts the animation,
 * so the reward doesn't depend on the turn finishing. The flags _chosen, _allTurned and _leaving
 * decide which touches still count.
 */
#include "Screens/AwardScene.h"

#include "Screens/EquipScene.h"
#include "Systems/AudioHelper.h"
#include "Systems/Global.h"
#include "Systems/LanguagePath.h"
#include "Systems/PaySystem.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextBMFont.h"

#include <string>
#include <utility>

namespace {

constexpr const char* kButtonSound = "sounds/button.mp3";
constexpr eng::Vec2 kBackdropPoint{400.0f, 240.0f};
// The card back turns away edge-on, then the face turns in from edge-on.
constexpr float kCoverFromAngle = 0.0f;
constexpr float kFaceFromAngle = 90.0f;
constexpr float kTurnAngle = -90.0f;

eng::Ptr<eng::Scene> defaultGarageScene() { return EquipScene::createScene(); }

AwardScene::SceneMaker& garageSceneMaker()
{
    // One maker is shared by all award screens and built on first use, so a replacement stays in
    // force until it is set again.
    static AwardScene::SceneMaker maker = defaultGarageScene;
    return maker;
}

eng::Ptr<eng::OrbitCamera> turn(float fromAngle)
{
    // Each turn sweeps -90 degrees: the cover goes from 0 to -90 and the face from 90 to 0, so
    // both are edge-on when they swap.
    return eng::OrbitCamera::create(AwardScene::kTurnDuration, 1.0f, 0.0f, fromAngle, kTurnAngle, 0.0f, 0.0f);
}

void showNode(eng::Node* node, bool visible)
{
    if (node != nullptr) {
        node->setVisible(visible);
    }
}

} // namespace

void AwardScene::setGarageSceneMaker(SceneMaker maker)
{
    // Storing the default in place of an empty function keeps the close button leading somewhere.
    garageSceneMaker() = maker ? std::move(maker) : SceneMaker(defaultGarageScene);
}

eng::Ptr<eng::Scene> AwardScene::createScene()
{
    eng::Ptr<AwardScene> layer = create();
    if (!layer) {
        return nullptr;
    }
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(layer);
    return scene;
}

eng::Ptr<AwardScene> AwardScene::create() { return eng::createWithInit<AwardScene>(); }

bool AwardScene::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    _chosen = false;
    shuffle();

    // The backdrop only dims the screen behind; a missing one is recorded and skipped.
    _backdrop = eng::Sprite::create(languagePath + kBackdrop);
    if (_backdrop) {
        _backdrop->setAnchorPoint({0.5f, 0.5f});
        _backdrop->setPosition(kBackdropPoint);
        _backdrop->setOpacity(kBackdropOpacity);
        addChild(_backdrop);
    }

    _root = eng::ui::LayoutLoader::createNode(kLayout);
    if (!_root) {
        return false;
    }
    _awardBg = _root->getChildByName("awardBg");
    if (_awardBg == nullptr) {
        return false;
    }
    _closeBtn = dynamic_cast<eng::ui::Widget*>(_awardBg->getChildByName("closeBtn"));
    _getAllBtn = dynamic_cast<eng::ui::Widget*>(_awardBg->getChildByName("getAllBtn"));
    // Without the close button the screen could never be left.
    if (_closeBtn == nullptr || _getAllBtn == nullptr) {
        return false;
    }
    addChild(_root);
    // Starts at nothing and grows to full size in half a second; the back easing overshoots
    // slightly before settling.
    _awardBg->setScale(0.0f);
    _awardBg->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kGrowDuration, 1.0f)));
    for (const auto& child : _awardBg->getChildren()) {
        // Children that aren't widgets, such as plain nodes, can't take a touch listener and are
        // passed over.
        if (auto* widget = dynamic_cast<eng::ui::Widget*>(child.get())) {
            widget->addTouchEventListener(
                [this](eng::Ref* sender, eng::ui::TouchEventType type) { onAwardCallBack(sender, type); });
        }
    }
    // Has to come before refreshBtnState, which reaches the cards through the arrays filled here.
    bindCards();
    refreshBtnState(true);
    return true;
}

void AwardScene::bindCards()
{
    for (int card = 1; card <= kCardCount; ++card) {
        const std::string number = std::to_string(card);
        eng::Node* cover = _awardBg->getChildByName("awardCover" + number);
        eng::Node* face = _awardBg->getChildByName("awardItemBg" + number);
        _covers[slot(card)] = cover;
        _faces[slot(card)] = face;
        // The layout's own scale is kept because turnOver must put it back after an interrupted
        // turn; a missing node gets a harmless 1.
        _coverScaleX[slot(card)] = cover != nullptr ? cover->getScaleX() : 1.0f;
        _faceScaleX[slot(card)] = face != nullptr ? face->getScaleX() : 1.0f;
    }
}

// Copies the fixed table in order: card 1 holds 20000 and card 5 holds 500 each time.
void AwardScene::shuffle() { _cardGold = kCardGold; }

int AwardScene::cardGold(int card) const { return validCard(card) ? _cardGold[slot(card)] : 0; }

eng::Node* AwardScene::getCover(int card) const { return validCard(card) ? _covers[slot(card)] : nullptr; }

eng::Node* AwardScene::getFace(int card) const { return validCard(card) ? _faces[slot(card)] : nullptr; }

void AwardScene::refreshBtnState(bool covered)
{
    for (int card = 1; card <= kCardCount; ++card) {
        showNode(getCover(card), covered);
        eng::Node* face = getFace(card);
        showNode(face != nullptr ? face->getChildByName("selectBtn") : nullptr, false);
    }
}

// ---------------------------------------------------------------- turning cards

void AwardScene::chooseItem(int card)
{
    if (!validCard(card)) {
        return;
    }
    eng::Node* face = getFace(card);
    if (face != nullptr) {
        if (auto* label = dynamic_cast<eng::ui::TextBMFont*>(face->getChildByName("gold_label"))) {
            label->setString(std::string("x").append(std::to_string(cardGold(card))));
        }
    }
    // Gold is granted and saved at once, so leaving in the middle of the turn loses nothing.
    PaySystem::bonusGold(cardGold(card));
    Global::saveCurrentData();
    turnOver(card);
}

void AwardScene::turnOver(int card)
{
    eng::Node* cover = getCover(card);
    // The callback below captures this pointer, so the face stays alive until the cover has
    // finished turning.
    const eng::Ptr<eng::Node> face(getFace(card));
    if (face) {
        // A turn cut short would leave the face edge-on for good.
        face->stopAllActions();
        face->setScaleX(_faceScaleX[slot(card)]);
        showNode(face->getChildByName("selectBtn"), false);
        face->setVisible(false);
    }
    // Without a cover there is nothing to turn away, so the face appears at once, unanimated.
    if (cover == nullptr) {
        showNode(face.get(), true);
        return;
    }
    cover->stopAllActions();
    cover->setScaleX(_coverScaleX[slot(card)]);
    cover->setVisible(true);
    // Runs only after the cover is hidden, so the two turns follow each other: 0.3 s for the
    // cover, then 0.3 s for the face.
    auto revealFace = eng::CallFunc::create([face] {
        if (face) {
            face->runAction(eng::Sequence::create(eng::Show::create(), turn(kFaceFromAngle)));
        }
    });
    cover->runAction(
        eng::Sequence::create(eng::Show::create(), turn(kCoverFromAngle), eng::Hide::create(), revealFace));
}

void AwardScene::turnAll()
{
    for (int card = 1; card <= kCardCount; ++card) {
        chooseItem(card);
    }
    // Setting both flags closes single picks as well; the five cards of this call together pay
    // 31700.
    _chosen = true;
    _allTurned = true;
}

// ---------------------------------------------------------------- touches

void AwardScene::onAwardCallBack(eng::Ref* widget, eng::ui::TouchEventType type)
{
    // Once the fade has begun, further touches are ignored, so a second press can't replace the
    // scene again.
    if (type != eng::ui::TouchEventType::Ended || _leaving) {
        return;
    }
    if (widget == _closeBtn) {
        leaveForGarage();
    } else if (widget == _getAllBtn) {
        // Turning all is offered once; pressing it again must not pay the cards again.
        if (!_allTurned) {
            turnAll();
        }
    } else if (const auto* node = dynamic_cast<eng::Node*>(widget); node != nullptr && validCard(node->getTag())) {
        // Returns before the button sound, so a card touched after the one free pick stays silent.
        if (_chosen) {
            return;
        }
        chooseItem(node->getTag());
        _chosen = true;
    }
    AudioHelper::getInstance()->playSound(kButtonSound);
}

void AwardScene::leaveForGarage()
{
    const SceneMaker& maker = garageSceneMaker();
    eng::Ptr<eng::Scene> next = maker ? maker() : nullptr;
    // If either the next scene or the fade can't be made, the screen stays up and _leaving stays
    // false, so the close button can be tried again.
    eng::Ptr<eng::Scene> fade = next ? eng::TransitionFade::create(kFadeDuration, next.get()) : nullptr;
    if (!fade) {
        return;
    }
    _leaving = true;
    eng::Director::getInstance()->replaceScene(fade.get());
}
