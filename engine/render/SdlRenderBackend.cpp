/*
 * Draws triangle batches with SDL into a frame texture and presents it when the frame ends.
 * Outside a mask group, Draw submits a batch at once; between BeginMask and EndMask it only
 * records it, first as a mask shape, then as content. EndMask works out the smallest region the
 * group can change and has Composite blend it into the frame with two scratch textures. Target
 * textures are made when needed and dropped on a resize; without them drawing goes on unmasked.
 * The calls must run BeginFrame, draws and mask groups, EndFrame, and groups cannot nest.
 */
#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// SubmitGeometry reinterprets the colour pointer, so a difference in size would make SDL read the
// wrong bytes.
static_assert(sizeof(Color32) == sizeof(SDL_Color), "vertex colours are handed to SDL as is");

SDL_BlendMode ToSdl(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, ScreenSize size)
    : _renderer(renderer), _textures(std::make_unique<TextureCache>(renderer)), _size(size) {
    Screen::SetSize(_size);
    SDL_RendererInfo info;
    if (_renderer && SDL_GetRendererInfo(_renderer, &info) == 0)
        _snapToPixels = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderBackend::~SdlRenderBackend() {
    Shutdown();
}

// Destroying an SDL renderer also frees its textures, so the targets and the cache must go first.
// Everything is left null, so the destructor's call does nothing when a derived class has already
// called this.
void SdlRenderBackend::Shutdown() {
    DestroyTargets();
    _textures.reset();
    if (_renderer) {
        SDL_DestroyRenderer(_renderer);
        _renderer = nullptr;
    }
}

void SdlRenderBackend::SetFrameSize(ScreenSize size) {
    if (size == _size)
        return;
    _size = size;
    DestroyTargets();
    // The new size has no finished frame yet, so ReadPixel and SaveScreenshot refuse until
    // EndFrame has run again.
    _hasFrame = false;
}

SDL_Texture* SdlRenderBackend::MakeTarget() const {
    if (_size.width <= 0 || _size.height <= 0)
        return nullptr;
    SDL_Texture* target = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, _size.width, _size.height);
    if (target)
        SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
    return target;
}

// Nulling the pointers is what makes EnsureTargets and EndMask create textures at the current size
// later.
void SdlRenderBackend::DestroyTargets() {
    for (SDL_Texture** target : {&_frame, &_content, &_coverage}) {
        if (*target)
            SDL_DestroyTexture(*target);
        *target = nullptr;
    }
}

// The flag is never cleared, so a failure that repeats every frame fills one log line.
// EnsureTargets and EndMask share a flag, and whichever fails first is the one reported.
void SdlRenderBackend::ReportOnce(bool& reported, const std::string& message) {
    if (reported)
        return;
    reported = true;
    Log::Error(message);
}

// A failed creation leaves the pointer null, so it is tried again at the next frame.
bool SdlRenderBackend::EnsureTargets() {
    if (!_frame)
        _frame = MakeTarget();
    if (!_frame) {
        ReportOnce(_reportedTargetFailure, std::string("No frame texture (") + SDL_GetError() +
                                               "): drawing straight to the output, unmasked");
    }
    return _frame != nullptr;
}

void SdlRenderBackend::BeginFrame() {
    _mode = Mode::Direct;
    _shapes.clear();
    _contents.clear();
    EnsureTargets();
    Screen::SetSize(_size);
    // With no frame texture this selects the renderer's default output, which is how drawing
    // continues without one.
    UseTarget(_frame, nullptr);
}

void SdlRenderBackend::Clear(const Color& color) {
    const Color32 c = color.ToColor32();
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(_renderer);
}

std::optional<TextureInfo> SdlRenderBackend::Texture(std::string_view path) {
    const TextureCache::Entry* entry = _textures->Get(path);
    if (!entry)
        return std::nullopt;
    return entry->info;
}

