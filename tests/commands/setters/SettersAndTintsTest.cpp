/*
 * Checks commands that change an object's transform or colour, either at once or over time. The
 * setters write their value and complete inside Execute, so their tests step no frames. The tints
 * and the swap run tweens, and are stepped in frames of fixed length to look at the value halfway
 * and at the end. The tests share a child object, its offset parent and an event log, and also
 * cover targets destroyed between building a command and executing it.
 */
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "commands/core/SerialCommand.h"
#include "commands/setters/GameObjectSetPosition.h"
#include "commands/setters/GameObjectSetRotation.h"
#include "commands/setters/GameObjectSetScale.h"
#include "commands/setters/GameObjectSpriteColorTint.h"
#include "commands/setters/GameObjectSwapPositions.h"
#include "commands/setters/ObjectSetVector3PropertyCommand.h"
#include "commands/setters/RendererSetColorTint.h"
#include "commands/setters/SpriteRendererSetColorTint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "tests/commands/CommandTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace kc = KeloDesignPatterns::Command;
using engine::Color;
using engine::EaseType;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using solvane::testing::EventLog;
using solvane::testing::Watch;

namespace {

// An eighth of a second is exact in binary, so four frames add up to exactly the 0.5 s that the
// tints and swaps here last.
constexpr double FRAME = 0.125;

// A setter of a component's vector, as a game class would derive one.
class SetGaugeVector : public ObjectSetVector3PropertyCommand {
public:
    // `into` is borrowed, not owned, and must stay valid until the command has been executed.
    SetGaugeVector(engine::Object* target, const Vector3& value, Vector3* into)
        : ObjectSetVector3PropertyCommand(target, value), _into(into) {}

protected:
    // Writes through the stored pointer and ignores the object passed in, so the test can see that
    // the base class called it and what NewValue gave.
    void SetProperty(engine::Object&) override { *_into = NewValue(); }

private:
    Vector3* _into;
};

// The parent stands at x = 10 so that local and world positions of the box differ: world (1, 2, 3)
// is local (-9, 2, 3). A setter that mixed up the two spaces would fail its case.
class SettersAndTintsTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        parent = GameObject::Create("Parent");
        parent->GetTransform()->SetPosition(Vector3(10, 0, 0));
        box = GameObject::Create("Box", parent->GetTransform());
    }
    GameObject* parent = nullptr;
    GameObject* box = nullptr;
    EventLog log;
};

