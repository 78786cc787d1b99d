/*
 * Tweens component values that are looked up by name, and values reached through getter and setter
 * functions. Set-up registers the properties of two small components, and Tweens::Property then
 * finds the entry that fits the name, the object's class and the value type, or throws. The tests
 * rely on a value being read when its tween starts and written at each step. An accessor's owner
 * decides whether its functions may be called at all.
 */
#include "engine/tween/TweenProperties.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Exceptions.h"
#include "tests/engine/tween/TweenFixture.h"
#include "tests/support/ExpectThrows.h"

namespace engine::testing {
namespace {

using solvane::testing::ExpectThrows;

// Components that register named properties the way engine components do.
class Dimmer : public Component {
public:
    Color tint = Color(0.2f, 0.4f, 0.6f, 1.0f);
    float volume = 1.0f;
};

// Registers nothing of its own, yet the tests tween it by name, so a lookup has to accept
// properties registered for a base class.
class FancyDimmer final : public Dimmer {};

class Gauge final : public Component {
public:
    float fill = 0.0f;
};

void RegisterTestProperties() {
    // One colour registration provides two properties: "color" for the whole value and "alpha" for
    // its last channel as a float.
    TweenProperties::RegisterColor<Dimmer>(
        "Dimmer", [](const Dimmer& d) { return d.tint; },
        [](Dimmer& d, const Color& c) { d.tint = c; });
    TweenProperties::Register<Dimmer, float>(
        "volume", "Dimmer", [](const Dimmer& d) { return d.volume; },
        [](Dimmer& d, const float& v) { d.volume = v; });
    TweenProperties::Register<Gauge, float>(
        "fillAmount", "Gauge", [](const Gauge& g) { return g.fill; },
        [](Gauge& g, const float& v) { g.fill = v; });
}

class TweenPropertiesTest : public TweenFixture {
protected:
    void SetUp() override {
        TweenFixture::SetUp();
        // Runs again before each test, so registering the same name for the same class a second
        // time has to be accepted.
        RegisterTestProperties();
        dimmer = object->AddComponent<FancyDimmer>();
        gauge = object->AddComponent<Gauge>();
    }

    template <typename T>
    std::shared_ptr<ValueTween<T>> Linear(std::shared_ptr<ValueTween<T>> tween) {
        tween->SetEase(EaseType::Linear);
        return tween;
    }

