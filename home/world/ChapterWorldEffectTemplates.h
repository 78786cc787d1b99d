#pragma once

// The effect templates of the world pages, under
// PooledChapterWorldEffect::PREFAB_PATH_FOLDER.
class ChapterWorldEffectTemplates {
public:
    ChapterWorldEffectTemplates() = delete;

    // A sprite renderer for a glowing copy of a diorama sprite and, in a
    // child, a burst of sparkles from the sprite's footprint. Registering
    // again replaces the templates with the same ones.
    static void Register();
};
