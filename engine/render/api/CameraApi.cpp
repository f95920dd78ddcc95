/*
 * Implements the script-facing Camera as thin forwarders to native bindings, and registers the
 * class and its enums with the script runtime. A call on a camera reaches a function-local static
 * InternalCall built from a managed-style signature string, obtains the function pointer through
 * Get, and passes the camera itself as the first argument. Scalars and enums travel by value,
 * while colours, rectangles and matrices go through an address and objects are unwrapped from or
 * wrapped into Obj. No camera state is cached here, so a repeated read asks the binding again. The
 * macros that generate the repetitive members are undefined after use.
 */
#include "engine/render/api/CameraApi.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/api/GameObject.h"
#include "platform/runtime/ScriptClassBuilder.h"

// The enum bodies below list the names that scripts see, paired with the C++ enumerators. An
// enumerator added in the header stays unnamed here until it gets its own line.
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::CameraClearFlags, "TavroEngine", "CameraClearFlags",
                           TavroEngine::kEngineAssembly) {
    klass.EnumValue("Skybox", TavroEngine::CameraClearFlags::Skybox);
    // Color and SolidColor share the value 2, so both names are registered for one setting and the
    // number alone can't tell which of them a script wrote.
    klass.EnumValue("Color", TavroEngine::CameraClearFlags::Color);
    klass.EnumValue("SolidColor", TavroEngine::CameraClearFlags::SolidColor);
    klass.EnumValue("Depth", TavroEngine::CameraClearFlags::Depth);
    klass.EnumValue("Nothing", TavroEngine::CameraClearFlags::Nothing);
}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::DepthTextureMode, "TavroEngine", "DepthTextureMode",
                           TavroEngine::kEngineAssembly) {
    klass.EnumValue("None", TavroEngine::DepthTextureMode::None);
    klass.EnumValue("Depth", TavroEngine::DepthTextureMode::Depth);
    klass.EnumValue("DepthNormals", TavroEngine::DepthTextureMode::DepthNormals);
}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::TransparencySortMode, "TavroEngine", "TransparencySortMode",
                           TavroEngine::kEngineAssembly) {
    klass.EnumValue("Default", TavroEngine::TransparencySortMode::Default);
    klass.EnumValue("Perspective", TavroEngine::TransparencySortMode::Perspective);
    klass.EnumValue("Orthographic", TavroEngine::TransparencySortMode::Orthographic);
}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::RenderingPath, "TavroEngine", "RenderingPath", TavroEngine::kEngineAssembly) {
    // This is the one negative value of the enum (-1), so code that uses a rendering path as an
    // index has to deal with it first.
    klass.EnumValue("UsePlayerSettings", TavroEngine::RenderingPath::UsePlayerSettings);
    klass.EnumValue("VertexLit", TavroEngine::RenderingPath::VertexLit);
    klass.EnumValue("Forward", TavroEngine::RenderingPath::Forward);
    klass.EnumValue("DeferredLighting", TavroEngine::RenderingPath::DeferredLighting);
}

namespace TavroEngine {

// Expands to a member that takes no argument and returns the binding's result by value. The static
// is constructed on the first call and shared by all cameras, which works because the camera is
// passed as an argument and isn't stored in it. Type also shapes the function pointer, so it has
// to agree with what the native function returns.
#define TAVRO_CAMERA_GETTER(Type, member, signature)                                                                   \
    Type Camera::member() {                                                                                            \
        static InternalCall<Type (*)(Camera*)> s_Call(signature);                                                     \
        return s_Call.Get()(this);                                                                                     \
    }
// Pastes set_ in front of the member name, so depth becomes set_depth. The signature is written
// out by hand because it needs the managed parameter type: a C++ float is System.Single there, an
// int32_t is System.Int32, and an enum appears under its full script name. Changing a Type
// therefore means changing its string too.
#define TAVRO_CAMERA_SETTER(Type, member, signature)                                                                   \
    void Camera::set_##member(Type value) {                                                                            \
        static InternalCall<void (*)(Camera*, Type)> s_Call(signature);                                               \
        s_Call.Get()(this, value);                                                                                     \
    }

