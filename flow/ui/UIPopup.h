#pragma once

#include <memory>

#include "flow/ui/UIBlocker.h"

// A blocker with a close button.
class UIPopup : public UIBlocker {
public:
    // Bound to the popup's close button. Only while fully in: CloseViaButton,
    // then the animate-out (refused without effect when CloseViaButton has
    // started one of its own).
    void OnCloseButton();
    // The hook for popups that react to their close button.
    virtual void CloseViaButton() {}
};

// A popup with init values of its own type. Values of another type, or none,
// arrive as null.
//
// The typed operations have names of their own (InitializePopup rather than
// an Initialize overload) so that a popup overriding them hides nothing.
template <typename TInitVals>
class UIPopupOf : public UIPopup {
public:
    using InitValuesType = TInitVals;

    void Initialize(const std::shared_ptr<UIBlockerInitValues>& withValues) final {
        InitializePopup(std::dynamic_pointer_cast<TInitVals>(withValues));
    }
    bool CanShowForInitVals(const std::shared_ptr<UIBlockerInitValues>& initVals) final {
        return CanShowPopup(std::dynamic_pointer_cast<TInitVals>(initVals));
    }

    virtual void InitializePopup(const std::shared_ptr<TInitVals>& initVals) = 0;
    virtual bool CanShowPopup(const std::shared_ptr<TInitVals>&) { return true; }
};
