#pragma once

class LevelController;
class ProgressionController;

// What the app hands every scene it builds: the level catalogue and the saga
// progression, both made once per process. The scene roots and the home
// screen reach them only through this.
struct SceneContext {
    LevelController* catalogue = nullptr;
    ProgressionController* progression = nullptr;
};
