/*
 * Tests the desktop version of a phone's device services: dialogs, links, the store page, shared
 * text and the locale. FakeSystem hands the device a backend of lambdas that give prepared results
 * and record the requests, while Answers makes callbacks that note their name, frame and thread. A
 * dialog test sets the prepared answer, shows the dialog, checks that nothing has run yet and then
 * calls Step() to let the answer through. A few tests use the real backend under SDL's dummy video
 * driver, so that they need no display.
 */
#include <SDL.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/DesktopDevice.h"
#include "engine/device/Device.h"
#include "engine/device/RecordingDevice.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::DesktopDevice;
using engine::DesktopDeviceBackend;
using engine::DeviceAlert;
using engine::DevicePopup;
using engine::LogLevel;
using engine::MessageBoxRequest;
using engine::MessageBoxResult;
using Outcome = engine::MessageBoxResult::Outcome;

// Sets an environment variable for the scope, restoring what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        // Copied into a string at once, because the setenv below may invalidate the memory getenv
        // points to.
        if (const char* previous = std::getenv(name))
            _previous = previous;
        ::setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        if (_previous)
            ::setenv(_name.c_str(), _previous->c_str(), 1);
        else
            ::unsetenv(_name.c_str());
    }

private:
    std::string _name;
    // No value means the variable was not set, and the destructor unsets it again. A variable set
    // to "" holds an empty string here and is set back to that.
    std::optional<std::string> _previous;
};

// The operating system as the tests script it: message boxes answer with a
// prepared result, the clipboard and the browser are written down.
struct FakeSystem {
    // By default the first button, index 0, is chosen.
    MessageBoxResult answer{Outcome::Chosen, 0, {}};
    std::vector<MessageBoxRequest> boxes;
    std::optional<std::string> clipboard;
    bool clipboardWorks = true;
    std::vector<std::string> opened;
    bool browserWorks = true;
    // Stands in for the process environment, so the locale tests do not depend on the machine's
    // own settings.
    std::map<std::string, std::string> environment;

    // The lambdas hold a pointer to this object, so it must stay in place for as long as a device
    // uses the backend. They read the fields when called, so a test can change an answer or a flag
    // after the device was built.
    DesktopDeviceBackend Backend() {
        DesktopDeviceBackend backend;
        backend.showMessageBox = [this](const MessageBoxRequest& request) {
            boxes.push_back(request);
            return answer;
        };
        backend.setClipboardText = [this](const std::string& text, std::string& error) {
            if (!clipboardWorks) {
                // This text is expected to turn up in the device's warning.
                error = "clipboard is locked";
                return false;
            }
            clipboard = text;
            return true;
        };
        backend.openUrl = [this](const std::string& url, std::string& error) {
            if (!browserWorks) {
                error = "no browser";
                return false;
            }
            opened.push_back(url);
            return true;
        };
        // A variable that is set but empty comes back as an empty string, not as nullopt, so the
        // device can be tested on both.
        backend.environment = [this](const char* name) -> std::optional<std::string> {
            auto found = environment.find(name);
            if (found == environment.end())
                return std::nullopt;
            return found->second;
        };
        return backend;
    }
};

// Which callback of a dialog ran, in which frame and on which thread.
struct Answers {
    // The three lists grow together: the same index in each describes the same call.
    std::vector<std::string> calls;
    std::vector<long long> frames;
    std::vector<std::thread::id> threads;

    // The name is copied into the callback, which runs in a later frame, after the argument is
    // gone. The callback also points at this object, which must still be alive then.
    engine::DeviceCallback Make(std::string name) {
        return [this, name] {
            calls.push_back(name);
            frames.push_back(engine::Time::FrameCount());
            threads.push_back(std::this_thread::get_id());
        };
    }
};

class DesktopDeviceTest : public solvane::testing::EngineFixture {
protected:
    // Gives the three callbacks different names, so the recorded name shows which one ran. An
    // empty negative text asks for no negative button, though the negative callback is still set.
    DeviceAlert Alert(bool dismissible, std::string negativeText = "No") {
        DeviceAlert alert;
        alert.title = "Rate us";
        alert.message = "Do you like the game?";
        alert.positiveText = "Yes";
        alert.positive = answers.Make("positive");
        alert.negativeText = std::move(negativeText);
        alert.negative = answers.Make("negative");
        alert.isDismissible = dismissible;
        alert.dismissed = answers.Make("dismissed");
        return alert;
    }

