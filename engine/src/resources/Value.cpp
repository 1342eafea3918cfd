// SPDX-License-Identifier: MIT
#include "engine/Value.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {
// asValueMap() returns a reference, so it needs an object that outlives the call when there is no
// map. This one is built on first use and shared by all such calls.
const ValueMap& emptyMap() {
    static const ValueMap empty;
    return empty;
}
const ValueVector& emptyVector() {
    static const ValueVector empty;
    return empty;
}
// Saturates instead of wrapping: 3000000000 becomes 2147483647.
int clampToInt(long long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}
}  // namespace

Value::Value(bool v) : type_(Type::Bool), bool_(v) {}
Value::Value(int v) : type_(Type::Integer), int_(v) {}
Value::Value(int64_t v) : type_(Type::Integer), int_(v) {}
Value::Value(double v) : type_(Type::Double), double_(v) {}
// A null pointer becomes an empty string, and the type is still String, not None. Without this
// overload a string literal would convert to bool rather than to std::string.
Value::Value(const char* v) : type_(Type::String), string_(v ? v : "") {}
Value::Value(const std::string& v) : type_(Type::String), string_(v) {}
// The container is copied to the heap, so each Value owns its contents and shares nothing with the
// argument.
Value::Value(const ValueMap& v) : type_(Type::Map), map_(new ValueMap(v)) {}
Value::Value(const ValueVector& v) : type_(Type::Vector), vector_(new ValueVector(v)) {}
Value::Value(const Value& other) { copyFrom(other); }
// Being noexcept lets std::vector move its elements when it grows, instead of deep-copying every
// nested map and vector.
Value::Value(Value&& other) noexcept
    : type_(other.type_),
      bool_(other.bool_),
      int_(other.int_),
      double_(other.double_),
      string_(std::move(other.string_)),
      map_(std::move(other.map_)),
      vector_(std::move(other.vector_)) {
    // The source must stop claiming a type whose contents have been moved away.
    other.type_ = Type::None;
}
Value::~Value() = default;

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // The copy is finished before anything here changes. The source may sit inside this
        // value's own map or vector, as when a value is replaced by one of its children, and would
        // otherwise be destroyed halfway.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        type_ = other.type_;
        bool_ = other.bool_;
        int_ = other.int_;
        double_ = other.double_;
        string_ = std::move(other.string_);
        map_ = std::move(other.map_);
        vector_ = std::move(other.vector_);
        other.type_ = Type::None;
    }
    return *this;
}

void Value::clear() {
    type_ = Type::None;
    bool_ = false;
    int_ = 0;
    double_ = 0.0;
    string_.clear();
    map_.reset();
    vector_.reset();
}

// Copies deeply, nested containers included. It clears this value first, so it must not be called
// with the value itself.
void Value::copyFrom(const Value& other) {
    clear();
    type_ = other.type_;
    bool_ = other.bool_;
    int_ = other.int_;
    double_ = other.double_;
    string_ = other.string_;
    if (other.map_) map_.reset(new ValueMap(*other.map_));
    if (other.vector_) vector_.reset(new ValueVector(*other.vector_));
}

std::string Value::asString() const {
    switch (type_) {
        case Type::Bool: return bool_ ? "true" : "false";
        case Type::Integer: return std::to_string(int_);
        case Type::Double: {
            char buffer[64];
            // Fifteen digits keep 0.1 as "0.1", where seventeen would give "0.10000000000000001".
            // The price is that some doubles do not read back exactly.
            std::snprintf(buffer, sizeof buffer, "%.15g", double_);
            return buffer;
        }
        case Type::String: return string_;
        default: return std::string();
    }
}

double Value::asDouble() const {
    switch (type_) {
        case Type::Bool: return bool_ ? 1.0 : 0.0;
        case Type::Integer: return static_cast<double>(int_);
        case Type::Double: return double_;
        case Type::String: return std::strtod(string_.c_str(), nullptr);
        default: return 0.0;
    }
}

int Value::asInt() const {
    switch (type_) {
        case Type::Bool: return bool_ ? 1 : 0;
        case Type::Integer: return clampToInt(int_);
        case Type::Double: {
            // Converting NaN or an out-of-range double to int is undefined. NaN needs its own test
            // because it fails both comparisons below. Values in range lose their fraction: 2.9
            // gives 2 and -2.9 gives -2.
            if (std::isnan(double_)) return 0;
            if (double_ >= double(INT_MAX)) return INT_MAX;
            if (double_ <= double(INT_MIN)) return INT_MIN;
            return static_cast<int>(double_);
        }
        // Reads a whole number only and stops at the first other character, so "1e3" gives 1 here
        // but 1000 from asDouble().
        case Type::String: return clampToInt(std::strtoll(string_.c_str(), nullptr, 10));
        default: return 0;
    }
}

bool Value::asBool() const {
    switch (type_) {
        case Type::Bool: return bool_;
        case Type::Integer: return int_ != 0;
        case Type::Double: return double_ != 0.0;
        case Type::String:
            // The words are case-sensitive. Other text is true if it starts with a non-zero
            // number, so "0.5" is true, while "false" and "TRUE" parse as 0 and are false.
            return string_ == "true" || string_ == "yes" ||
                   std::strtod(string_.c_str(), nullptr) != 0.0;
        default: return false;
    }
}

// A value that holds no map gives the shared empty one, so callers can look up or loop without
// checking the type.
const ValueMap& Value::asValueMap() const { return map_ ? *map_ : emptyMap(); }
const ValueVector& Value::asValueVector() const { return vector_ ? *vector_ : emptyVector(); }

bool Value::operator==(const Value& other) const {
    // Types are not converted for comparison: Integer 1 differs from Double 1.0. An int and an
    // int64_t of equal value do match, as both are stored as Integer.
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::None: return true;
        case Type::Bool: return bool_ == other.bool_;
        case Type::Integer: return int_ == other.int_;
        case Type::Double: return double_ == other.double_;
        case Type::String: return string_ == other.string_;
        // Compares element by element, which comes back to this operator for nested values.
        case Type::Map: return asValueMap() == other.asValueMap();
        case Type::Vector: return asValueVector() == other.asValueVector();
    }
    return false;
}

}  // namespace engine
