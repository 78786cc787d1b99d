/*
 * Checks how NetworkSecurity signs request headers and how it decides whether a response is
 * genuine. The fixture installs a SecurityConfiguration holding the public half of the service's
 * key, and a helper builds responses signed with the private half. Tests then alter such a
 * response in one respect at a time and expect a plain false, while a missing configuration has to
 * raise an exception. The outgoing signature is rebuilt and checked with OpenSSL directly.
 */
#include "services/security/NetworkSecurity.h"

#include <openssl/evp.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "services/http/IWebRequest.h"
#include "services/security/SecurityConfiguration.h"
#include "tests/services/security/TestRsaKeys.h"
#include "tests/support/ExpectThrows.h"

namespace {

using KeloUtilities::Networking::IWebRequest;
using KeloUtilities::Networking::NetworkSecurity;
using KeloUtilities::Security::AsymmetricKey;
using KeloUtilities::Security::KeyState;
using KeloUtilities::Security::SecurityConfiguration;
using KeloUtilities::Security::SecurityKey;

// A finished response, as the check sees it.
class CompletedResponse : public IWebRequest {
public:
    // Public and changeable, so that a test can tamper with a response after it has been signed.
    engine::HttpHeaders headers;
    std::string text;

    // The interface returns references, so the values that play no part here need members to refer
    // to; a temporary would dangle.
    const std::string& Url() const override { return _none; }
    const std::optional<std::string>& RequestBody() const override { return _noBody; }
    const engine::HttpHeaders& ResponseHeaders() const override { return headers; }
    std::int64_t ResponseCode() const override { return 200; }
    const std::string& RequestMethod() const override { return _none; }
    std::optional<std::string> ResponseText() const override { return text; }
    bool VerifyResponse() const override { return true; }
    void SetVerifyResponse(bool) override {}
    float Timeout() const override { return 0; }
    void SetTimeout(float) override {}
    bool IsDone() const override { return true; }
    bool EncounteredServerFailure() const override { return false; }
    // The four events share one object, as nothing in these tests tells them apart.
    StageEvent& ThisRequestCompletedEvent() override { return _event; }
    StageEvent& ThisRequestResponseFailedVerificationEvent() override { return _event; }
    StageEvent& ThisRequestEncounteredErrorEvent() override { return _event; }
    StageEvent& ThisRequestSentEvent() override { return _event; }
    std::string GetRequestTarget() const override { return "get /"; }
    void SetDownloadHandler(std::shared_ptr<engine::DownloadHandler>) override {}
    void Send() override {}
    void Abort() override {}

private:
    std::string _none;
    std::optional<std::string> _noBody;
    StageEvent _event;
};

class NetworkSecurityTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto& k = solvane::testing::SharedRsaKey();
        serviceKey =
            std::make_shared<AsymmetricKey>("svc", "SHA256", KeyState::Primary, k.pkcs8Pem);
        // Carries the same identifier as the service's key but another key pair, so looking up the
        // identifier succeeds and the signature itself has to give the difference away.
        strangerKey = std::make_shared<AsymmetricKey>("svc", "SHA256", KeyState::Primary,
                                                      solvane::testing::OtherRsaKey().pkcs8Pem);
        // Verification gets the public half under the same "svc" name, because a private
        // AsymmetricKey refuses to verify.
        SecurityConfiguration::AsymmetricKeys verification = {
            {"svc",
             std::make_shared<AsymmetricKey>("svc", "SHA256", KeyState::Active, k.publicPem)}};
        auto hmac =
            std::make_shared<SecurityKey>("h", KeyState::Active, engine::crypto::Bytes(32, 1));
        // The configuration is global to the process, so it is set afresh before each test and
        // cleared in TearDown.
        SecurityConfiguration::SetCurrentConfiguration(std::make_shared<SecurityConfiguration>(
            SecurityConfiguration::AsymmetricKeys{{"svc", serviceKey}}, verification,
            SecurityConfiguration::SymmetricKeys{{"a", hmac}},
            SecurityConfiguration::SymmetricKeys{{"h", hmac}}, serviceKey, hmac, hmac));
    }
    void TearDown() override { SecurityConfiguration::SetCurrentConfiguration(nullptr); }

    // A response as the service sends it: its body, digest and date, signed.
    CompletedResponse Signed(const std::string& body, const std::string& names,
                             const AsymmetricKey& key, const std::string& keyId = "svc") {
        CompletedResponse response;
        response.text = body;
        response.headers.Add("Content-Type", "application/json");
        response.headers.Add("X-Date", "Sun, 27 Dec 2026 20:00:00 GMT");
        // The signature covers header text, not the body; this digest is what ties the body to it.
        response.headers.Add("Digest", "sha-256=" + NetworkSecurity::GenerateSHA256Digest(body));
        std::vector<std::string> keys, values;
        std::string rest = names;
        // Splits the names at single spaces. For "x-date digest", the first pass finds the space
        // at 6, takes "x-date" and leaves "digest"; the second finds none, takes the whole rest
        // and empties it, which ends the loop.
        for (std::size_t at; !rest.empty();
             rest = at == std::string::npos ? "" : rest.substr(at + 1)) {
            at = rest.find(' ');
            keys.push_back(rest.substr(0, at));
            values.push_back(response.headers.Get(keys.back()));
        }
        // Names and values are parallel lists in the order of the headers entry, from which the
        // receiver must be able to rebuild the same text. A different order would sign different
        // text.
        const auto signature = key.Sign(NetworkSecurity::CanonicalizeHeaders(keys, values));
        // Added last, since it holds the signature over the headers before it.
        response.headers.Add("X-Signature", "keyId='" + keyId +
                                                "',algorithm='rsa-sha256',headers='" + names +
                                                "',signature='" + signature + "'");
        return response;
    }

    std::shared_ptr<AsymmetricKey> serviceKey, strangerKey;
};

