#pragma once

#include "engine/script/api/RectTransform.h"
#include "engine/ui/scripts/LayoutRebuilder.h"
#include "engine/ui/scripts/UIBehaviour.h"

// Components that size their own rect transform rather than place children. ContentSizeFitter gives the rect the
// minimum or preferred size its layout elements report (inside the layout rebuild, before the groups of the same
// object); AspectRatioFitter keeps a width-to-height ratio, deriving one side from the other or fitting into or
// covering the parent, at once whenever it is marked or its rect changes size.
namespace TavroEngine::UI {

class ContentSizeFitter : public EventSystems::UIBehaviour, public ILayoutSelfController {
    TAVRO_SCRIPT_CLASS(ContentSizeFitter, UIBehaviour)

    enum class FitMode : int32_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode m_HorizontalFit = FitMode::Unconstrained;
    FitMode m_VerticalFit = FitMode::Unconstrained;

    FitMode horizontalFit() const { return m_HorizontalFit; }
    void set_horizontalFit(FitMode value);
    FitMode verticalFit() const { return m_VerticalFit; }
    void set_verticalFit(FitMode value);

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    void SetLayoutHorizontal() override { HandleSelfFittingAlongAxis(0); }
    void SetLayoutVertical() override { HandleSelfFittingAlongAxis(1); }

protected:
    void SetDirty();

private:
    Obj<RectTransform> rectTransform();
    void HandleSelfFittingAlongAxis(int32_t axis);
    Obj<RectTransform> m_Rect;
};

class AspectRatioFitter : public EventSystems::UIBehaviour, public ILayoutSelfController {
    TAVRO_SCRIPT_CLASS(AspectRatioFitter, UIBehaviour)

    enum class AspectMode : int32_t {
        None = 0,
        WidthControlsHeight = 1,
        HeightControlsWidth = 2,
        FitInParent = 3,
        EnvelopeParent = 4,
    };

    AspectMode m_AspectMode = AspectMode::None;
    float m_AspectRatio = 1;

    AspectMode aspectMode() const { return m_AspectMode; }
    void set_aspectMode(AspectMode value);
    float aspectRatio() const { return m_AspectRatio; }
    void set_aspectRatio(float value);

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { UpdateRect(); }
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}

protected:
    void SetDirty();

private:
    Obj<RectTransform> rectTransform();
    void UpdateRect();
    Vector2 GetParentSize();
    float GetSizeDeltaToProduceSize(float size, int32_t axis);
    Obj<RectTransform> m_Rect;
};

} // namespace TavroEngine::UI

TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::ContentSizeFitter::FitMode)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::AspectRatioFitter::AspectMode)
