#pragma once

namespace engine {

class GameObject;
class RectTransform;

// Runs the layout of a tree of rectangles: the sizes components ask for are
// worked out from the leaves up, then the controllers set rectangles from the
// root down (self controllers before the others on each object), first
// horizontally, then vertically, so heights may follow the widths just set.
class LayoutRebuilder {
public:
    // Lays out the tree under `root` (itself included) now.
    static void RebuildTree(RectTransform& root);
    // The same, for code that needs the result at once.
    static void ForceRebuildLayoutImmediate(RectTransform& root) { RebuildTree(root); }

private:
    static void Calculate(GameObject& object, bool horizontal);
    static void Control(GameObject& object, bool horizontal);
};

}  // namespace engine
