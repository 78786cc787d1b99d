#pragma once

// The templates of the booster sequences: the heroes' animations ("Prefabs/Game/IGPU/
// ClawPrefab", "Prefabs/Game/IGPU/LaserGunPrefab") and, when the board's effects have
// not registered it, an empty stand-in for their hit effect ("Prefabs/Gameplay/Effects/
// MiscItemHit"), so the sequences always run with their full timing.
void RegisterBoosterEffectTemplates();
