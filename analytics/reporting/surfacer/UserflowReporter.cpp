/*
 * Holds the one current user flow reporter, which callers reach through CurrentReporter. Until
 * SetCurrentReporter puts another in its place, a default one writes each step to the engine log.
 * The replacement can happen once; ResetForTesting brings back a default and allows it again.
 */
#include "analytics/reporting/surfacer/UserflowReporter.h"

#include "engine/core/Log.h"

namespace KeloUtilities {

namespace {

struct State {
    std::shared_ptr<IUserflowReporter> current =
        std::make_shared<UserflowReporter::DummyReporter>();
    bool replaced = false;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

void UserflowReporter::DummyReporter::BeginUserflow(const std::string& flow) {
    engine::Log::Info("[USERFLOW - BEGIN] " + flow);
}
void UserflowReporter::DummyReporter::EndUserflow(const std::string& flow) {
    engine::Log::Info("[USERFLOW - END] " + flow);
}
void UserflowReporter::DummyReporter::CancelUserflow(const std::string& flow) {
    engine::Log::Info("[USERFLOW - CANCEL] " + flow);
}
void UserflowReporter::DummyReporter::FailUserflow(const std::string& flow) {
    engine::Log::Info("[USERFLOW - FAIL] " + flow);
}

// The reference is to an object the state shares ownership of, so it should not be kept across a
// replacement or reset.
IUserflowReporter& UserflowReporter::CurrentReporter() {
    return *Current().current;
}

void UserflowReporter::SetCurrentReporter(std::shared_ptr<IUserflowReporter> reporter) {
    State& state = Current();
    // A null reporter gets the same warning but does not use up the one replacement.
    if (state.replaced || !reporter) {
        engine::Log::Warning("Error reporter already set");
        return;
    }
    state.current = std::move(reporter);
    state.replaced = true;
}

void UserflowReporter::ResetForTesting() {
    Current() = State{};
}

}  // namespace KeloUtilities
