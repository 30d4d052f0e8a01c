/*
 * Checks how layout files turn into widget trees. The main test loads the example printed in the
 * format document, so the document and the loader cannot drift apart unnoticed. The others use
 * short JSON texts to tell two kinds of trouble apart: a bad child or field is listed in
 * getProblems and the rest is still built, while a file that gives no root yields null and is
 * recorded in MissingResources.
 */
#include "engine/platform/FileUtils.h"
#include "engine/platform/MissingResources.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextBMFont.h"
#include "tests/engine/ui/DocExample.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <typeindex>

using namespace eng;
using namespace eng::ui;

namespace {

class LayoutLoaderTest : public ui_test::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // These are the pictures and fonts the documented example needs. One that is absent shows
        // up as a failure in the main test, so a new asset in the example has to be added here as
        // well.
        writePng("en/ui/mainUI/top_bg.png", 800, 80);
        writePng("en/ui/mainUI/hp_bar.png", 200, 12);
        writePng("en/ui/mainUI/btn_menu.png", 60, 40);
        writePng("en/ui/mainUI/btn_menu_down.png", 60, 40);
        writePng("en/ui/common/btn.png", 120, 50);
        writePng("en/ui/common/btn_off.png", 120, 50);
        writePng("en/ui/common/switch_on.png", 70, 30);
        writePng("en/ui/common/row.png", 40, 30);
        writeFont("en/ui/common/gold.fnt");
        writeFont("en/ui/common/task.fnt", 20);
    }
    // If the heading is not found in the document, formatsExample returns an empty text, the load
    // gives null and the caller's ASSERT_TRUE stops the test.
    Ptr<Node> loadExample()
    {
        writeTempFile("en/ui/csb/mainUI.csb", ui_test::formatsExample("## Layout file"));
        return LayoutLoader::createNode("en/ui/csb/mainUI.csb");
    }
};

// Finds a widget by name anywhere below root and checks its exact type and its parent's name. It
// uses EXPECT because ASSERT macros return without a value and so cannot stand in a function that
// returns a pointer. Null means the widget is absent or cannot be cast to W; the caller tests for
// it before use.
template <typename W>
W* expectWidget(const Node* root, const std::string& name, const std::string& parentName)
{
    Node* node = root->findDescendantByName(name);
    EXPECT_NE(node, nullptr) << name;
    if (node == nullptr) {
        return nullptr;
    }
    // typeid compares the exact class, where dynamic_cast alone would also accept a class derived
    // from W.
    EXPECT_EQ(std::type_index(typeid(*node)), std::type_index(typeid(W))) << name;
    EXPECT_EQ(node->getParent() ? node->getParent()->getName() : "", parentName) << name;
    return dynamic_cast<W*>(node);
}

