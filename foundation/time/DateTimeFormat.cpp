/*
 * Writes date-times by pattern and reads them back, either strictly by the same patterns or
 * leniently in a few common layouts. ForEachToken splits a pattern for both Format and
 * TryParseExact, so the two accept the same pattern letters. The parsers move a Cursor over the
 * text and collect raw numbers in Fields; Finish then checks the ranges, applies rounding and
 * offset, and builds the value. A result is stored only when the whole text has been consumed and
 * every check has passed.
 */
#include "foundation/time/DateTimeFormat.h"

#include <fmt/format.h>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/core/Exceptions.h"

namespace {

enum class Zone { None, Utc, Offset };

// What a parser read, before it is checked and turned into a DateTime.
struct Fields {
    // The defaults stand for whatever the text does not supply: "10:30" read with "HH:mm" becomes
    // 0001-01-01 10:30. Values are held unchecked, so an hour of 99 gets this far and is refused
    // in Finish.
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::int64_t fractionTicks = 0;
    bool roundUp = false;  // the digit after the 100 ns place was 5 or more
    Zone zone = Zone::None;
    std::int64_t offsetTicks = 0;
};

constexpr int MAX_FRACTION_DIGITS = 7;
constexpr int MAX_OFFSET_MINUTES = 14 * 60;

// A forward-only reader over text it does not own. Accept and AcceptWord leave the position alone
// on a mismatch, but the digit readers keep what they consumed even when they report too few
// digits, so callers must give up after such a failure and not try another layout.
class Cursor {
public:
    explicit Cursor(std::string_view text) : _text(text) {}

    bool AtEnd() const { return _pos == _text.size(); }
    bool Peek(char c) const { return !AtEnd() && _text[_pos] == c; }
    bool PeekDigit() const { return !AtEnd() && IsDigit(_text[_pos]); }

    bool Accept(char c) {
        if (!Peek(c))
            return false;
        ++_pos;
        return true;
    }

    bool AcceptWord(std::string_view word) {
        if (!_text.substr(_pos).starts_with(word))
            return false;
        _pos += word.size();
        return true;
    }

    void SkipSpaces() {
        while (Peek(' ') || Peek('\t'))
            ++_pos;
    }

    // At most `max` digits, as many as there are; returns how many were read.
    int CountedDigits(int max, int& value) {
        int count = 0;
        value = 0;
        // The limit is what separates fields written without a gap: "20240131" read as yyyyMMdd
        // gives 2024, 01 and 31. It also keeps the value small enough for an int.
        while (count < max && PeekDigit()) {
            value = value * 10 + (_text[_pos++] - '0');
            ++count;
        }
        return count;
    }

    // At least `min` and at most `max` digits.
    bool Digits(int min, int max, int& value) { return CountedDigits(max, value) >= min; }

