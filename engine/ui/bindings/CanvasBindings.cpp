/*
 * Holds the native ends of the canvas, canvas group, canvas renderer, rect transform and rect
 * utility calls, and registers each under its script name. A binding resolves the script wrapper
 * to its native object, converts vectors, rectangles and colours between the script and native
 * types, and forwards the call or reads a field. Instance calls resolve self with ResolveOrRaise,
 * while optional arguments go through ResolveOrNull and may arrive as null. Apart from the
 * registrations, no state is kept here.
 */
#include "engine/ui/bindings/CanvasBindings.h"

#include <algorithm>

#include "engine/render/camera/Camera.h"
#include "engine/render/texture/Texture.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/shaders/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasManager.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIVertexData.h"
#include "engine/ui/api/CanvasScripting.h"
#include "engine/core/math/Ray.h"

namespace {

using TavroEngine::Color;
using TavroEngine::Rect;
using TavroEngine::Vector2;
using Wrapper = TavroEngine::Object;

// The vertex uploads below reinterpret script vertices as native ones without converting them.
// This check compares sizes only, so the order and types of the fields must also be kept the same
// in both structs when either is edited.
static_assert(sizeof(TavroEngine::UIVertex) == sizeof(UI::UIVertexData), "UIVertex is copied byte for byte");

Vector2f ToNative(const Vector2& v) {
    return Vector2f(v.x, v.y);
}
Vector2 ToScript(const Vector2f& v) {
    return Vector2(v.x, v.y);
}
// The overloads are chosen by the native argument type, which lets the getter macro and the
// utility bindings use one name for points and rectangles.
Rect ToScript(const Rectf& r) {
    return Rect(r.x, r.y, r.width, r.height);
}

// --- Canvas ---
UI::Canvas& CanvasOf(TavroEngine::Canvas* self) {
    // Gives a reference, so the bindings below use the canvas without a null check of their own.
    return ResolveOrRaise<UI::Canvas>(self);
}
TavroEngine::RenderMode Canvas_get_renderMode(TavroEngine::Canvas* self) {
    // Converts by number, so the native modes must keep the values of the script enum: 0 overlay,
    // 1 camera, 2 world space. The effective mode is asked for, not a stored field.
    return TavroEngine::RenderMode(CanvasOf(self).GetEffectiveRenderMode());
}
bool Canvas_get_isRootCanvas(TavroEngine::Canvas* self) {
    return CanvasOf(self).m_ParentCanvas == nullptr;
}
Wrapper* Canvas_get_worldCamera(TavroEngine::Canvas* self) {
    // The camera is taken from the root canvas, so a nested canvas reports its root's camera. For
    // a root without a camera the script gets null.
    Camera* camera = CanvasOf(self).GetRootCanvas()->GetCamera();
    return camera != nullptr ? GetScriptingWrapper(camera) : nullptr;
}
float Canvas_get_scaleFactor(TavroEngine::Canvas* self) {
    // Read from the root, which makes all canvases nested under one root report the same factor.
    return CanvasOf(self).GetRootCanvas()->m_ScaleFactor;
}
void Canvas_set_scaleFactor(TavroEngine::Canvas* self, float value) {
    // Called on the canvas itself, not on its root, while the getter above reads the root's field.
    CanvasOf(self).SetScaleFactor(value);
}
float Canvas_get_referencePixelsPerUnit(TavroEngine::Canvas* self) {
    return CanvasOf(self).GetRootCanvas()->m_ReferencePixelsPerUnit;
}
void Canvas_set_referencePixelsPerUnit(TavroEngine::Canvas* self, float value) {
    CanvasOf(self).SetReferencePixelsPerUnit(value);
}
bool Canvas_get_pixelPerfect(TavroEngine::Canvas* self) {
    // Asks for the effective setting, which the canvas works out, and not for a raw field as the
    // sorting getters do.
    return CanvasOf(self).GetEffectivePixelPerfect();
}
int32_t Canvas_get_renderOrder(TavroEngine::Canvas* self) {
    UI::Canvas& canvas = CanvasOf(self);
    UI::CanvasManager* manager = UI::GetCanvasManager();
    // The render order is the canvas's index in the manager's list, looked up on each call, so it
    // can change when canvases are added, removed or reordered. Without a manager the answer is 0.
    return manager != nullptr ? manager->IndexOfCanvas(&canvas) : 0;
}
int32_t Canvas_get_sortingOrder(TavroEngine::Canvas* self) {
    // The canvas's own value: unlike scale factor and camera, the sorting order and the cached
    // layer value are not taken from the root.
    return CanvasOf(self).m_SortingOrder;
}
int32_t Canvas_get_cachedSortingLayerValue(TavroEngine::Canvas* self) {
    return CanvasOf(self).m_CachedSortingLayerValue;
}
Wrapper* Canvas_GetDefaultCanvasMaterial() {
    Material* material = UI::Canvas::GetDefaultCanvasMaterial();
    // Only an existing material is given to GetScriptingWrapper; a missing one reaches the script
    // as null.
    return material != nullptr ? GetScriptingWrapper(material) : nullptr;
}
Wrapper* Canvas_GetDefaultCanvasTextMaterial() {
    Material* material = UI::Canvas::GetDefaultCanvasTextMaterial();
    return material != nullptr ? GetScriptingWrapper(material) : nullptr;
}

// --- CanvasGroup ---
bool CanvasGroup_get_interactable(TavroEngine::CanvasGroup* self) {
    // The three group getters return the flags of this one group. Nothing from parent groups is
    // combined in, so a group can report true while a group above it reports false.
    return ResolveOrRaise<UI::CanvasGroup>(self).m_Interactable;
}
bool CanvasGroup_get_blocksRaycasts(TavroEngine::CanvasGroup* self) {
    return ResolveOrRaise<UI::CanvasGroup>(self).m_BlocksRaycasts;
}
bool CanvasGroup_get_ignoreParentGroups(TavroEngine::CanvasGroup* self) {
    return ResolveOrRaise<UI::CanvasGroup>(self).m_IgnoreParentGroups;
}

// --- CanvasRenderer ---
UI::CanvasRenderer& RendererOf(TavroEngine::CanvasRenderer* self) {
    return ResolveOrRaise<UI::CanvasRenderer>(self);
}
void CanvasRenderer_SetColor(TavroEngine::CanvasRenderer* self, const Color* color) {
    // Copies the four components, so the script's colour need not outlive the call.
    RendererOf(self).SetColor(ColorRGBAf(color->r, color->g, color->b, color->a));
}
Color CanvasRenderer_GetColor(TavroEngine::CanvasRenderer* self) {
    // The reference avoids a copy; the components are then packed into a script colour that is
    // returned by value, so later changes of the renderer's colour do not show in it.
    const ColorRGBAf& c = RendererOf(self).GetColor();
    return Color(c.r, c.g, c.b, c.a);
}
void CanvasRenderer_set_isMask(TavroEngine::CanvasRenderer* self, bool value) {
    RendererOf(self).SetIsMask(value);
}
void CanvasRenderer_SetMaterial(TavroEngine::CanvasRenderer* self, Wrapper* material, Wrapper* texture) {
    UI::CanvasRenderer& renderer = RendererOf(self);
    // Either argument may be null and is then passed on as a null pointer, whereas an unresolved
    // renderer raises before the material and texture are looked at.
    renderer.SetMaterial(ResolveOrNull<Material>(material), ResolveOrNull<Texture>(texture));
}
// The list form: the list's storage and count (a null list passes nothing).
void CanvasRenderer_SetVerticesInternal(TavroEngine::CanvasRenderer* self, const TavroEngine::UIVertex* items, int32_t count) {
    // The cast relies on the size check at the top. The count is used as it comes, since the
    // script side has taken it from the list itself after applying its vertex limit.
    RendererOf(self).SetVertices(reinterpret_cast<const UI::UIVertexData*>(items), items != nullptr ? count : 0);
}
// The array form: the size is clamped to [0, array length], so a script size never reads past the array.
void CanvasRenderer_SetVerticesInternalArray(TavroEngine::CanvasRenderer* self, const TavroEngine::UIVertex* items, int32_t length,
                                             int32_t size) {
    // With length 6, a size of 10 gives 6 and a size of -3 gives 0. The inner max keeps the upper
    // bound from falling below 0, because std::clamp requires its bounds to be in order. A null
    // array gives 0 whatever the size.
    const int32_t count = items != nullptr ? std::clamp(size, 0, std::max(length, 0)) : 0;
    RendererOf(self).SetVertices(reinterpret_cast<const UI::UIVertexData*>(items), count);
}
void CanvasRenderer_Clear(TavroEngine::CanvasRenderer* self) {
    RendererOf(self).Clear();
}
int32_t CanvasRenderer_get_absoluteDepth(TavroEngine::CanvasRenderer* self) {
    return RendererOf(self).GetAbsoluteDepth();
}

// --- RectTransform ---
UI::RectTransform& RectOf(TavroEngine::RectTransform* self) {
    return ResolveOrRaise<UI::RectTransform>(self);
}
// The rectangle is written through the pointer, as in the vector getters below; the caller
// supplies the storage.
void RectTransform_get_rect(TavroEngine::RectTransform* self, Rect* out) {
    *out = ToScript(RectOf(self).GetRect());
}
// Makes a getter and setter pair for one Vector2 property. The name is pasted into both function
// names, so anchorMin yields RectTransform_get_anchorMin and RectTransform_set_anchorMin, the
// names that the registration at the end refers to. The script vector is passed by pointer in both
// directions and converted on the way.
#define TAVRO_RECT_BINDING(name, Getter, Setter)                                                                      \
    void RectTransform_get_##name(TavroEngine::RectTransform* self, Vector2* out) {                                                       \
        *out = ToScript(RectOf(self).Getter());                                                                        \
    }                                                                                                                  \
    void RectTransform_set_##name(TavroEngine::RectTransform* self, const Vector2* value) {                                               \
        RectOf(self).Setter(ToNative(*value));                                                                         \
    }
