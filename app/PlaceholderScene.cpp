/*
 * Draws a small test scene from the engine's basic parts, with no context or game data. Build
 * defines the sorting layers, then adds the camera, panel, gems, glint and strip. The panel
 * constants tie the pieces together: the panel, the mask, the glint's path and the strip are all
 * derived from them. Motion comes from two behaviours that compute their position from the elapsed
 * time rather than adding a step each frame, so the frame rate does not change their speed.
 */
#include "app/PlaceholderScene.h"

#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Vector3;

constexpr float PANEL_WIDTH = 4.8f;
constexpr float PANEL_HEIGHT = 2.6f;
constexpr float PANEL_Y = 0.5f;

// Bobs its object up and down (and spins it, if asked) so a running frame
// loop is visible.
class Bob final : public engine::Behaviour {
public:
    Bob(float phase, float spinDegreesPerSecond) : _phase(phase), _spin(spinDegreesPerSecond) {}

protected:
    // The resting position is read once here, after AddSprite has placed the object. Update
    // offsets from it, so the bobbing cannot drift.
    void Start() override { _home = GetTransform()->LocalPosition(); }
    void Update() override {
        const float t = engine::Time::ElapsedTime();
        // The height swings 0.2 units either way and repeats about every 3.14 seconds, as the
        // sine's argument grows by 2 per second. The phase shifts where in the swing an object
        // begins.
        GetTransform()->SetLocalPosition(_home + Vector3(0.0f, 0.2f * std::sin(2.0f * t + _phase)));
        if (_spin != 0.0f)
            GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, _spin * t});
    }

private:
    float _phase;
    float _spin;
    Vector3 _home;
};

// Sweeps its object across the panel, again and again.
class Sweep final : public engine::Behaviour {
protected:
    void Update() override {
        // At elapsed time 0 the offset of one second gives t = 1.0 / 2.5 = 0.4, so x = -2.88 + 0.4
        // * 5.76 = -0.576, well inside the panel's edges at -2.4 and 2.4.
        const float period = 2.5f;
        // Started part-way, so the first frames already show it on the panel.
        const float t = std::fmod(engine::Time::ElapsedTime() + 1.0f, period) / period;
        // Runs from -2.88 to 2.88, which is 0.48 past each edge of the panel, so the jump back to
        // the start happens with the object's centre outside the mask.
        const float x = -PANEL_WIDTH * 0.6f + t * PANEL_WIDTH * 1.2f;
        GetTransform()->SetLocalPosition({x, PANEL_Y, 0.0f});
    }
};

SpriteRenderer* AddSprite(const char* name, const char* texture, Vector3 position,
                          float pixelsPerUnit) {
    GameObject* object = GameObject::Create(name);
    object->GetTransform()->SetLocalPosition(position);
    return object->AddComponent<SpriteRenderer>(Sprite::FromTexture(texture, pixelsPerUnit));
}

void AddCamera() {
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    object->GetTransform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5.0f);
    camera->SetBackgroundColor(Color(0.106f, 0.165f, 0.286f));
}

void AddPanel() {
    Sprite frame = Sprite::FromTexture("Sprites/Shapes/Frame", 96.0f);
    // The border lets the Sliced mode stretch the middle while the corners keep their size. It is
    // set on this local sprite, so SetSprite below must replace the borderless one that AddSprite
    // made.
    frame.border = {16.0f, 16.0f, 16.0f, 16.0f};
    SpriteRenderer* panel =
        AddSprite("Panel", "Sprites/Shapes/Frame", {0.0f, PANEL_Y, 1.0f}, 96.0f);
    panel->SetSprite(frame);
    panel->SetDrawMode(engine::SpriteDrawMode::Sliced);
    panel->SetSize({PANEL_WIDTH, PANEL_HEIGHT});
    panel->SetColor(Color(0.55f, 0.65f, 0.9f, 0.35f));
    panel->SetSortingLayerName("Background");
}

