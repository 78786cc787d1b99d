#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/logging/KeloLog.h"
#include "foundation/text/TextForm.h"

namespace KeloUtilities {

// A graph node: a value and its neighbours, in the order added and without repeats. Derived
// node kinds decide who may be a neighbour. Nodes link to one another without owning each
// other; whoever builds a graph owns its nodes, and nodes are neither copied nor moved, since
// their neighbours know them by address.
template <typename T>
class Node {
public:
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const T& Data() const { return _data; }
    T& Data() { return _data; }
    void SetData(T data) { _data = std::move(data); }

    const std::vector<Node*>& Neighbors() const { return _neighbors; }

    // "[Node] " and the text of Data; a null Data is a NullReferenceException.
    virtual std::string ToString() const { return "[Node] " + TextForm::Of(_data); }

protected:
    explicit Node(T data) : _data(std::move(data)) {}

    // A neighbour already listed is not added again; that is logged as an error.
    void AddNeighbor(Node& neighbor) {
        if (NeighborIndex(neighbor)) {
            KeloLog::Error("Node", "Cannot add duplicate neighbor!");
            return;
        }
        _neighbors.push_back(&neighbor);
    }

    void RemoveNeighbor(const Node& neighbor) {
        if (const auto index = NeighborIndex(neighbor))
            _neighbors.erase(_neighbors.begin() + static_cast<std::ptrdiff_t>(*index));
    }

    std::optional<std::size_t> NeighborIndex(const Node& neighbor) const {
        const auto found = std::find(_neighbors.begin(), _neighbors.end(), &neighbor);
        if (found == _neighbors.end())
            return std::nullopt;
        return static_cast<std::size_t>(found - _neighbors.begin());
    }

    // Puts a neighbour back at a place it was removed from; the caller knows it is not listed.
    void InsertNeighbor(std::size_t index, Node& neighbor) {
        _neighbors.insert(
            _neighbors.begin() + static_cast<std::ptrdiff_t>(std::min(index, _neighbors.size())),
            &neighbor);
    }

private:
    T _data;
    std::vector<Node*> _neighbors;
};

}  // namespace KeloUtilities