// Values are forwarded unchanged, without clamping or checks on this side. The pairs aren't
// complete: renderingPath can only be set through this class, while aspect, pixelWidth and
// pixelHeight can only be read.
TAVRO_CAMERA_GETTER(float, fieldOfView, "TavroEngine.Camera::get_fieldOfView()")
TAVRO_CAMERA_SETTER(float, fieldOfView, "TavroEngine.Camera::set_fieldOfView(System.Single)")
TAVRO_CAMERA_GETTER(float, nearClipPlane, "TavroEngine.Camera::get_nearClipPlane()")
TAVRO_CAMERA_SETTER(float, nearClipPlane, "TavroEngine.Camera::set_nearClipPlane(System.Single)")
TAVRO_CAMERA_GETTER(float, farClipPlane, "TavroEngine.Camera::get_farClipPlane()")
TAVRO_CAMERA_SETTER(float, farClipPlane, "TavroEngine.Camera::set_farClipPlane(System.Single)")
TAVRO_CAMERA_SETTER(RenderingPath, renderingPath, "TavroEngine.Camera::set_renderingPath(TavroEngine.RenderingPath)")
TAVRO_CAMERA_GETTER(float, orthographicSize, "TavroEngine.Camera::get_orthographicSize()")
TAVRO_CAMERA_SETTER(float, orthographicSize, "TavroEngine.Camera::set_orthographicSize(System.Single)")
TAVRO_CAMERA_GETTER(bool, orthographic, "TavroEngine.Camera::get_orthographic()")
TAVRO_CAMERA_SETTER(bool, orthographic, "TavroEngine.Camera::set_orthographic(System.Boolean)")
TAVRO_CAMERA_GETTER(TransparencySortMode, transparencySortMode, "TavroEngine.Camera::get_transparencySortMode()")
TAVRO_CAMERA_SETTER(TransparencySortMode, transparencySortMode,
                    "TavroEngine.Camera::set_transparencySortMode(TavroEngine.TransparencySortMode)")
TAVRO_CAMERA_GETTER(float, depth, "TavroEngine.Camera::get_depth()")
TAVRO_CAMERA_SETTER(float, depth, "TavroEngine.Camera::set_depth(System.Single)")
TAVRO_CAMERA_GETTER(float, aspect, "TavroEngine.Camera::get_aspect()")
TAVRO_CAMERA_GETTER(int32_t, cullingMask, "TavroEngine.Camera::get_cullingMask()")
TAVRO_CAMERA_SETTER(int32_t, cullingMask, "TavroEngine.Camera::set_cullingMask(System.Int32)")
TAVRO_CAMERA_GETTER(int32_t, eventMask, "TavroEngine.Camera::get_eventMask()")
TAVRO_CAMERA_SETTER(int32_t, eventMask, "TavroEngine.Camera::set_eventMask(System.Int32)")
TAVRO_CAMERA_GETTER(float, pixelWidth, "TavroEngine.Camera::get_pixelWidth()")
TAVRO_CAMERA_GETTER(float, pixelHeight, "TavroEngine.Camera::get_pixelHeight()")
TAVRO_CAMERA_GETTER(CameraClearFlags, clearFlags, "TavroEngine.Camera::get_clearFlags()")
TAVRO_CAMERA_SETTER(CameraClearFlags, clearFlags, "TavroEngine.Camera::set_clearFlags(TavroEngine.CameraClearFlags)")
TAVRO_CAMERA_GETTER(DepthTextureMode, depthTextureMode, "TavroEngine.Camera::get_depthTextureMode()")
TAVRO_CAMERA_SETTER(DepthTextureMode, depthTextureMode,
                    "TavroEngine.Camera::set_depthTextureMode(TavroEngine.DepthTextureMode)")

#undef TAVRO_CAMERA_GETTER
#undef TAVRO_CAMERA_SETTER

// Values returned through the caller's storage (the INTERNAL_get_ form).
#define TAVRO_CAMERA_OUT(Type, member, signature)                                                                      \
    Type Camera::member() {                                                                                            \
        static InternalCall<void (*)(Camera*, Type*)> s_Call(signature);                                              \
        Type value{};                                                                                                  \
        s_Call.Get()(this, &value);                                                                                    \
        return value;                                                                                                  \
    }
TAVRO_CAMERA_OUT(Color, backgroundColor, "TavroEngine.Camera::INTERNAL_get_backgroundColor(TavroEngine.Color&)")
TAVRO_CAMERA_OUT(Rect, rect, "TavroEngine.Camera::INTERNAL_get_rect(TavroEngine.Rect&)")
TAVRO_CAMERA_OUT(Rect, pixelRect, "TavroEngine.Camera::INTERNAL_get_pixelRect(TavroEngine.Rect&)")
TAVRO_CAMERA_OUT(Matrix4x4, worldToCameraMatrix,
                 "TavroEngine.Camera::INTERNAL_get_worldToCameraMatrix(TavroEngine.Matrix4x4&)")