TAVRO_RECT_BINDING(anchorMin, GetAnchorMin, SetAnchorMin)
TAVRO_RECT_BINDING(anchorMax, GetAnchorMax, SetAnchorMax)
TAVRO_RECT_BINDING(anchoredPosition, GetAnchoredPosition, SetAnchoredPosition)
TAVRO_RECT_BINDING(sizeDelta, GetSizeDelta, SetSizeDelta)
TAVRO_RECT_BINDING(pivot, GetPivot, SetPivot)
#undef TAVRO_RECT_BINDING

// --- RectTransformUtility ---
bool Utility_RectangleContainsScreenPoint(TavroEngine::RectTransform* rect, const Vector2* point, Wrapper* camera) {
    // A null rect or camera goes on to the native function as a null pointer instead of raising.
    // The screen point is dereferenced directly, so it must always point to a vector.
    return UI::RectangleContainsScreenPoint(ResolveOrNull<UI::RectTransform>(rect), ToNative(*point),
                                            ResolveOrNull<Camera>(camera));
}
void Utility_PixelAdjustPoint(const Vector2* point, TavroEngine::Transform* transform, TavroEngine::Canvas* canvas, Vector2* out) {
    *out = ToScript(
        UI::PixelAdjustPoint(ToNative(*point), ResolveOrNull<Transform>(transform), ResolveOrNull<UI::Canvas>(canvas)));
}
Rect Utility_PixelAdjustRect(TavroEngine::RectTransform* rect, TavroEngine::Canvas* canvas) {
    // Returned by value, unlike the adjusted point above, so the script side declares this call
    // with a Rect result and no output pointer.
    return ToScript(UI::PixelAdjustRect(ResolveOrNull<UI::RectTransform>(rect), ResolveOrNull<UI::Canvas>(canvas)));
}
} // namespace

