/*
 * Keeps an exception's extra facts as pairs in a flat vector, where a lookup compares keys from
 * the front. With and the non-const Data make the set on first need, while Of and the const Data
 * read without making one.
 */
#include "engine/core/ExceptionData.h"

#include <algorithm>

#include "engine/core/Exceptions.h"

namespace engine {

void ExceptionData::Set(const std::string& key, Value value) {
    for (auto& entry : _entries) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    _entries.emplace_back(key, std::move(value));
}

// The result points into the vector, so adding a new key or removing one can leave it dangling.
const ExceptionData::Value* ExceptionData::Find(const std::string& key) const {
    for (const auto& entry : _entries) {
        if (entry.first == key)
            return &entry.second;
    }
    return nullptr;
}

const ExceptionData::Value& ExceptionData::At(const std::string& key) const {
    if (const Value* value = Find(key))
        return *value;
    throw KeyNotFoundException("The given key '" + key + "' was not present in the dictionary.");
}

bool ExceptionData::Remove(const std::string& key) {
    return std::erase_if(_entries, [&](const Entry& entry) { return entry.first == key; }) > 0;
}

const ExceptionData* ExceptionData::Of(const std::exception& exception) {
    const auto* engineException = dynamic_cast<const Exception*>(&exception);
    return engineException ? engineException->FindData() : nullptr;
}

Exception& Exception::With(const std::string& key, nlohmann::ordered_json value) {
    Data().Set(key, std::move(value));
    return *this;
}

ExceptionData& Exception::Data() {
    // An exception copied before this point holds a null pointer and later makes its own set;
    // copies made afterwards share this one.
    if (!_data)
        _data = std::make_shared<ExceptionData>();
    return *_data;
}

const ExceptionData& Exception::Data() const {
    static const ExceptionData none;
    return _data ? *_data : none;
}

}  // namespace engine
