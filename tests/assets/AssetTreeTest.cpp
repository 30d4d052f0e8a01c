// Checks the generated asset tree against every name the game loads.
#include "AssetFiles.h"
#include "AssetNames.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// The macro comes from the build and points at the tree under test. The paths below are made by
// appending to it.
const fs::path kRoot = TANK_ASSET_ROOT;
// These are folder names in the tree as well as labels in failure messages.
constexpr const char* kLanguages[] = {"en", "zh"};

using assets::PictureSize;
using assets::pngSize;
using assets::readFile;

// The <dict> after <key>name</key> inside `dict`.
pugi::xml_node dictValue(pugi::xml_node dict, const std::string& name)
{
    // In a property list a key and its value are siblings, so the value is the node right after
    // the matching key, whatever its type. This relies on pugixml's default parsing, which drops
    // comments and blank text between elements.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        if (name == k.text().get()) {
            return k.next_sibling();
        }
    }
    // A null node can be used further without a check: its text reads as "" and its number as 0.
    // That is why callers can chain lookups and test only the final value.
    return {};
}

// Reads the frame names of an atlas and, if asked, the size of its picture. A plist that fails to
// load gives an empty set and leaves the size as the caller set it, so the caller has to check for
// emptiness.
std::set<std::string> atlasFrameNames(const fs::path& plist, PictureSize* sheet = nullptr)
{
    pugi::xml_document doc;
    std::set<std::string> names;
    if (!doc.load_file(plist.c_str())) {
        return names;
    }
    pugi::xml_node top = doc.child("plist").child("dict");
    pugi::xml_node frames = dictValue(top, "frames");
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        names.insert(k.text().get());
    }
    if (sheet != nullptr) {
        // The picture is named relative to the plist's own folder. One that is absent or not a PNG
        // comes back with zero size.
        const std::string texture = dictValue(dictValue(top, "metadata"), "textureFileName").text().get();
        *sheet = pngSize(plist.parent_path() / texture);
    }
    return names;
}

// The strings must equal the "type" values in the layout files. With no default case, compilers
// that check enum switches can warn when a Kind is added without one.
std::string kindName(assets::Kind k)
{
    switch (k) {
    case assets::Kind::Panel: return "Panel";
    case assets::Kind::Image: return "ImageView";
    case assets::Kind::Button: return "Button";
    case assets::Kind::Bar: return "LoadingBar";
    case assets::Kind::BmText: return "TextBMFont";
    case assets::Kind::Text: return "Text";
    case assets::Kind::List: return "ListView";
    case assets::Kind::Any: return "";
    }
    return "";
}

// A widget's children, by reference (an empty list when it has none).
const Json& childrenOf(const Json& node)
{
    // Static, because the function returns a reference: a local array would be gone by the time
    // the caller looped over it.
    static const Json kNone = Json::array();
    const auto it = node.find("children");
    return it == node.end() ? kNone : *it;
}

