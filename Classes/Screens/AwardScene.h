#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/Widget.h"

#include <array>
#include <cstdint>
#include <functional>

// The award screen: five face-down cards, each hiding a fixed amount of gold. One card
// back may be turned per screen; "getAllBtn" turns all five (once per screen); "closeBtn"
// goes on to the garage.
class AwardScene : public eng::Layer {
public:
    using SceneMaker = std::function<eng::Ptr<eng::Scene>()>;

    static constexpr int kCardCount = 5;
    static constexpr std::array<int, kCardCount> kCardGold{20000, 1000, 200, 10000, 500};
    // Loaded without the language folder in front.
    static constexpr const char* kLayout = "ui/csb/awardUI.csb";
    static constexpr const char* kBackdrop = "ui/common/common_bg.png";
    static constexpr std::uint8_t kBackdropOpacity = 128;
    static constexpr float kGrowDuration = 0.5f;
    static constexpr float kTurnDuration = 0.3f;
    static constexpr float kFadeDuration = 0.5f;

    static eng::Ptr<eng::Scene> createScene();
    // Null when the layout, its "awardBg" or one of the two buttons is missing.
    static eng::Ptr<AwardScene> create();
    bool init() override;

    // Where "closeBtn" leads; empty restores the garage.
    static void setGarageSceneMaker(SceneMaker maker);

    // Deals the amounts to cards 1..5.
    void shuffle();
    // Shows (true) or hides every card back; the selection marks stay hidden.
    void refreshBtnState(bool covered);
    // Turns card 1..5 over and grants its gold; other numbers do nothing.
    void chooseItem(int card);
    // Handler of every child of "awardBg"; acts on touch ended only.
    void onAwardCallBack(eng::Ref* widget, eng::ui::TouchEventType type);

    // Gold under card 1..5; 0 for any other number.
    int cardGold(int card) const;
    bool isChosen() const { return _chosen; }
    bool isAllTurned() const { return _allTurned; }
    eng::Node* getAwardBg() const { return _awardBg; }
    eng::Sprite* getBackdrop() const { return _backdrop.get(); }
    eng::ui::Widget* getCloseButton() const { return _closeBtn; }
    eng::ui::Widget* getGetAllButton() const { return _getAllBtn; }
    // Back and face of card 1..5, or null.
    eng::Node* getCover(int card) const;
    eng::Node* getFace(int card) const;

private:
    static bool validCard(int card) { return card >= 1 && card <= kCardCount; }
    static std::size_t slot(int card) { return static_cast<std::size_t>(card - 1); }
    void bindCards();
    void turnOver(int card);
    void turnAll();
    void leaveForGarage();

    std::array<int, kCardCount> _cardGold{};
    std::array<eng::Node*, kCardCount> _covers{};
    std::array<eng::Node*, kCardCount> _faces{};
    std::array<float, kCardCount> _coverScaleX{};
    std::array<float, kCardCount> _faceScaleX{};
    bool _chosen = false;
    bool _allTurned = false;
    bool _leaving = false;
    eng::Ptr<eng::Sprite> _backdrop;
    eng::Ptr<eng::Node> _root;
    // Children of _root, which keeps them.
    eng::Node* _awardBg = nullptr;
    eng::ui::Widget* _closeBtn = nullptr;
    eng::ui::Widget* _getAllBtn = nullptr;
};
