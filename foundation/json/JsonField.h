#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// One serialized field of Owner: the name it is written under, the member that
// holds it, and the names it was stored under in earlier versions. Former names
// are only ever read, so old stored text keeps loading after a rename.
//
// A serializable type lists its fields, in the order they are written, from a
// static member function:
//
//     static constexpr auto SerializedFields() {
//         return std::tuple{JsonField("_value", &SerializableInt::_value, "value")};
//     }
//
// The function may name private members; the pointers it returns are all the
// serializer needs.
template <class Owner, class Value, std::size_t FormerCount = 0>
struct JsonField {
    using OwnerType = Owner;
    using ValueType = Value;

    template <class... Former>
    constexpr JsonField(std::string_view fieldName, Value Owner::*fieldMember,
                        Former... formerFieldNames)
        : name(fieldName),
          member(fieldMember),
          formerNames{std::string_view(formerFieldNames)...} {}

    std::string_view name;
    Value Owner::*member;
    std::array<std::string_view, FormerCount> formerNames;
};

template <class Owner, class Value, class... Former>
JsonField(std::string_view, Value Owner::*, Former...)
    -> JsonField<Owner, Value, sizeof...(Former)>;

// A type the serializer can write and read: it lists its fields.
template <class T>
concept JsonSerializable = requires {
    T::SerializedFields();
};

// Optional hooks: OnBeforeJsonWrite runs just before the fields are written (to
// fill them from state that is not serialized), OnAfterJsonRead right after
// they were read (to rebuild that state). An exception from either reaches the
// caller of the serializer.
template <class T>
concept HasBeforeJsonWrite = requires(T& value) {
    value.OnBeforeJsonWrite();
};

template <class T>
concept HasAfterJsonRead = requires(T& value) {
    value.OnAfterJsonRead();
};
