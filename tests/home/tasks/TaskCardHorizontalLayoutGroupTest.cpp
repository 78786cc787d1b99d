/*
 * Checks where the row's layout puts its cards and how it moves them there. The fixture opens a
 * home screen and adds a row of known width; Fill then moves the bar's cards into it, so real
 * cards are measured against positions worked out by hand. The first test reads target positions
 * alone, while the other two call Rearrange, once placing directly and once animating over stepped
 * frames.
 */
#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/home/tasks/TaskFixture.h"

namespace {

using Style = TaskCardHorizontalLayoutGroup::DistributionStyle;
using solvane::testing::TaskFixture;

// With cards of 182 and a side padding of 20, the first centre lies at 91 + 20 = 111 and the
// spread is 600 - 182 - 40 = 378, which puts the last centre at 489.
constexpr float ROW_WIDTH = 600.0f;
constexpr float CARD = TaskCard::SMALL_SIDE;
// The first card's centre: half a card and the side padding from the row's left edge.
constexpr float FIRST = CARD * 0.5f + TaskCardHorizontalLayoutGroup::SIDE_PADDING;
// What the cards can spread over: the row less a card and a padding on each side.
constexpr float SPREAD = ROW_WIDTH - CARD - 2.0f * TaskCardHorizontalLayoutGroup::SIDE_PADDING;

class TaskCardHorizontalLayoutGroupTest : public TaskFixture {
protected:
    void SetUp() override {
        TaskFixture::SetUp();
        MakeSaga({{1, PlainTask("task_a")},
                  {2, PlainTask("task_b")},
                  {3, PlainTask("task_c")},
                  {4, PlainTask("task_d")}});
        OpenHome();
        // A row of its own, ROW_WIDTH wide, holding the bar's cards.
        engine::GameObject* object =
            engine::GameObject::CreateWith<engine::RectTransform>("Row", bar->GetTransform());
        static_cast<engine::RectTransform*>(object->GetTransform())->SetSizeDelta({ROW_WIDTH, CARD});
        row = object->AddComponent<TaskCardHorizontalLayoutGroup>();
        row->InitTaskCardLayoutGroup(CARD);
    }
    void Fill(int count, Style style) {
        // The first call empties the bar's front row into cards; a later call finds that row empty
        // and reuses the same cards in the same order. The index below is not checked, so count
        // must not exceed what was taken.
        while (TaskCard* card = bar->FrontContainer()->PopCard())
            cards.push_back(card);
        row->SetDistributionStyle(style);
        for (int i = 0; i < count; ++i)
            row->PushCard(cards[static_cast<std::size_t>(i)]);
    }

    TaskCardHorizontalLayoutGroup* row = nullptr;
    std::vector<TaskCard*> cards;
};

TEST_F(TaskCardHorizontalLayoutGroupTest, EachStylePlacesTheCardsAlongTheRow) {
    // The second of three cards is halfway along, which on a quarter sine wave is 45 degrees: sin
    // 45 = 0.707, so it stands at 111 + 267.3 = 378.3, against 300 when spread evenly.
    const float sine45 = std::sin(std::numbers::pi_v<float> / 4.0f);
    struct Case {
        const char* name;
        Style style;
        std::vector<float> xs;
    };
    const Case cases[] = {
        {"sine, three cards bunch toward the end",
         Style::SineCurve,
         {FIRST, FIRST + SPREAD * sine45, FIRST + SPREAD}},
        {"evenly, three cards", Style::Evenly, {FIRST, FIRST + SPREAD / 2, FIRST + SPREAD}},
        {"fixed distance of 20, three cards", Style::FixedDist, {FIRST, FIRST + 20, FIRST + 40}},
        {"sine, one card", Style::SineCurve, {FIRST}},
        {"evenly, one card", Style::Evenly, {FIRST}},
        {"fixed distance, one card", Style::FixedDist, {FIRST}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(static_cast<int>(c.xs.size()), c.style);
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            const engine::Vector3 at = row->GetCardTargetPosition(static_cast<int>(i));
            EXPECT_NEAR(at.x, c.xs[i], 1e-3) << "card " << i;
            EXPECT_FLOAT_EQ(at.y, 0.0f);
        }
        // The target positions depend on how many cards the row holds, so it must be empty again
        // before the next case fills it.
        while (row->PopCard()) {
        }
    }
    // The sine row of 600 with cards of 182: 378 to spread, the middle card at 267.3.
    EXPECT_NEAR(SPREAD * sine45, 267.29f, 0.01f);
}

TEST_F(TaskCardHorizontalLayoutGroupTest, ARearrangePlacesAtOnceWithTheFirstCardOnTop) {
    Fill(3, Style::Evenly);
    // No frame is stepped after Fill in this test, so the positions must be set within the call
    // itself.
    row->Rearrange(false);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(cards[i]->GetTransform()->LocalPosition().x, row->GetCardTargetPosition(i).x,
                    1e-3);
        EXPECT_TRUE(cards[i]->GetGameObject()->ActiveSelf());
    }
    // Drawn in sibling order: the first card last, over the others.
    EXPECT_GT(cards[0]->GetTransform()->GetSiblingIndex(),
              cards[1]->GetTransform()->GetSiblingIndex());
    EXPECT_GT(cards[1]->GetTransform()->GetSiblingIndex(),
              cards[2]->GetTransform()->GetSiblingIndex());

    // Unchanged rows are left alone.
    cards[0]->GetTransform()->SetLocalPosition({-1.0f, 0.0f, 0.0f});
    row->Rearrange(false);
    EXPECT_FLOAT_EQ(cards[0]->GetTransform()->LocalPosition().x, -1.0f);
}

TEST_F(TaskCardHorizontalLayoutGroupTest, AnAnimatedRearrangeStartsEachCardATenthLater) {
    Fill(3, Style::Evenly);
    // All start 500 below the row, so y tells how far each has come.
    for (TaskCard* card : cards)
        card->GetTransform()->SetLocalPosition({0.0f, -500.0f, 0.0f});
    row->Rearrange(true);
    auto y = [this](int i) { return cards[i]->GetTransform()->LocalPosition().y; };
    // Time enough for the first card's move alone: the third sets out two staggers later, and the
    // second wait below gives it just that much more.
    StepFor(TaskCardHorizontalLayoutGroup::MOVE_DURATION + 0.02);
    EXPECT_NEAR(y(0), 0.0f, 1e-3) << "the first card is there";
    EXPECT_LT(y(2), -1.0f) << "the last is still on its way";
    StepFor(2 * TaskCardHorizontalLayoutGroup::STAGGER);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(y(i), 0.0f, 1e-3);
        EXPECT_NEAR(cards[i]->GetTransform()->LocalPosition().x, row->GetCardTargetPosition(i).x,
                    1e-3);
    }
}

}  // namespace
