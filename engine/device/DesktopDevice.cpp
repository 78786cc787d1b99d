/*
 * Answers the game's device requests on a desktop through a set of replaceable backend functions
 * for message boxes, clipboard, browser and environment. A backend function may be absent, and
 * each request then falls back to a warning, a refusal or a default. Dialogs block for their
 * result and then queue the chosen callback on the running application instead of calling it
 * directly. URLs pass a check before they reach the browser, and the locale and debug insets are
 * parsed from environment text by static functions that need no device.
 */
#include "engine/device/DesktopDevice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* TAG = "DesktopDevice: ";

// Runs an answer on the main thread inside the next frame, as the phone's
// bridge would hand it over, so game code never runs from within the call
// that showed the dialog.
void Deliver(DeviceCallback callback, const std::string& dialogTitle) {
    // A dialog without a callback for this answer is normal, so it ends here without a warning.
    if (!callback)
        return;
    Application* app = Application::Current();
    if (!app) {
        Log::Warning(std::string(TAG) + "no running application: the answer to '" + dialogTitle +
                     "' is dropped");
        return;
    }
    app->Invoke(std::move(callback), 0.0f);
}

// A backend without message boxes gives a result carrying an error text, so callers handle it like
// any other result and need no check of their own.
MessageBoxResult Show(const DesktopDeviceBackend& backend, const MessageBoxRequest& request) {
    if (!backend.showMessageBox) {
        MessageBoxResult result;
        result.error = "no message boxes on this desktop";
        return result;
    }
    return backend.showMessageBox(request);
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

bool IsLetters(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isalpha(c) != 0; });
}

bool IsDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Both views point at string literals, so the tables own nothing and can be constexpr.
struct Name {
    std::string_view code;
    std::string_view english;
};

// English names for what the locale's display name is read for: telling the
// traditional from the simplified Chinese regions.
constexpr std::array LANGUAGE_NAMES{Name{"en", "English"}, Name{"zh", "Chinese"}};
// Lookups compare case exactly. ParseLocale therefore brings its parts into the case used here
// first: lower for languages, "Hant" style for scripts, upper for countries.
constexpr std::array SCRIPT_NAMES{Name{"Hans", "Simplified"}, Name{"Hant", "Traditional"}};
constexpr std::array COUNTRY_NAMES{Name{"CN", "China"},         Name{"HK", "Hong Kong"},
                                   Name{"MO", "Macao"},         Name{"SG", "Singapore"},
                                   Name{"TW", "Taiwan"},        Name{"US", "United States"},
                                   Name{"GB", "United Kingdom"}};

// A code missing from the table comes back unchanged, so "fr" is displayed as "fr". The size is a
// template parameter because the tables differ in length.
template <std::size_t N>
std::string EnglishName(const std::array<Name, N>& names, std::string_view code) {
    for (const Name& name : names) {
        if (name.code == code)
            return std::string(name.english);
    }
    return std::string(code);
}

}  // namespace

DesktopDevice::DesktopDevice() : DesktopDevice(DesktopDeviceBackend::Sdl()) {}

DesktopDevice::DesktopDevice(DesktopDeviceBackend backend, DesktopDeviceSettings settings)
    : _backend(std::move(backend)), _settings(std::move(settings)) {}

void DesktopDevice::ShareText(const std::string& subject, const std::string& body,
                              const std::string&) {
    // The clipboard holds one text, so the body wins and the subject is used only when the body is
    // empty.
    const std::string& text = body.empty() ? subject : body;
    // This reason is logged when the backend has no clipboard function; otherwise the backend gets
    // the string to fill in its own.
    std::string error = "no clipboard on this desktop";
    if (_backend.setClipboardText && _backend.setClipboardText(text, error)) {
        Log::Info(std::string(TAG) + "the shared text is on the clipboard");
        return;
    }
    Log::Warning(std::string(TAG) + "the shared text could not be put on the clipboard (" + error +
                 ")");
}

void DesktopDevice::ShareImage(const std::string& path, const std::string&, const std::string&,
                               const std::string&) {
    Log::Info(std::string(TAG) + "there is no share sheet on the desktop; the image is at " + path);
}

void DesktopDevice::ShareFile(const std::string& path, const std::string&, const std::string&,
                              const std::string&, const std::string&) {
    Log::Info(std::string(TAG) + "there is no share sheet on the desktop; the file is at " + path);
}

// Tries the main URL first and turns to the fallback when the main one is empty, refused or fails
// to open. An empty main URL is skipped without a warning. True means that one of the two was
// handed to the browser successfully.
bool DesktopDevice::OpenUrl(const std::string& url, const std::string& fallbackUrl) {
    if (IsWebUrl(url)) {
        if (Open(url))
            return true;
    } else if (!url.empty()) {
        RefuseUrl(url);
    }
    if (fallbackUrl.empty())
        return false;
    // The fallback must pass the same check as the main URL before it may be opened.
    if (!IsWebUrl(fallbackUrl)) {
        RefuseUrl(fallbackUrl);
        return false;
    }
    return Open(fallbackUrl);
}

