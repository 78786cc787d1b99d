/*
 * Checks that a name given as a writer function and three numbers reads the same as one set
 * directly. Each case runs a series of renames on a new object and compares the name afterwards;
 * the last test looks a child up by such a name. The two writers below turn the numbers into text
 * with different prefixes, so a result shows which rename it came from.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Object;

class ObjectNameTest : public solvane::testing::EngineFixture {};

// Replaces the whole string, so nothing of an earlier name is left: {4, -5, 6} gives
// "Cell4[-5,6]".
void WriteCell(const Object::NameValues& values, std::string& name) {
    name = "Cell" + std::to_string(values[0]) + "[" + std::to_string(values[1]) + "," +
           std::to_string(values[2]) + "]";
}

// Uses the first number only: {7, 0, 0} gives "Other7".
void WriteOther(const Object::NameValues& values, std::string& name) {
    name = "Other" + std::to_string(values[0]);
}

// What the name reads as after each sequence of renames: a deferred name is
// the last one asked for, and whichever rename came last wins.
TEST_F(ObjectNameTest, TheLastRenameWinsWhetherDeferredOrNot) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*renames)(GameObject&);
        const char* expected;
    };
    const Case cases[] = {
        {"deferred",
         [](GameObject& o) {
             o.DeferName(&WriteCell, {1, 2, 3});
         },
         "Cell1[2,3]"},
        {"deferred twice before a read",
         [](GameObject& o) {
             o.DeferName(&WriteCell, {1, 2, 3});
             o.DeferName(&WriteOther, {7, 0, 0});
         },
         "Other7"},
        {"set after deferring",
         [](GameObject& o) {
             o.DeferName(&WriteCell, {1, 2, 3});
             o.SetName("plain");
         },
         "plain"},
        {"assigned after deferring",
         [](GameObject& o) {
             o.DeferName(&WriteCell, {1, 2, 3});
             o.AssignName("assigned");
         },
         "assigned"},
        {"deferred after setting",
         [](GameObject& o) {
             o.SetName("plain");
             o.DeferName(&WriteCell, {4, -5, 6});
         },
         "Cell4[-5,6]"},
        {"deferred, read, then set",
         [](GameObject& o) {
             // The read in between makes the name be asked for while it is deferred; a later
             // SetName must still replace what that read produced.
             o.DeferName(&WriteCell, {1, 2, 3});
             (void)o.Name();
             o.SetName("later");
         },
         "later"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with the name "start", which none of them expects, so a rename without
        // effect would show.
        GameObject* object = GameObject::Create("start");
        c.renames(*object);
        EXPECT_EQ(object->Name(), c.expected);
        // A second read gives the same name.
        EXPECT_EQ(object->Name(), c.expected);
        Object::DestroyImmediate(object);
    }
}

// Lookups by name see a deferred name as if it had been written at once.
TEST_F(ObjectNameTest, FindSeesADeferredName) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->GetTransform());
    // The values 0, 1, 1 read "Cell0[1,1]". From here the old name "child" must find nothing, even
    // though no one has read the new one yet.
    child->DeferName(&WriteCell, {0, 1, 1});
    EXPECT_EQ(parent->GetTransform()->Find("Cell0[1,1]"), child->GetTransform());
    EXPECT_EQ(parent->GetTransform()->Find("child"), nullptr);
    Object::DestroyImmediate(parent);
}

}  // namespace
