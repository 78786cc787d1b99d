#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "foundation/json/IJsonifiable.h"
#include "foundation/json/JsonField.h"
#include "foundation/time/DateTime.h"
#include "foundation/time/DateTimeUtility.h"

// A date-time carried inside JSON as its text, {"_serializedTime":"..."}. The
// text is parsed on first use and only once, so a bad text is reported once.
class DateTimeUtility::SerializableTime : public IJsonifiable {
public:
    SerializableTime() = default;
    // Implicit, like the conversion back: a date-time and its JSON carrier are
    // used interchangeably.
    SerializableTime(const DateTime& time);
    explicit SerializableTime(std::string timeString);

    // The parsed value; the default date-time when the text does not parse.
    DateTime Time() const;
    bool IsValid() const override;
    // Parses the text again (reporting a failure again).
    void TryParseFromSerialized();

    operator DateTime() const { return Time(); }

    const std::string& SerializedTime() const { return _serializedTime; }

    static constexpr auto SerializedFields() {
        return std::tuple{JsonField("_serializedTime", &SerializableTime::_serializedTime)};
    }
    // A value read into an existing instance forgets what that instance parsed.
    void OnAfterJsonRead();

private:
    void ParseIfNeeded() const;
    void Parse() const;

    std::string _serializedTime;
    // Caches of the text: filled on first use, also from const accessors.
    mutable std::optional<DateTime> _time;
    mutable bool _failedLastParse = false;
};
