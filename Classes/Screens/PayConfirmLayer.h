#pragma once

#include "Systems/PaySystem.h"

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

#include <functional>

// A yes-or-no purchase question: "sureBtn" answers PAY_SUCCESS, "cancelBtn" PAY_CANCEL.
// Either answer takes the dialog off its parent before it is reported.
class PayConfirmLayer : public eng::Layer {
public:
    using Callback = std::function<void(PAY)>;

    static constexpr float kGrowDuration = 0.5f;

    // Null when the layout, its "payBg" or one of its two buttons is missing.
    static eng::Ptr<PayConfirmLayer> create(Callback callback = {});
    bool init() override;

    void setCallback(Callback callback) { _callback = std::move(callback); }

    // Handler of every child of "payBg"; acts on touch ended only.
    void onPayCallBack(eng::Ref* sender, eng::ui::TouchEventType type);

    eng::Node* getPayBg() const { return _payBg; }
    eng::ui::Widget* getSureButton() const { return _sureBtn; }
    eng::ui::Widget* getCancelButton() const { return _cancelBtn; }
    // Each null when the layout lacks it.
    eng::Node* getPayDetail() const { return _payDetail; }
    eng::Node* getItemBg() const { return _itemBg; }

private:
    void report(PAY result);

    Callback _callback;
    eng::Ptr<eng::Node> _root;
    // Children of _root, which keeps them.
    eng::Node* _payBg = nullptr;
    eng::ui::Widget* _sureBtn = nullptr;
    eng::ui::Widget* _cancelBtn = nullptr;
    eng::Node* _payDetail = nullptr;
    eng::Node* _itemBg = nullptr;
};
