#include "Screens/HowToPlayLayer.h"

#include "Screens/InfoPages.h"

#include <cctype>
#include <initializer_list>
#include <utility>

namespace {

constexpr float kTextScale = 0.7f;
// The keys shown for one action; more would not fit the row.
constexpr std::size_t kMostKeys = 2;

HowToPlayLayer::BindingsSource& bindingsSource()
{
    static HowToPlayLayer::BindingsSource source;
    return source;
}

// The game keys of each row, in the rows' order: aim takes the four directions.
const std::vector<std::vector<eng::KeyCode>>& rowKeys()
{
    using K = eng::KeyCode;
    static const std::vector<std::vector<eng::KeyCode>> keys{
        {K::Left, K::Right, K::Up, K::Down},
        {K::Action1},
        {K::Action2},
        {K::Action3},
        {K::Pause},
        {K::Back},
        {K::Enter},
        {K::Mute},
    };
    return keys;
}

std::string joined(const std::vector<std::string>& names, std::string (*text)(const std::string&))
{
    std::string out;
    for (std::size_t i = 0; i < names.size() && i < kMostKeys; ++i) {
        out += (out.empty() ? "" : " ") + text(names[i]);
    }
    return out;
}

// The four directions in one: their first keys together, then their second ones.
std::string directions(const std::vector<std::vector<std::string>>& each, std::string (*text)(const std::string&))
{
    std::string out;
    for (std::size_t k = 0; k < kMostKeys; ++k) {
        std::string set;
        for (const std::vector<std::string>& names : each) {
            set += names.size() > k ? text(names[k]) : std::string();
        }
        out += set.empty() ? "" : (out.empty() ? "" : " ") + set;
    }
    return out;
}

// What a name stands for in a table of pairs; null when it has no row.
template <std::size_t N>
const char* lookUp(const std::pair<const char*, const char*> (&table)[N], const std::string& name)
{
    for (const auto& [from, to] : table) {
        if (name == from) {
            return to;
        }
    }
    return nullptr;
}

std::string upper(std::string name)
{
    for (char& c : name) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

} // namespace

void HowToPlayLayer::setBindingsSource(BindingsSource source) { bindingsSource() = std::move(source); }

eng::Ptr<HowToPlayLayer> HowToPlayLayer::create() { return eng::createWithInit<HowToPlayLayer>(); }

std::string HowToPlayLayer::keyText(const std::string& name)
{
    constexpr std::pair<const char*, const char*> kShort[] = {
        {"Left", "←"},
        {"Right", "→"},
        {"Up", "↑"},
        {"Down", "↓"},
        {"Return", "Enter"},
        {"Escape", "Esc"},
        {"Backspace", "Bksp"},
        {"Keypad Enter", "Enter"},
    };
    const char* shortened = lookUp(kShort, name);
    return shortened != nullptr ? shortened : name;
}

std::string HowToPlayLayer::padText(const std::string& name)
{
    constexpr std::pair<const char*, const char*> kGlyphs[] = {
        {"a", "Ⓐ"},
        {"b", "Ⓑ"},
        {"x", "Ⓧ"},
        {"y", "Ⓨ"},
        {"dpleft", "✚←"},
        {"dpright", "✚→"},
        {"dpup", "✚↑"},
        {"dpdown", "✚↓"},
        {"leftshoulder", "LB"},
        {"rightshoulder", "RB"},
        {"start", "START"},
        {"back", "BACK"},
    };
    const char* glyph = lookUp(kGlyphs, name);
    return glyph != nullptr ? glyph : upper(name);
}

std::vector<HowToPlayLayer::Row> HowToPlayLayer::rows()
{
    std::vector<Row> out;
    const BindingsSource& source = bindingsSource();
    for (const std::vector<eng::KeyCode>& keys : rowKeys()) {
        if (!source) {
            out.push_back({});
            continue;
        }
        if (keys.size() == 1) {
            const Bound bound = source(keys.front());
            out.push_back({joined(bound.keys, &keyText), joined(bound.pad, &padText)});
            continue;
        }
        std::vector<std::vector<std::string>> keyNames;
        std::vector<std::vector<std::string>> padNames;
        bool crossOnly = true;
        for (eng::KeyCode key : keys) {
            Bound bound = source(key);
            crossOnly = crossOnly && bound.pad.size() == 1 && bound.pad.front().rfind("dp", 0) == 0;
            keyNames.push_back(std::move(bound.keys));
            padNames.push_back(std::move(bound.pad));
        }
        const bool anyPad = !padNames.front().empty();
        // The pad's cross, when the four directions are its four arms.
        out.push_back({directions(keyNames, &keyText),
                       crossOnly ? std::string("✚") : anyPad ? directions(padNames, &padText)
                                                             : std::string()});
    }
    return out;
}

bool HowToPlayLayer::init()
{
    if (!initWithPage(kPage, {InfoPages::kHelpBackX, InfoPages::kBackY})) {
        return false;
    }
    const std::vector<Row> shown = rows();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const float y = InfoPages::kRowTopY - InfoPages::kRowStep * static_cast<float>(i);
        if (eng::LabelBMFont* keys = write(shown[i].keys, {InfoPages::kKeysX, y}, InfoPages::kKeysWidth, kTextScale)) {
            _keyLabels.push_back(keys);
        }
        if (eng::LabelBMFont* pad = write(shown[i].pad, {InfoPages::kPadX, y}, InfoPages::kPadWidth, kTextScale)) {
            _padLabels.push_back(pad);
        }
    }
    return true;
}
