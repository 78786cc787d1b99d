#pragma once

#include <string>

// Where cached values keep their text: one text per key. A key that holds
// nothing reads as empty text. Values saved through the encrypted pair are
// read back through the encrypted pair only. Main thread only.
class ILocalStorageService {
public:
    virtual ~ILocalStorageService() = default;

    virtual std::string ReadString(const std::string& key) = 0;
    virtual std::string ReadStringEncrypted(const std::string& key) = 0;
    virtual void SaveString(const std::string& key, const std::string& value) = 0;
    virtual void SaveStringEncrypted(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;

protected:
    ILocalStorageService() = default;
    ILocalStorageService(const ILocalStorageService&) = default;
    ILocalStorageService& operator=(const ILocalStorageService&) = default;
};
