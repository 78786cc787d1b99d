#pragma once

#include <tuple>

#include "foundation/json/JsonField.h"

// One float carried as a JSON object, {"_value":1.5}, so that it can be a cached
// value. Stored texts of an earlier version named the field "value"; they
// still read.
class SerializableFloat {
public:
    SerializableFloat() = default;
    // Implicit both ways: the wrapper stands in for the float wherever one is used.
    SerializableFloat(float value) : _value(value) {}
    operator float() const { return _value; }

    float Value() const { return _value; }
    void SetValue(float value) { _value = value; }

    static constexpr auto SerializedFields() {
        return std::tuple{JsonField("_value", &SerializableFloat::_value, "value")};
    }

private:
    float _value = 0.0f;
};
