#pragma once

#include <filesystem>

namespace solvane::testing {

// A certificate authority and a server certificate for 127.0.0.1 and
// localhost, made fresh with OpenSSL when a test needs HTTPS, so no key
// material ships with the project. Files are PEM, written under `folder`.
struct TestCertificates {
    std::filesystem::path caCertificate;
    std::filesystem::path serverCertificate;
    std::filesystem::path serverKey;

    // Throws std::runtime_error when OpenSSL fails.
    static TestCertificates Make(const std::filesystem::path& folder);
};

}  // namespace solvane::testing
