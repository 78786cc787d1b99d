/*
 * Looks up the image when none is held and gives it the subclass's sprite; without an image
 * nothing happens.
 */
#include "flow/settings/ThemeApplierImage.h"

#include "engine/ui/Image.h"

void ThemeApplierImage::Start() {
    if (!_image_)
        _image_ = GetComponent<engine::Image>();
    if (engine::Image* image = _image_.Get())
        image->SetSprite(ThemedSprite());
}
