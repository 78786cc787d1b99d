#pragma once

namespace KeloUtilities::Security {

// The forms OpenSslKey reads an RSA key from.
enum class AsymmetricKeyType {
    Invalid = 0,
    OpenSslPublicKey = 1,
    OpenSslPrivateKey = 2,
    PKCS8PrivateKey = 3,
    PKCS8EncryptedPrivateKey = 4
};

}  // namespace KeloUtilities::Security
