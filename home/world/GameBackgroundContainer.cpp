/*
 * Looks up the theme's background path, instantiates that template under this object and remembers
 * the result, or logs an error and turns on the fallback.
 */
#include "home/world/GameBackgroundContainer.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "flow/settings/ThemeController.h"

void GameBackgroundContainer::LoadBackgroundForCurrentTheme() {
    LoadBackground(ThemeController::CurrentThemeInfo().gameBackgroundPrefabPath);
}

void GameBackgroundContainer::LoadBackground(const std::string& path) {
    // An empty or unregistered path never reaches Instantiate; a null from Instantiate itself ends
    // in the same fallback.
    engine::GameObject* background = !path.empty() && engine::Resources::HasTemplate(path)
                                         ? engine::Resources::Instantiate(path, GetTransform())
                                         : nullptr;
    if (!background) {
        engine::Log::Error(
            "GameBackgroundContainer: the current theme has no background template (\"" + path +
            "\")");
        if (engine::GameObject* fallback = fallbackRoot.Get())
            fallback->SetActive(true);
        return;
    }
    engine::Transform* placed = background->GetTransform();
    // Clears any offset, rotation or scale the template brought along, so the background lines up
    // with this container.
    placed->SetLocalPosition(engine::Vector3::Zero());
    placed->SetLocalEulerAngles(engine::Vector3::Zero());
    placed->SetLocalScale(engine::Vector3::One());
    _background = background;
}
