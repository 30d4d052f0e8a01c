/*
 * Feeds damaged map, particle, font, layout and armature data to their readers, mostly as strings
 * built in place. Each test starts from input that is valid but for one fault, so a refusal or
 * repair can be put down to that fault. Two channels carry the reports: LoadProblems is shared by
 * the whole process and is cleared before each load, while the layout loader and the armature
 * reader keep their problems in lists of their own. The expected words are fragments of messages,
 * so rewording a message can break a test.
 */
#include "engine/armature/ArmatureData.h"
#include "engine/labels/BMFontConfiguration.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/LoadProblems.h"
#include "engine/tilemap/TMXParser.h"
#include "engine/ui/LayoutLoader.h"
#include "tests/support/EngineFixture.h"

#include <cmath>
#include <limits>

namespace {

using eng::LoadProblems;

// Damaged files the readers once crashed on, allocated without bound for, or converted
// out of range: each is refused or repaired, with a problem saying what was wrong.
class DamagedFilesTest : public testing_support::EngineFixture {};

// Joins the pieces unescaped and in the order tileset, layer; either may be an empty string.
std::string map(const std::string& mapAttributes, const std::string& tileset, const std::string& layer)
{
    return "<map orientation=\"orthogonal\" " + mapAttributes + ">" + tileset + layer + "</map>";
}

// The 64 x 32 image holds two tiles of 32 x 32, so with firstgid 1 the valid tile numbers are 1
// and 2, the ones kLayer uses.
const std::string kTileset = "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"32\" tileheight=\"32\">"
                             "<image source=\"t.png\" width=\"64\" height=\"32\"/></tileset>";
const std::string kSmall = "width=\"2\" height=\"1\" tilewidth=\"32\" tileheight=\"32\"";
const std::string kLayer = "<layer name=\"g\" width=\"2\" height=\"1\"><data encoding=\"csv\">1,2</data></layer>";

TEST_F(DamagedFilesTest, ImpossibleMapsAreRefusedBeforeAnythingIsAllocated)
{
    // The problem text matters as much as the refusal: it shows that the map was turned down for
    // the fault meant here and not for another.
    struct Case {
        const char* name;
        std::string xml;
        const char* problem;
    };
    // The first layer claims 100000 x 100000 = 10^10 tiles, more than 32 bits can count, while its
    // data is a few characters long. The last one lists three tiles for a layer of 2 x 1.
    const std::vector<Case> cases{
        {"layer of 10^10 compressed tiles", map(kSmall, kTileset, "<layer name=\"g\" width=\"100000\" height=\"100000\">"
                                                                  "<data encoding=\"base64\" compression=\"zlib\">eJwDAAAAAAE=</data></layer>"),
         "impossible size"},
        {"map pixels beyond int", map("width=\"99999\" height=\"1\" tilewidth=\"4096\" tileheight=\"32\"", kTileset, ""),
         "pixels across"},
        {"negative tile size", map("width=\"2\" height=\"1\" tilewidth=\"-32\" tileheight=\"32\"", kTileset, kLayer),
         "out of reason"},
        {"more tiles than the layer holds",
         map(kSmall, kTileset, "<layer name=\"g\" width=\"2\" height=\"1\"><data encoding=\"csv\">1,2,1</data></layer>"),
         "does not hold"},
    };
    for (const Case& c : cases) {
        // Problems pile up in one shared list, so without this a message from an earlier case
        // could satisfy the check.
        LoadProblems::clear();
        EXPECT_FALSE(eng::TMXParser::parse(c.xml)) << c.name;
        EXPECT_TRUE(LoadProblems::mentions(c.problem)) << c.name;
    }
}

TEST_F(DamagedFilesTest, BadTileSetsAreSkippedAndANanOpacityIsOpaque)
{
    const std::vector<std::string> badSets{
        // Spacing of minus the tile width once divided by zero while drawing.
        "<tileset firstgid=\"1\" name=\"s\" tilewidth=\"32\" tileheight=\"32\" spacing=\"-32\">"
        "<image source=\"t.png\"/></tileset>",
        "<tileset firstgid=\"1\" name=\"m\" tilewidth=\"32\" tileheight=\"32\" margin=\"-5\">"
        "<image source=\"t.png\"/></tileset>",
        "<tileset firstgid=\"1\" name=\"c\" tilewidth=\"32\" tileheight=\"32\" columns=\"-1\">"
        "<image source=\"t.png\"/></tileset>",
    };
    // A bad tileset costs only itself: the map still loads, with no tilesets, although its layer
    // goes on naming tiles 1 and 2.
    for (const std::string& set : badSets) {
        LoadProblems::clear();
        const auto info = eng::TMXParser::parse(map(kSmall, set, kLayer));
        ASSERT_TRUE(info) << set;
        EXPECT_TRUE(info->tilesets.empty()) << set;
        EXPECT_TRUE(LoadProblems::mentions("skipped")) << set;
    }
    LoadProblems::clear();
    const auto info = eng::TMXParser::parse(
        map(kSmall, kTileset, "<layer name=\"g\" width=\"2\" height=\"1\" opacity=\"nan\"><data encoding=\"csv\">1,2</data></layer>"));
    ASSERT_TRUE(info);
    // NaN compares unequal to everything, so this also proves that the NaN did not get through.
    EXPECT_EQ(info->layers.at(0).opacity, 1.0f);
    EXPECT_TRUE(LoadProblems::mentions("opacity"));
}

TEST_F(DamagedFilesTest, ParticleNumbersOutOfRangeGetTheirDefault)
{
    // Starts from a dictionary that loads, lets the extra entries replace or join its own, and
    // clears the problems just before creating the system. The checks on problems must therefore
    // come before the next call.
    const auto system = [](eng::ValueMap extra) {
        eng::ValueMap dict{{"maxParticles", eng::Value(10)}, {"particleLifespan", eng::Value(1.0)}};
        for (auto& [key, value] : extra) {
            dict[key] = value;
        }
        LoadProblems::clear();
        return eng::ParticleSystem::createWithDictionary(dict);
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Billions are capped, not reserved.
    const auto huge = system({{"maxParticles", eng::Value(2e9)}});
    // 2e9 still fits an int, so it counts as a number that is merely too large and is cut to
    // kMaxParticles.
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->getTotalParticles(), eng::ParticleSystem::kMaxParticles);
    EXPECT_TRUE(LoadProblems::mentions("capped"));
    // 1e10 does not fit an int, and NaN and -5 are no counts at all. These give no system instead
    // of a capped one.
    for (const double count : {1e10, nan, -5.0}) {
        EXPECT_FALSE(system({{"maxParticles", eng::Value(count)}})) << count;
        EXPECT_TRUE(LoadProblems::mentions("maxParticles")) << count;
    }
    // clang-format off
    const auto blend = system({{"blendFuncDestination", eng::Value(1e20)}, {"speed", eng::Value(nan)},
                               {"angle", eng::Value("inf")}});
    // clang-format on
    ASSERT_TRUE(blend);
    // Unlike a bad particle count, these fields do not cost the system: it is created, the blend
    // is not additive, and each field is named in a problem.
    EXPECT_FALSE(blend->isBlendAdditive());
    for (const char* field : {"blendFuncDestination", "speed", "angle"}) {
        EXPECT_TRUE(LoadProblems::mentions(field)) << field;
    }
}

TEST_F(DamagedFilesTest, GlyphAndKerningCodesOutOfRangeAreSkipped)
{
    // Holds one good glyph, 65, so a count of 1 below means that the added glyph was skipped and
    // the good one kept.
    const std::string head = "common lineHeight=20 base=16\npage id=0 file=\"f.png\"\nchar id=65 x=0 y=0 width=8 "
                             "height=8 xadvance=9\n";
    // 1114112 is 0x110000, one past the last Unicode code point. 4294967361 is 2^32 + 65, which
    // would turn into 65, a glyph that exists, if it were cut to 32 bits before the range check.
    for (const char* code : {"inf", "nan", "-1", "1e30", "1114112", "4294967361"}) {
        const auto glyph = eng::BMFontConfiguration::parse(head + "char id=" + std::string(code) + " x=1\n");
        ASSERT_TRUE(glyph) << code;
        EXPECT_TRUE(glyph->damaged) << code;
        EXPECT_EQ(glyph->glyphs.size(), 1u) << code;
        const auto kerning = eng::BMFontConfiguration::parse(head + "kerning first=65 second=" + code + " amount=1\n");
        ASSERT_TRUE(kerning) << code;
        EXPECT_TRUE(kerning->kernings.empty()) << code;
    }
    const auto widths = eng::BMFontConfiguration::parse(head + "char id=66 width=nan xadvance=inf\n");
    ASSERT_TRUE(widths);
    EXPECT_TRUE(widths->damaged);
    // Here the code 66 is good and only the measures are bad, so the glyph stays, with an advance
    // of 0, and the font is marked damaged.
    EXPECT_EQ(widths->glyphs.at(U'B').xAdvance, 0.0f);
    // The counter-check: the shared head alone must not be marked damaged, or the checks above
    // would prove nothing.
    EXPECT_FALSE(eng::BMFontConfiguration::parse(head)->damaged);
}

// A chain of `depth` widgets (or bones), each inside the one before.
std::string nestedLayout(int depth)
{
    std::string json = "{\"root\":";
    for (int i = 0; i < depth; ++i) {
        json += "{\"type\":\"Panel\",\"children\":[";
    }
    // The innermost Panel comes on top of the wrappers: nestedLayout(2) has three Panels one
    // inside another.
    json += "{\"type\":\"Panel\"}";
    for (int i = 0; i < depth; ++i) {
        json += "]}";
    }
    return json + "}";
}

// The JSON itself stays flat; the depth lies in the parent names. For a count of 3 it lists b0
// without a parent, b1 under b0 and b2 under b1.
std::string chainedBones(int count)
{
    std::string json = "{\"name\":\"s\",\"bones\":[{\"name\":\"b0\"}";
    for (int i = 1; i < count; ++i) {
        json += ",{\"name\":\"b" + std::to_string(i) + "\",\"parent\":\"b" + std::to_string(i - 1) + "\"}";
    }
    return json + "]}";
}

TEST_F(DamagedFilesTest, NestingDeeperThanTheLimitIsRefusedNotRecursedInto)
{
    constexpr int kLimit = eng::ui::LayoutLoader::kMaxNesting;
    // kLimit - 1 wrappers and the innermost Panel make kLimit levels, which must still load.
    EXPECT_TRUE(eng::ui::LayoutLoader::createNodeFromString(nestedLayout(kLimit - 1)));
    // One depth lies just past the limit. The other would mean tens of thousands of nested calls
    // for a reader that recursed before checking.
    for (const int depth : {kLimit + 1, 30000}) {
        EXPECT_FALSE(eng::ui::LayoutLoader::createNodeFromString(nestedLayout(depth), {}, "deep.csb")) << depth;
        EXPECT_NE(eng::ui::LayoutLoader::getProblems().back().find("deep"), std::string::npos) << depth;
    }

    std::vector<std::string> problems;
    EXPECT_TRUE(eng::parseArmatureData(chainedBones(40), "s", problems));
    // The armature limit is not named here, only bracketed: 40 bones in a chain must load and 80
    // must not. A new limit outside that range needs new numbers.
    for (const int bones : {80, 100000}) {
        problems.clear();
        EXPECT_FALSE(eng::parseArmatureData(chainedBones(bones), "s", problems)) << bones;
        ASSERT_FALSE(problems.empty());
        EXPECT_NE(problems.back().find("deep"), std::string::npos) << problems.back();
    }
}

} // namespace