// Searches depth first, the node itself before its children, and returns the first widget with
// that name, or null. The pointer goes into the caller's document and is good only while that
// document lives unchanged.
const Json* findWidget(const Json& node, const std::string& name)
{
    if (node.value("name", "") == name) {
        return &node;
    }
    for (const Json& child : childrenOf(node)) {
        if (const Json* found = findWidget(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Gathers the file names used by a widget and everything below it. Bitmap fonts count too, and the
// set keeps a picture shared by several widgets from being checked twice.
void collectPictures(const Json& node, std::set<std::string>& out)
{
    for (const char* field : {"image", "normal", "pressed", "disabled", "backgroundImage", "font"}) {
        if (node.contains(field)) {
            out.insert(node[field].get<std::string>());
        }
    }
    for (const Json& child : childrenOf(node)) {
        collectPictures(child, out);
    }
}

// The last argument turns exceptions off, so bad JSON or an unreadable file gives a discarded
// value. Callers test is_object() before they use the result.
Json loadJson(const fs::path& path) { return Json::parse(readFile(path), nullptr, false); }

// Collects the character codes a text-format bitmap font describes. An unreadable file gives an
// empty set, so each lookup in it then fails.
std::set<char32_t> fontChars(const fs::path& fnt)
{
    std::set<char32_t> ids;
    std::istringstream in(readFile(fnt));
    std::string line;
    while (std::getline(in, line)) {
        // rfind with position 0 tests the start of the line, which keeps out the "chars count="
        // line.
        if (line.rfind("char id=", 0) == 0) {
            // The prefix is 8 characters long, and stoul stops at the first character that is not
            // a digit: "char id=65 x=2" gives 65.
            ids.insert(static_cast<char32_t>(std::stoul(line.substr(8))));
        }
    }
    return ids;
}

// Turns UTF-8 into code points so that they can be compared with font ids. The input must be
// well-formed, as the lead byte alone decides how many bytes are taken.
std::u32string decodeUtf8(const std::string& s)
{
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many bytes follow: none below 0xc0, one from 0xc0, two from 0xe0
        // and three from 0xf0.
        const int extra = b >= 0xf0 ? 3 : b >= 0xe0 ? 2
                                      : b >= 0xc0   ? 1
                                                    : 0;
        // The shift leaves only the payload bits of the lead byte: 0x1f, 0x0f or 0x07 for one, two
        // or three bytes to follow. For E7 B4 AF the lead gives 7, the next byte makes it 0x1F4
        // and the last 0x7D2F.
        char32_t c = extra == 0 ? b : (b & (0x3f >> extra));
        for (int k = 1; k <= extra; ++k) {
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        }
        out += c;
        i += extra + 1;
    }
    return out;
}

// Both languages' task.fnt must cover these names, the English one included. A name with a new
// character therefore needs a glyph in both fonts.
constexpr const char* kTaskNames[] = {
    // clang-format off
    "累计打落100架飞机", "累计消灭50个伞兵机器人", "累计开启急速模式达到10次", "累计使用烈焰爆击10次",
    "第一次成功领取每日任务的奖励", "首次购买金币", "首次购买礼包", "第一次成功升级一辆坦克", "将一辆坦克升到最高级",
    "成功购买第二辆坦克", "成功将第二辆坦克升到最高级", "成功购买第三辆坦克", "成功将第三辆坦克升到最高级",
    "第一次成功释放烈焰爆击", "任意关卡中累计打落飞机100架", "任意关卡中累计打落飞机150架",
    "任意关卡中累计打落飞机200架", "任意关卡中累计打落飞机300架", "打通第一大关", "打通第二大关",
    // clang-format on
};

} // namespace

// Uses EXPECT rather than ASSERT, so one run reports every absent file instead of stopping at the
// first.
TEST(AssetTree, EveryNamedFileExists)
{
    for (const std::string& f : assets::unprefixedFiles()) {
        EXPECT_TRUE(fs::is_regular_file(kRoot / f)) << f;
    }
    for (const char* lang : kLanguages) {
        for (const std::string& f : assets::languageFiles()) {
            EXPECT_TRUE(fs::is_regular_file(kRoot / lang / f)) << lang << "/" << f;
        }
    }
}

// Checks each atlas from both sides: the frames asked for are in it, and the frames it holds,
// asked for or not, lie within its picture.
TEST(AssetTree, AtlasesHoldEveryFrameInsideTheirSheet)
{
    for (const char* lang : kLanguages) {
        // Starts empty for each language, so a frame found only in the English atlases cannot
        // satisfy the Chinese ones.
        std::set<std::string> all;
        for (const assets::AtlasFrames& atlas : assets::atlasFrames()) {
            const fs::path plist = atlas.prefixed ? kRoot / lang / atlas.plist : kRoot / atlas.plist;
            PictureSize sheet;
            const std::set<std::string> names = atlasFrameNames(plist, &sheet);
            EXPECT_FALSE(names.empty()) << plist;
            EXPECT_GT(sheet.w, 0) << "sheet of " << plist;
            for (const std::string& frame : atlas.frames) {
                EXPECT_TRUE(names.count(frame)) << frame << " in " << plist;
            }
            all.insert(names.begin(), names.end());

            // Loaded a second time because atlasFrameNames returns names without their rectangles.
            pugi::xml_document doc;
            doc.load_file(plist.c_str());
            pugi::xml_node frames = dictValue(doc.child("plist").child("dict"), "frames");
            for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
                int x = 0, y = 0, w = 0, h = 0;
                const std::string rect = dictValue(k.next_sibling(), "frame").text().get();
                // The rectangle is text such as "{{2,4},{30,16}}", for x, y, width and height. A
                // failed parse ends the test, since the bounds check would otherwise judge
                // leftover zeros.
                ASSERT_EQ(std::sscanf(rect.c_str(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h), 4) << rect;
                // Touching the edge is allowed: x = 34 with w = 30 ends at 64 and fits a sheet 64
                // wide.
                EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= sheet.w && y + h <= sheet.h)
                    << k.text().get() << " " << rect << " in " << plist;
            }
        }
        for (const std::string& frame : assets::framesInSomeAtlas()) {
            EXPECT_TRUE(all.count(frame)) << lang << ": " << frame;
        }
    }
}

// Looks for the parent anywhere in the layout but for the child only directly beneath it, so
// moving a widget to another panel fails even when its name stays the same.
TEST(AssetTree, LayoutsHaveEveryChildWithItsKindAndParent)
{
    for (const char* lang : kLanguages) {
        std::map<std::string, Json> docs;
        for (const assets::Child& child : assets::layoutChildren()) {
            // Parses each layout once per language, however many of its children are listed.
            if (!docs.count(child.layout)) {
                docs[child.layout] = loadJson(kRoot / lang / "ui/csb" / (std::string(child.layout) + ".csb"));
            }
            const Json& doc = docs[child.layout];
            ASSERT_TRUE(doc.is_object() && doc.contains("root")) << lang << " " << child.layout;
            // "root" gets no special treatment: it is found by name like any other parent, so the
            // top widget must itself be named "root".
            const Json* parent = findWidget(doc["root"], child.parent);
            ASSERT_NE(parent, nullptr) << child.layout << ": parent " << child.parent;
            const Json* found = nullptr;
            // With two siblings of the same name, the last one is the one whose type is compared.
            for (const Json& c : childrenOf(*parent)) {
                if (c.value("name", "") == child.name) {
                    found = &c;
                }
            }
            ASSERT_NE(found, nullptr) << lang << " " << child.layout << ": " << child.name << " under " << child.parent;
            if (child.kind != assets::Kind::Any) {
                EXPECT_EQ(found->value("type", ""), kindName(child.kind)) << child.layout << ": " << child.name;
            }
        }
        // Card backs carry their card number as tag.
        const Json* award = &docs["awardUI"]["root"];
        // The document is there because the loop above loaded it, which needs at least one awardUI
        // entry in layoutChildren.
        for (int i = 1; i <= 5; ++i) {
            const Json* cover = findWidget(*award, "awardCover" + std::to_string(i));
            ASSERT_NE(cover, nullptr);
            // The default of -1 matches no card number, so a cover without a tag fails too.
            EXPECT_EQ(cover->value("tag", -1), i);
        }
    }
    // The copy without a language folder must be the English layout byte for byte, so the two have
    // to change together.
    EXPECT_EQ(readFile(kRoot / "ui/csb/awardUI.csb"), readFile(kRoot / "en/ui/csb/awardUI.csb"));
}

// Goes through the folder rather than the list of names, so a layout that no list mentions is
// checked as well. Any other kind of file placed there fails as bad JSON.
TEST(AssetTree, LayoutPicturesExistAndButtonsAreTouchable)
{
    for (const char* lang : kLanguages) {
        for (const fs::directory_entry& e : fs::directory_iterator(kRoot / lang / "ui/csb")) {
            const Json doc = loadJson(e.path());
            ASSERT_TRUE(doc.is_object()) << e.path();
            std::set<std::string> pictures;
            collectPictures(doc["root"], pictures);
            for (const std::string& p : pictures) {
                // Picture names are relative to the language's "ui" folder, not to the "csb"
                // folder the layout sits in.
                EXPECT_TRUE(fs::is_regular_file(kRoot / lang / "ui" / p)) << e.path().filename() << ": " << p;
            }
        }
        // Every button of every layout is at least 40 points on its short side.
        for (const fs::directory_entry& e : fs::directory_iterator(kRoot / lang / "ui/csb")) {
            const Json doc = loadJson(e.path());
            // A stack of pointers walks the whole tree without recursion. The order of visits does
            // not matter, and the pointers hold because doc is const and outlives the loop.
            std::vector<const Json*> stack{&doc["root"]};
            while (!stack.empty()) {
                const Json* node = stack.back();
                stack.pop_back();
                if (node->value("type", "") == "Button") {
                    // The size comes from the picture of the normal state. An absent picture
                    // measures 0 by 0 and so fails the check below.
                    const PictureSize s = pngSize(kRoot / lang / "ui" / node->value("normal", ""));
                    EXPECT_GE(std::min(s.w, s.h), 40) << e.path().filename() << ": " << node->value("name", "");
                }
                for (const Json& c : childrenOf(*node)) {
                    stack.push_back(&c);
                }
            }
        }
    }
}

// Follows the references inside a skeleton: bones must use frames from its own atlases, and
// movements must move bones it defines.
TEST(AssetTree, BossSkeletonsHaveMoveAndAttackOverTheirOwnFrames)
{
    for (const char* lang : kLanguages) {
        for (int i = 1; i <= 6; ++i) {
            const fs::path file = kRoot / lang / ("ui/boss/boss" + std::to_string(i) + ".ExportJson");
            const Json doc = loadJson(file);
            ASSERT_TRUE(doc.is_object()) << file;
            EXPECT_EQ(doc.value("name", ""), "boss" + std::to_string(i));
            // A boss may spread its frames over several atlases, so they are merged before any
            // bone is checked.
            std::set<std::string> frames;
            for (const Json& a : doc["atlases"]) {
                const std::set<std::string> names = atlasFrameNames(file.parent_path() / a.get<std::string>());
                frames.insert(names.begin(), names.end());
            }
            std::set<std::string> bones;
            for (const Json& bone : doc["bones"]) {
                bones.insert(bone["name"].get<std::string>());
                EXPECT_TRUE(frames.count(bone["frame"].get<std::string>())) << file << " " << bone["frame"];
            }
            std::set<std::string> movements;
            for (const Json& m : doc["movements"]) {
                movements.insert(m["name"].get<std::string>());
                // A movement without a duration reads as 0 and fails.
                EXPECT_GT(m.value("duration", 0.0), 0.0);
                for (const auto& [bone, keys] : m["bones"].items()) {
                    EXPECT_TRUE(bones.count(bone)) << file << " moves unknown bone " << bone;
                }
            }
            // The sets must be equal, so an extra movement fails just as an absent one does.
            EXPECT_EQ(movements, (std::set<std::string>{"move", "attack"})) << file;
        }
    }
}

TEST(AssetTree, FontsHoldEveryCharacterTheGameShows)
{
    // Checked in all three fonts, along with a few sample letters below.
    const std::string digits = "0123456789/:x";
    for (const char* lang : kLanguages) {
        const std::set<char32_t> task = fontChars(kRoot / lang / "ui/common/task.fnt");
        for (const char* name : kTaskNames) {
            for (char32_t c : decodeUtf8(name)) {
                EXPECT_TRUE(task.count(c)) << lang << " task.fnt lacks U+" << std::hex << static_cast<unsigned>(c);
            }
        }
        for (const char* font : {"gold.fnt", "award.fnt", "task.fnt"}) {
            const std::set<char32_t> ids = fontChars(kRoot / lang / "ui/common" / font);
            for (char c : digits) {
                EXPECT_TRUE(ids.count(static_cast<char32_t>(c))) << font << " lacks " << c;
            }
            EXPECT_TRUE(ids.count(U'A') && ids.count(U'z') && ids.count(U'!')) << font;
            // The garage writes its top-level cost in the gold font.
            for (char32_t c : decodeUtf8("满级")) {
                EXPECT_TRUE(ids.count(c)) << font << " lacks U+" << std::hex << static_cast<unsigned>(c);
            }
            // Cuts off the 4 characters of ".fnt", so "gold.fnt" asks for gold.png beside it.
            EXPECT_TRUE(fs::is_regular_file(kRoot / lang / "ui/common" / (std::string(font, 0, std::strlen(font) - 4) + ".png")));
        }
        // These two number strips are held to exact pixel sizes, so redrawing one at another scale
        // fails here.
        const PictureSize gold = pngSize(kRoot / lang / "ui/common/ui_gold_number_bar.png");
        EXPECT_EQ(gold.w, 150);
        EXPECT_EQ(gold.h, 20);
        const PictureSize comb = pngSize(kRoot / lang / "ui/mainUI/comb_number_bar.png");
        EXPECT_EQ(comb.w, 200);
        EXPECT_EQ(comb.h, 29);
    }
}

TEST(AssetTree, ItemTableHasEveryEntryInItsLanguage)
{
    for (const char* lang : kLanguages) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((kRoot / lang / "datas/fee.plist").c_str()));
        pugi::xml_node top = doc.child("plist").child("dict");
        // Item 4 has no entry here although it is among the offer pictures, and item 6 has an
        // entry but no picture.
        for (const char* id : {"1", "2", "3", "5", "6", "7", "8"}) {
            pugi::xml_node entry = dictValue(top, id);
            ASSERT_TRUE(entry) << lang << " item " << id;
            EXPECT_GT(dictValue(entry, "itemNum").text().as_int(), 0) << id;
            // The tag is checked apart from the value, because as_int() would read the same number
            // out of a string element.
            EXPECT_STREQ(dictValue(entry, "itemNum").name(), "integer");
            const std::string name = dictValue(entry, "name").text().get();
            EXPECT_FALSE(name.empty());
            EXPECT_FALSE(std::string(dictValue(entry, "detail").text().get()).empty());
            // The name counts as ascii when it has none of the listed characters; nothing else is
            // examined. English names must have none and Chinese names at least one, so a new
            // Chinese name may need a character added to this list.
            const bool ascii = decodeUtf8(name).find_first_of(U"烈雷导超金坦") == std::u32string::npos;
            EXPECT_EQ(ascii, std::string(lang) == "en") << lang << " " << name;
        }
        // The gold item buys itself for 3000 gold: more back would make gold from nothing.
        EXPECT_LE(dictValue(dictValue(top, "6"), "itemNum").text().as_int(), 3000);
    }
}

