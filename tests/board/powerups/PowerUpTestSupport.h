#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/BoardLayerController.h"
#include "board/model/CoveringTile.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/rules/EmptyAttacker.h"
#include "board/rules/HitBoardItemViaAttacker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/BoardFixture.h"

namespace solvane::testing {

// One break as the board reported it: where, what, and how long its break
// animation waits (the delay its attacker handed it).
struct BreakRecord {
    IntVector2 cell;
    BoardItemType type;
    float delay;
};

// A board fixture that sets power-ups off through the hit routine and keeps
// every break in the order the board reports them.
class PowerUpFixture : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        director->onCleared = [this](BoardItemType type) { RecordBreak(type); };
    }

    GameBoard* Make(std::string_view rows, std::vector<GoalData> goals = {}) {
        breaks.clear();
        _recorded.clear();
        return MakeBoard(rows, std::move(goals));
    }

    // A hit by a swap: the way a turn sets off a swiped power-up.
    void Fire(BoardItem* item) {
        ASSERT_NE(item, nullptr);
        SwipeMatchAttacker swipe;
        HitBoardItemViaAttacker(board, item, &swipe, AttackType::Undefined, false,
                                &board->RulesHitScratch())
            .Work();
    }
    void FireAt(IntVector2 cell) { Fire(board->GetDiz(cell)); }

    // The davi on the effects layer (outside the grid).
    std::vector<Diz*> EffectLayerDavi() const {
        std::vector<Diz*> davi;
        engine::Transform* layer =
            board->LayerController().GetLayerTransform(BoardLayerController::ItemLayer::Effects);
        for (std::size_t i = 0; i < layer->ChildCount(); ++i) {
            engine::GameObject* child = layer->GetChild(i)->GetGameObject();
            auto* diz = child->GetComponent<Diz>();
            if (diz && child->ActiveSelf() && diz->OnBoard())
                davi.push_back(diz);
        }
        return davi;
    }

    const BreakRecord* FindBreak(IntVector2 cell, BoardItemType type) const {
        for (const BreakRecord& record : breaks) {
            if (record.cell == cell && record.type == type)
                return &record;
        }
        return nullptr;
    }
    int CountBreaks(BoardItemType type) const {
        return static_cast<int>(std::count_if(breaks.begin(), breaks.end(),
                                              [type](const auto& r) { return r.type == type; }));
    }

    std::vector<BreakRecord> breaks;

private:
    static float DelayOf(const BoardItem& item) {
        if (auto* diz = dynamic_cast<const Diz*>(&item))
            return diz->StackedDelayFromAttacker();
        if (auto* tile = dynamic_cast<const CoveringTile*>(&item))
            return tile->StackedDelayFromAttacker();
        return -1.0f;
    }

    // The item being reported is marked broken and still on the board (in its
    // cell, or on the effects layer).
    void RecordBreak(BoardItemType type) {
        // An item recycled since its report may come back from its pool as a new one.
        std::erase_if(_recorded, [](const BoardItem* item) { return !item->OnBoard(); });
        BoardItem* breaking = nullptr;
        auto consider = [&](BoardItem& item) {
            if (!breaking && item.GetBoardItemType() == type && item.AlreadyBrokenThisCascade() &&
                std::find(_recorded.begin(), _recorded.end(), &item) == _recorded.end())
                breaking = &item;
        };
        board->ItemPicker().ForeachBoardItem(consider);
        for (Diz* diz : EffectLayerDavi())
            consider(*diz);
        if (!breaking) {
            breaks.push_back({{-1, -1}, type, -1.0f});
            return;
        }
        _recorded.push_back(breaking);
        breaks.push_back({breaking->CurrentIndices(), type, DelayOf(*breaking)});
    }

    std::vector<const BoardItem*> _recorded;
};

}  // namespace solvane::testing
