#pragma once
// A dynamic value as local storage keeps it: nothing, a 64-bit real, a boolean, a text, a list
// of values or a map from texts to values. Lists nest freely and may hold empty entries.

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace platform {

class Value;
using ValueList = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    using Storage = std::variant<std::monostate, double, bool, std::string, ValueList, ValueMap>;

    Value() = default;
    // Out of line: GCC 12 warns falsely (maybe-uninitialized) when it inlines the variant's
    // copies and moves into lists built from braces.
    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    ~Value();
    Value(double v) : v_(v) {}
    Value(int v) : v_(static_cast<double>(v)) {}
    Value(long v) : v_(static_cast<double>(v)) {}
    Value(long long v) : v_(static_cast<double>(v)) {}
    Value(bool v) : v_(v) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(ValueList v) : v_(std::move(v)) {}
    Value(ValueMap v) : v_(std::move(v)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isNumber() const { return std::holds_alternative<double>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isString() const { return std::holds_alternative<std::string>(v_); }
    bool isList() const { return std::holds_alternative<ValueList>(v_); }
    bool isMap() const { return std::holds_alternative<ValueMap>(v_); }

    // Typed reads that give the fallback when the value is of another type.
    double asNumber(double fallback = 0) const { return isNumber() ? std::get<double>(v_) : fallback; }
    bool asBool(bool fallback = false) const { return isBool() ? std::get<bool>(v_) : fallback; }
    std::string asString(const std::string& fallback = {}) const { return isString() ? std::get<std::string>(v_) : fallback; }
    const ValueList& asList() const;  // an empty list when not a list
    const ValueMap& asMap() const;    // an empty map when not a map
    ValueList& list() { return std::get<ValueList>(v_); }  // precondition: isList()
    ValueMap& map() { return std::get<ValueMap>(v_); }     // precondition: isMap()

    const Storage& storage() const { return v_; }
    bool operator==(const Value& o) const { return v_ == o.v_; }

private:
    Storage v_;
};

}  // namespace platform
