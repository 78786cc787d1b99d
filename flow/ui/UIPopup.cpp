/*
 * Lets a close-button press animate out a popup that is fully in.
 */
#include "flow/ui/UIPopup.h"

void UIPopup::OnCloseButton() {
    if (!IsAnimatedIn())
        return;
    CloseViaButton();
    if (CloseOnlyIfAnimatedIn() && !IsAnimatedIn())
        return;
    AnimateOut(false, {});
}