TEST(AssetTree, MapsGiveLevelsOfSixtyNinetyAndHundredTwentySeconds)
{
    constexpr double kSeconds[3] = {60, 90, 120};
    for (int m = 1; m <= 3; ++m) {
        const std::string n = std::to_string(m);
        const fs::path dir = kRoot / ("maps/map_" + n);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((dir / ("map_" + n + ".tmx")).c_str()));
        pugi::xml_node map = doc.child("map");
        // The map's width in pixels is its columns times the width of a tile.
        const int width = map.attribute("width").as_int() * map.attribute("tilewidth").as_int();
        // The level lasts while the map scrolls by at 40 pixels a second, less the 800 already on
        // screen at the start. A 60 second level is therefore 800 + 60 * 40 = 3200 pixels wide,
        // and the tolerance of 2 seconds allows 80 pixels either way.
        EXPECT_NEAR((width - 800) / 40.0, kSeconds[m - 1], 2.0) << "map " << m;
        EXPECT_EQ(map.attribute("height").as_int() * map.attribute("tileheight").as_int(), 480);
        EXPECT_TRUE(fs::is_regular_file(dir / map.child("tileset").child("image").attribute("source").as_string()));
        const std::string csv = map.child("layer").child("data").text().get();
        // There is one comma fewer than there are cells, so a comma after the last cell would make
        // the count one too high.
        EXPECT_EQ(std::count(csv.begin(), csv.end(), ',') + 1,
                  map.attribute("width").as_int() * map.attribute("height").as_int());

        const std::string sky = readFile(dir / ("sky_" + n + ".jpg"));
        ASSERT_GT(sky.size(), 3u);
        // Looks at the leading bytes, since a picture in another format could still be named .jpg.
        EXPECT_EQ(sky.substr(0, 3), "\xFF\xD8\xFF") << "sky " << m << " is a real JPEG";
        // The middle layer must be at least as wide as the 800 pixel screen.
        EXPECT_GE(pngSize(dir / ("middle_" + n + ".png")).w, 800);
    }
}