void SdlRenderBackend::Draw(const DrawBatch& batch) {
    if (batch.vertices.empty())
        return;
    SDL_Texture* texture = nullptr;
    if (!batch.texturePath.empty()) {
        const TextureCache::Entry* entry = _textures->Get(batch.texturePath);
        // A batch whose texture cannot be had is dropped, not drawn in plain colours.
        if (!entry)
            return;
        texture = entry->texture;
    }
    if (_mode == Mode::Direct) {
        Submit(texture, batch.blend, batch.vertices, batch.indices);
        return;
    }
    auto& list = _mode == Mode::MaskShapes ? _shapes : _contents;
    // The offsets must be taken before the data is appended below. They are offsets and not
    // pointers because the shared vectors may move as they grow. Indices keep counting from their
    // own batch's first vertex: after a batch of 4 vertices and 6 indices, the next starts at 4
    // and 6 while its indices still start at 0.
    list.push_back({texture, batch.blend, _recordedVertices.size(), batch.vertices.size(),
                    _recordedIndices.size(), batch.indices.size()});
    _recordedVertices.insert(_recordedVertices.end(), batch.vertices.begin(), batch.vertices.end());
    _recordedIndices.insert(_recordedIndices.end(), batch.indices.begin(), batch.indices.end());
}

void SdlRenderBackend::Submit(SDL_Texture* texture, BlendMode blend,
                              std::span<const RenderVertex> vertices,
                              std::span<const int> indices) {
    // SDL takes the blend mode from the texture for textured geometry and from the renderer for
    // plain geometry.
    if (texture) {
        SDL_SetTextureBlendMode(texture, ToSdl(blend));
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, ToSdl(blend));
    }
    if (_snapToPixels) {
        // Rounds a copy, since the caller's vertices are read-only; the buffer is kept to spare
        // allocations.
        _snapped.assign(vertices.begin(), vertices.end());
        for (RenderVertex& vertex : _snapped)
            vertex.position = {std::round(vertex.position.x), std::round(vertex.position.y)};
        vertices = _snapped;
    }
    if (_snapToPixels && texture && IsQuarterTurnedQuad(vertices, indices)) {
        // SDL's software renderer draws two triangles that make an
        // axis-aligned rectangle as one unturned copy of the texture, which
        // loses a quarter turn: such a quad goes one triangle at a time.
        SubmitGeometry(texture, vertices, indices.first(3));
        SubmitGeometry(texture, vertices, indices.subspan(3));
        return;
    }
    SubmitGeometry(texture, vertices, indices);
}

// Judges by the first triangle alone, from its first edge that is level on the screen. An edge
// from (0,0) to (10,0) whose uv goes from (0,0) to (0,1) means a quarter turn; uv going from (0,0)
// to (1,0) means none. The exact comparisons rely on positions already rounded by Submit.
bool SdlRenderBackend::IsQuarterTurnedQuad(std::span<const RenderVertex> vertices,
                                           std::span<const int> indices) {
    if (indices.size() != 6)
        return false;
    // Turned a quarter, the texture's u runs up or down the screen: along an
    // edge level on the screen only v changes.
    for (std::size_t i = 0; i < 3; ++i) {
        const auto a = static_cast<std::size_t>(indices[i]);
        const auto b = static_cast<std::size_t>(indices[(i + 1) % 3]);
        // A negative index turns into a huge unsigned value, so this one test catches it as well.
        if (a >= vertices.size() || b >= vertices.size())
            return false;
        const RenderVertex& p = vertices[a];
        const RenderVertex& q = vertices[b];
        if (p.position.y == q.position.y && p.position.x != q.position.x)
            return p.uv.x == q.uv.x && p.uv.y != q.uv.y;
    }
    return false;
}

void SdlRenderBackend::SubmitGeometry(SDL_Texture* texture, std::span<const RenderVertex> vertices,
                                      std::span<const int> indices) {
    // There must be at least one vertex, which Draw ensures by returning early on an empty batch.
    // SDL reads positions, colours and uvs in place from the interleaved array, stepping by the
    // size of a whole vertex. Null indices make it take the vertices in order.
    const RenderVertex& first = vertices.front();
    const int result = SDL_RenderGeometryRaw(
        _renderer, texture, &first.position.x, sizeof(RenderVertex),
        reinterpret_cast<const SDL_Color*>(&first.color), sizeof(RenderVertex), &first.uv.x,
        sizeof(RenderVertex), static_cast<int>(vertices.size()),
        indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()), sizeof(int));
    if (result != 0)
        ReportOnce(_reportedDrawFailure, std::string("Drawing failed: ") + SDL_GetError());
}

// Draws recorded batches into the current target in the order they came. A forced blend mode
// replaces each batch's own.
void SdlRenderBackend::Replay(const std::vector<Recorded>& batches,
                              std::optional<BlendMode> forced) {
    for (const Recorded& batch : batches) {
        Submit(batch.texture, forced.value_or(batch.blend),
               std::span(_recordedVertices).subspan(batch.firstVertex, batch.vertexCount),
               std::span(_recordedIndices).subspan(batch.firstIndex, batch.indexCount));
    }
}

