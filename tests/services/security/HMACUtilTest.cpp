/*
 * Runs HMACUtil over published HMAC-SHA256 vectors and checks that its hex, raw byte and Base64
 * results all describe the same digest. The hex form is compared with the published value, and the
 * other two are tied back to it.
 */
#include <string>

#include <gtest/gtest.h>

#include "services/security/HMACUtil.h"

namespace {

using KeloUtilities::Security::HMACUtil;

// Published HMAC-SHA256 test vectors (RFC 4231, cases 1, 2 and 6; case 6
// has a key longer than the hash's block).
struct Vector {
    const char* name;
    std::string key;
    std::string message;
    const char* hex;
};

TEST(HMACUtilTest, MatchesThePublishedVectorsInEveryForm) {
    const Vector vectors[] = {
        {"short key", std::string(20, '\x0b'), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"text key", "Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {"key longer than a block", std::string(131, '\xaa'),
         "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const auto& v : vectors) {
        SCOPED_TRACE(v.name);
        EXPECT_EQ(HMACUtil::GetHexString_HMAC_SHA256(v.message, v.key), v.hex);
        // The byte form takes its key as Bytes, the others as a string; copying the characters one
        // by one keeps both keys identical.
        const engine::crypto::Bytes keyBytes(v.key.begin(), v.key.end());
        const auto bytes = HMACUtil::GetBytes_HMAC_SHA256(v.message, keyBytes);
        ASSERT_EQ(bytes.size(), 32u);
        EXPECT_EQ(HMACUtil::ByteToHexString(bytes), v.hex);
        const auto base64 = HMACUtil::GetBase64String_HMAC_SHA256(v.message, v.key);
        // 32 bytes make ten groups of three and one of two, so 11 times 4 characters with a single
        // '=' at the end.
        ASSERT_EQ(base64.size(), 44u);
        EXPECT_EQ(base64.back(), '=');
        engine::crypto::Bytes decoded;
        ASSERT_TRUE(engine::crypto::FromBase64(base64, decoded));
        EXPECT_EQ(decoded, bytes);
    }
}

}  // namespace
