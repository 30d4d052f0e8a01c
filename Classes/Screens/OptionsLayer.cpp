#include "Screens/OptionsLayer.h"

#include "Screens/ControlsLayer.h"
#include "Screens/CreditsLayer.h"
#include "Screens/HowToPlayLayer.h"
#include "Screens/MenuParts.h"
#include "Systems/AudioHelper.h"
#include "Systems/GameSettings.h"
#include "Systems/JniUtility.h"
#include "Widgets/Overlaid.h"

#include <array>
#include <cstdio>

namespace T = GameTexts;

// One switch: its row's words, the choices it steps through and where it reads and writes
// them in the settings.
struct OptionsLayer::Switch {
    const char* name;
    const T::Text& words;
    std::array<const T::Text*, 3> choices;
    int count;
    int (*get)(const Settings&);
    void (*set)(Settings&, int);
    eng::Vec2 at; // the row's left end
};

namespace {

constexpr const char* kPanel = "optionsUI/options_bg";
// Rows from the top of both columns; the switch or slider stands a fixed way right of its words.
constexpr float kRowY[] = {384.0f, 330.0f, 276.0f, 222.0f, 168.0f};
constexpr float kLeftX = 50.0f;
constexpr float kRightX = 426.0f;
constexpr float kControlOffset = 240.0f;
constexpr float kSliderOffset = 110.0f;
constexpr float kWordsScale = 0.8f;
constexpr float kNoteScale = 0.65f;
constexpr float kNoteY[] = {128.0f, 106.0f};
constexpr float kPagesY = 52.0f;
constexpr eng::Vec2 kClose{764.0f, 446.0f};

constexpr T::Text kHud100 = {"100%", "100%"};
constexpr T::Text kHud125 = {"125%", "125%"};
constexpr T::Text kHud150 = {"150%", "150%"};
constexpr int kHudSizes[] = {100, 125, 150};

int languageChoice(const Settings& s)
{
    if (s.language == Settings::Language::System) {
        return MenuParts::english() ? 0 : 1;
    }
    return s.language == Settings::Language::English ? 0 : 1;
}

int hudChoice(const Settings& s)
{
    for (int i = 0; i < 3; ++i) {
        if (kHudSizes[i] == s.hudSize) {
            return i;
        }
    }
    return 0;
}

void apply(const Settings& settings)
{
    std::string error;
    if (!GameSettings::change(settings, error)) {
        std::fprintf(stderr, "tankgame: %s\n", error.c_str());
        JniUtility::showToast(error);
    }
}

const std::array<OptionsLayer::Switch, 7>& switchRows()
{
    static const std::array<OptionsLayer::Switch, 7> rows{{
        {"windowBtn", T::kOptionsWindow, {&T::kChoiceWindowed, &T::kChoiceFullscreen, nullptr}, 2, [](const Settings& s) { return s.fullscreen ? 1 : 0; }, [](Settings& s, int i) { s.fullscreen = i == 1; }, {kLeftX, kRowY[2]}},
        {"scaleBtn", T::kOptionsScale, {&T::kChoiceStretch, &T::kChoiceFit, nullptr}, 2, [](const Settings& s) { return s.fitScale ? 1 : 0; }, [](Settings& s, int i) { s.fitScale = i == 1; }, {kLeftX, kRowY[3]}},
        {"languageBtn", T::kOptionsLanguage, {&T::kChoiceEnglish, &T::kChoiceChinese, nullptr}, 2, &languageChoice, [](Settings& s, int i) { s.language = i == 0 ? Settings::Language::English : Settings::Language::Chinese; }, {kLeftX, kRowY[4]}},
        {"shakeBtn", T::kOptionsShake, {&T::kChoiceOn, &T::kChoiceReduced, &T::kChoiceOff}, 3, [](const Settings& s) { return static_cast<int>(s.shake); }, [](Settings& s, int i) { s.shake = static_cast<Settings::Shake>(i); }, {kRightX, kRowY[0]}},
        {"flashesBtn", T::kOptionsFlashes, {&T::kChoiceOn, &T::kChoiceReduced, nullptr}, 2, [](const Settings& s) { return static_cast<int>(s.flashes); }, [](Settings& s, int i) { s.flashes = static_cast<Settings::Flashes>(i); }, {kRightX, kRowY[1]}},
        {"shotsBtn", T::kOptionsShots, {&T::kChoiceStandard, &T::kChoiceHighContrast, nullptr}, 2, [](const Settings& s) { return static_cast<int>(s.shotColours); }, [](Settings& s, int i) { s.shotColours = static_cast<Settings::ShotColours>(i); }, {kRightX, kRowY[2]}},
        {"hudBtn", T::kOptionsHud, {&kHud100, &kHud125, &kHud150}, 3, &hudChoice, [](Settings& s, int i) { s.hudSize = kHudSizes[i]; }, {kRightX, kRowY[3]}},
    }};
    return rows;
}

} // namespace