TEST_F(NetworkSecurityTest, SignedHeadersVerifyWithPlainOpenSsl) {
    // The names go in with capitals and come out in lower case, with the request target placed
    // ahead of them although it is passed separately.
    const std::string value = NetworkSecurity::GenerateSignatureForHeaders(
        {"Content-Type", "X-Date", "Digest"},
        {"application/json", "Sun, 27 Dec 2026", "SHA-256=abc="}, "post /v1/scores", *serviceKey);
    const std::string prefix =
        "keyId='svc',algorithm='rsa-sha256',headers='<request-target> content-type x-date "
        "digest',signature='";
    // Searching backwards from position 0 can match just at the start, so this tests for a prefix.
    // The cut below relies on it.
    ASSERT_EQ(value.rfind(prefix, 0), 0u) << value;
    ASSERT_EQ(value.back(), '\'');
    engine::crypto::Bytes signature;
    // What lies between the prefix and the closing quote is the Base64 signature, hence the extra
    // 1 taken off the length.
    ASSERT_TRUE(engine::crypto::FromBase64(
        value.substr(prefix.size(), value.size() - prefix.size() - 1), signature));

    // The exact text that gets signed: one "name: value" per line, joined by line breaks with none
    // after the last. Any change in spacing, case or order here would make the signature fail.
    const std::string canonical =
        "<request-target>: post /v1/scores\ncontent-type: application/json\nx-date: Sun, 27 Dec "
        "2026\ndigest: SHA-256=abc=";
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    ASSERT_EQ(EVP_DigestVerifyInit(context, nullptr, EVP_sha256(), nullptr,
                                   solvane::testing::SharedRsaKey().key),
              1);
    EXPECT_EQ(EVP_DigestVerify(context, signature.data(), signature.size(),
                               reinterpret_cast<const unsigned char*>(canonical.data()),
                               canonical.size()),
              1);
    EVP_MD_CTX_free(context);
}