TEST(AssetTree, SoundsAreMp3AndMusicIsLong)
{
    for (const std::string& f : assets::unprefixedFiles()) {
        if (f.rfind("sounds/", 0) != 0) {
            continue;
        }
        const std::string bytes = readFile(kRoot / f);
        // Ends the test on a tiny or unreadable file, so that the bytes below can be indexed.
        ASSERT_GT(bytes.size(), 100u) << f;
        // MPEG-1 Layer III frame sync.
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF) << f;
        // The mask drops the lowest bit, which only says whether a checksum follows, so 0xFA and
        // 0xFB both pass. A file that opens with a tag instead of a frame fails.
        EXPECT_EQ(static_cast<unsigned char>(bytes[1]) & 0xFE, 0xFA) << f;
        const bool music = f.find("music") != std::string::npos;
        // 64 kbit/s mono: 8000 bytes a second.
        if (music) {
            // More than 80000 bytes, which is over ten seconds at that rate.
            EXPECT_GT(bytes.size(), 8000u * 10) << f;
        } else {
            // Less than 36000 bytes, which is four and a half seconds at that rate.
            EXPECT_LT(bytes.size(), 12000u * 3) << f;
        }
    }
}

TEST(AssetTree, ParticleDefinitionsUseKnownTextures)
{
    std::set<std::string> frames = atlasFrameNames(kRoot / "anims/particles/particle.plist");
    for (const char* name : {"missile_flare", "emission", "emission_part", "ui_logo_fire"}) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((kRoot / "anims/particles" / (std::string(name) + ".plist")).c_str())) << name;
        pugi::xml_node top = doc.child("plist").child("dict");
        EXPECT_GT(dictValue(top, "maxParticles").text().as_int(), 0) << name;
        EXPECT_GT(dictValue(top, "particleLifespan").text().as_double(), 0) << name;
        // The texture is looked up as a frame of the particle atlas, not as a picture file of its
        // own.
        EXPECT_TRUE(frames.count(dictValue(top, "textureFileName").text().get())) << name;
    }
}

// Generating again gives the same bytes (a few seconds: one more run of the generator).
TEST(AssetTree, GenerationIsDeterministic)
{
    // The process id keeps runs that go at the same time apart, and the folder is cleared first in
    // case an earlier run left one with the same id.
    const fs::path again = fs::temp_directory_path() / ("assetgen-check-" + std::to_string(::getpid()));
    fs::remove_all(again);
    // The variable hands the generator a suppression list for the leak sanitizer. The paths are
    // quoted so that spaces in them survive the shell.
    const std::string command = std::string("LSAN_OPTIONS=suppressions=\"") + TANK_ASSETGEN_LSAN + "\" \"" +
                                TANK_ASSETGEN + "\" \"" + again.string() + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::size_t compared = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(kRoot)) {
        if (!e.is_regular_file()) {
            continue;
        }
        const fs::path rel = fs::relative(e.path(), kRoot);
        // A file the second run did not write reads as empty, so it shows up as a difference from
        // one with content.
        EXPECT_EQ(readFile(e.path()), readFile(again / rel)) << rel;
        ++compared;
    }
    // Guards against an empty pass: with few or no files under the root, the loop would find
    // nothing that differs.
    EXPECT_GT(compared, 400u);
    fs::remove_all(again);
}
