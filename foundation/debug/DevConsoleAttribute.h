/*
 * Gives a console entry a display text and a screen name, with a subclass for each kind of
 * control. Quantity, toggle and string entries differ by their C++ type alone; the slider adds a
 * range and the dropdown an enum type.
 */
#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

// Marks for the static properties a developer console would show, on the
// screen named by `screen`. They only hold what they were made with.
class DevConsoleAttribute {
public:
    explicit DevConsoleAttribute(std::string inDisplayName, std::string inScreen = "Home")
        : displayName(std::move(inDisplayName)), screen(std::move(inScreen)) {}
    // Virtual, so a subclass can be deleted through a base pointer and told apart with
    // dynamic_cast.
    virtual ~DevConsoleAttribute() = default;

    std::string displayName;
    std::string screen;
};

// The inherited constructor keeps its default, so one argument alone gives the screen "Home".
class DevConsoleQuantityAttribute : public DevConsoleAttribute {
public:
    using DevConsoleAttribute::DevConsoleAttribute;
};

class DevConsoleToggleAttribute : public DevConsoleAttribute {
public:
    using DevConsoleAttribute::DevConsoleAttribute;
};

class DevConsoleStringAttribute : public DevConsoleAttribute {
public:
    using DevConsoleAttribute::DevConsoleAttribute;
};

class DevConsoleSliderAttribute : public DevConsoleAttribute {
public:
    DevConsoleSliderAttribute(std::string inDisplayName, float inMin, float inMax,
                              std::string inScreen = "Home")
        : DevConsoleAttribute(std::move(inDisplayName), std::move(inScreen)),
          min(inMin),
          max(inMax) {}

    float min;
    float max;
};

class DevConsoleDropdownAttribute : public DevConsoleAttribute {
public:
    DevConsoleDropdownAttribute(std::string inDisplayName, std::type_index inEnumType,
                                std::string inScreen = "Home")
        : DevConsoleAttribute(std::move(inDisplayName), std::move(inScreen)),
          enumType(inEnumType) {}

    // A type_index because std::type_info cannot be copied; the result of typeid converts to it.
    std::type_index enumType;
};
