#pragma once

class ILevelAnalytics;
class IgpuInventory;
class LevelController;
class ProgressionController;

// What the app hands every scene it builds: the level catalogue, the saga
// progression and the power-up counts, each made once per process. The scene roots and the home
// screen reach them only through this.
struct SceneContext {
    LevelController* catalogue = nullptr;
    ProgressionController* progression = nullptr;
    IgpuInventory* inventory = nullptr;
    // Where every game director reports its level's start and end; none: unreported.
    ILevelAnalytics* levelAnalytics = nullptr;
};
