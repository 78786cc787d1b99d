/*
 * Builds the templates that board items are spawned from, by pairing a resource path with a
 * function that fills an empty scene object. One helper does this for a given item class: it adds
 * the item component, names the visual, and adds hit counting and pointer input when two flags ask
 * for them. The public function calls the helper kind by kind, grouped by family, after the
 * board's own template. A new kind needs a line here and a name in the EnumNames table, since both
 * the path and the visual are found through its enum value.
 */
#include "board/model/BoardItemTemplates.h"

#include <string>

#include "board/model/AirplaneDiz.h"
#include "board/model/AnchorDiz.h"
#include "board/model/BabyBombDiz.h"
#include "board/model/BlackholeDiz.h"
#include "board/model/BlockTile.h"
#include "board/model/BoardItemFactory.h"
#include "board/model/ChainTile.h"
#include "board/model/ClassicDiz.h"
#include "board/model/DamageControlForBoardItems.h"
#include "board/model/DiscoballDiz.h"
#include "board/model/EmptyBoardSpace.h"
#include "board/model/GameBoard.h"
#include "board/model/GapSpace.h"
#include "board/model/GrassSpace.h"
#include "board/model/IceTile.h"
#include "board/model/MeteorDiz.h"
#include "board/model/NestingDiz.h"
#include "board/model/SoilSpace.h"
#include "board/model/SuperAirplaneDiz.h"
#include "board/model/SuperBlackholeDiz.h"
#include "board/model/SuperDiscoballDiz.h"
#include "board/model/SuperMeteorDiz.h"
#include "board/model/TrappedGemstoneDiz.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "foundation/input/MouseInputReceiver.h"
#include "foundation/text/EnumUtils.h"

namespace {

// Two presses on a diz this close together are a double tap.
constexpr float DIZ_DOUBLE_CLICK_INTERVAL = 0.3f;

// TItem and type have to mean the same kind. A spawned diz or space works out its pool key from
// its own GetBoardItemType, while the template's path comes from the type passed here.
template <typename TItem>
void Register(const char* familyPath, BoardItemType type, bool takesSeveralHits,
              bool isDiz = false) {
    // The result is dereferenced unchecked, so type must have an entry in its EnumNames table.
    // ClassicDiz gives "ClassicDiz" and so the visual name "ClassicDizVisual".
    const std::string kind(*KeloUtilities::EnumUtils::GetName(type));
    // The function captures by value because kind and the flags are locals that end with this
    // call.
    engine::Resources::RegisterTemplate(
        BoardItemFactory::TemplatePathFor(familyPath, type),
        [kind, takesSeveralHits, isDiz](engine::GameObject& root) {
            auto* item = root.AddComponent<TItem>();
            item->boardItemVisualsPrefabName = kind + "Visual";
            if (takesSeveralHits)
                root.AddComponent<DamageControlForBoardItems>();
            if (isDiz) {
                // Diz looks up its collider and receiver once and remembers even a missing one, so
                // both must be on the object from the start.
                root.AddComponent<engine::BoxCollider2D>(engine::Vector2::One());
                root.AddComponent<MouseInputReceiver>()->maxDoubleClickInterval =
                    DIZ_DOUBLE_CLICK_INTERVAL;
            }
        });
}

}  // namespace

void RegisterBoardItemTemplates() {
    GameBoard::RegisterTemplate();

    const char* davi = BoardItemFactory::DIZ_PREFAB_PATH;
    Register<ClassicDiz>(davi, BoardItemType::ClassicDiz, false, true);
    Register<AnchorDiz>(davi, BoardItemType::AnchorDiz, false, true);
    Register<TrappedGemstoneDiz>(davi, BoardItemType::TrappedGemstoneDiz, false, true);
    // Nesting davi are the one diz kind registered here with lives.
    Register<NestingDiz>(davi, BoardItemType::NestingDiz, true, true);
    Register<MeteorDiz>(davi, BoardItemType::MeteorDiz, false, true);
    Register<SuperMeteorDiz>(davi, BoardItemType::SuperMeteorDiz, false, true);
    Register<BlackholeDiz>(davi, BoardItemType::BlackholeDiz, false, true);
    Register<SuperBlackholeDiz>(davi, BoardItemType::SuperBlackholeDiz, false, true);
    Register<BabyBombDiz>(davi, BoardItemType::BabyBombDiz, false, true);
    Register<AirplaneDiz>(davi, BoardItemType::AirplaneDiz, false, true);
    Register<SuperAirplaneDiz>(davi, BoardItemType::SuperAirplaneDiz, false, true);
    Register<DiscoballDiz>(davi, BoardItemType::DiscoballDiz, false, true);
    Register<SuperDiscoballDiz>(davi, BoardItemType::SuperDiscoballDiz, false, true);

    const char* tiles = BoardItemFactory::TILE_PREFAB_PATH;
    // Tiles leave isDiz at false and so get no collider or receiver of their own.
    Register<IceTile>(tiles, BoardItemType::IceTile, true);
    Register<BlockTile>(tiles, BoardItemType::BlockTile, true);
    Register<ChainTile>(tiles, BoardItemType::ChainTile, true);

    const char* spaces = BoardItemFactory::BOARDSPACE_PREFAB_PATH;
    Register<EmptyBoardSpace>(spaces, BoardItemType::EmptyBoardSpace, false);
    Register<SoilSpace>(spaces, BoardItemType::SoilSpace, false);
    Register<GrassSpace>(spaces, BoardItemType::GrassSpace, false);
    Register<GapSpace>(spaces, BoardItemType::GapSpace, false);
}