TEST_F(LayoutLoaderTest, TheDocumentedExampleBuildsEveryWidgetInItsPlace)
{
    Ptr<Node> root = loadExample();
    ASSERT_TRUE(root);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(LayoutLoader::getProblems().empty()) << LayoutLoader::getProblems().front();
    // One failure for each name shows every absent asset in a single run.
    for (const std::string& name : MissingResources::names()) {
        ADD_FAILURE() << name;
    }
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getContentSize(), Size(800, 480));

    auto* bg = expectWidget<ImageView>(root, "mainBg", "root");
    auto* hp = expectWidget<LoadingBar>(root, "playerHp", "mainBg");
    auto* boss = expectWidget<LoadingBar>(root, "bossHp", "mainBg");
    auto* menu = expectWidget<Button>(root, "mainBtn", "mainBg");
    auto* gold = expectWidget<TextBMFont>(root, "goldText", "mainBg");
    auto* pause = expectWidget<Layout>(root, "pause_bg", "root");
    auto* resume = expectWidget<Button>(root, "resumeBtn", "pause_bg");
    auto* time = expectWidget<Text>(root, "timeLabel", "pause_bg");
    auto* sound = expectWidget<ImageView>(root, "soundBtn", "pause_bg");
    auto* list = expectWidget<ListView>(root, "taskList", "pause_bg");
    auto* row1 = expectWidget<ImageView>(root, "row1", "taskList");
    // Everything below dereferences these pointers, so the test stops here if one is null.
    ASSERT_TRUE(bg && hp && boss && menu && gold && pause && resume && time && sound && list && row1);

    EXPECT_EQ(bg->getContentSize(), Size(800, 80));
    // Centred at y = 440 and 80 tall, the bar covers 400 to 480, the top of the screen.
    EXPECT_EQ(bg->getPosition(), Vec2(400, 440));
    EXPECT_EQ(bg->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(hp->getPercent(), 100.0f);
    EXPECT_EQ(boss->getPercent(), 40.0f);
    EXPECT_EQ(boss->getDirection(), LoadingBar::Direction::Right);
    EXPECT_FALSE(boss->isVisible());
    EXPECT_EQ(menu->getContentSize(), Size(60, 40));
    EXPECT_TRUE(menu->isTouchEnabled());
    // bg and soundBtn are both ImageViews, yet only the second takes touches, so the setting does
    // not follow from the type.
    EXPECT_FALSE(bg->isTouchEnabled());
    EXPECT_EQ(gold->getString(), "0");

    EXPECT_EQ(pause->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(pause->getLocalZOrder(), 5);
    ASSERT_TRUE(pause->getBackgroundColor());
    EXPECT_EQ(*pause->getBackgroundColor(), Color4B(0, 0, 0, 160));
    EXPECT_EQ(resume->getTag(), 3);
    EXPECT_FALSE(resume->isBright());
    // A button that is not bright must also show its disabled look, not merely carry the flag.
    EXPECT_EQ(resume->getLook(), Button::Look::Disabled);
    EXPECT_EQ(resume->getTitleText(), "go");
    EXPECT_FLOAT_EQ(resume->getScaleX(), 0.9f);
    EXPECT_EQ(time->getString(), "0:00");
    EXPECT_EQ(time->getFontSize(), 40.0f);
    EXPECT_EQ(time->getTextColor(), Color3B(255, 220, 0));
    EXPECT_TRUE(sound->isTouchEnabled());
    EXPECT_EQ(sound->getRotation(), 10.0f);
    EXPECT_EQ(sound->getOpacity(), 200);
    EXPECT_EQ(sound->getColor(), Color3B(255, 128, 128));
    EXPECT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(list->getItemsMargin(), 4.0f);
    EXPECT_TRUE(row1->isScale9Enabled());
    // No picture written in SetUp measures 300 x 43, so this size cannot have been taken from one.
    EXPECT_EQ(row1->getContentSize(), Size(300, 43));
}

TEST_F(LayoutLoaderTest, PicturesFallBackToTheSearchPaths)
{
    writePng("shared/pic.png", 16, 8);
    // The picture exists only under shared, which is relative to the resource root that UiFixture
    // sets to the writable folder.
    FileUtils::getInstance()->addSearchPath("shared");
    writeTempFile("en/ui/csb/a.csb", R"({"root": {"type": "ImageView", "name": "pic", "image": "pic.png"}})");
    Ptr<Node> root = LayoutLoader::createNode("en/ui/csb/a.csb");
    ASSERT_TRUE(root);
    // The layout gives no size, so the widget takes the picture's.
    EXPECT_EQ(root->getContentSize(), Size(16, 8));
}

TEST_F(LayoutLoaderTest, BadWidgetsAndFieldsAreReportedAndSkipped)
{
    // Each entry is wrong in its own way: an unknown type, a button whose position, tag, enabled
    // and scale have the wrong form, an object without a type, and a bare number.
    const std::string json = R"({"root": {"type": "Panel", "name": "root", "size": [10, 10], "children": [
        {"type": "Slider", "name": "odd", "children": [{"type": "Button", "name": "inner"}]},
        {"type": "Button", "name": "ok", "position": "left", "tag": "x", "enabled": 1,
         "normal": "missing.png", "scale": [1, 2, 3]},
        {"name": "noType"},
        7
    ]}})";
    Ptr<Node> root = LayoutLoader::createNodeFromString(json);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getChildrenCount(), 1u);
    // A skipped widget takes its children with it, even valid ones, and they add no problems of
    // their own.
    EXPECT_EQ(root->findDescendantByName("inner"), nullptr);
    auto* ok = dynamic_cast<Button*>(root->getChildByName("ok"));
    ASSERT_NE(ok, nullptr);
    // A field that cannot be read leaves the default in place: position (0, 0), tag -1, enabled,
    // scale 1.
    EXPECT_EQ(ok->getPosition(), Vec2());
    EXPECT_EQ(ok->getTag(), -1);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(ok->getScaleY(), 1.0f);
    // An absent picture is recorded here and is not among the seven problems counted below.
    EXPECT_TRUE(MissingResources::contains("missing.png"));
    // Slider, noType, 7, and four wrong fields.
    EXPECT_EQ(LayoutLoader::getProblems().size(), 7u);
}

TEST_F(LayoutLoaderTest, MissingOrDamagedFilesGiveNullAndAreRecorded)
{
    // In order: JSON cut off midway, no text at all, an array where an object is due, an object
    // without a root, and a root of unknown type. An unknown type is merely skipped in a child,
    // but at the root nothing is left to return.
    const std::vector<std::pair<std::string, std::string>> files{
        {"en/ui/csb/cut.csb", R"({"root": {"type": "Panel", "chil)"},
        {"en/ui/csb/empty.csb", ""},
        {"en/ui/csb/list.csb", "[1, 2]"},
        {"en/ui/csb/noroot.csb", R"({"version": 1})"},
        {"en/ui/csb/badroot.csb", R"({"root": {"type": "Gauge"}})"},
    };
    for (const auto& [path, text] : files) {
        writeTempFile(path, text);
        EXPECT_FALSE(LayoutLoader::createNode(path)) << path;
        EXPECT_TRUE(MissingResources::contains(path)) << path;
    }
    EXPECT_FALSE(LayoutLoader::createNode("en/ui/csb/none.csb"));
    EXPECT_TRUE(MissingResources::contains("en/ui/csb/none.csb"));
}

} // namespace
