/*
 * Builds a purchase question from a layout and turns a finished touch on one of its two buttons
 * into a PAY result for the opener. init looks up the panel and its buttons by name and gives the
 * panel's widgets one shared handler, onPayCallBack. That handler compares the sender with the
 * stored buttons and hands the answer to report, which detaches the dialog before running the
 * callback.
 */
#include "Screens/PayConfirmLayer.h"

#include "Systems/AudioHelper.h"
#include "Systems/LanguagePath.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/ui/LayoutLoader.h"

namespace {

constexpr const char* kLayout = "ui/csb/payConfirmUI.csb";
constexpr const char* kButtonSound = "sounds/button.mp3";

} // namespace

eng::Ptr<PayConfirmLayer> PayConfirmLayer::create(Callback callback)
{
    eng::Ptr<PayConfirmLayer> layer = eng::createWithInit<PayConfirmLayer>();
    if (layer) {
        layer->setCallback(std::move(callback));
    }
    return layer;
}

bool PayConfirmLayer::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    _root = eng::ui::LayoutLoader::createNode(languagePath + kLayout);
    if (!_root) {
        return false;
    }
    _payBg = _root->getChildByName("payBg");
    if (_payBg == nullptr) {
        return false;
    }
    // The cast gives null for a missing child and for one that is not a widget, so a single check
    // covers both.
    _sureBtn = dynamic_cast<eng::ui::Widget*>(_payBg->getChildByName("sureBtn"));
    _cancelBtn = dynamic_cast<eng::ui::Widget*>(_payBg->getChildByName("cancelBtn"));
    // Without both answers the question could never be closed.
    if (_sureBtn == nullptr || _cancelBtn == nullptr) {
        return false;
    }
    _payDetail = _payBg->getChildByName("payDetail");
    _itemBg = _payBg->getChildByName("itemBg");
    addChild(_root);

    _payBg->setScale(0.0f);
    _payBg->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kGrowDuration, 1.0f)));
    // A widget that is neither button gets the handler too; touching it reports nothing and only
    // plays the button sound.
    for (const auto& child : _payBg->getChildren()) {
        if (auto* widget = dynamic_cast<eng::ui::Widget*>(child.get())) {
            widget->addTouchEventListener(
                [this](eng::Ref* sender, eng::ui::TouchEventType type) { onPayCallBack(sender, type); });
        }
    }
    return true;
}

void PayConfirmLayer::onPayCallBack(eng::Ref* sender, eng::ui::TouchEventType type)
{
    if (type != eng::ui::TouchEventType::Ended) {
        return;
    }
    // Taking the dialog off its parent must not end it before the answer is reported.
    const eng::Ptr<PayConfirmLayer> keepAlive(this);
    if (sender == _sureBtn) {
        report(PAY_SUCCESS);
    } else if (sender == _cancelBtn) {
        report(PAY_CANCEL);
    }
    AudioHelper::getInstance()->playSound(kButtonSound);
}

void PayConfirmLayer::report(PAY result)
{
    removeFromParent();
    if (_callback) {
        // Calling a copy keeps the running function alive even if it replaces _callback through
        // setCallback.
        const Callback callback = _callback;
        callback(result);
    }
}
