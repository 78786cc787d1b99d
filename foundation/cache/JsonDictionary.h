#pragma once

#include <cstddef>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "foundation/collections/OrderedMap.h"
#include "foundation/extensions/CollectionsExtensions.h"
#include "foundation/json/JsonField.h"

// A map the JSON serializer can write: {"_keys":[..],"_values":[..]}, the keys
// and values as two parallel lists in the map's order (for a map that only had
// entries added or replaced, the order the keys were first added).
//
// `dictionary` is the live map; the two lists are only filled just before a
// write and by a read, after which the map is rebuilt from them.
template <class TKey, class TValue>
class JsonDictionary {
public:
    using Map = KeloUtilities::OrderedMap<TKey, TValue>;

    static constexpr auto SerializedFields() {
        return std::tuple{JsonField("_keys", &JsonDictionary::_keys),
                          JsonField("_values", &JsonDictionary::_values)};
    }

    void OnBeforeJsonWrite() {
        _keys.clear();
        _values.clear();
        _keys.reserve(dictionary.size());
        _values.reserve(dictionary.size());
        for (const auto& [key, value] : dictionary) {
            _keys.push_back(key);
            _values.push_back(value);
        }
    }

    // Lists of different lengths throw engine::InvalidOperationException, except
    // one key without a value or one value without a key, which pair with the
    // default of the other side. A repeated key keeps its first value, with a
    // warning for each repeat.
    void OnAfterJsonRead() {
        dictionary.clear();
        if (_keys.size() != _values.size()) {
            if (_keys.size() == 1 && _values.empty()) {
                _values.push_back(TValue{});
            } else if (_values.size() == 1 && _keys.empty()) {
                _keys.push_back(TKey{});
            } else {
                throw engine::InvalidOperationException(
                    "Key length doesn't matched saved values length");
            }
        }
        for (std::size_t i = 0; i < _keys.size(); ++i) {
            if (!KeloUtilities::CollectionsExtensions::TryAdd(dictionary, _keys[i], _values[i]))
                engine::Log::Warning("Duplicate keys saved. Ignoring second");
        }
    }

    Map dictionary;

private:
    std::vector<TKey> _keys;
    std::vector<TValue> _values;
};
