#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KeloUtilities::Security {
class AsymmetricKey;
}

namespace KeloUtilities::Networking {

// Computes a request's "X-Signature" on a background thread while the main
// thread polls for it. The worker owns a share of everything it reads (its
// own copies of the headers and a share of the key), so a request dropped
// while signing frees nothing the worker still uses; the result is published
// once, complete, with release/acquire ordering.
class ThreadedSignatureGenerator {
public:
    static constexpr float WAIT_FOR_THREAD_INTERVAL = 0.1f;
    static constexpr float MAX_THREAD_WAIT = 10.0f;

    ThreadedSignatureGenerator(std::vector<std::string> headerKeysToSign,
                               std::vector<std::string> headerValuesToSign,
                               std::string requestTarget,
                               std::shared_ptr<const Security::AsymmetricKey> signingKey);

    // Starts the worker; once only.
    void Sign();
    // The signature once published; none while working or after a failure.
    std::optional<std::string> Signature() const;
    // Whether the worker has ended, with or without a signature.
    bool Finished() const;
    // Blocks until the worker has ended (for callers off the frame loop).
    void Wait() const;

private:
    struct Work;
    std::shared_ptr<Work> _work;
};

}  // namespace KeloUtilities::Networking
