/*
 * Keeps the candidate values of each key ordered by start time and reads them as text, integer or
 * boolean. Insert maintains the order, FindActive relies on it to take the first active entry, and
 * the TryConvert overloads then turn that entry's text into the requested type. Rejected inserts
 * and failed conversions go to the error reporter instead of being thrown.
 */
#include "services/experiments/VaroLookupTable.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "foundation/logging/ErrorReporter.h"
#include "foundation/time/DateTimeUtility.h"
#include "services/experiments/InvalidCastException.h"

namespace KeloUtilities {

namespace {

// The result points into the caller's characters and is valid only as long as they are.
std::string_view Trimmed(std::string_view text) {
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    return text.size() == word.size() &&
           std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
               const auto lower = [](char c) {
                   // Adding 32 turns an ASCII capital into its small letter, "T" (84) into "t"
                   // (116); other bytes are compared unchanged, whatever the locale.
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
               };
               return lower(a) == lower(b);
           });
}

}  // namespace

void VaroLookupTable::Insert(const std::string& key, const VaroLookupTableData& lookupTableData) {
    if (key.empty()) {
        ErrorReporter::LogHandledException(engine::ArgumentException(
            "[Varo] Attempting to insert null or empty key into a VaroLookupTable"));
        return;
    }
    std::vector<VaroLookupTableData>& values = _lookupTable[key];
    for (const VaroLookupTableData& held : values) {
        // Equal start times would leave no rule for which value wins, so the first one inserted
        // stays.
        if (held.beginsAt == lookupTableData.beginsAt) {
            ErrorReporter::LogHandledException(VaroKeyAlreadyExistsException(fmt::format(
                "[Varo] Attempting to load two different values ({0}, {1}) for the same Varo "
                "parameter ({2}) that have the same start time ({3}). This is not permitted.",
                held.value.value_or(""), lookupTableData.value.value_or(""), key,
                DateTimeUtility::FormatAsDateTime(held.beginsAt))));
            return;
        }
    }
    // Newest start first: after every entry that starts later.
    const auto at = std::find_if(
        values.begin(), values.end(),
        [&](const VaroLookupTableData& held) { return held.beginsAt < lookupTableData.beginsAt; });
    // With starts 12:00 and 10:00 held, 11:00 goes before 10:00; 09:00 finds no earlier start and
    // goes to the end.
    values.insert(at, lookupTableData);
}

const VaroLookupTableData* VaroLookupTable::FindActive(const std::string& key) const {
    const auto found = _lookupTable.find(key);
    if (found == _lookupTable.end())
        return nullptr;
    // Where windows overlap, the latest start wins: with 10:00 to 18:00 and 12:00 to 14:00, a
    // lookup at 13:00 gets the second and one at 15:00 the first. The pointer returned refers into
    // the table and must not be kept across an Insert or a replacement of the table.
    for (const VaroLookupTableData& candidate : found->second) {
        if (candidate.IsActive())
            return &candidate;
    }
    return nullptr;
}

std::map<std::string, VaroLookupTableData> VaroLookupTable::GetEntries() const {
    std::map<std::string, VaroLookupTableData> entries;
    for (const auto& [key, values] : _lookupTable) {
        if (!values.empty())
            entries.emplace(key, values.front());
    }
    return entries;
}

void VaroLookupTable::ReportIncompatibleType(const char* typeName, const std::string& key,
                                             const char* cause) {
    ErrorReporter::LeaveBreadcrumb(
        fmt::format("[Varo] Looking up incompatible type {0} from key {1} in a VaroLookupTable.",
                    typeName, key));
    InvalidCastException error(
        "[Varo] An incompatible type lookup was performed in a VaroLookupTable");
    error.With("Inner Exception", cause);
    ErrorReporter::LogHandledException(error);
}

bool VaroLookupTable::TryConvert(const std::optional<std::string>& text, std::string& value) {
    if (!text)
        return false;
    value = *text;
    return true;
}

bool VaroLookupTable::TryConvert(const std::optional<std::string>& text, std::int32_t& value) {
    if (!text)
        return false;
    std::string_view digits = Trimmed(*text);
    // from_chars takes a minus but not a plus.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-')
        digits.remove_prefix(1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be consumed and fit: "12abc" stops early and "2147483648" is out of
    // range. The first still writes 12 into value, so callers must use value only on true.
    return !digits.empty() && error == std::errc() && end == digits.data() + digits.size();
}

bool VaroLookupTable::TryConvert(const std::optional<std::string>& text, bool& value) {
    if (!text)
        return false;
    const std::string_view word = Trimmed(*text);
    if (EqualsIgnoringCase(word, "true")) {
        value = true;
        return true;
    }
    if (EqualsIgnoringCase(word, "false")) {
        value = false;
        return true;
    }
    // Other spellings such as "1" or "yes" do not convert, and value is left untouched.
    return false;
}

}  // namespace KeloUtilities
