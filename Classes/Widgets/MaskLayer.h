#pragma once

#include "engine/base/Rect.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/LayerColor.h"
#include "engine/sprites/Sprite.h"

#include <functional>
#include <vector>

namespace eng {
class Event;
class Touch;
} // namespace eng

// A screen's modal overlay. Popups are pushed on it: the top one stands in front of the
// darkened layer, the ones under it behind. It also shows the one-tap guide pictures.
// While a popup is open or a guide shows, it swallows every touch that reaches it.
class MaskLayer : public eng::LayerColor {
public:
    using Callback = std::function<void()>;

    static constexpr std::uint8_t kMaskOpacity = 230;
    static constexpr float kFadeDuration = 0.2f;

    static eng::Ptr<MaskLayer> create();
    bool init() override;
    // A guide showing switches its words when keys or touches become the input in use.
    void onEnter() override;
    void onExit() override;

    void showMask(bool animated);
    void hideMask(bool animated);

    // The view is already in the scene or on this layer.
    void pushView(eng::Node* view);
    void popView(eng::Node* view);
    void popAllViews();

    void showGuide(Callback callback);
    void showUpgradeGuide(Callback callback);

    bool sallowTouches(eng::Touch* touch, eng::Event* event);

    bool isGuideActive() const { return _guideActive; }
    bool isUpgradeGuideActive() const { return _upgradeGuideActive; }
    const eng::Rect& getTapRect() const { return _tapRect; }
    eng::Sprite* getGuidePicture() const { return _guidePicture.get(); }
    const std::vector<eng::Ptr<eng::Node>>& getViews() const { return _views; }
    bool hasTouchListener() const { return static_cast<bool>(_touchListener); }

private:
    void addTouchListener();
    void removeTouchListener();
    void fadeTo(std::uint8_t opacity, bool animated);
    bool placeGuidePicture(const char* picture);
    void dismissGuide();
    void showGuideWords();

    bool _guideActive = false;
    bool _upgradeGuideActive = false;
    eng::Rect _tapRect;
    eng::Ptr<eng::Sprite> _guidePicture;
    std::vector<eng::Ptr<eng::Node>> _views;
    eng::Ptr<eng::EventListenerTouchOneByOne> _touchListener;
    Callback _callback;
};