    // A fraction of a second after its point: `min` to `max` digits, kept to
    // 100 ns; the first digit past that decides rounding, the rest are dropped.
    bool Fraction(int min, int max, Fields& fields) {
        int count = 0;
        fields.fractionTicks = 0;
        while (count < max && PeekDigit()) {
            int digit = _text[_pos++] - '0';
            // For ".12345678" the first seven digits give 1'234'567 ticks and the eighth sets
            // roundUp. Pattern runs stop at seven digits, so only the lenient parser can reach the
            // rounding digit.
            if (count < MAX_FRACTION_DIGITS) {
                fields.fractionTicks = fields.fractionTicks * 10 + digit;
            } else if (count == MAX_FRACTION_DIGITS) {
                fields.roundUp = digit >= 5;
            }
            ++count;
        }
        // Scales a short fraction up to ticks: ".5" is read as 5 and becomes 5'000'000, half a
        // second.
        for (int i = count; i < MAX_FRACTION_DIGITS; ++i)
            fields.fractionTicks *= 10;
        return count >= min;
    }

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    std::string_view _text;
    std::size_t _pos = 0;
};

bool IsPatternLetter(char c) {
    return c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'm' || c == 's' || c == 'f' ||
           c == 'K';
}

// Calls visit(letter, count) for each run of one pattern letter and
// visit(character, 0) for each literal character.
template <class Visit>
bool ForEachToken(std::string_view pattern, Visit visit) {
    for (std::size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        if (!IsPatternLetter(c)) {
            if (!visit(c, 0))
                return false;
            ++i;
            continue;
        }
        // A run ends where the letter changes, so "HHmmss" yields three tokens, and a run is
        // judged by its full length: "yyyyy" is refused, not read as "yyyy" and "y".
        std::size_t run = pattern.find_first_not_of(c, i);
        int count = static_cast<int>((run == std::string_view::npos ? pattern.size() : run) - i);
        bool valid =
            c == 'f' ? count <= MAX_FRACTION_DIGITS : count == (c == 'y' ? 4 : (c == 'K' ? 1 : 2));
        if (!valid) {
            // A bad pattern throws even from TryParseExact, which returns false only for bad text.
            // Tokens are checked as they are reached, so text that fails to match earlier ends the
            // walk before the bad run is seen.
            throw engine::FormatException(
                fmt::format("Unsupported date-time pattern \"{0}\".", pattern));
        }
        if (!visit(c, count))
            return false;
        i += count;
    }
    return true;
}

bool SetOffset(char sign, int hours, int minutes, Fields& fields) {
    int total = hours * 60 + minutes;
    // +14:00 makes 840 minutes and passes, +14:01 does not. Minutes are tested separately, since
    // +01:75 would otherwise pass as 135 minutes.
    if (minutes > 59 || total > MAX_OFFSET_MINUTES)
        return false;
    fields.zone = Zone::Offset;
    fields.offsetTicks = (sign == '-' ? -total : total) * DateTime::TICKS_PER_MINUTE;
    return true;
}

// "Z", "+hh:mm" or "-hh:mm", or nothing at all.
bool ReadExactZone(Cursor& cursor, Fields& fields) {
    if (cursor.Accept('Z')) {
        fields.zone = Zone::Utc;
        return true;
    }
    char sign = cursor.Peek('+') ? '+' : (cursor.Peek('-') ? '-' : '\0');
    // No zone is a success that consumes nothing; any unexpected character is left for the next
    // token or the end-of-text check.
    if (sign == '\0')
        return true;
    cursor.Accept(sign);
    int hours = 0;
    int minutes = 0;
    return cursor.Digits(2, 2, hours) && cursor.Accept(':') && cursor.Digits(2, 2, minutes) &&
           SetOffset(sign, hours, minutes, fields);
}

// A run of `count` pattern letters, or a literal character when `count` is 0.
bool ReadExactToken(Cursor& cursor, char letter, int count, Fields& fields) {
    if (count == 0)
        return cursor.Accept(letter);
    switch (letter) {
        case 'y':
            return cursor.Digits(4, 4, fields.year);
        case 'M':
            return cursor.Digits(2, 2, fields.month);
        case 'd':
            return cursor.Digits(2, 2, fields.day);
        case 'H':
            return cursor.Digits(2, 2, fields.hour);
        case 'm':
            return cursor.Digits(2, 2, fields.minute);
        case 's':
            return cursor.Digits(2, 2, fields.second);
        case 'f':
            return cursor.Fraction(count, count, fields);
        case 'K':
            return ReadExactZone(cursor, fields);
        default:
            return false;
    }
}

// Checks the fields and applies the zone: universal or unspecified.
bool Finish(const Fields& fields, DateTime& result) {
    DateTime read;
    if (!DateTime::TryCreate(fields.year, fields.month, fields.day, fields.hour, fields.minute,
                             fields.second, fields.fractionTicks, DateTimeKind::Unspecified,
                             read)) {
        return false;
    }
    // Rounding is applied to the finished tick count so that it carries through every field:
    // 23:59:59.99999995 becomes midnight of the next day.
    std::int64_t ticks = read.Ticks() + (fields.roundUp ? 1 : 0);
    // The text shows local clock time, so the offset is taken away to reach universal time:
    // 12:00+02:00 becomes 10:00. This can cross either end of the calendar, hence the range check
    // that follows.
    if (fields.zone == Zone::Offset)
        ticks -= fields.offsetTicks;
    if (ticks < 0 || ticks > DateTime::MAX_TICKS)
        return false;
    result =
        DateTime(ticks, fields.zone == Zone::None ? DateTimeKind::Unspecified : DateTimeKind::Utc);
    return true;
}

// "yyyy-M-d", "yyyy/M/d" or "M/d/yyyy": the year is the field with four digits.
bool ReadGeneralDate(Cursor& cursor, Fields& fields) {
    int first = 0;
    int count = cursor.CountedDigits(4, first);
    if (count == 4) {
        fields.year = first;
        // The separator found first must also be the second one, so "2024-1/2" is refused.
        char separator = cursor.Peek('-') ? '-' : '/';
        return cursor.Accept(separator) && cursor.Digits(1, 2, fields.month) &&
               cursor.Accept(separator) && cursor.Digits(1, 2, fields.day);
    }
    // Three digits can be neither a four-digit year nor a month.
    if (count == 0 || count > 2)
        return false;
    fields.month = first;
    // Without the final digit test, "1/2/202412:30" would pass as a date with a time, since the
    // blanks between them are optional in TryParse.
    return cursor.Accept('/') && cursor.Digits(1, 2, fields.day) && cursor.Accept('/') &&
           cursor.Digits(4, 4, fields.year) && !cursor.PeekDigit();
}

// "H:mm", "H:mm:ss" or "H:mm:ss.f..." with any number of fraction digits.
bool ReadGeneralTime(Cursor& cursor, Fields& fields) {
    if (!cursor.Digits(1, 2, fields.hour) || !cursor.Accept(':') ||
        !cursor.Digits(2, 2, fields.minute)) {
        return false;
    }
    if (!cursor.Accept(':'))
        return true;
    if (!cursor.Digits(2, 2, fields.second))
        return false;
    return !cursor.Accept('.') || cursor.Fraction(1, std::numeric_limits<int>::max(), fields);
}

// "Z", "GMT", "UTC", "+h", "+hh", "+hh:mm", "+hhmm" (or "-"), or nothing.
bool ReadGeneralZone(Cursor& cursor, Fields& fields) {
    if (cursor.Accept('Z') || cursor.AcceptWord("GMT") || cursor.AcceptWord("UTC")) {
        fields.zone = Zone::Utc;
        return true;
    }
    char sign = cursor.Peek('+') ? '+' : (cursor.Peek('-') ? '-' : '\0');
    if (sign == '\0')
        return true;
    cursor.Accept(sign);
    int hours = 0;
    int minutes = 0;
    if (!cursor.Digits(1, 2, hours))
        return false;
    // A colon or a further digit after the hours demands two minute digits. "+0530" reads as 05
    // and 30, but "+530" takes 53 as the hours, finds a single digit left and fails.
    if ((cursor.Accept(':') || cursor.PeekDigit()) && !cursor.Digits(2, 2, minutes))
        return false;
    return SetOffset(sign, hours, minutes, fields);
}

std::string ZoneDesignator(const DateTime& value) {
    switch (value.Kind()) {
        case DateTimeKind::Utc:
            return "Z";
        case DateTimeKind::Unspecified:
            return "";
        case DateTimeKind::Local:
            break;
    }
    // The sign comes from the total and the digits from its magnitude: -210 minutes gives
    // "-03:30", and an offset of -30 keeps its sign as "-00:30".
    std::int64_t minutes = value.LocalUtcOffsetTicks() / DateTime::TICKS_PER_MINUTE;
    std::int64_t magnitude = std::llabs(minutes);
    return fmt::format("{0}{1:02}:{2:02}", minutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
}

}  // namespace

std::string DateTimeFormat::Format(const DateTime& value, std::string_view pattern) {
    std::string text;
    ForEachToken(pattern, [&](char letter, int count) {
        if (count == 0) {
            text += letter;
            return true;
        }
        switch (letter) {
            case 'y':
                text += fmt::format("{:04}", value.Year());
                break;
            case 'M':
                text += fmt::format("{:02}", value.Month());
                break;
            case 'd':
                text += fmt::format("{:02}", value.Day());
                break;
            case 'H':
                text += fmt::format("{:02}", value.Hour());
                break;
            case 'm':
                text += fmt::format("{:02}", value.Minute());
                break;
            case 's':
                text += fmt::format("{:02}", value.Second());
                break;
            case 'f':
                // Padding to seven digits before cutting keeps the leading zeros: 5 ms is 50'000
                // ticks, "0050000", and "fff" gives "005".
                text += fmt::format("{:07}", value.FractionTicks()).substr(0, count);
                break;
            case 'K':
                text += ZoneDesignator(value);
                break;
        }
        return true;
    });
    return text;
}

bool DateTimeFormat::TryParseExact(std::string_view text, std::string_view pattern,
                                   DateTime& result) {
    Cursor cursor(text);
    Fields fields;
    bool matched = ForEachToken(pattern, [&](char letter, int count) {
        return ReadExactToken(cursor, letter, count, fields);
    });
    // The end test refuses text that goes on after the pattern is used up.
    return matched && cursor.AtEnd() && Finish(fields, result);
}

// "3/4/2024 5:06 +02:00" is read as month 3, day 4, 05:06, and Finish turns it into 2024-03-04
// 03:06 universal time.
bool DateTimeFormat::TryParse(std::string_view text, DateTime& result) {
    Cursor cursor(text);
    Fields fields;
    cursor.SkipSpaces();
    if (!ReadGeneralDate(cursor, fields))
        return false;
    // After "T" a time is required. After blanks it is optional and recognised by its first digit,
    // so a zone may directly follow the date, as in "2024-01-02Z".
    if (cursor.Accept('T')) {
        if (!ReadGeneralTime(cursor, fields))
            return false;
    } else {
        cursor.SkipSpaces();
        if (cursor.PeekDigit() && !ReadGeneralTime(cursor, fields))
            return false;
    }
    cursor.SkipSpaces();
    if (!ReadGeneralZone(cursor, fields))
        return false;
    cursor.SkipSpaces();
    return cursor.AtEnd() && Finish(fields, result);
}
