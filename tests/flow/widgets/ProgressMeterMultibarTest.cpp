/*
 * A progress bar made of several pooled segments is laid out, filled, resized and recoloured, with
 * the results read back from the individual meters. The fixture gives the multibar a 320 x 40
 * holder and a pool template, both of which must be set before InitializeMultibar is called. That
 * call takes the segment count, the start and end values of each segment, and the value each one
 * begins with. Amounts are spread over the segments in order, so the tests compare every segment
 * as well as the total.
 */
#include <gtest/gtest.h>

#include "commands/pools/DeltaPoolController.h"
#include "engine/core/Exceptions.h"
#include "flow/widgets/ProgressMeter.h"
#include "flow/widgets/ProgressMeterMultibar.h"
#include "tests/flow/widgets/ProgressMeterSupport.h"
#include "tests/support/ExpectThrows.h"
#include "tests/support/Near.h"

using solvane::testing::Near;

namespace {

class ProgressMeterMultibarTest : public solvane::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::RectTransform* root = solvane::testing::MakeCanvas()->GetRectTransform();
        holder = solvane::testing::MakeRect("Holder", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {320, 40});
        multibar = holder->GetGameObject()->AddComponent<ProgressMeterMultibar>();
        multibar->meterHolder = holder;
        // "Segment" is also the key under which the tests look up the pool, so the two must match.
        // The function runs when a new segment has to be made.
        multibar->progressMeterRectPrefab = DeltaPoolTemplate("Segment", [](engine::Transform* p) {
            return solvane::testing::MakeTestMeter(p, false, "Segment").meter->GetGameObject();
        });
    }

    float SegmentProgress(int index) const { return multibar->MeterAt(index)->GetProgress(); }
    // Counts the segments in use only; those returned to the pool are not included.
    int SegmentsOut() const {
        return DeltaPoolController::GetPoolForKey("Segment")->SpawnedCount();
    }

    engine::RectTransform* holder = nullptr;
    ProgressMeterMultibar* multibar = nullptr;
};

TEST_F(ProgressMeterMultibarTest, SegmentsAreLaidOutLeftToRightAcrossTheHolder) {
    multibar->InitializeMultibar(3, 0, 1, 0);
    ASSERT_EQ(multibar->Count(), 3);
    EXPECT_FLOAT_EQ(multibar->MeterWidth(), 100.0f);
    // Three segments of 100 leave 20 of the 320 units for two gaps of 10. The left edge is at
    // -160, so the first centre is -160 + 50 = -110 and the next ones follow 110 apart.
    const float centres[] = {-110.0f, 0.0f, 110.0f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* rect = static_cast<engine::RectTransform*>(multibar->MeterAt(i)->GetTransform());
        EXPECT_TRUE(Near(rect->LocalPosition(), {centres[i], 0, 0}));
        EXPECT_TRUE(Near(rect->Size(), {100, 40}));
        EXPECT_EQ(rect->GetGameObject()->Parent(), holder->GetGameObject());
        EXPECT_TRUE(rect->GetGameObject()->ActiveSelf());
    }
}

TEST_F(ProgressMeterMultibarTest, AmountsFillForwardAndEmptyBackward) {
    struct Step {
        const char* name;
        enum { Set, Add, Subtract } op;
        float amount;
        float expected[3];
    };
    // The rows run in order on one bar, and each starts from the result of the row before.
    // Subtracting 1 from {1, 1, 0.5} takes 0.5 from the last segment and the other 0.5 from the
    // middle one, giving {1, 0.5, 0}. Adding 5 then fills the 1.5 that is free and drops the rest,
    // so moving a row changes what the later ones expect.
    const Step steps[] = {
        {"set two and a half", Step::Set, 2.5f, {1, 1, 0.5f}},
        {"subtract one from the back", Step::Subtract, 1, {1, 0.5f, 0}},
        {"add past the whole bar drops the rest", Step::Add, 5, {1, 1, 1}},
        {"subtract past the whole bar empties it", Step::Subtract, 7, {0, 0, 0}},
        {"add fills from the front", Step::Add, 1.25f, {1, 0.25f, 0}},
        {"set replaces what was there", Step::Set, 0.5f, {0.5f, 0, 0}},
    };
    multibar->InitializeMultibar(3, 0, 1, 0);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.op == Step::Set)
            multibar->SetAmount(s.amount);
        else if (s.op == Step::Add)
            multibar->AddAmount(s.amount, true);
        else
            multibar->SubtractAmount(s.amount, true);
        float total = 0;
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(SegmentProgress(i), s.expected[i]) << "segment " << i;
            total += s.expected[i];
        }
        EXPECT_FLOAT_EQ(multibar->TotalCurrentProgress(), total);
    }
}

TEST_F(ProgressMeterMultibarTest, ResizingReturnsAndReusesPooledSegments) {
    multibar->InitializeMultibar(4, 0, 1, 0);
    ProgressMeter* first = multibar->MeterAt(0);
    ProgressMeter* fourth = multibar->MeterAt(3);
    // A smaller count gives back segments from the end and restarts the rest at the new value. The
    // final 1 starts both segments full, hence the total of 2, and the width becomes (320 - 10) /
    // 2 = 155.
    multibar->InitializeMultibar(2, 0, 1, 1);
    EXPECT_EQ(multibar->Count(), 2);
    EXPECT_EQ(SegmentsOut(), 2);
    EXPECT_FALSE(fourth->GetGameObject()->ActiveSelf()) << "a returned segment is idle";
    EXPECT_EQ(multibar->MeterAt(0), first) << "the remaining segments stay in place";
    EXPECT_FLOAT_EQ(multibar->MeterWidth(), 155.0f);
    EXPECT_FLOAT_EQ(multibar->TotalCurrentProgress(), 2.0f);
    multibar->InitializeMultibar(3, 0, 1, 0);
    EXPECT_EQ(SegmentsOut(), 3);
    // Three segments in use plus one idle in the pool make the four built by the first call.
    const int made = SegmentsOut() + DeltaPoolController::GetPoolForKey("Segment")->Size();
    EXPECT_EQ(made, 4) << "a new segment comes from the pool, nothing new is made";
    // A negative count is treated as zero and empties the bar.
    multibar->ResizeMultibar(-1);
    EXPECT_EQ(multibar->Count(), 0);
}

TEST_F(ProgressMeterMultibarTest, BadValuesFailInTheFirstSegment) {
    solvane::testing::ExpectThrows<engine::ArgumentException>(
        [&] { multibar->InitializeMultibar(2, 1, 1, 1); },
        "The startValue needs to be less than endValue.");
}

TEST_F(ProgressMeterMultibarTest, RecolouringShowsAtTheNextStyleUpdate) {
    const engine::Color green{0.1f, 0.9f, 0.3f, 1.0f};
    const engine::Color pale{0.7f, 1.0f, 0.8f, 1.0f};
    multibar->InitializeMultibar(2, 0, 1, 0);
    multibar->StyleMeterColors(green, pale);
    ProgressMeter* segment = multibar->MeterAt(1);
    // Restyling alone leaves the fill white; the new colour appears with the SetAmount call that
    // follows.
    EXPECT_TRUE(Near(segment->progressMeter->GetColor(), engine::Color::White()));
    multibar->SetAmount(2);
    EXPECT_TRUE(Near(segment->progressMeter->GetColor(), green)) << "full uses the same colour";
    multibar->SetAmount(0.5f);
    EXPECT_TRUE(Near(multibar->MeterAt(0)->progressMeter->GetColor(), green));
}

}  // namespace
