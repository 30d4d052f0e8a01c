#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace eng {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

// What a property list holds: null, bool, int, double, string, vector or map.
// The as*() readers convert where it makes sense and give a neutral value otherwise.
class Value {
public:
    enum class Type { Null,
                      Bool,
                      Int,
                      Double,
                      String,
                      Vector,
                      Map };

    Value() = default;
    Value(bool v);
    Value(int v);
    Value(float v);
    Value(double v);
    Value(const char* v);
    Value(std::string v);
    Value(ValueVector v);
    Value(ValueMap v);

    Type getType() const;
    bool isNull() const { return getType() == Type::Null; }

    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;
    // Empty when the value is not of that kind.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;

    bool operator==(const Value& other) const;

private:
    std::variant<std::monostate, bool, int, double, std::string, ValueVector, ValueMap> _v;
};

} // namespace eng
