// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Value;
using ValueMap = std::map<std::string, Value>;
using ValueVector = std::vector<Value>;

// A variant for property-list data: none, bool, integer, real, string, map or vector.
// Conversions never fail: text converts to numbers the way C's strtod/strtol read a leading
// number ("12abc" reads 12, "abc" reads 0); a map or vector converts to 0 / "".
class Value {
public:
    enum class Type { None, Bool, Integer, Double, String, Map, Vector };

    Value() = default;
    explicit Value(bool v);
    explicit Value(int v);
    explicit Value(int64_t v);
    explicit Value(double v);
    explicit Value(const char* v);
    explicit Value(const std::string& v);
    explicit Value(const ValueMap& v);
    explicit Value(const ValueVector& v);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::None; }

    // true/false: "true"/"false"; numbers in decimal (reals shortest up to 15 digits).
    std::string asString() const;
    // Text through strtod; bool 1/0.
    double asDouble() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    // Text through strtol (base 10, clamped to int); reals truncated toward zero.
    int asInt() const;
    // Text "true"/"yes"/non-zero number is true; numbers non-zero.
    bool asBool() const;
    // The map (empty for other types).
    const ValueMap& asValueMap() const;
    // The vector (empty for other types).
    const ValueVector& asValueVector() const;

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    void clear();
    void copyFrom(const Value& other);

    Type type_ = Type::None;
    bool bool_ = false;
    int64_t int_ = 0;
    double double_ = 0.0;
    std::string string_;
    std::unique_ptr<ValueMap> map_;
    std::unique_ptr<ValueVector> vector_;
};

}  // namespace engine
