/*
 * Wires the canvas UI classes into the engine. `InitializeCanvasModule` hands over registration
 * functions that start-up runs later, and those register each class's callbacks and its field
 * transfer. The small hook functions let the core transform code reach `UI::RectTransform` through
 * plain `Transform` references and float arrays.
 */
#include "engine/ui/CanvasModule.h"

#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/hooks/ModuleTable.h"
#include "engine/core/transform/RectTransformHooks.h"
#include "engine/render/camera/Camera.h"
#include "engine/script/InternalCalls.h"
#include "engine/serialize/FieldRenameRegistry.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/bindings/CanvasBindings.h"

namespace {

void NoCanvasSetup() {}

// The downcast is unchecked, so the caller must pass a transform that really is a
// `UI::RectTransform`. The array holds x, y, width, height, the same order that
// `RestoreRectAfterReparent` reads back.
void CaptureRectForReparent(Transform& transform, Vector3f& worldPosition, float rect[4]) {
    Rectf r;
    static_cast<UI::RectTransform&>(transform).SaveBeforeReparent(worldPosition, r);
    rect[0] = r.x, rect[1] = r.y, rect[2] = r.width, rect[3] = r.height;
}
void RestoreRectAfterReparent(Transform& transform, const Vector3f& worldPosition, const float rect[4]) {
    static_cast<UI::RectTransform&>(transform).RestoreAfterReparent(worldPosition,
                                                                    Rectf(rect[0], rect[1], rect[2], rect[3]));
}
void SetAnchoredPositionHook(Transform& transform, float x, float y) {
    static_cast<UI::RectTransform&>(transform).SetAnchoredPosition(Vector2f(x, y));
}

void InitializeRectTransformClass() {
    RegisterFieldRename("RectTransform", "m_Position", "m_AnchoredPosition");
    UI::RectTransform::InitializeClass();
    // Static because its address is handed to `SetRectTransformHooks` and has to outlive this
    // call; the cleanup callback takes it away again.
    static const RectTransformHooks s_Hooks = {&CaptureRectForReparent, &RestoreRectAfterReparent,
                                               &SetAnchoredPositionHook};
    SetRectTransformHooks(&s_Hooks);
}
void CleanupRectTransformClass() {
    SetRectTransformHooks(nullptr);
}

void RegisterCanvasClasses() {
    RegisterClassCallbacksFor<UI::CanvasRenderer>(&UI::CanvasRenderer::InitializeClass);
    RegisterClassCallbacksFor<UI::CanvasGroup>(&UI::CanvasGroup::InitializeClass);
    RegisterClassCallbacksFor<UI::RectTransform>(&InitializeRectTransformClass, nullptr, &CleanupRectTransformClass);
    RegisterClassCallbacksFor<UI::Canvas>(&UI::Canvas::InitializeClass, nullptr, &UI::Canvas::CleanupClass);
    RegisterObjectTransfer<UI::CanvasRenderer>();
    RegisterObjectTransfer<UI::CanvasGroup>();
    RegisterObjectTransfer<UI::RectTransform>();
    RegisterObjectTransfer<UI::Canvas>();
}

} // namespace

namespace {
// The module table's entry for this module (filled when the script runtime starts); its class registration is
// called by engine start-up, not through the table.
[[maybe_unused]] const bool gCanvasModuleDeclared = DeclareBuiltinModule(BuiltinModule::kCanvasUI, &RegisterCanvasClasses, &NoCanvasSetup);
} // namespace

void InitializeCanvasModule() {
    static bool s_Initialized = false;
    if (s_Initialized)
        return;
    // Set before the two hand-overs, so a second call returns without handing them over twice. No
    // class is registered at this point yet.
    s_Initialized = true;
    AddModuleClassRegistration(&RegisterCanvasClasses);
    AddInternalCallRegistration(&RegisterCanvasBindings);
}
