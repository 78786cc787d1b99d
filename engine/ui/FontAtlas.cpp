/*
 * Packs glyph images into a fixed set of square in-memory pages and copies changed pages into the
 * SDL backend's textures. A glyph is first given a slot by Allocate and then filled by Write,
 * which gives the page a new revision; Upload later compares that revision with the stamp kept on
 * the page's texture. Space is handed out in shelves, left to right and top to bottom, and is not
 * given back, so slots keep their place. An empty pixel vector marks a page as unused.
 */
#include "engine/ui/FontAtlas.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/SdlRenderBackend.h"

namespace engine {

namespace {

// One pixel of empty border around each glyph, so smooth sampling at a
// glyph's edge never reaches its neighbour.
constexpr int GAP = 1;

// One counter serves all pages, so two writes do not share a number. It starts at 0, and the first
// write gets 1.
std::uint64_t& LatestRevision() {
    static std::uint64_t revision = 0;
    return revision;
}

std::uint64_t NextRevision() {
    return ++LatestRevision();
}

}  // namespace

std::vector<FontAtlas::Page>& FontAtlas::Pages() {
    static std::vector<Page> pages(PAGE_COUNT);
    return pages;
}

std::uint64_t FontAtlas::Revision() {
    return LatestRevision();
}

std::string FontAtlas::PagePath(int page) {
    return "Fonts/Atlas/Page" + std::to_string(page);
}

// An out-of-range page gives an empty vector, just as an unused page does.
const std::vector<std::uint32_t>& FontAtlas::Pixels(int page) {
    static const std::vector<std::uint32_t> none;
    if (page < 0 || page >= PAGE_COUNT)
        return none;
    return Pages()[static_cast<std::size_t>(page)].pixels;
}

// Expects a size that fits an empty page, which Allocate checks. A 10 x 14 glyph on a fresh page
// reserves 12 x 16: its slot is at (1, 1), and the next one on that shelf has x = 13.
std::optional<FontAtlas::Slot> FontAtlas::AllocateOn(Page& page, int index, int width, int height) {
    const int w = width + 2 * GAP;
    const int h = height + 2 * GAP;
    if (page.cursorX + w > PAGE_SIZE) {
        // The next shelf starts below the tallest glyph of this one: reserved heights of 16 and 20
        // on the shelf at y = 0 put the new shelf at y = 20.
        page.shelfY += page.shelfHeight;
        page.shelfHeight = 0;
        page.cursorX = 0;
    }
    if (page.shelfY + h > PAGE_SIZE)
        return std::nullopt;
    if (page.pixels.empty())
        page.pixels.assign(static_cast<std::size_t>(PAGE_SIZE) * PAGE_SIZE, 0u);
    Slot slot{index, page.cursorX + GAP, page.shelfY + GAP, width, height};
    page.cursorX += w;
    // A taller glyph may still raise the current shelf, because nothing has been placed below it
    // yet.
    page.shelfHeight = std::max(page.shelfHeight, h);
    return slot;
}

std::optional<FontAtlas::Slot> FontAtlas::Allocate(int width, int height) {
    // The border counts towards the limit, so the longest side that fits is 1024 - 2 = 1022
    // pixels.
    if (width <= 0 || height <= 0 || width + 2 * GAP > PAGE_SIZE || height + 2 * GAP > PAGE_SIZE)
        return std::nullopt;
    std::vector<Page>& pages = Pages();
    // With pages 0 to 2 in use, 0 and 1 are skipped and 2 is tried; if it lacks room the loop
    // moves on to the unused page 3, which becomes the last one. The warning below is therefore
    // reached only when the final page has no room.
    for (int i = 0; i < PAGE_COUNT; ++i) {
        Page& page = pages[static_cast<std::size_t>(i)];
        // Only the last page in use takes new shelves; earlier ones are full.
        const bool later =
            i + 1 < PAGE_COUNT && !pages[static_cast<std::size_t>(i) + 1].pixels.empty();
        if (later)
            continue;
        if (auto slot = AllocateOn(page, i, width, height))
            return slot;
    }
    static bool reported = false;
    if (!reported) {
        reported = true;
        Log::Warning("Text: the glyph pages are full; further glyphs are not drawn");
    }
    return std::nullopt;
}

// The slot must come from Allocate, which creates the page's pixels, and the surface must cover
// the whole slot-sized area from (left, top). Pitch counts bytes, so the row offset is added
// before the cast; left counts pixels and is added after it.
void FontAtlas::Write(const Slot& slot, const SDL_Surface& surface, int left, int top) {
    Page& page = Pages()[static_cast<std::size_t>(slot.page)];
    for (int row = 0; row < slot.height; ++row) {
        const auto* source = reinterpret_cast<const std::uint32_t*>(
                                 static_cast<const std::uint8_t*>(surface.pixels) +
                                 static_cast<std::ptrdiff_t>(top + row) * surface.pitch) +
                             left;
        std::uint32_t* target =
            page.pixels.data() + static_cast<std::size_t>(slot.y + row) * PAGE_SIZE + slot.x;
        std::memcpy(target, source, static_cast<std::size_t>(slot.width) * sizeof(std::uint32_t));
    }
    page.revision = NextRevision();
}

void FontAtlas::Upload(IRenderer& target) {
    auto* backend = dynamic_cast<SdlRenderBackend*>(&target);
    if (!backend)
        return;
    std::vector<Page>& pages = Pages();
    for (int i = 0; i < PAGE_COUNT; ++i) {
        const Page& page = pages[static_cast<std::size_t>(i)];
        if (page.pixels.empty())
            continue;
        const TextureCache::Entry* entry = backend->Textures().Get(PagePath(i));
        // A page without a texture is left unstamped, so the next call tries it again.
        if (!entry || !entry->texture)
            continue;
        // The texture remembers which revision it holds, so a new backend (or
        // a reloaded texture) gets the pixels again and an unchanged page costs
        // nothing.
        void* stamp = reinterpret_cast<void*>(static_cast<std::uintptr_t>(page.revision));
        if (SDL_GetTextureUserData(entry->texture) == stamp)
            continue;
        Uint32 format = 0;
        int access = 0;
        int width = 0;
        int height = 0;
        SDL_QueryTexture(entry->texture, &format, &access, &width, &height);
        if (width != PAGE_SIZE || height != PAGE_SIZE) {
            Log::Warning("Text: glyph page " + PagePath(i) + " is not " +
                         std::to_string(PAGE_SIZE) + " pixels square; its glyphs are not drawn");
            // Stamping a texture of the wrong size keeps the warning from repeating on each call
            // until the page or its texture changes.
            SDL_SetTextureUserData(entry->texture, stamp);
            continue;
        }
        const int pitch = PAGE_SIZE * 4;
        // The texture may use another pixel format than the pages, so the pixels are converted
        // first and the row length follows the texture's format: 4096 bytes at 4 bytes per pixel,
        // 3072 at 3.
        const int targetPitch = PAGE_SIZE * SDL_BYTESPERPIXEL(format);
        std::vector<std::uint8_t> converted(static_cast<std::size_t>(targetPitch) * PAGE_SIZE);
        if (SDL_ConvertPixels(PAGE_SIZE, PAGE_SIZE, SDL_PIXELFORMAT_ARGB8888, page.pixels.data(),
                              pitch, format, converted.data(), targetPitch) != 0 ||
            SDL_UpdateTexture(entry->texture, nullptr, converted.data(), targetPitch) != 0) {
            Log::Warning(std::string("Text: glyph page upload failed: ") + SDL_GetError());
        }
        // Set after a failed upload too, so the same pixels are not tried and reported again on
        // each call.
        SDL_SetTextureUserData(entry->texture, stamp);
    }
}

}  // namespace engine
