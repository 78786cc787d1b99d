/*
 * Builds a two-certificate chain in memory and writes it as PEM files. Make creates a self-signed
 * authority first, because the server certificate takes its issuer name from that certificate and
 * its signature from that key. Failed checks throw, and the Key and Cert owners release the
 * OpenSSL objects on that path too.
 */
#include "tests/support/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace solvane::testing {

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

void Check(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("test certificates: ") + what);
}

// P-256 keys: quick to make, even under the sanitizers.
Key MakeKey() {
    Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    Check(key != nullptr, "key generation");
    return key;
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    // No configuration database is attached, so each value string has to be complete in itself.
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    Check(extension != nullptr, "extension");
    // X509_add_ext stores a copy, so the extension made here still has to be freed; -1 appends it.
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

Cert MakeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                     long serial, bool isAuthority) {
    Cert cert(X509_new());
    Check(cert != nullptr, "certificate");
    // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Starting an hour back tolerates a slightly slow clock; the end lies 7 * 24 * 3600 = 604800
    // seconds ahead.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7L * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // A null issuer means self-signed: the certificate's own subject becomes its issuer name, so
    // the subject must be filled in before this point, and issuerKey must be its own key.
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    if (isAuthority) {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        // Clients match the host they connect to against these entries, so a URL with another host
        // fails verification.
        AddExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
    }
    // Signing comes last because the signature covers all the fields set above. X509_sign returns
    // the signature size, or 0 on failure.
    Check(X509_sign(cert.get(), issuerKey, EVP_sha256()) > 0, "signing");
    return cert;
}

// A non-null cert selects the certificate and key is ignored; otherwise the key is written,
// unencrypted since no cipher is given.
void WritePem(const std::filesystem::path& path, X509* cert, EVP_PKEY* key) {
    FILE* file = std::fopen(path.c_str(), "w");
    Check(file != nullptr, "writing a PEM file");
    const bool ok =
        cert ? PEM_write_X509(file, cert) == 1
             : PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    // Closed before the result is checked, since Check may throw.
    std::fclose(file);
    Check(ok, "writing a PEM file");
}

}  // namespace

TestCertificates TestCertificates::Make(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    Key caKey = MakeKey();
    Cert ca = MakeCertificate(caKey.get(), "Solvane Test CA", nullptr, caKey.get(), 1, true);
    Key serverKey = MakeKey();
    Cert server = MakeCertificate(serverKey.get(), "localhost", ca.get(), caKey.get(), 2, false);

    TestCertificates files{folder / "ca.pem", folder / "server.pem", folder / "server-key.pem"};
    WritePem(files.caCertificate, ca.get(), nullptr);
    WritePem(files.serverCertificate, server.get(), nullptr);
    WritePem(files.serverKey, nullptr, serverKey.get());
    return files;
}

}  // namespace solvane::testing