eng::Ptr<OptionsLayer> OptionsLayer::create() { return eng::createWithInit<OptionsLayer>(); }

OptionsLayer* OptionsLayer::showOver(eng::Node& screen)
{
    eng::Ptr<OptionsLayer> layer = create();
    return Overlaid::show(screen, layer, kZOrder) ? layer.get() : nullptr;
}

bool OptionsLayer::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    if (!MenuParts::panel(*this, kPanel)) {
        return false;
    }
    const Settings& now = GameSettings::current();
    MenuParts::label(*this, MenuParts::text(T::kOptionsMusic), {kLeftX, kRowY[0]}, kWordsScale, false);
    MenuParts::label(*this, MenuParts::text(T::kOptionsEffects), {kLeftX, kRowY[1]}, kWordsScale, false);
    const auto slider = [this](int value, eng::Vec2 at, const char* name, bool effects) {
        eng::Ptr<VolumeSlider> made = VolumeSlider::create(value, [effects](int percent) {
            Settings changed = GameSettings::current();
            (effects ? changed.effectsVolume : changed.musicVolume) = percent;
            apply(changed);
            if (effects) {
                AudioHelper::getInstance()->playSound(kMovedSound); // heard at the new volume
            }
        });
        if (made) {
            made->setName(name);
            made->setAnchorPoint({0.0f, 0.5f});
            made->setPosition(at);
            addChild(made);
        }
        return made.get();
    };
    _music = slider(now.musicVolume, {kLeftX + kSliderOffset, kRowY[0]}, "musicSlider", false);
    _effects = slider(now.effectsVolume, {kLeftX + kSliderOffset, kRowY[1]}, "effectsSlider", true);
    for (const Switch& row : switchRows()) {
        addSwitch(row);
    }
    // Said in both languages: the player may not read the one the game runs in.
    MenuParts::label(*this, std::string(T::kLanguageNote.en), {212.0f, kNoteY[0]}, kNoteScale, true);
    MenuParts::label(*this, std::string(T::kLanguageNote.zh), {212.0f, kNoteY[1]}, kNoteScale, true);
    MenuParts::button(*this, "optionsUI/btn_controls", "controlsBtn", {180.0f, kPagesY}, [this] { openControls(); });
    MenuParts::button(*this, "optionsUI/btn_how_to_play", "howToPlayBtn", {400.0f, kPagesY},
                      [this] { openOver(HowToPlayLayer::create()); });
    MenuParts::button(*this, "optionsUI/btn_credits", "creditsBtn", {620.0f, kPagesY},
                      [this] { openOver(CreditsLayer::create()); });
    MenuParts::button(*this, "optionsUI/btn_close", "closeBtn", kClose, [this] { close(); });
    return true;
}

void OptionsLayer::addSwitch(const Switch& row)
{
    MenuParts::label(*this, MenuParts::text(row.words), row.at, kWordsScale, false);
    eng::Ptr<eng::ui::Button> made = MenuParts::button(*this, "optionsUI/choice", row.name,
                                                       {row.at.x + kControlOffset, row.at.y}, [this, &row] { step(row); });
    if (made) {
        show(row);
    }
}

eng::ui::Button* OptionsLayer::getSwitch(const std::string& name) const
{
    return dynamic_cast<eng::ui::Button*>(getChildByName(name));
}

void OptionsLayer::step(const Switch& row)
{
    Settings changed = GameSettings::current();
    row.set(changed, (row.get(changed) + 1) % row.count);
    apply(changed);
    show(row);
}

void OptionsLayer::show(const Switch& row)
{
    if (eng::ui::Button* button = getSwitch(row.name)) {
        MenuParts::caption(*button, MenuParts::text(*row.choices[row.get(GameSettings::current())]));
    }
}

void OptionsLayer::openControls()
{
    if (getParent() != nullptr) {
        ControlsLayer::showOver(*getParent());
    }
}

void OptionsLayer::openOver(const eng::Ptr<eng::Node>& page)
{
    if (getParent() != nullptr) {
        Overlaid::show(*getParent(), page, kZOrder + 20);
    }
}

void OptionsLayer::close() { removeFromParent(); }
