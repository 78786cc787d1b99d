/*
 * Keeps the process-wide list of error reporters and passes each report on to them. A public
 * report call takes a copy of the current list, which is the dummy's while none is registered, and
 * calls the matching method on each entry. Exceptions from the engine log take a second path that
 * skips the dummy and catches what reporters throw. Both paths share one state object, created on
 * first use, and that first use also subscribes to the engine log, so engine exceptions are
 * forwarded only once the registry has been touched.
 */
#include "foundation/logging/ErrorReporter.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "foundation/logging/DummyReporter.h"
#include "foundation/logging/IErrorReporter.h"
#include "foundation/logging/TypeName.h"
#include "foundation/text/Utf8.h"

namespace {

// The dummy has its own list, so it never counts as registered: emptiness of currentReporters
// alone decides whether it stands in.
struct ReporterState {
    ErrorReporter::ReporterList dummyReporter;
    ErrorReporter::ReporterList currentReporters;
    // True while an exception caught by the engine is being handed out, so a
    // reporter that logs one of its own does not report it in a loop.
    bool forwardingEngineException = false;
};

void ForwardEngineException(ReporterState& state, const std::exception& exception);

ReporterState& State() {
    static ReporterState state = [] {
        ReporterState made;
        made.dummyReporter.push_back(std::make_shared<ErrorReporter::DummyReporter>());
        return made;
    }();
    // A static initialiser runs once, so repeated calls to State do not add a second handler,
    // which would report each engine exception twice. It comes after the state so that the handler
    // finds it already built.
    static const bool listening = [] {
        engine::Log::MessageReceived().Add(
            [](engine::LogLevel level, std::string_view, const std::exception* exception) {
                // Both tests are needed: other levels are ordinary log lines, and the pointer may
                // be null and is dereferenced next.
                if (level == engine::LogLevel::Exception && exception)
                    ForwardEngineException(State(), *exception);
            });
        return true;
    }();
    (void)listening;
    return state;
}

// Exceptions the engine's guard caught go to the registered reporters only: the
// engine already wrote them to its log, so the dummy would add nothing. A
// reporter that fails here must not take the guard down with it.
void ForwardEngineException(ReporterState& state, const std::exception& exception) {
    if (state.currentReporters.empty() || state.forwardingEngineException)
        return;
    state.forwardingEngineException = true;
    // Copying the list also copies the shared pointers, so a reporter that unregisters itself
    // during the call stays alive until the loop ends.
    const ErrorReporter::ReporterList reporters = state.currentReporters;
    for (const auto& reporter : reporters) {
        try {
            reporter->LogHandledException(exception);
        } catch (const std::exception& failure) {
            engine::Log::Error(std::string("An error reporter failed to report an exception: ") +
                               failure.what());
        } catch (...) {
            engine::Log::Error("An error reporter failed to report an exception.");
        }
    }
    // The catches above let control reach this reset after a reporter throws. Left true, the flag
    // would make the check at the top drop every later engine exception.
    state.forwardingEngineException = false;
}

// Each report goes to a copy of the list, so a reporter that registers another
// while reporting does not disturb the walk.
template <typename Report>
void ToEveryReporter(Report&& report) {
    // Nothing is caught here, unlike in ForwardEngineException, so the first reporter to throw
    // ends the walk.
    const ErrorReporter::ReporterList reporters = ErrorReporter::CurrentReporters();
    for (const auto& reporter : reporters)
        report(*reporter);
}

}  // namespace

// Returns a reference to the live list, which registering or removing changes; copy it before
// running code that may do either. The warning is repeated on each call while the list is empty.
const ErrorReporter::ReporterList& ErrorReporter::CurrentReporters() {
    ReporterState& state = State();
    if (!state.currentReporters.empty())
        return state.currentReporters;
    engine::Log::Warning("No Error Reporters set up, Using Dummy for logging.");
    return state.dummyReporter;
}