    Dimmer* dimmer = nullptr;
    Gauge* gauge = nullptr;
};

TEST_F(TweenPropertiesTest, FloatAndColourPropertiesByName) {
    auto volume = Linear(Tweens::Property<float>(dimmer, "volume", 0.0f, 0.5f));
    auto fill = Linear(Tweens::Property<float>(gauge, "fillAmount", 1.0f, 0.5f));
    auto colour = Linear(Tweens::Property<Color>(dimmer, "color", Color(1, 1, 1, 0), 0.5f));
    // The tweens have different value types and therefore different classes; base pointers let one
    // loop play them all.
    for (auto* tween : {static_cast<Tween*>(volume.get()), static_cast<Tween*>(fill.get()),
                        static_cast<Tween*>(colour.get())}) {
        tween->Play();
    }
    Frames(16);
    EXPECT_FLOAT_EQ(dimmer->volume, 0.5f);
    EXPECT_FLOAT_EQ(gauge->fill, 0.5f);
    // Each channel is halfway to its own target: 0.2 to 1 gives 0.6, 0.4 to 1 gives 0.7, 0.6 to 1
    // gives 0.8, and alpha 1 to 0 gives 0.5.
    EXPECT_TRUE(Color::ApproximatelyEqual(dimmer->tint, Color(0.6f, 0.7f, 0.8f, 0.5f)));
    Frames(16);
    EXPECT_EQ(dimmer->volume, 0.0f);
    EXPECT_EQ(gauge->fill, 1.0f);
    EXPECT_EQ(dimmer->tint, Color(1, 1, 1, 0));
    EXPECT_EQ(fill->TargetTypeName(), "Gauge");
}

TEST_F(TweenPropertiesTest, AlphaChangesOnlyTheAlphaChannel) {
    auto alpha = Linear(Tweens::Property<float>(dimmer, "alpha", 0.0f, 0.5f));
    alpha->Play();
    Frames(16);
    // Someone else recolours the sprite halfway: the alpha tween keeps that colour.
    dimmer->tint = Color(1, 0, 0, dimmer->tint.a);
    Frames(16);
    // Red survives because each alpha step reads the current colour and replaces one channel; a
    // colour remembered from the start would bring the old tint back.
    EXPECT_EQ(dimmer->tint, Color(1, 0, 0, 0));
}

TEST_F(TweenPropertiesTest, RelativeColourAddsPerChannel) {
    dimmer->tint = Color(0.5f, 0.5f, 0.5f, 1);
    auto tint = Linear(Tweens::Property<Color>(dimmer, "color", Color(0.25f, 0, 0, 0), 0.25f));
    tint->SetRelative(true);
    tint->Play();
    Frames(16);
    // The given colour is an offset here, so only red changes, from 0.5 to 0.75, and the zeros
    // leave the other channels and alpha as they were.
    EXPECT_EQ(dimmer->tint, Color(0.75f, 0.5f, 0.5f, 1));
}

TEST_F(TweenPropertiesTest, UnknownNamesAndMissingPropertiesAreErrors) {
    EXPECT_THROW(Tweens::Property<float>(dimmer, "alpah", 0.0f, 1.0f), ArgumentException);
    // The name is checked even when there is no object; a null target is accepted only with a
    // known name.
    EXPECT_THROW(Tweens::Property<float>(nullptr, "size", 0.0f, 1.0f), ArgumentException);
    // Known names the object's class never registered, or of another value type.
    EXPECT_THROW(Tweens::Property<float>(gauge, "volume", 0.0f, 1.0f), ArgumentException);
    // The registration is for float, and asking for the same name as int does not convert.
    EXPECT_THROW(Tweens::Property<int>(dimmer, "volume", 0, 1.0f), ArgumentException);
    EXPECT_THROW(Tweens::Property<float>(transform, "alpha", 0.0f, 1.0f), ArgumentException);
    if (const auto error = ExpectThrows<ArgumentException>(
            [&] { Tweens::Property<float>(gauge, "color", 0.0f, 1.0f); }, "'color'")) {
        // The message has to name both the object and the property, so that a failing call can be
        // traced in a scene.
        EXPECT_NE(std::string(error->what()).find("Mover"), std::string::npos) << error->what();
        EXPECT_NE(std::string(error->what()).find("'color'"), std::string::npos) << error->what();
    }
    // A name outside the known set cannot be registered either. The outer parentheses keep the
    // comma in the template arguments from splitting the macro's argument.
    EXPECT_THROW(
        (TweenProperties::Register<Gauge, float>(
            "width", "Gauge", [](const Gauge&) { return 0.0f; }, [](Gauge&, const float&) {})),
        ArgumentException);

    EXPECT_TRUE(TweenProperties::Has<float>(gauge, "fillAmount"));
    EXPECT_FALSE(TweenProperties::Has<float>(gauge, "alpha"));
    EXPECT_FALSE(TweenProperties::Has<float>(nullptr, "alpha"));
}

TEST_F(TweenPropertiesTest, ANullTargetGivesATweenWithoutTarget) {
    auto tween = Tweens::Property<float>(nullptr, "alpha", 0.0f, 0.25f);
    EXPECT_FALSE(tween->HasTarget());
    EXPECT_EQ(tween->TargetName(), "");
}

TEST_F(TweenPropertiesTest, ADestroyedOwnerIsNeverReadOrWrittenAgain) {
    // Counting the calls shows that the functions are not even entered after the owner dies; they
    // hold a raw pointer that would dangle.
    int reads = 0;
    int writes = 0;
    Gauge* other = GameObject::Create("Other")->AddComponent<Gauge>();
    auto tween = Linear(Tweens::Value<float>({other,
                                              [&, other] {
                                                  ++reads;
                                                  return other->fill;
                                              },
                                              [&, other](const float& v) {
                                                  ++writes;
                                                  other->fill = v;
                                              },
                                              "Gauge"},
                                             1.0f, 0.5f));
    tween->Play();
    Frames(4);
    const int readsBefore = reads;
    const int writesBefore = writes;
    // Four frames make one read, for the start value, and four writes, one per step.
    EXPECT_EQ(readsBefore, 1);
    EXPECT_EQ(writesBefore, 4);
    EXPECT_EQ(tween->TargetName(), "Other");

    Object::DestroyImmediate(other->GetGameObject());
    // More than the 28 frames that remain, so the tween passes its end by time, and Complete is
    // then called on top.
    Frames(32);
    tween->Complete();
    EXPECT_EQ(reads, readsBefore);
    EXPECT_EQ(writes, writesBefore);
}

TEST_F(TweenPropertiesTest, IntegerTweensRoundToTheNearestValue) {
    int score = 0;
    auto tween = Linear(Tweens::Value<int>(
        {gauge, [&] { return score; }, [&](const int& v) { score = v; }, "Score"}, 10, 1.0f));
    tween->Play();
    Frames(16);
    EXPECT_EQ(score, 3);  // 2.5 rounds away from zero
    Frames(16);
    // Halfway is exactly 5. Rounding applies to each written value and does not build up, or the 3
    // written earlier would shift this result.
    EXPECT_EQ(score, 5);
    Frames(32);
    EXPECT_EQ(score, 10);
}

TEST_F(TweenPropertiesTest, AlphaOfAnyColourAccessor) {
    // The owner and the colour's holder need not be the same: gauge is watched for its lifetime
    // while the functions reach into dimmer.
    auto alpha = Linear(Tweens::Alpha({gauge, [this] { return dimmer->tint; },
                                       [this](const Color& c) { dimmer->tint = c; }, "Tint"},
                                      0.0f, 0.25f));
    alpha->Play();
    Frames(16);
    EXPECT_EQ(dimmer->tint, Color(0.2f, 0.4f, 0.6f, 0));
    // Missing functions are refused when the tween is built, not at its first step.
    EXPECT_THROW(Tweens::Alpha({gauge, nullptr, nullptr, "Tint"}, 0.0f, 1.0f),
                 ArgumentNullException);
}

}  // namespace
}  // namespace engine::testing