// All commands are built before the first one runs and they share one box. Each sets an absolute
// value and is checked straight after its own Execute, so what earlier cases left behind does not
// matter.
TEST_F(SettersAndTintsTest, SettersSetTheirVectorAndCompleteInsideExecute) {
    struct Case {
        std::string name;
        kc::CommandPtr command;
        std::function<bool()> holds;
    };
    engine::Transform* transform = box->GetTransform();
    const Case cases[] = {
        {"world position", std::make_shared<GameObjectSetPosition>(box, Vector3(1, 2, 3), false),
         [&] { return transform->Position() == Vector3(1, 2, 3); }},
        {"local position", std::make_shared<GameObjectSetPosition>(box, Vector3(1, 2, 3), true),
         [&] { return transform->LocalPosition() == Vector3(1, 2, 3); }},
        {"local rotation", std::make_shared<GameObjectSetRotation>(box, Vector3(0, 0, 90), true),
         [&] {
             // Rotations are compared approximately because the angles go through trigonometry;
             // positions and scale are stored as given and can be compared exactly.
             return Quaternion::ApproximatelyEqual(transform->LocalRotation(),
                                                   Quaternion::AngleAxis(90, Vector3(0, 0, 1)));
         }},
        {"world rotation", std::make_shared<GameObjectSetRotation>(box, Vector3(0, 90, 0), false),
         [&] {
             return Quaternion::ApproximatelyEqual(transform->Rotation(),
                                                   Quaternion::Euler(0, 90, 0));
         }},
        {"scale", std::make_shared<GameObjectSetScale>(box, Vector3(2, 3, 4)),
         [&] { return transform->LocalScale() == Vector3(2, 3, 4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Watch(*c.command, log, "set");
        c.command->Execute();
        // Taking the text also empties the log, so each case starts with a clean one.
        EXPECT_EQ(log.TakeText(), "set:complete") << c.name;
        EXPECT_TRUE(c.holds()) << c.name;
    }

    Vector3 gauge;
    auto component = std::make_shared<SetGaugeVector>(transform, Vector3(7, 7, 7), &gauge);
    component->Execute();
    EXPECT_EQ(gauge, Vector3(7, 7, 7));
}

// The command is built while the box exists and executed after it is gone. It has nothing left to
// set but must still complete, or a sequence holding it would stall.
TEST_F(SettersAndTintsTest, ASetterOfAnObjectThatIsGoneStillCompletes) {
    auto set = std::make_shared<GameObjectSetPosition>(box, Vector3(1, 2, 3), true);
    engine::Object::DestroyImmediate(box);
    Watch(*set, log, "set");
    set->Execute();
    EXPECT_EQ(log.TakeText(), "set:complete");
}

TEST_F(SettersAndTintsTest, TintsDriveTheColourAndCompleteWhenTheirTweenEnds) {
    auto* sprite = box->AddComponent<engine::SpriteRenderer>();
    GameObject* icon = GameObject::Create("Icon");
    auto* image = icon->AddComponent<engine::Image>();
    struct Case {
        std::string name;
        // A factory rather than a finished command, so that each tint is built only after the
        // colours have been put back to white.
        std::function<kc::CommandPtr()> make;
        std::function<Color()> read;
    };
    const Color red(1, 0, 0, 1);
    const Case cases[] = {
        {"sprite tint",
         [&] {
             return std::make_shared<GameObjectSpriteColorTint>(sprite, 0.5f, red,
                                                                EaseType::Linear);
         },
         [&] { return sprite->GetColor(); }},
        {"renderer tint",
         [&] {
             return std::make_shared<RendererSetColorTint<engine::Image>>(image, 0.5f, red,
                                                                          EaseType::Linear);
         },
         [&] { return image->GetColor(); }},
        {"typed sprite tint",
         [&] {
             return std::make_shared<SpriteRendererSetColorTint<engine::SpriteRenderer>>(
                 sprite, 0.5f, red, EaseType::Linear);
         },
         [&] { return sprite->GetColor(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first and third cases tint the same sprite, which would otherwise already be red
        // when the third begins.
        sprite->SetColor(Color::White());
        image->SetColor(Color::White());
        kc::CommandPtr tint = c.make();
        Watch(*tint, log, "tint");
        tint->Execute();
        // From here the running tint has to keep itself alive until its tween ends.
        tint.reset();
        app->StepFrames(2, FRAME);
        // Two of four frames are half the way from white to red, so green and blue have dropped
        // from 1 to 0.5.
        EXPECT_TRUE(Color::ApproximatelyEqual(c.read(), Color(1, 0.5f, 0.5f, 1))) << c.name;
        EXPECT_EQ(log.Text(), "") << c.name;
        app->StepFrames(2, FRAME);
        EXPECT_EQ(log.TakeText(), "tint:complete") << c.name;
        EXPECT_EQ(c.read(), red) << c.name;
    }
}

// Cancelling ends the command but not its tween: the sprite still reaches black after the full
// four frames, and no completion follows the cancel.
TEST_F(SettersAndTintsTest, ACancelledTintGoesOnTintingAndRaisesNothingLater) {
    auto* sprite = box->AddComponent<engine::SpriteRenderer>();
    auto tint = std::make_shared<GameObjectSpriteColorTint>(sprite, 0.5f, Color(0, 0, 0, 1));
    Watch(*tint, log, "tint");
    tint->Execute();
    // Watch needs a handler here to log completion, so a count of one means that executing the
    // tint added none of its own.
    EXPECT_EQ(tint->CompleteEvent().Count(), 1u);
    tint->Cancel();
    EXPECT_EQ(log.TakeText(), "tint:cancel");
    app->StepFrames(4, FRAME);
    EXPECT_EQ(sprite->GetColor(), Color(0, 0, 0, 1));
    EXPECT_EQ(log.Text(), "");

    // Built while the sprite exists and executed after its object is destroyed; it completes
    // inside Execute, with no frame stepped.
    auto gone = std::make_shared<GameObjectSpriteColorTint>(sprite, 0.5f, Color(1, 1, 1, 1));
    engine::Object::DestroyImmediate(box);
    Watch(*gone, log, "gone");
    gone->Execute();
    EXPECT_EQ(log.TakeText(), "gone:complete");
}

TEST_F(SettersAndTintsTest, ASwapMovesEachObjectToWhereTheOtherWasWhenItWasBuilt) {
    GameObject* other = GameObject::Create("Other");
    other->GetTransform()->SetPosition(Vector3(0, 5, 0));
    box->GetTransform()->SetPosition(Vector3(2, 0, 0));
    auto swap = std::make_shared<GameObjectSwapPositions>(box, other, 0.5f);
    // Moved after the swap was built, to show that the destinations were fixed then: the box must
    // end at (0, 5, 0), not at (0, 9, 0).
    other->GetTransform()->SetPosition(Vector3(0, 9, 0));
    Watch(*swap, log, "swap");
    swap->Execute();
    swap.reset();
    // Three frames are 0.375 s of 0.5 s, so nothing may be logged yet; the fourth completes the
    // swap.
    app->StepFrames(3, FRAME);
    EXPECT_EQ(log.Text(), "");
    app->StepFrames(1, FRAME);
    EXPECT_EQ(log.TakeText(), "swap:complete");
    EXPECT_TRUE(Vector3::ApproximatelyEqual(box->GetTransform()->Position(), Vector3(0, 5, 0)));
    EXPECT_TRUE(Vector3::ApproximatelyEqual(other->GetTransform()->Position(), Vector3(2, 0, 0)));

    // With one partner gone, the swap completes inside Execute and creates no sub-commands. The
    // box must therefore stay where it is, which the four further frames confirm.
    auto broken = std::make_shared<GameObjectSwapPositions>(box, other, 0.5f);
    engine::Object::DestroyImmediate(other);
    Watch(*broken, log, "broken");
    broken->Execute();
    EXPECT_EQ(log.TakeText(), "broken:complete");
    EXPECT_TRUE(broken->SubCommands().empty());
    app->StepFrames(4, FRAME);
    EXPECT_TRUE(Vector3::ApproximatelyEqual(box->GetTransform()->Position(), Vector3(0, 5, 0)));
}

}  // namespace
