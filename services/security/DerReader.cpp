/*
 * Walks forward through a borrowed buffer, with Need checking the bytes left before the position
 * moves.
 */
#include "services/security/DerReader.h"

#include "services/security/DerOverrunException.h"

namespace KeloUtilities::Security {

void DerReader::Need(std::size_t count) const {
    // Comparing with what remains, instead of adding count to the position, cannot overflow for a
    // huge count.
    if (count > Remaining())
        throw DerOverrunException();
}

std::uint8_t DerReader::ReadByte() {
    Need(1);
    return _bytes[_position++];
}

std::uint8_t DerReader::PeekByte() const {
    Need(1);
    return _bytes[_position];
}

std::uint16_t DerReader::ReadUInt16BigEndian() {
    // Separate statements fix the read order, which the operands of | would not: 0x01, 0x02 gives
    // 0x0102.
    const std::uint16_t high = ReadByte();
    return static_cast<std::uint16_t>((high << 8) | ReadByte());
}

engine::crypto::Bytes DerReader::ReadBytes(std::size_t count) {
    Need(count);
    const auto begin = _bytes.begin() + static_cast<std::ptrdiff_t>(_position);
    _position += count;
    return {begin, begin + static_cast<std::ptrdiff_t>(count)};
}

engine::crypto::Bytes DerReader::ReadRest() {
    return ReadBytes(Remaining());
}

void DerReader::Skip(std::size_t count) {
    Need(count);
    _position += count;
}

}  // namespace KeloUtilities::Security
