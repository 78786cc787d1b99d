#pragma once

#include <cstddef>
#include <iterator>
#include <list>
#include <utility>
#include <vector>

#include "foundation/extensions/NullValue.h"

// The lazy walks of CollectionsExtensions::EnumerateRemoveNull. Nothing happens until a walk
// begins; every begin() starts a new walk from the front. Each walk yields the non-null
// values and drops the null ones from the walked container, at the moments each form states.
namespace KeloUtilities {

// Unlinks each null node as the walk meets it, so a walk that stops early leaves the rest of
// the list as it was. The successor of a yielded node is remembered before the node is handed
// out, so the caller may unlink the node it was given.
template <typename T>
class LinkedListRemoveNullSequence {
public:
    class Iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        explicit Iterator(std::list<T>* list) : _list(list), _node(list->begin()) { Settle(); }

        T& operator*() const { return *_node; }
        Iterator& operator++() {
            _node = _next;
            Settle();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return _node == _list->end(); }

    private:
        void Settle() {
            while (_node != _list->end()) {
                const auto successor = std::next(_node);
                if (!IsNullValue(*_node)) {
                    _next = successor;
                    return;
                }
                _list->erase(_node);
                _node = successor;
            }
        }

        std::list<T>* _list;
        typename std::list<T>::iterator _node;
        typename std::list<T>::iterator _next;
    };

    explicit LinkedListRemoveNullSequence(std::list<T>& linkedList) : _list(&linkedList) {}
    Iterator begin() const { return Iterator(_list); }
    std::default_sentinel_t end() const { return {}; }

private:
    std::list<T>* _list;
};

// Yields the entries with a non-null value. The keys of the others are noted and removed only
// when the walk reaches the end, so a walk that stops early removes nothing. The dictionary
// must not change while a walk is under way.
template <typename Dictionary>
class DictionaryRemoveNullSequence {
public:
    class Iterator {
        using Inner = typename Dictionary::iterator;

    public:
        using value_type = typename Dictionary::value_type;
        using difference_type = std::ptrdiff_t;

        explicit Iterator(Dictionary* dictionary)
            : _dictionary(dictionary), _entry(dictionary->begin()) {
            Settle();
        }

        std::iter_reference_t<Inner> operator*() const { return *_entry; }
        Iterator& operator++() {
            ++_entry;
            Settle();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return _finished; }

    private:
        void Settle() {
            while (_entry != _dictionary->end() && IsNullValue(_entry->second)) {
                _nullKeys.push_back(_entry->first);
                ++_entry;
            }
            if (_entry == _dictionary->end() && !_finished) {
                _finished = true;
                for (const auto& key : _nullKeys)
                    _dictionary->erase(key);
            }
        }

        Dictionary* _dictionary;
        Inner _entry;
        std::vector<typename Dictionary::key_type> _nullKeys;
        bool _finished = false;
    };

    explicit DictionaryRemoveNullSequence(Dictionary& dictionary) : _dictionary(&dictionary) {}
    Iterator begin() const { return Iterator(_dictionary); }
    std::default_sentinel_t end() const { return {}; }

private:
    Dictionary* _dictionary;
};

// Yields the non-null elements; the null ones are removed when the walk reaches the end, so a
// walk that stops early removes nothing. The collection must not change while a walk is under
// way.
template <typename Collection>
class CollectionRemoveNullSequence {
public:
    class Iterator {
        using Inner = decltype(std::begin(std::declval<Collection&>()));

    public:
        using value_type = typename Collection::value_type;
        using difference_type = std::ptrdiff_t;

        explicit Iterator(Collection* collection)
            : _collection(collection), _element(std::begin(*collection)) {
            Settle();
        }

        std::iter_reference_t<Inner> operator*() const { return *_element; }
        Iterator& operator++() {
            ++_element;
            Settle();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return _finished; }

    private:
        void Settle() {
            while (_element != std::end(*_collection) && IsNullValue(*_element)) {
                _sawNull = true;
                ++_element;
            }
            if (_element == std::end(*_collection) && !_finished) {
                _finished = true;
                if (_sawNull)
                    RemoveNulls();
            }
        }

        void RemoveNulls() {
            using std::erase_if;
            erase_if(*_collection, [](const auto& value) { return IsNullValue(value); });
        }

        Collection* _collection;
        Inner _element;
        bool _sawNull = false;
        bool _finished = false;
    };

    explicit CollectionRemoveNullSequence(Collection& collection) : _collection(&collection) {}
    Iterator begin() const { return Iterator(_collection); }
    std::default_sentinel_t end() const { return {}; }

private:
    Collection* _collection;
};

}  // namespace KeloUtilities
