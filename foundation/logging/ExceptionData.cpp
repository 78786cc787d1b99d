/*
 * Looks up the extra key and value data attached to an exception, given only a std::exception
 * reference. Exceptions that carry none are a normal case, answered with null or an empty result.
 */
#include "foundation/logging/ExceptionData.h"

#include "foundation/json/MalformedJsonException.h"

namespace KeloUtilities {

// The pointer refers into the map, so it is valid only while that entry exists.
const ExceptionData::Value* ExceptionData::Find(const std::string& key) const {
    const auto position = _entries.find(key);
    return position == _entries.end() ? nullptr : &position->second;
}

ExceptionData* ExceptionData::Of(std::exception& exception) {
    auto* carrier = dynamic_cast<ExceptionDataCarrier*>(&exception);
    return carrier ? &carrier->Data() : nullptr;
}

const ExceptionData* ExceptionData::Of(const std::exception& exception) {
    const auto* carrier = dynamic_cast<const ExceptionDataCarrier*>(&exception);
    return carrier ? &carrier->Data() : nullptr;
}

ExceptionData::Entries ExceptionData::EntriesOf(const std::exception& exception) {
    Entries entries;
    if (const ExceptionData* data = Of(exception))
        entries = data->GetEntries();
    // This type keeps its data in the engine's exception base, so it is merged separately. It goes
    // last and overwrites: on a shared key such as "json", its value wins.
    if (const auto* malformed = dynamic_cast<const MalformedJsonException*>(&exception)) {
        for (const auto& [key, value] : malformed->Data())
            entries.insert_or_assign(key, value);
    }
    return entries;
}

}  // namespace KeloUtilities
