/*
 * Checks how eng::Value converts between kinds, and how it holds and compares nested containers.
 * The first test walks a table where a row pairs one stored value with the results expected of its
 * conversions, so a new case needs only a new row. The second builds a map holding a list, reads
 * it back through the accessors, then covers mismatched kinds, a null string pointer and equality.
 */
#include "engine/platform/Value.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using eng::Value;

struct Conversion {
    const char* what;
    Value value;
    bool asBool;
    int asInt;
    double asDouble;
    std::string asString;
};

TEST(ValueTest, convertsBetweenKinds)
{
    // Text converts through the number it holds, so "12.5" gives the int 12, while a word such as
    // "tank" is true and still counts as 0. Containers read as false, 0 and an empty string even
    // when they hold elements.
    const Conversion table[] = {
        {"null", Value(), false, 0, 0.0, ""},
        {"true", Value(true), true, 1, 1.0, "true"},
        {"false", Value(false), false, 0, 0.0, "false"},
        {"int", Value(-7), true, -7, -7.0, "-7"},
        {"zero int", Value(0), false, 0, 0.0, "0"},
        {"double truncates toward zero", Value(-2.75), true, -2, -2.75, "-2.75"},
        {"whole double", Value(3.0), true, 3, 3.0, "3"},
        {"float", Value(0.5f), true, 0, 0.5, "0.5"},
        {"numeric string", Value("12.5"), true, 12, 12.5, "12.5"},
        {"padded signed string", Value(" +4"), true, 4, 4.0, " +4"},
        {"string zero", Value("0"), false, 0, 0.0, "0"},
        {"string false", Value("false"), false, 0, 0.0, "false"},
        {"empty string", Value(""), false, 0, 0.0, ""},
        {"word", Value("tank"), true, 0, 0.0, "tank"},
        {"huge double clamps", Value(1e20), true, std::numeric_limits<int>::max(), 1e20, "1e+20"},
        {"vector", Value(eng::ValueVector{Value(1)}), false, 0, 0.0, ""},
        {"map", Value(eng::ValueMap{{"a", Value(1)}}), false, 0, 0.0, ""},
    };
    for (const Conversion& c : table) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        EXPECT_EQ(c.value.asString(), c.asString);
        EXPECT_FLOAT_EQ(c.value.asFloat(), static_cast<float>(c.asDouble));
    }
    // NaN stands outside the table because it is unequal to itself, so the asDouble comparison
    // there could not pass.
    EXPECT_EQ(Value(std::numeric_limits<double>::quiet_NaN()).asInt(), 0) << "no undefined cast";
}

TEST(ValueTest, containersAndTypes)
{
    const Value v(eng::ValueMap{{"list", Value(eng::ValueVector{Value(1), Value("two")})}});
    ASSERT_EQ(v.getType(), Value::Type::Map);
    const eng::ValueVector& list = v.asValueMap().at("list").asValueVector();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].asString(), "two");

    // The wrong kind reads as an empty container, never a throw.
    EXPECT_TRUE(Value(5).asValueMap().empty());
    EXPECT_TRUE(Value("x").asValueVector().empty());
    EXPECT_TRUE(Value().isNull());
    EXPECT_EQ(Value(1.0f).getType(), Value::Type::Double);
    EXPECT_EQ(Value(static_cast<const char*>(nullptr)).asString(), "");

    EXPECT_EQ(Value(1), Value(1));
    // Equality looks at the kind as well as the number: int 1 and double 1.0 differ although both
    // convert to 1.
    EXPECT_FALSE(Value(1) == Value(1.0));
    EXPECT_EQ(v, Value(eng::ValueMap{{"list", Value(eng::ValueVector{Value(1), Value("two")})}}));
}

} // namespace
