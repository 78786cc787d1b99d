/*
 * Holds the logging and target naming that do not depend on the tweened type, so the ZestCommand
 * templates share one copy.
 */
#include "commands/tween/ZestCommand.h"

#include "foundation/logging/KeloLog.h"

namespace {

constexpr const char* FAILURE_TAG = "Zest Command Execution Failure";

}  // namespace

void ZestCommand<void>::LogExecutionFailure(bool managerMissing, const std::string& targetName) {
    // A missing manager takes precedence, and the target's name is then left out of the message.
    if (managerMissing) {
        KeloLog::Log(FAILURE_TAG, "The tween manager instance is missing, so nothing can tween.");
    } else {
        KeloLog::Log(FAILURE_TAG, targetName + " is deleted and cannot tween.");
    }
}

void ZestCommand<void>::LogAlreadyPlayed(const std::string& targetName) {
    KeloLog::Warning(FAILURE_TAG, "The tween of " + targetName + " has already played.");
}

std::string ZestCommand<void>::DescribeTarget(const engine::Tween& tween) {
    // The object's own name is preferred; the type name serves when a target was given but its
    // object is not available.
    if (tween.TargetObject())
        return tween.TargetName();
    if (tween.HasTarget())
        return "Object of Type: " + tween.TargetTypeName();
    return "null";
}
