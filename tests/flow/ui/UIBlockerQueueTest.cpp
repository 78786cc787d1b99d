/*
 * These tests drive a UI blocker queue frame by frame and check which popup is shown, which ones
 * wait and which callbacks run in what order. The fixture builds a manager with a blocker root and
 * registers popup templates, and both the popups' hooks and the request callbacks append to one
 * string log. A request shows nothing by itself; a stepped frame makes the queue act, so tests
 * request, step and then drain the log to compare the exact sequence. Exceptions the queue handles
 * go to a recording reporter, which the tests read separately from the log.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "commands/animation/NodeAnimationSet.h"
#include "commands/animation/NodeAnimator.h"
#include "engine/assets/Resources.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "flow/ui/UIManager.h"
#include "flow/ui/UIPopup.h"
#include "tests/foundation/time/RecordingErrorReporter.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"

using engine::GameObject;
using engine::LogLevel;
using Json = nlohmann::ordered_json;
using State = UIAnimateInOutComponent::AnimationInOutState;
using Lines = std::vector<std::string>;

namespace {

// Frames of 1/8 s: a 0.25 s transition ends on the second frame after it starts.
constexpr double FRAME = 0.125;

// Two nodes that lead to each other: "Out" shrinks x and y to 0 and "In" restores them to 1. Both
// directions last 0.25 s, so opening and closing each take two steps of FRAME.
constexpr const char* POPUP_NODES = R"({"animation": {"nodes": [
    {"nodeName": "Out", "_targetScale": {"isActive": true, "value": [0, 0, 1]},
     "outTransitions": [{"toNode": "In", "duration": 0.25}]},
    {"nodeName": "In", "_targetScale": {"isActive": true, "value": [1, 1, 1]},
     "outTransitions": [{"toNode": "Out", "duration": 0.25}]}
]}})";

// The flags pick the path a request takes through TestPopup: refuse makes CanShowPopup return
// false, and broken makes InitializePopup throw. With both left false the popup opens and text
// ends up in its init line.
struct TestValues : UIBlockerInitValues {
    explicit TestValues(std::string inText, bool inRefuse = false, bool inBroken = false)
        : text(std::move(inText)), refuse(inRefuse), broken(inBroken) {}
    std::string text;
    bool refuse;
    bool broken;
};

// Shares only the base with TestValues, so a TestPopup queued with it receives null values.
struct OtherValues : UIBlockerInitValues {};

// A popup that writes what happens to it to a shared log.
class TestPopup : public UIPopupOf<TestValues> {
public:
    // The throw comes before the log line, so a broken request leaves no init entry. Null values
    // are accepted and written as "null", for example "Popup:init null".
    void InitializePopup(const std::shared_ptr<TestValues>& values) override {
        if (values && values->broken)
            throw engine::InvalidOperationException("The values name no goal");
        log->push_back(Name() + ":init " + (values ? values->text : "null"));
    }
    // Null values count as showable; only values with refuse set turn the request down.
    bool CanShowPopup(const std::shared_ptr<TestValues>& values) override {
        return !(values && values->refuse);
    }
    // Only records that the hook ran and doesn't call the base, yet OnCloseButton still animates
    // the popup out. The close therefore doesn't depend on this override doing anything.
    void CloseViaButton() override { log->push_back(Name() + ":closeViaButton"); }

    // Borrowed from the fixture. It must be set before the popup is initialised or closed by its
    // button, because those hooks dereference it unchecked. Fill does this; a popup built by hand
    // has to do it too.
    std::vector<std::string>* log = nullptr;
};

// Adds nothing to its base, so queries by type can be tested on exact type alone. The dynamic_cast
// in Top() still accepts it as a TestPopup.
class DerivedPopup : public TestPopup {};

class UIBlockerQueueTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        reporter = RecordingErrorReporter::Install();
        nodes = NodeAnimationSet::FromJson(Json::parse(POPUP_NODES));
        GameObject* managerObject = GameObject::Create("UIManager");
        blockerRoot = GameObject::Create("Blockers", managerObject->GetTransform());
        manager = managerObject->AddComponent<UIManager>();
        manager->SetBlockerRoot(blockerRoot->GetTransform());
    }

    void TearDown() override {
        // The registered builders capture this fixture, so they have to leave Resources before it
        // is destroyed.
        for (const std::string& path : registered)
            engine::Resources::UnregisterTemplate(path);
        EngineFixture::TearDown();
        // Reset only after the engine is torn down, so errors raised during that teardown still
        // reach the recorder.
        ErrorReporter::ResetForTesting();
    }

    // The defaults describe a plain popup: it waits its turn, lets an overlay stack on it and
    // animates. Tests name just the options they change.
    struct PopupOptions {
        bool canBeAbove = false;
        bool canBeUnderneath = true;
        bool animated = true;
    };

    // Fills in a popup object: the popup and, when animated, a node animator
    // that scales it in and out in 0.25 s.
    template <typename TPopup = TestPopup>
    TPopup* Fill(GameObject& root, PopupOptions options) {
        auto* popup = root.AddComponent<TPopup>();
        popup->log = &log;
        popup->SetCanBeAbove(options.canBeAbove);
        popup->SetCanBeUnderneath(options.canBeUnderneath);
        if (options.animated) {
            // The animator is given "Out" as its node, which makes opening the Out to In
            // transition and closing the reverse.
            auto* animator = root.AddComponent<NodeAnimator>(nodes, "Out");
            popup->AnimatorGroup().animators = {animator};
        }
        return popup;
    }

    // A template named `name` at "Prefabs/Test/UI/" + name.
    template <typename TPopup = TestPopup>
    std::shared_ptr<UIBlockerTemplate> Template(const std::string& name,
                                                PopupOptions options = {}) {
        const std::string path = "Prefabs/Test/UI/" + name;
        // The builder runs later, when a copy is made, so name and options are captured by value;
        // the arguments of Template() are gone by then.
        engine::Resources::RegisterTemplate(path, [this, name, options](GameObject& root) {
            // The popup's log lines begin with its name, so naming the object here is what yields
            // entries such as "A:init first".
            root.SetName(name);
            Fill<TPopup>(root, options);
        });
        registered.push_back(path);
        return UIBlockerTemplate::FromResource(path);
    }

    // The text labels the request and not the popup: template "A" requested as "first" logs
    // "A:init first" from the popup but "first:opened" from the callback. Without explicit values,
    // the same text is wrapped in a TestValues that neither refuses nor throws.
    void Request(const std::shared_ptr<UIBlockerTemplate>& popup, const std::string& text,
                 std::shared_ptr<UIBlockerInitValues> values = nullptr) {
        if (!values)
            values = std::make_shared<TestValues>(text);
        manager->BlockerQueue().QueueBlockerFromPrefab(
            popup, values, [this, text] { log.push_back(text + ":opened"); },
            [this, text] { log.push_back(text + ":closed"); },
            [this, text] { log.push_back(text + ":animatingIn"); });
    }

    // What the log gained since the last call.
    Lines Drain() { return std::exchange(log, {}); }
    // Long enough for any open or close animation to end.
    void Settle() {
        // Four frames make 0.5 s, twice the length of one transition, which leaves spare frames
        // for the queue to pick up a request first.
        for (int i = 0; i < 4; ++i)
            Step(FRAME);
    }

    // Null when nothing is shown and also when the current blocker is no TestPopup, so check it
    // first wherever the popup might be absent.
    TestPopup* Top() { return dynamic_cast<TestPopup*>(manager->BlockerQueue().CurrentBlocker()); }

    std::shared_ptr<RecordingErrorReporter> reporter;
    std::shared_ptr<NodeAnimationSet> nodes;
    GameObject* blockerRoot = nullptr;
    UIManager* manager = nullptr;
    std::vector<std::string> log;
    // Paths for TearDown to unregister. A test that calls RegisterTemplate directly must add its
    // path here itself.
    std::vector<std::string> registered;
};

TEST_F(UIBlockerQueueTest, PopupsShowOneAtATimeInRequestOrder) {
    auto popupA = Template("A");
    auto popupB = Template("B");
    Request(popupA, "first");
    Request(popupB, "second");
    EXPECT_FALSE(manager->HasCurrentBlocker()) << "nothing shows before the queue advances";

    // The next frame makes, initialises and animates in the first; the second
    // waits at the head of the list.
    Step(FRAME);
    // No "first:opened" yet: one frame has passed, and the opened callback waits for the
    // animate-in to end.
    EXPECT_EQ(Drain(), (Lines{"A:init first", "first:animatingIn"}));
    TestPopup* shownA = Top();
    ASSERT_NE(shownA, nullptr);
    EXPECT_EQ(shownA->Name(), "A");
    EXPECT_EQ(shownA->GetTransform()->Parent(), blockerRoot->GetTransform());
    EXPECT_EQ(shownA->State(), State::AnimatingIn);
    EXPECT_EQ(shownA->BlockingOnQueue(), &manager->BlockerQueue());
    EXPECT_EQ(manager->BlockerQueue().WaitingCount(), 1u);

    Settle();
    EXPECT_EQ(Drain(), (Lines{"first:opened"})) << "the second waits while the first is shown";
    EXPECT_TRUE(shownA->IsAnimatedIn());

    // Closing: the close hook, the animate-out, then the first is gone and the
    // second follows on a later frame.
    shownA->OnCloseButton();
    EXPECT_EQ(shownA->State(), State::AnimatingOut);
    // The end of the animate-out deactivates the object, which is what ends this loop. The popup
    // is kept and not destroyed, so shownA can still be read afterwards.
    while (shownA->GetGameObject()->ActiveSelf())
        Step(FRAME);
    EXPECT_EQ(Drain(), (Lines{"A:closeViaButton", "first:closed"}));
    EXPECT_FALSE(manager->HasCurrentBlocker());
    EXPECT_EQ(shownA->BlockingOnQueue(), nullptr);
    // B was waiting all along, but the queue had no current blocker when A went inactive. It takes
    // one more step for the queue to take the next request.
    Step(FRAME);
    EXPECT_EQ(Drain(), (Lines{"B:init second", "second:animatingIn"}));
    EXPECT_EQ(Top()->Name(), "B");
    EXPECT_TRUE(reporter->handled.empty());
}

TEST_F(UIBlockerQueueTest, OnlyAPopupThatCanBeAboveStacksOnTop) {
    auto base = Template("Base");
    auto rigid = Template("Rigid", {.canBeAbove = false, .canBeUnderneath = false});
    auto overlay = Template("Overlay", {.canBeAbove = true});
    auto plain = Template("Plain");

    struct Case {
        const char* name;
        std::shared_ptr<UIBlockerTemplate> below;
        std::shared_ptr<UIBlockerTemplate> requested;
        bool stacks;
    };
    // Stacking needs both sides to agree: the newcomer must allow being above and the shown popup
    // must allow being underneath. The second and third cases each break one half, and the request
    // then waits.
    const Case cases[] = {
        {"an overlay over a popup that can be underneath", base, overlay, true},
        {"an overlay over a popup that cannot be underneath", rigid, overlay, false},
        {"a plain popup over one that can be underneath", base, plain, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Request(c.below, "below");
        Settle();
        UIBlocker* below = manager->BlockerQueue().CurrentBlocker();
        ASSERT_NE(below, nullptr);
        Drain();

        Request(c.requested, "above");
        Step(FRAME);
        UIBlocker* top = manager->BlockerQueue().CurrentBlocker();
        // When the request doesn't stack, CurrentBlocker() still returns the popup from before, so
        // comparing pointers is enough.
        EXPECT_EQ(top != below, c.stacks);
        EXPECT_TRUE(below->IsAnimatedIn()) << "the blocker below stays shown";
        EXPECT_EQ(manager->BlockerQueue().WaitingCount(), c.stacks ? 0u : 1u);

        // Closing everything shows whatever waited, then the queue is empty.
        while (manager->HasCurrentBlocker() || manager->BlockerQueue().WaitingCount() > 0) {
            // Only a fully shown popup is closed, so one still animating in or out is left to
            // finish. This works for both outcomes: a stacked pair closes from the top down, while
            // a waiting popup first opens and is then closed. The queue must end empty because the
            // next case reuses it.
            if (UIBlocker* shown = manager->BlockerQueue().CurrentBlocker();
                shown && shown->IsAnimatedIn())
                manager->CloseCurrentBlocker();
            Step(FRAME);
        }
        const Lines events = Drain();
        EXPECT_EQ(std::count(events.begin(), events.end(), "above:closed"), 1);
        EXPECT_EQ(std::count(events.begin(), events.end(), "below:closed"), 1);
    }
}

TEST_F(UIBlockerQueueTest, APopupThatCanBeAboveJumpsTheWaitingList) {
    auto base = Template("Base");
    auto overlay = Template("Overlay", {.canBeAbove = true});
    auto plain = Template("Plain");
    Request(base, "base");
    Settle();
    // Plain can't stack, so it stays in the list behind the shown base. Overlay can, so the queue
    // reaches past plain and the waiting count drops from 2 to 1.
    Request(plain, "plain");
    Request(overlay, "overlay");
    Step(FRAME);
    EXPECT_EQ(Top()->Name(), "Overlay") << "requested later, shown first";
    EXPECT_EQ(manager->BlockerQueue().WaitingCount(), 1u);
}

TEST_F(UIBlockerQueueTest, ATemplateIsMadeOnceAndItsCopyReused) {
    int builds = 0;
    // Registered by hand instead of through Template() so that the builder can count its own runs.
    engine::Resources::RegisterTemplate("Prefabs/Test/UI/Counted",
                                        [this, &builds](GameObject& root) {
                                            ++builds;
                                            Fill(root, {});
                                        });
    registered.push_back("Prefabs/Test/UI/Counted");
    auto counted = UIBlockerTemplate::FromResource("Prefabs/Test/UI/Counted");

    Request(counted, "first");
    Settle();
    TestPopup* first = Top();
    ASSERT_NE(first, nullptr);
    // Kept as a baseline and not compared with 1: the test only requires that the second request
    // adds no builds.
    const int buildsWhenShown = builds;

    // A request for the popup on top is dropped with a warning: its callbacks never run.
    {
        engine::ScopedLogCapture capture;
        // The drop happens inside the request itself, so the warning is captured without stepping
        // a frame.
        Request(counted, "again");
        EXPECT_TRUE(capture->Contains(LogLevel::Warning,
                                      "above another blocker of the same type, this might have "
                                      "bad consequences!"));
    }
    EXPECT_EQ(manager->BlockerQueue().WaitingCount(), 0u);

    first->OnCloseButton();
    Settle();
    Request(counted, "second");
    Settle();
    EXPECT_EQ(Top(), first) << "the same copy shows again";
    EXPECT_EQ(builds, buildsWhenShown) << "no copy made for the second request";
    // Nothing was drained earlier, so these events span the whole test and would reveal a late
    // callback from the dropped request.
    const Lines events = Drain();
    EXPECT_EQ(std::count(events.begin(), events.end(), "again:opened"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "second:opened"), 1);
}

TEST_F(UIBlockerQueueTest, ARequestForAWaitingPopupQueuesASecondTime) {
    auto base = Template("Base");
    auto plain = Template("Plain");
    Request(base, "base");
    Step(FRAME);
    // Unlike a popup already on top, one that merely waits may be requested again, and both
    // entries stay in the list.
    Request(plain, "one");
    Request(plain, "two");
    EXPECT_EQ(manager->BlockerQueue().WaitingCount(), 2u);
}

TEST_F(UIBlockerQueueTest, ARefusedRequestIsDroppedAlone) {
    auto refusing = Template("Refusing");
    auto next = Template("Next");
    Request(refusing, "refused", std::make_shared<TestValues>("refused", true));
    Request(next, "next");
    Step(FRAME);
    EXPECT_FALSE(manager->HasCurrentBlocker()) << "the refusal takes the frame";
    EXPECT_EQ(manager->BlockerQueue().WaitingCount(), 1u);
    Step(FRAME);
    // This drain covers both frames, so it also proves that the refused popup was never
    // initialised and none of its callbacks ran.
    EXPECT_EQ(Drain(), (Lines{"Next:init next", "next:animatingIn"}));
}

TEST_F(UIBlockerQueueTest, ValuesOfAnotherTypeArriveAsNull) {
    auto popup = Template("Popup");
    Request(popup, "other", std::make_shared<OtherValues>());
    Step(FRAME);
    // A type mismatch doesn't stop the popup: it gets null values and animates in as usual.
    EXPECT_EQ(Drain(), (Lines{"Popup:init null", "other:animatingIn"}));
}

TEST_F(UIBlockerQueueTest, ClosedRunsBeforeTheAnimateOutCallback) {
    auto popup = Template("Popup");
    Request(popup, "popup");
    Settle();
    Drain();
    // The callback given to Close runs once the animate-out is over, and the request's own closed
    // callback comes before it.
    ASSERT_TRUE(Top()->Close(false, [this] { log.push_back("animateOut:done"); }));
    Settle();
    EXPECT_EQ(Drain(), (Lines{"popup:closed", "animateOut:done"}));
}

TEST_F(UIBlockerQueueTest, APopupThatFailsToOpenIsDroppedAndTheQueueGoesOn) {
    struct Case {
        const char* name;
        std::function<void()> requestBroken;
        const char* error;    // the reason in the error line
        const char* handled;  // the handled exception's message, if any
    };
    GameObject* alreadyShown = GameObject::Create("AlreadyShown", blockerRoot->GetTransform());
    // Inactive while it is set up, so the component finds its log and its starting state in place
    // when the object is activated.
    alreadyShown->SetActive(false);
    auto* inScene = alreadyShown->AddComponent<TestPopup>();
    inScene->log = &log;
    // Starts fully in, as a blocker shown by another scene's queue is.
    inScene->SetStartAnimatedIn(true);
    alreadyShown->SetActive(true);
    auto broken = Template("Broken");
    const Case cases[] = {
        {"initialisation throws",
         [&] { Request(broken, "broken", std::make_shared<TestValues>("broken", false, true)); },
         "its initialisation threw", "The values name no goal"},
        {"animate-in does not start",
         [&] { manager->BlockerQueue().QueueBlockerInScene(inScene, nullptr); },
         "its animate-in did not start", nullptr},
    };
    auto after = Template("After");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reporter is shared by all cases, so the exception from the first would otherwise be
        // counted in the second.
        reporter->handled.clear();
        c.requestBroken();
        Request(after, "after");
        {
            solvane::testing::ExpectLog dropped(LogLevel::Error, c.error);
            engine::ScopedLogCapture capture;
            Step(FRAME);
            EXPECT_TRUE(capture->Contains(LogLevel::Error, c.error));
        }
        EXPECT_FALSE(manager->HasCurrentBlocker()) << "nothing is left on top";
        // A popup that fails to open uses up its frame, and the following request is shown on the
        // next one.
        Step(FRAME);
        ASSERT_NE(Top(), nullptr) << "the next request shows";
        EXPECT_EQ(Top()->Name(), "After");
        // Only the throwing case hands an exception to the reporter; the other failure is just
        // logged.
        if (c.handled) {
            ASSERT_EQ(reporter->handled.size(), 1u);
            EXPECT_EQ(reporter->handled[0].message, c.handled);
        } else {
            EXPECT_TRUE(reporter->handled.empty());
        }
        Settle();
        Top()->OnCloseButton();
        Settle();
        EXPECT_FALSE(manager->HasCurrentBlocker());
    }
    EXPECT_TRUE(inScene->IsAnimatedIn()) << "a blocker shown elsewhere stays as it was";
}

TEST_F(UIBlockerQueueTest, ADeadTemplateIsSkippedInTheSameFrame) {
    solvane::testing::ExpectLog dead(engine::LogLevel::Error, "No popup template at Prefabs/Test/UI/NoSuchPopup");
    auto missing = UIBlockerTemplate::FromResource("Prefabs/Test/UI/NoSuchPopup");
    auto next = Template("Next");
    Request(missing, "missing");
    Request(next, "next");
    engine::ScopedLogCapture capture;
    Step(FRAME);
    // A template that can't be made costs no frame, unlike a refusal or a failed opening: Next is
    // initialised in the same step.
    EXPECT_EQ(Drain(), (Lines{"Next:init next", "next:animatingIn"}));
    ASSERT_EQ(reporter->handled.size(), 1u);
    EXPECT_EQ(reporter->handled[0].type, "InvalidOperationException");
    EXPECT_NE(reporter->handled[0].message.find("Prefabs/Test/UI/NoSuchPopup"), std::string::npos);
}

TEST_F(UIBlockerQueueTest, APopupClosedAsSoonAsItOpensLetsTheQueueGoOn) {
    // No animators: it is in at once, and its opened callback closes it inside
    // the call that shows it.
    auto instant = Template("Instant", {.animated = false});
    auto next = Template("Next");
    // No animating-in callback is passed, so the log holds just the init line and the closed line.
    // Initialising, opening and closing all happen within one step, and the queue must come out of
    // it with no current blocker.
    manager->BlockerQueue().QueueBlockerFromPrefab(
        instant, nullptr, [this] { manager->BlockerQueue().CurrentBlocker()->Close(false, {}); },
        [this] { log.push_back("instant:closed"); });
    Request(next, "next");
    Step(FRAME);
    EXPECT_EQ(Drain(), (Lines{"Instant:init null", "instant:closed"}));
    EXPECT_FALSE(manager->HasCurrentBlocker());
    Step(FRAME);
    EXPECT_EQ(Top()->Name(), "Next");
}

TEST_F(UIBlockerQueueTest, BlockersOpenOnlyThroughAQueue) {
    auto popup = Template("Popup");
    UIBlocker* copy = popup->Instantiate(blockerRoot->GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->GetGameObject()->ActiveSelf()) << "a copy waits inactive";

    copy->GetGameObject()->SetActive(true);
    EXPECT_FALSE(copy->GetGameObject()->ActiveSelf()) << "enabled by hand it hides again";
    EXPECT_FALSE(copy->AnimateIn(false, {}));
    EXPECT_FALSE(copy->GetGameObject()->ActiveSelf());
    // One breadcrumb for the SetActive call and one for AnimateIn; both attempts leave the copy
    // inactive.
    EXPECT_EQ(reporter->breadcrumbs,
              (Lines{UIBlocker::OUTSIDE_QUEUE_BREADCRUMB, UIBlocker::OUTSIDE_QUEUE_BREADCRUMB}));

    // A blocker deactivated while naming a queue that does not show it.
    UIBlockerQueue other(blockerRoot->GetTransform());
    // This second queue never showed the copy, so being told that the copy was disabled is an
    // argument error.
    EXPECT_THROW(other.BlockerDisabled(*copy), engine::ArgumentException);
}

TEST_F(UIBlockerQueueTest, QueriesByExactType) {
    auto plain = Template("Plain");
    auto derived = Template<DerivedPopup>("Derived");
    Request(derived, "derived");
    EXPECT_TRUE(manager->HasQueuedElementOfType<DerivedPopup>()) << "waiting counts";
    EXPECT_FALSE(manager->HasQueuedElementOfType<TestPopup>()) << "a subtype does not";
    Step(FRAME);
    Request(plain, "plain");
    EXPECT_TRUE(manager->HasQueuedElementOfType<DerivedPopup>()) << "shown counts";
    // Plain can't be above the shown popup, so it is found here as a waiting entry.
    // TryGetShowingElementOfType ignores such entries and leaves its output null.
    EXPECT_TRUE(manager->HasQueuedElementOfType<TestPopup>());

    DerivedPopup* found = nullptr;
    EXPECT_TRUE(manager->TryGetShowingElementOfType(found));
    EXPECT_EQ(found, manager->BlockerQueue().CurrentBlocker());
    TestPopup* plainShown = nullptr;
    EXPECT_FALSE(manager->TryGetShowingElementOfType(plainShown)) << "only waiting";
    EXPECT_EQ(plainShown, nullptr);
}

TEST_F(UIBlockerQueueTest, CloseAfterDelayWaitsScaledTime) {
    auto popup = Template("Popup");
    Request(popup, "popup");
    Settle();
    Drain();
    TestPopup* shown = Top();
    shown->CloseAfterDelay(1.0f);
    // Seven frames are 0.875 s, short of the 1 s delay. The eighth reaches 1.0 s and the ninth
    // gives the close a frame to begin, which is why either closing state is accepted.
    for (int i = 0; i < 7; ++i)
        Step(FRAME);
    EXPECT_TRUE(shown->IsAnimatedIn()) << "0.875 s in";
    Step(FRAME);
    Step(FRAME);
    EXPECT_TRUE(shown->IsAnimatingOut() || shown->IsAnimatedOut());
}

TEST_F(UIBlockerQueueTest, CloseOnlyIfAnimatedInRefusesAnEarlyClose) {
    auto popup = Template("Popup");
    Request(popup, "popup");
    Step(FRAME);
    TestPopup* shown = Top();
    shown->SetCloseOnlyIfAnimatedIn(true);
    // After one frame the popup is still animating in, so Close returns false and the opening
    // carries on. The same call succeeds once the popup is fully in.
    EXPECT_FALSE(shown->Close(false, {}));
    EXPECT_TRUE(shown->IsAnimatingIn());
    Settle();
    EXPECT_TRUE(shown->Close(false, {}));
}

}  // namespace
