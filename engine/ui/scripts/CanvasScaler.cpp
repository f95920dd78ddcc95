/*
 * Works out a scale factor and a reference pixel density for a root canvas and passes both through
 * two setters that drop repeated values. Enabling caches the canvas and applies the settings at
 * once, and later updates repeat the same calculation, so changed settings or screen sizes are
 * picked up without notification. A world-space canvas takes its own path before the scale mode is
 * looked at. The setters remember the last values sent, which disabling brings back to the
 * defaults.
 */
#include "engine/ui/scripts/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gfx/ScreenManager.h"
#include "engine/ui/scripts/CanvasUpdateRegistry.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine::UI {

void CanvasScaler::OnEnable() {
    UIBehaviour::OnEnable();
    // The canvas has to be cached before Handle runs, since Handle does nothing without one.
    m_Canvas = GetComponent<Canvas>();
    Handle();
}

void CanvasScaler::OnDisable() {
    // Going through the setters also resets the remembered values, so enabling again writes any
    // setting that differs from the defaults.
    SetScaleFactor(1);
    SetReferencePixelsPerUnit(100);
    UIBehaviour::OnDisable();
}

void CanvasScaler::Handle() {
    // A nested canvas is left alone; only the root of a canvas hierarchy is scaled here.
    if (!m_Canvas || !m_Canvas->isRootCanvas())
        return;
    // Render mode is tested before scale mode, so m_UiScaleMode has no effect on a world-space
    // canvas.
    if (m_Canvas->renderMode() == RenderMode::WorldSpace) {
        HandleWorldCanvas();
        return;
    }
    switch (m_UiScaleMode) {
    case ScaleMode::ConstantPixelSize:
        HandleConstantPixelSize();
        break;
    case ScaleMode::ScaleWithScreenSize:
        HandleScaleWithScreenSize();
        break;
    case ScaleMode::ConstantPhysicalSize:
        HandleConstantPhysicalSize();
        break;
    }
}

