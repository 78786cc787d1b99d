#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "tests/support/EngineFixture.h"

namespace engine::testing {

// Writes a mono 16-bit PCM WAV file of a quiet sine tone.
inline void WriteWav(const std::filesystem::path& file, double seconds, int rate = 22050) {
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::int16_t> samples(frames);
    for (std::uint32_t i = 0; i < frames; ++i)
        samples[i] =
            static_cast<std::int16_t>(3000 * std::sin(2 * std::numbers::pi * 440.0 * i / rate));
    auto u32 = [](std::ofstream& out, std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            out.put(static_cast<char>((value >> shift) & 0xFF));
    };
    auto u16 = [](std::ofstream& out, std::uint16_t value) {
        out.put(static_cast<char>(value & 0xFF));
        out.put(static_cast<char>(value >> 8));
    };
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    const std::uint32_t dataSize = frames * 2;
    out.write("RIFF", 4);
    u32(out, 36 + dataSize);
    out.write("WAVEfmt ", 8);
    u32(out, 16);
    u16(out, 1);  // PCM
    u16(out, 1);  // mono
    u32(out, static_cast<std::uint32_t>(rate));
    u32(out, static_cast<std::uint32_t>(rate) * 2);
    u16(out, 2);
    u16(out, 16);
    out.write("data", 4);
    u32(out, dataSize);
    out.write(reinterpret_cast<const char*>(samples.data()), dataSize);
}

// An engine whose only resource root is a fresh folder, with clips written there.
class AudioFixture : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        _previousRoots = Resources::Roots();
        root = dataDir / "Resources";
        std::filesystem::create_directories(root);
        Resources::SetRoots({root});
    }
    void TearDown() override {
        Resources::SetRoots(_previousRoots);
        EngineFixture::TearDown();
    }
    // Real time for the audio: moves the manual clock without running a frame.
    void Wait(double seconds) { clock->Advance(seconds); }

    std::filesystem::path root;

private:
    std::vector<std::filesystem::path> _previousRoots;
};

// The shipped resource folder: the one the build names, else the one beside
// these sources, so the content checks run from any folder.
inline std::filesystem::path ShippedResources() {
    if (const char* fromEnvironment = std::getenv("SOLVANE_RESOURCES"))
        return fromEnvironment;
    return std::filesystem::path(__FILE__).parent_path() / "../../../assets/Resources";
}

}  // namespace engine::testing
