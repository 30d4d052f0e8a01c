#pragma once

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace eng::ui {

// Typed reads of one JSON object's fields. A field that is absent gives nullopt; a field of the
// wrong type gives nullopt too and adds a line to the problem list.
class LayoutFields {
public:
    LayoutFields(const nlohmann::json& object, std::string where, std::vector<std::string>& problems)
        : _object(object), _where(std::move(where)), _problems(problems) {}

    bool has(const char* key) const { return _object.contains(key); }
    std::optional<std::string> string(const char* key) const;
    std::optional<float> number(const char* key) const;
    std::optional<int> integer(const char* key) const;
    std::optional<bool> boolean(const char* key) const;
    std::optional<Vec2> vec2(const char* key) const;
    std::optional<Color3B> color3(const char* key) const;
    std::optional<Color4B> color4(const char* key) const;
    std::optional<Rect> rect(const char* key) const;
    // The field's array of objects; an empty list when absent or wrong.
    std::vector<const nlohmann::json*> objects(const char* key) const;

    void problem(const std::string& text) const { _problems.push_back(_where + ": " + text); }

    // Whether no value in the document lies deeper than `limit` arrays and objects. Walked
    // without recursion, so it is safe to ask of any parsed file before reading it.
    static bool nestingWithin(const nlohmann::json& document, std::size_t limit);

private:
    std::optional<std::vector<float>> numbers(const char* key, std::size_t count, const char* what) const;
    void wrongType(const char* key, const char* expected) const;

    const nlohmann::json& _object;
    std::string _where;
    std::vector<std::string>& _problems;
};

} // namespace eng::ui