void AddGems() {
    const char* gems[] = {"Sprites/Placeholder/GemRed", "Sprites/Placeholder/GemBlue",
                          "Sprites/Placeholder/GemGreen", "Sprites/Placeholder/GemYellow"};
    for (int i = 0; i < 4; ++i) {
        // Gives x = -1.65, -0.55, 0.55 and 1.65, a row centred on the panel.
        const float x = -1.65f + 1.1f * static_cast<float>(i);
        SpriteRenderer* gem = AddSprite("Gem", gems[i], {x, PANEL_Y, 0.0f}, 140.0f);
        gem->SetSortingOrder(1);
        // Each gem starts 0.9 radians after the one before, so the row moves as a wave. Only the
        // last one also spins, at 45 degrees per second.
        gem->GetGameObject()->AddComponent<Bob>(0.9f * static_cast<float>(i),
                                                i == 3 ? 45.0f : 0.0f);
    }
}

void AddGlint() {
    // The position given here does not matter, since Sweep overwrites it on every update.
    SpriteRenderer* glint = AddSprite("Glint", "Sprites/Placeholder/Glint", {}, 48.0f);
    glint->SetColor(Color::White().WithAlpha(0.6f));
    glint->GetTransform()->SetLocalScale({1.0f, 1.6f, 1.0f});
    glint->SetBlendMode(engine::BlendMode::Additive);
    glint->SetSortingLayerName("Effects");
    glint->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
    glint->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, -20.0f});
    glint->GetGameObject()->AddComponent<Sweep>();

    // Same centre and size as the panel. The glint asks to be visible only inside a mask, so this
    // is what cuts it off at the panel's edges.
    GameObject* window = GameObject::Create("Panel Mask");
    window->GetTransform()->SetLocalPosition({0.0f, PANEL_Y, 0.0f});
    window->AddComponent<engine::SpriteMask>()->SetRectangle({PANEL_WIDTH, PANEL_HEIGHT});
}

void AddStrip() {
    // A strip of vertex colours drawn as a custom mesh.
    engine::Mesh mesh;
    const Color colours[] = {Color(0.94f, 0.33f, 0.31f), Color(0.26f, 0.65f, 0.96f),
                             Color(0.4f, 0.73f, 0.42f), Color(1.0f, 0.93f, 0.35f)};
    const float left = -PANEL_WIDTH * 0.5f;
    const float step = PANEL_WIDTH / 3.0f;
    // Each pass adds a bottom vertex at index 2i and a top one at 2i + 1, at x = -2.4, -0.8, 0.8
    // and 2.4.
    for (int i = 0; i < 4; ++i) {
        const float x = left + step * static_cast<float>(i);
        mesh.vertices.push_back({{x, -0.12f, 0.0f}, colours[i], {}});
        mesh.vertices.push_back({{x, 0.12f, 0.0f}, colours[i], {}});
    }
    for (int i = 0; i < 3; ++i) {
        const int a = 2 * i;
        // Two triangles per quad, sharing the diagonal. For i = 1, a is 2 and they are 2, 4, 5 and
        // 2, 5, 3.
        mesh.indices.insert(mesh.indices.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
    GameObject* strip = GameObject::Create("Strip");
    strip->GetTransform()->SetLocalPosition({0.0f, PANEL_Y - PANEL_HEIGHT * 0.5f - 0.6f, 0.0f});
    strip->AddComponent<engine::MeshRenderer>(mesh, "");
}

}  // namespace

void PlaceholderScene::Register() {
    engine::SceneManager::RegisterScene(NAME, &PlaceholderScene::Build);
}

void PlaceholderScene::Build(engine::Scene&) {
    // Comes first because AddPanel and AddGlint pick their layers by these names.
    engine::SortingLayers::Define({"Background", "Default", "Effects"});
    AddCamera();
    AddPanel();
    AddGems();
    AddGlint();
    AddStrip();
}
