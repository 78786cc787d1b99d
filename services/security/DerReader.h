#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/crypto/Digest.h"

namespace KeloUtilities::Security {

// A forward reader over DER bytes that never reads past the end: every read
// beyond the last byte throws DerOverrunException, so a truncated or lying
// length can only end a parse, never reach outside the buffer.
class DerReader {
public:
    static constexpr const char* OVERRUN_MESSAGE = "Unable to read beyond the end of the stream.";

    explicit DerReader(const engine::crypto::Bytes& bytes) : _bytes(bytes) {}

    std::uint8_t ReadByte();
    std::uint8_t PeekByte() const;
    // Two bytes, most significant first.
    std::uint16_t ReadUInt16BigEndian();
    engine::crypto::Bytes ReadBytes(std::size_t count);
    // Every byte not read yet.
    engine::crypto::Bytes ReadRest();
    void Skip(std::size_t count);
    std::size_t Remaining() const { return _bytes.size() - _position; }

private:
    void Need(std::size_t count) const;

    const engine::crypto::Bytes& _bytes;
    std::size_t _position = 0;
};

}  // namespace KeloUtilities::Security
