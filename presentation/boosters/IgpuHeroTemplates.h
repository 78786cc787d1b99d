#pragma once

// The boosters' hero animations, each a template under "Prefabs/Game/IGPU/" that
// plays its clip by itself whenever its object is activated:
// - "ClawPrefab": the claw comes down on its cable, squashes the diz at 0.7 s
//   (the clip's "Squash" event), holds, and is pulled back up by 1.7 s;
// - "LaserGunPrefab": the gun pops up, fires a row and a column beam across the
//   board at once (the "Fire" event), the beams fade, and the gun is gone by 2.46 s.
class IgpuHeroTemplates {
public:
    static constexpr const char* CLAW_STATE = "Squash";
    static constexpr const char* LASER_GUN_STATE = "Fire";
    static constexpr float CLAW_SQUASH_TIME = 0.7f;
    static constexpr float CLAW_LENGTH = 1.7f;
    static constexpr float LASER_GUN_FIRE_TIME = 0.0f;
    static constexpr float LASER_GUN_LENGTH = 2.46f;

    static void Register();
};
