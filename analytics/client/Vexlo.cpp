/*
 * Forwards static calls to one process-wide client held in a function-local slot. Init fills the
 * slot and Shutdown empties it, after which Init may run again. The operations in between ask
 * EnsureIsInitialized first, so without a client they return instead of failing.
 */
#include "analytics/client/Vexlo.h"

#include "analytics/client/Utils.h"
#include "engine/core/Exceptions.h"

namespace VexloKit {

std::unique_ptr<VexloInstance>& Vexlo::InstanceSlot() {
    static std::unique_ptr<VexloInstance> instance;
    return instance;
}

void Vexlo::Init(const VexloConfiguration& config) {
    if (InstanceSlot())
        throw engine::InvalidOperationException("Already initialized vexlo.");
    // The slot is assigned once construction has finished: code running inside the constructor
    // still finds no instance, and a constructor that throws leaves Init free to be called again.
    InstanceSlot() = std::make_unique<VexloInstance>(config);
}

const VexloConfiguration* Vexlo::Config() {
    // The pointer leads into the instance itself, so it must not be kept past Shutdown.
    return Instance() ? &Instance()->Config() : nullptr;
}

bool Vexlo::EnsureIsInitialized() {
    if (Instance())
        return true;
    Utils::LogWarning("Vexlo is not initialized. Requested operation will be ignored.");
    return false;
}

void Vexlo::OpenSession() {
    if (EnsureIsInitialized())
        Instance()->OpenSession();
}

void Vexlo::CloseSession() {
    if (EnsureIsInitialized())
        Instance()->CloseSession();
}

void Vexlo::Upload() {
    if (EnsureIsInitialized())
        Instance()->Upload();
}

void Vexlo::TagEvent(const std::string& name, const AnalyticsHandler::Attributes& attrs) {
    if (EnsureIsInitialized())
        Instance()->TagEvent(name, attrs);
}

void Vexlo::SetCustomDimension(const std::string& inKey, const std::string& inValue) {
    if (EnsureIsInitialized())
        Instance()->SetCustomDimension(inKey, inValue);
}

void Vexlo::SetPlayerId(const std::string& newId) {
    if (EnsureIsInitialized())
        Instance()->SetPlayerId(newId);
}

void Vexlo::ClearPlayerId() {
    if (EnsureIsInitialized())
        Instance()->ClearPlayerId();
}

}  // namespace VexloKit
