/*
 * Turns the settings into commented text and back, driven by one table of options. Each row joins
 * a key to its allowed words and to two functions that translate between a field and an index into
 * those words. Parsing starts from the defaults, finds the row by key and the word by value, and
 * hands the index to the setter; writing walks the same rows and asks each getter for its index. A
 * new option therefore needs only a row here, besides its field.
 */
#include "Systems/Settings.h"

#include "Systems/GameTexts.h"

#include "engine/platform/ConfigText.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace {

// The position carries the value: index times Settings::kVolumeStep is the percentage, so the list
// and the step must change together.
constexpr std::array<std::string_view, 11> kVolumes{"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"};
// For this list and kScale, index 1 is the word that sets the flag to true.
constexpr std::array<std::string_view, 2> kWindow{"windowed", "fullscreen"};
constexpr std::array<std::string_view, 2> kScale{"stretch", "fit"};
// The order must follow the enum, because the table casts between index and enum value. The lists
// for shake, flashes, shot colours and difficulty depend on their enums in the same way.
constexpr std::array<std::string_view, 3> kLanguage{"system", "en", "zh"};
constexpr std::array<std::string_view, 3> kShake{"on", "reduced", "off"};
constexpr std::array<std::string_view, 2> kFlashes{"on", "reduced"};
constexpr std::array<std::string_view, 2> kShotColours{"standard", "high-contrast"};
constexpr std::array<std::string_view, 3> kHudSize{"100", "125", "150"};
constexpr std::array<std::string_view, 3> kDifficulty{"easy", "normal", "hard"};
constexpr std::array<std::string_view, 5> kTipsShown{"0", "1", "2", "3", "4"};
// One word for each tip and one for "0", none shown yet; adding a tip stops the build until the
// list grows as well.
static_assert(kTipsShown.size() == GameTexts::kLossTips.size() + 1);

std::size_t volumeIndex(int percent)
{
    // Clamping keeps the index inside kVolumes, and the division rounds down: 47 becomes index 4,
    // written as "40", and 130 becomes index 10.
    return static_cast<std::size_t>(std::clamp(percent, 0, 100) / Settings::kVolumeStep);
}

// One option of the file: its key, what the comment above it says, the values it takes,
// and which of them the settings hold.
struct Option {
    std::string_view key;
    std::string_view what;
    // Views of the constant arrays above, which live as long as the program, so a row owns
    // nothing.
    std::span<const std::string_view> values;
    // Must return an index below values.size(), since fileText uses it without a check.
    std::size_t (*get)(const Settings&);
    // Gets an index that parse found in `values`, so it does no range check of its own.
    void (*set)(Settings&, std::size_t);
};

// The rows' order is the order of the options in the written file. The lambdas capture nothing,
// which lets them become plain function pointers in a constant table.
constexpr Option kOptions[] = {
    {"music-volume", "music volume in percent, in steps of 10", kVolumes,
     [](const Settings& s) { return volumeIndex(s.musicVolume); },
     [](Settings& s, std::size_t i) { s.musicVolume = static_cast<int>(i) * Settings::kVolumeStep; }},
    {"effects-volume", "sound effects volume in percent, in steps of 10", kVolumes,
     [](const Settings& s) { return volumeIndex(s.effectsVolume); },
     [](Settings& s, std::size_t i) { s.effectsVolume = static_cast<int>(i) * Settings::kVolumeStep; }},
    {"window", "a window, or the whole screen (F11 switches while playing)", kWindow,
     [](const Settings& s) { return static_cast<std::size_t>(s.fullscreen); },
     [](Settings& s, std::size_t i) { s.fullscreen = i == 1; }},
    {"scale", "stretch the picture over the window, or keep its shape with bars", kScale,
     [](const Settings& s) { return static_cast<std::size_t>(s.fitScale); },
     [](Settings& s, std::size_t i) { s.fitScale = i == 1; }},
    {"language", "the game's language from the next start; system follows the locale", kLanguage,
     [](const Settings& s) { return static_cast<std::size_t>(s.language); },
     [](Settings& s, std::size_t i) { s.language = static_cast<Settings::Language>(i); }},
    {"shake", "screen shake (reduced: half as much)", kShake,
     [](const Settings& s) { return static_cast<std::size_t>(s.shake); },
     [](Settings& s, std::size_t i) { s.shake = static_cast<Settings::Shake>(i); }},
    {"flashes", "white flashes (reduced: faint, and at most 3 a second)", kFlashes,
     [](const Settings& s) { return static_cast<std::size_t>(s.flashes); },
     [](Settings& s, std::size_t i) { s.flashes = static_cast<Settings::Flashes>(i); }},
    {"shot-colours", "colours of the shots (high-contrast: told apart with any colour vision)", kShotColours,
     [](const Settings& s) { return static_cast<std::size_t>(s.shotColours); },
     [](Settings& s, std::size_t i) { s.shotColours = static_cast<Settings::ShotColours>(i); }},
    {"hud-size", "size of the battle's buttons and labels in percent", kHudSize,
     [](const Settings& s) { return s.hudSize == 150 ? std::size_t{2} : s.hudSize == 125 ? std::size_t{1}
                                                                                         : std::size_t{0}; },
     [](Settings& s, std::size_t i) { s.hudSize = i == 2 ? 150 : i == 1 ? 125
                                                                        : 100; }},
    {"difficulty", "how hard the battles are, as the level select chose", kDifficulty,
     [](const Settings& s) { return static_cast<std::size_t>(s.difficulty); },
     [](Settings& s, std::size_t i) { s.difficulty = static_cast<Difficulty>(i); }},
    {"tips-shown", "how many of the tips after a lost boss fight were shown", kTipsShown,
     [](const Settings& s) { return static_cast<std::size_t>(std::clamp(s.tipsShown, 0, static_cast<int>(kTipsShown.size()) - 1)); },
     [](Settings& s, std::size_t i) { s.tipsShown = static_cast<int>(i); }},
};

