#pragma once

#include "engine/ui/api/CanvasScripting.h"
#include "engine/ui/scripts/UIBehaviour.h"

// Sets the scale factor and reference pixels per unit of the root canvas on its game object every frame (Update)
// and on enable: a constant factor, a factor from the screen against a reference resolution, or one from the
// screen's DPI for a constant physical size. World-space canvases get the dynamic pixels per unit. The canvas is
// written only when a value changed; disabling restores 1 and 100.
namespace TavroEngine::UI {

class CanvasScaler : public EventSystems::UIBehaviour {
    TAVRO_SCRIPT_CLASS(CanvasScaler, UIBehaviour)

    enum class ScaleMode : int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode : int32_t { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    enum class Unit : int32_t { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

    static constexpr float kLogBase = 2;

    ScaleMode m_UiScaleMode = ScaleMode::ConstantPixelSize;
    float m_ReferencePixelsPerUnit = 100;
    float m_ScaleFactor = 1;
    Vector2 m_ReferenceResolution = Vector2(800, 600);
    ScreenMatchMode m_ScreenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_MatchWidthOrHeight = 0;
    Unit m_PhysicalUnit = Unit::Points;
    float m_FallbackScreenDPI = 96;
    float m_DefaultSpriteDPI = 96;
    float m_DynamicPixelsPerUnit = 1;

    ScaleMode uiScaleMode() const { return m_UiScaleMode; }
    void set_uiScaleMode(ScaleMode value) { m_UiScaleMode = value; }
    float referencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }
    void set_referencePixelsPerUnit(float value) { m_ReferencePixelsPerUnit = value; }
    float scaleFactor() const { return m_ScaleFactor; }
    void set_scaleFactor(float value) { m_ScaleFactor = value; }
    Vector2 referenceResolution() const { return m_ReferenceResolution; }
    void set_referenceResolution(const Vector2& value) { m_ReferenceResolution = value; }
    ScreenMatchMode screenMatchMode() const { return m_ScreenMatchMode; }
    void set_screenMatchMode(ScreenMatchMode value) { m_ScreenMatchMode = value; }
    float matchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void set_matchWidthOrHeight(float value) { m_MatchWidthOrHeight = value; }
    Unit physicalUnit() const { return m_PhysicalUnit; }
    void set_physicalUnit(Unit value) { m_PhysicalUnit = value; }
    float fallbackScreenDPI() const { return m_FallbackScreenDPI; }
    void set_fallbackScreenDPI(float value) { m_FallbackScreenDPI = value; }
    float defaultSpriteDPI() const { return m_DefaultSpriteDPI; }
    void set_defaultSpriteDPI(float value) { m_DefaultSpriteDPI = value; }
    float dynamicPixelsPerUnit() const { return m_DynamicPixelsPerUnit; }
    void set_dynamicPixelsPerUnit(float value) { m_DynamicPixelsPerUnit = value; }

    void OnEnable() override;
    void OnDisable() override;
    virtual void Update() { Handle(); }

protected:
    virtual void Handle();
    virtual void HandleWorldCanvas();
    virtual void HandleConstantPixelSize();
    virtual void HandleScaleWithScreenSize();
    virtual void HandleConstantPhysicalSize();
    void SetScaleFactor(float scaleFactor);
    void SetReferencePixelsPerUnit(float referencePixelsPerUnit);

private:
    Obj<Canvas> m_Canvas;
    float m_PrevScaleFactor = 1;
    float m_PrevReferencePixelsPerUnit = 100;
};

} // namespace TavroEngine::UI

TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::CanvasScaler::ScaleMode)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::CanvasScaler::ScreenMatchMode)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::CanvasScaler::Unit)
