#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class ExceptionData;

// The error types programming and content errors are raised with. Each has a
// fixed default message; an argument error may name the offending parameter.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    virtual const char* TypeName() const noexcept { return "Exception"; }

    // Extra facts attached by whoever raises or handles the exception (the
    // offending text, a crash report's grouping fingerprint), made on first use
    // (engine/core/ExceptionData.h). Copies of an exception share them.
    ExceptionData& Data();
    // Reading never makes data: an exception without any shows an empty set.
    const ExceptionData& Data() const;
    const ExceptionData* FindData() const { return _data.get(); }
    // Sets one entry and returns the exception, for chaining where it is made.
    Exception& With(const std::string& key, nlohmann::ordered_json value);

private:
    std::shared_ptr<ExceptionData> _data;
};

#define ENGINE_EXCEPTION(Name, Base, DefaultMessage)                     \
    class Name : public Base {                                           \
    public:                                                              \
        Name() : Base(DefaultMessage) {}                                 \
        explicit Name(const std::string& message) : Base(message) {}     \
        const char* TypeName() const noexcept override { return #Name; } \
    };

ENGINE_EXCEPTION(InvalidOperationException, Exception,
                 "Operation is not valid due to the current state of the object.")
ENGINE_EXCEPTION(NotSupportedException, Exception, "Specified method is not supported.")
ENGINE_EXCEPTION(NotImplementedException, Exception, "The method or operation is not implemented.")
ENGINE_EXCEPTION(IndexOutOfRangeException, Exception, "Index was outside the bounds of the array.")
ENGINE_EXCEPTION(KeyNotFoundException, Exception,
                 "The given key was not present in the dictionary.")
ENGINE_EXCEPTION(FormatException, Exception,
                 "One of the identified items was in an invalid format.")
ENGINE_EXCEPTION(NullReferenceException, Exception,
                 "Object reference not set to an instance of an object.")
ENGINE_EXCEPTION(IOException, Exception, "I/O error occurred.")

#undef ENGINE_EXCEPTION

// Argument errors carry the parameter's name, as "message (Parameter 'name')".
class ArgumentException : public Exception {
public:
    ArgumentException() : ArgumentException("Value does not fall within the expected range.") {}
    explicit ArgumentException(const std::string& message, const std::string& paramName = {})
        : Exception(paramName.empty() ? message : message + " (Parameter '" + paramName + "')"),
          _paramName(paramName) {}
    const std::string& ParamName() const noexcept { return _paramName; }
    const char* TypeName() const noexcept override { return "ArgumentException"; }

private:
    std::string _paramName;
};

class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(const std::string& paramName = {},
                                   const std::string& message = "Value cannot be null.")
        : ArgumentException(message, paramName) {}
    const char* TypeName() const noexcept override { return "ArgumentNullException"; }
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    explicit ArgumentOutOfRangeException(
        const std::string& paramName = {},
        const std::string& message = "Specified argument was out of the range of valid values.")
        : ArgumentException(message, paramName) {}
    const char* TypeName() const noexcept override { return "ArgumentOutOfRangeException"; }
};

}  // namespace engine
