/*
 * Connects the script-side Camera class to the native camera. Each function takes the script
 * wrapper, resolves it to the native object through Self, converts arguments and results between
 * script and native types, and forwards the call; the static entries for the main, current and
 * listed cameras go to global lookups instead. RegisterCameraBindings binds the functions to
 * script method names and has to run before scripts use them. No state is kept here, so what a
 * getter returns is read from the native side on each call.
 */
#include <cstring>
#include <list>
#include <string>

#include "engine/core/log/Log.h"
#include "engine/core/object/gameobject/GameObjectSearch.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/ShaderTags.h"

namespace CameraBindingsImpl {

using Wrapper = TavroEngine::Camera;
using TavroEngine::Vector3;

::Camera& Self(Wrapper* self) {
    // Goes through the raising lookup, so the callers can use the reference without a null test of
    // their own.
    return ResolveOrRaise<::Camera>(self);
}

// The plain properties forward straight to the native camera. No range check or clamp happens at
// this level, so any limit on a value has to be enforced by the native setter.
float get_fieldOfView(Wrapper* self) { return Self(self).GetFieldOfView(); }
void set_fieldOfView(Wrapper* self, float value) { Self(self).SetFieldOfView(value); }
float get_nearClipPlane(Wrapper* self) { return Self(self).GetNear(); }
void set_nearClipPlane(Wrapper* self, float value) { Self(self).SetNear(value); }
float get_farClipPlane(Wrapper* self) { return Self(self).GetFar(); }
void set_farClipPlane(Wrapper* self, float value) { Self(self).SetFar(value); }
// Script enums cross by numeric value, here and in the other enum properties. The script and
// native enumerators must therefore keep equal numbers; reordering one side would silently change
// the meaning.
void set_renderingPath(Wrapper* self, TavroEngine::RenderingPath value) { Self(self).SetRenderingPath(int(value)); }
float get_orthographicSize(Wrapper* self) { return Self(self).GetOrthographicSize(); }
void set_orthographicSize(Wrapper* self, float value) { Self(self).SetOrthographicSize(value); }
bool get_orthographic(Wrapper* self) { return Self(self).GetOrthographic(); }
void set_orthographic(Wrapper* self, bool value) { Self(self).SetOrthographic(value); }
TavroEngine::TransparencySortMode get_transparencySortMode(Wrapper* self) {
    return TavroEngine::TransparencySortMode(Self(self).GetTransparencySortMode());
}
void set_transparencySortMode(Wrapper* self, TavroEngine::TransparencySortMode value) {
    Self(self).SetTransparencySortMode(int(value));
}
float get_depth(Wrapper* self) { return Self(self).GetDepth(); }
void set_depth(Wrapper* self, float value) { Self(self).SetDepth(value); }
float get_aspect(Wrapper* self) { return Self(self).GetAspect(); }
// Masks are signed in script and unsigned in the engine, and the casts keep the bit pattern: -1
// from a script becomes 0xFFFFFFFF, with all 32 layers set, and reads back as -1.
int32_t get_cullingMask(Wrapper* self) { return int32_t(Self(self).GetCullingMask()); }
void set_cullingMask(Wrapper* self, int32_t value) { Self(self).SetCullingMask(uint32_t(value)); }
int32_t get_eventMask(Wrapper* self) { return int32_t(Self(self).GetEventMask()); }
void set_eventMask(Wrapper* self, int32_t value) { Self(self).SetEventMask(uint32_t(value)); }
TavroEngine::CameraClearFlags get_clearFlags(Wrapper* self) {
    return TavroEngine::CameraClearFlags(Self(self).GetClearFlags());
}
void set_clearFlags(Wrapper* self, TavroEngine::CameraClearFlags value) { Self(self).SetClearFlags(uint32_t(value)); }
TavroEngine::DepthTextureMode get_depthTextureMode(Wrapper* self) {
    return TavroEngine::DepthTextureMode(Self(self).GetDepthTextureMode());
}
void set_depthTextureMode(Wrapper* self, TavroEngine::DepthTextureMode value) {
    Self(self).SetDepthTextureMode(uint32_t(value));
}

// Structs travel through a pointer supplied by the script side instead of a return value, and are
// converted field by field because the native and script types are distinct.
void INTERNAL_get_backgroundColor(Wrapper* self, TavroEngine::Color* value) {
    const ColorRGBAf& color = Self(self).GetBackgroundColor();
    *NullCheckArgument(value) = TavroEngine::Color(color.r, color.g, color.b, color.a);
}
void INTERNAL_set_backgroundColor(Wrapper* self, const TavroEngine::Color* value) {
    ::Camera& camera = Self(self);
    // The camera is resolved before the argument is checked, so a bad camera is reported first
    // when both are wrong. The dereference below relies on this check not returning for null.
    NullCheckArgument(value);
    camera.SetBackgroundColor(ColorRGBAf(value->r, value->g, value->b, value->a));
}
// One of three ToScript overloads; the argument type picks the conversion for a rectangle, a point
// or a ray.
TavroEngine::Rect ToScript(const CameraRect& rect) {
    return TavroEngine::Rect(rect.x, rect.y, rect.width, rect.height);
}
// Normalised viewport, as a fraction of the target. INTERNAL_get_pixelRect answers with the screen
// viewport instead, and that one has no setter here.
void INTERNAL_get_rect(Wrapper* self, TavroEngine::Rect* value) {
    const CameraRect rect = Self(self).GetNormalizedViewportRect();
    *NullCheckArgument(value) = ToScript(rect);
}
void INTERNAL_set_rect(Wrapper* self, const TavroEngine::Rect* value) {
    ::Camera& camera = Self(self);
    NullCheckArgument(value);
    camera.SetNormalizedViewportRect(CameraRect{value->m_XMin, value->m_YMin, value->m_Width, value->m_Height});
}
void INTERNAL_get_pixelRect(Wrapper* self, TavroEngine::Rect* value) {
    const CameraRect rect = Self(self).GetScreenViewportRect();
    *NullCheckArgument(value) = ToScript(rect);
}
// Width and height are taken from the same rectangle that INTERNAL_get_pixelRect returns, so the
// three always agree for an unchanged camera.
float get_pixelWidth(Wrapper* self) { return Self(self).GetScreenViewportRect().width; }
float get_pixelHeight(Wrapper* self) { return Self(self).GetScreenViewportRect().height; }

TavroEngine::RenderTexture* get_targetTexture(Wrapper* self) {
    return WrapperAs<TavroEngine::RenderTexture>(Self(self).GetTargetTexture());
}
void set_targetTexture(Wrapper* self, TavroEngine::RenderTexture* texture) {
    ::Camera& camera = Self(self);
    // Uses the lookup that may give null, unlike the camera itself, so a script can pass no
    // texture without an exception being raised here.
    camera.SetTargetTexture(ResolveOrNull<::RenderTexture>(texture));
}

// Copies the sixteen floats as one block, with no transposition. This holds only while the script
// struct lists its fields in the same order as m_Data.
void CopyMatrix(const Matrix4x4f& from, TavroEngine::Matrix4x4* to) {
    // Stops the build if either matrix type changes size, since the copy below would then overrun
    // or leave fields unset.
    static_assert(sizeof(TavroEngine::Matrix4x4) == sizeof(from.m_Data));
    // The copy starts at m00 and runs over the whole struct, so m00 has to remain its first field.
    std::memcpy(&NullCheckArgument(to)->m00, from.m_Data, sizeof(from.m_Data));
}
void INTERNAL_get_worldToCameraMatrix(Wrapper* self, TavroEngine::Matrix4x4* value) {
    CopyMatrix(Self(self).GetWorldToCameraMatrix(), value);
}
void INTERNAL_get_projectionMatrix(Wrapper* self, TavroEngine::Matrix4x4* value) {
    CopyMatrix(Self(self).GetProjectionMatrix(), value);
}

// Checks the pointer before reading it, so the seven conversions below need no null test for their
// point argument.
Vector3f ToNative(const Vector3* point) {
    NullCheckArgument(point);
    return Vector3f(point->x, point->y, point->z);
}
Vector3 ToScript(const Vector3f& point) {
    return Vector3(point.x, point.y, point.z);
}
// Both parts pass through the Vector3f overload. The direction is taken as the native ray gives
// it, with no normalising here.
TavroEngine::Ray ToScript(const Ray& ray) {
    TavroEngine::Ray result;
    result.m_Origin = ToScript(ray.GetOrigin());
    result.m_Direction = ToScript(ray.GetDirection());
    return result;
}

// The seven conversion functions share one shape: resolve the camera, convert the point, call,
// convert back. Resolving in a separate statement fixes the order, so a bad camera is reported
// before a null point.
Vector3 WorldToScreenPoint(Wrapper* self, const Vector3* p) {
    ::Camera& camera = Self(self);
    return ToScript(camera.WorldToScreenPoint(ToNative(p)));
}
Vector3 WorldToViewportPoint(Wrapper* self, const Vector3* p) {
    ::Camera& camera = Self(self);
    return ToScript(camera.WorldToViewportPoint(ToNative(p)));
}
Vector3 ScreenToWorldPoint(Wrapper* self, const Vector3* p) {
    ::Camera& camera = Self(self);
    return ToScript(camera.ScreenToWorldPoint(ToNative(p)));
}
Vector3 ViewportToWorldPoint(Wrapper* self, const Vector3* p) {
    ::Camera& camera = Self(self);
    return ToScript(camera.ViewportToWorldPoint(ToNative(p)));
}
Vector3 ScreenToViewportPoint(Wrapper* self, const Vector3* p) {
    ::Camera& camera = Self(self);
    return ToScript(camera.ScreenToViewportPoint(ToNative(p)));
}
// The two ray functions take a full Vector3 like the others and hand its z on unchanged.
TavroEngine::Ray ScreenPointToRay(Wrapper* self, const Vector3* p) {
    ::Camera& camera = Self(self);
    return ToScript(camera.ScreenPointToRay(ToNative(p)));
}
TavroEngine::Ray ViewportPointToRay(Wrapper* self, const Vector3* p) {
    ::Camera& camera = Self(self);
    return ToScript(camera.ViewportPointToRay(ToNative(p)));
}

// Renders the camera once, now, with the replacement shader (none when null) for sub-shaders matching the tag.
void RenderWithShader(Wrapper* self, TavroEngine::Shader* shader, System::String replacementTag) {
    ::Camera& camera = Self(self);
    // The camera must resolve, while the shader may be null. The tag is converted to UTF-8 because
    // script strings are not stored in the form the engine takes.
    camera.RenderWithShader(::Camera::kRenderFlagSetupTarget, ResolveOrNull<::Shader>(shader), ToUTF8(replacementTag));
}

void CopyFrom(Wrapper* self, Wrapper* other) {
    ::Camera& camera = Self(self);
    ::Camera* source = ResolveOrNull<::Camera>(other);
    // A missing source is logged and the call returns with the target camera unchanged; a missing
    // target has already raised in Self.
    if (source == nullptr) {
        ErrorString("Camera to copy from must not be null");
        return;
    }
    camera.CopyFrom(*source);
}

// Static on the script side, so there is no wrapper to resolve. The camera is looked up anew on
// each call instead of being cached.
Wrapper* get_main() {
    return WrapperAs<Wrapper>(FindMainCamera());
}
Wrapper* get_current() {
    return WrapperAs<Wrapper>(GetRenderManager().GetCurrentCamera());
}
// Adds the on-screen and off-screen lists. GetAllCameras walks the same two lists, so this is the
// length its array needs.
int32_t get_allCamerasCount() {
    const RenderManager& manager = GetRenderManager();
    return int32_t(manager.GetOnscreenCameraIDs().size() + manager.GetOffscreenCameraIDs().size());
}

// Fills an array owned by the caller and returns how many entries were written. Both checks come
// before the first write, so when one raises the array is untouched.
int32_t GetAllCameras(System::Array<Obj<Wrapper>>* cameras) {
    if (cameras == nullptr)
        RaiseNullException("(null)");
    const int32_t count = get_allCamerasCount();
    // The fill loop does not compare its index with the length, so it depends on this test.
    if (cameras->Length() < count)
        RaiseArgumentException("Passed in array to fill with cameras is to small to hold the number of cameras. Use "
                               "Camera.allCamerasCount to get the needed size.");
    const RenderManager& manager = GetRenderManager();
    int32_t index = 0;
    // On-screen cameras come first, then off-screen ones, each in list order. The lists hold
    // instance ids, which are turned into pointers and then into script wrappers.
    for (const std::list<int32_t>* list : {&manager.GetOnscreenCameraIDs(), &manager.GetOffscreenCameraIDs()})
        for (int32_t id : *list)
            (*cameras)[index++] = Obj<Wrapper>(WrapperAs<Wrapper>(Object::IDToPointer(id)));
    // Clears the tail so that a reused array does not keep cameras from an earlier call: with 3
    // cameras and 5 slots, entries 3 and 4 become null and 3 is returned.
    for (int32_t i = index; i < cameras->Length(); ++i)
        (*cameras)[i] = nullptr;
    return index;
}

} // namespace CameraBindingsImpl

