#pragma once

#include <array>

#include "foundation/text/EnumNames.h"

enum class LevelDataExtensionType : int {
    Tutorial = 1,
};

// Extra content a level may carry besides its board; a tutorial is the only kind.
class LevelDataExtension {
public:
    virtual ~LevelDataExtension() = default;
    virtual LevelDataExtensionType ExtensionType() const = 0;

protected:
    LevelDataExtension() = default;
    LevelDataExtension(const LevelDataExtension&) = default;
    LevelDataExtension& operator=(const LevelDataExtension&) = default;
};

template <>
struct KeloUtilities::EnumNames<LevelDataExtensionType> {
    static constexpr std::array ENTRIES{
        KeloUtilities::EnumEntry<LevelDataExtensionType>{LevelDataExtensionType::Tutorial,
                                                         "Tutorial"},
    };
};
