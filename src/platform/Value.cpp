/*
 * Defines the copies and moves of a dynamic value, and list and map reads that return a shared
 * constant empty container when the type differs.
 */
#include "platform/Value.h"

namespace platform {

Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

const ValueList& Value::asList() const {
    static const ValueList empty;
    return isList() ? std::get<ValueList>(v_) : empty;
}

const ValueMap& Value::asMap() const {
    static const ValueMap empty;
    return isMap() ? std::get<ValueMap>(v_) : empty;
}

}  // namespace platform
