#pragma once

#include <string>
#include <vector>

#include "engine/render/IRenderer.h"

namespace solvane::testing {

// A backend that writes down what the draw pass asks of it: "clear", the
// texture path of each draw ("plain" for an untextured one), "mask inside" /
// "mask outside", "content" and "end mask". Every texture is 64 x 64.
class RecordingRenderer final : public engine::IRenderer {
public:
    int Width() const override { return 400; }
    int Height() const override { return 800; }
    void BeginFrame() override { calls.clear(); }
    void Clear(const engine::Color&) override { calls.push_back("clear"); }
    void Draw(const engine::DrawBatch& batch) override {
        calls.push_back(batch.texturePath.empty() ? "plain" : std::string(batch.texturePath));
        lastBatch.assign(batch.vertices.begin(), batch.vertices.end());
    }
    void BeginMask(engine::SpriteMaskInteraction interaction) override {
        calls.push_back(interaction == engine::SpriteMaskInteraction::VisibleInsideMask
                            ? "mask inside"
                            : "mask outside");
    }
    void BeginMaskedContent() override { calls.push_back("content"); }
    void EndMask() override { calls.push_back("end mask"); }
    void EndFrame() override {}
    std::optional<engine::TextureInfo> Texture(std::string_view path) override {
        if (path.starts_with("missing"))
            return std::nullopt;
        return engine::TextureInfo{64, 64};
    }
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }

    // The draws only, without clears and mask markers.
    std::vector<std::string> Draws() const {
        std::vector<std::string> draws;
        for (const std::string& call : calls) {
            if (call != "clear" && !call.starts_with("mask") && call != "content" &&
                call != "end mask")
                draws.push_back(call);
        }
        return draws;
    }

    std::vector<std::string> calls;
    std::vector<engine::RenderVertex> lastBatch;
};

}  // namespace solvane::testing
