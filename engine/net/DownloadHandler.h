#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Where a response body goes as it arrives. The transport hands each chunk
// over on the main thread; a handler that refuses a chunk ends the transfer
// with its error text.
class DownloadHandler {
public:
    virtual ~DownloadHandler() = default;

    // Takes one chunk; false (with Error() set) stops the transfer.
    virtual bool ReceiveData(std::string_view chunk) = 0;
    // The body as text so far (empty for handlers that keep nothing).
    virtual const std::string& Text() const = 0;
    virtual const std::string& Error() const = 0;
};

// Keeps the whole body in memory, up to a cap, so a hostile or broken server
// cannot make the game buffer without end.
class DownloadHandlerBuffer : public DownloadHandler {
public:
    static constexpr std::size_t DEFAULT_MAX_BYTES = 8u * 1024u * 1024u;

    explicit DownloadHandlerBuffer(std::size_t maxBytes = DEFAULT_MAX_BYTES)
        : _maxBytes(maxBytes) {}

    bool ReceiveData(std::string_view chunk) override;
    const std::string& Text() const override { return _text; }
    const std::string& Error() const override { return _error; }
    std::size_t MaxBytes() const { return _maxBytes; }

private:
    std::size_t _maxBytes;
    std::string _text;
    std::string _error;
};

}  // namespace engine
