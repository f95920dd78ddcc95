/*
 * Every setter follows one path: the new value goes through SetPropertyUtility::SetStruct, and if
 * that returns true, SetDirty asks for a layout rebuild of this object's rect. Enabling and
 * disabling go through SetDirty too, since both change whether the overrides count. No size is
 * computed here; the layout reads the stored values through the getters.
 */
#include "engine/ui/scripts/LayoutElement.h"

#include "engine/ui/scripts/Graphic.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine::UI {

// A parent LayoutGroup reads this flag while collecting its children, so a change takes effect
// when that group next collects them.
void LayoutElement::set_ignoreLayout(bool value) {
    if (SetPropertyUtility::SetStruct(m_IgnoreLayout, value))
        SetDirty();
}
// The value is stored without a clamp, so assigning -1 returns the size to its initial state.
void LayoutElement::set_minWidth(float value) {
    if (SetPropertyUtility::SetStruct(m_MinWidth, value))
        SetDirty();
}
void LayoutElement::set_minHeight(float value) {
    if (SetPropertyUtility::SetStruct(m_MinHeight, value))
        SetDirty();
}
void LayoutElement::set_preferredWidth(float value) {
    if (SetPropertyUtility::SetStruct(m_PreferredWidth, value))
        SetDirty();
}
void LayoutElement::set_preferredHeight(float value) {
    if (SetPropertyUtility::SetStruct(m_PreferredHeight, value))
        SetDirty();
}
void LayoutElement::set_flexibleWidth(float value) {
    if (SetPropertyUtility::SetStruct(m_FlexibleWidth, value))
        SetDirty();
}
void LayoutElement::set_flexibleHeight(float value) {
    if (SetPropertyUtility::SetStruct(m_FlexibleHeight, value))
        SetDirty();
}

void LayoutElement::OnEnable() {
    UIBehaviour::OnEnable();
    SetDirty();
}

void LayoutElement::OnDisable() {
    SetDirty();
    UIBehaviour::OnDisable();
}

// While the component is inactive the setters still store their values but request nothing;
// OnEnable makes up for it with one request.
void LayoutElement::SetDirty() {
    if (!IsActive())
        return;
    LayoutRebuilder::MarkLayoutForRebuild(transform().As<RectTransform>());
}

TAVRO_REGISTER_SCRIPT_CLASS(LayoutElement, "TavroEngine.UI", kUIAssembly) {
    klass.Field<&LayoutElement::m_IgnoreLayout>().Attribute("TavroEngine.SerializeField");
    klass.Field<&LayoutElement::m_MinWidth>().Attribute("TavroEngine.SerializeField");
    klass.Field<&LayoutElement::m_MinHeight>().Attribute("TavroEngine.SerializeField");
    klass.Field<&LayoutElement::m_PreferredWidth>().Attribute("TavroEngine.SerializeField");
    klass.Field<&LayoutElement::m_PreferredHeight>().Attribute("TavroEngine.SerializeField");
    klass.Field<&LayoutElement::m_FlexibleWidth>().Attribute("TavroEngine.SerializeField");
    klass.Field<&LayoutElement::m_FlexibleHeight>().Attribute("TavroEngine.SerializeField");
}

} // namespace TavroEngine::UI
