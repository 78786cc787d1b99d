/*
 * Pins four board enums: the helper takes the values EnumUtils lists for a type and compares
 * number and name, position by position, with a table written out by hand, so a member that is
 * added, dropped, renumbered or renamed fails until the table follows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/model/AttackType.h"
#include "board/model/DizDirection.h"
#include "board/model/SpawnOption.h"
#include "board/model/SpreadableType.h"
#include "foundation/text/EnumUtils.h"

using KeloUtilities::EnumUtils;

namespace {

// Values are stored in content, so every member's value and name is pinned.
template <typename T>
void ExpectMembers(const std::vector<std::pair<int, std::string>>& expected) {
    const std::vector<T> values = EnumUtils::GetValues<T>();
    // ASSERT, since the loop runs to the length of expected and would read past the end of a
    // shorter values list.
    ASSERT_EQ(values.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(static_cast<int>(values[i]), expected[i].first);
        EXPECT_EQ(EnumUtils::ToString(values[i]), expected[i].second);
    }
}

TEST(PlainEnumsTest, MembersAndNames) {
    ExpectMembers<AttackType>(
        {{0, "None"}, {1, "Undefined"}, {2, "Match"}, {3, "PowerUp"}, {4, "DoubleTap"}});
    ExpectMembers<DizDirection>({{0, "None"}, {1, "Horizontal"}, {2, "Vertical"}, {3, "Cross"}});
    ExpectMembers<SpreadableType>({{0, "Soil"}, {1, "Grass"}, {2, "GrassedPowerUp"}});
    ExpectMembers<SpawnOption>(
        {{0, "StandardColors_4"}, {1, "StandardColors_5"}, {2, "StandardColors_6"}});
}

}  // namespace
