/*
 * Pairs the stored text with a cached parse result; _failedLastParse tells a real value from the
 * default one cached after a failure.
 */
#include "foundation/time/SerializableTime.h"

#include <utility>

using SerializableTime = DateTimeUtility::SerializableTime;

// The cache keeps the given time in full, while the text holds whole seconds only.
SerializableTime::SerializableTime(const DateTime& time)
    : _serializedTime(DateTimeUtility::FormatAsDateTime(time)), _time(time) {}

SerializableTime::SerializableTime(std::string timeString)
    : _serializedTime(std::move(timeString)) {
    TryParseFromSerialized();
}

DateTime SerializableTime::Time() const {
    ParseIfNeeded();
    return _failedLastParse ? DateTime() : *_time;
}

bool SerializableTime::IsValid() const {
    ParseIfNeeded();
    return !_failedLastParse;
}

void SerializableTime::TryParseFromSerialized() {
    Parse();
}

void SerializableTime::OnAfterJsonRead() {
    _time.reset();
    _failedLastParse = false;
}

void SerializableTime::ParseIfNeeded() const {
    if (!_time)
        Parse();
}

void SerializableTime::Parse() const {
    DateTime parsed;
    _failedLastParse = !DateTimeUtility::TryParseDateTime(_serializedTime, parsed);
    // Set after a failure too, so the cache counts as filled and ParseIfNeeded does not parse bad
    // text again.
    _time = parsed;
}
