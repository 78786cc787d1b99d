/*
 * Checks how TreeNode links nodes into a tree and how it walks, searches and changes that tree.
 * The fixture builds a tree of six nodes and one lone node before each test, and the helpers turn
 * nodes into their names so that whole walks can be compared with literal lists. The tests own the
 * nodes; a tree only links them. Adds that would break the tree are expected to leave it as it was
 * and to log an error, which a log capture picks up.
 */
#include "foundation/collections/TreeNode.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "tests/support/ExpectLog.h"

namespace {

using KeloUtilities::TreeNode;
using Tree = TreeNode<std::string>;

std::vector<std::string> Names(std::vector<Tree*> nodes) {
    std::vector<std::string> names;
    for (const Tree* node : nodes)
        names.push_back(node->Data());
    return names;
}

// Iterating a node covers its whole tree starting at the root, not just the part below it. Any two
// nodes of one tree therefore give the same list.
std::vector<std::string> Walk(Tree& from) {
    std::vector<std::string> names;
    for (Tree& node : from)
        names.push_back(node.Data());
    return names;
}

// Neighbors lists the children only, in the order they were added; the parent isn't among them, so
// a leaf gives an empty list.
std::vector<std::string> ChildNames(const Tree& node) {
    std::vector<std::string> names;
    for (const auto* child : node.Neighbors())
        names.push_back(child->Data());
    return names;
}

// Gives no value when the two nodes share no tree, which differs from a path of one name, the
// result for a node and itself.
std::optional<std::vector<std::string>> Path(Tree& from, Tree& to) {
    const auto path = from.GetPathToNode(to);
    if (!path)
        return std::nullopt;
    return Names(std::vector<Tree*>(path->begin(), path->end()));
}

// r has children a and b; a has c and d; b has e.
class TreeNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Lines must reach the engine log, whatever an earlier first use of KeloLog decided.
        KeloLog::ResetForTesting(false);
        // The order of these calls sets the order of siblings, and wholeTree depends on it.
        r.AddChild(a);
        r.AddChild(b);
        a.AddChild(c);
        a.AddChild(d);
        b.AddChild(e);
    }

    // Depth first, with each node ahead of its children and siblings in the order they were added.
    const std::vector<std::string> wholeTree{"r", "a", "c", "d", "b", "e"};
    // Members are destroyed in reverse order, so the children go before their parents while still
    // linked to them. A node therefore has to unlink itself when it is destroyed.
    Tree r{"r"}, a{"a"}, b{"b"}, c{"c"}, d{"d"}, e{"e"};
    Tree other{"other"};
};

TEST_F(TreeNodeTest, RootAndDepth) {
    EXPECT_EQ(&r.Root(), &r);
    EXPECT_EQ(r.Depth(), 0);
    EXPECT_EQ(&d.Root(), &r);
    EXPECT_EQ(d.Depth(), 2);
    EXPECT_EQ(b.Depth(), 1);
    EXPECT_TRUE(a.IsParentOf(c));
    EXPECT_FALSE(r.IsParentOf(c));
    EXPECT_EQ(ChildNames(a), (std::vector<std::string>{"c", "d"}));
}

TEST_F(TreeNodeTest, WalkingFromAnyNodeGivesTheWholeTreeRootFirst) {
    // The root, an inner node and a leaf from each branch.
    for (Tree* start : {&r, &a, &c, &e})
        EXPECT_EQ(Walk(*start), wholeTree) << start->Data();
    EXPECT_EQ(Walk(other), (std::vector<std::string>{"other"}));
}

TEST_F(TreeNodeTest, LowestCommonAncestor) {
    // A node counts as an ancestor of itself, so c and a give a. Swapping the arguments changes
    // nothing, and nodes of separate trees give null.
    const struct {
        Tree* first;
        Tree* second;
        Tree* expected;
    } cases[] = {
        {&c, &d, &a}, {&c, &e, &r}, {&e, &c, &r}, {&c, &a, &a},
        {&a, &c, &a}, {&d, &d, &d}, {&r, &e, &r}, {&c, &other, nullptr},
    };
    for (const auto& t : cases)
        EXPECT_EQ(Tree::GetLowestCommonAncestor(*t.first, *t.second), t.expected)
            << t.first->Data() << ", " << t.second->Data();
}

TEST_F(TreeNodeTest, PathRunsUpToTheCommonAncestorAndDownAgain) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(Path(c, d), (Names{"c", "a", "d"}));
    // Climbs from c through a to r, then descends through b to e. The node where both halves meet
    // appears once.
    EXPECT_EQ(Path(c, e), (Names{"c", "a", "r", "b", "e"}));
    EXPECT_EQ(Path(r, c), (Names{"r", "a", "c"}));
    EXPECT_EQ(Path(c, r), (Names{"c", "a", "r"}));
    EXPECT_EQ(Path(d, d), (Names{"d"}));
    EXPECT_EQ(Path(c, other), std::nullopt);
}

