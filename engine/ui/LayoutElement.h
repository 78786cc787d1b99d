#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

// Overrides the sizes layouts read from its object: values of 0 or more take
// precedence over those of the object's other components (its priority is
// 1); -1 leaves a value to them. With IgnoreLayout the object is not laid out
// by its parent's layout group at all.
class LayoutElement : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    float MinWidth() const override { return _minWidth; }
    void SetMinWidth(float value);
    float MinHeight() const override { return _minHeight; }
    void SetMinHeight(float value);
    float PreferredWidth() const override { return _preferredWidth; }
    void SetPreferredWidth(float value);
    float PreferredHeight() const override { return _preferredHeight; }
    void SetPreferredHeight(float value);
    float FlexibleWidth() const override { return _flexibleWidth; }
    void SetFlexibleWidth(float value);
    float FlexibleHeight() const override { return _flexibleHeight; }
    void SetFlexibleHeight(float value);
    int LayoutPriority() const override { return _priority; }
    void SetLayoutPriority(int priority);
    bool IgnoreLayout() const override { return _ignoreLayout; }
    void SetIgnoreLayout(bool ignore);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _minWidth = -1.0f;
    float _minHeight = -1.0f;
    float _preferredWidth = -1.0f;
    float _preferredHeight = -1.0f;
    float _flexibleWidth = -1.0f;
    float _flexibleHeight = -1.0f;
    int _priority = 1;
    bool _ignoreLayout = false;
};

}  // namespace engine