TAVRO_CAMERA_OUT(Matrix4x4, projectionMatrix,
                 "TavroEngine.Camera::INTERNAL_get_projectionMatrix(TavroEngine.Matrix4x4&)")
#undef TAVRO_CAMERA_OUT

void Camera::set_backgroundColor(const Color& value) {
    // The pointer type says const Color* while the signature says Color&: a managed by-reference
    // parameter arrives in native code as an address.
    static InternalCall<void (*)(Camera*, const Color*)> s_Call(
        "TavroEngine.Camera::INTERNAL_set_backgroundColor(TavroEngine.Color&)");
    // Like every by-reference setter, the binding gets the address of our own copy, never the caller's value.
    Color copy = value;
    // The address is that of a local, so it is valid only until this call returns.
    s_Call.Get()(this, &copy);
}

// Follows the same copy-then-pass pattern as set_backgroundColor. There is no counterpart for
// pixelRect, which this class only reads.
void Camera::set_rect(const Rect& value) {
    static InternalCall<void (*)(Camera*, const Rect*)> s_Call("TavroEngine.Camera::INTERNAL_set_rect(TavroEngine.Rect&)");
    // The copy is taken before the binding runs, so the native code works on a stable value even
    // if the caller's reference points into storage that changes during the call.
    Rect copy = value;
    s_Call.Get()(this, &copy);
}

// The binding answers with a raw RenderTexture pointer, and the Obj handle is put around it here
// so that callers don't handle the bare pointer.
Obj<RenderTexture> Camera::targetTexture() {
    static InternalCall<RenderTexture* (*)(Camera*)> s_Call("TavroEngine.Camera::get_targetTexture()");
    return Obj<RenderTexture>(s_Call.Get()(this));
}

// The reverse of the getter: the handle is unwrapped with Get and the bare pointer is passed on
// without a check, so an empty handle is left for the binding to interpret.
void Camera::set_targetTexture(const Obj<RenderTexture>& value) {
    static InternalCall<void (*)(Camera*, RenderTexture*)> s_Call(
        "TavroEngine.Camera::set_targetTexture(TavroEngine.RenderTexture)");
    // The caller's handle is held by reference for the whole call, and the binding receives only
    // the pointer taken from it.
    s_Call.Get()(this, value.Get());
}

// Point conversions: the point goes by address, the result comes back by value.
#define TAVRO_CAMERA_CONVERSION(Result, member, signature)                                                             \
    Result Camera::member(const Vector3& position) {                                                                   \
        static InternalCall<Result (*)(Camera*, const Vector3*)> s_Call(signature);                                   \
        return s_Call.Get()(this, &position);                                                                          \
    }
// The signatures name the camera as an explicit first parameter, since the INTERNAL_CALL_ form is
// written like a static function; the C++ call still passes this in that place. Unlike the setters
// above, these hand over the address of the caller's own vector, typed const. The last two return
// a Ray and the others a Vector3. Where a signature spans two literals, the compiler joins them
// into one string, so no space or comma may be lost at the seam.
TAVRO_CAMERA_CONVERSION(Vector3, WorldToScreenPoint,
                        "TavroEngine.Camera::INTERNAL_CALL_WorldToScreenPoint(TavroEngine.Camera,TavroEngine.Vector3&)")
TAVRO_CAMERA_CONVERSION(Vector3, WorldToViewportPoint,
                        "TavroEngine.Camera::INTERNAL_CALL_WorldToViewportPoint(TavroEngine.Camera,"
                        "TavroEngine.Vector3&)")
TAVRO_CAMERA_CONVERSION(Vector3, ViewportToWorldPoint,
                        "TavroEngine.Camera::INTERNAL_CALL_ViewportToWorldPoint(TavroEngine.Camera,"
                        "TavroEngine.Vector3&)")
TAVRO_CAMERA_CONVERSION(Vector3, ScreenToWorldPoint,
                        "TavroEngine.Camera::INTERNAL_CALL_ScreenToWorldPoint(TavroEngine.Camera,TavroEngine.Vector3&)")
