/*
 * Finds clip files below the resource roots and works out their playing time from a few header and
 * trailer bytes, without decoding sound. ReadLength tries the WAV reader first and the Ogg reader
 * if that gives nothing. Both go through ReadBytes, which seeks to absolute positions and clears
 * the stream's state, so one reader's failure does not disturb the next read.
 */
#include "engine/audio/AudioClipFiles.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"

namespace engine {

namespace {

// Assembles little-endian bytes by shifting, whatever the host's byte order: 44 AC 00 00 (hex)
// gives 44100. The caller makes sure four bytes are there.
std::uint32_t ReadU32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::uint64_t ReadU64(const unsigned char* bytes) {
    return static_cast<std::uint64_t>(ReadU32(bytes)) |
           static_cast<std::uint64_t>(ReadU32(bytes + 4)) << 32;
}

bool HasClipExtension(std::string_view path) {
    for (std::string_view extension : AudioClipFiles::EXTENSIONS) {
        // The strict comparison keeps a bare ".wav" from counting as a name with an extension.
        if (path.size() > extension.size() && path.ends_with(extension))
            return true;
    }
    return false;
}

std::vector<unsigned char> ReadBytes(std::ifstream& in, std::streamoff from, std::size_t count) {
    std::vector<unsigned char> bytes(count);
    in.seekg(from);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    // A short read keeps just the bytes that arrived, so callers must check the size before
    // indexing.
    bytes.resize(in ? count : static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
    // Reading past the end sets the fail state, which would make the next seek fail.
    in.clear();
    return bytes;
}

// RIFF chunks: the "fmt " chunk gives the byte rate, the "data" chunk the size.
std::optional<float> WavLength(std::ifstream& in, std::uintmax_t fileSize) {
    std::vector<unsigned char> head = ReadBytes(in, 0, 12);
    if (head.size() < 12 || std::memcmp(head.data(), "RIFF", 4) != 0 ||
        std::memcmp(head.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    std::uint32_t byteRate = 0;
    std::uintmax_t offset = 12;
    while (offset + 8 <= fileSize) {
        // Twenty bytes cover the 8-byte chunk header and the start of a "fmt " body, whose byte
        // rate sits 8 bytes in, at offset 16.
        std::vector<unsigned char> chunk = ReadBytes(in, static_cast<std::streamoff>(offset), 20);
        if (chunk.size() < 8)
            return std::nullopt;
        const std::uint32_t size = ReadU32(chunk.data() + 4);
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0 && chunk.size() >= 20)
            byteRate = ReadU32(chunk.data() + 16);
        if (std::memcmp(chunk.data(), "data", 4) == 0) {
            // A "data" chunk that comes before any usable "fmt " chunk has no rate to divide by.
            if (byteRate == 0)
                return std::nullopt;
            // The declared size is capped at what the file really holds, so a truncated file
            // reports its remaining length. 176400 bytes at 88200 per second give 2 seconds.
            const std::uintmax_t available = fileSize - offset - 8;
            const std::uintmax_t bytes = std::min<std::uintmax_t>(size, available);
            return static_cast<float>(static_cast<double>(bytes) / byteRate);
        }
        offset += 8 + size + (size & 1);
    }
    return std::nullopt;
}

// The first page holds the Vorbis identification header with the sample
// rate; the granule position of the last page is the number of samples.
std::optional<float> OggLength(std::ifstream& in, std::uintmax_t fileSize) {
    // Room for the 27-byte page header, the largest segment table (255 bytes) and the 16 packet
    // bytes read below.
    std::vector<unsigned char> first = ReadBytes(in, 0, 27 + 255 + 16);
    if (first.size() < 28 || std::memcmp(first.data(), "OggS", 4) != 0)
        return std::nullopt;
    // Byte 26 counts the segment table's entries, one byte each; with one entry the packet starts
    // at 28.
    const std::size_t packet = 27 + first[26];
    if (first.size() < packet + 16 || first[packet] != 1 ||
        std::memcmp(first.data() + packet + 1, "vorbis", 6) != 0)
        return std::nullopt;
    // The rate follows the type byte, "vorbis", a 4-byte version and the channel count: 1 + 6 + 4
    // + 1 = 12.
    const std::uint32_t rate = ReadU32(first.data() + packet + 12);
    if (rate == 0)
        return std::nullopt;
    // An Ogg page is at most 65307 bytes, so 64 KiB from the end is enough to include the start of
    // a complete last page.
    const std::size_t tailSize =
        static_cast<std::size_t>(std::min<std::uintmax_t>(fileSize, 65536));
    std::vector<unsigned char> tail =
        ReadBytes(in, static_cast<std::streamoff>(fileSize - tailSize), tailSize);
    if (tail.size() < 14)
        return std::nullopt;
    // A granule of all ones marks a page on which no packet ends.
    for (std::size_t at = tail.size() - 14 + 1; at-- > 0;) {
        // The scan runs backwards, so the last page with a usable granule decides: 88200 samples
        // at a rate of 44100 give 2 seconds.
        if (std::memcmp(tail.data() + at, "OggS", 4) != 0)
            continue;
        const std::uint64_t granule = ReadU64(tail.data() + at + 6);
        if (granule != UINT64_MAX)
            return static_cast<float>(static_cast<double>(granule) / rate);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> AudioClipFiles::Find(std::string_view path) {
    Resources::ValidatePath(path);
    std::vector<std::string> candidates;
    // A path that already has an extension is tried as given before "Pop.wav.wav" and the like.
    if (HasClipExtension(path))
        candidates.emplace_back(path);
    for (std::string_view extension : EXTENSIONS)
        candidates.push_back(std::string(path) + std::string(extension));
    // Root order outranks extension order: an ".ogg" in an earlier root beats a ".wav" in a later
    // one.
    for (const auto& root : Resources::Roots()) {
        for (const std::string& candidate : candidates) {
            std::filesystem::path file = root / candidate;
            std::error_code error;
            if (std::filesystem::is_regular_file(file, error))
                return file;
        }
    }
    return std::nullopt;
}

std::optional<float> AudioClipFiles::ReadLength(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    if (std::optional<float> length = WavLength(in, size))
        return length;
    return OggLength(in, size);
}

}  // namespace engine
