#pragma once

#include <tuple>

#include "foundation/json/JsonField.h"

// One bool carried as a JSON object, {"_value":true}, so that it can be a cached
// value. Stored texts of an earlier version named the field "value"; they
// still read.
class SerializableBool {
public:
    SerializableBool() = default;
    // Implicit both ways: the wrapper stands in for the bool wherever one is used.
    SerializableBool(bool value) : _value(value) {}
    operator bool() const { return _value; }

    bool Value() const { return _value; }
    void SetValue(bool value) { _value = value; }

    static constexpr auto SerializedFields() {
        return std::tuple{JsonField("_value", &SerializableBool::_value, "value")};
    }

private:
    bool _value = false;
};
