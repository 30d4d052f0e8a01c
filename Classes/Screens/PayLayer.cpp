#include "Screens/PayLayer.h"

#include "Input/MenuFocus.h"
#include "Systems/AudioHelper.h"
#include "Systems/Global.h"
#include "Systems/LanguagePath.h"

#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"

#include <string>

namespace {

constexpr const char* kFramePicture = "ui/payUI/bg.png";
constexpr const char* kShortFramePicture = "ui/payUI/bg_short.png";
constexpr const char* kNotEnoughPicture = "ui/payUI/isPay.png";
constexpr const char* kOkNormal = "ui/payUI/ok.png";
constexpr const char* kOkPressed = "ui/payUI/ok_down.png";
constexpr const char* kCloseNormal = "ui/payUI/close.png";
constexpr const char* kClosePressed = "ui/payUI/close_down.png";
constexpr const char* kButtonSound = "sounds/button.mp3";
// The player's gold on an offer that costs some: the battle's top-bar counter, under the
// frame, so neither the item nor the OK button is covered whatever the number.
constexpr const char* kGoldBg = "ui/mainUI/gold_bg.png";
constexpr const char* kGoldDigits = "ui/common/ui_gold_number_bar.png";
constexpr int kGoldGlyphWidth = 15;
constexpr int kGoldGlyphHeight = 20;
constexpr float kGoldRowBelow = 26.0f;
// The number's centre right of the counter's centre, past its coin.
constexpr float kGoldDigitsRight = 24.0f;
// The close button sits this far inside the frame's top right corner.
constexpr float kCloseInset = 10.0f;
// A refused OK shakes the not-enough picture sideways, the same way each time (no random
// numbers: a battle's relive offer must not move the battle's draws).
constexpr int kShakeTag = 0x5AE;
constexpr float kShakePoints = 8.0f;
constexpr float kShakeStepSeconds = 0.05f;

std::string localised(const std::string& path) { return languagePath + path; }

std::string itemPicturePath(int payPointId)
{
    return localised("ui/payUI/" + std::to_string(payPointId) + ".png");
}

eng::Vec2 centreOf(const eng::Node& node)
{
    const eng::Size size = node.getContentSize();
    return {size.width * 0.5f, size.height * 0.5f};
}

void playButtonSound() { AudioHelper::getInstance()->playSound(kButtonSound); }

} // namespace

int PayLayer::goldCost(int payPointId)
{
    if (payPointId < 0 || payPointId >= static_cast<int>(propGoldCost.size())) {
        return 0;
    }
    return propGoldCost[static_cast<std::size_t>(payPointId)];
}

eng::Ptr<PayLayer> PayLayer::create() { return eng::createWithInit<PayLayer>(); }

eng::Ptr<PayLayer> PayLayer::create(int payPointId, Callback callback)
{
    eng::Ptr<PayLayer> layer = create();
    if (layer) {
        layer->setPayPoint(payPointId, std::move(callback));
    }
    return layer;
}

bool PayLayer::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();

    _frame = eng::Sprite::create(localised(kFramePicture));
    _okButton = eng::MenuItemImage::create(localised(kOkNormal), localised(kOkPressed),
                                           [this](eng::Ref* sender) { onOkCallBack(sender); });
    _closeButton = eng::MenuItemImage::create(localised(kCloseNormal), localised(kClosePressed),
                                              [this](eng::Ref* sender) { onCloseCallBack(sender); });
    // Without its frame or a button the dialog could not be read or answered.
    if (!_frame || !_okButton || !_closeButton) {
        return false;
    }
    // Named as the other dialogs' buttons, so Back and the key frame find the close cross.
    _okButton->setName("okBtn");
    _closeButton->setName("closeBtn");
    _frame->setPosition(visible.width * 0.5f, visible.height * 0.5f);
    addChild(_frame);

    // A missing picture is recorded by the engine; the dialog still works without it.
    _notEnoughPicture = eng::Sprite::create(localised(kNotEnoughPicture));
    if (_notEnoughPicture) {
        _notEnoughPicture->setPosition(centreOf(*_frame));
        _notEnoughPicture->setVisible(false);
        _frame->addChild(_notEnoughPicture);
    }

    createGoldRow();

    _okButton->setPosition(visible.width * 0.5f, visible.height * 0.25f);
    const eng::Size frameSize = _frame->getContentSize();
    _closeButton->setPosition(_frame->getPosition() +
                              eng::Vec2(frameSize.width * 0.5f - kCloseInset, frameSize.height * 0.5f - kCloseInset));
    _menu = eng::Menu::create(_closeButton.get(), _okButton.get());
    _menu->setPosition(0.0f, 0.0f);
    addChild(_menu);
    return true;
}