void CanvasScaler::HandleWorldCanvas() {
    SetScaleFactor(m_DynamicPixelsPerUnit);
    SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

void CanvasScaler::HandleConstantPixelSize() {
    SetScaleFactor(m_ScaleFactor);
    SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

void CanvasScaler::HandleScaleWithScreenSize() {
    // The screen in pixels, read natively (the values the script Screen reports).
    ScreenManager* screen = GetScreenManagerPtr();
    const Vector2 screenSize(screen != nullptr ? float(screen->GetWidth()) : 0.0f,
                             screen != nullptr ? float(screen->GetHeight()) : 0.0f);
    float scaleFactor = 0;
    switch (m_ScreenMatchMode) {
    case ScreenMatchMode::MatchWidthOrHeight: {
        // Averaged in log space: twice as wide and half as high as the reference gives 1 at match 0.5.
        const float logWidth = std::log(screenSize.x / m_ReferenceResolution.x) / std::log(kLogBase);
        const float logHeight = std::log(screenSize.y / m_ReferenceResolution.y) / std::log(kLogBase);
        // The setter accepts any float, so the clamp here keeps the blend between the width and
        // height results.
        const float t = std::clamp(m_MatchWidthOrHeight, 0.0f, 1.0f);
        scaleFactor = std::pow(kLogBase, logWidth + (logHeight - logWidth) * t);
        break;
    }
    case ScreenMatchMode::Expand:
        // The smaller ratio keeps the whole reference area on screen: 1600 x 900 against 800 x 600
        // gives min(2, 1.5) = 1.5, and the screen divided by that is about 1067 x 600.
        scaleFactor = std::min(screenSize.x / m_ReferenceResolution.x, screenSize.y / m_ReferenceResolution.y);
        break;
    case ScreenMatchMode::Shrink:
        // The larger ratio keeps the scaled area within the reference: the same 1600 x 900 screen
        // gives 2, which leaves 800 x 450.
        scaleFactor = std::max(screenSize.x / m_ReferenceResolution.x, screenSize.y / m_ReferenceResolution.y);
        break;
    }
    SetScaleFactor(scaleFactor);
    SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

void CanvasScaler::HandleConstantPhysicalSize() {
    ScreenManager* screen = GetScreenManagerPtr();
    const float currentDpi = screen != nullptr ? screen->GetDPI() : 0.0f;
    // A DPI of 0, whether reported by the screen or due to a missing screen manager, selects the
    // fallback setting.
    const float dpi = currentDpi == 0 ? m_FallbackScreenDPI : currentDpi;
    float targetDPI = 1;
    // targetDPI is the number of chosen units in one inch, so dividing the screen's DPI by it
    // gives pixels per unit. At 96 DPI with points the factor is 96 / 72, about 1.33.
    switch (m_PhysicalUnit) {
    case Unit::Centimeters: targetDPI = 2.54f; break;
    case Unit::Millimeters: targetDPI = 25.4f; break;
    case Unit::Inches: targetDPI = 1; break;
    case Unit::Points: targetDPI = 72; break;
    case Unit::Picas: targetDPI = 6; break;
    }
    SetScaleFactor(dpi / targetDPI);
    // The density is converted to the chosen unit as well: with the defaults of 100, points and a
    // sprite DPI of 96 it becomes 100 * 72 / 96 = 75.
    SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit * targetDPI / m_DefaultSpriteDPI);
}

void CanvasScaler::SetScaleFactor(float scaleFactor) {
    // The comparison is with the last value sent through this setter, not with what the canvas
    // holds now.
    if (scaleFactor == m_PrevScaleFactor)
        return;
    if (m_Canvas)
        m_Canvas->set_scaleFactor(scaleFactor);
    m_PrevScaleFactor = scaleFactor;
}

void CanvasScaler::SetReferencePixelsPerUnit(float referencePixelsPerUnit) {
    if (referencePixelsPerUnit == m_PrevReferencePixelsPerUnit)
        return;
    if (m_Canvas)
        m_Canvas->set_referencePixelsPerUnit(referencePixelsPerUnit);
    m_PrevReferencePixelsPerUnit = referencePixelsPerUnit;
}

// Only the settings are registered. The cached canvas and the two remembered values are left out,
// as they are runtime state rebuilt from the defaults and OnEnable.
TAVRO_REGISTER_SCRIPT_CLASS(CanvasScaler, "TavroEngine.UI", kUIAssembly) {
    klass.Field<&CanvasScaler::m_UiScaleMode>().Attribute("TavroEngine.SerializeField");
    klass.Field<&CanvasScaler::m_ReferencePixelsPerUnit>()
        .Attribute("TavroEngine.SerializeField");
    klass.Field<&CanvasScaler::m_ScaleFactor>().Attribute("TavroEngine.SerializeField");
    klass.Field<&CanvasScaler::m_ReferenceResolution>().Attribute("TavroEngine.SerializeField");
    klass.Field<&CanvasScaler::m_ScreenMatchMode>().Attribute("TavroEngine.SerializeField");
    klass.Field<&CanvasScaler::m_MatchWidthOrHeight>().Attribute("TavroEngine.SerializeField");
    klass.Field<&CanvasScaler::m_PhysicalUnit>().Attribute("TavroEngine.SerializeField");
    klass.Field<&CanvasScaler::m_FallbackScreenDPI>().Attribute("TavroEngine.SerializeField");
    klass.Field<&CanvasScaler::m_DefaultSpriteDPI>().Attribute("TavroEngine.SerializeField");
    klass.Field<&CanvasScaler::m_DynamicPixelsPerUnit>()
        .Attribute("TavroEngine.SerializeField");
}

} // namespace TavroEngine::UI

// The slash in the name marks an enum nested in CanvasScaler. A new enumerator must be added here
// as well as in the header for scripts to see its name.
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::CanvasScaler::ScaleMode, "TavroEngine.UI", "CanvasScaler/ScaleMode",
                           "TavroEngine.UI.dll") {
    using S = TavroEngine::UI::CanvasScaler::ScaleMode;
    klass.EnumValue("ConstantPixelSize", S::ConstantPixelSize).EnumValue("ScaleWithScreenSize", S::ScaleWithScreenSize);
    klass.EnumValue("ConstantPhysicalSize", S::ConstantPhysicalSize);
}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::CanvasScaler::ScreenMatchMode, "TavroEngine.UI",
                           "CanvasScaler/ScreenMatchMode", "TavroEngine.UI.dll") {
    using M = TavroEngine::UI::CanvasScaler::ScreenMatchMode;
    klass.EnumValue("MatchWidthOrHeight", M::MatchWidthOrHeight).EnumValue("Expand", M::Expand);
    klass.EnumValue("Shrink", M::Shrink);
}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::CanvasScaler::Unit, "TavroEngine.UI", "CanvasScaler/Unit",
                           "TavroEngine.UI.dll") {
    using U = TavroEngine::UI::CanvasScaler::Unit;
    klass.EnumValue("Centimeters", U::Centimeters).EnumValue("Millimeters", U::Millimeters);
    klass.EnumValue("Inches", U::Inches).EnumValue("Points", U::Points).EnumValue("Picas", U::Picas);
}