    // Declared before the device, whose initializer calls Backend() on it; members are built in
    // declaration order.
    FakeSystem system;
    DesktopDevice device{system.Backend()};
    Answers answers;
    engine::ScopedLogCapture capture;
};

TEST_F(DesktopDeviceTest, AnAlertsAnswerRunsOnTheMainThreadInTheNextFrame) {
    // The answer's parts are plain values: GCC 12 at -O3 takes a table of
    // results holding strings for possibly uninitialised.
    struct Case {
        const char* name;
        Outcome outcome;
        int button;
        const char* error;
        bool dismissible;
        const char* negativeText;
        const char* expected;
    };
    // A chosen button runs its own callback. Without a choice, a dismissible alert runs dismissed;
    // otherwise negative runs if that button exists, and positive if it does not. So a failed box
    // that is not dismissible gives "positive" when the negative text is empty.
    const Case cases[] = {
        {"positive button", Outcome::Chosen, 0, "", false, "No", "positive"},
        {"negative button", Outcome::Chosen, 1, "", true, "No", "negative"},
        {"closed, dismissible", Outcome::Closed, -1, "", true, "No", "dismissed"},
        {"closed, not dismissible", Outcome::Closed, -1, "", false, "No", "negative"},
        {"failed, dismissible", Outcome::Failed, -1, "broken", true, "No", "dismissed"},
        {"failed, no negative button", Outcome::Failed, -1, "broken", false, "", "positive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the records but keeps the object, so callbacks made from it still point at the
        // right place.
        answers = {};
        system.answer = MessageBoxResult{c.outcome, c.button, c.error};
        device.ShowAlert(Alert(c.dismissible, c.negativeText));
        // The fake box has already answered by now, yet the callback must wait for the next frame.
        EXPECT_TRUE(answers.calls.empty()) << "answered inside ShowAlert";

        const long long frame = engine::Time::FrameCount() + 1;
        Step();
        ASSERT_EQ(answers.calls, std::vector<std::string>{c.expected});
        EXPECT_EQ(answers.frames[0], frame);
        EXPECT_EQ(answers.threads[0], std::this_thread::get_id());
        // A second frame would show an answer that was queued twice or not removed after running.
        Step();
        EXPECT_EQ(answers.calls.size(), 1u) << "answered twice";
    }
}

TEST_F(DesktopDeviceTest, AnAlertShownDuringAFrameIsAnsweredInTheFollowingOne) {
    engine::EventHandle handle = app->AddFrameSystem(engine::FrameStage::PollEvents, [&] {
        // Shows the alert from inside the first frame. Its answer must not run later in that same
        // frame, even though the box returned at once.
        if (engine::Time::FrameCount() == 1)
            device.ShowAlert(Alert(false));
    });
    Step();
    EXPECT_TRUE(answers.calls.empty());
    Step();
    EXPECT_EQ(answers.calls, std::vector<std::string>{"positive"});
    EXPECT_EQ(answers.frames[0], 2);
    app->RemoveFrameSystem(engine::FrameStage::PollEvents, handle);
}

TEST_F(DesktopDeviceTest, AnAlertsButtonsFollowItsTexts) {
    device.ShowAlert(Alert(false));
    DeviceAlert positiveOnly = Alert(false, "");
    device.ShowAlert(std::move(positiveOnly));
    DeviceAlert untitledButtons = Alert(false, "");
    untitledButtons.positiveText.clear();
    device.ShowAlert(std::move(untitledButtons));

    ASSERT_EQ(system.boxes.size(), 3u);
    EXPECT_EQ(system.boxes[0].title, "Rate us");
    EXPECT_EQ(system.boxes[0].message, "Do you like the game?");
    EXPECT_EQ(system.boxes[0].buttons, (std::vector<std::string>{"Yes", "No"}));
    // Index 1 is "No", so Escape counts as the negative button. With a single button there is none
    // to give it, and the value is -1.
    EXPECT_EQ(system.boxes[0].escapeButton, 1);
    EXPECT_EQ(system.boxes[1].buttons, std::vector<std::string>{"Yes"});
    EXPECT_EQ(system.boxes[1].escapeButton, -1);
    // A box with no button could never be answered.
    EXPECT_EQ(system.boxes[2].buttons, std::vector<std::string>{"OK"});
}

TEST_F(DesktopDeviceTest, APopupRunsItsCallbackOnceHoweverItEnds) {
    for (Outcome outcome : {Outcome::Chosen, Outcome::Closed, Outcome::Failed}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        answers = {};
        // Index 0 goes only with a chosen button; the other outcomes carry -1, for no button.
        system.answer = {outcome, outcome == Outcome::Chosen ? 0 : -1, "broken"};
        device.ShowPopup({"Saved", "Your progress is saved", "Great", false, answers.Make("done")});
        EXPECT_TRUE(answers.calls.empty());
        Step();
        // The second step would reveal a callback that runs twice.
        Step();
        EXPECT_EQ(answers.calls, std::vector<std::string>{"done"});
    }
    EXPECT_EQ(system.boxes.back().buttons, std::vector<std::string>{"Great"});
    // This warning comes from the last pass, where the box failed; the callback ran there all the
    // same.
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "the popup 'Saved' could not be shown"));
}

