/*
 * Turns pointer callbacks into lines of text in a log owned by the caller. Each handler passes its
 * event name to one private writer, which appends the line and keeps a copy of the event.
 * Recorders given the same log interleave their lines, so the order across objects can be checked.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/PointerHandlers.h"

namespace solvane::testing {

// Writes every pointer event it takes to a shared list as
// "object.Event(pointer id)", so a test can compare whole sequences.
class PointerRecorder : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler,
                        public engine::IPointerClickHandler {
public:
    // The log is held by reference, so it must outlive the recorder.
    explicit PointerRecorder(std::vector<std::string>& log) : _log(log) {}

    void OnPointerDown(const engine::PointerEventData& data) override {
        Write("Down", data);
        // Set on press only; a later release or click leaves it unchanged.
        lastClickCount = data.clickCount;
    }
    void OnPointerUp(const engine::PointerEventData& data) override { Write("Up", data); }
    void OnPointerEnter(const engine::PointerEventData& data) override { Write("Enter", data); }
    void OnPointerExit(const engine::PointerEventData& data) override { Write("Exit", data); }
    void OnPointerClick(const engine::PointerEventData& data) override { Write("Click", data); }

    int lastClickCount = 0;
    engine::PointerEventData lastEvent;

private:
    void Write(const char* event, const engine::PointerEventData& data) {
        _log.push_back(Name() + "." + event + "(" + std::to_string(data.pointerId) + ")");
        // Overwritten by every kind of event, so it holds the latest one.
        lastEvent = data;
    }

    std::vector<std::string>& _log;
};

}  // namespace solvane::testing
