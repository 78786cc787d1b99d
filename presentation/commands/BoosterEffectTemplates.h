#pragma once

// Stand-in templates for the boosters' hero animations ("Prefabs/Game/IGPU/
// ClawPrefab", "Prefabs/Game/IGPU/LaserGunPrefab") and their hit effect
// ("Prefabs/Gameplay/Effects/MiscItemHit"): empty pooled objects, so the booster
// sequences run with their full timing before the art exists. A path that
// already has a template keeps it.
void RegisterBoosterEffectTemplates();
