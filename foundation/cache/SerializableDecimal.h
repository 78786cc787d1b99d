#pragma once

#include <string>
#include <tuple>

#include "foundation/json/JsonField.h"
#include "foundation/maths/Decimal.h"

// A decimal carried as a JSON object holding its text, {"valAsString":"12.5"}:
// JSON numbers are binary doubles and would lose digits. The text is plain
// notation with a point, whatever the player's locale, so a value stored on
// one phone reads the same after a change of language.
//
// Texts of more than 18 significant digits read back rounded to 18 (halves to
// even). A stored text that is not a number fails to read (FormatException).
class SerializableDecimal {
public:
    using Decimal = KeloUtilities::Maths::Decimal;

    SerializableDecimal() = default;
    // Implicit both ways, like the other scalar wrappers.
    SerializableDecimal(const Decimal& value) : _valAsString(value.ToString()) {}
    operator Decimal() const { return Value(); }

    // Converted from the text on every read.
    Decimal Value() const;
    void SetValue(const Decimal& value) { _valAsString = value.ToString(); }
    const std::string& Text() const { return _valAsString; }

    // engine::FormatException for a text that is not a plain decimal number.
    static Decimal Parse(const std::string& text);

    static constexpr auto SerializedFields() {
        return std::tuple{JsonField("valAsString", &SerializableDecimal::_valAsString)};
    }
    // Refuses a text that would fail later, at every read of Value.
    void OnAfterJsonRead() { Parse(_valAsString); }

private:
    std::string _valAsString = "0";
};
