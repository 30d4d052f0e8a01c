// Measures every text the layouts fix and every label's widest expected value through the
// generated bitmap fonts, against the box the text sits in, in both languages.
#include "AssetFiles.h"

#include "Systems/GameTexts.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

const fs::path kRoot = TANK_ASSET_ROOT;
// A text must keep this far from its box's edges: touching reads as spilling.
constexpr double kMargin = 2.0;

// Advance widths by code point, read from an AngelCode text font.
std::map<char32_t, int> advances(const fs::path& fnt)
{
    std::map<char32_t, int> out;
    std::istringstream in(assets::readFile(fnt));
    std::string line;
    const auto field = [](const std::string& l, const std::string& key) {
        const auto at = l.find(" " + key + "=");
        return at == std::string::npos ? -1 : std::stoi(l.substr(at + key.size() + 2));
    };
    while (std::getline(in, line)) {
        if (line.rfind("char ", 0) == 0) {
            out[static_cast<char32_t>(field(line, "id"))] = field(line, "xadvance");
        }
    }
    return out;
}

std::vector<char32_t> codePoints(const std::string& utf8)
{
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const int extra = c < 0x80 ? 0 : c < 0xe0 ? 1
                                     : c < 0xf0   ? 2
                                                  : 3;
        char32_t cp = extra == 0 ? c : c & (0x3f >> extra);
        for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < utf8.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3f);
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// A text as wide as the label would draw it; -1 when the font lacks a character.
int textWidth(const std::map<char32_t, int>& font, const std::string& text)
{
    int w = 0;
    for (char32_t c : codePoints(text)) {
        const auto it = font.find(c);
        if (it == font.end()) {
            return -1;
        }
        w += it->second;
    }
    return w;
}

struct Span {
    double left = 0, right = 0;
};

// Labels whose text the game sets: the widest text each is expected to show.
struct Widest {
    const char* layout;
    const char* label;
    std::string en, zh;
};

std::vector<Widest> widestValues()
{
    const std::string topEn(GameTexts::kTopLevelCost.en);
    const std::string topZh(GameTexts::kTopLevelCost.zh);
    return {
        {"awardUI", "gold_label", "x20000", "x20000"},
        {"dailyUI", "gold_label", "1000", "1000"},
        // The most gold a player plausibly holds; the counter itself goes higher.
        {"equipUI", "goldNum", "9999999", "9999999"},
        {"equipUI", "upgradeCost", "30000", "30000"},
        {"equipUI", "upgradeCost", topEn, topZh},
        {"equipUI", "bulletsLabel", "999", "999"},
        {"equipUI", "fireRainLabel", "999", "999"},
        {"equipUI", "thunderLabel", "999", "999"},
        {"gameOver", "coinLabel", "99999", "99999"},
        {"gameOver", "timeLabel", "99:59", "99:59"},
        {"gameOver", "killLabel", "9999", "9999"},
        {"gameWin", "coinLabel", "99999", "99999"},
        {"gameWin", "timeLabel", "99:59", "99:59"},
        {"gameWin", "killLabel", "9999", "9999"},
    };
}

class TextFitTest : public ::testing::TestWithParam<const char*> {
protected:
    // Width of a node in its own space: its size, picture or text.
    double widthOf(const Json& node, const std::string& text) const
    {
        const std::string type = node.value("type", "");
        if (type == "TextBMFont") {
            return textWidth(font(node.value("font", "")), text) * scaleOf(node);
        }
        if (node.contains("size")) {
            return node["size"][0].get<double>() * scaleOf(node);
        }
        const std::string picture = node.value(type == "Button" ? "normal" : "image", "");
        return picture.empty() ? 0.0 : assets::pngSize(kRoot / lang() / "ui" / picture).w * scaleOf(node);
    }

    static double scaleOf(const Json& node)
    {
        if (!node.contains("scale")) {
            return 1.0;
        }
        return node["scale"].is_array() ? node["scale"][0].get<double>() : node["scale"].get<double>();
    }

    static double anchorXOf(const Json& node)
    {
        if (node.contains("anchor")) {
            return node["anchor"][0].get<double>();
        }
        return node.value("type", "") == "Panel" ? 0.0 : 0.5;
    }

    // Walks the tree, checking each text against its parent with `textOf` giving the text.
    template <typename TextOf>
    void checkTexts(const Json& node, const Span& parent, const std::string& where, const TextOf& textOf)
    {
        for (const Json& child : node.value("children", Json::array())) {
            const std::string name = child.value("name", "");
            const std::vector<std::string> texts = textOf(child);
            const double x = parent.left + child["position"][0].get<double>();
            for (const std::string& text : child.value("type", "") == "TextBMFont" ? texts : std::vector<std::string>{}) {
                const double w = widthOf(child, text);
                ASSERT_GE(w, 0.0) << where << name << ": the font lacks a character of '" << text << "'";
                const double left = x - anchorXOf(child) * w;
                EXPECT_GE(left, parent.left + kMargin) << where << name << " '" << text << "' starts outside its box";
                EXPECT_LE(left + w, parent.right - kMargin) << where << name << " '" << text << "' ends outside its box";
                ++_measured;
            }
            const double w = widthOf(child, "");
            const double left = x - anchorXOf(child) * w;
            checkTexts(child, {left, left + w}, where + name + "/", textOf);
        }
    }

    const std::map<char32_t, int>& font(const std::string& path) const
    {
        auto it = _fonts.find(path);
        if (it == _fonts.end()) {
            it = _fonts.emplace(path, advances(kRoot / lang() / "ui" / path)).first;
        }
        return it->second;
    }

    std::string lang() const { return GetParam(); }
    Json layout(const std::string& name) const
    {
        return treeOf(Json::parse(assets::readFile(kRoot / lang() / "ui/csb" / (name + ".csb")), nullptr, false));
    }
    // The node tree of a layout file.
    static Json treeOf(const Json& file) { return file.is_object() && file.contains("root") ? file["root"] : file; }
    static Span rootSpan(const Json& root) { return {0.0, root.contains("size") ? root["size"][0].get<double>() : 800.0}; }

    mutable std::map<std::string, std::map<char32_t, int>> _fonts;
    int _measured = 0;
};

// Every text a layout fixes fits the box it sits in.
TEST_P(TextFitTest, FixedTextsFitTheirBoxes)
{
    for (const auto& entry : fs::directory_iterator(kRoot / lang() / "ui/csb")) {
        const Json root = treeOf(Json::parse(assets::readFile(entry.path()), nullptr, false));
        ASSERT_FALSE(root.is_discarded()) << entry.path();
        checkTexts(root, rootSpan(root), entry.path().stem().string() + ": ", [](const Json& node) {
            return std::vector<std::string>{node.value("text", "")};
        });
    }
    EXPECT_GT(_measured, 10);
}

// The widest value each label is expected to show fits that label's box.
TEST_P(TextFitTest, LabelsFitTheirWidestValues)
{
    const bool english = lang() == "en";
    for (const Widest& w : widestValues()) {
        const Json root = layout(w.layout);
        ASSERT_FALSE(root.is_discarded()) << w.layout;
        const std::string widest = english ? w.en : w.zh;
        const int before = _measured;
        checkTexts(root, rootSpan(root), std::string(w.layout) + ": ", [&](const Json& node) {
            return node.value("name", "") == w.label ? std::vector<std::string>{widest} : std::vector<std::string>{};
        });
        EXPECT_GT(_measured, before) << w.layout << " has no label " << w.label;
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TextFitTest, ::testing::Values("en", "zh"));

} // namespace
