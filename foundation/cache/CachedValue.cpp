/*
 * Holds the load, save and failure handling shared by the cached values and collections, while
 * derived classes supply parsing, serializing and the default. A load runs from ReadString through
 * ParseStoredText and ends in SetValueToDefault when the text is empty or does not parse; a save
 * runs from GetCacheStringFromValue to SaveString. All objects go through one shared storage
 * service, and two flags record whether the store was visited and whether it gave a value.
 */
#include "foundation/cache/CachedValue.h"

#include "engine/core/Exceptions.h"
#include "foundation/cache/DefaultLocalStorageService.h"
#include "foundation/logging/ErrorReporter.h"

namespace {

// Returned by reference so that SetLocalStorageService can replace the pointer in place.
std::shared_ptr<ILocalStorageService>& LocalStorageServiceSlot() {
    static std::shared_ptr<ILocalStorageService> localStorageService =
        std::make_shared<DefaultLocalStorageService>();
    return localStorageService;
}

}  // namespace

CachedValue<void>::CachedValue(std::string cacheID, bool isEncrypted)
    : _cacheID(std::move(cacheID)), _isEncrypted(isEncrypted) {}

std::string CachedValue<void>::BackupKeyFor(std::string_view cacheID) {
    std::string key(cacheID);
    key += BACKUP_KEY_SUFFIX;
    return key;
}

bool CachedValue<void>::HasSetValue() {
    if (_hasSetValue)
        return true;
    if (_haveReadFromDisk)
        return false;
    LoadFromDisk(false);
    return _hasSetValue;
}

void CachedValue<void>::LoadFromDisk(bool forceReload) {
    if (!forceReload && _haveReadFromDisk)
        return;
    const std::string text = ReadString(_cacheID);
    const bool isSet = !text.empty() && ParseStoredText(text);
    if (!isSet)
        SetValueToDefault();
    // The flags change only after reading and parsing are over, so a storage call that throws
    // leaves them as they were and the next use tries again.
    _haveReadFromDisk = true;
    _hasSetValue = isSet;
}

void CachedValue<void>::SaveToDisk() {
    // The text is built before the store is touched, so a throw here leaves the old text in place.
    // The collections load their stored content inside this call if they have not yet.
    const std::string text = GetCacheStringFromValue();
    SaveString(_cacheID, text);
    _haveReadFromDisk = true;
    _hasSetValue = true;
}

void CachedValue<void>::SetLocalStorageService(
    std::shared_ptr<ILocalStorageService> localStorageService) {
    if (!localStorageService)
        throw engine::ArgumentNullException("localStorageService");
    // Values already loaded keep what they hold; their later saves and forced reloads go to the
    // new service.
    LocalStorageServiceSlot() = std::move(localStorageService);
}

ILocalStorageService& CachedValue<void>::LocalStorageService() {
    return *LocalStorageServiceSlot();
}

// An encrypted value was sealed for a reason: its report names the key and
// carries nothing of the text (parser messages and exception data quote it).
void CachedValue<void>::LogValueParseException(const std::exception& caughtException,
                                               const std::string& failedString) {
    if (_isEncrypted) {
        ErrorReporter::LeaveBreadcrumb("Failed to parse encrypted cached value \"" + _cacheID +
                                       "\"");
        ErrorReporter::LogHandledException(MalformedJsonException(
            "The encrypted cached value \"" + _cacheID + "\" failed to parse."));
        return;
    }
    ErrorReporter::LeaveBreadcrumb("Failed to parse cached value: \"" +
                                   ErrorReporter::StoredTextForBreadcrumb(failedString) + "\"");
    ErrorReporter::LogHandledException(caughtException);
}

std::string CachedValue<void>::ReadString(const std::string& key) {
    ILocalStorageService& storage = LocalStorageService();
    return _isEncrypted ? storage.ReadStringEncrypted(key) : storage.ReadString(key);
}

void CachedValue<void>::SaveString(const std::string& key, const std::string& value) {
    ILocalStorageService& storage = LocalStorageService();
    if (_isEncrypted) {
        storage.SaveStringEncrypted(key, value);
    } else {
        storage.SaveString(key, value);
    }
}

bool CachedValue<void>::ParseStoredText(const std::string& text) {
    bool parsed = false;
    try {
        parsed = TryParseValueFromCacheString(text);
    } catch (const std::exception& exception) {
        // Copied before reporting, so the text is already kept if the overridable logging throws.
        KeepUnparsableText(text);
        LogValueParseException(exception, text);
        return false;
    }
    if (!parsed)
        KeepUnparsableText(text);
    return parsed;
}

// Only the first failure is kept (see the class comment); a second object or a
// forced reload of the same bad text finds the backup there already.
void CachedValue<void>::KeepUnparsableText(const std::string& text) {
    const std::string backupKey = BackupKeyFor(_cacheID);
    // A missing backup reads as empty, which marks the place as free. Only non-empty text gets
    // this far, so for the id "progress" the first bad text fills "progress.corrupt" and later
    // ones find it taken.
    if (ReadString(backupKey).empty())
        SaveString(backupKey, text);
}