// Joins the words for comments and messages: two give "windowed or fullscreen", three give "on,
// reduced or off", and an empty list gives an empty string.
std::string oneOf(std::span<const std::string_view> values)
{
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == values.size() ? " or "
                                                      : ", ") +
                std::string(values[i]);
    }
    return text;
}

} // namespace

float Settings::shakeScale() const
{
    switch (shake) {
    case Shake::Reduced:
        return 0.5f;
    case Shake::Off:
        return 0.0f;
    case Shake::On:
        break;
    }
    // Reached for Shake::On, and for any value outside the enum, which then shakes in full.
    return 1.0f;
}

std::uint8_t Settings::flashOpacity(std::uint8_t wanted) const
{
    constexpr std::uint8_t kFaint = 76; // 30 % of 255, rounded down
    // Caps the opacity and never raises it: with faint flashes 200 becomes 76, while 50 stays 50.
    return faintFlashes() ? std::min(wanted, kFaint) : wanted;
}

// A bad line does not fail the whole text: it adds one entry to `problems`, which is not cleared
// first, and the other lines still count.
Settings Settings::parse(const std::string& text, std::vector<std::string>& problems)
{
    Settings settings;
    // A return inside this lambda ends only the current entry, so reading goes on with the next
    // one.
    eng::ConfigText::forEachEntry(text, [&](int lineNumber, const std::string& line) {
        const auto problem = [&](const std::string& why) {
            problems.push_back("line " + std::to_string(lineNumber) + ": " + why);
        };
        // Splits at the first '=', so any further one belongs to the value: "a=b=c" has the key
        // "a" and the value "b=c".
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            problem("'" + line + "' is not 'option = value'");
            return;
        }
        const std::string key = eng::ConfigText::trim(line.substr(0, equals));
        const std::string value = eng::ConfigText::trim(line.substr(equals + 1));
        const auto option = std::find_if(std::begin(kOptions), std::end(kOptions),
                                         [&key](const Option& o) { return o.key == key; });
        if (option == std::end(kOptions)) {
            problem("unknown option '" + key + "'");
            return;
        }
        // The match is exact, so "45" for a volume or "On" for the shake is refused and not
        // rounded or folded.
        const auto found = std::find(option->values.begin(), option->values.end(), value);
        if (found == option->values.end()) {
            problem(key + " must be " + oneOf(option->values) + ", not '" + value + "'; it keeps its default");
            return;
        }
        // The word's position is the index the setter expects: "reduced" for the shake is 1. A
        // later valid line for the same key overwrites this one.
        option->set(settings, static_cast<std::size_t>(found - option->values.begin()));
    });
    return settings;
}

std::string Settings::fileText() const
{
    std::string text = "# tankgame settings: one line per option, its value after '='.\n"
                       "# The game's Options screen writes this file again: comments added here may go.\n";
    for (const Option& option : kOptions) {
        // The allowed words are listed from the same array parse searches, so the hint in the file
        // cannot drift from what is accepted.
        text += "\n# " + std::string(option.what) + ": " + oneOf(option.values) + "\n";
        // The getter's index picks the word, so a volume between two steps is written rounded down
        // and reads back as that lower value.
        text += std::string(option.key) + " = " + std::string(option.values[option.get(*this)]) + "\n";
    }
    return text;
}