TEST_F(DesktopDeviceTest, WithoutADisplayTheRealBackendShowsNothingAndTheFallbackAnswers) {
    // Headless runs must never reach a display server, whatever this machine has.
    ScopedEnvironment headless("SDL_VIDEODRIVER", "dummy");
    // Built without a backend, so it uses the real one. The driver variable is set first, so that
    // SDL finds it when the device starts video.
    DesktopDevice sdlDevice;
    sdlDevice.ShowAlert(Alert(false));
    sdlDevice.ShowPopup({"Saved", "", "", true, answers.Make("popup")});
    Step();
    // Both answers arrive in the same frame, in the order the dialogs were shown. The alert is not
    // dismissible and has a negative button, so negative is its fallback.
    EXPECT_EQ(answers.calls, (std::vector<std::string>{"negative", "popup"}));
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "the alert 'Rate us' could not be shown"));
    // Nor does it start a browser.
    EXPECT_FALSE(sdlDevice.OpenUrl("https://solvane.example", ""));
    EXPECT_TRUE(capture->Contains(LogLevel::Warning,
                                  "could not open 'https://solvane.example' (no display"));
}

TEST_F(DesktopDeviceTest, AnAnswerWithNoApplicationIsDroppedWithAWarning) {
    // Without an application there is no next frame to run the answer in. The callback must then
    // be dropped, not run inside ShowPopup.
    app.reset();
    device.ShowPopup({"Saved", "", "OK", false, answers.Make("done")});
    EXPECT_TRUE(answers.calls.empty());
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "the answer to 'Saved' is dropped"));
}

TEST(DesktopDeviceUrlTest, OnlyWebUrlsWithAHostCount) {
    struct Case {
        const char* url;
        bool web;
    };
    const Case cases[] = {
        {"https://example.com", true},
        {"http://example.com/path?q=1#top", true},
        {"HTTPS://Example.com", true},
        {"https://", false},
        {"http:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"solvane://level/3", false},
        {"market://details?id=com.solvane.game", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n", false},
        {"", false},
        {"httpx://example.com", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopDevice::IsWebUrl(c.url), c.web) << c.url;
}

TEST_F(DesktopDeviceTest, OpenUrlOpensWebUrlsOnlyAndFallsBackToTheWebUrl) {
    EXPECT_TRUE(device.OpenUrl("https://solvane.example/news", "https://solvane.example"));
    EXPECT_EQ(system.opened, std::vector<std::string>{"https://solvane.example/news"});

    system.opened.clear();
    // The first address is refused with a warning, but the call still returns true because the
    // fallback opened.
    EXPECT_TRUE(device.OpenUrl("solvane://level/3", "https://solvane.example"));
    EXPECT_EQ(system.opened, std::vector<std::string>{"https://solvane.example"});
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "refused to open 'solvane://level/3'"));

    system.opened.clear();
    // The fallback has to pass the same check as the first address, and an empty one counts as
    // none.
    EXPECT_FALSE(device.OpenUrl("file:///etc/passwd", "javascript:alert(1)"));
    EXPECT_FALSE(device.OpenUrl("file:///etc/passwd", ""));
    EXPECT_TRUE(system.opened.empty());
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "refused to open 'javascript:alert(1)'"));
}

