#pragma once

#include <memory>
#include <string>

#include "engine/crypto/Digest.h"
#include "services/security/KeyState.h"

namespace KeloUtilities::Security {

// A key record: its identifier, as signature headers and stored records name
// it, its bytes and its state. Used as it is for AES and HMAC keys.
class SecurityKey {
public:
    static constexpr int _BITS_IN_BYTE = 8;

    // Throws ArgumentNullException for an empty id or empty key bytes.
    SecurityKey(std::string id, KeyState state, engine::crypto::Bytes keyData);
    virtual ~SecurityKey();
    SecurityKey(const SecurityKey&) = delete;
    SecurityKey& operator=(const SecurityKey&) = delete;

    const std::string& Identifier() const { return _identifier; }
    const engine::crypto::Bytes& Key() const { return _key; }
    KeyState State() const { return _state; }
    // Primary and active keys may be used; inactive ones are only recognised.
    bool IsUsable() const { return _state != KeyState::Inactive; }
    virtual int BitSize() const { return static_cast<int>(_key.size()) * _BITS_IN_BYTE; }

protected:
    // For subclasses that check their own arguments.
    SecurityKey() = default;
    void Assign(std::string id, KeyState state, engine::crypto::Bytes keyData);

private:
    std::string _identifier;
    engine::crypto::Bytes _key;
    KeyState _state = KeyState::Active;
};

using SecurityKeyPtr = std::shared_ptr<const SecurityKey>;

}  // namespace KeloUtilities::Security
