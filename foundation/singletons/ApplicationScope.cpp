#include "foundation/singletons/ApplicationScope.h"

#include "engine/core/Application.h"

namespace {

std::weak_ptr<const void>& LatestToken() {
    static std::weak_ptr<const void> token;
    return token;
}

}  // namespace

ApplicationScope::Token ApplicationScope::Current() {
    engine::Application* app = engine::Application::Current();
    if (!app)
        return {};
    std::weak_ptr<const void>& latest = LatestToken();
    if (latest.expired()) {
        // The Application keeps the token alive in one of its own subscriptions,
        // which it drops when it is destroyed.
        auto token = std::make_shared<int>(0);
        app->Quitting().Add([token] {});
        latest = token;
    }
    return latest;
}

bool ApplicationScope::IsCurrent(const Token& token) {
    if (token.expired())
        return false;
    const Token current = Current();
    return !token.owner_before(current) && !current.owner_before(token);
}
