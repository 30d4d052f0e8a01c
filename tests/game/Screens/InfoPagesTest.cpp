/*
 * Checks the how-to-play and credits pages on the generated resources, and the credits list
 * against the LICENSE file. The how-to-play tests hand HowToPlayLayer a bindings source, a
 * function from a key to its key names and pad names, and compare the rows or drawn labels that
 * come of it. The closing test puts each page on the fixture's running scene and watches it leave.
 * The bindings source, the version and the menu focus are static state, so TearDown puts them back
 * for the next test.
 */
#include "Input/MenuFocus.h"
#include "Screens/CreditsLayer.h"
#include "Screens/HowToPlayLayer.h"
#include "Screens/InfoPages.h"
#include "Systems/CreditsList.h"
#include "Systems/LanguagePath.h"

#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/ResourceFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The pages of the generated game over an empty screen, as the title opens them.
class InfoPagesTest : public testing_support::ResourceFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, and the scene runs before the menu focus is installed,
        // so pages added later join a running scene.
        ResourceFixture::SetUp();
        languagePath = "en/";
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene.get());
        MenuFocus::getInstance().install();
    }
    void TearDown() override
    {
        // Focus, source and version outlive a test, so whatever one test left would show in the
        // next.
        MenuFocus::getInstance().forget();
        HowToPlayLayer::setBindingsSource(nullptr);
        CreditsLayer::setVersion({});
        scene = nullptr;
        ResourceFixture::TearDown();
    }

    eng::Ptr<eng::Scene> scene;
};

// The window's default bindings, and a pad when one is connected.
HowToPlayLayer::Bound defaults(eng::KeyCode key, bool pad)
{
    using K = eng::KeyCode;
    // Names stand in order of preference: a row shows the first two, so Escape, Backspace and AC
    // Back give "Esc Bksp". at() throws for a key that is not here, so a control row with a new
    // key needs an entry.
    const std::map<K, HowToPlayLayer::Bound> table{
        {K::Left, {{"Left", "A"}, {"dpleft"}}},
        {K::Right, {{"Right", "D"}, {"dpright"}}},
        {K::Up, {{"Up", "W"}, {"dpup"}}},
        {K::Down, {{"Down", "S"}, {"dpdown"}}},
        {K::Action1, {{"1", "J"}, {"x"}}},
        {K::Action2, {{"2", "K"}, {"y"}}},
        {K::Action3, {{"3", "L"}, {"rightshoulder"}}},
        {K::Pause, {{"P"}, {"start"}}},
        {K::Back, {{"Escape", "Backspace", "AC Back"}, {"b"}}},
        {K::Enter, {{"Space", "Return"}, {"a"}}},
        {K::Mute, {{"M"}, {}}},
    };
    // A copy, because the table is const and the pad names may be cleared below.
    HowToPlayLayer::Bound bound = table.at(key);
    if (!pad) {
        bound.pad.clear();
    }
    return bound;
}

// The rows read the bindings in force: keys always, the pad's glyphs only with a pad; two
// keys at most, the four directions as one; a rebound key shows as rebound.
TEST_F(InfoPagesTest, HowToPlayWritesTheBindingsInForceWithPadGlyphsWhileAPadIsConnected)
{
    // The expected rows stand in the order of the page's control rows and are compared by index.
    struct Case {
        const char* name;
        HowToPlayLayer::BindingsSource source;
        std::vector<HowToPlayLayer::Row> rows;
    };
    // The first row joins four keys in the order left, right, up, down: their first names become
    // the arrows, and their second names A, D, W, S become ADWS. The four dpad directions together
    // shrink to one cross. Mute has no pad name in the table, so its pad text is empty even with a
    // pad.
    const std::vector<Case> cases{
        {"keyboard only",
         [](eng::KeyCode key) { return defaults(key, false); },
         {{"←→↑↓ ADWS", ""},
          {"1 J", ""},
          {"2 K", ""},
          {"3 L", ""},
          {"P", ""},
          {"Esc Bksp", ""},
          {"Space Enter", ""},
          {"M", ""}}},
        {"a pad connected",
         [](eng::KeyCode key) { return defaults(key, true); },
         {{"←→↑↓ ADWS", "✚"},
          {"1 J", "Ⓧ"},
          {"2 K", "Ⓨ"},
          {"3 L", "RB"},
          {"P", "START"},
          {"Esc Bksp", "Ⓑ"},
          {"Space Enter", "Ⓐ"},
          {"M", ""}}},
        {"rebound",
         [](eng::KeyCode key) {
             HowToPlayLayer::Bound bound = defaults(key, true);
             if (key == eng::KeyCode::Action1) {
                 bound = {{"Q"}, {"leftshoulder"}};
             }
             // With up moved off the dpad, one cross no longer covers the four directions, so they
             // are written out in turn: left and right as cross and arrow, leftstick by its name
             // in capitals, then down. The keys column does not change.
             if (key == eng::KeyCode::Up) {
                 bound.pad = {"leftstick"};
             }
             return bound;
         },
         {{"←→↑↓ ADWS", "✚←✚→LEFTSTICK✚↓"},
          {"Q", "LB"},
          {"2 K", "Ⓨ"},
          {"3 L", "RB"},
          {"P", "START"},
          {"Esc Bksp", "Ⓑ"},
          {"Space Enter", "Ⓐ"},
          {"M", ""}}},
        {"no bindings known", nullptr, std::vector<HowToPlayLayer::Row>(InfoPages::kControlRows.size())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The source replaces the one from the case before. The null source of the last case must
        // still give a row for each control, with both texts empty.
        HowToPlayLayer::setBindingsSource(c.source);
        const std::vector<HowToPlayLayer::Row> rows = HowToPlayLayer::rows();
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].keys, c.rows[i].keys) << "row " << i;
            EXPECT_EQ(rows[i].pad, c.rows[i].pad) << "row " << i;
        }
    }
}