void PayLayer::setPayPoint(int payPointId, Callback callback)
{
    _callback = std::move(callback);
    _payPoint = payPointId;

    // A second call starts from a clean dialog.
    if (_itemPicture) {
        _itemPicture->removeFromParent();
        _itemPicture = nullptr;
    }
    if (_notEnoughPicture) {
        _notEnoughPicture->setVisible(false);
    }
    _frame->setTexture(localised(kFramePicture));
    _closeButton->setVisible(true);

    if (payPointId == PAY_GOLD) {
        // The gold offer has no picture of its own and is bought as soon as it is prepared.
        if (PaySystem::useGold(goldCost(PAY_GOLD))) {
            grant();
        } else {
            showNotEnoughGold();
        }
        showGold();
        return;
    }
    placeItemPicture();
    if (payPointId >= kFirstUnclosableId) {
        _closeButton->setVisible(false);
    }
    showGold();
}

void PayLayer::createGoldRow()
{
    if (eng::Ptr<eng::Sprite> counter = eng::Sprite::create(localised(kGoldBg))) {
        _goldRow = eng::Ptr<eng::Node>(counter);
    } else {
        // Recorded as missing; the number still shows.
        _goldRow = eng::Node::create();
    }
    // Null when the digits are missing (recorded); the offer works without them.
    _goldLabel = eng::LabelAtlas::create("0", localised(kGoldDigits), kGoldGlyphWidth, kGoldGlyphHeight, '0');
    if (_goldLabel) {
        const eng::Size size = _goldRow->getContentSize();
        _goldLabel->setAnchorPoint({0.5f, 0.5f});
        _goldLabel->setPosition(size.width * 0.5f + kGoldDigitsRight, size.height * 0.5f);
        _goldRow->addChild(_goldLabel);
    }
    _goldRow->setPosition(_frame->getContentSize().width * 0.5f, -kGoldRowBelow);
    _goldRow->setVisible(false);
    _frame->addChild(_goldRow);
}

void PayLayer::showGold()
{
    const bool asks = _payPoint < kFirstGiftId && goldCost(_payPoint) > 0;
    _goldRow->setVisible(asks);
    if (!asks) {
        return;
    }
    if (_goldLabel) {
        _goldLabel->setString(std::to_string(Global::data.gold));
    }
}

void PayLayer::placeItemPicture()
{
    _itemPicture = eng::Sprite::create(itemPicturePath(_payPoint));
    if (_itemPicture) {
        _itemPicture->setPosition(centreOf(*_frame));
        _frame->addChild(_itemPicture);
    }
}

void PayLayer::showNotEnoughGold()
{
    if (_itemPicture) {
        _itemPicture->setVisible(false);
    }
    if (_notEnoughPicture) {
        _notEnoughPicture->setVisible(true);
    }
    _frame->setTexture(localised(kShortFramePicture));
}

void PayLayer::shakeNotEnoughGold()
{
    if (!_notEnoughPicture || !_frame) {
        return;
    }
    _notEnoughPicture->stopActionByTag(kShakeTag);
    _notEnoughPicture->setPosition(centreOf(*_frame));
    const eng::Vec2 side{kShakePoints, 0.0f};
    eng::Ptr<eng::Sequence> shake =
        eng::Sequence::create(eng::MoveBy::create(kShakeStepSeconds, side), eng::MoveBy::create(2 * kShakeStepSeconds, -side * 2.0f),
                              eng::MoveBy::create(2 * kShakeStepSeconds, side * 2.0f), eng::MoveBy::create(kShakeStepSeconds, -side));
    if (shake) {
        shake->setTag(kShakeTag);
        _notEnoughPicture->runAction(shake);
    }
}

void PayLayer::grant()
{
    // A copy: the opener's callback may pop and release this dialog.
    const Callback callback = _callback;
    PaySystem::bonus(std::to_string(_payPoint), true, callback);
}

void PayLayer::onOkCallBack(eng::Ref*)
{
    const eng::Ptr<PayLayer> keepAlive(this);
    // Gifts and items that cost nothing are granted without a spend, so even a record
    // with a negative balance can take them.
    const int cost = _payPoint < kFirstGiftId ? goldCost(_payPoint) : 0;
    if (cost > 0 && !PaySystem::useGold(cost)) {
        showNotEnoughGold();
        shakeNotEnoughGold();
        // The way on from here is the close button, where the key frame goes.
        if (_closeButton->isVisible()) {
            MenuFocus::getInstance().suggest(_closeButton.get());
        }
    } else {
        grant();
    }
    playButtonSound();
}

void PayLayer::onCloseCallBack(eng::Ref*)
{
    const eng::Ptr<PayLayer> keepAlive(this);
    if (_callback) {
        const Callback callback = _callback;
        callback(PAY_CANCEL);
    } else {
        removeFromParent();
    }
    playButtonSound();
}
