#pragma once

#include <tuple>
#include <vector>

#include "foundation/json/JsonField.h"

// A list the JSON serializer can write as an object: {"list":[..]}.
template <class T>
class JsonList {
public:
    static constexpr auto SerializedFields() {
        return std::tuple{JsonField("list", &JsonList::list)};
    }

    std::vector<T> list;
};
