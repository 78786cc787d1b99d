/*
 * Fills a set of storage callbacks that forward to SecurePlayerPrefs, so code given the struct can
 * read and write without naming the store behind it.
 */
#include "services/experiments/VaroStorageConfiguration.h"

#include "services/security/SecurePlayerPrefs.h"

namespace KeloUtilities {

VaroStorageConfiguration VaroStorageConfiguration::SecurePlayerPrefsConfig() {
    using Security::SecurePlayerPrefs;
    VaroStorageConfiguration storage;
    // The lambdas capture nothing and call static functions, so the struct can be copied freely
    // and may outlive this call.
    storage.HasKey = [](const std::string& key) { return SecurePlayerPrefs::HasKey(key); };
    storage.DeleteKey = [](const std::string& key) { SecurePlayerPrefs::DeleteKey(key); };
    storage.GetDateTime = [](const std::string& key) {
        return SecurePlayerPrefs::GetDateTime(key);
    };
    storage.SetDateTime = [](const std::string& key, const DateTime& value) {
        SecurePlayerPrefs::SetDateTime(key, value);
    };
    storage.GetString = [](const std::string& key, const std::string& defaultValue) {
        return SecurePlayerPrefs::GetString(key, defaultValue);
    };
    storage.SetString = [](const std::string& key, const std::string& value) {
        SecurePlayerPrefs::SetString(key, value);
    };
    return storage;
}

bool VaroStorageConfiguration::IsComplete() const {
    // An empty std::function tests as false, and calling one throws std::bad_function_call. A
    // callback added to the struct must be added here too, or its absence goes unnoticed.
    return HasKey && DeleteKey && GetDateTime && SetDateTime && GetString && SetString;
}

}  // namespace KeloUtilities
