/*
 * Simulated touches and direct engine calls drive buttons and toggles here, and the tests check
 * what reaches the behaviours attached to the same object. A behaviour picks up its control when
 * it is added to an active object, so the tests add the Button or Toggle first. Each tap is a
 * press and a release on separate frames. The one-shot tests also swap in a recording audio output
 * and a private settings store, then compare clicks handled with click sounds played to see when
 * the button is locked.
 */
#include <vector>

#include <gtest/gtest.h>
#include "tests/support/ExpectLog.h"

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/PointerInput.h"
#include "engine/prefs/ScopedPrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "flow/audio/AudioPlayer.h"
#include "flow/widgets/ButtonBehaviour.h"
#include "flow/widgets/OneShotButton.h"
#include "flow/widgets/ToggleBehaviour.h"
#include "tests/engine/ui/UiTestSupport.h"

using engine::PointerInput;
using engine::Vector2;

namespace {

class CountingButton : public ButtonBehaviour {
public:
    int clicks = 0;

protected:
    void OnButtonClicked() override { ++clicks; }
};

// Keeps the whole sequence and not just the last state, so a missing or repeated notification
// shows up in the comparison.
class RecordingToggle : public ToggleBehaviour {
public:
    std::vector<bool> values;

protected:
    void OnToggled(bool isOn) override { values.push_back(isOn); }
};

class ButtonAndToggleBehaviourTest : public solvane::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        input = &PointerInput::Require();
        root = solvane::testing::MakeCanvas()->GetRectTransform();
    }

    // A 100 x 100 control with its bottom-left corner at (x, 100).
    engine::RectTransform* Box(const char* name, float x) {
        // Box("Button", 0) covers x 0 to 100 and y 100 to 200, so the tests tap its centre at (50,
        // 150).
        engine::RectTransform* box =
            solvane::testing::MakeRect(name, root, {0, 0}, {0, 0}, {100, 100}, {x, 100}, {0, 0});
        solvane::testing::AddImage(box, engine::Color::White());
        return box;
    }

    // The step between the two events lets the press and the release be processed on frames of
    // their own.
    void Tap(Vector2 at) {
        input->QueueDown(PointerInput::FIRST_TOUCH_ID, at);
        Step();
        input->QueueUp(PointerInput::FIRST_TOUCH_ID, at);
        Step();
    }

    PointerInput* input = nullptr;
    engine::RectTransform* root = nullptr;
};

TEST_F(ButtonAndToggleBehaviourTest, PressesReachTheBehaviours) {
    engine::GameObject* buttonObject = Box("Button", 0)->GetGameObject();
    auto* button = buttonObject->AddComponent<engine::Button>();
    auto* clicks = buttonObject->AddComponent<CountingButton>();
    // This box spans x 200 to 300, which leaves a gap from 100 to 200; the tap at (150, 150) lands
    // there.
    engine::GameObject* toggleObject = Box("Toggle", 200)->GetGameObject();
    auto* toggle = toggleObject->AddComponent<engine::Toggle>();
    auto* toggled = toggleObject->AddComponent<RecordingToggle>();
    EXPECT_EQ(clicks->ButtonInstance(), button);
    EXPECT_EQ(toggled->ToggleInstance(), toggle);

    Tap({50, 150});
    Tap({250, 150});
    Tap({250, 150});
    Tap({150, 150});  // between the two: neither
    EXPECT_EQ(clicks->clicks, 1);
    // The first value is false because the toggle starts on: one tap turns it off and the next
    // turns it on again.
    EXPECT_EQ(toggled->values, (std::vector<bool>{false, true}));

    button->SetInteractable(false);
    Tap({50, 150});
    EXPECT_EQ(clicks->clicks, 1) << "a button that takes no input raises nothing";
    toggle->SetIsOn(false);
    EXPECT_EQ(toggled->values, (std::vector<bool>{false, true, false}))
        << "a change made by code is a change too";
}

TEST_F(ButtonAndToggleBehaviourTest, ADestroyedBehaviourStopsListening) {
    engine::GameObject* object = Box("Button", 0)->GetGameObject();
    auto* button = object->AddComponent<engine::Button>();
    auto* first = object->AddComponent<CountingButton>();
    // Destroyed at once and not at the end of the frame, so its listener must already be gone when
    // the second behaviour is added.
    engine::Object::DestroyImmediate(first);
    auto* second = object->AddComponent<CountingButton>();
    Tap({50, 150});
    EXPECT_EQ(second->clicks, 1);
    // The click count of the second behaviour can't reveal a leftover listener of the first, so
    // the handlers on the button are counted as well.
    EXPECT_EQ(button->OnClick().HandlerCount(), 1u) << "the destroyed behaviour's listener is gone";
}

