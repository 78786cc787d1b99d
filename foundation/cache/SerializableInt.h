#pragma once

#include <tuple>

#include "foundation/json/JsonField.h"

// One int carried as a JSON object, {"_value":7}, so that it can be a cached
// value. Stored texts of an earlier version named the field "value"; they
// still read.
class SerializableInt {
public:
    SerializableInt() = default;
    // Implicit both ways: the wrapper stands in for the int wherever one is used
    // (comparisons too, through the conversion).
    SerializableInt(int value) : _value(value) {}
    operator int() const { return _value; }

    int Value() const { return _value; }
    void SetValue(int value) { _value = value; }

    static constexpr auto SerializedFields() {
        return std::tuple{JsonField("_value", &SerializableInt::_value, "value")};
    }

private:
    int _value = 0;
};
