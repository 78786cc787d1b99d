/*
 * Builds key records that have an identifier and key bytes, and wipes the bytes when the record is
 * destroyed.
 */
#include "services/security/SecurityKey.h"

#include "engine/core/Exceptions.h"
#include "engine/crypto/Secure.h"

namespace KeloUtilities::Security {

SecurityKey::SecurityKey(std::string id, KeyState state, engine::crypto::Bytes keyData) {
    if (id.empty())
        throw engine::ArgumentNullException(
            "id", "You must supply a valid identifier for your SecurityKey.");
    if (keyData.empty())
        throw engine::ArgumentNullException(
            "keyData", "You must supply a valid byte array of key data for your SecurityKey.");
    Assign(std::move(id), state, std::move(keyData));
}

SecurityKey::~SecurityKey() {
    // Key bytes do not linger in freed memory.
    engine::crypto::Cleanse(_key);
}

// Checks nothing itself: the public constructor does so first, and a subclass that starts from the
// default constructor must check its arguments before it calls this.
void SecurityKey::Assign(std::string id, KeyState state, engine::crypto::Bytes keyData) {
    _identifier = std::move(id);
    _state = state;
    _key = std::move(keyData);
}

}  // namespace KeloUtilities::Security
