/*
 * Generates 2048-bit RSA keys and writes each through in-memory OpenSSL BIOs into the PEM and DER
 * forms of a TestRsaKey. Make does the whole run, using the helpers that also serve callers with a
 * key, cipher or password of their own. A failed OpenSSL step goes through Check and ends as a
 * std::runtime_error naming that step, so a half-filled key is not handed out. The two accessors
 * at the end keep their results for the rest of the process.
 */
#include "tests/services/security/TestRsaKeys.h"

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <memory>
#include <stdexcept>

namespace solvane::testing {

namespace {

struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using Bio = std::unique_ptr<BIO, BioFree>;

void Check(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("test RSA key: ") + what);
}

// BIO_get_mem_data only points data into the BIO's own buffer, so the bytes are copied here, while
// the BIO is still alive. The length comes from the BIO, which lets DER with zero bytes inside
// pass through whole.
std::string Drain(BIO* bio) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<std::size_t>(size));
}

engine::crypto::Bytes DrainBytes(BIO* bio) {
    const auto text = Drain(bio);
    return {text.begin(), text.end()};
}

// PBES2 over DES-EDE3-CBC (or another cipher) with the PRF given; HMAC-SHA1,
// the default, is left out of the encoding.
X509_SIG* EncryptPkcs8(EVP_PKEY* key, const EVP_CIPHER* cipher, int prfNid,
                       const std::string& password) {
    // The caller owns the returned X509_SIG and must release it with X509_SIG_free.
    PKCS8_PRIV_KEY_INFO* info = EVP_PKEY2PKCS8(key);
    Check(info != nullptr, "PKCS#8 info");
    // With no salt and no IV passed in, OpenSSL draws both at random, so encrypting the same key
    // twice gives different bytes.
    X509_ALGOR* pbe = PKCS5_pbe2_set_iv(cipher, 2048, nullptr, 0, nullptr, prfNid);
    Check(pbe != nullptr, "PBES2 parameters");
    // On success the result takes over pbe, which must not be freed here; info is only read and is
    // released on the next line.
    X509_SIG* sig = PKCS8_set0_pbe(password.c_str(), static_cast<int>(password.size()), info, pbe);
    PKCS8_PRIV_KEY_INFO_free(info);
    Check(sig != nullptr, "PKCS#8 encryption");
    return sig;
}

TestRsaKey Make() {
    TestRsaKey made;
    made.key = EVP_RSA_gen(2048);
    Check(made.key != nullptr, "generation");
    made.password = "correct horse";
    made.publicPem = PublicPemOf(made.key);
    {
        Bio bio(BIO_new(BIO_s_mem()));
        Check(i2d_PUBKEY_bio(bio.get(), made.key) == 1, "public DER");
        made.publicDer = DrainBytes(bio.get());
    }
    {
        Bio bio(BIO_new(BIO_s_mem()));
        // A null cipher leaves the key unencrypted, and the traditional encoder writes an RSA key
        // as PKCS#1 rather than PKCS#8.
        Check(PEM_write_bio_PrivateKey_traditional(bio.get(), made.key, nullptr, nullptr, 0,
                                                   nullptr, nullptr) == 1,
              "PKCS#1 PEM");
        made.pkcs1Pem = Drain(bio.get());
    }
    {
        Bio bio(BIO_new(BIO_s_mem()));
        // For an RSA key this writes the bare PKCS#1 structure, the same content as the body of
        // pkcs1Pem.
        Check(i2d_PrivateKey_bio(bio.get(), made.key) == 1, "PKCS#1 DER");
        made.pkcs1Der = DrainBytes(bio.get());
    }
    {
        Bio bio(BIO_new(BIO_s_mem()));
        Check(PEM_write_bio_PKCS8PrivateKey(bio.get(), made.key, nullptr, nullptr, 0, nullptr,
                                            nullptr) == 1,
              "PKCS#8 PEM");
        made.pkcs8Pem = Drain(bio.get());
    }
    {
        Bio bio(BIO_new(BIO_s_mem()));
        Check(i2d_PKCS8PrivateKey_bio(bio.get(), made.key, nullptr, nullptr, 0, nullptr, nullptr) ==
                  1,
              "PKCS#8 DER");
        made.pkcs8Der = DrainBytes(bio.get());
    }
    {
        // One encryption for both forms, so the PEM's body is the DER.
        X509_SIG* sig = EncryptPkcs8(made.key, EVP_des_ede3_cbc(), NID_hmacWithSHA1, made.password);
        Bio der(BIO_new(BIO_s_mem()));
        Bio pem(BIO_new(BIO_s_mem()));
        Check(i2d_PKCS8_bio(der.get(), sig) == 1 && PEM_write_bio_PKCS8(pem.get(), sig) == 1,
              "encrypted PKCS#8");
        X509_SIG_free(sig);
        made.encryptedPkcs8Der = DrainBytes(der.get());
        made.encryptedPkcs8Pem = Drain(pem.get());
    }
    made.legacyEncryptedPem = LegacyEncryptedPemWith(made.key, EVP_des_ede3_cbc(), made.password);
    return made;
}

}  // namespace

std::string PublicPemOf(EVP_PKEY* key) {
    Bio bio(BIO_new(BIO_s_mem()));
    Check(PEM_write_bio_PUBKEY(bio.get(), key) == 1, "public PEM");
    return Drain(bio.get());
}

std::string EncryptedPkcs8PemWith(EVP_PKEY* key, const EVP_CIPHER* cipher, int prfNid,
                                  const std::string& password) {
    X509_SIG* sig = EncryptPkcs8(key, cipher, prfNid, password);
    Bio bio(BIO_new(BIO_s_mem()));
    Check(PEM_write_bio_PKCS8(bio.get(), sig) == 1, "encrypted PKCS#8 PEM");
    X509_SIG_free(sig);
    return Drain(bio.get());
}

std::string LegacyEncryptedPemWith(EVP_PKEY* key, const EVP_CIPHER* cipher,
                                   const std::string& password) {
    // The cipher name and IV stand in PEM header lines here, not inside the DER as with PKCS#8, so
    // this form has no DER twin in TestRsaKey.
    Bio bio(BIO_new(BIO_s_mem()));
    auto* pass = reinterpret_cast<unsigned char*>(const_cast<char*>(password.c_str()));
    Check(
        PEM_write_bio_PrivateKey_traditional(
            bio.get(), key, cipher, pass, static_cast<int>(password.size()), nullptr, nullptr) == 1,
        "legacy encrypted PEM");
    return Drain(bio.get());
}

const TestRsaKey& SharedRsaKey() {
    // Initialisation of a local static is thread-safe and happens on the first call; if Make
    // throws, the next call tries again.
    static const TestRsaKey key = Make();
    return key;
}

const TestRsaKey& OtherRsaKey() {
    // This static is separate from the one in SharedRsaKey, so Make runs a second time and yields
    // a different key pair.
    static const TestRsaKey key = Make();
    return key;
}

}  // namespace solvane::testing