TEST_F(DesktopDeviceTest, AUrlTheBrowserCannotOpenTriesTheFallbackAndReportsFalse) {
    system.browserWorks = false;
    // Both warnings below are needed to show that the fallback was tried after the first address
    // failed.
    EXPECT_FALSE(device.OpenUrl("https://a.example", "https://b.example"));
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "could not open 'https://a.example'"));
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "could not open 'https://b.example'"));
}

TEST_F(DesktopDeviceTest, TheStorePageOpensInTheBrowser) {
    device.OpenStoreReviewPage(false);
    // The flag picks the Amazon store address from the settings instead of the default one.
    device.OpenStoreReviewPage(true);
    ASSERT_EQ(system.opened.size(), 2u);
    EXPECT_EQ(system.opened[0], engine::DesktopDeviceSettings{}.storeUrl);
    EXPECT_EQ(system.opened[1], engine::DesktopDeviceSettings{}.amazonStoreUrl);

    // Addresses from the settings go through the same web-only check, so nothing more is opened
    // and the count stays at 2.
    DesktopDevice badlySet(system.Backend(), {"market://details?id=x", "amzn://apps"});
    badlySet.OpenStoreReviewPage(false);
    EXPECT_EQ(system.opened.size(), 2u);
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "refused to open 'market://details?id=x'"));
}

TEST_F(DesktopDeviceTest, CanOpenUrlAnswersForWebUrlsWhenThereIsABrowser) {
    EXPECT_TRUE(device.CanOpenUrl("https://solvane.example"));
    EXPECT_FALSE(device.CanOpenUrl("solvane://level/3"));
    DesktopDeviceBackend noBrowser = system.Backend();
    // A backend without this function means there is no browser, so even a proper web URL cannot
    // be opened.
    noBrowser.openUrl = nullptr;
    EXPECT_FALSE(DesktopDevice(noBrowser).CanOpenUrl("https://solvane.example"));
}

TEST_F(DesktopDeviceTest, SharedTextGoesToTheClipboard) {
    device.ShareText("Solvane", "I cleared level 12!", "Share with");
    EXPECT_EQ(system.clipboard, "I cleared level 12!");
    // With no text to share, the subject goes to the clipboard in its place.
    device.ShareText("Only a subject", "", "Share with");
    EXPECT_EQ(system.clipboard, "Only a subject");

    system.clipboardWorks = false;
    device.ShareText("Solvane", "again", "Share with");
    // The failed attempt leaves the earlier text alone, and the backend's error text ends up in
    // the warning.
    EXPECT_EQ(system.clipboard, "Only a subject");
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "clipboard is locked"));
}

