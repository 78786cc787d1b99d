/*
 * Averages frame rates over a countdown and keeps the result as a number and as text. Start sets
 * the countdown and the text layout; Update then runs the toggle check, adds one frame's rate and,
 * when the countdown runs out, stores the mean and begins again. The key query lives outside the
 * instance, so it can be set before there is one.
 */
#include "foundation/debug/FPSDisplay.h"

#include <utility>

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Screen.h"

namespace {

FPSDisplay::KeyDownQuery& KeyQuery() {
    static FPSDisplay::KeyDownQuery query;
    return query;
}

// Touch ids are 0, 1, 2, ... in order of arrival; the mouse's are negative.
std::set<int> CurrentTouches() {
    std::set<int> touches;
    const engine::PointerInput* input = engine::PointerInput::Instance();
    if (!input)
        return touches;
    // The pointer count includes the mouse ids, so those found are taken off to leave the touches.
    std::size_t mice = 0;
    for (int id : {engine::PointerInput::MOUSE_LEFT_ID, engine::PointerInput::MOUSE_RIGHT_ID,
                   engine::PointerInput::MOUSE_MIDDLE_ID}) {
        if (input->FindPointer(id))
            ++mice;
    }
    // Ids grow with every touch, so look until every live touch is found.
    const std::size_t touchCount = input->PointerCount() - mice;
    for (int id = 0; touches.size() < touchCount && id < 1024; ++id) {
        if (input->FindPointer(id))
            touches.insert(id);
    }
    return touches;
}

}  // namespace

FPSDisplay::FPSDisplay() {
    _guiStyle.anchorUpperLeft = true;
}

float FPSDisplay::FPS() {
    FPSDisplay* instance = Instance();
    return instance ? instance->_fps : 0.0f;
}

void FPSDisplay::Init(const std::string& additionalText) {
    if (FPSDisplay* instance = Instance())
        instance->_additionalText = additionalText;
}

void FPSDisplay::SetKeyDownQuery(KeyDownQuery query) {
    KeyQuery() = std::move(query);
}

void FPSDisplay::Start() {
    _timeleft = _updateInterval;
    const int height = engine::Screen::Height() / 50;
    _guiRect =
        engine::Rect(0, 0, static_cast<float>(engine::Screen::Width()), static_cast<float>(height));
    _guiStyle.fontSize = height;
    // Copied after the font size is set, so both styles share it and differ only in colour.
    _additionalTextStyle = _guiStyle;
    _additionalTextStyle.textColor = engine::Color::Green();
}

void FPSDisplay::Update() {
    // Asked before the early return, so the meter can be switched on again and the previous
    // touches stay current while it is off.
    if (ShouldToggleDisplay())
        _fpsDisplayEnabled = !_fpsDisplayEnabled;
    if (!_fpsDisplayEnabled)
        return;
    // Real frame time: with a scaled one a paused game would divide by zero.
    const float frameTime = engine::Time::UnscaledDeltaTime();
    _timeleft -= frameTime;
    if (frameTime > 0)
        _accum += engine::Time::TimeScale() / frameTime;
    ++_frames;
    if (_timeleft <= 0) {
        // Two frames of 0.25 s at time scale 1 add 4 + 4, and 8 / 2 gives "4.00 fps".
        _fps = _accum / static_cast<float>(_frames);
        _fpsText = fmt::format("{:.2f} fps", _fps);
        _timeleft = _updateInterval;
        _accum = 0;
        _frames = 0;
    }
}

bool FPSDisplay::ShouldToggleDisplay() {
    std::set<int> touches = CurrentTouches();
    // The set is sorted, so begin() is the lowest id, the earliest touch. Going from {3} to {3, 4}
    // toggles nothing; going from {} to {3, 4} does, and only once, since 3 is known in the next
    // frame.
    const bool firstBegan = !touches.empty() && _previousTouches.count(*touches.begin()) == 0;
    const bool twoFingers = touches.size() == 2 && firstBegan;
    _previousTouches = std::move(touches);
    if (twoFingers)
        return true;
    const KeyDownQuery& query = KeyQuery();
    return query && query("H");
}
