#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawPass.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/Near.h"

namespace solvane::testing {

// The source tree's shipped resources, found from this file's place in the
// tree, so the drawing tests need nothing from their environment.
inline std::filesystem::path ShippedResourceRoot() {
    return std::filesystem::weakly_canonical(std::filesystem::path(__FILE__).parent_path() /
                                             "../../../assets/Resources");
}

// Puts `roots`, then the shipped resources, in front of the resource roots
// for its lifetime.
class ScopedResourceRoots {
public:
    explicit ScopedResourceRoots(std::vector<std::filesystem::path> roots = {})
        : _previous(engine::Resources::Roots()) {
        roots.push_back(ShippedResourceRoot());
        roots.insert(roots.end(), _previous.begin(), _previous.end());
        engine::Resources::SetRoots(std::move(roots));
    }
    ~ScopedResourceRoots() { engine::Resources::SetRoots(_previous); }
    ScopedResourceRoots(const ScopedResourceRoots&) = delete;
    ScopedResourceRoots& operator=(const ScopedResourceRoots&) = delete;

private:
    std::vector<std::filesystem::path> _previous;
};

inline engine::Camera* AddCamera(float orthographicSize, const engine::Color& background,
                                 engine::Vector3 position = {0.0f, 0.0f, -10.0f}) {
    engine::GameObject* object = engine::GameObject::Create("Camera");
    object->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    object->GetTransform()->SetPosition(position);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(orthographicSize);
    camera->SetBackgroundColor(background);
    return camera;
}

inline engine::SpriteRenderer* AddSprite(const std::string& name, const std::string& texture,
                                         engine::Vector3 position,
                                         engine::Color color = engine::Color::White(),
                                         float pixelsPerUnit = 64.0f) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->GetTransform()->SetPosition(position);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>(
        engine::Sprite::FromTexture(texture, pixelsPerUnit));
    renderer->SetColor(color);
    return renderer;
}

// The pixels of a PNG file, read back with SDL2_image.
class PngImage {
public:
    explicit PngImage(const std::filesystem::path& path) {
        if (SDL_Surface* loaded = IMG_Load(path.string().c_str())) {
            _surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~PngImage() {
        if (_surface)
            SDL_FreeSurface(_surface);
    }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;

    bool IsLoaded() const { return _surface != nullptr; }
    int Width() const { return _surface ? _surface->w : 0; }
    int Height() const { return _surface ? _surface->h : 0; }

    engine::Color32 At(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(_surface->pixels) + y * _surface->pitch;
        Uint32 value;
        std::memcpy(&value, row + x * 4, sizeof(value));
        return {static_cast<Uint8>(value >> 16), static_cast<Uint8>(value >> 8),
                static_cast<Uint8>(value), static_cast<Uint8>(value >> 24)};
    }

private:
    SDL_Surface* _surface = nullptr;
};

// Steps `frames` frames through `step`, drawing each, then saves the last as
// `name`.png under `folder` and reads it back (not loaded when it was not saved). SOLVANE_KEEP_FRAME=folder keeps a
// copy to look at.
template <typename Step>
PngImage DrawFrames(engine::OffscreenRenderer& renderer, Step step,
                    const std::filesystem::path& folder, const std::string& name, int frames = 2) {
    engine::DrawPass pass;
    for (int frame = 0; frame < frames; ++frame) {
        step();
        pass.Render(renderer);
    }
    if (const char* keep = std::getenv("SOLVANE_KEEP_FRAME"))
        renderer.SaveScreenshot(std::filesystem::path(keep) / (name + ".png"));
    const auto path = folder / (name + ".png");
    // A frame that could not be saved reads back as no image.
    if (!renderer.SaveScreenshot(path))
        return PngImage(std::filesystem::path());
    return PngImage(path);
}

inline std::string Describe(engine::Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ", " + std::to_string(c.a) + ")";
}

}  // namespace solvane::testing
