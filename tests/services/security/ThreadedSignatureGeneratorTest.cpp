#include "services/security/ThreadedSignatureGenerator.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/security/AsymmetricKey.h"
#include "services/security/NetworkSecurity.h"
#include "tests/services/security/TestRsaKeys.h"

namespace {

using KeloUtilities::Networking::NetworkSecurity;
using KeloUtilities::Networking::ThreadedSignatureGenerator;
using KeloUtilities::Security::AsymmetricKey;
using KeloUtilities::Security::KeyState;

// Many workers sign with one shared key at once, and the key, the headers and
// the generators are all dropped by the main thread while they may still run:
// each worker must hold what it reads. Run under ThreadSanitizer in its own
// preset (tsan) as well as under the address sanitizer.
TEST(ThreadedSignatureGeneratorTest, ParallelWorkersSignWithOneKeyAndOutliveTheirOwners) {
    const auto& k = solvane::testing::SharedRsaKey();
    auto key = std::make_shared<const AsymmetricKey>("k", "SHA256", KeyState::Primary, k.pkcs1Pem);
    const AsymmetricKey verifier("v", "SHA256", KeyState::Active, k.publicPem);
    constexpr int count = 8;
    std::vector<std::unique_ptr<ThreadedSignatureGenerator>> generators;
    std::vector<ThreadedSignatureGenerator> observers;
    for (int i = 0; i < count; ++i) {
        generators.push_back(std::make_unique<ThreadedSignatureGenerator>(
            std::vector<std::string>{"X-Date", "Digest"},
            std::vector<std::string>{"day " + std::to_string(i), "SHA-256=x"},
            "get /" + std::to_string(i), key));
        observers.push_back(*generators.back());  // shares the work, not the owner
        generators.back()->Sign();
    }
    key.reset();
    generators.clear();
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        observers[i].Wait();
        const auto signature = observers[i].Signature();
        ASSERT_TRUE(signature.has_value());
        const std::string prefix =
            "keyId='k',algorithm='rsa-sha256',headers='<request-target> x-date digest',signature='";
        ASSERT_EQ(signature->rfind(prefix, 0), 0u);
        engine::crypto::Bytes bytes;
        ASSERT_TRUE(engine::crypto::FromBase64(
            signature->substr(prefix.size(), signature->size() - prefix.size() - 1), bytes));
        EXPECT_TRUE(verifier.Verify("<request-target>: get /" + std::to_string(i) +
                                        "\nx-date: day " + std::to_string(i) +
                                        "\ndigest: SHA-256=x",
                                    "RSA-SHA256", bytes));
    }
}

TEST(ThreadedSignatureGeneratorTest, AWorkerThatCannotSignEndsWithoutASignature) {
    const auto& k = solvane::testing::SharedRsaKey();
    ThreadedSignatureGenerator generator(
        {"X-Date"}, {"d"}, "get /",
        std::make_shared<const AsymmetricKey>("p", "SHA256", KeyState::Active, k.publicPem));
    generator.Sign();
    generator.Wait();
    EXPECT_TRUE(generator.Finished());
    EXPECT_FALSE(generator.Signature().has_value());
}

}  // namespace
