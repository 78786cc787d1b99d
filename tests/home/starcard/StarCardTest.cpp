/*
 * Follows the star card through its cycle by pressing the factory's button and advancing engine
 * time. One press reveals a star, the next sends it flying, and its arrival punches the next slot.
 * The fifth arrival starts a timed hide, after which a press brings the card back empty. The waits
 * build on each other, so each check depends on the time spent by the steps before it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "home/starcard/HappyStar.h"
#include "home/starcard/HappyStarFactory.h"
#include "home/starcard/StarCard.h"
#include "home/starcard/StarCardPunchTallyRoot.h"
#include "home/starcard/StarCardTemplates.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Near.h"

using solvane::testing::Near;
using State = HappyStarFactory::HappyStarState;

namespace {

// One frame at 60 per second, added to waits so that a change due exactly at the end of a span has
// been processed.
constexpr double FRAME = 1.0 / 60.0;
// Away from the origin, so that a star revealed at the centre cannot be mistaken for one that is
// already at its slot.
const engine::Vector3 CARD_AT{2.0f, -3.0f, 0.0f};
// The slots drop one after another; the last has landed this long after the
// fifth star arrives.
constexpr float DROP_END = StarCard::TALLY_DROP_STAGGER * (StarCardTemplates::SLOT_COUNT - 1) +
                           StarCard::TALLY_DROP_SECONDS;

class StarCardTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        parts = StarCardTemplates::Build(nullptr, CARD_AT);
        Step();
    }
    void Advance(double seconds) { app->AdvanceTo(engine::Time::ElapsedTimeAsDouble() + seconds); }
    // The frame after the click lets its effects take hold before a test looks at them.
    void Press() {
        parts.factory->OnStarButtonClick();
        Step();
    }
    // Reveals a star and sends it, waiting for it to arrive.
    void SendOneStar() {
        Press();
        Press();
        Advance(HappyStar::FLIGHT_SECONDS + 3 * FRAME);
    }
    // Lists the slots by index, so one comparison shows both how many are punched and which ones.
    std::vector<bool> Punched() const {
        std::vector<bool> punched;
        for (int i = 0; i < parts.card->TotalStars(); ++i)
            punched.push_back(parts.card->TallyAt(i)->IsStarTallyCompleted());
        return punched;
    }
    // The sprite has its own transform, and it is the sprite's position and scale that show where
    // the flying star is.
    engine::Transform* StarSprite() const { return parts.star->happyStarSprite->GetTransform(); }

    solvane::testing::ScopedResourceRoots roots;
    StarCardTemplates::Parts parts;
};

TEST_F(StarCardTest, PairsOfPressesPunchTheSlotsInOrderAndAFullCardHides) {
    ASSERT_EQ(parts.card->TotalStars(), StarCardTemplates::SLOT_COUNT);
    for (int star = 0; star < 5; ++star) {
        SCOPED_TRACE(star);
        // Taken before the presses, as the target against which the landing is measured later.
        const engine::Vector3 slot = parts.card->TallyAt(star)->GetTransform()->Position();
        EXPECT_TRUE(Near(parts.card->GetNextStarPosition(), slot));

        Press();
        EXPECT_EQ(parts.factory->CurrentState(), State::Revealed);
        EXPECT_TRUE(parts.star->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(Near(StarSprite()->Position(), {0, 0, 0})) << "revealed at the centre";
        Press();
        EXPECT_EQ(parts.factory->CurrentState(), State::MovingToTarget);
        Press();  // ignored while the star flies
        EXPECT_EQ(parts.factory->CurrentState(), State::MovingToTarget);
        // The count is still the old one, because a slot is punched when the star arrives and not
        // when it is sent.
        EXPECT_EQ(parts.card->NumberOfCompletedStars(), star);
        // Three spare frames beyond the flight leave room for the arrival to be handled.
        Advance(HappyStar::FLIGHT_SECONDS + 3 * FRAME);

        EXPECT_EQ(parts.factory->CurrentState(), State::HiddenStart);
        EXPECT_EQ(parts.card->NumberOfCompletedStars(), star + 1);
        EXPECT_TRUE(parts.card->TallyAt(star)->IsStarTallyCompleted()) << "in slot order";
        // It lands on the slot, just in front of it, turned and shrunk.
        EXPECT_TRUE(Near(StarSprite()->Position(),
                         slot - engine::Vector3{0, 0, parts.star->ZDistanceToTrailRenderer()},
                         1e-3f));
        // The star arrives at 0.55 of full size on every axis. The tolerance allows for rounding
        // at the end of the animation.
        EXPECT_TRUE(Near(StarSprite()->LocalScale(), engine::Vector3{0.55f, 0.55f, 0.55f}, 1e-3f));
        EXPECT_FALSE(parts.star->happyStarSprite->Enabled()) << "hidden on arrival";
    }

    // The loop's fifth star filled the card, and its arrival alone has started the hide.
    EXPECT_TRUE(parts.card->isHideAnimationPlaying());
    EXPECT_TRUE(
        Near(parts.card->GetNextStarPosition(), parts.card->TallyAt(0)->GetTransform()->Position()))
        << "a full card points at its first slot";
    // The visible effect of a press would be a revealed star. The check excludes that combination,
    // since the star's object may still be active from its last flight.
    Press();
    EXPECT_FALSE(parts.star->GetGameObject()->ActiveSelf() &&
                 parts.factory->CurrentState() == State::Revealed)
        << "a press during the hide is ignored";
    EXPECT_EQ(parts.factory->CurrentState(), State::HiddenStart);

    // With five slots the last one starts after four staggers and then needs one full drop. The
    // extra frame puts the check just past the landing.
    Advance(DROP_END + FRAME);
    EXPECT_FLOAT_EQ(parts.card->TallyAt(4)->GetTransform()->LocalPosition().y,
                    -StarCard::TALLY_DROP)
        << "dropped";
    EXPECT_FALSE(parts.card->completedCopy->ActiveSelf());
    // From here each wait continues from the previous one: the copy appears, then the card hides,
    // and last the copy goes.
    Advance(StarCard::COPY_AFTER_SECONDS + FRAME);
    EXPECT_TRUE(parts.card->completedCopy->ActiveSelf());
    Advance(StarCard::HIDE_AFTER_SECONDS + FRAME);
    EXPECT_FALSE(parts.card->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Punched(), std::vector<bool>(5, false)) << "emptied as they are hidden";
    Advance(StarCard::COPY_SHOWN_SECONDS + FRAME);
    EXPECT_FALSE(parts.card->completedCopy->ActiveSelf());
    // The hide counts as playing until the copy has gone, which is later than the moment the card
    // itself disappears.
    EXPECT_FALSE(parts.card->isHideAnimationPlaying());

    // The next press shows the card again, empty, its slots back in place.
    Press();
    EXPECT_TRUE(parts.card->GetGameObject()->ActiveSelf());
    EXPECT_EQ(parts.factory->CurrentState(), State::Revealed);
    // The slot had been moved down by the drop, so a height of 0 shows that it was put back and
    // not just made visible.
    EXPECT_FLOAT_EQ(parts.card->TallyAt(4)->GetTransform()->LocalPosition().y, 0.0f);
    Press();
    Advance(HappyStar::FLIGHT_SECONDS + 3 * FRAME);
    EXPECT_EQ(Punched(), (std::vector<bool>{true, false, false, false, false}));
}

TEST_F(StarCardTest, AStarAddedToAFullCardStartsItAgain) {
    // Fills the slots directly, past the card's own handling of an added star, so the card is full
    // without a hide having begun.
    for (int i = 0; i < 5; ++i)
        parts.card->TallyAt(i)->CompleteTally();
    // There is no empty slot for this star, so the card is cleared first and the star goes into
    // slot 0.
    parts.card->OnStarAddedToCard();
    EXPECT_EQ(Punched(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_FALSE(parts.card->isHideAnimationPlaying());
}

}  // namespace
