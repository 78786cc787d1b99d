#pragma once

// Registers the board's template (GameBoard::TEMPLATE_PATH) and the templates
// of every board item kind that has a class, under
// "Prefabs/Gameplay/Davi/", "Prefabs/Gameplay/Tiles/" and
// "Prefabs/Gameplay/BoardSpaces/" followed by the kind's name. Each carries its
// item component with the name of its visual's template; davi also carry a box
// collider with a pointer receiver, and the kinds that take several hits a
// damage-control component. The visual templates are registered by
// RegisterBoardItemVisualTemplates.
void RegisterBoardItemTemplates();