TEST_F(NetworkSecurityTest, OnlyAWholeSignatureOverBodyAndDateVerifies) {
    const std::string covered = "content-type x-date digest";
    // Each case edits its own copy of a good response; verified tells what the check must then
    // answer.
    struct Case {
        const char* name;
        std::function<void(CompletedResponse&)> change;
        bool verified;
    };
    const auto setSignature = [](CompletedResponse& r,
                                 const std::function<std::string(std::string)>& edit) {
        // Copies the fields into a new set and swaps the one value on the way, so the response
        // still has a single X-Signature and the other headers keep their order.
        const std::string old = r.headers.Get("X-Signature");
        engine::HttpHeaders copy;
        for (const auto& [name, value] : r.headers.Fields())
            copy.Add(name, name == "X-Signature" ? edit(old) : value);
        r.headers = copy;
    };
    const auto replace = [](std::string text, const std::string& from, const std::string& to) {
        // Changes the first match. If the text sought is absent, find gives npos and replace
        // throws, so a case whose pattern no longer fits fails loudly instead of testing an
        // unchanged header.
        return text.replace(text.find(from), from.size(), to);
    };
    const auto without = [](CompletedResponse& r, const std::string& header) {
        engine::HttpHeaders copy;
        for (const auto& [name, value] : r.headers.Fields()) {
            // Compares the name exactly, so callers have to spell it as Signed added it.
            if (name != header)
                copy.Add(name, value);
        }
        r.headers = copy;
    };
    // The "as sent" case must verify; without it, a check that refused everything would pass the
    // rest.
    const std::vector<Case> cases = {
        {"as sent", [](CompletedResponse&) {}, true},
        {"no X-Signature", [&](CompletedResponse& r) { without(r, "X-Signature"); }, false},
        {"no Digest", [&](CompletedResponse& r) { without(r, "Digest"); }, false},
        {"a covered header missing", [&](CompletedResponse& r) { without(r, "Content-Type"); },
         false},
        {"body changed", [](CompletedResponse& r) { r.text += " "; }, false},
        {"algorithm in capitals",
         [&](CompletedResponse& r) {
             // The comparison of the algorithm name minds case: the capitals alone are enough for
             // a refusal.
             setSignature(
                 r, [&](std::string s) { return replace(s, "'rsa-sha256'", "'RSA-SHA256'"); });
         },
         false},
        {"unknown key id",
         [&](CompletedResponse& r) {
             // No verification key is registered as "old", and that must end in false, not in a
             // failed lookup that throws.
             setSignature(r,
                          [&](std::string s) { return replace(s, "keyId='svc'", "keyId='old'"); });
         },
         false},
        {"signature not Base64",
         [&](CompletedResponse& r) {
             // '%' is outside the Base64 alphabet, so decoding fails before any signature can be
             // compared.
             setSignature(r,
                          [&](std::string s) { return replace(s, "signature='", "signature='%"); });
         },
         false},
        {"extra entry",
         [&](CompletedResponse& r) {
             // The signature itself is untouched here; an entry beyond the four expected is reason
             // enough to refuse.
             setSignature(r, [](std::string s) { return s + ",extra='x'"; });
         },
         false},
        {"repeated entry",
         [&](CompletedResponse& r) {
             // The repeated entry has the same value as the first, so the repetition itself is
             // refused, not a conflict between two values.
             setSignature(r, [](std::string s) { return s + ",keyId='svc'"; });
         },
         false},
        {"empty value",
         [&](CompletedResponse& r) {
             setSignature(r, [&](std::string s) { return replace(s, "keyId='svc'", "keyId=''"); });
         },
         false},
        {"not a signature header",
         [&](CompletedResponse& r) {
             setSignature(r, [](std::string) { return std::string("junk"); });
         },
         false},
        {"missing entry",
         [&](CompletedResponse& r) {
             // Takes the comma out with the entry, so the remaining list is still well formed and
             // just lacks the algorithm.
             setSignature(r,
                          [&](std::string s) { return replace(s, "algorithm='rsa-sha256',", ""); });
         },
         false},
        {"digest token in capitals",
         [&](CompletedResponse& r) {
             // Removes the old header first, so the response does not end up with two Digest
             // headers.
             without(r, "Digest");
             r.headers.Add("Digest", "SHA-256=" + NetworkSecurity::GenerateSHA256Digest(r.text));
         },
         false},
        {"digest without =",
         [&](CompletedResponse& r) {
             without(r, "Digest");
             r.headers.Add("Digest", "sha-256");
         },
         false},
    };
    const auto response = Signed("{\"score\":10}", covered, *serviceKey);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps one edit from carrying over into the next.
        CompletedResponse changed = response;
        c.change(changed);
        bool verified = false;
        // Malformed headers must give false without an exception. An exception would leave
        // verified at false and look like a correct refusal, so it is checked separately.
        EXPECT_NO_THROW(verified = NetworkSecurity::IsVerifiedResponse(changed));
        EXPECT_EQ(verified, c.verified);
    }
    // These responses differ in how they were signed, which editing afterwards cannot produce. The
    // last two carry a valid signature from the right key, but it leaves out the digest or the
    // date, and the check insists on both being covered.
    struct Signing {
        const char* name;
        CompletedResponse response;
    } signings[] = {
        {"another key", Signed("{}", covered, *strangerKey)},
        {"digest not covered", Signed("{}", "content-type x-date", *serviceKey)},
        {"date not covered", Signed("{}", "content-type digest", *serviceKey)},
    };
    for (const auto& s : signings) {
        SCOPED_TRACE(s.name);
        EXPECT_FALSE(NetworkSecurity::IsVerifiedResponse(s.response));
    }
}

TEST_F(NetworkSecurityTest, CheckingWithoutAConfigurationRaisesItsError) {
    const auto response = Signed("{}", "x-date digest", *serviceKey);
    // The response is well formed and properly signed, so the cleared configuration is the sole
    // cause of the error. Unlike a bad response, this is raised to the caller, who could otherwise
    // mistake a set-up error for a forged reply.
    SecurityConfiguration::SetCurrentConfiguration(nullptr);
    solvane::testing::ExpectThrows<engine::NullReferenceException>(
        [&] { NetworkSecurity::IsVerifiedResponse(response); }, "You must set");
}

}  // namespace