bool DesktopDevice::CanOpenUrl(const std::string& url) {
    // Checks only that a browser function exists and that the URL has the right form; opening it
    // can still fail.
    return _backend.openUrl && IsWebUrl(url);
}

void DesktopDevice::OpenStoreReviewPage(bool isAmazon) {
    const std::string& url = isAmazon ? _settings.amazonStoreUrl : _settings.storeUrl;
    // The store addresses come from settings that a caller may replace, so they are checked like
    // any other URL.
    if (!IsWebUrl(url)) {
        RefuseUrl(url);
        return;
    }
    Open(url);
}

// Does not check the URL itself: callers must have passed it through IsWebUrl first.
bool DesktopDevice::Open(const std::string& url) {
    std::string error = "no browser on this desktop";
    if (_backend.openUrl && _backend.openUrl(url, error))
        return true;
    Log::Warning(std::string(TAG) + "could not open '" + url + "' (" + error + ")");
    return false;
}

void DesktopDevice::RefuseUrl(const std::string& url) {
    Log::Warning(std::string(TAG) + "refused to open '" + url +
                 "': only http and https URLs are opened");
}

// Builds the buttons, blocks until the box closes, then delivers at most one callback. The alert
// is taken by value so that its callbacks can be moved out, while its title stays readable for the
// log.
void DesktopDevice::ShowAlert(DeviceAlert alert) {
    MessageBoxRequest request{alert.title, alert.message, {}, -1};
    // -1 marks a button that is not in the box. The real indexes depend on which texts are given,
    // so they are recorded as the buttons are added.
    int positiveButton = -1;
    int negativeButton = -1;
    // Keeps at least one button in the box. Two texts give positive 0 and negative 1, a negative
    // text alone gives negative 0 and no positive, and no text at all gives a single "OK" as the
    // positive one.
    if (!alert.positiveText.empty() || alert.negativeText.empty()) {
        positiveButton = 0;
        request.buttons.push_back(alert.positiveText.empty() ? "OK" : alert.positiveText);
    }
    if (!alert.negativeText.empty()) {
        negativeButton = static_cast<int>(request.buttons.size());
        request.buttons.push_back(alert.negativeText);
        // Escape picks the negative button; without one the request keeps -1.
        request.escapeButton = negativeButton;
    }

    const MessageBoxResult result = Show(_backend, request);
    if (result.outcome == MessageBoxResult::Outcome::Chosen) {
        if (result.button == positiveButton)
            Deliver(std::move(alert.positive), alert.title);
        else if (result.button == negativeButton)
            Deliver(std::move(alert.negative), alert.title);
        return;
    }
    // A failure is only logged here and then goes on to the same handling as a box closed without
    // a choice, so the game still gets an answer.
    if (result.outcome == MessageBoxResult::Outcome::Failed)
        Log::Warning(std::string(TAG) + "the alert '" + alert.title + "' could not be shown (" +
                     result.error + "); it counts as closed");
    // Closed without a choice.
    if (alert.isDismissible)
        Deliver(std::move(alert.dismissed), alert.title);
    else if (negativeButton >= 0)
        Deliver(std::move(alert.negative), alert.title);
    else
        Deliver(std::move(alert.positive), alert.title);
}

// The single button has index 0 and is also the escape button. The result is read only for
// logging, since the callback runs in each case.
void DesktopDevice::ShowPopup(DevicePopup popup) {
    MessageBoxRequest request{
        popup.title, popup.message, {popup.buttonText.empty() ? "OK" : popup.buttonText}, 0};
    const MessageBoxResult result = Show(_backend, request);
    if (result.outcome == MessageBoxResult::Outcome::Failed)
        Log::Warning(std::string(TAG) + "the popup '" + popup.title + "' could not be shown (" +
                     result.error + "); it counts as closed");
    // Whichever way it ended, the popup is done with.
    Deliver(std::move(popup.callback), popup.title);
}

void DesktopDevice::MoveAppToBackground() {
    Log::Info(std::string(TAG) + "a desktop window stays where it is");
}

std::optional<DeviceLocale> DesktopDevice::DefaultLocale() {
    std::string name;
    if (_backend.environment) {
        // The order matters: LC_ALL overrides LC_MESSAGES, which overrides LANG. A variable set to
        // an empty text counts as unset, so the next one is tried.
        for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            std::optional<std::string> value = _backend.environment(variable);
            if (value && !value->empty()) {
                name = *value;
                break;
            }
        }
    }
    // If nothing was found the name is still empty, which ParseLocale reads as US English, so the
    // optional returned here has a value.
    return ParseLocale(name);
}

