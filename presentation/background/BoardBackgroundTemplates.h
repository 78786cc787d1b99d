#pragma once

// Registers the templates of the board's background, stroke and grid cells and of the
// hint outline's cells, with the swatch sets their corners draw from.
void RegisterBoardBackgroundTemplates();
