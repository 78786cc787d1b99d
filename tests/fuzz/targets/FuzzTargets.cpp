#include "tests/fuzz/targets/FuzzTargets.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "board/level/ContentReader.h"
#include "board/level/LevelFormatException.h"
#include "board/level/LevelLoader.h"
#include "board/level/SpawnOptionsConfig.h"
#include "board/level/WorldLoader.h"
#include "commands/animation/NodeAnimationSet.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Exceptions.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "foundation/cache/JsonDictionary.h"
#include "foundation/cache/JsonList.h"
#include "foundation/cache/LocalStorageCipher.h"
#include "foundation/cache/SerializableDecimal.h"
#include "foundation/cache/SerializableInt.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/time/DateTimeFormat.h"
#include "foundation/time/DateTimeUtility.h"
#include "foundation/time/SerializableTime.h"

namespace solvane::fuzz {

namespace {

// The readers log what they refuse; a fuzzer runs them millions of times.
void QuietLog() {
    static const bool quiet = [] {
        engine::Log::SetSink(std::make_shared<engine::NullLogSink>());
        return true;
    }();
    (void)quiet;
}

[[noreturn]] void Finding(const std::string& what) {
    throw std::logic_error("fuzz finding: " + what);
}

// Levels and worlds refuse bad content with LevelFormatException alone.
void Level(std::string_view input) {
    try {
        LevelLoader::ParseText(input, "Levels/fuzz.json");
    } catch (const LevelFormatException&) {
    }
}

void World(std::string_view input) {
    try {
        const auto json = ContentReader::ParseText(input, "Worlds/fuzz.json");
        WorldLoader::ParseWorld(json, "fuzz");
    } catch (const LevelFormatException&) {
    }
    try {
        // A task must carry the id it is filed under; take the one it names.
        const auto json = ContentReader::ParseText(input, "Tasks/fuzz.json");
        const auto id = json.is_object() ? json.find("id") : json.end();
        const bool named = id != json.end() && id->is_string();
        WorldLoader::ParseTask(json, named ? id->get<std::string>() : "fuzz");
    } catch (const LevelFormatException&) {
    }
}

// A stored value that reads must write, and what it writes must read back.
template <class T>
void StoredValue(std::string_view input) {
    T value;
    try {
        value = JsonSerializer::FromJson<T>(input);
    } catch (const engine::Exception&) {
        return;  // what the cached value keeps aside and reports
    }
    std::string written;
    try {
        written = JsonSerializer::ToJson(value);
    } catch (const engine::Exception& error) {
        Finding(std::string("a value that read cannot be written: ") + error.what());
    }
    T again = JsonSerializer::FromJson<T>(written);
    if (JsonSerializer::ToJson(again) != written)
        Finding("a written value reads back differently: " + written);
}

void CachedValues(std::string_view input) {
    StoredValue<SerializableInt>(input);
    StoredValue<SerializableDecimal>(input);
    StoredValue<DateTimeUtility::SerializableTime>(input);
}

void CachedCollections(std::string_view input) {
    StoredValue<JsonDictionary<std::string, int>>(input);
    StoredValue<JsonDictionary<int, std::string>>(input);
    StoredValue<JsonList<std::string>>(input);
    StoredValue<JsonList<SerializableDecimal>>(input);
}

// The first line is a pattern for the exact reader, the rest its text; the
// whole input goes to the lenient reader. A date-time that parses formats.
void DateTimes(std::string_view input) {
    DateTime parsed;
    if (DateTimeFormat::TryParse(input, parsed))
        DateTimeUtility::FormatAsDateTime(parsed);
    const std::size_t newline = input.find('\n');
    if (newline != std::string_view::npos) {
        try {
            if (DateTimeFormat::TryParseExact(input.substr(newline + 1), input.substr(0, newline),
                                              parsed))
                DateTimeFormat::Format(parsed, input.substr(0, newline));
        } catch (const engine::FormatException&) {
            // a pattern letter run the format does not have
        }
    }
    for (std::string_view pattern : DateTimeUtility::FORMAT_STRINGS) {
        if (DateTimeFormat::TryParseExact(input, pattern, parsed) &&
            !DateTimeFormat::TryParseExact(DateTimeFormat::Format(parsed, pattern), pattern,
                                           parsed))
            Finding("a date-time written in its own pattern does not read back");
    }
}

// A key made once in a private folder of this process.
const LocalStorageCipher& Cipher() {
    static const std::unique_ptr<LocalStorageCipher> cipher = [] {
        const auto folder = std::filesystem::temp_directory_path() /
                            ("solvane-fuzz-key-" + std::to_string(::getpid()));
        auto made = LocalStorageCipher::ForFolder(folder);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        return made;
    }();
    return *cipher;
}

// Any stored text reads as a value or as nothing; what is sealed opens again.
void EncryptedValue(std::string_view input) {
    const LocalStorageCipher& cipher = Cipher();
    if (cipher.Decrypt(input, "fuzz"))
        Finding("a text not sealed by this key opened");
    const std::string sealed = cipher.Encrypt(input, "fuzz");
    if (cipher.Decrypt(sealed, "fuzz") != std::string(input))
        Finding("a sealed text does not open to itself");
    if (cipher.Decrypt(sealed, "other"))
        Finding("a sealed text opened under another storage key");
}

// The other content readers refuse with the engine's exceptions.
void OtherContent(std::string_view input) {
    nlohmann::ordered_json json;
    try {
        json = engine::JsonText::Parse(input);
    } catch (const engine::FormatException&) {
        return;
    }
    try {
        SpawnOptionsConfig().LoadFrom(json);
    } catch (const engine::Exception&) {
    }
    try {
        engine::AudioMixer::FromJson(json, "Audio/Fuzz");
    } catch (const engine::Exception&) {
    }
    try {
        NodeAnimationSet::FromJson(json);
    } catch (const engine::Exception&) {
    }
}

}  // namespace

const std::vector<FuzzTarget>& AllTargets() {
    static const std::vector<FuzzTarget> targets = {
        {"level", Level},
        {"world", World},
        {"cached_value", CachedValues},
        {"cached_collection", CachedCollections},
        {"date_time", DateTimes},
        {"encrypted_value", EncryptedValue},
        {"other_content", OtherContent},
    };
    QuietLog();
    return targets;
}

const FuzzTarget* FindTarget(std::string_view name) {
    for (const FuzzTarget& target : AllTargets())
        if (target.name == name)
            return &target;
    return nullptr;
}

}  // namespace solvane::fuzz
