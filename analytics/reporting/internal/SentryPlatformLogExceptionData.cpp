/*
 * Builds a crash report from an exception and the inputs given with it. Handled converts a
 * captured stack to frames and joins the common path in ConfigureExceptionData, which settles
 * type, frames, culprit and fingerprint in that order, since later values are built from earlier
 * ones. ProcessExceptionData then fills two parallel lists of keys and values from the exception,
 * the extra entries and the chain of inner exceptions.
 */
#include "analytics/reporting/internal/SentryPlatformLogExceptionData.h"

#include <fmt/format.h>

#include "analytics/reporting/internal/SentryStackFrameConverter.h"
#include "analytics/reporting/models/SentryExceptionModel.h"
#include "engine/core/ExceptionData.h"
#include "foundation/files/FileExceptions.h"
#include "foundation/json/MalformedJsonException.h"
#include "foundation/logging/KeloLog.h"
#include "foundation/logging/TypeName.h"
#include "foundation/text/ExceptionExtensions.h"

namespace Kelo::Reporting::Sentry::Internal {

namespace {

// The exception that caused this one: a standard nested exception, or one of
// the foundation's exceptions that carry their cause.
std::exception_ptr InnerOf(const std::exception& exception) {
    // The standard form is tried first, so it wins for a type that has both. Its pointer is null
    // when the exception was created while no other was being handled, and the chain then ends.
    if (const auto* nested = dynamic_cast<const std::nested_exception*>(&exception))
        return nested->nested_ptr();
    if (const auto* json = dynamic_cast<const MalformedJsonException*>(&exception))
        return json->InnerException();
    if (const auto* file = dynamic_cast<const ReadTextureFromFileException*>(&exception))
        return file->InnerException();
    if (const auto* file = dynamic_cast<const WriteTextureToFileException*>(&exception))
        return file->InnerException();
    if (const auto* file = dynamic_cast<const DeleteFileException*>(&exception))
        return file->InnerException();
    return nullptr;
}

std::string TextOf(const nlohmann::ordered_json& value) {
    if (value.is_null())
        return SentryPlatformLogExceptionData::NULL_DATA_STRING;
    if (value.is_string())
        return value.get<std::string>();
    // Strings are returned above because dump() would put quotes around them; a number 42 becomes
    // "42" here.
    return value.dump();
}

// The fingerprint stored on the exception; nothing when none is stored or what
// is stored is not a list of texts (then with a warning).
std::optional<std::vector<std::string>> StoredFingerprint(const std::exception& exception) {
    const engine::ExceptionData* data = engine::ExceptionData::Of(exception);
    const auto* stored = data ? data->Find(ExceptionExtensions::FINGERPRINT_KEY) : nullptr;
    if (!stored)
        return std::nullopt;
    // A null entry counts as an empty text, so ["A", null] gives {"A", ""}. A single entry of
    // another kind, as in ["A", 3], rejects the whole list. An empty list is accepted and returned
    // as an empty fingerprint, not as nothing.
    if (stored->is_array()) {
        std::vector<std::string> fingerprint;
        bool texts = true;
        for (const auto& entry : *stored) {
            if (entry.is_null())
                fingerprint.emplace_back();
            else if (entry.is_string())
                fingerprint.push_back(entry.get<std::string>());
            else
                texts = false;
        }
        if (texts)
            return fingerprint;
    }
    KeloLog::Warning("SentryVireo",
                     "Failed to process fingerprint:\n" +
                         std::string("the stored fingerprint is not a list of texts"));
    return std::nullopt;
}

}  // namespace

std::string SentryPlatformLogExceptionData::TypeNameOf(const std::exception& exception) {
    if (const auto* engineException = dynamic_cast<const engine::Exception*>(&exception))
        return engineException->TypeName();
    // typeid on a reference to a polymorphic type yields the dynamic type, so a derived class is
    // named instead of std::exception.
    return KeloUtilities::TypeName::SimpleNameOf(typeid(exception));
}

SentryPlatformLogExceptionData SentryPlatformLogExceptionData::Handled(
    const std::exception& exception, const std::optional<std::vector<CapturedFrame>>& stack,
    Inputs inputs) {
    // Frames the caller put into the inputs are overwritten.
    inputs.stackFrames = SentryStackFrameConverter::SentryStackFramesFromStackTrace(stack);
    return ConfigureExceptionData(exception, std::move(inputs));
}

SentryPlatformLogExceptionData SentryPlatformLogExceptionData::ConfigureExceptionData(
    const std::exception& exception, Inputs inputs) {
    SentryPlatformLogExceptionData report;
    report.exceptionType =
        inputs.exceptionType.empty() ? TypeNameOf(exception) : inputs.exceptionType;
    // Every report names a culprit: without frames it is the placeholder's.
    report.stackFrames = inputs.stackFrames.empty() ? SentryStackFrameConverter::PlaceholderFrames()
                                                    : std::move(inputs.stackFrames);
    // Made from the report's own frames, because those in the inputs may have been moved away, and
    // so that a placeholder appears in both forms.
    report.stackFrameJson = Models::ToJsonArray(report.stackFrames);
    report.level = inputs.level;
    report.logger = std::move(inputs.logger);
    report.message = exception.what();
    // front() needs at least one frame, so the placeholder list must not be empty. A function
    // "Load(int)" in class "Kelo.Assets" gives the culprit "Load(int) in Kelo.Assets".
    const Frame& first = report.stackFrames.front();
    report.culprit = first.function + " in " + first.declaringClass;
    report.culpritModule = first.declaringClass;
    // A fingerprint given with the report comes first, then the stored one, then type, culprit and
    // message. The stored one is not read when one was given, so its warning can't appear then.
    if (inputs.fingerprint)
        report.fingerprint = std::move(*inputs.fingerprint);
    else if (auto stored = StoredFingerprint(exception))
        report.fingerprint = std::move(*stored);
    else
        report.fingerprint = {report.exceptionType, report.culprit, report.message};
    report.ProcessExceptionData(exception, inputs.extraData);
    // Holds the outer exception alone; inner ones travel as data entries.
    report.exceptionDataModel = {
        Models::SentryExceptionModel{report.exceptionType, report.message, report.culpritModule}
            .ToJson()
            .dump()};
    return report;
}

void SentryPlatformLogExceptionData::AddDataEntries(const std::exception& exception,
                                                    const std::string& prefix,
                                                    bool skipFingerprint) {
    const engine::ExceptionData* data = engine::ExceptionData::Of(exception);
    if (!data)
        return;
    for (const auto& [key, value] : *data) {
        // The fingerprint groups the report; it is not sent again as data.
        if (skipFingerprint && key == ExceptionExtensions::FINGERPRINT_KEY)
            continue;
        // Key and value are appended together, so that the same index in both lists belongs to one
        // entry.
        dataKeys.push_back(prefix + key);
        dataValues.push_back(TextOf(value));
    }
}

void SentryPlatformLogExceptionData::ProcessExceptionData(const std::exception& exception,
                                                          const DataEntries& extraData) {
    // Keys are not merged: an extra entry with the same key as one of the exception's own is sent
    // as a second pair.
    AddDataEntries(exception, "", true);
    for (const auto& [key, value] : extraData) {
        dataKeys.push_back(key);
        dataValues.push_back(TextOf(value));
    }
    std::exception_ptr inner = InnerOf(exception);
    // Levels count from 1, and the limit also bounds a very long chain: with seven inner
    // exceptions, the first five are reported.
    for (int level = 1; inner && level <= INNER_EXCEPTIONS_LIMIT; ++level) {
        try {
            // An exception_ptr gives no direct access to its object, so it is rethrown and caught
            // at once to read it.
            std::rethrow_exception(inner);
        } catch (const std::exception& innerException) {
            dataKeys.push_back(fmt::format(fmt::runtime(INNER_EXCEPTION_TAG), level));
            dataValues.push_back(innerException.what());
            // At level 2 a data key "code" becomes "inner_2_code", which keeps it apart from the
            // same key at other levels. A fingerprint stored on an inner exception is sent as
            // data, because it doesn't group this report.
            AddDataEntries(innerException,
                           fmt::format(fmt::runtime(INNER_EXCEPTION_DATA_PREFIX), level), false);
            inner = InnerOf(innerException);
        } catch (...) {
            // Something thrown that is not a std::exception has no message or cause to read, so it
            // is noted with the null text and ends the chain.
            dataKeys.push_back(fmt::format(fmt::runtime(INNER_EXCEPTION_TAG), level));
            dataValues.push_back(NULL_DATA_STRING);
            inner = nullptr;
        }
    }
}

}  // namespace Kelo::Reporting::Sentry::Internal
