/*
 * Implements the script-side canvas classes as thin wrappers around native functions looked up by
 * their full script name. Each wrapper keeps a function-local static InternalCall, constructed on
 * the first call and reused afterwards, and passes raw object pointers through it. Vertex uploads
 * are limited to 65535 before they cross to the native side. The willRenderCanvases event, the
 * screen-point conversions and the layout flips are computed here, the last two through the script
 * API of the rect transform. A static delegate holds the event's handlers, so they are shared by
 * all canvases.
 */
#include "engine/ui/api/CanvasScripting.h"

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptingExceptions.h"
#include "engine/script/api/Debug.h"
#include "engine/script/api/Plane.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/TavroString.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

namespace {
// The largest count that is still accepted: 65535 vertices pass, 65536 do not. It is also the
// largest value a uint16_t holds, so the cast in the message below loses nothing.
constexpr int32_t kScriptMaxCanvasVertices = 65535;

System::String TooManyVerticesMessage() {
    return TavroString::Format(
        System::String(u"Number of vertices set exceeds {0}, rendering of this element will be skipped"),
        uint16_t(kScriptMaxCanvasVertices));
}
} // namespace

// --- Canvas ---

Canvas::WillRenderCanvases Canvas::willRenderCanvases;

// Defines a getter that forwards to the internal call of the same name. The name is turned into
// text, so isRootCanvas looks up "TavroEngine.Canvas::get_isRootCanvas()"; renaming a getter here
// therefore also changes the string it looks up. Type has to match what the bound native function
// returns, because the call goes through a plain function pointer of that type.
#define TAVRO_CANVAS_GETTER(Type, name)                                                                                \
    Type Canvas::name() {                                                                                              \
        static InternalCall<Type (*)(Canvas*)> s_Call("TavroEngine.Canvas::get_" #name "()");                          \
        return s_Call.Get()(this);                                                                                     \
    }
TAVRO_CANVAS_GETTER(RenderMode, renderMode)
TAVRO_CANVAS_GETTER(bool, isRootCanvas)
TAVRO_CANVAS_GETTER(float, scaleFactor)
TAVRO_CANVAS_GETTER(float, referencePixelsPerUnit)
TAVRO_CANVAS_GETTER(bool, pixelPerfect)
TAVRO_CANVAS_GETTER(int32_t, renderOrder)
TAVRO_CANVAS_GETTER(int32_t, sortingOrder)
TAVRO_CANVAS_GETTER(int32_t, cachedSortingLayerValue)
#undef TAVRO_CANVAS_GETTER

Obj<Camera> Canvas::worldCamera() {
    // The native side answers with an untyped wrapper, or null when there is no camera, so the
    // result is wrapped as Object first and then cast to Camera.
    static InternalCall<Object* (*)(Canvas*)> s_Call("TavroEngine.Canvas::get_worldCamera()");
    return Obj<Object>(s_Call.Get()(this)).As<Camera>();
}
void Canvas::set_scaleFactor(float value) {
    static InternalCall<void (*)(Canvas*, float)> s_Call("TavroEngine.Canvas::set_scaleFactor(System.Single)");
    s_Call.Get()(this, value);
}
void Canvas::set_referencePixelsPerUnit(float value) {
    static InternalCall<void (*)(Canvas*, float)> s_Call(
        "TavroEngine.Canvas::set_referencePixelsPerUnit(System.Single)");
    s_Call.Get()(this, value);
}
Obj<Material> Canvas::GetDefaultCanvasMaterial() {
    static InternalCall<Object* (*)()> s_Call("TavroEngine.Canvas::GetDefaultCanvasMaterial()");
    return Obj<Object>(s_Call.Get()()).As<Material>();
}
Obj<Material> Canvas::GetDefaultCanvasTextMaterial() {
    static InternalCall<Object* (*)()> s_Call("TavroEngine.Canvas::GetDefaultCanvasTextMaterial()");
    return Obj<Object>(s_Call.Get()()).As<Material>();
}
void Canvas::add_willRenderCanvases(const WillRenderCanvases& handler) {
    // The combined delegate is stored back into the static, which makes the handler part of the
    // next SendWillRenderCanvases for every canvas.
    willRenderCanvases = WillRenderCanvases::Combine(willRenderCanvases, handler);
}
void Canvas::remove_willRenderCanvases(const WillRenderCanvases& handler) {
    willRenderCanvases = WillRenderCanvases::Remove(willRenderCanvases, handler);
}
void Canvas::SendWillRenderCanvases() {
    // With no handler added the delegate is empty, and the test skips the call.
    if (willRenderCanvases)
        willRenderCanvases();
}
void Canvas::ForceUpdateCanvases() {
    // Raises the same event at once, on the caller's stack, so handlers have finished when this
    // returns and they get no sign that the update was forced.
    SendWillRenderCanvases();
}

// --- CanvasGroup ---

#define TAVRO_GROUP_GETTER(name)                                                                                       \
    bool CanvasGroup::name() {                                                                                         \
        static InternalCall<bool (*)(CanvasGroup*)> s_Call("TavroEngine.CanvasGroup::get_" #name "()");                \
        return s_Call.Get()(this);                                                                                     \
    }
TAVRO_GROUP_GETTER(interactable)
TAVRO_GROUP_GETTER(blocksRaycasts)
TAVRO_GROUP_GETTER(ignoreParentGroups)
#undef TAVRO_GROUP_GETTER

bool CanvasGroup::IsRaycastLocationValid(const Vector2&, const Obj<Camera>&) {
    // Reads the native flag on each call, so a change takes effect with the next raycast. The
    // interactable and ignoreParentGroups flags play no part in the answer.
    return blocksRaycasts();
}

// --- CanvasRenderer ---

void CanvasRenderer::SetColor(const Color& color) {
    // The colour travels by address, which the "&" in the registered name reflects. The native
    // function reads the four components during the call and keeps no pointer to them.
    static InternalCall<void (*)(CanvasRenderer*, const Color*)> s_Call(
        "TavroEngine.CanvasRenderer::INTERNAL_CALL_SetColor(TavroEngine.CanvasRenderer,TavroEngine.Color&)");
    s_Call.Get()(this, &color);
}
Color CanvasRenderer::GetColor() {
    static InternalCall<Color (*)(CanvasRenderer*)> s_Call("TavroEngine.CanvasRenderer::GetColor()");
    return s_Call.Get()(this);
}
void CanvasRenderer::set_isMask(bool value) {
    static InternalCall<void (*)(CanvasRenderer*, bool)> s_Call("TavroEngine.CanvasRenderer::set_isMask(System.Boolean)");
    s_Call.Get()(this, value);
}
void CanvasRenderer::SetMaterial(const Obj<Material>& material, const Obj<Texture>& texture) {
    static InternalCall<void (*)(CanvasRenderer*, Object*, Object*)> s_Call(
        "TavroEngine.CanvasRenderer::SetMaterial(TavroEngine.Material,TavroEngine.Texture)");
    s_Call.Get()(this, material.Get(), texture.Get());
}
void CanvasRenderer::SetVertices(const Ref<System::Collections::Generic::List<UIVertex>>& vertices) {
    if (vertices == nullptr)
        throw System::NullReferenceException();
    // The check runs before the upload and empties the caller's own list, not a copy. The call
    // below still happens, with a count of 0, so the renderer is handed an empty set instead of
    // keeping the vertices of an earlier call.
    if (vertices->Count() > kScriptMaxCanvasVertices) {
        Debug::LogWarning(TooManyVerticesMessage(), Obj<Object>(this));
        vertices->Clear();
    }
    // The name carries the signature of the script method with its single list argument, but what
    // is passed is the address of the first element and the count.
    static InternalCall<void (*)(CanvasRenderer*, const UIVertex*, int32_t)> s_Call(
        "TavroEngine.CanvasRenderer::SetVerticesInternal(System.Object)");
    // Count is read after the possible Clear above. An empty list has no element 0 to take the
    // address of, hence the null pointer for it.
    const int32_t count = vertices->Count();
    s_Call.Get()(this, count > 0 ? &(*vertices)[0] : nullptr, count);
}
void CanvasRenderer::SetVertices(const Ref<System::Array<UIVertex>>& vertices, int32_t size) {
    // Only the size is reset; the array keeps its contents, unlike the list in the other overload.
    // A null array does not raise here either: it goes down as a null pointer with length 0, which
    // ends as zero vertices.
    if (size > kScriptMaxCanvasVertices) {
        Debug::LogWarning(TooManyVerticesMessage(), Obj<Object>(this));
        size = 0;
    }
    // The array length goes along with the requested size so that the native side can limit one by
    // the other. Size 10 on an array of 6 uploads 6 vertices.
    static InternalCall<void (*)(CanvasRenderer*, const UIVertex*, int32_t, int32_t)> s_Call(
        "TavroEngine.CanvasRenderer::SetVerticesInternalArray(TavroEngine.UIVertex[],System.Int32)");
    if (vertices == nullptr)
        s_Call.Get()(this, nullptr, 0, size);
    else
        s_Call.Get()(this, vertices->Length() > 0 ? vertices->Data() : nullptr, vertices->Length(), size);
}
void CanvasRenderer::Clear() {
    static InternalCall<void (*)(CanvasRenderer*)> s_Call("TavroEngine.CanvasRenderer::Clear()");
    s_Call.Get()(this);
}
int32_t CanvasRenderer::absoluteDepth() {
    static InternalCall<int32_t (*)(CanvasRenderer*)> s_Call("TavroEngine.CanvasRenderer::get_absoluteDepth()");
    return s_Call.Get()(this);
}

// --- RectTransformUtility ---

Ref<System::Array<Vector3>> RectTransformUtility::s_Corners = new System::Array<Vector3>(4);

bool RectTransformUtility::RectangleContainsScreenPoint(const Obj<RectTransform>& rect, const Vector2& screenPoint,
                                                        const Obj<Camera>& cam) {
    // Null wrappers are passed on as they are; the native function decides the answer for them.
    static InternalCall<bool (*)(RectTransform*, const Vector2*, TavroEngine::Object*)> s_Call(
        "TavroEngine.RectTransformUtility::INTERNAL_CALL_RectangleContainsScreenPoint(TavroEngine.RectTransform,"
        "TavroEngine.Vector2&,TavroEngine.Camera)");
    return s_Call.Get()(rect.Get(), &screenPoint, cam.Get());
}
Vector2 RectTransformUtility::PixelAdjustPoint(const Vector2& point, const Obj<Transform>& elementTransform,
                                               const Obj<Canvas>& canvas) {
    static InternalCall<void (*)(const Vector2*, Transform*, Canvas*, Vector2*)> s_Call(
        "TavroEngine.RectTransformUtility::INTERNAL_CALL_PixelAdjustPoint(TavroEngine.Vector2&,TavroEngine.Transform,"
        "TavroEngine.Canvas,TavroEngine.Vector2&)");
    // Filled in by the native function through the last pointer argument.
    Vector2 output(0, 0);
    s_Call.Get()(&point, elementTransform.Get(), canvas.Get(), &output);
    return output;
}
Rect RectTransformUtility::PixelAdjustRect(const Obj<RectTransform>& rectTransform, const Obj<Canvas>& canvas) {
    static InternalCall<Rect (*)(RectTransform*, Canvas*)> s_Call(
        "TavroEngine.RectTransformUtility::PixelAdjustRect(TavroEngine.RectTransform,TavroEngine.Canvas)");
    return s_Call.Get()(rectTransform.Get(), canvas.Get());
}
Ray RectTransformUtility::ScreenPointToRay(const Obj<Camera>& cam, const Vector2& screenPos) {
    if (cam)
        return cam->ScreenPointToRay(Vector3(screenPos.x, screenPos.y, 0));
    // Without a camera, screen pixels are taken as world units. The start at z = -100 means that
    // only planes further along +z are reached: for an unrotated rect at z = 0 the ray travels 100
    // units, and screen point (320, 200) becomes world point (320, 200, 0).
    return Ray(Vector3(screenPos.x, screenPos.y, -100.0f), Vector3(0, 0, 1));
}
bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const Obj<RectTransform>& rect,
                                                              const Vector2& screenPoint, const Obj<Camera>& cam,
                                                              Vector3& worldPoint) {
    // Cleared first, so a caller that ignores a false result reads the origin and not a stale
    // point.
    worldPoint = Vector3(0, 0, 0);
    const Ray ray = ScreenPointToRay(cam, screenPoint);
    // The plane passes through the rect's position, facing along its local -z axis. It has no
    // edges: a point far outside the rectangle still gives a hit, and whether it lies inside is a
    // separate question for RectangleContainsScreenPoint.
    const Plane plane(rect->rotation() * Vector3(0, 0, -1), rect->position());
    float distance = 0;
    // Fails when the ray runs parallel to the plane or the plane lies behind the ray's start.
    if (!plane.Raycast(ray, distance))
        return false;
    worldPoint = ray.GetPoint(distance);
    return true;
}
bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const Obj<RectTransform>& rect,
                                                              const Vector2& screenPoint, const Obj<Camera>& cam,
                                                              Vector2& localPoint) {
    localPoint = Vector2(0, 0);
    Vector3 worldPoint;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, worldPoint))
        return false;
    // Brings the hit into the rect's own space, where the plane is z = 0, so dropping z loses
    // nothing but rounding. The result is relative to the rect's position, which is its pivot
    // point.
    const Vector3 local = rect->InverseTransformPoint(worldPoint);
    localPoint = Vector2(local.x, local.y);
    return true;
}
void RectTransformUtility::FlipLayoutOnAxis(const Obj<RectTransform>& rect, int32_t axis, bool keepPositioning,
                                            bool recursive) {
    if (!rect)
        return;
    if (recursive) {
        for (int32_t i = 0; i < rect->childCount(); ++i) {
            // A child that is not a RectTransform is skipped together with everything below it.
            Obj<RectTransform> child = rect->GetChild(i).As<RectTransform>();
            // Children are flipped with keepPositioning false whatever the caller chose, because
            // they must change sides inside their parent even when the parent itself stays put.
            if (child)
                FlipLayoutOnAxis(child, axis, false, true);
        }
    }
    Vector2 pivot = rect->pivot();
    // Mirrors the pivot about the middle of the rect on one axis (0 for x, 1 for y): 0.25 becomes
    // 0.75, and 0.5 stays.
    pivot[axis] = 1.0f - pivot[axis];
    rect->set_pivot(pivot);
    if (keepPositioning)
        return;
    Vector2 position = rect->anchoredPosition();
    position[axis] = -position[axis];
    rect->set_anchoredPosition(position);
    Vector2 anchorMin = rect->anchorMin(), anchorMax = rect->anchorMax();
    // Mirroring swaps the roles of the two anchors, so the old minimum must be saved before it is
    // overwritten. Anchors 0.1 and 0.4 become 0.6 and 0.9, which keeps min at or below max.
    const float oldMin = anchorMin[axis];
    anchorMin[axis] = 1.0f - anchorMax[axis];
    anchorMax[axis] = 1.0f - oldMin;
    rect->set_anchorMin(anchorMin);
    rect->set_anchorMax(anchorMax);
}
void RectTransformUtility::FlipLayoutAxes(const Obj<RectTransform>& rect, bool keepPositioning, bool recursive) {
    if (!rect)
        return;
    if (recursive) {
        for (int32_t i = 0; i < rect->childCount(); ++i) {
            Obj<RectTransform> child = rect->GetChild(i).As<RectTransform>();
            if (child)
                FlipLayoutAxes(child, false, true);
        }
    }
    // Swaps x and y, turning a horizontal layout into a vertical one: a sizeDelta of (100, 40)
    // becomes (40, 100).
    auto transposed = [](const Vector2& v) { return Vector2(v.y, v.x); };
    rect->set_pivot(transposed(rect->pivot()));
    rect->set_sizeDelta(transposed(rect->sizeDelta()));
    // Pivot and size are already swapped at this point; keepPositioning spares only the anchored
    // position and the anchors.
    if (keepPositioning)
        return;
    rect->set_anchoredPosition(transposed(rect->anchoredPosition()));
    rect->set_anchorMin(transposed(rect->anchorMin()));
    rect->set_anchorMax(transposed(rect->anchorMax()));
}

// SendWillRenderCanvases is registered as a method because the engine raises it by name; the
// classes below register no methods.
TAVRO_REGISTER_SCRIPT_CLASS(Canvas, "TavroEngine", kEngineAssembly) {
    klass.Method<&Canvas::SendWillRenderCanvases>();
}
TAVRO_REGISTER_SCRIPT_CLASS(CanvasGroup, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(CanvasRenderer, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(RectTransformUtility, "TavroEngine", kEngineAssembly) {}

} // namespace TavroEngine
