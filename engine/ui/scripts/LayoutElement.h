#pragma once

#include "engine/ui/scripts/LayoutRebuilder.h"
#include "engine/ui/scripts/UIBehaviour.h"

// The component with which a designer overrides an object's layout sizes by hand (values below 0 leave a size to
// the other layout elements) or takes it out of its parent group. Its priority 1 beats groups and graphics (0).
namespace TavroEngine::UI {

class LayoutElement : public EventSystems::UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
    TAVRO_SCRIPT_CLASS(LayoutElement, UIBehaviour)

    bool m_IgnoreLayout = false;
    float m_MinWidth = -1;
    float m_MinHeight = -1;
    float m_PreferredWidth = -1;
    float m_PreferredHeight = -1;
    float m_FlexibleWidth = -1;
    float m_FlexibleHeight = -1;

    bool ignoreLayout() override { return m_IgnoreLayout; }
    virtual void set_ignoreLayout(bool value);
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() override { return m_MinWidth; }
    virtual void set_minWidth(float value);
    float minHeight() override { return m_MinHeight; }
    virtual void set_minHeight(float value);
    float preferredWidth() override { return m_PreferredWidth; }
    virtual void set_preferredWidth(float value);
    float preferredHeight() override { return m_PreferredHeight; }
    virtual void set_preferredHeight(float value);
    float flexibleWidth() override { return m_FlexibleWidth; }
    virtual void set_flexibleWidth(float value);
    float flexibleHeight() override { return m_FlexibleHeight; }
    virtual void set_flexibleHeight(float value);
    int32_t layoutPriority() override { return 1; }

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override { SetDirty(); }
    void OnBeforeTransformParentChanged() override { SetDirty(); }
    void OnDidApplyAnimationProperties() override { SetDirty(); }

protected:
    void SetDirty();
};

} // namespace TavroEngine::UI
