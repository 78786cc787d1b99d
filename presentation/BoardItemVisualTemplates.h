#pragma once

// Registers the visual template of every board item kind that has a class, in
// the item families' folders ("Prefabs/Gameplay/Davi/ClassicDizVisual", ...):
// a visual component with its picture on a child "Sprite" object (also the
// visual's move root), drawn from the SVG sprites under "Sprites/Board/".
void RegisterBoardItemVisualTemplates();
