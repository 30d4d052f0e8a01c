/*
 * Puts the options screen together from a panel, two volume sliders, a table of switches and a row
 * of page buttons. Each slider change or switch press copies the current settings, changes one
 * field and hands the copy to apply(); a switch then redraws its caption from what is stored. The
 * table ties a button's name to its words, its choices and a get/set pair, so stepping and showing
 * work the same for every switch. The pages open on this layer's parent, not inside the layer.
 */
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
#include <type_traits>

namespace T = GameTexts;

// One switch: its row's words, the choices it steps through and where it reads and writes
// them in the settings.
struct OptionsLayer::Switch {
    const char* name;
    const T::Text& words;
    // The third stays null for a two-way switch, which is how count() tells the two kinds apart.
    std::array<const T::Text*, 3> choices; // two or three
    // The getter gives the index of the current choice and the setter stores the one at an index,
    // both from 0 in the order of `choices`.
    Access access;

    int count() const { return choices[2] != nullptr ? 3 : 2; }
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
// The first three switches (window, scale, language) stand on the left under the volumes,
// the rest (what helps to see) on the right from the top.
constexpr std::size_t kLeftSwitches = 3;
constexpr std::size_t kLeftFirstRow = 2;

// Switch 0 stands on the left at y 276 and switch 2 at 168; switch 3 starts the right column at
// 384. The index may go up to 7, the right column's last row; beyond that kRowY is overrun.
eng::Vec2 switchAt(std::size_t i)
{
    return i < kLeftSwitches ? eng::Vec2{kLeftX, kRowY[kLeftFirstRow + i]} : eng::Vec2{kRightX, kRowY[i - kLeftSwitches]};
}

constexpr T::Text kHud100 = {"100%", "100%"};
constexpr T::Text kHud125 = {"125%", "125%"};
constexpr T::Text kHud150 = {"150%", "150%"};
// Must keep the order of the "hudBtn" choices, because the same index picks the label and the
// size.
constexpr int kHudSizes[] = {100, 125, 150};

// While the setting is System, the language the game runs in counts as the current choice, so the
// first press moves to the other one.
int languageOf(const Settings& s)
{
    if (s.language == Settings::Language::System) {
        return MenuParts::english() ? 0 : 1;
    }
    return s.language == Settings::Language::English ? 0 : 1;
}

int hudOf(const Settings& s)
{
    for (int i = 0; i < 3; ++i) {
        if (kHudSizes[i] == s.hudSize) {
            return i;
        }
    }
    // A size that is not in the list counts as 100%: with 110 stored, the next press gives 125.
    return 0;
}

// A failed change is reported on stderr and as a toast but not to the caller, so whoever shows a
// value afterwards has to read it back from GameSettings.
void apply(const Settings& settings)
{
    std::string error;
    if (!GameSettings::change(settings, error)) {
        std::fprintf(stderr, "tankgame: %s\n", error.c_str());
        JniUtility::showToast(error);
    }
}

// The choices of a plain switch are its field's values in order: off and on, or the enum's.
template <auto Field>
int choiceOf(const Settings& s)
{
    return static_cast<int>(s.*Field);
}

template <auto Field>
void choose(Settings& s, int i)
{
    // The type of `s.*Field` is a reference, which has to come off before the cast. The index goes
    // in unchecked, so a row may not list more choices than its field has values.
    s.*Field = static_cast<std::remove_reference_t<decltype(s.*Field)>>(i);
}

template <auto Field>
constexpr OptionsLayer::Access plain{&choiceOf<Field>, &choose<Field>};

// Only the two named languages are stored here; once pressed, this switch does not lead back to
// System.
void chooseLanguage(Settings& s, int i)
{
    s.language = i == 0 ? Settings::Language::English : Settings::Language::Chinese;
}

void chooseHud(Settings& s, int i) { s.hudSize = kHudSizes[i]; }

const std::array<OptionsLayer::Switch, 7>& switchRows()
{
    using S = Settings;
    // Static because the buttons' callbacks keep references to these rows long after init has
    // returned. A row's place also decides where it stands: one inserted among the first three
    // pushes another into the right column.
    static const std::array<OptionsLayer::Switch, 7> rows{{
        {"windowBtn", T::kOptionsWindow, {&T::kChoiceWindowed, &T::kChoiceFullscreen}, plain<&S::fullscreen>},
        {"scaleBtn", T::kOptionsScale, {&T::kChoiceStretch, &T::kChoiceFit}, plain<&S::fitScale>},
        {"languageBtn", T::kOptionsLanguage, {&T::kChoiceEnglish, &T::kChoiceChinese}, {&languageOf, &chooseLanguage}},
        {"shakeBtn", T::kOptionsShake, {&T::kChoiceOn, &T::kChoiceReduced, &T::kChoiceOff}, plain<&S::shake>},
        {"flashesBtn", T::kOptionsFlashes, {&T::kChoiceOn, &T::kChoiceReduced}, plain<&S::flashes>},
        {"shotsBtn", T::kOptionsShots, {&T::kChoiceStandard, &T::kChoiceHighContrast}, plain<&S::shotColours>},
        {"hudBtn", T::kOptionsHud, {&kHud100, &kHud125, &kHud150}, {&hudOf, &chooseHud}},
    }};
    return rows;
}

} // namespace

