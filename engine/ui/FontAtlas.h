#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

class IRenderer;

// The pages that text glyphs are drawn from, shared by every font and size.
//
// A page is a texture resource ("Fonts/Atlas/Page0" ...: blank images shipped
// with the game) whose pixels are replaced at run time: glyphs are packed
// into a copy of each page kept in memory, and before text is drawn every
// page that changed is written into the backend's texture of it. Backends
// without such textures (the null and recording renderers) simply draw
// nothing for the glyphs. When every page is full, further glyphs are
// reported once and not drawn.
class FontAtlas {
public:
    static constexpr int PAGE_COUNT = 8;
    static constexpr int PAGE_SIZE = 1024;

    struct Slot {
        int page = 0;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    static std::string PagePath(int page);
    // Room for a glyph image of this size (one pixel of empty border is kept
    // around it); nothing when the pages are full.
    static std::optional<Slot> Allocate(int width, int height);
    // Copies `width` x `height` pixels from an ARGB8888 surface, starting at
    // (`left`, `top`), into the slot.
    static void Write(const Slot& slot, const SDL_Surface& surface, int left, int top);
    // Writes the pages that changed into the backend's textures (SDL backends).
    static void Upload(IRenderer& target);
    // Counts changes to any page, so a drawer can skip uploads when none
    // happened since its last one.
    static std::uint64_t Revision();

    // Packed pixels of a page (ARGB, top row first), for checks; empty when
    // the page was never used.
    static const std::vector<std::uint32_t>& Pixels(int page);

private:
    struct Page {
        std::vector<std::uint32_t> pixels;
        std::uint64_t revision = 0;
        int shelfY = 0;
        int shelfHeight = 0;
        int cursorX = 0;
    };
    static std::vector<Page>& Pages();
    static std::optional<Slot> AllocateOn(Page& page, int index, int width, int height);
};

}  // namespace engine
