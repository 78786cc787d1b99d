#pragma once

// What a popup needs to show: each popup declares its own subclass, and the
// popup queue hands the one given with a request to the popup just before it
// animates in.
class UIBlockerInitValues {
public:
    virtual ~UIBlockerInitValues() = default;
};
