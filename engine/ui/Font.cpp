/*
 * Loads TrueType fonts once per path and pixel size, keeps them in a process-wide table, and
 * answers measuring and glyph-image requests from per-font caches. A lookup goes from the table to
 * starting SDL_ttf, finding the file and opening it; a font that will not open is stored too, as
 * null. Asking for a glyph image the first time rasterises the character, trims it to its inked
 * pixels and copies those into a FontAtlas slot, which the cached image then refers to. Measuring
 * does not touch the atlas.
 */
#include "engine/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Without a ".ttf" ending the extended name is tried first and the bare name second, so
// "Fonts/DejaVuSans" looks for "Fonts/DejaVuSans.ttf" before "Fonts/DejaVuSans". An
// ArgumentException is logged and then ends like a missing file, with nullopt.
std::optional<std::string> FontFile(std::string_view path) {
    try {
        std::string name(path);
        if (!name.ends_with(".ttf")) {
            if (auto file = Resources::Find(name + ".ttf"))
                return file->string();
        }
        if (auto file = Resources::Find(name))
            return file->string();
    } catch (const ArgumentException& refused) {
        Log::Warning("Font '" + std::string(path) + "' refused: " + refused.what());
    }
    return std::nullopt;
}

// A failed start is not remembered: each later call tries TTF_Init again, and only the log entry
// is limited to one.
bool EnsureTtf() {
    if (TTF_WasInit())
        return true;
    if (TTF_Init() == 0)
        return true;
    static bool reported = false;
    if (!reported) {
        reported = true;
        Log::Error(std::string("Text: SDL_ttf did not start: ") + TTF_GetError());
    }
    return false;
}

using FontKey = std::pair<std::string, int>;

std::map<FontKey, std::unique_ptr<Font>, std::less<>>& Fonts() {
    static std::map<FontKey, std::unique_ptr<Font>, std::less<>> fonts;
    return fonts;
}

}  // namespace

Font* Font::Get(std::string_view path, int pixelSize) {
    // Clamping comes before the key is built, so sizes 0 and -5 share the entry for 1, and 600
    // shares the one for 512.
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    auto& fonts = Fonts();
    FontKey key{std::string(path), pixelSize};
    if (auto found = fonts.find(key); found != fonts.end())
        return found->second.get();
    static std::set<std::string, std::less<>> reported;
    // This failure leaves no entry in the table, unlike a font that would not open, so a later
    // call can still succeed.
    if (!EnsureTtf())
        return nullptr;
    const std::optional<std::string> file = FontFile(path);
    TTF_Font* opened = file ? TTF_OpenFont(file->c_str(), pixelSize) : nullptr;
    if (!opened) {
        // Null entries are stored per path and size, but the warning is kept per path: one bad
        // path at sizes 12 and 20 makes two entries and one message.
        if (reported.insert(std::string(path)).second) {
            Log::Warning("Font '" + std::string(path) + "' could not be loaded" +
                         (file ? std::string(": ") + TTF_GetError() : std::string()) +
                         "; its text is not drawn");
        }
        fonts.emplace(std::move(key), nullptr);
        return nullptr;
    }
    // Light hinting keeps the shapes close to their outlines, so text laid out
    // at one size and drawn at another still lines up.
    TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
    auto font = std::unique_ptr<Font>(new Font(opened, pixelSize));
    // The table holds the font through a unique_ptr, so this pointer stays valid when more fonts
    // are added.
    Font* raw = font.get();
    fonts.emplace(std::move(key), std::move(font));
    return raw;
}

Font::Font(TTF_Font* font, int pixelSize)
    : _font(font),
      _pixelSize(pixelSize),
      _ascent(TTF_FontAscent(font)),
      _descent(TTF_FontDescent(font)),
      _lineSkip(TTF_FontLineSkip(font)) {}

Font::~Font() {
    // The table is a static, destroyed at exit and possibly after TTF_Quit; closing a font then
    // would use a library that has already shut down.
    if (_font && TTF_WasInit())
        TTF_CloseFont(_font);
}

// A failed measurement is cached as 0, so the character takes no room and SDL_ttf is not asked
// again.
float Font::Advance(char32_t character) {
    if (auto found = _advances.find(character); found != _advances.end())
        return found->second;
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int advance = 0;
    if (TTF_GlyphMetrics32(_font, static_cast<Uint32>(character), &minX, &maxX, &minY, &maxY,
                           &advance) != 0) {
        advance = 0;
    }
    const float value = static_cast<float>(advance);
    _advances.emplace(character, value);
    return value;
}

int Font::Kerning(char32_t previous, char32_t character) {
    return TTF_GetFontKerningSizeGlyphs32(_font, static_cast<Uint32>(previous),
                                          static_cast<Uint32>(character));
}

// The reference stays valid as the cache grows, since unordered_map does not move its elements on
// a rehash. Images without a slot are cached too, so Render runs once per character.
const Font::GlyphImage& Font::Image(char32_t character) {
    if (auto found = _images.find(character); found != _images.end())
        return found->second;
    return _images.emplace(character, Render(character)).first->second;
}

Font::GlyphImage Font::Render(char32_t character) {
    GlyphImage image;
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int advance = 0;
    if (TTF_GlyphMetrics32(_font, static_cast<Uint32>(character), &minX, &maxX, &minY, &maxY,
                           &advance) != 0)
        return image;
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(_font, static_cast<Uint32>(character),
                                                     SDL_Color{255, 255, 255, 255});
    if (!surface)
        return image;
    SDL_Surface* pixels = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                              ? surface
                              : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (pixels) {
        SDL_LockSurface(pixels);
        // The inked part only: the image is as tall as the whole line.
        int left = pixels->w;
        // left starts past the last column and right before the first, so a glyph without ink
        // leaves right < left and takes no slot. Ink in columns 3 to 9 gives a width of 7.
        int right = -1;
        int top = pixels->h;
        int bottom = -1;
        for (int y = 0; y < pixels->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch);
            for (int x = 0; x < pixels->w; ++x) {
                // The top byte of an ARGB8888 pixel is its alpha; even the faintest antialiased
                // edge counts as ink.
                if ((row[x] >> 24) == 0)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        if (right >= left) {
            const int width = right - left + 1;
            const int height = bottom - top + 1;
            image.slot = FontAtlas::Allocate(width, height);
            if (image.slot)
                FontAtlas::Write(*image.slot, *pixels, left, top);
            // The image's x = 0 is the pen position, or left of it when the
            // glyph reaches back over the pen.
            image.left = std::min(0, minX) + left;
            image.top = top;
        }
        SDL_UnlockSurface(pixels);
        // pixels is a second surface only when a conversion was made; otherwise both names mean
        // one surface, which is freed once below.
        if (pixels != surface)
            SDL_FreeSurface(pixels);
    }
    SDL_FreeSurface(surface);
    return image;
}

}  // namespace engine
