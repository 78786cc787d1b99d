#pragma once

#include <cstddef>
#include <iterator>
#include <list>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/collections/Node.h"
#include "foundation/logging/KeloLog.h"

namespace KeloUtilities {

// A node of a rooted tree; its neighbours are its children. The structure stays a tree: a
// node has at most one parent and is listed by exactly that parent, and an AddChild that
// would make a loop is undone. A node that is destroyed leaves its parent's children and
// leaves its children as roots, so no node ever points at a destroyed one.
template <typename T>
class TreeNode : public Node<T> {
public:
    class Iterator;

    explicit TreeNode(T data) : Node<T>(std::move(data)) {}

    ~TreeNode() override {
        if (_parent)
            _parent->RemoveNeighbor(*this);
        for (TreeNode* child : Children())
            child->_parent = nullptr;
    }

    // Null for a root.
    TreeNode* Parent() const { return _parent; }

    TreeNode& Root() {
        TreeNode* node = this;
        while (node->_parent)
            node = node->_parent;
        return *node;
    }

    // 0 for a root, one more per ancestor.
    int Depth() const {
        int depth = 0;
        for (const TreeNode* node = _parent; node; node = node->_parent)
            ++depth;
        return depth;
    }

    bool IsParentOf(const TreeNode& node) const { return node._parent == this; }

    // Makes child the last child of this node, moving it from any former parent. Adding a
    // child twice only logs the duplicate. An add that would make a loop (the node itself, or
    // one of its ancestors) logs the error "Add child {child} resulted in invalid tree
    // structure, undoing add!" and leaves everything as it was.
    void AddChild(TreeNode& child) {
        if (IsParentOf(child)) {
            this->AddNeighbor(child);
            return;
        }
        TreeNode* formerParent = child._parent;
        std::size_t formerIndex = 0;
        if (formerParent) {
            formerIndex = *formerParent->NeighborIndex(child);
            formerParent->RemoveNeighbor(child);
        }
        child._parent = this;
        this->AddNeighbor(child);
        if (ValidateTreeStructure())
            return;
        KeloLog::Error("TreeNode", "Add child " + child.ToString() +
                                       " resulted in invalid tree structure, undoing add!");
        this->RemoveNeighbor(child);
        child._parent = formerParent;
        if (formerParent)
            formerParent->InsertNeighbor(formerIndex, child);
    }

    // Makes child a root. A node that is not a child of this one is left alone.
    void RemoveChild(TreeNode& child) {
        if (!IsParentOf(child))
            return;
        child._parent = nullptr;
        this->RemoveNeighbor(child);
    }

    // The lowest node that is an ancestor of both (a node counts as its own ancestor); null
    // for nodes of different trees.
    static TreeNode* GetLowestCommonAncestor(TreeNode& first, TreeNode& second) {
        TreeNode* a = &first;
        TreeNode* b = &second;
        for (int climb = first.Depth() - second.Depth(); climb > 0; --climb)
            a = a->_parent;
        for (int climb = second.Depth() - first.Depth(); climb > 0; --climb)
            b = b->_parent;
        while (a != b) {
            a = a->_parent;
            b = b->_parent;
        }
        return a;
    }

    // The nodes from this one up to the lowest common ancestor and down to targetNode, both
    // ends included; none when the two are in different trees.
    std::optional<std::list<TreeNode*>> GetPathToNode(TreeNode& targetNode) {
        TreeNode* ancestor = GetLowestCommonAncestor(*this, targetNode);
        if (!ancestor)
            return std::nullopt;
        std::list<TreeNode*> path;
        for (TreeNode* node = this; node != ancestor; node = node->_parent)
            path.push_back(node);
        path.push_back(ancestor);
        // Climbing from the target, each node goes in front of the one below it.
        auto below = path.end();
        for (TreeNode* node = &targetNode; node != ancestor; node = node->_parent)
            below = path.insert(below, node);
        return path;
    }

    // Walks the whole tree that holds this node, depth first from its root, each node before
    // its children and children in order. A node's children are read when the walk moves on
    // from it.
    Iterator begin() { return Iterator(&Root()); }
    std::default_sentinel_t end() { return {}; }

    class Iterator {
    public:
        using value_type = TreeNode;
        using difference_type = std::ptrdiff_t;
        using reference = TreeNode&;
        using iterator_category = std::input_iterator_tag;

        Iterator() = default;

        TreeNode& operator*() const { return *_current; }
        TreeNode* operator->() const { return _current; }
        Iterator& operator++() {
            const std::vector<TreeNode*> children = _current->Children();
            _stack.insert(_stack.end(), children.rbegin(), children.rend());
            _current = nullptr;
            if (!_stack.empty()) {
                _current = _stack.back();
                _stack.pop_back();
            }
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& it, std::default_sentinel_t) {
            return it._current == nullptr;
        }

    private:
        friend class TreeNode;
        explicit Iterator(TreeNode* root) : _current(root) {}

        std::vector<TreeNode*> _stack;
        TreeNode* _current = nullptr;
    };

private:
    // Children are added only through AddChild, so every neighbour is a tree node.
    using Node<T>::AddNeighbor;
    using Node<T>::RemoveNeighbor;
    using Node<T>::InsertNeighbor;

    std::vector<TreeNode*> Children() const {
        std::vector<TreeNode*> children;
        children.reserve(this->Neighbors().size());
        for (Node<T>* neighbor : this->Neighbors())
            children.push_back(static_cast<TreeNode*>(neighbor));
        return children;
    }

    // False when the parents above this node run in a loop, or when a walk down from the root
    // reaches some node twice.
    bool ValidateTreeStructure() const {
        std::unordered_set<const TreeNode*> recorded;
        const TreeNode* root = this;
        for (; root->_parent; root = root->_parent)
            if (!recorded.insert(root).second)
                return false;
        recorded.clear();
        recorded.insert(root);
        std::vector<const TreeNode*> stack{root};
        while (!stack.empty()) {
            const TreeNode* node = stack.back();
            stack.pop_back();
            for (const TreeNode* child : node->Children()) {
                if (!recorded.insert(child).second)
                    return false;
                stack.push_back(child);
            }
        }
        return true;
    }

    TreeNode* _parent = nullptr;
};

}  // namespace KeloUtilities
