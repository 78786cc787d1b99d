#pragma once

// A type that is exchanged as JSON and can tell whether a parsed instance is
// usable. Reading JSON never validates by itself; callers ask IsValid.
class IJsonifiable {
public:
    virtual ~IJsonifiable() = default;
    virtual bool IsValid() const = 0;

protected:
    IJsonifiable() = default;
    IJsonifiable(const IJsonifiable&) = default;
    IJsonifiable(IJsonifiable&&) = default;
    IJsonifiable& operator=(const IJsonifiable&) = default;
    IJsonifiable& operator=(IJsonifiable&&) = default;
};
