#pragma once

#include "Screens/DailyLayer.h"
#include "Widgets/MaskLayer.h"

#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemImage.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"

#include <ctime>
#include <functional>
#include <optional>
#include <string>

// The title screen: the title art, the menu music, a column of buttons (start, replays
// where they are kept, rate, share, more) and a small one of options, how to play and quit.
// Its appearance also loads the sheets and particle definitions the battle needs later.
class LogoScene : public eng::Scene {
public:
    using LocalClock = std::function<std::tm()>;

    static constexpr const char* kLayout = "ui/csb/logoUI.csb";
    static constexpr const char* kMusic = "sounds/ui_music.mp3";
    static constexpr const char* kFireParticles = "anims/particles/ui_logo_fire.plist";
    static constexpr eng::Vec2 kFirePoint{600.0f, 0.0f};
    static constexpr int kOverlayZOrder = 100;
    static constexpr int kPopupZOrder = 101;
    // How to play over the title, under any dialog it may open.
    static constexpr int kPagesZOrder = 320;
    // The column of options, how to play and quit in the bottom right corner: its middle
    // in from the right edge, its foot up from the bottom.
    static constexpr float kPagesRightInset = 92.0f;
    static constexpr float kPagesBottomInset = 14.0f;
    static constexpr float kStartFadeSeconds = 0.5f;
    static constexpr float kButtonScale = 0.9f;
    static constexpr float kButtonPadding = 10.0f;
    // Where "title1" sits, measured in from the top right corner.
    static constexpr float kTitleRightInset = 10.0f;
    // High enough that a full column of four buttons never touches the banner.
    static constexpr float kTitleTopInset = 50.0f;

    // The title in a scene of its own (the title is the scene).
    static eng::Ptr<eng::Scene> createScene();
    static eng::Ptr<LogoScene> create();
    bool init() override;
    void onEnterTransitionDidFinish() override;

    void onStartCallBack(eng::Ref* sender);
    // Opens the kept replays.
    void onReplaysCallBack(eng::Ref* sender);
    void onRateCallBack(eng::Ref* sender);
    void onShareCallBack(eng::Ref* sender);
    void onMoreCallBack(eng::Ref* sender);
    void onOptionsCallBack(eng::Ref* sender);
    void onHowToPlayCallBack(eng::Ref* sender);
    // QUIT asks what Back asks.
    void onQuitCallBack(eng::Ref* sender);
    // The Back key: saves the record, then asks the host to confirm quitting.
    void onBackKey();

    // The local time as "%d%d%d%d%d%d" (year, month 1..12, day, hour, minute, second,
    // no leading zeros) followed by ".png".
    static std::string screenshotFileName(const std::tm& local);
    // hostDirectory + "/data/" + fileName. An empty directory gives "/data/..."; a trailing
    // separator is dropped. Null for a directory that is not a plain absolute path (a ".."
    // part, a control character, a relative path): nothing is written then.
    static std::optional<std::string> screenshotPath(const std::string& hostDirectory, const std::string& fileName);
    // The clock the share button reads; empty means the local time now.
    static void setLocalClock(LocalClock clock);

    eng::Node* getRoot() const { return _root.get(); }
    eng::Node* getTitle1() const { return _title1; }
    eng::Node* getTitle2() const { return _title2; }
    eng::Node* getPlane1() const { return _plane1; }
    eng::Node* getPlane2() const { return _plane2; }
    eng::Node* getGun() const { return _gun; }
    MaskLayer* getGuideLayer() const { return _guideLayer.get(); }
    // The daily reward popup start opened in place of the level select, or null.
    DailyLayer* getDailyPopup() const { return _dailyPopup.get(); }
    eng::ParticleSystem* getFire() const { return _fire.get(); }
    eng::Menu* getMenu() const { return _menu.get(); }
    // Null when the button's picture is missing.
    eng::MenuItemImage* getStartItem() const { return _startItem.get(); }
    eng::MenuItemImage* getRateItem() const { return _rateItem.get(); }
    // Only where replays are kept (a window's run).
    eng::MenuItemImage* getReplaysItem() const { return _replaysItem.get(); }
    eng::MenuItemImage* getShareItem() const { return _shareItem.get(); }
    eng::MenuItemImage* getMoreItem() const { return _moreItem.get(); }
    // The small column at the bottom right: options, how to play and, where the host asks
    // before quitting, quit.
    eng::Menu* getPagesMenu() const { return _pagesMenu.get(); }

private:
    static void loadSheetsAndParticles();
    static void preloadBattleSheets();
    void loadLayout();
    void addFire();
    void addGuideLayer();
    void addButtons();
    void addPagesColumn();
    void addBackKeyListener();
    // Start on a day with a daily claim due opens the popup, which leads on by itself.
    bool openDailyReward();
    // Leaves for `next` (nothing when it could not be made).
    void fadeTo(const eng::Ptr<eng::Scene>& next);
    eng::Ptr<eng::MenuItemImage> makeButton(const char* name, void (LogoScene::*handler)(eng::Ref*));

    eng::Ptr<eng::Node> _root;
    eng::Node* _title1 = nullptr;
    eng::Node* _title2 = nullptr;
    eng::Node* _plane1 = nullptr;
    eng::Node* _plane2 = nullptr;
    eng::Node* _gun = nullptr;
    eng::Ptr<MaskLayer> _guideLayer;
    eng::Ptr<DailyLayer> _dailyPopup;
    eng::Ptr<eng::ParticleSystem> _fire;
    eng::Ptr<eng::Menu> _menu;
    eng::Ptr<eng::MenuItemImage> _startItem;
    eng::Ptr<eng::MenuItemImage> _replaysItem;
    eng::Ptr<eng::MenuItemImage> _rateItem;
    eng::Ptr<eng::MenuItemImage> _shareItem;
    eng::Ptr<eng::MenuItemImage> _moreItem;
    eng::Ptr<eng::Menu> _pagesMenu;
    bool _leaving = false;
};
