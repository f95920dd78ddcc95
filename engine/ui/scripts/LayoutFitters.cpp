/*
 * Two fitters write the size of their own rect, at different moments. ContentSizeFitter marks the
 * rect for rebuild on a change and writes the size later, one axis at a time, when the layout
 * calls it. AspectRatioFitter writes immediately in UpdateRect and leaves its layout callbacks
 * empty. Both look up their rect transform on first use and request a rebuild when disabled.
 */
#include "engine/ui/scripts/LayoutFitters.h"

#include "engine/ui/scripts/Graphic.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine::UI {

Obj<RectTransform> ContentSizeFitter::rectTransform() {
    if (!m_Rect)
        m_Rect = transform().As<RectTransform>();
    return m_Rect;
}

void ContentSizeFitter::set_horizontalFit(FitMode value) {
    if (SetPropertyUtility::SetStruct(m_HorizontalFit, value))
        SetDirty();
}

void ContentSizeFitter::set_verticalFit(FitMode value) {
    if (SetPropertyUtility::SetStruct(m_VerticalFit, value))
        SetDirty();
}

void ContentSizeFitter::OnEnable() {
    UIBehaviour::OnEnable();
    SetDirty();
}

void ContentSizeFitter::OnDisable() {
    // Marked directly rather than through SetDirty, whose IsActive() test could drop the request
    // while the component is being switched off.
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    UIBehaviour::OnDisable();
}

void ContentSizeFitter::SetDirty() {
    if (!IsActive())
        return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

// Axis 0 is horizontal and 1 vertical, and the number is cast straight to RectTransform::Axis. An
// unconstrained axis returns early and keeps the size it has.
void ContentSizeFitter::HandleSelfFittingAlongAxis(int32_t axis) {
    const FitMode fitting = axis == 0 ? m_HorizontalFit : m_VerticalFit;
    if (fitting == FitMode::Unconstrained)
        return;
    const Obj<RectTransform> rect = rectTransform();
    const float size = fitting == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                                   : LayoutUtility::GetPreferredSize(rect, axis);
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis(axis), size);
}

Obj<RectTransform> AspectRatioFitter::rectTransform() {
    if (!m_Rect)
        m_Rect = transform().As<RectTransform>();
    return m_Rect;
}

void AspectRatioFitter::set_aspectMode(AspectMode value) {
    if (SetPropertyUtility::SetStruct(m_AspectMode, value))
        SetDirty();
}

void AspectRatioFitter::set_aspectRatio(float value) {
    if (SetPropertyUtility::SetStruct(m_AspectRatio, value))
        SetDirty();
}

void AspectRatioFitter::OnEnable() {
    UIBehaviour::OnEnable();
    SetDirty();
}

void AspectRatioFitter::OnDisable() {
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    UIBehaviour::OnDisable();
}

// Unlike the other components' SetDirty, this one resizes the rect on the spot instead of
// requesting a rebuild.
void AspectRatioFitter::SetDirty() {
    if (IsActive())
        UpdateRect();
}

// Without a parent that has a rect the size is (0, 0), and the two parent-fitting modes then end
// with a zero size delta.
Vector2 AspectRatioFitter::GetParentSize() {
    const Obj<Transform> parent = rectTransform()->parent();
    const Obj<RectTransform> parentRect = parent ? parent.As<RectTransform>() : Obj<RectTransform>();
    if (!parentRect)
        return Vector2(0, 0);
    const Rect r = parentRect->rect();
    return Vector2(r.width(), r.height());
}

// A rect's size is its anchor span times the parent's size plus its size delta; this solves for
// the delta. With anchors at 0 and 1, a parent 200 wide and a wanted width of 150, the result is
// 150 - 200 = -50.
float AspectRatioFitter::GetSizeDeltaToProduceSize(float size, int32_t axis) {
    const Obj<RectTransform> rect = rectTransform();
    const Vector2 parentSize = GetParentSize();
    const Vector2 anchorMin = rect->anchorMin(), anchorMax = rect->anchorMax();
    return axis == 0 ? size - parentSize.x * (anchorMax.x - anchorMin.x)
                     : size - parentSize.y * (anchorMax.y - anchorMin.y);
}

void AspectRatioFitter::UpdateRect() {
    if (!IsActive())
        return;
    const Obj<RectTransform> rect = rectTransform();
    switch (m_AspectMode) {
    case AspectMode::HeightControlsWidth:
        // The ratio is width over height: a height of 100 at ratio 1.5 gives a width of 150, and
        // the case below turns 150 back into 100.
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, rect->rect().height() * m_AspectRatio);
        break;
    case AspectMode::WidthControlsHeight:
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rect->rect().width() / m_AspectRatio);
        break;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
        // The anchors are stretched over the parent before the delta is computed, because
        // GetSizeDeltaToProduceSize reads them back. A delta of 0 then means exactly the parent's
        // size on that axis.
        rect->set_anchorMin(Vector2(0, 0));
        rect->set_anchorMax(Vector2(1, 1));
        rect->set_anchoredPosition(Vector2(0, 0));
        Vector2 sizeDelta(0, 0);
        const Vector2 parentSize = GetParentSize();
        const bool parentWider = parentSize.y * m_AspectRatio < parentSize.x;
        // One axis keeps delta 0 and fills the parent while the other follows the ratio. Take a
        // 400 by 200 parent and ratio 1: the parent is wider, so FitInParent sets x to 200 - 400 =
        // -200 and gives 200 by 200, while EnvelopeParent sets y to 400 - 200 = 200 and gives 400
        // by 400.
        if (parentWider != (m_AspectMode == AspectMode::FitInParent))
            sizeDelta.y = GetSizeDeltaToProduceSize(parentSize.x / m_AspectRatio, 1);
        else
            sizeDelta.x = GetSizeDeltaToProduceSize(parentSize.y * m_AspectRatio, 0);
        rect->set_sizeDelta(sizeDelta);
        break;
    }
    default:
        break;
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(ContentSizeFitter, "TavroEngine.UI", kUIAssembly) {
    klass.Field<&ContentSizeFitter::m_HorizontalFit>().Attribute("TavroEngine.SerializeField");
    klass.Field<&ContentSizeFitter::m_VerticalFit>().Attribute("TavroEngine.SerializeField");
}
TAVRO_REGISTER_SCRIPT_CLASS(AspectRatioFitter, "TavroEngine.UI", kUIAssembly) {
    klass.Field<&AspectRatioFitter::m_AspectMode>().Attribute("TavroEngine.SerializeField");
    klass.Field<&AspectRatioFitter::m_AspectRatio>().Attribute("TavroEngine.SerializeField");
}

} // namespace TavroEngine::UI

TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::ContentSizeFitter::FitMode, "TavroEngine.UI", "ContentSizeFitter/FitMode",
                           "TavroEngine.UI.dll") {
    using F = TavroEngine::UI::ContentSizeFitter::FitMode;
    klass.EnumValue("Unconstrained", F::Unconstrained).EnumValue("MinSize", F::MinSize);
    klass.EnumValue("PreferredSize", F::PreferredSize);
}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::AspectRatioFitter::AspectMode, "TavroEngine.UI",
                           "AspectRatioFitter/AspectMode", "TavroEngine.UI.dll") {
    using A = TavroEngine::UI::AspectRatioFitter::AspectMode;
    klass.EnumValue("None", A::None).EnumValue("WidthControlsHeight", A::WidthControlsHeight);
    klass.EnumValue("HeightControlsWidth", A::HeightControlsWidth).EnumValue("FitInParent", A::FitInParent);
    klass.EnumValue("EnvelopeParent", A::EnvelopeParent);
}