TEST_F(ButtonAndToggleBehaviourTest, AMissingControlIsAnErrorNotACrash) {
    solvane::testing::ExpectLog noButton(engine::LogLevel::Error, "has no Button to listen to");
    solvane::testing::ExpectLog noToggle(engine::LogLevel::Error, "has no Toggle to listen to");
    engine::ScopedLogCapture capture;
    engine::GameObject* object = Box("Bare", 0)->GetGameObject();
    auto* clicks = object->AddComponent<CountingButton>();
    auto* toggled = object->AddComponent<RecordingToggle>();
    // The behaviours stay on the object with a null control, and the tap below must pass without a
    // click or a crash.
    EXPECT_EQ(clicks->ButtonInstance(), nullptr);
    EXPECT_EQ(toggled->ToggleInstance(), nullptr);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "Bare has no Button to listen to"));
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "Bare has no Toggle to listen to"));
    Tap({50, 150});
    EXPECT_EQ(clicks->clicks, 0);
}

// One-shot buttons on a recording audio output and a private settings store.
class OneShotButtonTest : public ButtonAndToggleBehaviourTest {
protected:
    void SetUp() override {
        ButtonAndToggleBehaviourTest::SetUp();
        prefs = std::make_unique<engine::ScopedPrefsStore>();
        // Shared with the scoped installer, so the test can still ask this object how often a clip
        // was played.
        audio = std::make_shared<engine::RecordingAudio>();
        scopedAudio = std::make_unique<engine::ScopedAudio>(audio);
    }
    void TearDown() override {
        // The base teardown goes first, while the recording audio and the private settings are
        // still installed; they are then released in the reverse order of SetUp.
        ButtonAndToggleBehaviourTest::TearDown();
        scopedAudio.reset();
        prefs.reset();
    }

    // A tap, then time enough for the click sound's repeat window to pass.
    void TapAndWait(Vector2 at) {
        Tap(at);
        // Without this wait a second tap could fall inside the window in which a repeated sound is
        // suppressed, and Clicks() would miss a click that was handled.
        Step(AudioPlayer::TIME_TO_SQUELCH_SFX + 0.05f);
    }

    std::size_t Clicks() const {
        return audio->PlayCount(AudioPlayer::ClipPath(AudioPlayer::SFX_IDs::Button_Click));
    }

    struct Counted : OneShotButton {
        int clicks = 0;

    protected:
        // Calls the base after counting, so the one-shot button's own click handling still runs.
        void OnButtonClicked() override {
            ++clicks;
            OneShotButton::OnButtonClicked();
        }
    };

    std::unique_ptr<engine::ScopedPrefsStore> prefs;
    std::shared_ptr<engine::RecordingAudio> audio;
    std::unique_ptr<engine::ScopedAudio> scopedAudio;
};

TEST_F(OneShotButtonTest, AnAutoLockingButtonTakesOneClickUntilUnlockedOrEnabledAgain) {
    engine::GameObject* object = Box("Play", 0)->GetGameObject();
    auto* button = object->AddComponent<engine::Button>();
    auto* play = object->AddComponent<Counted>();
    play->SetAutoLock(true);

    TapAndWait({50, 150});
    // The button is locked by now, so this tap adds neither a click nor a sound.
    TapAndWait({50, 150});
    EXPECT_EQ(play->clicks, 1) << "locked by its own click";
    EXPECT_FALSE(button->Interactable());
    EXPECT_EQ(Clicks(), 1u) << "the click sounds once";

    play->Unlock();
    TapAndWait({50, 150});
    EXPECT_EQ(play->clicks, 2);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(button->Interactable()) << "enabling unlocks it again";
    TapAndWait({50, 150});
    EXPECT_EQ(play->clicks, 3);
    // Four taps were made, but the one on the locked button was silent, which leaves three sounds
    // for three clicks.
    EXPECT_EQ(Clicks(), 3u);
}

TEST_F(OneShotButtonTest, AButtonThatWokeLockedStaysLockedOnEveryEnable) {
    engine::GameObject* object = Box("Locked", 0)->GetGameObject();
    // The button has to be non-interactable before the behaviour wakes, since that is the state it
    // returns to on each enable. With the object inactive, the waking is held back until
    // SetActive(true).
    object->SetActive(false);
    auto* button = object->AddComponent<engine::Button>();
    button->SetInteractable(false);
    auto* play = object->AddComponent<Counted>();
    object->SetActive(true);
    TapAndWait({50, 150});
    EXPECT_EQ(play->clicks, 0);

    play->Unlock();
    TapAndWait({50, 150});
    EXPECT_EQ(play->clicks, 1) << "without auto-lock it stays unlocked";
    TapAndWait({50, 150});
    EXPECT_EQ(play->clicks, 2);
    // The same off and on that unlocks an auto-locked button locks this one again, because it woke
    // locked.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_FALSE(button->Interactable()) << "back to the state it woke with";
    EXPECT_EQ(Clicks(), 2u);
}

}  // namespace
