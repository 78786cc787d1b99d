/*
 * Checks how the three descriptor families (diz, tile and board space) behave as values, and the
 * board cell that holds one of each. Most tests build their own values, change one field and look
 * at what that does to equality, hash or text. The last tests turn to moving data: copying from
 * one descriptor to another, the contents of a default cell, and the after-load step that carries
 * values from old fields into the current ones. That step treats spaces and tiles by opposite
 * rules, so a change to one should not be copied blindly to the other.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "board/level/BoardCell.h"
#include "board/level/BoardSpaceDescriptor.h"
#include "board/level/DizDescriptor.h"
#include "board/level/TileDescriptor.h"
#include "engine/core/Exceptions.h"

using T = BoardItemType;
using C = DizColor;

namespace {

// The constructor takes kind and colour, so health and direction are assigned afterwards. With
// both left out the result has health 0 and no direction.
DizDescriptor Diz(T kind, C color, int health = 0, DizDirection direction = DizDirection::None) {
    DizDescriptor diz(kind, color);
    diz.health = health;
    diz.direction = direction;
    return diz;
}

// Works from one base value. Editor fields are changed together and must leave equality and hash
// alone; then each compared field is changed by itself and must alter both.
TEST(DescriptorTest, DizEqualityComparesKindColourHealthAndDirectionOnly) {
    const DizDescriptor base = Diz(T::MeteorDiz, C::Red, 1, DizDirection::Vertical);
    DizDescriptor editorOnly = base;
    editorOnly.SetPaintedTypeName("MeteorDiz");
    editorOnly.SetUsesBasicColors(false);
    editorOnly.SetUsesRandomColors(false);
    EXPECT_EQ(base, editorOnly);
    EXPECT_EQ(base.GetHashCode(), editorOnly.GetHashCode());

    struct Case {
        const char* what;
        DizDescriptor other;
    };
    const Case different[] = {
        {"kind", Diz(T::ClassicDiz, C::Red, 1, DizDirection::Vertical)},
        {"colour", Diz(T::MeteorDiz, C::Blue, 1, DizDirection::Vertical)},
        {"health", Diz(T::MeteorDiz, C::Red, 2, DizDirection::Vertical)},
        {"direction", Diz(T::MeteorDiz, C::Red, 1, DizDirection::Horizontal)},
    };
    for (const Case& c : different) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(base, c.other);
        // Unequal values may share a hash in general. These pairs are required to differ, so a new
        // hash formula has to keep at least these values apart.
        EXPECT_NE(base.GetHashCode(), c.other.GetHashCode());
    }
}

TEST(DescriptorTest, TileAndSpaceEquality) {
    TileDescriptor ice(T::IceTile);
    ice.health = 2;
    TileDescriptor colouredIce = ice;
    colouredIce.color = C::Red;  // tiles are colourless: the colour does not count
    EXPECT_EQ(ice, colouredIce);
    EXPECT_EQ(ice.GetHashCode(), colouredIce.GetHashCode());
    // Keeps the health its constructor gives it, which is not the 2 set on the other tile. Health
    // therefore counts for tiles, although colour does not.
    TileDescriptor weakerIce(T::IceTile);
    EXPECT_NE(ice, weakerIce);
    EXPECT_NE(ice, TileDescriptor(T::BlockTile));

    BoardSpaceDescriptor soil(T::SoilSpace);
    EXPECT_EQ(soil, BoardSpaceDescriptor(T::SoilSpace));
    EXPECT_NE(soil, BoardSpaceDescriptor(T::GrassSpace));
}

TEST(DescriptorTest, DifferentFamiliesAreNeverEqual) {
    // The same fields in descriptors of different concrete types.
    const DizDescriptor diz(T::None);
    const TileDescriptor tile(T::None);
    const BoardSpaceDescriptor space(T::None);
    // Base pointers make Equals compare across concrete types, where the kind alone (None in all
    // three) cannot tell them apart.
    const BoardItemDescriptor* all[] = {&diz, &tile, &space};
    // Runs the nine ordered pairs, so Equals is tried in both directions. The right-hand `a == b`
    // compares addresses: it is true for the three pairs of an object with itself, and the other
    // six must be unequal.
    for (const BoardItemDescriptor* a : all)
        for (const BoardItemDescriptor* b : all)
            EXPECT_EQ(a->Equals(*b), a == b) << a->ToString() << " / " << b->ToString();
}

// The hash's contract, not its formula: equal descriptors hash alike, and a
// change of any field that takes part in equality changes the hash.
TEST(DescriptorTest, HashesFollowEquality) {
    const DizDescriptor base = Diz(T::MeteorDiz, C::Red, 1, DizDirection::Vertical);
    EXPECT_EQ(base.GetHashCode(),
              Diz(T::MeteorDiz, C::Red, 1, DizDirection::Vertical).GetHashCode());
    struct Case {
        const char* name;
        DizDescriptor changed;
    };
    const Case cases[] = {
        {"kind", Diz(T::BlackholeDiz, C::Red, 1, DizDirection::Vertical)},
        {"colour", Diz(T::MeteorDiz, C::Blue, 1, DizDirection::Vertical)},
        {"health", Diz(T::MeteorDiz, C::Red, 2, DizDirection::Vertical)},
        {"direction", Diz(T::MeteorDiz, C::Red, 1, DizDirection::Horizontal)},
        // Large fields wrap in 32 bits instead of overflowing.
        {"all colours and a large health",
         Diz(T::MeteorDiz, C::ALL_COLORS, 1 << 30, DizDirection::Cross)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(c.changed.GetHashCode(), base.GetHashCode());
    }

    TileDescriptor ice(T::IceTile);
    TileDescriptor thicker(T::IceTile);
    thicker.health = 2;
    // Two separately built ice tiles must hash alike, which fails if the hash takes in an address
    // or an unset field.
    EXPECT_EQ(ice.GetHashCode(), TileDescriptor(T::IceTile).GetHashCode());
    EXPECT_NE(ice.GetHashCode(), thicker.GetHashCode());
    EXPECT_NE(BoardSpaceDescriptor(T::SoilSpace).GetHashCode(),
              BoardSpaceDescriptor(T::GrassSpace).GetHashCode());

    // Needs a std::hash for DizDescriptor that agrees with its operator==. The two equal red
    // entries collapse into one, so red and blue remain and the size is 2.
    std::unordered_set<DizDescriptor> set{Diz(T::ClassicDiz, C::Red), Diz(T::ClassicDiz, C::Red),
                                          Diz(T::ClassicDiz, C::Blue)};
    EXPECT_EQ(set.size(), 2u);
}

// The whole string is pinned, brackets and spacing included: the family name, then the member name
// of the kind.
TEST(DescriptorTest, TextForm) {
    EXPECT_EQ(TileDescriptor(T::IceTile).ToString(), "[TileDescriptor: Type=IceTile]");
    EXPECT_EQ(DizDescriptor(T::ClassicDiz).ToString(), "[DizDescriptor: Type=ClassicDiz]");
    EXPECT_EQ(BoardSpaceDescriptor(T::GapSpace).ToString(),
              "[BoardSpaceDescriptor: Type=GapSpace]");
}

TEST(DescriptorTest, CopyFromTakesEveryFieldOfItsFamily) {
    DizDescriptor source = Diz(T::MeteorDiz, C::Green, 3, DizDirection::Horizontal);
    source.SetPaintedTypeName("MeteorDiz");
    source.SetUsesBasicColors(false);
    DizDescriptor copy;
    copy.CopyFrom(source);
    EXPECT_EQ(copy, source);
    // Equality ignores the editor fields, so a copy that lost them would still pass the check
    // above. They are read back one by one for that reason.
    EXPECT_EQ(copy.PaintedTypeName(), "MeteorDiz");
    EXPECT_FALSE(copy.UsesBasicColors());
    EXPECT_TRUE(copy.UsesRandomColors());

    // The rule is one-sided. A diz refuses a tile as its source, while the tile further down
    // accepts a diz and ends up with its kind and its health of 3.
    EXPECT_THROW(copy.CopyFrom(TileDescriptor(T::IceTile)), engine::ArgumentException);
    EXPECT_EQ(copy, source);  // a refused copy changes nothing

    TileDescriptor tile;
    tile.CopyFrom(source);  // the common fields copy across families
    EXPECT_EQ(tile.boardItemType, T::MeteorDiz);
    EXPECT_EQ(tile.health, 3);
}

TEST(DescriptorTest, DefaultCell) {
    const BoardCell cell = BoardCell::DefaultCell();
    EXPECT_EQ(cell.diz, DizDescriptor(T::ClassicDiz, C::Random));
    EXPECT_EQ(cell.tile.boardItemType, T::None);
    EXPECT_EQ(cell.space, BoardSpaceDescriptor(T::EmptyBoardSpace));
    // With the old field empty and a space present, OnAfterLoad has nothing to carry over in a
    // default cell.
    EXPECT_EQ(cell.boardSpace, T::None);
}

TEST(DescriptorTest, AfterLoadMigrations) {
    struct SpaceCase {
        T space;
        T legacy;
        T expected;
    };
    const SpaceCase spaces[] = {
        {T::None, T::SoilSpace, T::SoilSpace},
        {T::None, T::GrassSpace, T::GrassSpace},
        {T::EmptyBoardSpace, T::SoilSpace, T::EmptyBoardSpace},  // a present space wins
        {T::GapSpace, T::None, T::GapSpace},
        {T::None, T::None, T::None},  // nothing to take: left for validation to refuse
    };
    // The old boardSpace is used when the cell's space has kind None. Soil in the old field thus
    // fills an unset space but does not replace EmptyBoardSpace.
    for (const SpaceCase& c : spaces) {
        BoardCell cell;
        cell.space = BoardSpaceDescriptor(c.space);
        cell.boardSpace = c.legacy;
        cell.OnAfterLoad();
        EXPECT_EQ(cell.space.boardItemType, c.expected);
        // The old field is read but not cleared, unlike a tile's tileType, which is reset below.
        EXPECT_EQ(cell.boardSpace, c.legacy);
    }

    using TT = TileDescriptor::TileType;
    // Each of these old tile types turns into ice whatever its name says: StoneTile with health 1
    // becomes IceTile with health 1.
    for (const TT legacy : {TT::IceTile, TT::SnowTile, TT::GapTile, TT::BlockTile, TT::StoneTile,
                            TT::BreakableGapTile}) {
        TileDescriptor tile(T::None);
        tile.tileType = legacy;
        tile.health = 1;
        tile.OnAfterLoad();
        EXPECT_EQ(tile.boardItemType, T::IceTile) << static_cast<int>(legacy);
        // Resetting the old type marks the tile as converted, so a later kind is not overwritten
        // by a second call.
        EXPECT_EQ(tile.tileType, TT::None);
        EXPECT_EQ(tile.health, 1);
    }
    // Without an old type set, the current kind stays as it is.
    TileDescriptor block(T::BlockTile);
    block.OnAfterLoad();
    EXPECT_EQ(block.boardItemType, T::BlockTile);
    // For tiles the old field wins over the current kind, the reverse of the rule for spaces: a
    // chain tile with an old BlockTile type loads as ice.
    TileDescriptor legacyOverNewKind(T::ChainTile);
    legacyOverNewKind.tileType = TT::BlockTile;
    legacyOverNewKind.OnAfterLoad();
    EXPECT_EQ(legacyOverNewKind.boardItemType, T::IceTile);
}

}  // namespace