TAVRO_CAMERA_CONVERSION(Vector3, ScreenToViewportPoint,
                        "TavroEngine.Camera::INTERNAL_CALL_ScreenToViewportPoint(TavroEngine.Camera,"
                        "TavroEngine.Vector3&)")
TAVRO_CAMERA_CONVERSION(Ray, ViewportPointToRay,
                        "TavroEngine.Camera::INTERNAL_CALL_ViewportPointToRay(TavroEngine.Camera,TavroEngine.Vector3&)")
TAVRO_CAMERA_CONVERSION(Ray, ScreenPointToRay,
                        "TavroEngine.Camera::INTERNAL_CALL_ScreenPointToRay(TavroEngine.Camera,TavroEngine.Vector3&)")
#undef TAVRO_CAMERA_CONVERSION

void Camera::RenderWithShader(const Obj<Shader>& shader, System::String replacementTag) {
    // Here the signature lists only the shader and the tag, because the camera is the implicit
    // object of an instance method. The native function still takes it first, so its three
    // parameters correspond to two names in the string.
    static InternalCall<void (*)(Camera*, Shader*, System::String)> s_Call(
        "TavroEngine.Camera::RenderWithShader(TavroEngine.Shader,System.String)");
    // The shader is reduced to its pointer, while the tag stays a System::String passed by value.
    s_Call.Get()(this, shader.Get(), replacementTag);
}

// Both parameters of the binding are Camera pointers, so the compiler wouldn't notice if they were
// swapped. The camera the method is called on goes first and the argument second.
void Camera::CopyFrom(const Obj<Camera>& other) {
    static InternalCall<void (*)(Camera*, Camera*)> s_Call("TavroEngine.Camera::CopyFrom(TavroEngine.Camera)");
    s_Call.Get()(this, other.Get());
}

// Static properties have no camera to pass, so the function pointer takes no parameters. The
// result is looked up again on each call and may differ between two calls; a caller that needs one
// consistent camera should keep the returned handle.
Obj<Camera> Camera::main() {
    static InternalCall<Camera* (*)()> s_Call("TavroEngine.Camera::get_main()");
    return Obj<Camera>(s_Call.Get()());
}

// Works as main does, but through its own binding, so the two can name different cameras.
Obj<Camera> Camera::current() {
    static InternalCall<Camera* (*)()> s_Call("TavroEngine.Camera::get_current()");
    return Obj<Camera>(s_Call.Get()());
}

// Useful for sizing the array given to GetAllCameras. The two are separate calls, so the count
// describes the moment it was read.
int32_t Camera::allCamerasCount() {
    static InternalCall<int32_t (*)()> s_Call("TavroEngine.Camera::get_allCamerasCount()");
    return s_Call.Get()();
}

// The caller allocates the array and the binding writes into it, so nothing is allocated here. The
// returned count, not the array's length, tells how many entries to read.
int32_t Camera::GetAllCameras(const Ref<System::Array<Obj<Camera>>>& cameras) {
    static InternalCall<int32_t (*)(System::Array<Obj<Camera>>*)> s_Call(
        "TavroEngine.Camera::GetAllCameras(TavroEngine.Camera[])");
    // Only the bare array pointer crosses over; the caller's Ref is held by reference until the
    // call returns.
    return s_Call.Get()(cameras.Get());
}

// The body is empty because this class registers no fields: the properties above are read and
// written through bindings.
TAVRO_REGISTER_SCRIPT_CLASS(Camera, "TavroEngine", kEngineAssembly) {}

// The component shortcuts that answer with this class (declared on Component and GameObject).
Obj<Camera> Component::camera() {
    // This binding is typed to return a Component, not a Camera, so the pointer is first wrapped
    // as Obj<Component> and then converted with As<Camera>. Declaring the function pointer with a
    // Camera result instead would skip that conversion.
    static InternalCall<Component* (*)(Component*)> s_Call("TavroEngine.Component::get_camera()");
    return Obj<Component>(s_Call.Get()(this)).As<Camera>();
}

// Same route as the Component shortcut, but with a GameObject as the argument and a separate
// binding.
Obj<Camera> GameObject::camera() {
    static InternalCall<Component* (*)(GameObject*)> s_Call("TavroEngine.GameObject::get_camera()");
    return Obj<Component>(s_Call.Get()(this)).As<Camera>();
}

} // namespace TavroEngine