TEST(DesktopDeviceClipboardTest, TheSdlClipboardHoldsTheSharedText) {
    ScopedEnvironment headless("SDL_VIDEODRIVER", "dummy");
    // SDL counts the users of a subsystem, so this hold keeps video, and the clipboard with it,
    // running until the text is read back, whatever the device starts and stops itself.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    DesktopDevice device;
    device.ShareText("Solvane", "level 7 in 3 moves", "");
    char* text = SDL_GetClipboardText();
    EXPECT_STREQ(text, "level 7 in 3 moves");
    // SDL hands over a copy that the caller must release with SDL_free.
    SDL_free(text);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(DesktopDeviceTest, WhatAPhoneWithoutIdsOrHapticsWouldAnswer) {
    EXPECT_EQ(device.AdvertisingId(), "");
    EXPECT_EQ(device.AndroidId(), "");
    EXPECT_FALSE(device.IsLimitedAdTrackingEnabled());
    EXPECT_TRUE(device.AllSharedPreferencesContents().empty());
    EXPECT_FALSE(device.IsHapticFeedbackAvailable());
    // Calls with nothing to do on a desktop must simply return, so game code can make them without
    // asking for the platform.
    EXPECT_NO_THROW(device.Haptic({"KELTriggerImpactGenerator", ""}));
    EXPECT_NO_THROW(device.MoveAppToBackground());
    EXPECT_NO_THROW(device.DismissCurrentPopup());
}

TEST(DesktopDeviceLocaleTest, PosixLocaleNamesGiveLanguageCountryAndEnglishName) {
    struct Case {
        const char* name;
        const char* language;
        const char* country;
        const char* displayName;
    };
    // The codeset after the dot and the modifier after the @ are dropped. In "zh_Hant_HK" the
    // middle part is a script: it appears in the display name, while the country is still HK.
    // Codes without a known English name are shown as they are, as in "de (AT)". C, POSIX and an
    // empty name all become US English.
    const Case cases[] = {
        {"zh_TW.UTF-8", "zh", "TW", "Chinese (Taiwan)"},
        {"zh_CN.GB18030", "zh", "CN", "Chinese (China)"},
        {"zh_Hant_HK", "zh", "HK", "Chinese (Traditional, Hong Kong)"},
        {"en_US.UTF-8@euro", "en", "US", "English (United States)"},
        {"de_AT", "de", "AT", "de (AT)"},
        {"fr", "fr", "", "fr"},
        {"es_419", "es", "419", "es (419)"},
        {"C", "en", "US", "English (United States)"},
        {"POSIX", "en", "US", "English (United States)"},
        {"C.UTF-8", "en", "US", "English (United States)"},
        {"", "en", "US", "English (United States)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::DeviceLocale locale = DesktopDevice::ParseLocale(c.name);
        EXPECT_EQ(locale.language, c.language);
        EXPECT_EQ(locale.country, c.country);
        EXPECT_EQ(locale.displayName, c.displayName);
    }
}

TEST_F(DesktopDeviceTest, TheLocaleComesFromTheFirstLocaleVariableSet) {
    // The variables are added from the weakest to the strongest: LC_MESSAGES wins over LANG, and
    // LC_ALL over both.
    system.environment = {{"LANG", "de_DE.UTF-8"}};
    EXPECT_EQ(device.DefaultLocale()->language, "de");
    system.environment["LC_MESSAGES"] = "fr_FR.UTF-8";
    EXPECT_EQ(device.DefaultLocale()->language, "fr");
    // Set but empty counts as not set, so the answer still comes from LC_MESSAGES.
    system.environment["LC_ALL"] = "";
    EXPECT_EQ(device.DefaultLocale()->language, "fr");
    system.environment["LC_ALL"] = "zh_TW.UTF-8";
    EXPECT_EQ(device.DefaultLocale()->country, "TW");
    // With none of the variables set, the locale falls back to US English.
    system.environment.clear();
    EXPECT_EQ(device.DefaultLocale()->country, "US");
}

TEST(DeviceTest, TheDesktopDeviceStandsInUntilAnotherIsInstalled) {
    // Clears whatever device was installed before, so that Get() has to supply its default.
    engine::Device::Set(nullptr);
    EXPECT_NE(dynamic_cast<DesktopDevice*>(&engine::Device::Get()), nullptr);
    auto fake = std::make_shared<engine::RecordingDevice>();
    {
        // Installed for this block only. The test keeps its own shared pointer, so the recorded
        // calls can still be read after the block.
        engine::ScopedDevice scoped(fake);
        EXPECT_EQ(&engine::Device::Get(), fake.get());
        engine::Device::Get().OpenStoreReviewPage(true);
    }
    // Arguments are recorded as text, so the flag is compared as "true".
    EXPECT_EQ(fake->LastArguments("OpenStoreReviewPage"), std::vector<std::string>{"true"});
    EXPECT_NE(dynamic_cast<DesktopDevice*>(&engine::Device::Get()), nullptr);
}

}  // namespace
