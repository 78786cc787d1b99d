/*
 * Turns handled exceptions and engine error lines into JSON report bodies, stores them and has
 * them sent. ReportHandled and ReportUnhandled each ask an ignore configuration, gather the inputs
 * and end in Submit, which builds the body, stores it, leaves a breadcrumb and starts sending.
 * Breadcrumbs and the user are held in memory and copied into each body. Reports, new breadcrumbs
 * and user changes run inside Safely, which stops exceptions and raises _reporting, so that log
 * lines written meanwhile are not reported. The loaded assets are shared by the whole process.
 */
#include "analytics/reporting/SentryReporter.h"

#include <utility>

#include "analytics/reporting/LifecycleBreadcrumbRecorder.h"
#include "analytics/reporting/SecretRedaction.h"
#include "analytics/reporting/StackCapture.h"
#include "analytics/reporting/internal/SentryStackFrameConverter.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "foundation/logging/KeloLog.h"
#include "foundation/time/DateTime.h"
#include "foundation/time/DateTimeUtility.h"

namespace Kelo::Reporting::Sentry {

using Internal::SentryPlatformLogExceptionData;
using Internal::SentryStackFrameConverter;

namespace {

// Loaded once per process: a second reporter reuses them.
struct Assets {
    // Each stays empty until its load succeeds, so a reporter made after a failed load tries that
    // one again.
    std::optional<SentryUnhandledExceptionGroupingConfigurationObject> groupings;
    std::optional<SentryExceptionIgnoreConfigurationObject> unhandledIgnored;
    std::optional<SentryExceptionIgnoreConfigurationObject> handledIgnored;
};

// The configuration accessors dereference these without a check: the constructor throws unless all
// three are loaded, and after ResetForTesting they are empty until another reporter is made.
Assets& LoadedAssets() {
    static Assets assets;
    return assets;
}

// A value outside the enumeration gets past the switch and is called "Error".
const char* NameOf(ErrorReporter::EventSeverityLevel level) {
    switch (level) {
        case ErrorReporter::EventSeverityLevel::Fatal:
            return "Fatal";
        case ErrorReporter::EventSeverityLevel::Error:
            return "Error";
        case ErrorReporter::EventSeverityLevel::Warning:
            return "Warning";
        case ErrorReporter::EventSeverityLevel::Info:
            return "Info";
        case ErrorReporter::EventSeverityLevel::Debug:
            return "Debug";
    }
    return "Error";
}

const char* NameOf(ErrorReporter::BreadcrumbSeverityLevel level) {
    switch (level) {
        case ErrorReporter::BreadcrumbSeverityLevel::Critical:
            return "Critical";
        case ErrorReporter::BreadcrumbSeverityLevel::Error:
            return "Error";
        case ErrorReporter::BreadcrumbSeverityLevel::Warning:
            return "Warning";
        case ErrorReporter::BreadcrumbSeverityLevel::Info:
            return "Info";
        case ErrorReporter::BreadcrumbSeverityLevel::Debug:
            return "Debug";
    }
    return "Info";
}

const char* NameOf(ErrorReporter::BreadcrumbType type) {
    switch (type) {
        case ErrorReporter::BreadcrumbType::Default:
            return "Default";
        case ErrorReporter::BreadcrumbType::HTTP:
            return "HTTP";
        case ErrorReporter::BreadcrumbType::Navigation:
            return "Navigation";
        case ErrorReporter::BreadcrumbType::User:
            return "User";
    }
    return "Default";
}

std::string Now() {
    return DateTimeUtility::FormatAsDateTime(DateTime::UtcNow());
}

// A value as text; a secret carrier's value masked.
std::string RedactedValue(const std::string& key, const std::string& value) {
    // The name is judged first: under "apiKey" the whole value is masked, while under "url" the
    // text "a?token=x" becomes "a?token=[redacted]".
    return SecretRedaction::IsSecretName(key) ? SecretRedaction::REDACTED
                                              : SecretRedaction::RedactText(value);
}

std::string TextOf(const nlohmann::ordered_json& value) {
    if (value.is_null())
        return SentryPlatformLogExceptionData::NULL_DATA_STRING;
    // A string is taken as it is, since dump would put quotes around it; the number 3 becomes "3".
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Breadcrumb data as two parallel lists of texts become one object of texts,
// with secrets masked.
nlohmann::ordered_json RedactedData(const ErrorReporter::BreadcrumbData& data) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // Data that is not an object, null included, gives an empty one.
    if (!data.is_object())
        return out;
    for (const auto& [key, value] : data.items())
        out[key] = RedactedValue(key, TextOf(value));
    return out;
}

// Splits "Type: message" at the first ": " into two non-empty parts.
std::pair<std::string, std::string> TypeAndMessage(const std::string& condition) {
    const std::size_t split = condition.find(": ");
    // "IOError: disk full" splits at 7 into "IOError" and "disk full". With ": boom" (split at 0)
    // or "Boom: " (4 + 2 is not below the size of 6) one part would be empty, so the whole line
    // becomes the message under the fallback type.
    if (split != std::string::npos && split > 0 && split + 2 < condition.size())
        return {condition.substr(0, split), condition.substr(split + 2)};
    return {"UncaughtVireoException", condition};
}

}  // namespace

SentryReporter::SentryReporter(CrashReportSettings settings) : _store(settings.storeFolder) {
    Assets& assets = LoadedAssets();
    if (!assets.groupings)
        assets.groupings = SentryUnhandledExceptionGroupingConfigurationObject::Load();
    if (!assets.groupings)
        throw engine::NullReferenceException(
            "Failed to load custom unhandled exception grouping object.");
    if (!assets.unhandledIgnored)
        assets.unhandledIgnored = SentryExceptionIgnoreConfigurationObject::Load(
            CUSTOM_UNHANDLED_IGNORED_EXCEPTIONS_RESOURCE_PATH);
    if (!assets.handledIgnored)
        assets.handledIgnored = SentryExceptionIgnoreConfigurationObject::Load(
            CUSTOM_HANDLED_IGNORED_EXCEPTIONS_RESOURCE_PATH);
    if (!assets.unhandledIgnored || !assets.handledIgnored)
        throw engine::NullReferenceException(
            "Failed to load custom ignored exception configuration object(s).");

    if (engine::Application::Current()) {
        LifecycleBreadcrumbRecorder::RegisterTemplate();
        // Runs for each reporter made while an application exists; if a recorder is already live,
        // the new copy destroys itself in Awake.
        engine::Resources::Instantiate(LIFECYCLE_BREADCRUMB_RECORDER_PREFAB_RESOURCE);
    }
    if (settings.endpoint)
        _uploader = std::make_unique<CrashReportUploader>(_store, *settings.endpoint);
    // Subscribed last because the handler captures this: when a constructor throws, its destructor
    // does not run, so a handler added before the asset checks would stay behind and call into a
    // dead reporter.
    _logHandle = engine::Log::MessageReceived().Add(
        [this](engine::LogLevel level, std::string_view message, const std::exception* exception) {
            ApplicationOnLogMessageReceived(level, message, exception);
        });
}

std::shared_ptr<SentryReporter> SentryReporter::ForDataFolder(
    const std::filesystem::path& dataFolder) {
    auto reporter =
        std::make_shared<SentryReporter>(CrashReportSettings::ForDataFolder(dataFolder));
    reporter->SendPending();
    return reporter;
}

// The log handler goes first, while the members it uses still exist. They are then destroyed in
// reverse order of declaration, which ends the uploader before the store it refers to.
SentryReporter::~SentryReporter() {
    engine::Log::MessageReceived().Remove(_logHandle);
}

const SentryExceptionIgnoreConfigurationObject&
SentryReporter::IgnoredUnhandledExceptionConfiguration() const {
    return *LoadedAssets().unhandledIgnored;
}

const SentryExceptionIgnoreConfigurationObject&
SentryReporter::IgnoredHandledExceptionConfiguration() const {
    return *LoadedAssets().handledIgnored;
}

void SentryReporter::ResetForTesting() {
    LoadedAssets() = Assets{};
    SentryStackFrameConverter::ResetForTesting();
}

// A reporter must never take down the code that reported: whatever fails
// while a report is made is noted as a warning (an error line would come back
// here as a report) and the caller goes on.
template <typename F>
void SentryReporter::Safely(const char* what, F&& step) {
    // Calls nest: a report leaves a breadcrumb and starts sending, each through its own Safely.
    // Restoring the former value, not false, keeps the flag raised until the outermost call ends.
    const bool wasReporting = _reporting;
    _reporting = true;
    try {
        step();
    } catch (const std::exception& failure) {
        // _reporting is still true here, so ApplicationOnLogMessageReceived would ignore this line
        // whatever its level.
        KeloLog::Warning(LOG_TAG, std::string(what) + " failed: " + failure.what());
    } catch (...) {
        KeloLog::Warning(LOG_TAG, std::string(what) + " failed.");
    }
    _reporting = wasReporting;
}

void SentryReporter::LogHandledException(const std::exception& e) {
    LogHandledException(e, ErrorReporter::EventSeverityLevel::Warning);
}

void SentryReporter::LogHandledException(const std::exception& e,
                                         const ErrorReporter::Fingerprint& fingerprint) {
    ReportHandled(e, ErrorReporter::EventSeverityLevel::Warning, fingerprint);
}

void SentryReporter::LogHandledException(const std::exception& e,
                                         ErrorReporter::EventSeverityLevel eventSeverityLevel) {
    // With nullopt the ignore check looks at the exception itself; a given fingerprint, even an
    // empty one, is checked in its place.
    ReportHandled(e, eventSeverityLevel, std::nullopt);
}

void SentryReporter::LogHandledException(const std::exception& e,
                                         ErrorReporter::EventSeverityLevel eventSeverityLevel,
                                         const ErrorReporter::Fingerprint& fingerprint) {
    ReportHandled(e, eventSeverityLevel, fingerprint);
}

SentryPlatformLogExceptionData::DataEntries SentryReporter::AdditionalData() const {
    return {{EXCEPTION_TIME_KEY, Now()}};
}

void SentryReporter::ReportHandled(const std::exception& e, ErrorReporter::EventSeverityLevel level,
                                   std::optional<ErrorReporter::Fingerprint> fingerprint) {
    Safely("A handled exception report", [&] {
        // A fingerprint given with the report counts as stored on the exception.
        const bool submit =
            fingerprint
                ? IgnoredHandledExceptionConfiguration().ShouldSubmitFingerprint(*fingerprint)
                : IgnoredHandledExceptionConfiguration().ShouldSubmitException(e);
        if (!submit)
            return;
        SentryPlatformLogExceptionData::Inputs inputs;
        inputs.logger = HANDLED_EXCEPTION_LOGGER_NAME;
        inputs.level = level;
        inputs.fingerprint = std::move(fingerprint);
        inputs.extraData = AdditionalData();
        // The stack passed on is captured here, so it shows where the exception was reported, not
        // where it was thrown.
        Submit(
            SentryPlatformLogExceptionData::Handled(e, StackCapture::Current(), std::move(inputs)));
    });
}

void SentryReporter::ApplicationOnLogMessageReceived(engine::LogLevel level,
                                                     std::string_view condition,
                                                     const std::exception* exception) {
    if (_reporting)
        return;
    // An exception the engine caught reaches every reporter as a handled
    // exception through the registry, with its own type and data; its log line
    // would only send it a second time.
    if (level == engine::LogLevel::Exception && exception)
        return;
    // Warnings and lower levels are not reported. A line of level Exception gets this far only
    // when it came without an exception object, and is then treated like an error line.
    if (level != engine::LogLevel::Error && level != engine::LogLevel::Exception)
        return;
    ReportUnhandled(std::string(condition));
}

void SentryReporter::ReportUnhandled(const std::string& condition) {
    Safely("An engine error report", [&] {
        // The engine's line carries no stack text: the stack of the log call,
        // less the logging plumbing, written as one and read back.
        const std::string stackText = StackCapture::TextOf(
            SentryStackFrameConverter::WithoutTopPlumbing(StackCapture::Current()));
        auto frames = SentryStackFrameConverter::ParseStackTraceString(stackText);
        auto [type, message] = TypeAndMessage(condition);
        UncaughtVireoException exception(message);
        std::optional<std::vector<std::string>> fingerprint =
            LoadedAssets().groupings->GetCustomFingerprintForExceptionWithMessage(type, message);
        // An empty list means the same as no custom fingerprint. The ignore check below is given
        // an empty list in both cases, while the report inputs are given nullopt.
        if (fingerprint && fingerprint->empty())
            fingerprint.reset();
        if (!IgnoredUnhandledExceptionConfiguration().ShouldSubmitFingerprint(
                fingerprint.value_or(std::vector<std::string>{})))
            return;
        SentryPlatformLogExceptionData::Inputs inputs;
        inputs.logger = UNHANDLED_EXCEPTION_LOGGER_NAME;
        inputs.level = ErrorReporter::EventSeverityLevel::Error;
        // Passes on the type read from the line, because the exception object built above is an
        // UncaughtVireoException whatever the line said.
        inputs.exceptionType = type;
        inputs.stackFrames = std::move(frames);
        inputs.fingerprint = std::move(fingerprint);
        inputs.extraData = AdditionalData();
        Submit(
            SentryPlatformLogExceptionData::ConfigureExceptionData(exception, std::move(inputs)));
    });
}

// Masks the report's message, exception message, fingerprint and data values while copying them;
// breadcrumb messages and data and the user's extras were masked when they were set.
nlohmann::ordered_json SentryReporter::BodyOf(const SentryPlatformLogExceptionData& report) const {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["message"] = SecretRedaction::RedactText(report.message);
    body["level"] = NameOf(report.level);
    body["logger"] = report.logger;
    body["culprit"] = report.culprit;
    // The list must have a first entry, and that entry must be the text of a JSON object. Text
    // that does not parse throws; within a report Safely catches this, and nothing is stored.
    auto exception = nlohmann::ordered_json::parse(report.exceptionDataModel.front());
    exception["message"] = SecretRedaction::RedactText(exception.value("message", std::string()));
    body["exception"] = exception;
    body["frames"] = nlohmann::ordered_json::array();
    for (const auto& frame : report.stackFrames)
        body["frames"].push_back(frame.ToJson());
    body["fingerprint"] = nlohmann::ordered_json::array();
    for (const auto& entry : report.fingerprint)
        body["fingerprint"].push_back(SecretRedaction::RedactText(entry));
    body["data"] = nlohmann::ordered_json::object();
    // The two lists run in parallel, so dataValues must be at least as long as dataKeys; if a key
    // occurs twice, the later value stays.
    for (std::size_t i = 0; i < report.dataKeys.size(); ++i)
        body["data"][report.dataKeys[i]] = RedactedValue(report.dataKeys[i], report.dataValues[i]);
    body["breadcrumbs"] = nlohmann::ordered_json::array();
    for (const auto& crumb : _breadcrumbs) {
        nlohmann::ordered_json json = nlohmann::ordered_json::object();
        json["timestamp"] = crumb.timestamp;
        json["category"] = crumb.category;
        json["message"] = crumb.message;
        json["type"] = crumb.type;
        json["level"] = crumb.level;
        json["data"] = crumb.data;
        body["breadcrumbs"].push_back(std::move(json));
    }
    nlohmann::ordered_json user = nlohmann::ordered_json::object();
    user["id"] = _user.id;
    user["username"] = _user.username;
    user["email"] = _user.email;
    user["extras"] = _user.extras;
    body["user"] = std::move(user);
    body["timestamp"] = Now();
    return body;
}

// The order matters. The body is built before the breadcrumb is left, so a report shows earlier
// reports among its breadcrumbs but not itself. It is stored before sending starts, because the
// uploader takes its work from the store, and a failed send leaves the file there for a later
// round.
void SentryReporter::Submit(const SentryPlatformLogExceptionData& report) {
    _store.Add(BodyOf(report).dump());
    LeaveBreadcrumbOfException(report);
    SendPending();
}

void SentryReporter::SendPending() {
    // Without an endpoint there is no uploader, and the reports stay in the store.
    if (!_uploader)
        return;
    Safely("Sending crash reports", [&] { _uploader->SendPending(); });
}

void SentryReporter::LeaveBreadcrumbOfException(const SentryPlatformLogExceptionData& report) {
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    data["message"] = report.message;
    data["culprit"] = report.culprit;
    // The category is the report's level and the text is the first fingerprint entry, if there is
    // one: an Error report with the fingerprint "disk", "full" leaves "disk" under "Error". The
    // full message is still in the data, and the breadcrumb's own level is Warning for every
    // report.
    LeaveBreadcrumb(NameOf(report.level),
                    report.fingerprint.empty() ? report.message : report.fingerprint.front(),
                    ErrorReporter::BreadcrumbSeverityLevel::Warning,
                    ErrorReporter::BreadcrumbType::Default, data);
}

void SentryReporter::SetMaxBreadcrumbs(int maxBreadcrumbs) {
    // A negative limit counts as 0, which also keeps the cast from turning it into a huge size.
    // Lowering the limit takes effect at once: with 5 breadcrumbs and a new limit of 3, the two
    // oldest go.
    _maxBreadcrumbs = static_cast<std::size_t>(std::max(0, maxBreadcrumbs));
    while (_breadcrumbs.size() > _maxBreadcrumbs)
        _breadcrumbs.pop_front();
}

void SentryReporter::AddBreadcrumb(Breadcrumb breadcrumb) {
    if (_maxBreadcrumbs == 0)
        return;
    // Added at the back and trimmed at the front, so the deque stays in time order; at a limit of
    // 100 the 101st breadcrumb pushes out the first.
    _breadcrumbs.push_back(std::move(breadcrumb));
    while (_breadcrumbs.size() > _maxBreadcrumbs)
        _breadcrumbs.pop_front();
}

void SentryReporter::LeaveBreadcrumb(const std::string& breadcrumb) {
    Safely("A breadcrumb", [&] {
        // The values follow the order in which Breadcrumb declares its fields: timestamp,
        // category, message, type, level, data. Five of them are strings, so a swapped pair would
        // still compile.
        AddBreadcrumb({Now(), "", SecretRedaction::RedactText(breadcrumb), "Default", "Info",
                       nlohmann::ordered_json::object()});
    });
}

void SentryReporter::LeaveBreadcrumb(const std::string& category, const std::string& breadcrumb,
                                     ErrorReporter::BreadcrumbSeverityLevel breadcrumbSeverityLevel,
                                     ErrorReporter::BreadcrumbType type,
                                     const ErrorReporter::BreadcrumbData& data) {
    Safely("A breadcrumb", [&] {
        AddBreadcrumb({Now(), category, SecretRedaction::RedactText(breadcrumb), NameOf(type),
                       NameOf(breadcrumbSeverityLevel), RedactedData(data)});
    });
}

void SentryReporter::SetUser(const std::string& id, const std::optional<std::string>& email,
                             const std::optional<std::string>& username,
                             const std::optional<ErrorReporter::UserExtras>& extras) {
    Safely("Setting the user", [&] {
        // Filled apart and moved in at the end, so a failure halfway leaves the former user whole.
        // The new user replaces the old one completely: an email, username or extras not given
        // this time are empty afterwards, not carried over.
        User user;
        user.id = id;
        user.email = email.value_or("");
        user.username = username.value_or("");
        if (extras) {
            for (const auto& [key, value] : *extras)
                user.extras[key] = RedactedValue(key, value);
        }
        _user = std::move(user);
    });
}

}  // namespace Kelo::Reporting::Sentry
