#pragma once

#include <concepts>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "foundation/cache/ILocalStorageService.h"
#include "foundation/json/JsonField.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/json/MalformedJsonException.h"
#include "foundation/logging/TypeName.h"

// A value kept as JSON text under one key of the preference store (its cache
// id, used as the whole key). CachedValue<> is the core shared with the cached
// collections; CachedValue<T> holds one serializable T.
template <class T = void>
class CachedValue;

// Reads the stored text at most once, on first use, and writes the whole value
// back on every change, so nothing is ever pending at exit.
//
// A stored text that fails to parse is reported (a breadcrumb quoting at most
// the first 200 characters, and the exception as a handled exception) and the
// value falls back to its default. Before that the text is copied under
// BackupKeyFor(cacheID), through the same plain or encrypted storage as the
// value, so the save that follows cannot destroy what may be the player's only
// copy. A backup is never overwritten: it holds the first text that failed,
// since that is the one the data loss started from, and later failures are
// only reported. Whoever recovers a backup deletes it afterwards.
//
// Main thread only. Two objects with the same key each keep their own copy.
template <>
class CachedValue<void> {
public:
    static constexpr std::string_view BACKUP_KEY_SUFFIX = ".corrupt";

    // Where the unparsable text of `cacheID` is kept: the id plus BACKUP_KEY_SUFFIX.
    static std::string BackupKeyFor(std::string_view cacheID);

    // The name a type is reported under when it cannot be saved: its TYPE_NAME
    // when it declares one (a type nested in a class says "Outer+Inner" there),
    // else its namespaces and name joined by points.
    template <class Type>
    static std::string FullTypeNameOf() {
        if constexpr (requires {
                          { Type::TYPE_NAME } -> std::convertible_to<std::string_view>;
                      }) {
            return std::string(std::string_view(Type::TYPE_NAME));
        } else {
            return KeloUtilities::TypeName::FullNameOf(typeid(Type));
        }
    }

    virtual ~CachedValue() = default;
    CachedValue(const CachedValue&) = delete;
    CachedValue& operator=(const CachedValue&) = delete;

    const std::string& CacheID() const { return _cacheID; }
    bool IsEncrypted() const { return _isEncrypted; }

    // The store has been read, or written, for this value.
    bool HaveReadFromDisk() const { return _haveReadFromDisk; }
    // Whether a value was found in the store and parsed, or has been saved. The
    // first call may read the store.
    bool HasSetValue();

    // Reads and parses the stored text unless that was done already; with
    // `forceReload` it reads again and replaces the value in memory.
    void LoadFromDisk(bool forceReload = false);
    // Writes the current value. A value that cannot be written throws, and then
    // nothing is stored and the state is as before.
    void SaveToDisk();

    // Replaces the storage of every cached value (null is refused with
    // ArgumentNullException). Until called it is a DefaultLocalStorageService.
    static void SetLocalStorageService(std::shared_ptr<ILocalStorageService> localStorageService);
    static ILocalStorageService& LocalStorageService();

protected:
    explicit CachedValue(std::string cacheID, bool isEncrypted = false);

    // Breadcrumb and handled exception for a stored text that did not parse;
    // for an encrypted value they name the key and quote nothing of the text.
    virtual void LogValueParseException(const std::exception& caughtException,
                                        const std::string& failedString);
    // Sets the value from a non-empty stored text: true when it did; throwing
    // counts as a failure to parse.
    virtual bool TryParseValueFromCacheString(const std::string& cacheString) = 0;
    virtual void SetValueToDefault() = 0;
    virtual std::string GetCacheStringFromValue() = 0;
    // Through the storage service: the encrypted pair when IsEncrypted().
    virtual std::string ReadString(const std::string& key);
    virtual void SaveString(const std::string& key, const std::string& value);

private:
    bool ParseStoredText(const std::string& text);
    void KeepUnparsableText(const std::string& text);

    bool _haveReadFromDisk = false;
    bool _hasSetValue = false;
    std::string _cacheID;
    bool _isEncrypted = false;
};

// One value of T, stored as the compact JSON text the serializer writes for it.
// Reading takes any JSON object (absent members keep T's defaults, unknown ones
// are ignored, former field names are accepted); a text that is not a JSON
// object, or has a member of the wrong type, fails to parse.
template <JsonSerializable T>
class CachedValue<T> : public CachedValue<void> {
public:
    explicit CachedValue(std::string cacheID, bool isEncrypted = false)
        : CachedValue<void>(std::move(cacheID), isEncrypted) {}

    // Loaded from the store on the first read; later reads never touch it.
    const T& Value() {
        LoadIfNeeded();
        return _value;
    }
    // Keeps the value and saves it at once, also when it is unchanged and also
    // before any read (the stored text is then replaced without being read). A
    // value that cannot be saved throws MalformedJsonException; the value in
    // memory is the new one then, the store keeps the old text.
    void SetValue(T value) {
        _value = std::move(value);
        SaveToDisk();
    }
    // For changing the value in place; the caller saves with SaveToDisk().
    T& MutableValue() {
        LoadIfNeeded();
        return _value;
    }

protected:
    // Parses into a fresh T, so a text that fails halfway leaves nothing of
    // itself in the value.
    bool TryParseValueFromCacheString(const std::string& cacheString) override {
        T parsed{};
        JsonSerializer::FromJsonOverwrite(cacheString, parsed);
        _value = std::move(parsed);
        return true;
    }
    void SetValueToDefault() override { _value = T{}; }
    // "{}" would read back as a default that looks set: a type that writes
    // nothing cannot be saved.
    std::string GetCacheStringFromValue() override {
        std::string text = JsonSerializer::ToJson(_value);
        if (text == "{}")
            throw MalformedJsonException("Failed To Parse Json For Type : " + FullTypeNameOf<T>());
        return text;
    }

private:
    void LoadIfNeeded() {
        if (!HaveReadFromDisk())
            LoadFromDisk(false);
    }

    T _value{};
};
