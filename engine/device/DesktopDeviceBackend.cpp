/*
 * Wires four desktop facilities to SDL and the C runtime: message boxes, clipboard, URL opening
 * and environment variables. Sdl() fills a backend with the file-local functions, and callers
 * reach them through it. Failures come back as values: the message box puts its reason in the
 * result, the clipboard and URL functions return false with the reason in `error`. Message boxes
 * and URLs first ask IsHeadless, so a run without a display ends before SDL is called.
 */
#include "engine/device/DesktopDeviceBackend.h"

#include <strings.h>
#include <cstdlib>

#include <SDL.h>

namespace engine {

namespace {

// SDL falls back to any message box system it was built with, even under the
// dummy video driver, and would then open a real window from a headless run.
bool IsHeadless(std::string& driverName) {
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL reports no current driver until its video subsystem is up, so the requested driver
    // decides instead. When neither names one, the run counts as having a display.
    if (!driver)
        driver = SDL_getenv("SDL_VIDEODRIVER");
    if (!driver)
        return false;
    driverName = driver;
    return strcasecmp(driver, "dummy") == 0 || strcasecmp(driver, "offscreen") == 0;
}

MessageBoxResult ShowSdlMessageBox(const MessageBoxRequest& request) {
    // A fresh result already says Failed, so the early returns below only fill in `error`.
    MessageBoxResult result;
    std::string driver;
    if (IsHeadless(driver)) {
        result.error = "no display (video driver '" + driver + "')";
        return result;
    }
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (std::size_t i = 0; i < request.buttons.size(); ++i) {
        SDL_MessageBoxButtonData button{};
        if (i == 0)
            button.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (static_cast<int>(i) == request.escapeButton)
            button.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        // The id is the index into the request, so SDL's answer can be returned as `button`
        // unchanged.
        button.buttonid = static_cast<int>(i);
        // SDL gets borrowed pointers: the request's strings and `buttons` must outlive the
        // blocking SDL_ShowMessageBox call.
        button.text = request.buttons[i].c_str();
        buttons.push_back(button);
    }
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.title = request.title.c_str();
    data.message = request.message.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();
    int chosen = -1;
    if (SDL_ShowMessageBox(&data, &chosen) != 0) {
        result.error = SDL_GetError();
        return result;
    }
    // SDL leaves -1 when the box is closed without a button.
    if (chosen < 0 || chosen >= static_cast<int>(buttons.size())) {
        result.outcome = MessageBoxResult::Outcome::Closed;
        return result;
    }
    result.outcome = MessageBoxResult::Outcome::Chosen;
    result.button = chosen;
    return result;
}

bool SetSdlClipboardText(const std::string& text, std::string& error) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        error = "SDL video is not running";
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

bool OpenSdlUrl(const std::string& url, std::string& error) {
    // A headless run (tests, offscreen checks) has nobody to read the page.
    std::string driver;
    if (IsHeadless(driver)) {
        error = "no display (video driver '" + driver + "')";
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

std::optional<std::string> ReadEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value)
        return std::nullopt;
    // A variable set to nothing gives an empty string, which stays distinct from an unset one.
    return std::string(value);
}

}  // namespace

DesktopDeviceBackend DesktopDeviceBackend::Sdl() {
    DesktopDeviceBackend backend;
    backend.showMessageBox = ShowSdlMessageBox;
    backend.setClipboardText = SetSdlClipboardText;
    backend.openUrl = OpenSdlUrl;
    backend.environment = ReadEnvironment;
    return backend;
}

}  // namespace engine
