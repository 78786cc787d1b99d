#pragma once

#include "board/rules/cascade/RestCascadeJob.h"

class Diz;

// Takes the anchor davi that stand on the lowest playable cell of their column
// off the board (they count toward the anchor goal) and lets the spawn rule
// know an anchor may enter that column again.
class AnchorDizSinkCascade : public RestCascadeJob {
public:
    // Debug builds look into each column kept as holding no anchor to sink.
    static constexpr const char* SETTLED_COLUMN_SINKS_MESSAGE =
        "A column kept as settled has an anchor to sink: column ";

    AnchorDizSinkCascade(GameBoard* inGameBoard, RestCascades* inRestCascades)
        : RestCascadeJob(inGameBoard, inRestCascades) {}

    void Work() override;

private:
    // The diz on the column's lowest playable cell, or null.
    Diz* LowestDizOf(int column) const;
    // The diz sinks: it is an anchor no tile holds.
    static bool Sinks(const Diz& diz);
    void Sink(Diz& diz, int column);
};
