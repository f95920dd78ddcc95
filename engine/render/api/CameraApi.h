/*
 * Declares the camera class that scripts use, together with the enums its properties take.
 * Properties appear as a plain method for reading and a set_ method for writing, and the class
 * declares no data members of its own here. Scripts reach a camera through the static lookups or a
 * component shortcut, then call its members, which forward to native code. The enums are declared
 * to the script type system at the end, outside the namespace.
 */
#pragma once

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/Behaviour.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Matrix4x4.h"
#include "engine/script/api/Ray.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/String.h"

// The script-facing camera. Members call the internal calls of engine/render/bindings/CameraBindings.cpp.
namespace TavroEngine {

// Forward declarations are enough here, because both classes appear only as the argument of Obj in
// member declarations.
class RenderTexture;
class Shader;

// Color and SolidColor are two names for 2, so a switch can't have a case for both.
enum class CameraClearFlags : int32_t { Skybox = 1, Color = 2, SolidColor = 2, Depth = 3, Nothing = 4 };
enum class DepthTextureMode : int32_t { None = 0, Depth = 1, DepthNormals = 2 };
enum class TransparencySortMode : int32_t { Default = 0, Perspective = 1, Orthographic = 2 };
// Numbering starts at -1, so the value must stay in a signed type.
enum class RenderingPath : int32_t { UsePlayerSettings = -1, VertexLit = 0, Forward = 1, DeferredLighting = 2 };

class Camera : public Behaviour {
    TAVRO_SCRIPT_CLASS(Camera, Behaviour)

    float fieldOfView();
    void set_fieldOfView(float value);
    float nearClipPlane();
    void set_nearClipPlane(float value);
    float farClipPlane();
    void set_farClipPlane(float value);
    // Has no matching getter in this class.
    void set_renderingPath(RenderingPath value);
    float orthographicSize();
    void set_orthographicSize(float value);
    bool orthographic();
    // A second spelling of orthographic() that goes through the same call, so the two can't
    // disagree.
    bool isOrthoGraphic() { return orthographic(); }
    void set_orthographic(bool value);
    TransparencySortMode transparencySortMode();
    void set_transparencySortMode(TransparencySortMode value);
    float depth();
    void set_depth(float value);
    float aspect();
    int32_t cullingMask();
    void set_cullingMask(int32_t value);
    int32_t eventMask();
    void set_eventMask(int32_t value);
    Color backgroundColor();
    // Compound values are taken by const reference and returned by value, so changing a returned
    // Color or Rect doesn't affect the camera until it is set again.
    void set_backgroundColor(const Color& value);
    Rect rect();
    void set_rect(const Rect& value);
    Rect pixelRect();
    float pixelWidth();
    float pixelHeight();
    Obj<RenderTexture> targetTexture();
    void set_targetTexture(const Obj<RenderTexture>& value);
    Matrix4x4 worldToCameraMatrix();
    Matrix4x4 projectionMatrix();
    CameraClearFlags clearFlags();
    void set_clearFlags(CameraClearFlags value);
    // The conversions return a new value and leave the argument untouched.
    Vector3 WorldToScreenPoint(const Vector3& position);
    Vector3 WorldToViewportPoint(const Vector3& position);
    Vector3 ViewportToWorldPoint(const Vector3& position);
    Vector3 ScreenToWorldPoint(const Vector3& position);
    Vector3 ScreenToViewportPoint(const Vector3& position);
    Ray ViewportPointToRay(const Vector3& position);
    Ray ScreenPointToRay(const Vector3& position);
    void RenderWithShader(const Obj<Shader>& shader, System::String replacementTag);
    void CopyFrom(const Obj<Camera>& other);
    DepthTextureMode depthTextureMode();
    void set_depthTextureMode(DepthTextureMode value);

    // Static, so they can be called without already having a camera.
    static Obj<Camera> main();
    static Obj<Camera> current();
    static int32_t allCamerasCount();
    // Fills `cameras` (first list, then second, the rest null) and returns the count.
    static int32_t GetAllCameras(const Ref<System::Array<Obj<Camera>>>& cameras);
};

} // namespace TavroEngine

// Written at global scope with qualified names, and matched by the registrations in the source
// file. A new enum needs both.
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::CameraClearFlags)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::DepthTextureMode)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::TransparencySortMode)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::RenderingPath)
