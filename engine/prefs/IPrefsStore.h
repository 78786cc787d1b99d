#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The kinds a preference value can have. The numbers are written to disk, so
// they must never be renumbered.
enum class PrefKind : int { Int = 1, Float = 2, String = 3 };

// One stored value; the alternative held is its kind.
using PrefValue = std::variant<std::int32_t, float, std::string>;

PrefKind KindOf(const PrefValue& value);

// A key-value store of player preferences: 32-bit ints, 32-bit floats and
// strings. Keys and values are taken verbatim (any bytes, any length).
//
// Each key holds one value of one kind; setting a key replaces whatever it held,
// whatever its kind. Reading a key as a kind other than the one it holds returns
// the default, the same as reading a missing key (GetInt of a float key does not
// convert), yet HasKey is true for it.
//
// Stores are used from the main thread only.
class IPrefsStore {
public:
    virtual ~IPrefsStore() = default;

    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;

    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Makes sure everything set so far is on disk. Stores that commit every
    // change as it is made use it only to retry changes that could not be saved.
    virtual void Save() = 0;

    // Changes made between BeginBatch and the matching EndBatch reach the disk
    // together or not at all (batches nest; the outermost EndBatch writes).
    // Reads see every change at once. Stores without a disk need do nothing.
    virtual void BeginBatch() {}
    virtual void EndBatch() {}
};

}  // namespace engine
