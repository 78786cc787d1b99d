#pragma once

#include <string>
#include <vector>

#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "foundation/input/MouseInputReceiver.h"
#include "tests/support/BoardFixture.h"

namespace solvane::testing {

// Colourless power-up stand-ins with simple attacks, for rule tests that need
// a chain reaction before the power-up davi exist.
class StandInPowerUp : public Diz {
public:
    AttackType GetAttackType() const override { return AttackType::PowerUp; }
    DizColor GetDizColor() const override { return DizColor::None; }
};

// Attacks every breakable of its row, collected left to right.
class StandInRowMeteor : public StandInPowerUp {
public:
    BoardItemType GetBoardItemType() const override { return BoardItemType::MeteorDiz; }
    void CollectBonusBoardItemsToAttackWhenHit(AttackType, std::vector<BoardItem*>& out) override {
        // Off a board this is null; the loop tests it before reading the size, so nothing is added
        // to the list.
        const GameBoard* board = OnGameBoard();
        for (int x = 0; board && x < board->BoardSize().x; ++x)
            board->ItemPicker().AddBreakables(out, {x, CurrentIndices().y},
                                              SquareGridNeighborDirection::Center,
                                              BoardItemType::ALL_BREAKABLES, DizColor::ALL_COLORS,
                                              &Diz::StandardPowerUpMatchPredicate);
    }
};

// Attacks the eight cells around it, in direction order.
class StandInBlast : public StandInPowerUp {
public:
    BoardItemType GetBoardItemType() const override { return BoardItemType::BlackholeDiz; }
    void CollectBonusBoardItemsToAttackWhenHit(AttackType, std::vector<BoardItem*>& out) override {
        // One call is enough here, because the direction flags name the whole ring; the order
        // within the list is the picker's.
        if (const GameBoard* board = OnGameBoard())
            board->ItemPicker().AddBreakables(out, CurrentIndices(),
                                              SquareGridNeighborDirection::HOLLOW_SQUARE_9,
                                              BoardItemType::ALL_BREAKABLES, DizColor::ALL_COLORS,
                                              &Diz::StandardPowerUpMatchPredicate);
    }
};

constexpr const char* METEOR_TEMPLATE = "Prefabs/Gameplay/Davi/MeteorDiz";
constexpr const char* BLACKHOLE_TEMPLATE = "Prefabs/Gameplay/Davi/BlackholeDiz";

template <typename T>
void RegisterStandIn(const char* path) {
    // The builder captures nothing: T alone decides which diz the root object receives, so one
    // function serves both paths.
    engine::Resources::RegisterTemplate(path, [](engine::GameObject& root) {
        auto* diz = root.AddComponent<T>();
        diz->boardItemVisualsPrefabName = "AnchorDizVisual";
        root.AddComponent<engine::BoxCollider2D>();
        root.AddComponent<MouseInputReceiver>();
    });
}

// The meteor (token M) and blackhole (token H) stand-ins.
inline void RegisterStandInPowerUps() {
    RegisterStandIn<StandInRowMeteor>(METEOR_TEMPLATE);
    RegisterStandIn<StandInBlast>(BLACKHOLE_TEMPLATE);
}

inline void UnregisterStandInPowerUps() {
    engine::Resources::UnregisterTemplate(METEOR_TEMPLATE);
    engine::Resources::UnregisterTemplate(BLACKHOLE_TEMPLATE);
}

// A board fixture whose meteor and blackhole templates are the stand-ins.
class StandInPowerUpFixture : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        RegisterStandInPowerUps();
    }
    void TearDown() override {
        // The base goes first, so the templates are still registered while it takes its board
        // down.
        BoardFixture::TearDown();
        UnregisterStandInPowerUps();
    }
};

}  // namespace solvane::testing