// Every row's text is drawn, from the generated font, inside its column of the box.
TEST_F(InfoPagesTest, TheRowsFitTheirColumns)
{
    // Whatever the key, the source gives the same two long names, and it fills the pad column as
    // well, so one page tests both columns.
    HowToPlayLayer::setBindingsSource([](eng::KeyCode key) {
        HowToPlayLayer::Bound bound = defaults(key, true);
        bound.keys = {"Keypad Enter", "Right Shift"}; // the longest names a player may bind
        return bound;
    });
    const eng::Ptr<HowToPlayLayer> page = HowToPlayLayer::create();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->getKeyLabels().size(), InfoPages::kControlRows.size());
    for (const auto& [labels, left, width] :
         {std::tuple{&page->getKeyLabels(), InfoPages::kKeysX, InfoPages::kKeysWidth},
          std::tuple{&page->getPadLabels(), InfoPages::kPadX, InfoPages::kPadWidth}}) {
        for (const eng::LabelBMFont* label : *labels) {
            const eng::Rect box = label->getBoundingBox();
            // Half a unit of slack on either side keeps rounding in the box from failing the test.
            EXPECT_GE(box.getMinX(), left - 0.5f) << label->getString();
            EXPECT_LE(box.getMaxX(), left + width + 0.5f) << label->getString();
            // An empty label, such as the pad text of mute, has no width to check.
            if (!label->getString().empty()) {
                EXPECT_GT(box.size.width, 0.0f) << label->getString() << ": the font has its characters";
            }
        }
    }
}

// Both pages stand over the screen and go with Back, by key or by their button; the screen
// under them stays.
TEST_F(InfoPagesTest, BothPagesCloseByBackAndByTheirButton)
{
    // Pass 0 closes by the Back key, pass 1 by the button. The inner list is built anew in each
    // pass, so a page that was closed is not used again.
    for (int byButton = 0; byButton < 2; ++byButton) {
        for (const eng::Ptr<InfoPageLayer>& page :
             {eng::Ptr<InfoPageLayer>(HowToPlayLayer::create()), eng::Ptr<InfoPageLayer>(CreditsLayer::create())}) {
            ASSERT_TRUE(page);
            scene->addChild(page, InfoPageLayer::kZOrder);
            step(2);
            EXPECT_EQ(MenuFocus::front(), page->getPage());
            ASSERT_NE(page->getBackButton(), nullptr);
            if (byButton == 1) {
                page->getBackButton()->press();
            } else {
                eng::Director::getInstance()->getEventDispatcher()->dispatchBackKey();
            }
            step(1);
            // The list still holds a reference, so the page can be asked for its parent after it
            // has left the scene.
            EXPECT_EQ(page->getParent(), nullptr);
            EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), scene.get());
        }
    }
}

TEST_F(InfoPagesTest, CreditsNameTheVersionTheProgramSet)
{
    // Set before the page is created, because the label's text is read right after create().
    CreditsLayer::setVersion("1.2.3");
    const eng::Ptr<CreditsLayer> page = CreditsLayer::create();
    ASSERT_TRUE(page);
    ASSERT_NE(page->getVersionLabel(), nullptr);
    EXPECT_EQ(page->getVersionLabel()->getString(), "Version 1.2.3");
    // An empty version gives an empty text, not a lone "Version ".
    CreditsLayer::setVersion({});
    EXPECT_EQ(CreditsLayer::versionText(), "");
}

// The Credits page and LICENSE say the same: every entry of the list is in LICENSE as
// written there, and LICENSE lists nothing more.
TEST(CreditsList, IsTheListInLicense)
{
    std::ifstream in(std::string(TANK_SOURCE_DIR) + "/LICENSE");
    ASSERT_TRUE(in.is_open());
    std::stringstream text;
    text << in.rdbuf();
    std::string flat;
    int items = 0;
    // Cuts leading spaces and joins the lines with one space, so an entry wrapped as "- Name
    // (Debian package x):" and "  MIT." is found as one string.
    std::istringstream lines(text.str());
    for (std::string line; std::getline(lines, line);) {
        // Counts a line that has the dash in its first column; an indented dash is taken as part
        // of a wrapped entry.
        items += line.rfind("- ", 0) == 0 ? 1 : 0;
        const std::size_t start = line.find_first_not_of(' ');
        flat += (flat.empty() ? "" : " ") + (start == std::string::npos ? std::string() : line.substr(start));
    }
    EXPECT_NE(flat.find(CreditsList::kCopyright), std::string::npos);
    EXPECT_NE(flat.find(CreditsList::kGameLicence), std::string::npos);
    int listed = 0;
    const auto check = [&](const auto& entries) {
        for (const CreditsList::Entry& e : entries) {
            const std::string item = "- " + std::string(e.name) + " (Debian package " + std::string(e.package) +
                                     "): " + std::string(e.licence) + ".";
            EXPECT_NE(flat.find(item), std::string::npos) << item;
            ++listed;
        }
    };
    check(CreditsList::kFonts);
    check(CreditsList::kLibraries);
    // The entries were each found above, so equal counts leave no item in LICENSE beyond them.
    EXPECT_EQ(items, listed) << "LICENSE lists what the Credits page does not";
}

} // namespace