// Ties each script name to its function. The text has to match the name used on the script side up
// to the opening parenthesis; the parameter list written there is left out here. Since names carry
// no parameters, the two forms of SetVertices need different names. A function's parameters must
// also agree with the pointer type through which the script side calls it.
void RegisterCanvasBindings() {
    RegisterInternalCall("TavroEngine.Canvas::get_renderMode", &Canvas_get_renderMode);
    RegisterInternalCall("TavroEngine.Canvas::get_isRootCanvas", &Canvas_get_isRootCanvas);
    RegisterInternalCall("TavroEngine.Canvas::get_worldCamera", &Canvas_get_worldCamera);
    RegisterInternalCall("TavroEngine.Canvas::get_scaleFactor", &Canvas_get_scaleFactor);
    RegisterInternalCall("TavroEngine.Canvas::set_scaleFactor", &Canvas_set_scaleFactor);
    RegisterInternalCall("TavroEngine.Canvas::get_referencePixelsPerUnit", &Canvas_get_referencePixelsPerUnit);
    RegisterInternalCall("TavroEngine.Canvas::set_referencePixelsPerUnit", &Canvas_set_referencePixelsPerUnit);
    RegisterInternalCall("TavroEngine.Canvas::get_pixelPerfect", &Canvas_get_pixelPerfect);
    RegisterInternalCall("TavroEngine.Canvas::get_renderOrder", &Canvas_get_renderOrder);
    RegisterInternalCall("TavroEngine.Canvas::get_sortingOrder", &Canvas_get_sortingOrder);
    RegisterInternalCall("TavroEngine.Canvas::get_cachedSortingLayerValue", &Canvas_get_cachedSortingLayerValue);
    RegisterInternalCall("TavroEngine.Canvas::GetDefaultCanvasMaterial", &Canvas_GetDefaultCanvasMaterial);
    RegisterInternalCall("TavroEngine.Canvas::GetDefaultCanvasTextMaterial", &Canvas_GetDefaultCanvasTextMaterial);

    RegisterInternalCall("TavroEngine.CanvasGroup::get_interactable", &CanvasGroup_get_interactable);
    RegisterInternalCall("TavroEngine.CanvasGroup::get_blocksRaycasts", &CanvasGroup_get_blocksRaycasts);
    RegisterInternalCall("TavroEngine.CanvasGroup::get_ignoreParentGroups", &CanvasGroup_get_ignoreParentGroups);

    // In this function, INTERNAL_CALL_ marks the calls that take a struct argument by address,
    // here the colour. GetColor has no such argument and keeps its plain name.
    RegisterInternalCall("TavroEngine.CanvasRenderer::INTERNAL_CALL_SetColor", &CanvasRenderer_SetColor);
    RegisterInternalCall("TavroEngine.CanvasRenderer::GetColor", &CanvasRenderer_GetColor);
    RegisterInternalCall("TavroEngine.CanvasRenderer::set_isMask", &CanvasRenderer_set_isMask);
    RegisterInternalCall("TavroEngine.CanvasRenderer::SetMaterial", &CanvasRenderer_SetMaterial);
    // The list and array uploads have separate entries because their parameters differ: the array
    // form also receives the array's length.
    RegisterInternalCall("TavroEngine.CanvasRenderer::SetVerticesInternal", &CanvasRenderer_SetVerticesInternal);
    RegisterInternalCall("TavroEngine.CanvasRenderer::SetVerticesInternalArray",
                         &CanvasRenderer_SetVerticesInternalArray);
    RegisterInternalCall("TavroEngine.CanvasRenderer::Clear", &CanvasRenderer_Clear);
    RegisterInternalCall("TavroEngine.CanvasRenderer::get_absoluteDepth", &CanvasRenderer_get_absoluteDepth);

    // The rect transform accessors use the INTERNAL_get_ and INTERNAL_set_ prefixes and pass their
    // value by pointer. The rectangle has a getter only; the five vector properties have both.
    RegisterInternalCall("TavroEngine.RectTransform::INTERNAL_get_rect", &RectTransform_get_rect);
    RegisterInternalCall("TavroEngine.RectTransform::INTERNAL_get_anchorMin", &RectTransform_get_anchorMin);
    RegisterInternalCall("TavroEngine.RectTransform::INTERNAL_set_anchorMin", &RectTransform_set_anchorMin);
    RegisterInternalCall("TavroEngine.RectTransform::INTERNAL_get_anchorMax", &RectTransform_get_anchorMax);
    RegisterInternalCall("TavroEngine.RectTransform::INTERNAL_set_anchorMax", &RectTransform_set_anchorMax);
    RegisterInternalCall("TavroEngine.RectTransform::INTERNAL_get_anchoredPosition",
                         &RectTransform_get_anchoredPosition);
    RegisterInternalCall("TavroEngine.RectTransform::INTERNAL_set_anchoredPosition",
                         &RectTransform_set_anchoredPosition);
    RegisterInternalCall("TavroEngine.RectTransform::INTERNAL_get_sizeDelta", &RectTransform_get_sizeDelta);
    RegisterInternalCall("TavroEngine.RectTransform::INTERNAL_set_sizeDelta", &RectTransform_set_sizeDelta);
    RegisterInternalCall("TavroEngine.RectTransform::INTERNAL_get_pivot", &RectTransform_get_pivot);
    RegisterInternalCall("TavroEngine.RectTransform::INTERNAL_set_pivot", &RectTransform_set_pivot);

    RegisterInternalCall("TavroEngine.RectTransformUtility::INTERNAL_CALL_RectangleContainsScreenPoint",
                         &Utility_RectangleContainsScreenPoint);
    RegisterInternalCall("TavroEngine.RectTransformUtility::INTERNAL_CALL_PixelAdjustPoint",
                         &Utility_PixelAdjustPoint);
    // Takes two object references and no struct, so it is registered without the INTERNAL_CALL_
    // prefix of its two neighbours.
    RegisterInternalCall("TavroEngine.RectTransformUtility::PixelAdjustRect", &Utility_PixelAdjustRect);
}
