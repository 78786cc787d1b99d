#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "board/model/Diz.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "presentation/BoardItemVisual.h"
#include "presentation/background/BoardGridCellVisual.h"
#include "presentation/background/GameBoardGridVisualiser.h"
#include "presentation/hints/BoardItemVisualHintAnimator.h"
#include "presentation/hints/GameBoardHintsHandler.h"
#include "presentation/hints/GameBoardHintsVisualiser.h"
#include "presentation/hints/IHintOutline.h"
#include "tests/board/turn/TurnTestSupport.h"

namespace solvane::testing {

// Keeps the areas it is asked to outline; the cells of the last one are what
// the player sees outlined, none once it is cleaned up.
class RecordingHintOutline : public IHintOutline {
public:
    void ShowCellsForArea(const Area& area, const CellToWorld&, float sizeRatio,
                          bool ignoreEmptyAreas) override {
        ++shows;
        shown.clear();
        for (std::size_t x = 0; x < area.size(); ++x)
            for (std::size_t y = 0; y < area[x].size(); ++y)
                if (area[x][y])
                    shown.push_back({static_cast<int>(x), static_cast<int>(y)});
        lastSizeRatio = sizeRatio;
        lastIgnoreEmpty = ignoreEmptyAreas;
    }
    void Cleanup() override { shown.clear(); }
    // Made on first use, inside the running engine.
    engine::Transform* OutlineTransform() override {
        if (!_made) {
            _object.Reset(engine::GameObject::Create("HintOutline"));
            _made = true;
        }
        engine::GameObject* object = _object.Get();
        return object ? object->GetTransform() : nullptr;
    }

    int shows = 0;
    std::vector<IntVector2> shown;
    float lastSizeRatio = 0.0f;
    bool lastIgnoreEmpty = true;

private:
    engine::Ref<engine::GameObject> _object;
    bool _made = false;
};

// A board in play whose hints are drawn with a recording outline.
class HintsFixture : public TurnFixture {
protected:
    GameBoard* Play(const char* rows) {
        Prepare(rows);
        director->StartPlaying();
        return board;
    }
    // The board with its grid and the recording outline, before play starts.
    void Prepare(const char* rows) {
        MakePlayBoard(rows);
        // The ASCII boards are populated without their grid: the flashing needs it.
        board->GridVisualiser()->CreateGridVisuals(*board);
        Visualiser().SetOutline(&outline);
        outline.shows = 0;
    }

    GameBoardHintsHandler& Handler() { return *board->HintsHandler(); }
    GameBoardHintsVisualiser& Visualiser() { return *board->HintsVisualiser(); }

    // The cells whose grid cell flashes.
    std::vector<IntVector2> FlashingCells() const {
        std::vector<IntVector2> cells;
        const IntVector2 size = board->BoardSize();
        for (int x = 0; x < size.x; ++x)
            for (int y = 0; y < size.y; ++y)
                if (IsFlashing({x, y}))
                    cells.push_back({x, y});
        return cells;
    }
    bool IsFlashing(IntVector2 cell) const {
        BoardGridCellVisual* gridCell = board->GridVisualiser()->CellAt(cell);
        if (!gridCell)
            return false;
        engine::Transform* flash = gridCell->GetTransform()->Find("HintFlash");
        return flash && flash->GetGameObject()->ActiveSelf();
    }

    // The cells whose diz a running animator wiggles, or bumps.
    std::vector<IntVector2> AnimatedCells(bool wiggling) const {
        std::vector<IntVector2> cells;
        for (const auto& animator : board->HintsVisualiser()->CurrentHintsAnimators()) {
            const bool running = wiggling ? animator->IsWiggling() : animator->IsBumping();
            BoardItemVisual* visual = animator->Visual();
            if (running && visual && visual->OnBoardItem())
                cells.push_back(visual->OnBoardItem()->CurrentIndices());
        }
        return cells;
    }

    static std::vector<IntVector2> Sorted(std::vector<IntVector2> cells) {
        std::sort(cells.begin(), cells.end(),
                  [](IntVector2 a, IntVector2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        return cells;
    }

    RecordingHintOutline outline;
};

}  // namespace solvane::testing
