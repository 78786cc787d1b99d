/*
 * Checks that OrderedMap enumerates its entries in insertion order and keeps that order through
 * erasures, overwrites, copies and clearing. The short tests each build a local map, change it and
 * read the order back through KeysOf. The last test runs thousands of random operations on a map
 * and on a plain vector of pairs side by side, and compares the two as it goes. No state passes
 * from one test to the next.
 */
#include "foundation/collections/OrderedMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Exceptions.h"
#include "foundation/grid/IntVector2.h"

namespace {

using KeloUtilities::OrderedMap;

template <typename Map>
std::vector<typename Map::key_type> KeysOf(const Map& map) {
    std::vector<typename Map::key_type> keys;
    for (const auto& [key, value] : map)
        keys.push_back(key);
    return keys;
}

TEST(OrderedMapTest, EnumeratesInInsertionOrderAcrossEraseAndReinsert) {
    OrderedMap<std::string, int> map;
    // The size is read before the entry goes in, so the values count up from 0: d gets 0, a gets 1
    // and e gets 4.
    for (const char* key : {"d", "a", "c", "b", "e"})
        map.emplace(key, static_cast<int>(map.size()));
    map.erase("c");
    map.erase("d");
    EXPECT_EQ(KeysOf(map), (std::vector<std::string>{"a", "b", "e"}));

    // A key added again after its erasure goes to the end; assigning to a present key keeps
    // its place.
    map["d"] = 10;
    map.insert_or_assign("a", 11);
    map["b"] = 12;
    EXPECT_EQ(KeysOf(map), (std::vector<std::string>{"a", "b", "e", "d"}));
    EXPECT_EQ(map.at("a"), 11);
    EXPECT_EQ(map.at("b"), 12);
    EXPECT_EQ(map.at("d"), 10);
    EXPECT_EQ(map.size(), 4u);
}

TEST(OrderedMapTest, TryEmplaceLeavesAPresentKeyAndItsArgumentAlone) {
    OrderedMap<int, std::string> map;
    EXPECT_TRUE(map.try_emplace(1, "one").second);
    std::string other = "uno";
    // std::move is only a cast. The text leaves other only if a value is really built from it,
    // which must not happen for a present key.
    const auto [position, added] = map.try_emplace(1, std::move(other));
    EXPECT_FALSE(added);
    EXPECT_EQ(position->second, "one");
    EXPECT_EQ(other, "uno");
}

TEST(OrderedMapTest, EraseKeepsOtherIteratorsValid) {
    OrderedMap<int, int> map;
    for (int i = 0; i < 10; ++i)
        map.emplace(i, i * i);
    // Taken before the loop erases the even keys. Key 7 is odd and stays, so this iterator must
    // still read 49 afterwards.
    const auto seven = map.find(7);
    for (auto it = map.begin(); it != map.end();) {
        if (it->first % 2 == 0) {
            // The iterator to an erased entry can't be advanced, so the loop goes on from the one
            // erase returns.
            it = map.erase(it);
        } else {
            ++it;
        }
    }
    EXPECT_EQ(KeysOf(map), (std::vector<int>{1, 3, 5, 7, 9}));
    EXPECT_EQ(seven->second, 49);
    // Of 1, 3, 5, 7 and 9, the last three exceed 4. This also erases key 7, so the iterator seven
    // must not be used from here on.
    EXPECT_EQ(erase_if(map, [](const auto& entry) { return entry.first > 4; }), 3u);
    EXPECT_EQ(KeysOf(map), (std::vector<int>{1, 3}));
}

TEST(OrderedMapTest, MissingKeys) {
    OrderedMap<IntVector2, int> map;
    EXPECT_EQ(map.find(IntVector2(1, 1)), map.end());
    EXPECT_FALSE(map.contains(IntVector2(1, 1)));
    EXPECT_EQ(map.erase(IntVector2(1, 1)), 0u);
    EXPECT_THROW(map.at(IntVector2(1, 1)), engine::KeyNotFoundException);
    // Cells with equal hash codes are still told apart.
    map[IntVector2(1, 0)] = 1;
    map[IntVector2(0, 23)] = 2;
    EXPECT_EQ(map.at(IntVector2(1, 0)), 1);
    EXPECT_EQ(map.at(IntVector2(0, 23)), 2);
}

TEST(OrderedMapTest, ClearedMapIsReusable) {
    OrderedMap<int, int> map;
    for (int i = 0; i < 100; ++i)
        map[i] = i;
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.begin(), map.end());
    map[5] = 1;
    // The smaller key goes in second, so an enumeration in key order would fail the check below.
    map[3] = 2;
    EXPECT_EQ(KeysOf(map), (std::vector<int>{5, 3}));
}

TEST(OrderedMapTest, CopiesAreIndependent) {
    OrderedMap<std::string, int> original{{"x", 1}, {"y", 2}};
    OrderedMap<std::string, int> copy = original;
    copy["z"] = 3;
    copy.erase("x");
    OrderedMap<std::string, int> assigned;
    // Goes through copy assignment, while copy above was made by the copy constructor.
    assigned = original;
    original["x"] = 9;
    EXPECT_EQ(KeysOf(copy), (std::vector<std::string>{"y", "z"}));
    EXPECT_EQ(KeysOf(assigned), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(assigned.at("x"), 1);
    // The literal lists y before x: equality compares keys and values but not their order.
    EXPECT_TRUE((assigned == OrderedMap<std::string, int>{{"y", 2}, {"x", 1}}));
    EXPECT_FALSE(assigned == original);
}

// Long runs of inserts, erases and lookups against a plain model of the same map: the index
// is rebuilt and squeezed many times along the way.
TEST(OrderedMapTest, AgreesWithAModelUnderChurn) {
    // The fixed seed gives the same sequence on each run, so a failure can be reproduced.
    std::mt19937 generator(12345);
    OrderedMap<int, int> map;
    std::vector<std::pair<int, int>> model;
    const auto inModel = [&](int key) {
        return std::find_if(model.begin(), model.end(),
                            [&](const auto& e) { return e.first == key; });
    };
    for (int step = 0; step < 20000; ++step) {
        // With 20000 steps over 300 keys, each key comes up about 67 times, which gives plenty of
        // repeated inserts and erasures of missing keys.
        const int key = static_cast<int>(generator() % 300);
        // Two of four outcomes insert and one erases, so the map settles at around two thirds of
        // the keys, some 200 entries.
        switch (generator() % 4) {
            case 0:
            case 1: {
                const bool added = map.try_emplace(key, step).second;
                // The model is searched before it gets the new key; the other way round, the key
                // would always be found.
                EXPECT_EQ(added, inModel(key) == model.end());
                if (added)
                    model.emplace_back(key, step);
                break;
            }
            case 2: {
                const auto found = inModel(key);
                EXPECT_EQ(map.erase(key), found == model.end() ? 0u : 1u);
                if (found != model.end())
                    model.erase(found);
                break;
            }
            default: {
                const auto found = inModel(key);
                ASSERT_EQ(map.contains(key), found != model.end());
                if (found != model.end()) {
                    ASSERT_EQ(map.at(key), found->second);
                }
            }
        }
        if (step % 1000 == 0 && step > 0) {
            ASSERT_EQ(map.size(), model.size());
            // The full comparison checks order as well as content. It is linear in the size, so it
            // runs only at every thousandth step, 19 times in all.
            std::vector<std::pair<int, int>> entries(map.begin(), map.end());
            ASSERT_EQ(entries, model);
        }
    }
}

}  // namespace
