/*
 * Builds RSA keys from raw numbers and signs or verifies messages with them through OpenSSL. Both
 * factories hand a list of named parts to one builder, which returns a finished EVP_PKEY or null,
 * and they wrap it in an RsaKey that owns it from then on. Signing throws on failure, whereas
 * building and verifying report it by null or false.
 */
#include "engine/crypto/RsaKey.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

#include <utility>
#include <vector>

#include "engine/core/Exceptions.h"

namespace engine::crypto {

namespace {

struct BigNumFree {
    // Wipes the number before freeing it, because private exponents and primes pass through here
    // too.
    void operator()(BIGNUM* number) const { BN_clear_free(number); }
};
struct ParamBuildFree {
    void operator()(OSSL_PARAM_BLD* build) const { OSSL_PARAM_BLD_free(build); }
};
struct ParamFree {
    void operator()(OSSL_PARAM* params) const { OSSL_PARAM_free(params); }
};
struct PkeyContextFree {
    void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};
struct DigestContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

using BigNum = std::unique_ptr<BIGNUM, BigNumFree>;

// Returns a key the caller must free, or null when a part is empty or OpenSSL refuses a step. The
// smart pointers clean up on each early return.
EVP_PKEY* BuildKey(const std::vector<std::pair<const char*, const Bytes*>>& parts, bool isPrivate) {
    std::unique_ptr<OSSL_PARAM_BLD, ParamBuildFree> build(OSSL_PARAM_BLD_new());
    if (!build)
        return nullptr;
    // The numbers must outlive the built parameters.
    std::vector<BigNum> numbers;
    for (const auto& [name, bytes] : parts) {
        // One empty part refuses the whole key, so a private key needs its primes, exponents and
        // coefficient as well as the modulus.
        if (bytes->empty())
            return nullptr;
        // Reads the bytes as big-endian: 01 00 01 becomes 65537.
        numbers.emplace_back(BN_bin2bn(bytes->data(), static_cast<int>(bytes->size()), nullptr));
        if (!numbers.back() || OSSL_PARAM_BLD_push_BN(build.get(), name, numbers.back().get()) != 1)
            return nullptr;
    }
    std::unique_ptr<OSSL_PARAM, ParamFree> params(OSSL_PARAM_BLD_to_param(build.get()));
    std::unique_ptr<EVP_PKEY_CTX, PkeyContextFree> context(
        EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY* key = nullptr;
    // The selection tells OpenSSL which parts to take from the parameters: a key pair includes the
    // private ones, a public key does not.
    if (!params || !context || EVP_PKEY_fromdata_init(context.get()) != 1 ||
        EVP_PKEY_fromdata(context.get(), &key, isPrivate ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY,
                          params.get()) != 1) {
        return nullptr;
    }
    return key;
}

}  // namespace

std::shared_ptr<const RsaKey> RsaKey::FromPublicParts(const Bytes& modulus, const Bytes& exponent) {
    EVP_PKEY* key =
        BuildKey({{OSSL_PKEY_PARAM_RSA_N, &modulus}, {OSSL_PKEY_PARAM_RSA_E, &exponent}}, false);
    // Uses plain new because std::make_shared cannot reach the private constructor.
    return key ? std::shared_ptr<const RsaKey>(new RsaKey(key, false)) : nullptr;
}

std::shared_ptr<const RsaKey> RsaKey::FromPrivateParts(const PrivateParts& p) {
    EVP_PKEY* key = BuildKey({{OSSL_PKEY_PARAM_RSA_N, &p.modulus},
                              {OSSL_PKEY_PARAM_RSA_E, &p.publicExponent},
                              {OSSL_PKEY_PARAM_RSA_D, &p.privateExponent},
                              {OSSL_PKEY_PARAM_RSA_FACTOR1, &p.prime1},
                              {OSSL_PKEY_PARAM_RSA_FACTOR2, &p.prime2},
                              {OSSL_PKEY_PARAM_RSA_EXPONENT1, &p.exponent1},
                              {OSSL_PKEY_PARAM_RSA_EXPONENT2, &p.exponent2},
                              {OSSL_PKEY_PARAM_RSA_COEFFICIENT1, &p.coefficient}},
                             true);
    return key ? std::shared_ptr<const RsaKey>(new RsaKey(key, true)) : nullptr;
}

// Frees the key that the builder handed over. Copying is deleted, so no second RsaKey frees the
// same one.
RsaKey::~RsaKey() {
    EVP_PKEY_free(_key);
}

int RsaKey::BitSize() const {
    return EVP_PKEY_get_bits(_key);
}

Bytes RsaKey::SignSha256(std::string_view message) const {
    std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(EVP_MD_CTX_new());
    std::size_t length = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(message.data());
    // The private flag is tested first, so a public key throws before OpenSSL is asked. The
    // EVP_DigestSign call with a null buffer does not sign; it only reports the room a signature
    // may need, 256 bytes for a 2048-bit key.
    if (!_private || !context ||
        EVP_DigestSignInit_ex(context.get(), nullptr, "SHA256", nullptr, nullptr, _key, nullptr) !=
            1 ||
        EVP_DigestSign(context.get(), nullptr, &length, data, message.size()) != 1) {
        throw InvalidOperationException("RSA signing failed");
    }
    Bytes signature(length);
    if (EVP_DigestSign(context.get(), signature.data(), &length, data, message.size()) != 1)
        throw InvalidOperationException("RSA signing failed");
    // The second call stores the length it really wrote, which may be less than the room reported
    // before.
    signature.resize(length);
    return signature;
}

bool RsaKey::VerifySha256(std::string_view message, const Bytes& signature) const {
    std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(EVP_MD_CTX_new());
    // Compared with 1 because OpenSSL answers 0 for a mismatch and may answer a negative number
    // for other errors; all of these read as false.
    return context &&
           EVP_DigestVerifyInit_ex(context.get(), nullptr, "SHA256", nullptr, nullptr, _key,
                                   nullptr) == 1 &&
           EVP_DigestVerify(context.get(), signature.data(), signature.size(),
                            reinterpret_cast<const unsigned char*>(message.data()),
                            message.size()) == 1;
}

}  // namespace engine::crypto
