/*
 * Runs one signature computation on a detached thread and lets its owner poll or wait for the
 * result. The constructor fills a shared Work, Sign starts the thread on it, and the thread
 * publishes the signature by setting the finished flag last.
 */
#include "services/security/ThreadedSignatureGenerator.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/Exceptions.h"
#include "services/security/AsymmetricKey.h"
#include "services/security/NetworkSecurity.h"

namespace KeloUtilities::Networking {

struct ThreadedSignatureGenerator::Work {
    std::vector<std::string> headerKeys;
    std::vector<std::string> headerValues;
    std::string requestTarget;
    std::shared_ptr<const Security::AsymmetricKey> signingKey;
    // Not atomic: the worker does not touch it, so Sign must not be called from two threads at
    // once.
    bool started = false;

    // Written by the worker before `finished` is released, read after it is
    // acquired.
    std::optional<std::string> signature;
    std::atomic<bool> finished = false;
    mutable std::mutex mutex;
    mutable std::condition_variable ended;

    void Run() {
        try {
            // A null key is no error: the work finishes without a signature.
            if (signingKey)
                signature = NetworkSecurity::GenerateSignatureForHeaders(
                    std::move(headerKeys), std::move(headerValues), requestTarget, *signingKey);
        } catch (const std::exception&) {
            // A public or unreadable key: no signature, and the poll gives up.
        }
        {
            // Wait tests the flag under this mutex. Setting it without the lock could let the
            // notification fall between that test and the sleep, and the waiter would not wake.
            std::lock_guard lock(mutex);
            finished.store(true, std::memory_order_release);
        }
        ended.notify_all();
    }
};

ThreadedSignatureGenerator::ThreadedSignatureGenerator(
    std::vector<std::string> headerKeysToSign, std::vector<std::string> headerValuesToSign,
    std::string requestTarget, std::shared_ptr<const Security::AsymmetricKey> signingKey)
    : _work(std::make_shared<Work>()) {
    _work->headerKeys = std::move(headerKeysToSign);
    _work->headerValues = std::move(headerValuesToSign);
    _work->requestTarget = std::move(requestTarget);
    _work->signingKey = std::move(signingKey);
}

void ThreadedSignatureGenerator::Sign() {
    if (_work->started)
        throw engine::InvalidOperationException("A signature is generated only once");
    _work->started = true;
    std::thread([work = _work] { work->Run(); }).detach();
}

std::optional<std::string> ThreadedSignatureGenerator::Signature() const {
    if (!_work->finished.load(std::memory_order_acquire))
        return std::nullopt;
    return _work->signature;
}

bool ThreadedSignatureGenerator::Finished() const {
    return _work->finished.load(std::memory_order_acquire);
}

// Call it only after Sign: without a worker nothing sets the flag and the wait does not end.
void ThreadedSignatureGenerator::Wait() const {
    std::unique_lock lock(_work->mutex);
    _work->ended.wait(lock, [this] { return _work->finished.load(std::memory_order_acquire); });
}

}  // namespace KeloUtilities::Networking
