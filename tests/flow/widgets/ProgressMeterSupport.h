/*
 * Builds small progress meters and a pooled shimmer for the tests, without the real templates or
 * art. MakeTestMeter hangs the fills under one rectangle, adds the meter to that same object and
 * wires the two together; the tests then read the fills to see what the meter did.
 */
#pragma once

#include <string>

#include "commands/pools/DeltaPoolTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/widgets/ProgressMeter.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace solvane::testing {

// The parts of a test meter: a 200 x 20 bar with a main and a preview fill.
struct TestMeter {
    ProgressMeter* meter = nullptr;
    engine::Image* fill = nullptr;
    engine::Image* preview = nullptr;
};

// The Filled type makes the image follow its fill amount, which is the number the tests compare.
inline engine::Image* AddFill(const std::string& name, engine::RectTransform* parent) {
    engine::Image* image = AddImage(FillRect(name, parent), engine::Color::White());
    image->SetType(engine::Image::Type::Filled);
    return image;
}

inline TestMeter MakeTestMeter(engine::Transform* parent, bool withPreview = true,
                               const std::string& name = "Meter") {
    engine::RectTransform* rect = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 20});
    TestMeter parts;
    if (withPreview)
        parts.preview = AddFill("Preview", rect);
    parts.fill = AddFill("Fill", rect);
    parts.meter = rect->GetGameObject()->AddComponent<ProgressMeter>();
    parts.meter->progressMeter = parts.fill;
    parts.meter->progressPreviewMeter = parts.preview;
    return parts;
}

// A pooled shimmer: one image in a rectangle.
inline DeltaPoolTemplate ShimmerTemplate(const std::string& name = "TestShimmer") {
    // The name is captured by value, because the pool may call this builder long after the
    // argument is gone.
    return DeltaPoolTemplate(name, [name](engine::Transform* parent) {
        engine::RectTransform* rect = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
        AddImage(rect, engine::Color::White());
        return rect->GetGameObject();
    });
}

}  // namespace solvane::testing