TEST_F(TreeNodeTest, AddingAnAncestorUnderItsDescendantIsUndone) {
    // Both errors are announced before the adds that log them: the first for r, the second for a.
    solvane::testing::ExpectLog expected1(
        engine::LogLevel::Error,
        "[TreeNode] Add child [Node] r resulted in invalid tree structure,");
    solvane::testing::ExpectLog expected2(
        engine::LogLevel::Error,
        "[TreeNode] Add child [Node] a resulted in invalid tree structure,");
    engine::ScopedLogCapture capture;
    // The node r is already above c, so this link would close the cycle r, a, c, r. The add is
    // undone and r stays a root.
    c.AddChild(r);
    EXPECT_TRUE(capture->Contains(
        engine::LogLevel::Error,
        "[TreeNode] Add child [Node] r resulted in invalid tree structure, undoing add!"));
    EXPECT_EQ(r.Parent(), nullptr);
    EXPECT_TRUE(c.Neighbors().empty());
    EXPECT_EQ(Walk(r), wholeTree);

    // A node with a parent of its own goes back to it, at its former place.
    capture->Clear();
    c.AddChild(a);
    // The capture was cleared just before, so only the second add is counted.
    EXPECT_EQ(capture->Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(a.Parent(), &r);
    // Having a ahead of b shows that it went back to its old place; removing it and adding it
    // again would have put it last.
    EXPECT_EQ(ChildNames(r), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Walk(r), wholeTree);
}

TEST_F(TreeNodeTest, ANodeCannotBeItsOwnChild) {
    solvane::testing::ExpectLog expected(
        engine::LogLevel::Error,
        "[TreeNode] Add child [Node] d resulted in invalid tree structure,");
    engine::ScopedLogCapture capture;
    // The shortest possible cycle. It is refused like the longer ones, and d stays under a.
    d.AddChild(d);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "[TreeNode] Add child [Node] d"));
    EXPECT_EQ(d.Parent(), &a);
    EXPECT_TRUE(d.Neighbors().empty());
    EXPECT_EQ(Walk(r), wholeTree);
}

TEST_F(TreeNodeTest, AddingAChildTwiceOnlyLogs) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Error,
                                         "[Node] Cannot add duplicate neighbor!");
    engine::ScopedLogCapture capture;
    a.AddChild(c);
    EXPECT_TRUE(
        capture->Contains(engine::LogLevel::Error, "[Node] Cannot add duplicate neighbor!"));
    // The repeated add neither doubles c nor moves it behind d.
    EXPECT_EQ(ChildNames(a), (std::vector<std::string>{"c", "d"}));
    EXPECT_EQ(Walk(r), wholeTree);
}

TEST_F(TreeNodeTest, AddingAChildOfAnotherNodeMovesIt) {
    b.AddChild(c);
    EXPECT_EQ(c.Parent(), &b);
    EXPECT_EQ(ChildNames(a), (std::vector<std::string>{"d"}));
    // A moved node joins the end of its new parent's children.
    EXPECT_EQ(ChildNames(b), (std::vector<std::string>{"e", "c"}));
    EXPECT_EQ(Walk(r), (std::vector<std::string>{"r", "a", "d", "b", "e", "c"}));

    // Into another tree, with its subtree.
    other.AddChild(a);
    // The node a brings only d along, because c was moved under b earlier.
    EXPECT_EQ(Walk(other), (std::vector<std::string>{"other", "a", "d"}));
    EXPECT_EQ(Walk(r), (std::vector<std::string>{"r", "b", "e", "c"}));
}

TEST_F(TreeNodeTest, RemoveChildMakesARoot) {
    a.RemoveChild(c);
    EXPECT_EQ(c.Parent(), nullptr);
    EXPECT_EQ(c.Depth(), 0);
    EXPECT_EQ(Walk(c), (std::vector<std::string>{"c"}));
    EXPECT_EQ(Walk(r), (std::vector<std::string>{"r", "a", "d", "b", "e"}));
    // Only a node's own parent can remove it.
    b.RemoveChild(d);
    EXPECT_EQ(d.Parent(), &a);
    EXPECT_EQ(ChildNames(a), (std::vector<std::string>{"d"}));
}

TEST(TreeNodeLifetimeTest, DestroyedNodesLeaveNoTraceInTheTree) {
    Tree root("root");
    // Held by pointer so that it can be destroyed while its parent and its child still exist.
    auto middle = std::make_unique<Tree>("middle");
    Tree leaf("leaf");
    root.AddChild(*middle);
    middle->AddChild(leaf);
    middle.reset();
    EXPECT_TRUE(root.Neighbors().empty());
    // The child outlives its parent and becomes the root of its own tree.
    EXPECT_EQ(leaf.Parent(), nullptr);
    EXPECT_EQ(Walk(leaf), (std::vector<std::string>{"leaf"}));
}

TEST(TreeNodeTextTest, TextFormShowsTheData) {
    EXPECT_EQ(TreeNode<int>(42).ToString(), "[Node] 42");
    EXPECT_EQ(Tree("leaf").ToString(), "[Node] leaf");
    // A null pointer is accepted as data; only turning it into text throws.
    const TreeNode<std::shared_ptr<int>> empty(nullptr);
    EXPECT_THROW(empty.ToString(), engine::NullReferenceException);
}

}  // namespace