ScreenInsets DesktopDevice::SafeAreaInsets() {
    if (!_backend.environment)
        return {};
    const std::optional<std::string> value = _backend.environment(DEBUG_SAFE_AREA_VARIABLE);
    // Unset and empty both mean no insets and stay silent; only text that fails to parse is worth
    // a warning.
    if (!value || value->empty())
        return {};
    if (std::optional<ScreenInsets> insets = ParseSafeAreaInsets(*value))
        return *insets;
    Log::Warning(std::string(TAG) + DEBUG_SAFE_AREA_VARIABLE +
                 " is not \"top,bottom,left,right\": '" + *value + "'; no insets used");
    return {};
}

std::optional<ScreenInsets> DesktopDevice::ParseSafeAreaInsets(std::string_view text) {
    std::array<float, 4> values{};
    std::size_t count = 0;
    std::size_t start = 0;
    // The <= lets a trailing comma produce one last empty piece, which is refused: "1,2,3," fails
    // instead of passing as three values. Empty text fails the same way.
    while (start <= text.size()) {
        // With no comma left, the piece runs to the end of the text, and the next start lies one
        // past it, which ends the loop. "80,60,0,0" has 9 characters, so the starts are 0, 3, 6
        // and 8, then 10.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        std::string_view piece = text.substr(start, comma - start);
        while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.front())))
            piece.remove_prefix(1);
        while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.back())))
            piece.remove_suffix(1);
        float value = 0.0f;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // The count is tested before the write below, so a fifth number cannot run past the array.
        // The end must be reached, which refuses "80px", and the finite test is needed because
        // from_chars also reads "inf" and "nan".
        if (count == values.size() || piece.empty() || error != std::errc{} ||
            end != piece.data() + piece.size() || !std::isfinite(value) || value < 0.0f)
            return std::nullopt;
        values[count++] = value;
        start = comma + 1;
    }
    // Too many values were refused in the loop, so this catches too few.
    if (count != values.size())
        return std::nullopt;
    return ScreenInsets{values[0], values[1], values[2], values[3]};
}

bool DesktopDevice::IsWebUrl(std::string_view url) {
    // The bound 0x20 takes in the space as well. Taking the bytes as unsigned keeps those above
    // 0x7f from looking negative and being refused as control characters.
    const bool hasControl =
        std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
    if (hasControl)
        return false;
    const std::string lower = Lower(url.substr(0, std::min<std::size_t>(url.size(), 8)));
    std::size_t schemeLength = 0;
    if (lower.starts_with("http://"))
        schemeLength = 7;
    else if (lower.starts_with("https://"))
        schemeLength = 8;
    else
        return false;
    const std::string_view rest = url.substr(schemeLength);
    const std::size_t hostEnd = rest.find_first_of("/?#");
    return (hostEnd == std::string_view::npos ? rest.size() : hostEnd) > 0;
}

DeviceLocale DesktopDevice::ParseLocale(std::string_view posixLocale) {
    // Drops the encoding and the modifier, so "zh_TW.UTF-8" becomes "zh_TW" and "en_US@euro"
    // becomes "en_US".
    std::string_view name = posixLocale.substr(0, posixLocale.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX")
        return {"en", "US", "English (United States)"};

    std::vector<std::string_view> parts;
    // Splits at either separator, so "zh_Hant_TW" and "zh-Hant-TW" give the same three parts. The
    // name is not empty here, so parts[0] exists, though it may itself be empty when the name
    // begins with a separator.
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find_first_of("_-", start), name.size());
        parts.push_back(name.substr(start, end - start));
        start = end + 1;
    }
    const std::string language = Lower(parts[0]);
    std::string script;
    std::string country;
    // Parts after the language are told apart by shape, not by position: four letters are a
    // script, two letters or three digits a country. Other shapes are ignored, and a later match
    // replaces an earlier one.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        if (part.size() == 4 && IsLetters(part))
            script = Upper(part.substr(0, 1)) + Lower(part.substr(1));
        else if ((part.size() == 2 && IsLetters(part)) || (part.size() == 3 && IsDigits(part)))
            country = Upper(part);
    }

    // Script comes before country in the brackets: "zh_Hant_TW" reads "Chinese (Traditional,
    // Taiwan)", "zh_TW" reads "Chinese (Taiwan)", and a bare "zh" gets no brackets.
    std::string qualifiers;
    if (!script.empty())
        qualifiers = EnglishName(SCRIPT_NAMES, script);
    if (!country.empty())
        qualifiers += (qualifiers.empty() ? "" : ", ") + EnglishName(COUNTRY_NAMES, country);
    std::string displayName = EnglishName(LANGUAGE_NAMES, language);
    if (!qualifiers.empty())
        displayName += " (" + qualifiers + ")";
    // The script has no field of its own in this result; it survives only as a word in the display
    // name.
    return {language, country, displayName};
}

}  // namespace engine
