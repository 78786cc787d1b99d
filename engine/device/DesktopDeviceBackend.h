#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A message box to show: its buttons in order, the first one answering the
// Return key.
struct MessageBoxRequest {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    // The button that answers the Escape key, or -1 for none.
    int escapeButton = -1;
};

struct MessageBoxResult {
    enum class Outcome {
        Chosen,  // a button was pressed: `button` is its index
        Closed,  // the box was closed without a button
        Failed,  // the box could not be shown: `error` says why
    };
    Outcome outcome = Outcome::Failed;
    int button = -1;
    std::string error;
};

// What the desktop device needs of the operating system, as replaceable
// functions so that tests never pop up a window, touch the real clipboard or
// start a browser. A missing function counts as a facility the desktop lacks.
struct DesktopDeviceBackend {
    // Blocks until the user answers.
    std::function<MessageBoxResult(const MessageBoxRequest&)> showMessageBox;
    // False with the reason in `error` on failure.
    std::function<bool(const std::string& text, std::string& error)> setClipboardText;
    std::function<bool(const std::string& url, std::string& error)> openUrl;
    // The value of an environment variable, nothing when unset.
    std::function<std::optional<std::string>(const char* name)> environment;

    // SDL's message boxes, clipboard and URL opener, and the process environment.
    // Without a display (SDL's dummy or offscreen video driver) message boxes and
    // URLs fail at once instead of reaching for a display server or a browser.
    static DesktopDeviceBackend Sdl();
};

}  // namespace engine
