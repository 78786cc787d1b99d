#pragma once

#include <string>
#include <utility>

#include "engine/core/Exceptions.h"

// Content that was refused when it loaded: a level, world, task or spawn-option file that
// is missing, not JSON, or breaks a rule of its format. The message names the file, the
// field or cell, and the reason: "Levels/level_003.json: boardCells[4].tile: ...".
class LevelFormatException : public engine::Exception {
public:
    LevelFormatException(std::string file, std::string field, std::string reason)
        : engine::Exception(Compose(file, field, reason)),
          _file(std::move(file)),
          _field(std::move(field)),
          _reason(std::move(reason)) {}

    const char* TypeName() const noexcept override { return "LevelFormatException"; }

    const std::string& File() const { return _file; }
    // The field path inside the file, empty when the whole file is at fault.
    const std::string& Field() const { return _field; }
    const std::string& Reason() const { return _reason; }

private:
    static std::string Compose(const std::string& file, const std::string& field,
                               const std::string& reason) {
        return field.empty() ? file + ": " + reason : file + ": " + field + ": " + reason;
    }

    std::string _file;
    std::string _field;
    std::string _reason;
};
