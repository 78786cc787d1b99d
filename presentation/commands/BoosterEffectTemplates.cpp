/*
 * Registers the real heroes first, then gives an empty template to each booster path that still
 * has none. The order matters, because RegisterPlaceholder leaves a path alone only if its
 * template is already there.
 */
#include "presentation/commands/BoosterEffectTemplates.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "presentation/PooledGameBoardEffect.h"
#include "presentation/boosters/IgpuHeroTemplates.h"
#include "presentation/commands/ClawSquashesBoardItemCommand.h"
#include "presentation/commands/LaserGunShootsBoardItemCommand.h"
#include "presentation/commands/PooledIgpuHeroAnimation.h"

namespace {

void RegisterPlaceholder(const std::string& path) {
    if (!engine::Resources::HasTemplate(path))
        engine::Resources::RegisterTemplate(path, [](engine::GameObject&) {});
}

}  // namespace

void RegisterBoosterEffectTemplates() {
    IgpuHeroTemplates::Register();
    // Anything still missing (a template set without the heroes) stays an empty object.
    const std::string heroFolder = PooledIgpuHeroAnimation::_PREFAB_FOLDER_PATH;
    RegisterPlaceholder(heroFolder + ClawSquashesBoardItemCommand::_PREFAB_NAME);
    RegisterPlaceholder(heroFolder + LaserGunShootsBoardItemCommand::_PREFAB_NAME);
    // The hit effect is not registered by the heroes, so a template from the board's effects is
    // kept only if it was registered before this point.
    RegisterPlaceholder(std::string(PooledGameBoardEffect::PREFAB_PATH_FOLDER) +
                        IgpuBoosterCommand::HIT_EFFECT_NAME);
}
