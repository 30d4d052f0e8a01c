#pragma once

#include "Systems/PaySystem.h"

#include "engine/labels/LabelAtlas.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemImage.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/Sprite.h"

#include <array>
#include <functional>

// The offer dialog: one item's picture in a frame, OK to take it for its gold cost and,
// for paid items, a close button. The outcome goes to the opener's callback; the opener
// adds the dialog, pushes it on its overlay and pops it again in that callback.
class PayLayer : public eng::Layer {
public:
    using Callback = std::function<void(PAY)>;

    // Gold asked for items 0..8; ids from 101 up are gifts and never looked up.
    static constexpr std::array<int, 9> propGoldCost{0, 500, 400, 600, 600, 0, 3000, 15000, 25000};
    // Ids from here up are free gifts that cannot be closed.
    static constexpr int kFirstGiftId = 101;
    static constexpr int kFirstUnclosableId = 100;

    // The gold cost of an item; 0 for gifts and for ids the table does not know.
    static int goldCost(int payPointId);

    // Null when the frame or a button picture is missing (the names are recorded).
    static eng::Ptr<PayLayer> create();
    // create() followed by setPayPoint(payPointId, callback).
    static eng::Ptr<PayLayer> create(int payPointId, Callback callback);
    bool init() override;

    // Call once, right after create and before the dialog is shown. The gold offer (6)
    // is bought here at once when the gold allows, so its callback may run before this returns.
    void setPayPoint(int payPointId, Callback callback);

    void onOkCallBack(eng::Ref* sender);
    void onCloseCallBack(eng::Ref* sender);

    int getPayPoint() const { return _payPoint; }
    eng::Sprite* getFrame() const { return _frame.get(); }
    // Null for the gold offer, or when the item's picture is missing.
    eng::Sprite* getItemPicture() const { return _itemPicture.get(); }
    eng::Sprite* getNotEnoughPicture() const { return _notEnoughPicture.get(); }
    // The player's gold, shown on every offer that asks for some; hidden on the others.
    // Null when its digits are missing.
    eng::LabelAtlas* getGoldLabel() const { return _goldLabel.get(); }
    eng::MenuItemImage* getOkButton() const { return _okButton.get(); }
    eng::MenuItemImage* getCloseButton() const { return _closeButton.get(); }
    eng::Menu* getMenu() const { return _menu.get(); }

private:
    void placeItemPicture();
    void createGoldRow();
    void showGold();
    void showNotEnoughGold();
    void shakeNotEnoughGold();
    void grant();

    Callback _callback;
    int _payPoint = 0;
    eng::Ptr<eng::Sprite> _frame;
    eng::Ptr<eng::Sprite> _itemPicture;
    eng::Ptr<eng::MenuItemImage> _closeButton;
    eng::Ptr<eng::MenuItemImage> _okButton;
    eng::Ptr<eng::Menu> _menu;
    eng::Ptr<eng::Sprite> _notEnoughPicture;
    eng::Ptr<eng::Node> _goldRow;
    eng::Ptr<eng::LabelAtlas> _goldLabel;
};