eng::Ptr<OptionsLayer> OptionsLayer::create() { return eng::createWithInit<OptionsLayer>(); }

// Null when the layer could not be made or shown. The pointer does not own the layer, so holding
// it does not keep the layer alive.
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
    // The panel is the one picture the screen cannot do without; a label, slider or button that
    // cannot be made is just left out.
    if (!MenuParts::panel(*this, kPanel)) {
        return false;
    }
    const Settings& now = GameSettings::current();
    MenuParts::label(*this, MenuParts::text(T::kOptionsMusic), {kLeftX, kRowY[0]}, kWordsScale, false);
    MenuParts::label(*this, MenuParts::text(T::kOptionsEffects), {kLeftX, kRowY[1]}, kWordsScale, false);
    const auto slider = [this](int value, eng::Vec2 at, const char* name, bool effects) {
        eng::Ptr<VolumeSlider> made = VolumeSlider::create(value, [effects](int percent) {
            // Read afresh on each change: a copy kept from init would write back old values of
            // switches pressed in the meantime.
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
        // The layer holds the slider as its child, so a plain pointer is enough; it is null when
        // the slider could not be made.
        return made.get();
    };
    _music = slider(now.musicVolume, {kLeftX + kSliderOffset, kRowY[0]}, "musicSlider", false);
    _effects = slider(now.effectsVolume, {kLeftX + kSliderOffset, kRowY[1]}, "effectsSlider", true);
    for (std::size_t i = 0; i < switchRows().size(); ++i) {
        addSwitch(switchRows()[i], switchAt(i));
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

void OptionsLayer::addSwitch(const Switch& row, eng::Vec2 at)
{
    MenuParts::label(*this, MenuParts::text(row.words), at, kWordsScale, false);
    eng::Ptr<eng::ui::Button> made = MenuParts::button(*this, "optionsUI/choice", row.name,
                                                       {at.x + kControlOffset, at.y}, [this, &row] { step(row); });
    if (made) {
        // Has to follow the adding of the button, which show() looks up by name among the
        // children.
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
    // Steps on by one and wraps: a three-way switch at 2 goes to (2 + 1) % 3 = 0, a two-way one at
    // 1 to (1 + 1) % 2 = 0.
    row.access.set(changed, (row.access.get(changed) + 1) % row.count());
    apply(changed);
    show(row);
}

void OptionsLayer::show(const Switch& row)
{
    if (eng::ui::Button* button = getSwitch(row.name)) {
        // The choice is read from GameSettings and not passed in by step(), so after a failed
        // change the caption still tells what is in force.
        MenuParts::caption(*button, MenuParts::text(*row.choices[row.access.get(GameSettings::current())]));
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
    // The pages bring their own overlay.
    if (getParent() != nullptr && page) {
        // The page is a sibling of this layer, 20 above the order the options are shown at, so it
        // is drawn over them and closing it leaves them in place.
        getParent()->addChild(page.get(), kZOrder + 20);
    }
}

// There is nothing to save here, since each change was applied when it was made. The layer may be
// freed by this call, so nothing may use it afterwards.
void OptionsLayer::close() { removeFromParent(); }