// Pairs each native function with the full name of its script method.
void RegisterCameraBindings() {
    using namespace CameraBindingsImpl;
// Builds the script name from the C++ name, so get_depth is registered as
// TavroEngine.Camera::get_depth. Renaming a function here therefore breaks its link to the script
// method.
#define TAVRO_CAMERA_BINDING(name) RegisterInternalCall("TavroEngine.Camera::" #name, &name)
    TAVRO_CAMERA_BINDING(get_fieldOfView);
    TAVRO_CAMERA_BINDING(set_fieldOfView);
    TAVRO_CAMERA_BINDING(get_nearClipPlane);
    TAVRO_CAMERA_BINDING(set_nearClipPlane);
    TAVRO_CAMERA_BINDING(get_farClipPlane);
    TAVRO_CAMERA_BINDING(set_farClipPlane);
    TAVRO_CAMERA_BINDING(set_renderingPath);
    TAVRO_CAMERA_BINDING(get_orthographicSize);
    TAVRO_CAMERA_BINDING(set_orthographicSize);
    TAVRO_CAMERA_BINDING(get_orthographic);
    TAVRO_CAMERA_BINDING(set_orthographic);
    TAVRO_CAMERA_BINDING(get_transparencySortMode);
    TAVRO_CAMERA_BINDING(set_transparencySortMode);
    TAVRO_CAMERA_BINDING(get_depth);
    TAVRO_CAMERA_BINDING(set_depth);
    TAVRO_CAMERA_BINDING(get_aspect);
    TAVRO_CAMERA_BINDING(get_cullingMask);
    TAVRO_CAMERA_BINDING(set_cullingMask);
    TAVRO_CAMERA_BINDING(get_eventMask);
    TAVRO_CAMERA_BINDING(set_eventMask);
    TAVRO_CAMERA_BINDING(get_clearFlags);
    TAVRO_CAMERA_BINDING(set_clearFlags);
    TAVRO_CAMERA_BINDING(get_depthTextureMode);
    TAVRO_CAMERA_BINDING(set_depthTextureMode);
    TAVRO_CAMERA_BINDING(INTERNAL_get_backgroundColor);
    TAVRO_CAMERA_BINDING(INTERNAL_set_backgroundColor);
    TAVRO_CAMERA_BINDING(INTERNAL_get_rect);
    TAVRO_CAMERA_BINDING(INTERNAL_set_rect);
    TAVRO_CAMERA_BINDING(INTERNAL_get_pixelRect);
    TAVRO_CAMERA_BINDING(get_pixelWidth);
    TAVRO_CAMERA_BINDING(get_pixelHeight);
    TAVRO_CAMERA_BINDING(get_targetTexture);
    TAVRO_CAMERA_BINDING(set_targetTexture);
    TAVRO_CAMERA_BINDING(INTERNAL_get_worldToCameraMatrix);
    TAVRO_CAMERA_BINDING(INTERNAL_get_projectionMatrix);
    TAVRO_CAMERA_BINDING(RenderWithShader);
    TAVRO_CAMERA_BINDING(CopyFrom);
    TAVRO_CAMERA_BINDING(get_main);
    TAVRO_CAMERA_BINDING(get_current);
    TAVRO_CAMERA_BINDING(get_allCamerasCount);
    TAVRO_CAMERA_BINDING(GetAllCameras);
#undef TAVRO_CAMERA_BINDING
    // These script names carry an INTERNAL_CALL_ prefix that the C++ functions lack, so the macro
    // cannot produce them and they are written out.
    RegisterInternalCall("TavroEngine.Camera::INTERNAL_CALL_WorldToScreenPoint", &WorldToScreenPoint);
    RegisterInternalCall("TavroEngine.Camera::INTERNAL_CALL_WorldToViewportPoint", &WorldToViewportPoint);
    RegisterInternalCall("TavroEngine.Camera::INTERNAL_CALL_ScreenToWorldPoint", &ScreenToWorldPoint);
    RegisterInternalCall("TavroEngine.Camera::INTERNAL_CALL_ViewportToWorldPoint", &ViewportToWorldPoint);
    RegisterInternalCall("TavroEngine.Camera::INTERNAL_CALL_ScreenToViewportPoint", &ScreenToViewportPoint);
    RegisterInternalCall("TavroEngine.Camera::INTERNAL_CALL_ScreenPointToRay", &ScreenPointToRay);
    RegisterInternalCall("TavroEngine.Camera::INTERNAL_CALL_ViewportPointToRay", &ViewportPointToRay);
}
