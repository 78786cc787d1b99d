/*
 * Generates one exception class per file operation from a single macro, so they share the same
 * three constructors and differ only in name and default text. A default-constructed
 * DeleteFileException, for example, says "Exception of type 'DeleteFileException' was thrown."
 * InnerException is null unless the constructor taking a cause was used, so it must be tested
 * before it goes to std::rethrow_exception.
 */
#pragma once

#include <exception>
#include <string>

#include "engine/core/Exceptions.h"

// Failures of file-handling code that reads, writes or deletes textures and
// files. Each may carry the exception that caused it.
#define FOUNDATION_FILE_EXCEPTION(Name)                                                       \
    class Name : public engine::Exception {                                                   \
    public:                                                                                   \
        Name() : Name("Exception of type '" #Name "' was thrown.") {}                         \
        explicit Name(const std::string& message) : engine::Exception(message) {}             \
        Name(const std::string& message, std::exception_ptr innerException)                   \
            : engine::Exception(message), _innerException(std::move(innerException)) {}       \
        const char* TypeName() const noexcept override { return #Name; }                      \
        const std::exception_ptr& InnerException() const noexcept { return _innerException; } \
                                                                                              \
    private:                                                                                  \
        std::exception_ptr _innerException;                                                   \
    };

// No semicolon follows, because the macro's text already ends the class with one. A further
// exception has to be listed above the #undef.
FOUNDATION_FILE_EXCEPTION(ReadTextureFromFileException)
FOUNDATION_FILE_EXCEPTION(WriteTextureToFileException)
FOUNDATION_FILE_EXCEPTION(DeleteFileException)

#undef FOUNDATION_FILE_EXCEPTION
