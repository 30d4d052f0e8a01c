// The garage's offer dialogs and its share of the first-play guide.
#include "Screens/EquipScene.h"

#include "Systems/Global.h"
#include "Systems/Notifications.h"

#include "engine/events/NotificationCenter.h"
#include "engine/platform/Random.h"

#include <utility>

namespace {

constexpr int kGiftGoldFrom = 2200;
constexpr float kGiftPackDelay = 1.0f;
constexpr float kRandomOfferDelay = 0.5f;

void advanceGuide()
{
    Global::data.guideStep += 1;
    Global::saveCurrentData();
}

} // namespace

// Null means that no dialog opened: the slot keeps its old value and done is not called.
eng::Ptr<PayLayer> EquipScene::openOffer(eng::Ptr<PayLayer>& slot, int item, eng::Node* parent, OfferDone done)
{
    if (parent == nullptr) {
        return nullptr;
    }
    eng::Ptr<PayLayer> dialog = PayLayer::create();
    if (!dialog) {
        // Its pictures are missing (recorded); the garage goes on without the offer.
        return nullptr;
    }
    // The replaced dialog keeps a reference here, because its handler holds only its raw address
    // and overwriting the slot could otherwise free it.
    if (slot) {
        _retiredOffers.push_back(slot);
    }
    // Stored before it is prepared: the gold offer may report from inside setPayPoint.
    slot = dialog;
    // A counted pointer captured in the dialog's own handler would make the dialog keep itself
    // alive.
    PayLayer* raw = dialog.get();
    dialog->setPayPoint(item, [raw, done = std::move(done)](PAY /*result*/) {
        if (done) {
            done(raw);
        }
    });
    parent->addChild(dialog, kDialogZOrder);
    if (_guideLayer) {
        _guideLayer->pushView(raw);
    }
    return dialog;
}

// Mirrors openOffer: with a guide layer the dialog was pushed as a view and has to be popped as
// one, without it the dialog is simply a child to remove.
void EquipScene::popOffer(PayLayer* dialog)
{
    if (_guideLayer) {
        // Leaves a dialog that is not on top (or not yet pushed) alone.
        _guideLayer->popView(dialog);
    } else if (dialog != nullptr) {
        dialog->removeFromParent();
    }
}

void EquipScene::postUpdateData() { eng::NotificationCenter::getInstance()->postNotification(kUpdateDataNotify); }

void EquipScene::openSkillOffer(int item)
{
    openOffer(_skillOffer, item, this, [this](PayLayer* dialog) {
        popOffer(dialog);
        postUpdateData();
    });
}

void EquipScene::openGoldOffer()
{
    // A grant of gold refreshes the labels through the gold notification.
    openOffer(_goldOffer, PAY_GOLD, this, [this](PayLayer* dialog) { popOffer(dialog); });
}

void EquipScene::openUnlockOffer(int item)
{
    openOffer(_unlockOffer, item, this, [this](PayLayer* dialog) {
        popOffer(dialog);
        postUpdateData();
    });
}

// At step 3, maxMap 0 with maxLevel 1 is not enough, but maxLevel 2 is. At step 4, 2200 gold is
// enough and 2199 is not.
bool EquipScene::guideGiftDue(const SaveRecord& d)
{
    return d.guideStep == 1 || (d.guideStep == 3 && (d.maxMap > 0 || d.maxLevel > 1)) ||
           (d.guideStep == 4 && d.gold >= kGiftGoldFrom);
}

// Opens the guide's gift or sets the timer for a random offer, never both. A gift that is due
// without a guide layer to carry it falls through to the timer.
void EquipScene::runGuide()
{
    if (guideGiftDue(Global::data) && _guideLayer) {
        openOffer(_guideOffer, PAY_GOLD_800, _guideLayer.get(), [this](PayLayer* /*dialog*/) { onGuideOfferDone(); });
        return;
    }
    scheduleOnce([this](float) { maybeOpenRandomOffer(); }, kRandomOfferDelay, "randomOffer");
}

void EquipScene::onGuideOfferDone()
{
    // The step moves first, so the test below compares the new value with kUpgradeGuideStep.
    advanceGuide();
    if (_guideLayer) {
        _guideLayer->popAllViews();
        if (Global::data.guideStep == kUpgradeGuideStep) {
            _guideLayer->showUpgradeGuide([this] { onUpgradeGuideDone(); });
        }
    }
}

void EquipScene::onUpgradeGuideDone()
{
    advanceGuide();
    scheduleOnce(
        [this](float) {
            // Tested when the timer fires, not when it is set, so a step changed in that second
            // counts.
            if (Global::data.guideStep == kGiftPackStep) {
                openGiftOffer();
            }
        },
        kGiftPackDelay, "giftPack");
}

void EquipScene::openGiftOffer()
{
    openOffer(_giftOffer, PAY_GIFT, this, [this](PayLayer* dialog) {
        advanceGuide();
        popOffer(dialog);
    });
}

void EquipScene::maybeOpenRandomOffer()
{
    // The timer may fire once the garage is already leaving. Otherwise only a draw of 0 goes on to
    // an offer.
    if (_leaving || eng::Random::rangeInt(0, 2) != 0) {
        return;
    }
    const int item = eng::Random::rangeInt(PAY_FIRE_RAIN, PAY_BULLETS);
    openOffer(_randomOffer, item, this, [this](PayLayer* dialog) { popOffer(dialog); });
}