void SdlRenderBackend::BeginMask(SpriteMaskInteraction interaction) {
    if (_mode != Mode::Direct)
        throw InvalidOperationException("Masked groups do not nest.");
    _mode = Mode::MaskShapes;
    _interaction = interaction;
    _shapes.clear();
    _contents.clear();
    // The recorded data of the previous group is dropped only here, and clearing keeps the
    // capacity for this one.
    _recordedVertices.clear();
    _recordedIndices.clear();
}

void SdlRenderBackend::BeginMaskedContent() {
    if (_mode != Mode::MaskShapes)
        throw InvalidOperationException("BeginMaskedContent must follow BeginMask.");
    _mode = Mode::MaskContent;
}

std::optional<SDL_Rect> SdlRenderBackend::Bounds(const std::vector<Recorded>& batches) const {
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const Recorded& batch : batches) {
        for (std::size_t i = 0; i < batch.vertexCount; ++i) {
            const Vector2& p = _recordedVertices[batch.firstVertex + i].position;
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    // With no vertices the infinities are still in place and the minimum exceeds the maximum.
    if (minX > maxX)
        return std::nullopt;
    // One pixel of slack for edges the rasteriser blends; clamped as floats
    // first so far-off geometry cannot overflow the conversion.
    const auto toX = [&](float x) {
        return static_cast<int>(std::clamp(x, 0.0f, static_cast<float>(_size.width)));
    };
    const auto toY = [&](float y) {
        return static_cast<int>(std::clamp(y, 0.0f, static_cast<float>(_size.height)));
    };
    // An x range of 10.4 to 20.2 becomes 9 to 22, a rectangle 13 pixels wide.
    const int x0 = toX(std::floor(minX) - 1.0f);
    const int y0 = toY(std::floor(minY) - 1.0f);
    const int x1 = toX(std::ceil(maxX) + 1.0f);
    const int y1 = toY(std::ceil(maxY) + 1.0f);
    // Geometry wholly off the frame is clamped to a single edge and so leaves an empty rectangle.
    if (x1 <= x0 || y1 <= y0)
        return std::nullopt;
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

void SdlRenderBackend::EndMask() {
    if (_mode == Mode::Direct)
        throw InvalidOperationException("EndMask without BeginMask.");
    _mode = Mode::Direct;
    const bool inside = _interaction == SpriteMaskInteraction::VisibleInsideMask;
    std::optional<SDL_Rect> region = Bounds(_contents);
    // Content visible inside the mask can only show where shapes lie, so the region shrinks to the
    // overlap; no shapes or no overlap means nothing is drawn. Content visible outside needs its
    // full bounds, even with no shapes at all.
    if (region && inside) {
        const std::optional<SDL_Rect> shapes = Bounds(_shapes);
        SDL_Rect overlap;
        region = shapes && SDL_IntersectRect(&*region, &*shapes, &overlap) ? std::optional(overlap)
                                                                           : std::nullopt;
    }
    if (region) {
        // The scratch textures are made by the first group that has something to show, so frames
        // without masks do not pay for them.
        if (!_content)
            _content = MakeTarget();
        if (!_coverage)
            _coverage = MakeTarget();
        if (_frame && _content && _coverage) {
            Composite(*region);
        } else {
            ReportOnce(_reportedTargetFailure, std::string("Masks need render textures (") +
                                                   SDL_GetError() +
                                                   "): masked content is drawn unmasked");
            // Recording never changed the target, so this still draws where BeginFrame pointed.
            Replay(_contents, std::nullopt);
        }
    }
    _shapes.clear();
    _contents.clear();
    // Composite leaves a clip rectangle behind, which would cut off the draws that follow the
    // group.
    UseTarget(_frame, nullptr);
}

void SdlRenderBackend::Composite(const SDL_Rect& region) {
    // S: the frame with the content over it.
    UseTarget(_content, &region);
    // Copying without blending overwrites whatever an earlier group left in the scratch texture.
    CopyRegion(_frame, SDL_BLENDMODE_NONE, region);
    Replay(_contents, std::nullopt);
    // m in alpha, white in colour: shapes blended onto clear, then white added
    // (adding leaves alpha alone).
    UseTarget(_coverage, &region);
    FillRegion({0, 0, 0, 0}, SDL_BLENDMODE_NONE, region);
    // Alpha blending is forced because additive blending leaves the target's alpha alone, so an
    // additive shape would add no coverage. Two overlapping shapes of alpha 0.5 give 0.5 + 0.5 *
    // 0.5 = 0.75.
    Replay(_shapes, BlendMode::Alpha);
    FillRegion({255, 255, 255, 255}, SDL_BLENDMODE_ADD, region);
    if (_interaction == SpriteMaskInteraction::VisibleInsideMask) {
        // Modulating multiplies colour only: white becomes S while the coverage stays in alpha,
        // ready to weight the blend that follows.
        CopyRegion(_content, SDL_BLENDMODE_MOD, region);  // (S, m)
        UseTarget(_frame, &region);
        CopyRegion(_coverage, SDL_BLENDMODE_BLEND, region);  // S*m + F*(1-m)
    } else {
        // The roles are swapped here: coverage now weights the untouched frame. At m = 0.25 the
        // result is a quarter F and three quarters S. It is built over S in the content texture,
        // then copied back to the frame.
        CopyRegion(_frame, SDL_BLENDMODE_MOD, region);  // (F, m)
        UseTarget(_content, &region);
        CopyRegion(_coverage, SDL_BLENDMODE_BLEND, region);  // F*m + S*(1-m)
        UseTarget(_frame, &region);
        CopyRegion(_content, SDL_BLENDMODE_NONE, region);
    }
}

// The clip must be set after the target, because switching targets changes SDL's clip state. A
// null clip turns clipping off.
void SdlRenderBackend::UseTarget(SDL_Texture* target, const SDL_Rect* clip) {
    SDL_SetRenderTarget(_renderer, target);
    SDL_RenderSetClipRect(_renderer, clip);
}

// Source and destination are the same rectangle, so pixels stay in place and are not scaled. The
// blend mode stays on the texture afterwards.
void SdlRenderBackend::CopyRegion(SDL_Texture* source, int blendMode, const SDL_Rect& region) {
    SDL_SetTextureBlendMode(source, static_cast<SDL_BlendMode>(blendMode));
    SDL_RenderCopy(_renderer, source, &region, &region);
}

void SdlRenderBackend::FillRegion(Color32 color, int blendMode, const SDL_Rect& region) {
    SDL_SetRenderDrawBlendMode(_renderer, static_cast<SDL_BlendMode>(blendMode));
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(_renderer, &region);
}

void SdlRenderBackend::EndFrame() {
    // A group left open is finished here so that its recorded content still reaches the frame.
    if (_mode != Mode::Direct)
        EndMask();
    UseTarget(nullptr, nullptr);
    // Composite may have left the frame texture set to modulate, which would tint the presented
    // picture with what lies under it.
    if (_frame)
        SDL_SetTextureBlendMode(_frame, SDL_BLENDMODE_NONE);
    Present(_frame);
    _hasFrame = _frame != nullptr;
}

std::optional<Color32> SdlRenderBackend::ReadPixel(int x, int y) {
    if (!_frame || !_hasFrame || x < 0 || y < 0 || x >= _size.width || y >= _size.height)
        return std::nullopt;
    // The current target is put back after reading, so a call between draws does not redirect
    // them.
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, _frame);
    const SDL_Rect pixel{x, y, 1, 1};
    Uint32 value = 0;
    const int result =
        SDL_RenderReadPixels(_renderer, &pixel, SDL_PIXELFORMAT_ARGB8888, &value, sizeof(value));
    SDL_SetRenderTarget(_renderer, previous);
    if (result != 0)
        return std::nullopt;
    // The packed value holds alpha in the top byte, then red, green and blue: 0xFF204060 gives red
    // 0x20, green 0x40, blue 0x60 and alpha 0xFF.
    return Color32(static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                   static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 24));
}

bool SdlRenderBackend::SaveScreenshot(const std::filesystem::path& path) {
    if (!_frame || !_hasFrame) {
        Log::Error("Screenshot " + path.string() + " not saved: no frame has been drawn");
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, _size.width, _size.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error("Screenshot " + path.string() + " not saved: " + SDL_GetError());
        return false;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, _frame);
    const int read = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                          surface->pixels, surface->pitch);
    SDL_SetRenderTarget(_renderer, previous);
    // A folder that cannot be created needs no report of its own, since writing the file then
    // fails and is logged below.
    std::error_code ignored;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ignored);
    // A failed read stops here, so no file is written from a surface that was not filled.
    const bool saved = read == 0 && IMG_SavePNG(surface, path.string().c_str()) == 0;
    if (!saved)
        Log::Error("Screenshot " + path.string() + " not saved: " + SDL_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace engine
