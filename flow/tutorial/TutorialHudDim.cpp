/*
 * Draws a rounded, single-colour patch over each HUD control that should look dimmed. Dimmed works
 * out the current patches in this object's local space, and OnPopulateMesh builds the mesh from
 * them and records their rectangles in _shown. LateUpdate compares fresh rectangles with that
 * record and asks for a rebuild only when they differ.
 */
#include "flow/tutorial/TutorialHudDim.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace {

// Passing both end iterators makes lists of different length unequal. Exact float comparison is
// enough, as it only has to notice change; corner radii are not compared.
bool SameRects(const std::vector<engine::Rect>& a, const std::vector<engine::Rect>& b) {
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(), [](const engine::Rect& r, const engine::Rect& s) {
            return r.x == s.x && r.y == s.y && r.width == s.width && r.height == s.height;
        });
}

}  // namespace

void TutorialHudDim::SetTargets(std::vector<Target> targets) {
    _targets = std::move(targets);
    SetVerticesDirty();
}

std::vector<engine::Rect> TutorialHudDim::DimmedRects() const {
    std::vector<engine::Rect> rects;
    for (const auto& [rect, radius] : Dimmed())
        rects.push_back(rect);
    return rects;
}

// Leaves out targets that are gone or inactive, and those whose highlight mask is active, so the
// control a step points at stays bright.
std::vector<std::pair<engine::Rect, float>> TutorialHudDim::Dimmed() const {
    std::vector<std::pair<engine::Rect, float>> rects;
    for (const Target& target : _targets) {
        const engine::RectTransform* rect = target.rect.Get();
        if (!rect || !rect->GetGameObject()->ActiveInHierarchy())
            continue;
        const engine::SpriteMask* highlight = target.highlight.Get();
        if (highlight && highlight->IsActiveAndEnabled())
            continue;
        // Two opposite corners are enough to span the rectangle; min and abs keep its size
        // positive when the transform mirrors it.
        const auto corners = rect->WorldCorners();
        const engine::Vector3 min = GetTransform()->InverseTransformPoint(corners[0]);
        const engine::Vector3 max = GetTransform()->InverseTransformPoint(corners[2]);
        const engine::Rect local{std::min(min.x, max.x), std::min(min.y, max.y),
                                 std::abs(max.x - min.x), std::abs(max.y - min.y)};
        // The radius scales with the canvas as the rectangle does.
        const float own = std::abs(rect->GetRect().width);
        // A control 200 wide that measures 100 here gives a scale of 0.5, so a radius of 20
        // becomes 10. A zero width keeps the radius as given.
        const float scale = own > 0.0f ? local.width / own : 1.0f;
        rects.emplace_back(local, target.cornerRadius * scale);
    }
    return rects;
}

// Each rectangle as a fan around its centre through its rounded outline.
void TutorialHudDim::OnPopulateMesh(engine::VertexHelper& vertices) {
    vertices.Clear();
    _shown.clear();
    const engine::Color32 colour = GetColor().ToColor32();
    constexpr float QUARTER_TURN = 1.57079632679f;
    for (const auto& [r, wantedRadius] : Dimmed()) {
        _shown.push_back(r);
        // Half the shorter side is the limit, beyond which opposite corners would overlap: a 100
        // by 40 patch asked for 30 gets 20.
        const float radius = std::clamp(wantedRadius, 0.0f, std::min(r.width, r.height) * 0.5f);
        const int centre = vertices.CurrentVertCount();
        vertices.AddVert({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f}, colour, {});
        // Corners counter-clockwise from the bottom-right, each a quarter turn of points.
        const engine::Vector2 corners[] = {{r.x + r.width - radius, r.y + radius},
                                           {r.x + r.width - radius, r.y + r.height - radius},
                                           {r.x + radius, r.y + r.height - radius},
                                           {r.x + radius, r.y + radius}};
        for (int c = 0; c < 4; ++c) {
            for (int k = 0; k < CORNER_POINTS; ++k) {
                // Corner 0 sweeps from -90 to 0 degrees, corner 1 from 0 to 90, and so on round.
                // Dividing by CORNER_POINTS - 1 puts a point on both ends of each arc, so at least
                // two points are needed.
                const float angle =
                    QUARTER_TURN * (static_cast<float>(c) - 1.0f +
                                    static_cast<float>(k) / static_cast<float>(CORNER_POINTS - 1));
                vertices.AddVert({corners[c].x + radius * std::cos(angle),
                                  corners[c].y + radius * std::sin(angle), 0.0f},
                                 colour, {});
            }
        }
        const int outline = 4 * CORNER_POINTS;
        // Outline vertices follow the centre, hence the + 1, and the modulo joins the last point
        // back to the first to close the fan.
        for (int k = 0; k < outline; ++k)
            vertices.AddTriangle(centre, centre + 1 + k, centre + 1 + (k + 1) % outline);
    }
}

// Polls each frame because controls can move, hide or become highlighted without telling this
// object.
void TutorialHudDim::LateUpdate() {
    if (!SameRects(DimmedRects(), _shown))
        SetVerticesDirty();
}
