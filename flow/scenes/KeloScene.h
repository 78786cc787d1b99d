#pragma once

// The game's content scenes. `Null` stands for no scene (the name NULL is the
// C library's macro).
enum class KeloScene : int {
    Null = -1,
    InitScene = 0,
    GameScene = 1,
    HomeScene = 2,
};
