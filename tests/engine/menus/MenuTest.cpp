/*
 * Checks menus of picture buttons: how items are laid out, which item a touch selects, and when a
 * release activates it. The fixture runs a scene and writes two button pictures; touches go in
 * through an input driver, and the items' callbacks append their tags to a shared list. Comparing
 * that list at the end shows both which items fired and in what order.
 */
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemImage.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MissingResources.h"
#include "engine/scene/Scene.h"
#include "tests/support/InputDriver.h"
#include "tests/support/ResourceFixture.h"

namespace {

using eng::Menu;
using eng::MenuItemImage;
using eng::Vec2;

class MenuTest : public testing_support::ResourceFixture {
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        eng::FileUtils::getInstance()->addSearchPath(writableDir().string());
        writeFile("btn.png", testing_support::solidPng(100, 40));
        writeFile("btn_down.png", testing_support::solidPng(100, 40, 0, 0, 0));
        scene = eng::Scene::create();
        director().runWithScene(scene);
    }
    // The callback's sender is the item itself, which the downcasts rely on. It captures the
    // fixture, so an item must not be activated after the fixture is gone.
    eng::Ptr<MenuItemImage> item(int tag)
    {
        auto i = MenuItemImage::create("btn.png", "btn_down.png", [this](eng::Ref* sender) {
            activated.push_back(static_cast<eng::Node*>(static_cast<MenuItemImage*>(sender))->getTag());
        });
        i->setTag(tag);
        return i;
    }

    eng::Ptr<eng::Scene> scene;
    std::vector<int> activated;
    testing_support::InputDriver input;
};

TEST_F(MenuTest, ColumnIsCentredOnTheMenuOrigin)
{
    auto a = item(1);
    auto b = item(2);
    auto c = item(3);
    // Scaling makes the 100 x 40 buttons 90 x 36, and the layout has to use the scaled size. In
    // the row without padding the centres are therefore 90 apart, not 100.
    for (auto* i : {a.get(), b.get(), c.get()}) {
        i->setScale(0.9f);
    }
    auto menu = Menu::create(a.get(), b.get(), c.get());
    menu->setPosition(400, 480 / 3.5f);
    menu->alignItemsVerticallyWithPadding(10);
    // Three rows of 36 with two gaps of 10: 128 high.
    EXPECT_FLOAT_EQ(a->getPositionY(), 64 - 18);
    EXPECT_FLOAT_EQ(b->getPositionY(), 0);
    EXPECT_FLOAT_EQ(c->getPositionY(), -46);
    EXPECT_FLOAT_EQ(a->getPositionX(), 0);
    menu->alignItemsHorizontallyWithPadding(0);
    EXPECT_FLOAT_EQ(a->getPositionX(), -90);
    EXPECT_FLOAT_EQ(c->getPositionX(), 90);
}

TEST_F(MenuTest, TapActivatesTheItemUnderTheFinger)
{
    auto a = item(1);
    auto b = item(2);
    auto menu = Menu::create(a.get(), b.get());
    menu->alignItemsVerticallyWithPadding(10); // a centred at (400, 265), b at (400, 215)
    scene->addChild(menu);

    // Item a covers y 245 to 285 and b 195 to 235, both x 350 to 450. So y 270 hits a, and the
    // later tap at (430, 200) hits b away from its centre.
    input.touchBegan({400, 270});
    EXPECT_TRUE(a->isSelected());
    EXPECT_TRUE(a->getSelectedImage()->isVisible());
    EXPECT_FALSE(a->getNormalImage()->isVisible());
    input.touchEnded({400, 270});
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(a->getNormalImage()->isVisible());
    input.tap({430, 200});
    input.tap({400, 100}); // outside every item
    EXPECT_EQ(activated, (std::vector<int>{1, 2}));
}

TEST_F(MenuTest, SlidingOffAnItemOrCancellingDoesNotActivate)
{
    auto a = item(1);
    auto b = item(2);
    auto menu = Menu::create(a.get(), b.get());
    menu->alignItemsVerticallyWithPadding(10);
    scene->addChild(menu);

    input.touchBegan({400, 270});
    input.touchMoved({400, 400});
    EXPECT_FALSE(a->isSelected());
    input.touchEnded({400, 400});
    input.touchBegan({400, 270});
    input.touchMoved({400, 210}); // onto b: b is selected instead, and activated on release
    EXPECT_TRUE(b->isSelected());
    input.touchEnded({400, 210});
    input.touchBegan({400, 270});
    // A cancelled touch ends on a without firing it, so the slide onto b leaves the only entry in
    // the list.
    input.touchCancelled({400, 270});
    EXPECT_EQ(activated, (std::vector<int>{2}));
}

TEST_F(MenuTest, DisabledHiddenOrRemovedMenusIgnoreTouches)
{
    auto a = item(1);
    auto menu = Menu::create(a.get());
    scene->addChild(menu);
    // The single item sits at the menu's origin, (400, 240). Each obstacle is undone before the
    // next is set, so a tap tests one cause at a time; of the five taps only the fourth, with
    // everything enabled and visible, may register.
    a->setEnabled(false);
    input.tap({400, 240});
    a->setEnabled(true);
    menu->setVisible(false);
    input.tap({400, 240});
    menu->setVisible(true);
    menu->setEnabled(false);
    input.tap({400, 240});
    menu->setEnabled(true);
    input.tap({400, 240});
    menu->removeFromParent();
    input.tap({400, 240});
    EXPECT_EQ(activated, (std::vector<int>{1}));
}

TEST_F(MenuTest, MissingPicturesAreRecorded)
{
    EXPECT_FALSE(MenuItemImage::create("gone.png", "btn_down.png"));
    EXPECT_TRUE(eng::MissingResources::contains("gone.png"));
    // Without its normal picture no item is made, but without the pressed one it still works and
    // keeps showing the normal picture when selected.
    auto fallback = MenuItemImage::create("btn.png", "gone_down.png");
    ASSERT_TRUE(fallback);
    EXPECT_TRUE(eng::MissingResources::contains("gone_down.png"));
    fallback->selected();
    EXPECT_TRUE(fallback->getNormalImage()->isVisible());
    EXPECT_EQ(fallback->getContentSize(), eng::Size(100, 40));
}

} // namespace