void ErrorReporter::AddCurrentReporter(std::shared_ptr<IErrorReporter> newReporter) {
    if (!newReporter)
        throw engine::ArgumentNullException("newReporter");
    ReporterState& state = State();
    // Through references: typeid of a call (shared_ptr's *) reads as a side effect.
    const IErrorReporter& added = *newReporter;
    // Gives the dynamic class, because IErrorReporter is polymorphic. A subclass of a registered
    // reporter therefore counts as a different type and is accepted.
    const std::type_info& type = typeid(added);
    const std::string typeName = KeloUtilities::TypeName::FullNameOf(type);
    for (const auto& reporter : state.currentReporters) {
        const IErrorReporter& held = *reporter;
        if (typeid(held) == type) {
            // A duplicate is not an error for the caller: the reporter already held stays, and the
            // new one is not stored.
            engine::Log::Warning("Trying to add a duplicated reporter of type " + typeName + ".");
            return;
        }
    }
    // The pointer is moved from here, so the type name had to be taken earlier. The total logged
    // next includes the new entry: the second reporter logs 2.
    state.currentReporters.push_back(std::move(newReporter));
    engine::Log::Info("Added new error reporter " + typeName + ", Total Number of Reporters " +
                      std::to_string(state.currentReporters.size()));
}

// Matches by address, not by class, so an unregistered reporter leaves the list unchanged.
// Removing the last one brings the dummy back for later reports.
void ErrorReporter::RemoveCurrentReporter(const IErrorReporter& reporter) {
    std::erase_if(State().currentReporters,
                  [&reporter](const auto& held) { return held.get() == &reporter; });
}

void ErrorReporter::LogHandledException(const std::exception& e) {
    ToEveryReporter([&](IErrorReporter& reporter) { reporter.LogHandledException(e); });
}

void ErrorReporter::LogHandledException(const std::exception& e, const Fingerprint& fingerprint) {
    ToEveryReporter(
        [&](IErrorReporter& reporter) { reporter.LogHandledException(e, fingerprint); });
}

void ErrorReporter::LogHandledException(const std::exception& e,
                                        EventSeverityLevel eventSeverityLevel) {
    ToEveryReporter(
        [&](IErrorReporter& reporter) { reporter.LogHandledException(e, eventSeverityLevel); });
}

void ErrorReporter::LogHandledException(const std::exception& e,
                                        EventSeverityLevel eventSeverityLevel,
                                        const Fingerprint& fingerprint) {
    ToEveryReporter([&](IErrorReporter& reporter) {
        reporter.LogHandledException(e, eventSeverityLevel, fingerprint);
    });
}

void ErrorReporter::SetMaxBreadcrumbs(int maxBreadcrumbs) {
    ToEveryReporter([&](IErrorReporter& reporter) { reporter.SetMaxBreadcrumbs(maxBreadcrumbs); });
}

void ErrorReporter::LeaveBreadcrumb(const std::string& breadcrumb) {
    ToEveryReporter([&](IErrorReporter& reporter) { reporter.LeaveBreadcrumb(breadcrumb); });
}

void ErrorReporter::LeaveBreadcrumb(const std::string& category, const std::string& breadcrumb,
                                    BreadcrumbSeverityLevel severitylevel, BreadcrumbType type,
                                    const BreadcrumbData& data) {
    ToEveryReporter([&](IErrorReporter& reporter) {
        reporter.LeaveBreadcrumb(category, breadcrumb, severitylevel, type, data);
    });
}

void ErrorReporter::SetUser(const std::string& id, const std::optional<std::string>& email,
                            const std::optional<std::string>& username,
                            const std::optional<UserExtras>& extras) {
    ToEveryReporter(
        [&](IErrorReporter& reporter) { reporter.SetUser(id, email, username, extras); });
}

std::string ErrorReporter::StoredTextForBreadcrumb(std::string_view storedText) {
    std::size_t end = 0;
    // Counts characters while advancing by bytes: 250 ASCII letters stop at byte 200, while 250
    // two-byte characters stop at byte 400. Shorter text ends the loop at its own size and is
    // returned whole.
    for (std::size_t characters = 0;
         end < storedText.size() && characters < MAX_STORED_TEXT_IN_BREADCRUMB; ++characters) {
        end += KeloUtilities::Utf8::DecodeAt(storedText, end).length;
    }
    return std::string(storedText.substr(0, end));
}

// The dummy and the engine log subscription stay in place, so the next report goes to the dummy.
void ErrorReporter::ResetForTesting() {
    State().currentReporters.clear();
}
