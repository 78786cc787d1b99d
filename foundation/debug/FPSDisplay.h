#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "foundation/singletons/Singleton.h"

// A frames-per-second meter for developers: the mean of the per-frame rates
// over each half second, scaled by the time scale. Two fingers (the first one
// just put down) or the H key switch it off and on. Nothing draws it; FPS is
// its only output.
class FPSDisplay : public Singleton<FPSDisplay> {
public:
    static constexpr const char* FULL_TYPE_NAME = "FPSDisplay";

    // Whether a key went down this frame, by name ("H").
    using KeyDownQuery = std::function<bool(std::string_view key)>;

    struct GuiStyle {
        int fontSize = 0;
        bool anchorUpperLeft = true;
        engine::Color textColor = engine::Color::White();
    };

    FPSDisplay();

    // The last measured rate of the instance, made on first use (0 when there
    // can be none: no application, or it is quitting).
    static float FPS();
    static void Init(const std::string& additionalText = "");

    // The engine keeps no keyboard state of its own: whoever reads keys tells
    // the meter through this. Without one, only touches toggle it.
    static void SetKeyDownQuery(KeyDownQuery query);

    bool IsDisplayEnabled() const { return _fpsDisplayEnabled; }
    const std::string& FpsText() const { return _fpsText; }
    const std::string& AdditionalText() const { return _additionalText; }
    const engine::Rect& GuiRect() const { return _guiRect; }
    const GuiStyle& AdditionalTextStyle() const { return _additionalTextStyle; }

protected:
    void Start() override;
    void Update() override;
    virtual bool ShouldToggleDisplay();

private:
    float _updateInterval = 0.5f;
    float _accum = 0;
    int _frames = 0;
    float _timeleft = 0;
    float _fps = 0;
    GuiStyle _guiStyle;
    GuiStyle _additionalTextStyle;
    engine::Rect _guiRect;
    std::string _fpsText;
    bool _fpsDisplayEnabled = true;
    std::string _additionalText;
    // The touches of the previous frame, to tell which ones began in this one.
    std::set<int> _previousTouches;
};
