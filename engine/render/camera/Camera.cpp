/*
 * Turns a camera's settings into matrices, viewports, culling results and finished images. Setters
 * mostly mark matrices dirty, and getters rebuild them on demand unless an explicit matrix was
 * set. A frame runs through CullWithFlags, which fills a CullResults, and then Render, which binds
 * the target through SetupRender, runs the render loop and image filters and drops the
 * temporaries. RenderWithShader wraps both for on-demand renders and StereoRender runs both for
 * each eye. The render manager keeps the lists and the current camera, so a change of depth or
 * target takes a listed camera out and adds it again.
 */
#include "engine/render/camera/Camera.h"
#include "engine/render/settings/RenderQuality.h"
#include "engine/render/renderer/IntermediateRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/gfx/ScreenManager.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/hooks/ITimeManager.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/ApplicationPlatform.h"
#include "engine/core/utility/SystemInfo.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/lightmaps/LightmapSettings.h"
#include "engine/render/flares/FlareManager.h"
#include "engine/render/flares/LensFlare.h"
#include "engine/render/lighting/LightCulling.h"
#include "engine/render/lightmaps/LightmapSettings.h"
#include "engine/render/lod/LODGroup.h"
#include "engine/render/loop/PrePassRenderLoop.h"
#include "engine/render/loop/RenderUtilities.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/render/loop/RenderLoop.h"
#include "engine/render/mesh/MeshBatching.h"
#include "engine/render/renderer/Renderer.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/serialize/FieldRenameRegistry.h"
#include "engine/shaders/GrabPass.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/SavedProperties.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/ShaderRuntime.h"
#include "engine/shaders/ShaderTags.h"

namespace {

// The cast needs no check because the handler is registered for the camera's class ID alone.
void OnCameraTransformChanged(Object* receiver, int32_t, MessageArgument&) {
    static_cast<Camera*>(receiver)->SetTransformChanged();
}

// The matrix is stored by columns, so these two entries are where the depth row takes in x and y.
// With both at zero the near plane stands square to the view, meaning the projection is not
// oblique; the rest of the matrix is not looked at.
bool IsZeroProjection(const Matrix4x4f& m) {
    return m.m_Data[2] == 0.0f && m.m_Data[6] == 0.0f;
}

// Programs bind a uniform of a built-in name to the device's built-in value (a sheet entry under that name is
// never read), so the camera's per-frame constants go to the device. The slots are looked up once.
struct CameraBuiltinSlots {
    int time = FindBuiltinVectorParam("_Time");
    int sinTime = FindBuiltinVectorParam("_SinTime");
    int cosTime = FindBuiltinVectorParam("_CosTime");
    int piTime = FindBuiltinVectorParam("_PiTime");
    int deltaTime = FindBuiltinVectorParam("tavro_DeltaTime");
    int colorSpaceGrey = FindBuiltinVectorParam("tavro_ColorSpaceGrey");
    int cameraPosition = FindBuiltinVectorParam("_WorldSpaceCameraPos");
    int screenParams = FindBuiltinVectorParam("_ScreenParams");
    int zBufferParams = FindBuiltinVectorParam("_ZBufferParams");
    int worldToCamera = FindBuiltinMatrixParam("_WorldToCamera");
    int cameraToWorld = FindBuiltinMatrixParam("_CameraToWorld");
};
const CameraBuiltinSlots& Slots() {
    // Filled on the first call and not at program start, so the name lookups wait until a camera
    // first sets its shader globals.
    static const CameraBuiltinSlots slots;
    return slots;
}

// The time vectors every shader may read, from the game clock.
void SetTimeShaderGlobals(BuiltinShaderParamValues& builtins) {
    const CameraBuiltinSlots& slots = Slots();
    // The clock may be missing. Both steps then count as 0 and are raised to the lower limit
    // below.
    const ITimeManager* clock = GetITimeManager();
    const float t = float(GetGameTime());
    // At 10 seconds the vector is (0.5, 10, 20, 30), giving shaders slow and fast clocks without a
    // multiplication of their own.
    builtins.SetVector(slots.time, t / 20.0f, t, 2.0f * t, 3.0f * t);
    builtins.SetVector(slots.sinTime, std::sin(t / 8.0f), std::sin(t / 4.0f), std::sin(t / 2.0f), std::sin(t));
    builtins.SetVector(slots.cosTime, std::cos(t / 8.0f), std::cos(t / 4.0f), std::cos(t / 2.0f), std::cos(t));
    constexpr float kPi = 3.14159265358979f;
    // Each multiple is wrapped to less than pi, which keeps the values small however long the game
    // runs. At 10 seconds the first two are about 0.575 and 1.150.
    builtins.SetVector(slots.piTime, std::fmod(t, kPi), std::fmod(2.0f * t, kPi), std::fmod(3.0f * t, kPi),
                       std::fmod(4.0f * t, kPi));
    // Both steps stay in [0.005, 0.2], so a first frame or a stall never divides by zero or jumps far.
    const auto clampStep = [](float dt) { return dt < 0.005f ? 0.005f : std::min(dt, 0.2f); };
    const float dt = clampStep(clock != nullptr ? clock->GetDeltaTime() : 0.0f);
    const float smooth = clampStep(clock != nullptr ? clock->GetSmoothDeltaTime() : 0.0f);
    // Each step travels with its reciprocal: 0.016 gives 62.5, and the lower limit of 0.005 gives
    // 200.
    builtins.SetVector(slots.deltaTime, dt, 1.0f / dt, smooth, 1.0f / smooth);
}

} // namespace

// The render loop is handed this camera before its constructor has finished, so creating the loop
// must not depend on the camera's settings.
Camera::Camera(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_RenderLoop(CreateRenderLoop(*this)),
      m_IntermediateRenderers(new IntermediateRenderers()) {}

Camera::~Camera() {
    // Render gives the depth textures back at its end; this covers any the camera still holds when
    // it is destroyed.
    ReleaseDepthTextures();
}

void Camera::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnTransformChanged, &OnCameraTransformChanged, kIntParameter);
    // The platform layer reports the drawable's size through the screen manager's seam.
    SetRenderWindowRectHook([](int32_t x, int32_t y, int32_t width, int32_t height) {
        RenderManager& manager = GetRenderManager();
        const CameraRect rect{float(x), float(y), float(width), float(height)};
        manager.SetWindowRect(rect);
        // The current viewport is set along with the window rectangle, so code that reads it
        // before a camera has rendered finds the whole window, rounded to pixels.
        int viewport[4];
        RectRoundToInt(rect, viewport);
        manager.SetCurrentViewport(viewport);
    });
    // Data saved under the older field name is still read into the orthographic flag.
    RegisterFieldRename("Camera", "is ortho graphic", "orthographic");
}

void Camera::Reset() {
    Super::Reset();
    m_ClearFlags = kSkybox;
    m_BackGroundColor = ColorRGBAf(49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 5.0f / 255.0f);
    m_NormalizedViewPortRect = CameraRect{0, 0, 1, 1};
    m_NearClip = 0.3f;
    m_FarClip = 1000.0f;
    m_FieldOfView = 60.0f;
    m_Orthographic = false;
    m_OrthographicSize = 5.0f;
    m_Depth = 0.0f;
    // -1 defers to the player settings, which GetRenderingPath looks up on each call, so a later
    // change there reaches this camera.
    m_RenderingPath = -1;
    m_TargetDisplay = 0;
    m_HDR = false;
    m_Aspect = 1.0f;
    m_TransparencySortMode = 0;
    // The fields above are written directly and not through their setters, so everything derived
    // from them has to be marked here.
    m_DirtyWorldToCamera = m_DirtyProjection = m_DirtyWorldToClip = true;
}

void Camera::AwakeFromLoad(AwakeFromLoadMode mode) {
    Super::AwakeFromLoad(mode);
    // Values changed on a live camera may include its depth or target, which decide its place in
    // the manager's lists, so it leaves and joins again. One just read from disk skips this.
    if ((mode & kDidLoadFromDisk) == 0 && IsAddedToManager()) {
        RemoveFromManager();
        AddToManager();
    }
    // Loading writes the fields without their setters, so no cached matrix can be relied on.
    m_DirtyWorldToCamera = m_DirtyProjection = m_DirtyWorldToClip = true;
    if (m_ImplicitAspect)
        ResetAspect();
    if (m_HDR)
        WarnAboutUnusableHDR();
}

// Only logs: m_HDR stays set, and CalculateUsingHDR makes its own tests at each render. The two
// causes are tested separately, so one call can log both warnings.
void Camera::WarnAboutUnusableHDR() const {
    // The forward path draws into the multisampled surfaces, which hold no HDR colour.
    if (GetRenderQuality().antiAliasing > 0 && GetRenderingPath() == 1)
        TAVRO_LOG_AT("HDR and MultisampleAntiAliasing (in Forward Rendering Path) is not supported. This camera will "
                     "render without HDR buffers. Disable Antialiasing in the Quality settings if you want to use HDR.",
                     kWarning, GetInstanceID());
    // Without a device yet there is no format to ask about.
    if (!IsGfxDevice())
        return;
    // The format is used as an index into the capability table, so its range is tested first; a
    // value outside it counts as unsupported.
    const int format = GetGfxDevice().GetDefaultHDRRTFormat();
    if (format < 0 || format >= DeviceCaps::kRenderTextureFormatCount ||
        !GetDeviceCaps().renderTextureFormatSupported[format])
        TAVRO_LOG_AT("HDR RenderTexture format is not supported on this platform. This camera will render without HDR "
                     "buffers.",
                     kWarning, GetInstanceID());
}

void Camera::CheckConsistency() {
    Super::CheckConsistency();
    // -1 is kept because it stands for the player settings; 0 to 2 are the paths themselves.
    m_RenderingPath = std::clamp(m_RenderingPath, -1, 2);
    // Written as a negated comparison so that NaN is caught too. An orthographic camera may have
    // its near plane at or behind its own position, so it is left alone.
    if (!m_Orthographic && !(m_NearClip >= 0.01f))
        m_NearClip = 0.01f;
    // Comes after the near plane is settled, because the far plane is measured from it: near 0.3
    // with far 0.1 gives far 0.31. The gap keeps the projection from dividing by zero.
    if (!(m_FarClip >= m_NearClip + 0.01f))
        m_FarClip = m_NearClip + 0.01f;
}

void Camera::AddToManager() {
    GetRenderManager().AddCamera(this);
    // The window may have changed size while the camera was not listed, so a derived aspect is
    // worked out anew.
    if (m_ImplicitAspect)
        ResetAspect();
    // Velocity is measured from the last position. Starting it here stops a camera enabled far
    // from its old place from reporting one huge jump.
    m_LastPosition = GetPosition();
    m_Velocity = Vector3f(0, 0, 0);
    // A camera aimed at a display the platform does not have turns itself off.
    if (m_TargetDisplay >= uint32_t(GetPlatformDisplayCount()))
        SetEnabled(false);
}

void Camera::RemoveFromManager() {
    // A camera destroyed after the render manager at shut-down has no list to leave.
    if (RenderManager* manager = TryGetRenderManager())
        manager->RemoveCamera(this);
}

// ---- Settings ------------------------------------------------------------------------------------------------------

void Camera::SetNormalizedViewportRect(const CameraRect& rect) {
    m_NormalizedViewPortRect = rect;
    // The aspect follows the pixel rectangle: the left half of a 1920 by 1080 window gives 960 /
    // 1080, about 0.89. An aspect set by hand is kept.
    if (m_ImplicitAspect)
        ResetAspect();
}

// As with the other lens settings, the value reaches the projection only while that is implicit.
// With an explicit matrix in place it is stored and takes effect after ResetProjectionMatrix.
void Camera::SetNear(float value) {
    m_NearClip = value;
    MarkProjectionDirty();
}

void Camera::SetFar(float value) {
    m_FarClip = value;
    MarkProjectionDirty();
}

void Camera::SetFieldOfView(float value) {
    m_FieldOfView = value;
    MarkProjectionDirty();
}

void Camera::SetOrthographic(bool value) {
    m_Orthographic = value;
    MarkProjectionDirty();
}

void Camera::SetOrthographicSize(float value) {
    m_OrthographicSize = value;
    MarkProjectionDirty();
}

void Camera::SetDepth(float depth) {
    m_Depth = depth;
    GameObject* gameObject = GetGameObject();
    // Only a camera that is taking part has a place in the list to renew. Going through
    // AddToManager also restarts its velocity and last position, which CopyFrom has to allow for.
    if (gameObject != nullptr && gameObject->IsActive() && GetEnabled()) {
        RemoveFromManager();
        AddToManager();
    }
}

int Camera::GetRenderingPath() const {
    // -1: the player settings' rendering path.
    int path = m_RenderingPath < 0 ? std::clamp(GetPlayerSettingsRenderingPath(), 0, 2) : m_RenderingPath;
    // The pre-pass draws into render textures (the camera's opaque image-effect texture when it has no target).
    if (path == 2 && (!DeviceSupportsPrePassLighting() || GetOrthographic() || !GetDeviceCaps().hasRenderToTexture))
        path = 1;
    // The tests run downwards, so one camera can fall twice: a pre-pass camera without support
    // becomes forward, and on a device below shader level 20 it ends at path 0.
    if (path == 1 && GetDeviceCaps().shaderLevel < 20)
        path = 0;
    return path;
}

void Camera::SetAspect(float aspect) {
    m_Aspect = aspect;
    MarkProjectionDirty();
    // From here on a new window size, viewport or target leaves the aspect alone until ResetAspect
    // is called.
    m_ImplicitAspect = false;
}

void Camera::ResetAspect() {
    const CameraRect viewport = GetScreenViewportRect(true);
    // A 1920 by 1080 viewport gives about 1.78. A zero height gives 1, so that no infinity enters
    // the projection.
    m_Aspect = viewport.height == 0.0f ? 1.0f : viewport.width / viewport.height;
    MarkProjectionDirty();
    m_ImplicitAspect = true;
}

RenderTexture* Camera::GetTargetTexture() const {
    return m_TargetTexture.Get();
}

void Camera::SetTargetTexture(RenderTexture* texture) {
    const RenderSurfaceHandle color = texture != nullptr ? texture->GetColorSurfaceHandle() : RenderSurfaceHandle();
    const RenderSurfaceHandle depth = texture != nullptr ? texture->GetDepthSurfaceHandle() : RenderSurfaceHandle();
    // Even without a texture one colour slot is passed, holding an empty handle; SetupRender
    // replaces such a handle with the back buffer.
    SetTargetBuffers(texture, 1, &color, depth, nullptr);
}

void Camera::SetTargetBuffers(RenderTexture* texture, int colorCount, const RenderSurfaceHandle* colors,
                              RenderSurfaceHandle depth, RenderTexture* buffersTexture) {
    // Four is the size of the camera's colour buffer array, which the loops below index by this
    // count.
    colorCount = std::clamp(colorCount, 0, 4);
    bool sameBuffers = colorCount == m_TargetColorBufferCount && depth == m_TargetDepthBuffer;
    for (int i = 0; sameBuffers && i < colorCount; ++i)
        sameBuffers = colors[i] == m_TargetColorBuffers[i];
    // A texture brings its own buffers, so the same texture is enough to stop here. Without one,
    // only the same set of buffers means that nothing changes.
    if (texture == GetTargetTexture() && (texture != nullptr || sameBuffers))
        return;
    RenderManager* manager = IsAddedToManager() ? &GetRenderManager() : nullptr;
    // Both facts are read before anything is altered: removing the camera can change the current
    // one, and the fields that tell whether it had a texture are overwritten next.
    const bool wasCurrent = manager != nullptr && manager->GetCurrentCamera() == this;
    const bool hadTexture = GetTargetTexture() != nullptr || m_TargetBuffersTexture != nullptr;
    m_TargetTexture = texture;
    // Slots past the count are emptied, so that no handle to a surface of the old target stays
    // behind.
    for (int i = 0; i < 4; ++i)
        m_TargetColorBuffers[i] = i < colorCount ? colors[i] : RenderSurfaceHandle();
    m_TargetColorBufferCount = colorCount;
    m_TargetDepthBuffer = depth;
    m_TargetBuffersTexture = buffersTexture;
    if (m_ImplicitAspect)
        ResetAspect();
    if (manager != nullptr) {
        // Calls the manager directly and not through AddToManager, so a change of target does not
        // restart the camera's velocity.
        manager->RemoveCamera(this);
        manager->AddCamera(this);
        // Only a camera that draws into a texture before and after takes the current place back; one that joins or
        // leaves the screen leaves it to the screen's cameras.
        if (wasCurrent && hadTexture && (texture != nullptr || buffersTexture != nullptr))
            manager->SetCurrentCamera(this);
    }
}

// ---- Matrices ------------------------------------------------------------------------------------------------------

const Matrix4x4f& Camera::GetWorldToCameraMatrix() const {
    // An explicit matrix is returned as it was set, even while the dirty flag is up.
    if (m_DirtyWorldToCamera && m_ImplicitWorldToCamera) {
        Matrix4x4f flip;
        // The camera looks along its transform's positive z, while view space looks along negative
        // z: a point 10 units ahead gets a view depth of -10.
        flip.SetScale(Vector3f(1, 1, -1));
        GameObject* gameObject = GetGameObject();
        Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
        // The scale is left out, so a scaled parent does not stretch the view. Without a transform
        // the camera counts as standing at the origin.
        m_WorldToCameraMatrix = transform != nullptr ? flip * transform->GetWorldToLocalMatrixNoScale() : flip;
        m_DirtyWorldToCamera = false;
    }
    return m_WorldToCameraMatrix;
}

Matrix4x4f Camera::GetImplicitProjectionMatrix(float nearPlane, float farPlane) const {
    Matrix4x4f m;
    // The orthographic size is half the height: 5 with an aspect of 2 spans -5 to 5 vertically and
    // -10 to 10 horizontally. The aspect acts on the width only.
    if (m_Orthographic)
        m.SetOrtho(-m_OrthographicSize * m_Aspect, m_OrthographicSize * m_Aspect, -m_OrthographicSize,
                   m_OrthographicSize, nearPlane, farPlane);
    else
        m.SetPerspective(m_FieldOfView, m_Aspect, nearPlane, farPlane);
    return m;
}

// Gives the camera's straight frustum with another near plane. It starts from the non-oblique
// projection, so a projection with a tilted near plane does not disturb the result.
Matrix4x4f Camera::GetProjectionMatrixWithNear(float nearPlane) const {
    if (m_ImplicitNonObliqueProjection)
        return GetImplicitProjectionMatrix(nearPlane, m_FarClip);
    const float* m = m_NonObliqueProjectionMatrix.m_Data;
    // A frustum matrix holds 2 * near / width in its first entry, so the width at the near plane
    // can be read back from it. With near 0.3 and an entry of 1 it is 0.6.
    const float width = 2.0f * m_NearClip / m[0];
    const float height = 2.0f * m_NearClip / m[5];
    const float s = nearPlane / m_NearClip;
    // The ninth entry is the sideways shift, (right + left) / width. At 0 the edges lie evenly; at
    // 0.5 they lie at 0.75 and -0.25 of the width. The factor s then slides them along the same
    // lines of sight to the new plane.
    const float right = s * width * (m[8] + 1.0f) / 2.0f;
    const float left = s * width * ((m[8] + 1.0f) / 2.0f - 1.0f);
    const float top = s * height * (m[9] + 1.0f) / 2.0f;
    const float bottom = s * height * ((m[9] + 1.0f) / 2.0f - 1.0f);
    Matrix4x4f result;
    // SetFrustum's vertical terms divide by (its bottom - its top): top and bottom go in swapped.
    result.SetFrustum(left, right, top, bottom, nearPlane, m_FarClip);
    return result;
}

bool Camera::GetStereoEnabled() const {
    // Stereo belongs to the screen: a camera that draws into a texture gives a single image
    // whatever the display does.
    if (GetTargetTexture() != nullptr)
        return false;
    ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr && screen->IsStereoscopic();
}

const Matrix4x4f& Camera::GetProjectionMatrix() const {
    if (m_DirtyProjection && m_ImplicitProjection) {
        m_ProjectionMatrix = GetImplicitProjectionMatrix(m_NearClip, m_FarClip);
        m_DirtyProjection = false;
    }
    return m_ProjectionMatrix;
}

const Matrix4x4f& Camera::GetWorldToClipMatrix() const {
    // Either source being dirty is enough to redo the product, since a setter may have marked only
    // its own matrix. The order is projection times view, as points are multiplied from the right.
    if (m_DirtyWorldToClip || m_DirtyProjection || m_DirtyWorldToCamera) {
        m_WorldToClipMatrix = GetProjectionMatrix() * GetWorldToCameraMatrix();
        m_DirtyWorldToClip = false;
    }
    return m_WorldToClipMatrix;
}

Matrix4x4f Camera::GetInverseWorldToCameraMatrix() const {
    Matrix4x4f inverse;
    // The full inversion is used because an explicit matrix may hold more than a rotation and a
    // move.
    InvertMatrix4x4Full(GetWorldToCameraMatrix(), inverse);
    return inverse;
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4f& matrix) {
    m_WorldToCameraMatrix = matrix;
    m_ImplicitWorldToCamera = false;
    // Only the product is out of date: the view matrix itself has just been given, and
    // GetWorldToCameraMatrix does not rebuild an explicit one.
    m_DirtyWorldToClip = true;
}

void Camera::ResetWorldToCameraMatrix() {
    m_ImplicitWorldToCamera = true;
    m_DirtyWorldToCamera = m_DirtyWorldToClip = true;
}

void Camera::SetProjectionMatrix(const Matrix4x4f& matrix) {
    m_ProjectionMatrix = matrix;
    m_ImplicitProjection = false;
    m_DirtyWorldToClip = true;
    // An oblique matrix is used for drawing but not remembered as the straight projection. The
    // earlier one stays, so GetProjectionMatrixWithNear still has an upright frustum to work from.
    if (IsZeroProjection(matrix)) {
        m_NonObliqueProjectionMatrix = matrix;
        m_ImplicitNonObliqueProjection = false;
    }
}

void Camera::ResetProjectionMatrix() {
    m_ImplicitProjection = m_ImplicitNonObliqueProjection = true;
    MarkProjectionDirty();
}

float Camera::GetProjectionNear() const {
    if (m_ImplicitProjection)
        return m_NearClip;
    const Matrix4x4f& m = GetProjectionMatrix();
    // The planes can be read off only when the upper three rows and columns are purely diagonal.
    // An off-centre or oblique matrix falls back to the camera's setting.
    if (m.Get(0, 1) != 0 || m.Get(0, 2) != 0 || m.Get(1, 0) != 0 || m.Get(1, 2) != 0 || m.Get(2, 0) != 0 ||
        m.Get(2, 1) != 0)
        return m_NearClip;
    // The near plane is the sum of the depth row and the w row. For near 1 and far 3 the terms are
    // -2 and -3 in depth and -1 and 0 in w, so the normal has length 3 and the result is 3 / 3 =
    // 1.
    const Vector3f n(m.Get(2, 0) + m.Get(3, 0), m.Get(2, 1) + m.Get(3, 1), m.Get(2, 2) + m.Get(3, 2));
    return -(m.Get(2, 3) + m.Get(3, 3)) / Magnitude(n);
}

float Camera::GetProjectionFar() const {
    if (m_ImplicitProjection)
        return m_FarClip;
    const Matrix4x4f& m = GetProjectionMatrix();
    if (m.Get(0, 1) != 0 || m.Get(0, 2) != 0 || m.Get(1, 0) != 0 || m.Get(1, 2) != 0 || m.Get(2, 0) != 0 ||
        m.Get(2, 1) != 0)
        return m_FarClip;
    // The far plane is the w row minus the depth row. With the same matrix for near 1 and far 3,
    // the normal has length 1 and the distance is 3.
    const Vector3f n(m.Get(3, 0) - m.Get(2, 0), m.Get(3, 1) - m.Get(2, 1), m.Get(3, 2) - m.Get(2, 2));
    return (m.Get(3, 3) - m.Get(2, 3)) / Magnitude(n);
}

Vector3f Camera::GetPosition() const {
    GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    return transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
}

// ---- Viewports -----------------------------------------------------------------------------------------------------

CameraRect Camera::GetScreenViewportRect(bool ignoreWindowOrigin) const {
    CameraRect base;
    float width = 0, height = 0;
    const RenderSurfaceBase* buffer = m_TargetColorBuffers[0].object;
    if (RenderTexture* target = GetTargetTexture()) {
        width = float(target->GetDataWidth());
        height = float(target->GetDataHeight());
        base = CameraRect{0, 0, width, height};
    } else if (m_TargetColorBufferCount > 0 && buffer != nullptr && !buffer->backBuffer) {
        // Buffers set apart from a texture have a size of their own.
        width = float(buffer->width);
        height = float(buffer->height);
        base = CameraRect{0, 0, width, height};
    } else if (int32_t w = 0, h = 0; m_TargetDisplay != 0 && GetPlatformDisplaySize(int32_t(m_TargetDisplay), &w, &h)) {
        // A camera drawn on a further screen takes that screen's size, not the main window's.
        width = float(w);
        height = float(h);
        base = CameraRect{0, 0, width, height};
    } else {
        base = GetRenderManager().GetWindowRect();
        // Mouse positions and clears count from the window's own corner and leave the origin out;
        // the device viewport needs it.
        if (ignoreWindowOrigin)
            base.x = base.y = 0;
        width = base.width;
        height = base.height;
    }
    const CameraRect& n = m_NormalizedViewPortRect;
    // With an 800 by 600 base, the rectangle (0.75, 0, 0.5, 1) becomes 400 pixels wide from x 600,
    // and the clip cuts it to the 200 that lie inside.
    const CameraRect rect{n.x * width + base.x, n.y * height + base.y, n.width * width, n.height * height};
    return ClipRect(rect, base);
}

CameraRect Camera::GetCameraTargetRect() const {
    RenderTexture* current = m_CurrentTargetTexture;
    // While a filter's texture stands in for the target, the whole of it is used: it was prepared
    // at the viewport's size, so the offset within the window does not apply.
    if (current == nullptr || current == GetTargetTexture())
        return GetScreenViewportRect(true);
    return CameraRect{0, 0, float(current->GetDataWidth()), float(current->GetDataHeight())};
}

bool Camera::IsValidToRender() const {
    const CameraRect& n = m_NormalizedViewPortRect;
    // The negated comparison also rejects NaN. What passes here has an area to draw into, so the
    // divisions by the viewport's size further on have a size to divide by.
    if (!(n.width > 1e-5f) || !(n.height > 1e-5f))
        return false;
    if (n.x >= 1.0f || n.x + n.width <= 0.0f || n.y >= 1.0f || n.y + n.height <= 0.0f)
        return false;
    if (!(m_NearClip < m_FarClip))
        return false;
    // An orthographic camera may have a near plane of zero or less, but no zero size. A
    // perspective one needs a positive near plane and some field of view, or its matrix cannot be
    // built.
    if (m_Orthographic)
        return std::fabs(m_OrthographicSize) >= 1e-6f;
    return m_NearClip > 0.0f && std::fabs(m_FieldOfView) >= 1e-6f;
}

// ---- Conversions ---------------------------------------------------------------------------------------------------

Vector3f Camera::WorldToScreenPoint(const Vector3f& point, bool* projected) const {
    int viewport[4];
    RectRoundToInt(GetScreenViewportRect(true), viewport);
    const Matrix4x4f& m = GetWorldToClipMatrix();
    const float* d = m.m_Data;
    // Only x, y and w of the clip position are worked out; the returned depth is a distance in
    // world units and does not come from the projection.
    const float x = d[0] * point.x + d[4] * point.y + d[8] * point.z + d[12];
    const float y = d[1] * point.x + d[5] * point.y + d[9] * point.z + d[13];
    const float w = d[3] * point.x + d[7] * point.y + d[11] * point.z + d[15];
    // With w near zero the point lies in the plane of the camera itself and has no place on the
    // screen.
    if (std::fabs(w) <= 1e-7f) {
        if (projected != nullptr)
            *projected = false;
        return Vector3f(0, 0, 0);
    }
    if (projected != nullptr)
        *projected = true;
    const Matrix4x4f cameraToWorld = GetInverseWorldToCameraMatrix();
    // Position and direction are taken from the inverted view matrix and not from the transform,
    // so that an explicit view gives matching depths.
    const Vector3f position(cameraToWorld.Get(0, 3), cameraToWorld.Get(1, 3), cameraToWorld.Get(2, 3));
    const Vector3f forward(-cameraToWorld.Get(0, 2), -cameraToWorld.Get(1, 2), -cameraToWorld.Get(2, 2));
    // Clip coordinates from -1 to 1 are spread over the viewport: in one 800 pixels wide, 0 gives
    // 400 and 0.5 gives 600. The third value is negative for points behind the camera.
    return Vector3f(float(viewport[0]) + float(viewport[2]) * (x / w + 1.0f) * 0.5f,
                    float(viewport[1]) + float(viewport[3]) * (y / w + 1.0f) * 0.5f, Dot(point - position, forward));
}

Vector3f Camera::WorldToViewportPoint(const Vector3f& point) const {
    const CameraRect viewport = GetScreenViewportRect(true);
    const Vector3f screen = WorldToScreenPoint(point);
    return Vector3f((screen.x - viewport.x) / viewport.width, (screen.y - viewport.y) / viewport.height, screen.z);
}

Vector3f Camera::ScreenToWorldPoint(const Vector3f& point, bool* unprojected) const {
    // Starts as failed, so each early return below reports a failure without setting the flag
    // again.
    if (unprojected != nullptr)
        *unprojected = false;
    int viewport[4];
    RectRoundToInt(GetScreenViewportRect(true), viewport);
    Matrix4x4f clipToWorld;
    InvertMatrix4x4Full(GetWorldToClipMatrix(), clipToWorld);
    const float vx = float(viewport[0]), vy = float(viewport[1]), vw = float(viewport[2]), vh = float(viewport[3]);
    // Pixel 600 of 800 becomes 0.5. The depth of 0.95 is only a helper: it gives some point on the
    // line through the pixel, which is then moved to the depth that was asked for.
    const Vector3f ndc(2.0f * (point.x - vx) / vw - 1.0f, 2.0f * (point.y - vy) / vh - 1.0f, 0.95f);
    const float* d = clipToWorld.m_Data;
    const float w = d[3] * ndc.x + d[7] * ndc.y + d[11] * ndc.z + d[15];
    if (std::fabs(w) <= 1e-7f)
        return Vector3f(0, 0, 0);
    const Vector3f q((d[0] * ndc.x + d[4] * ndc.y + d[8] * ndc.z + d[12]) / w,
                     (d[1] * ndc.x + d[5] * ndc.y + d[9] * ndc.z + d[13]) / w,
                     (d[2] * ndc.x + d[6] * ndc.y + d[10] * ndc.z + d[14]) / w);
    const Matrix4x4f cameraToWorld = GetInverseWorldToCameraMatrix();
    const Vector3f c(cameraToWorld.Get(0, 3), cameraToWorld.Get(1, 3), cameraToWorld.Get(2, 3));
    const Vector3f forward(-cameraToWorld.Get(0, 2), -cameraToWorld.Get(1, 2), -cameraToWorld.Get(2, 2));
    const float distance = Dot(q - c, forward);
    // A helper point level with the camera gives no line to follow, and the division below would
    // fail.
    if (std::fabs(distance) < 1e-6f)
        return Vector3f(0, 0, 0);
    if (unprojected != nullptr)
        *unprojected = true;
    // This last row means that the inverse has no perspective: the lines of sight are parallel, so
    // the point slides along the view direction.
    if (d[3] == 0.0f && d[7] == 0.0f && d[11] == 0.0f && d[15] == 1.0f)
        return q + forward * (point.z - distance);
    // In perspective the lines meet at the camera, so the offset from it is scaled: a helper 4
    // units deep is moved to depth 10 by a factor of 2.5.
    return c + (q - c) * (point.z / distance);
}

Vector3f Camera::ViewportToWorldPoint(const Vector3f& point) const {
    const CameraRect viewport = GetScreenViewportRect(true);
    return ScreenToWorldPoint(
        Vector3f(viewport.x + point.x * viewport.width, viewport.y + point.y * viewport.height, point.z));
}

Vector3f Camera::ScreenToViewportPoint(const Vector3f& point) const {
    const CameraRect viewport = GetScreenViewportRect(true);
    return Vector3f((point.x - viewport.x) / viewport.width, (point.y - viewport.y) / viewport.height, point.z);
}

Ray Camera::ScreenPointToRay(const Vector3f& point) const {
    // The ray starts on the near plane and not at the camera. The plane is read from the
    // projection, so an explicit matrix moves the start with it.
    const float nearPlane = GetProjectionNear();
    bool unprojected = false;
    const Vector3f origin = ScreenToWorldPoint(Vector3f(point.x, point.y, nearPlane), &unprojected);
    // Without a usable matrix the caller still gets a ray of unit length, from the camera's
    // position along world z.
    if (!unprojected)
        return Ray(GetPosition(), Vector3f(0, 0, 1));
    Vector3f direction;
    // Parallel projection gives every pixel the same direction, so it comes straight from the view
    // matrix and needs no second point.
    if (m_Orthographic) {
        const Matrix4x4f cameraToWorld = GetInverseWorldToCameraMatrix();
        direction = -Vector3f(cameraToWorld.Get(0, 2), cameraToWorld.Get(1, 2), cameraToWorld.Get(2, 2));
    } else {
        // Far along the ray, so that the direction keeps its precision.
        const Vector3f further = ScreenToWorldPoint(Vector3f(point.x, point.y, nearPlane + 1000.0f), &unprojected);
        if (!unprojected)
            return Ray(GetPosition(), Vector3f(0, 0, 1));
        direction = further - origin;
    }
    // The direction is returned with length 1, so distances along the ray are world units; a
    // length too short to divide by falls back to world z.
    const float length = Magnitude(direction);
    direction = length > 1e-5f ? direction / length : Vector3f(0, 0, 1);
    return Ray(origin, direction);
}

Ray Camera::ViewportPointToRay(const Vector3f& point) const {
    const CameraRect viewport = GetScreenViewportRect(true);
    // The z passed along has no effect, as ScreenPointToRay uses only x and y.
    return ScreenPointToRay(
        Vector3f(viewport.x + point.x * viewport.width, viewport.y + point.y * viewport.height, point.z));
}

Vector3f Camera::ViewportToCameraPoint(const Vector3f& point) const {
    // Viewport coordinates run from 0 to 1 and projection space from -1 to 1, so the middle, 0.5,
    // becomes 0.
    const float x = 2.0f * point.x - 1.0f;
    const float y = 2.0f * point.y - 1.0f;
    const float z = 2.0f * (point.z - m_NearClip) / m_FarClip - 1.0f;
    Matrix4x4f inverse;
    InvertMatrix4x4Full(GetProjectionMatrix(), inverse);
    const float* d = inverse.m_Data;
    const float w = d[3] * x + d[7] * y + d[11] * z + d[15];
    if (std::fabs(w) <= 1e-7f)
        return Vector3f(0, 0, point.z);
    // Only x and y come out of the inverse projection; the depth is handed back just as the caller
    // gave it.
    return Vector3f((d[0] * x + d[4] * y + d[8] * z + d[12]) / w, (d[1] * x + d[5] * y + d[9] * z + d[13]) / w,
                    point.z);
}

// Measures between the two lower corners at far distance: 60 degrees, an aspect of 1 and a far
// plane at 1000 give about 1155. The viewport's width in pixels does not enter the result.
float Camera::GetFarPlaneWorldWidth() const {
    const CameraRect viewport = GetScreenViewportRect(true);
    const Vector3f left = ScreenToWorldPoint(Vector3f(viewport.x, viewport.y, m_FarClip));
    const Vector3f right = ScreenToWorldPoint(Vector3f(viewport.x + viewport.width, viewport.y, m_FarClip));
    return Magnitude(right - left);
}

void Camera::CopyFrom(const Camera& other) {
    GameObject* mine = GetGameObject();
    GameObject* theirs = other.GetGameObject();
    // The settings below are copied even when either camera has no game object; only the placement
    // and the layer are skipped.
    if (mine != nullptr && theirs != nullptr) {
        Transform* to = mine->QueryComponent<Transform>();
        const Transform* from = theirs->QueryComponent<Transform>();
        if (to != nullptr && from != nullptr) {
            // Position and rotation only: the copy keeps its own scale.
            to->SetPosition(from->GetPosition());
            to->SetRotation(Normalize(from->GetRotation()));
        }
        mine->SetLayer(int(theirs->GetLayer()));
    }
    // Plain fields are copied first and without their setters, so that the two setter calls
    // further down work on the finished settings.
    m_ClearFlags = other.m_ClearFlags;
    m_BackGroundColor = other.m_BackGroundColor;
    m_NormalizedViewPortRect = other.m_NormalizedViewPortRect;
    m_CullingMask = other.m_CullingMask;
    m_EventMask = other.m_EventMask;
    m_NearClip = other.m_NearClip;
    m_FarClip = other.m_FarClip;
    m_FieldOfView = other.m_FieldOfView;
    m_Orthographic = other.m_Orthographic;
    m_OrthographicSize = other.m_OrthographicSize;
    m_Aspect = other.m_Aspect;
    m_ImplicitAspect = other.m_ImplicitAspect;
    // The cached matrices matter only where the copied flags say that they are explicit; an
    // implicit one is rebuilt from this camera's own transform and lens.
    m_WorldToCameraMatrix = other.m_WorldToCameraMatrix;
    m_ProjectionMatrix = other.m_ProjectionMatrix;
    // The non-oblique projection, HDR and the enabled flag stay this camera's own.
    m_ImplicitWorldToCamera = other.m_ImplicitWorldToCamera;
    m_ImplicitProjection = other.m_ImplicitProjection;
    m_TargetDisplay = other.m_TargetDisplay;
    m_RenderingPath = other.m_RenderingPath;
    std::copy(std::begin(other.m_LayerCullDistances), std::end(other.m_LayerCullDistances), m_LayerCullDistances);
    m_LayerCullSpherical = other.m_LayerCullSpherical;
    m_DepthTextureMode = other.m_DepthTextureMode;
    m_TransparencySortMode = other.m_TransparencySortMode;
    m_OcclusionCulling = other.m_OcclusionCulling;
    m_StereoConvergence = other.m_StereoConvergence;
    m_StereoSeparation = other.m_StereoSeparation;
    m_ReplacementShader = other.m_ReplacementShader;
    m_ReplacementTag = other.m_ReplacementTag;
    m_WorldToClipMatrix = other.m_WorldToClipMatrix;
    m_CurrentTargetTexture = other.m_CurrentTargetTexture;
    // The target goes through its setter, so that the camera moves between the render manager's lists.
    SetTargetBuffers(other.GetTargetTexture(), other.m_TargetColorBufferCount, other.m_TargetColorBuffers,
                     other.m_TargetDepthBuffer, other.m_TargetBuffersTexture);
    // The depth goes through its setter so that the drawing order follows it.
    SetDepth(other.m_Depth);
    // After the setters: re-adding the camera to the render manager restarts its velocity from where it stands, and
    // the copy is to measure its next frame from the other camera's last place.
    m_Velocity = other.m_Velocity;
    m_LastPosition = other.m_LastPosition;
    // Comes last so that nothing above can leave a stale product. Explicit matrices survive, since
    // their getters ignore the flag.
    m_DirtyWorldToCamera = m_DirtyProjection = m_DirtyWorldToClip = true;
}

// Fills the six planes, with near at index 4 and far at index 5, and returns an offset: adding a
// distance from the camera to it gives the far plane's constant for that distance. CullWithFlags
// uses this to give each layer its own far plane.
float Camera::CalculateFrustumPlanes(const Matrix4x4f& worldToClip, float farDistance, bool viewDirection,
                                     Plane planes[6]) const {
    ExtractProjectionPlanes(worldToClip, planes);
    // With an explicit view the planes stay as the matrix gives them. The offset is worked
    // backwards, so that adding farDistance gives the extracted far plane again.
    if (!m_ImplicitWorldToCamera && !viewDirection)
        return planes[5].distance - farDistance;
    const Matrix4x4f cameraToWorld = GetInverseWorldToCameraMatrix();
    Vector3f z(cameraToWorld.Get(0, 2), cameraToWorld.Get(1, 2), cameraToWorld.Get(2, 2));
    const float length = Magnitude(z);
    z = length > 1e-5f ? z / length : Vector3f(0, 0, 0);
    const Vector3f p(cameraToWorld.Get(0, 3), cameraToWorld.Get(1, 3), cameraToWorld.Get(2, 3));
    // The z axis points backwards, so the near plane faces along -z and keeps what is at least the
    // near distance ahead; the far plane faces back towards the camera.
    planes[4].normal = -z;
    planes[4].distance = Dot(z, p) - m_NearClip;
    planes[5].normal = z;
    planes[5].distance = -Dot(z, p) + farDistance;
    // A camera at z -10 looking towards positive z has a backward axis of -1 and returns -10. A
    // layer distance of 50 then gives 40, a plane crossing z at 40, which is 50 units ahead.
    return -Dot(z, p);
}

// ---- Device set-up -------------------------------------------------------------------------------------------------

namespace {
constexpr int kPrePassRenderPath = 2;
} // namespace

void Camera::AddImageFilter(const ImageFilter& filter) {
    m_RenderLoop->m_ImageFilters.AddFilter(filter);
}

// A filter is known by its component and callback together, so one component can have several
// filters and lose just one.
void Camera::RemoveImageFilter(const Component* component, ImageFilter::Callback callback) {
    m_RenderLoop->m_ImageFilters.RemoveFilter(component, callback);
}

// Decided anew for each SetupRender, since the quality level, rendering path and device can change
// between frames.
bool Camera::CalculateUsingHDR() const {
    if (!m_HDR || !GetRenderBuildFlags().renderTextures)
        return false;
    // The forward paths draw into the multisampled surfaces the quality level sets up, which hold no HDR colour; the
    // pre-pass path always draws into its own render textures.
    if (GetRenderQuality().antiAliasing > 0 && GetRenderingPath() != kPrePassRenderPath)
        return false;
    const int format = GetGfxDevice().GetDefaultHDRRTFormat();
    return format >= 0 && format < DeviceCaps::kRenderTextureFormatCount &&
           GetDeviceCaps().renderTextureFormatSupported[format];
}

namespace {
// The shell's surfaces are multisampled: the scene is drawn there, and filters copy from them.
bool MultisamplingActive() {
    // One sample counts as no multisampling, hence the test for more than 1.
    return GetDeviceCaps().hasMultisample && GetRenderQuality().antiAliasing > 1;
}
} // namespace

bool Camera::GetRenderOpaqueImageEffectsIntoTexture() const {
    if (GetRenderingPath() == kPrePassRenderPath)
        return true;
    // While the surfaces are multisampled the filters copy from them, so the scene is not drawn
    // into a filter texture. Otherwise a texture is worth its cost only when an opaque filter is
    // there to read it.
    if (MultisamplingActive())
        return false;
    return !m_RenderLoop->m_ImageFilters.GetOpaqueFilters().empty();
}

int Camera::CalculateAntiAliasingForImageEffects() const {
    RenderTexture* target = GetTargetTexture();
    // The filter textures take over the target's sample count, with a stored 0 counted as 1. The
    // pre-pass path works with single samples.
    if (target != nullptr && GetDeviceCaps().hasMultisample && GetRenderingPath() != kPrePassRenderPath)
        return std::max(target->GetAntiAliasing(), 1);
    return 1;
}

// When this holds, SetupRender skips the filters' first texture and binds the camera's own
// surfaces, and the filters read the image from there afterwards.
bool Camera::GetUsesIntermediateBackBuffer() const {
    if (GetRenderOpaqueImageEffectsIntoTexture() || GetTargetTexture() != nullptr)
        return false;
    // Buffers set apart from a texture are drawn into as they are (an invalid handle stands for the back buffer).
    if (m_TargetColorBuffers[0].IsValid() && !m_TargetColorBuffers[0].object->backBuffer)
        return false;
    // Cameras that keep what is below them (depth-only, no clear) draw over the back buffer's content, and so do all
    // cameras while the back buffer is multisampled.
    return MultisamplingActive() || (m_ClearFlags != kSkybox && m_ClearFlags != kSolidColor);
}

void Camera::SetupRender(uint32_t renderFlags) {
    GfxDevice& device = GetGfxDevice();
    RenderManager& manager = GetRenderManager();
    // Settled first, because the filters are prepared in the format this chooses.
    m_UsingHDR = CalculateUsingHDR();
    ImageFilters& filters = m_RenderLoop->m_ImageFilters;
    // Only Render asks for this. A call that just restores a camera's state must not prepare
    // filter textures that no loop will run.
    if (renderFlags & kRenderFlagImageEffects) {
        const CameraRect pixels = GetScreenViewportRect(true);
        filters.Prepare(GetRenderOpaqueImageEffectsIntoTexture(), m_UsingHDR, CalculateAntiAliasingForImageEffects(),
                        int(pixels.width), int(pixels.height), GetActiveColorSpace() == 1);
    }
    m_CurrentTargetTexture = nullptr;
    if (!GetUsesIntermediateBackBuffer()) {
        // At the final stage the filters' source already holds the scene and is bound as it is; at
        // the start the first filter texture is chosen and may need the old content copied in.
        if (renderFlags & kRenderFlagImageEffectsFinal) {
            m_CurrentTargetTexture = filters.GetStageSource(GetRenderOpaqueImageEffectsIntoTexture(), 0);
        } else {
            m_CurrentTargetTexture = filters.GetFirstTarget();
            // A camera that keeps its target's old content starts its filter source from it.
            RenderTexture* target = GetTargetTexture();
            if (m_CurrentTargetTexture != nullptr && target != nullptr &&
                (m_ClearFlags == kDepthOnly || m_ClearFlags == kDontClear))
                BlitTexture(target, m_CurrentTargetTexture);
        }
    }
    // With no filter texture to draw into, the camera draws straight into its target; for the
    // screen this stays null.
    if (m_CurrentTargetTexture == nullptr)
        m_CurrentTargetTexture = GetTargetTexture();
    // The current viewport keeps the window's origin, unlike the one given to the filters, because
    // it describes a place in the real window.
    int viewport[4];
    RectRoundToInt(GetScreenViewportRect(false), viewport);
    manager.SetCurrentViewport(viewport);
    if (renderFlags & kRenderFlagSetupTarget) {
        RenderTexture* target = m_CurrentTargetTexture;
        // Surfaces are made on first use. When that fails the camera falls back to its own
        // buffers, so something valid is still bound.
        if (target != nullptr && !target->IsCreated() && !target->Create())
            target = m_CurrentTargetTexture = nullptr;
        bool backBuffer = false;
        // A cube target is bound one face at a time, with the face chosen beforehand in
        // m_TargetCubemapFace.
        if (target != nullptr && target->GetDimension() == kTexDimCUBE) {
            RenderTexture::SetActive(target, 0, m_TargetCubemapFace);
        } else if (target != nullptr) {
            RenderTexture::SetActive(target);
        } else {
            // The camera's own buffers (the back buffer's where none were given), owned by the buffers texture.
            RenderSurfaceHandle colors[4];
            // At least one slot is bound even when no buffer was given, and that slot then
            // receives the back buffer.
            const int count = std::max(m_TargetColorBufferCount, 1);
            for (int i = 0; i < count; ++i)
                colors[i] = m_TargetColorBuffers[i];
            if (!colors[0].IsValid())
                colors[0] = device.GetBackBufferColorSurface();
            // Depth is replaced separately from colour, so a camera may be given colour buffers
            // alone.
            const RenderSurfaceHandle depth =
                m_TargetDepthBuffer.IsValid() ? m_TargetDepthBuffer : device.GetBackBufferDepthSurface();
            RenderTexture::SetActiveSurfaces(count, colors, depth, m_TargetBuffersTexture);
            m_CurrentTargetTexture = m_TargetBuffersTexture;
            // This decides which rectangle goes to the device: the window's with its origin for
            // the back buffer, the target's own otherwise.
            backBuffer = colors[0].object == nullptr || colors[0].object->backBuffer;
        }
        // A camera aimed at another display leaves the device viewport to that display's set-up.
        // Both rectangles count rows from the bottom, as the camera's clear scissor does; a device that counts from
        // the top takes them flipped (a no-op while it draws into a texture).
        if (m_TargetDisplay == 0 && backBuffer) {
            int backViewport[4] = {viewport[0], viewport[1], viewport[2], viewport[3]};
            SetViewportFlipped(device, backViewport);
            device.SetViewport(backViewport[0], backViewport[1], backViewport[2], backViewport[3]);
        } else if (m_TargetDisplay == 0) {
            int targetViewport[4];
            RectRoundToInt(GetCameraTargetRect(), targetViewport);
            SetViewportFlipped(device, targetViewport);
            device.SetViewport(targetViewport[0], targetViewport[1], targetViewport[2], targetViewport[3]);
        }
    }
    // Runs whatever the flags say, so SetupRender(0) brings back a camera's matrices and shader
    // globals without touching the bound target; RenderWithShader relies on that.
    device.SetProjectionMatrix(GetProjectionMatrix());
    device.SetViewMatrix(GetWorldToCameraMatrix().m_Data);
    SetupShaderGlobals();
    SetCameraClipPlaneConstants(device);
}

void Camera::SetupAsCurrent() {
    GetRenderManager().SetCurrentCamera(this);
    // The image effect flag is left out: this prepares the device for drawing as this camera, with
    // no filters made ready for a full render.
    SetupRender(kRenderFlagDisabledToo | kRenderFlagSetupTarget);
}

void Camera::SetupShaderGlobals() {
    const CameraBuiltinSlots& slots = Slots();
    BuiltinShaderParamValues& builtins = GetGfxDevice().GetBuiltinParamValues();
    const Vector3f position = GetPosition();
    builtins.SetVector(slots.cameraPosition, position.x, position.y, position.z, 0.0f);
    // The transform's frame without scale, and the camera-to-world frame mirrored in y (planar reflections).
    GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    builtins.SetMatrix(slots.worldToCamera,
                       transform != nullptr ? transform->GetWorldToLocalMatrixNoScale() : Matrix4x4f());
    builtins.SetMatrix(slots.cameraToWorld,
                       transform != nullptr ? transform->GetLocalToWorldMatrixNoScale() : Matrix4x4f());
    Matrix4x4f mirror;
    mirror.SetScale(Vector3f(1, -1, 1));
    // The mirror is applied on the camera side, before the camera-to-world step, so it flips the
    // view and not the world.
    const Matrix4x4f reflection = GetInverseWorldToCameraMatrix() * mirror;
    static Tincture::CachedPropertyID reflectionID("_Reflection");
    Tincture::GetGlobalProperties().SetMatrix(reflectionID.Get(), 16, reflection.m_Data);
    // Taken from the projection in use, so an explicit matrix gives shaders its own planes
    // wherever they can be read from it.
    const float nearPlane = GetProjectionNear();
    const float farPlane = GetProjectionFar();
    // Tells shaders when the device draws upside down, so that they can turn their texture
    // coordinates.
    const float invert = GetGfxDevice().GetInvertProjectionMatrix() ? -1.0f : 1.0f;
    builtins.SetVector(kShaderVecProjectionParams, invert, nearPlane, farPlane, 1.0f / farPlane);
    const CameraRect viewport = GetScreenViewportRect(true);
    // The last two values are one plus the size of a pixel: for a width of 800, 1.00125.
    // Subtracting 1 in a shader gives the pixel step without a division.
    builtins.SetVector(slots.screenParams, viewport.width, viewport.height, 1.0f + 1.0f / viewport.width,
                       1.0f + 1.0f / viewport.height);
    // With near 1 and far 100 the vector is (-99, 100, -0.99, 1). A shader gets linear depth as 1
    // / (x * depth + y): 1 at depth 1 and 0.01 at depth 0, as a share of the far distance.
    const float ratio = farPlane / nearPlane;
    builtins.SetVector(slots.zBufferParams, 1.0f - ratio, ratio, (1.0f - ratio) / farPlane, ratio / farPlane);
    SetTimeShaderGlobals(builtins);
    // Middle grey in linear space is the sRGB value 0.5 decoded, about 0.214; the alpha is not a
    // colour and stays 0.5.
    const float grey = GetActiveColorSpace() == 1 ? std::pow((0.5f + 0.055f) / 1.055f, 2.4f) : 0.5f;
    builtins.SetVector(slots.colorSpaceGrey, grey, grey, grey, 0.5f);
}

void Camera::Clear(bool colorOnly) {
    // A skybox camera clears its colour too, just like one with a solid colour.
    uint32_t mask = kGfxClearAll;
    if (m_ClearFlags == kDepthOnly)
        mask = kGfxClearDepth | kGfxClearStencil;
    else if (m_ClearFlags == kDontClear)
        mask = 0;
    // When only colour is wanted, a depth-only camera has nothing left to clear and returns below.
    if (colorOnly)
        mask &= kGfxClearColor;
    if (mask == 0)
        return;
    float color[4] = {m_BackGroundColor.r, m_BackGroundColor.g, m_BackGroundColor.b, m_BackGroundColor.a};
    // The background is chosen in gamma space, so in linear space it is decoded before the write.
    // Alpha is coverage and is not converted.
    if (GetActiveColorSpace() == 1)
        for (int i = 0; i < 3; ++i)
            color[i] = GammaToLinearSpace(color[i]);
    int rect[4];
    RectRoundToInt(GetCameraTargetRect(), rect);
    GfxDevice& device = GetGfxDevice();
    SetViewportFlipped(device, rect);
    // A clear does not stop at the viewport, so the scissor confines it; without it a split-screen
    // camera would wipe its neighbour's half.
    device.SetScissorRect(rect[0], rect[1], rect[2], rect[3]);
    const int64_t start = GetMonotonicNanoseconds();
    ClearRenderTarget(mask, color, 1.0f, 0);
    device.GetFrameStats().GetWritableCounters().clearTicks += GetMonotonicNanoseconds() - start;
    // The scissor is switched off again so that later draws are not cut to this rectangle.
    device.DisableScissor();
}

// ---- Culling and rendering -----------------------------------------------------------------------------------------

namespace {
CameraCullStartHook gCameraCullStartHook = nullptr;
CameraCollectRenderersHook gCameraCollectRenderersHook = nullptr;
} // namespace

void SetCameraCollectRenderersHook(CameraCollectRenderersHook hook) {
    gCameraCollectRenderersHook = hook;
}

void SetCameraCullStartHook(CameraCullStartHook hook) {
    gCameraCullStartHook = hook;
}

void Camera::Cull(CullResults& results) {
    // Does not ask for disabled cameras, so one that is off leaves the results without their valid
    // mark, and Render then draws nothing from them.
    CullWithFlags(kCullLights | (m_OcclusionCulling ? kCullOcclusion : 0u), results);
}

void Camera::SetReplacementShader(Shader* shader, const std::string& tag) {
    m_ReplacementShader = shader;
    m_ReplacementTag = tag;
}

void Camera::ResetReplacementShader() {
    m_ReplacementShader = nullptr;
    m_ReplacementTag.clear();
}

Shader* Camera::GetReplacementShader() const {
    return m_ReplacementShader;
}

void Camera::CullWithReplacement(Shader* shader, const std::string& tag, CullResults& results) {
    // A null shader leaves the results alone, and CullWithFlags then falls back to the camera's
    // own replacement, if it has one.
    if (shader != nullptr) {
        results.replacementShader = shader;
        results.replacementTagSet = !tag.empty();
        // The empty tag is kept apart by its own flag, so a tag ID of 0 is not mistaken for a real
        // one.
        results.replacementTagID = tag.empty() ? 0 : ShaderTag::GetID(tag);
    }
    // On-demand renders are meant to work on a camera that is switched off, hence the extra flag.
    CullWithFlags(kCullDisabledToo | kCullLights | (m_OcclusionCulling ? kCullOcclusion : 0u), results);
}

namespace {
Camera::OnDemandRenderHook gCameraOnDemandRenderHook = nullptr;
} // namespace

void Camera::RenderWithShader(uint32_t renderFlags, Shader* shader, const std::string& tag) {
    // Pending renderer changes are applied first, so that an on-demand render sees what the
    // scripts have just altered.
    RenderManager::FlushRendererUpdates();
    GfxDevice& device = GetGfxDevice();
    RenderManager& manager = GetRenderManager();
    const bool restore = (renderFlags & kRenderFlagNoRestore) == 0;
    // The canvases are brought up to date while the caller's camera and device state still stand: what they change
    // there is part of what the restore below puts back.
    if (gCameraOnDemandRenderHook != nullptr)
        gCameraOnDemandRenderHook(*this);
    int viewport[4] = {};
    // Camera, target and viewport are noted before this camera becomes current, since the steps
    // below overwrite all three.
    Camera* savedCamera = manager.GetCurrentCamera();
    RenderTexture* savedTarget = RenderTexture::GetActive();
    // The caller's matrices (and their clip planes) come back after the set-up below.
    std::optional<SavedDeviceMatrices> savedMatrices;
    if (restore) {
        device.GetViewport(viewport);
        savedMatrices.emplace();
    }
    manager.SetCurrentCamera(this);
    if (m_ImplicitAspect)
        ResetAspect();
    CullResults results;
    CullWithReplacement(shader, tag, results);
    // A render asked for from inside a frame joins it; only a frame begun here is ended here.
    const bool beganFrame = !device.IsInsideFrame();
    if (beganFrame) {
        device.BeginFrame();
        // A lost or unusable device draws nothing: the frame just begun is closed and nothing more is touched.
        if (!device.IsValidState()) {
            device.EndFrame();
            return;
        }
    }
    // A replacement render sends no pre- or post-render messages and draws no GUI layer; without a
    // shader the on-demand render behaves like a normal one.
    Render(results, renderFlags | kRenderFlagDisabledToo | (shader != nullptr ? kRenderFlagNoMessages : 0u));
    if (restore) {
        // The saved camera is set up again even when it is this one: what its render (its GUI layer, its scripts)
        // changed of its target, viewport and shader globals is put back for whatever the caller draws next.
        manager.SetCurrentCamera(savedCamera);
        if (savedCamera != nullptr)
            savedCamera->SetupRender(0);
        // The target and viewport go back after the saved camera's set-up, and the viewport after
        // the target it belongs to, so what the device really had has the last word.
        RenderTexture::SetActive(savedTarget);
        device.SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        // Resetting ends the saved object and puts the matrices back; it has to follow
        // SetupRender, which has just written its own.
        savedMatrices.reset();
    }
    if (beganFrame)
        device.EndFrame();
}

namespace {
// The pre-pass draws a renderer only where every material's shader has a pre-pass sub-shader; the others go to the
// forward loop and are the only ones that need per-object lights. Answers whether any renderer does.
bool MarkRenderersNeedingForwardLighting(const SceneCullingParameters& parameters) {
    constexpr int kPrePassSubShaderSlot = 3;
    bool any = false;
    for (const RendererList& list : parameters.renderers)
        for (int i = 0; i < list.count; ++i) {
            BaseRenderer* renderer = list.nodes[i].renderer;
            if (renderer == nullptr)
                continue;
            // One material is enough, so the search stops at the first that lacks the sub-shader.
            // A missing material or shader does not count.
            bool needs = false;
            for (int m = 0; m < renderer->GetMaterialCount() && !needs; ++m) {
                const Material* material = renderer->GetMaterial(m);
                const Shader* shader = material != nullptr ? material->GetShader() : nullptr;
                const Tincture::Shader* parsed = shader != nullptr ? shader->GetParsedForm() : nullptr;
                needs = parsed != nullptr && parsed->chosenSubShader[kPrePassSubShaderSlot] == -1;
            }
            // Written for both answers, so that a mark left by an earlier cull is cleared.
            renderer->SetNeedsForwardLighting(needs);
            any = any || needs;
        }
    return any;
}
} // namespace

// Fills the results for one view: it tells the scripts, gathers the renderer lists, sets the
// planes and options, culls renderers and then lights, and finally copies the nodes to draw. Each
// early return leaves before isValid is set.
void Camera::CullWithFlags(uint32_t flags, CullResults& results) {
    if (m_IsCulling) {
        TAVRO_LOG_AT("Recursive culling with the same camera is not possible.", kError, GetInstanceID());
        return;
    }
    if (!IsValidToRender())
        return;
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr) {
        MessageArgument argument;
        gameObject->SendMessageAny(kOnPreCull, argument);
    }
    // Fetched again because a script answering the message may have destroyed the game object or
    // switched the camera off; the test below needs the state as it is now.
    gameObject = GetGameObject();
    const bool active = gameObject != nullptr && gameObject->IsActive() && GetEnabled();
    if (!active && (flags & kCullDisabledToo) == 0)
        return;
    // Raised only after the early exits, as each of them would otherwise leave the camera locked
    // against culling.
    m_IsCulling = true;
    if (gCameraCullStartHook != nullptr && m_CullingMask != 0)
        gCameraCullStartHook(*this);
    // Results may be used again, and the hook adds to these lists, so last time's terrain has to
    // go first.
    results.m_TerrainNodes.clear();
    results.m_TerrainBounds.clear();
    if (gCameraCollectRenderersHook != nullptr && m_CullingMask != 0)
        gCameraCollectRenderersHook(*this, results.m_TerrainNodes, results.m_TerrainBounds);
    RendererScene& scene = GetRendererScene();
    // The bounds are brought up to date before pointers to the scene's arrays are taken below, so
    // the culling reads current boxes.
    scene.UpdateDirtyBounds();

    SceneCullingParameters& parameters = results.sceneCullParameters;
    // The scene keeps static nodes first and the others after them in the same arrays: with 100
    // static of 250, the dynamic list starts at 100 and has 150 entries.
    const int staticCount = scene.GetStaticCount();
    parameters.renderers[kStaticRenderers] = RendererList{scene.GetBounds(), scene.GetNodes(), staticCount};
    parameters.renderers[kDynamicRenderers] = RendererList{
        scene.GetBounds() + staticCount, scene.GetNodes() + staticCount, scene.GetNodeCount() - staticCount};
    parameters.renderers[kSceneIntermediateRenderers] = GetSceneIntermediateRenderers().GetList();
    parameters.renderers[kCameraIntermediateRenderers] = m_IntermediateRenderers->GetList();
    // The list points into the vectors held by the results, so these must not grow until the nodes
    // have been read at the end.
    parameters.renderers[kTerrainRenderers] =
        RendererList{results.m_TerrainBounds.data(), results.m_TerrainNodes.data(), int(results.m_TerrainNodes.size())};
    Plane planes[6];
    const float baseOffset = CalculateFrustumPlanes(GetWorldToClipMatrix(), m_FarClip, false, planes);
    for (int i = 0; i < 6; ++i)
        parameters.cullingPlanes[i] = planes[i];
    parameters.cullingPlaneCount = 6;
    parameters.lodPosition = parameters.position = GetPosition();
    parameters.lodFieldOfView = m_FieldOfView;
    parameters.lodOrthoSize = m_OrthographicSize;
    {
        const LODGroupRegistry& lods = GetLODGroupRegistry();
        // One entry for each registry slot, because renderers find their level by their group's
        // slot. The parameters keep a pointer into this vector, so its size is settled first.
        results.lodMasks.resize(lods.GetSlotCount());
        results.lodFades.resize(lods.GetSlotCount());
        LODCameraParameters lodCamera;
        lodCamera.position = parameters.lodPosition;
        lodCamera.fieldOfView = m_FieldOfView;
        lodCamera.orthoSize = m_OrthographicSize;
        lodCamera.isOrthographic = m_Orthographic;
        lods.SelectLevels(lodCamera, results.lodMasks.data(), results.lodFades.data());
        parameters.lodMasks = results.lodMasks.data();
        parameters.lodGroupCount = int(lods.GetSlotCount());
    }
    parameters.cameraPixelHeight = int(GetScreenViewportRect(true).height);
    parameters.cullingMask = m_CullingMask;
    parameters.isOrthographic = m_Orthographic;
    parameters.worldToClipMatrix = GetWorldToClipMatrix();
    // Spherical culling gets the raw distances, zero included. Planar culling gets plane
    // constants: the offset plus the layer's distance, or plus the far plane where the layer sets
    // none.
    if (m_LayerCullSpherical) {
        for (int i = 0; i < 32; ++i)
            parameters.layerFarCullDistances[i] = m_LayerCullDistances[i];
        parameters.layerCull = kLayerCullSpherical;
    } else {
        for (int i = 0; i < 32; ++i)
            parameters.layerFarCullDistances[i] =
                baseOffset + (m_LayerCullDistances[i] != 0.0f ? m_LayerCullDistances[i] : m_FarClip);
        parameters.layerCull = kLayerCullPlanar;
    }
    parameters.cullLights = (flags & kCullLights) != 0;
    // A replacement given by the caller wins over the camera's own.
    if (results.replacementShader == nullptr)
        if (Shader* own = m_ReplacementShader; own != nullptr) {
            results.replacementShader = own;
            results.replacementTagSet = !m_ReplacementTag.empty();
            results.replacementTagID = m_ReplacementTag.empty() ? 0 : ShaderTag::GetID(m_ReplacementTag);
        }
    parameters.renderPath = GetRenderingPath();
    parameters.excludeLightmappedShadowCasters = false;
    // Marking renderers has side effects and runs for the pre-pass path alone. There the lights of
    // each object are worked out only if some renderer has to go through the forward loop.
    parameters.needsPerObjectLights =
        parameters.renderPath != kPrePassRenderPath || MarkRenderersNeedingForwardLighting(parameters);
    if (parameters.renderPath == 1) {
        const LightmapSettings* lightmaps = GetLightmapSettingsPtr();
        // Forward rendering leaves out lightmapped casters, whose shadows are in the maps already,
        // unless dual lightmaps are used. A scene without lightmap settings counts as not using
        // them.
        parameters.excludeLightmappedShadowCasters = lightmaps == nullptr || !lightmaps->UseDualLightmapsInForward();
    }
    // Occlusion data only when asked for and the scene has it set up.
    if ((flags & kCullOcclusion) != 0 && scene.GetOcclusionData() != nullptr && scene.GetOcclusionQuery() != nullptr) {
        parameters.useOcclusionCulling = parameters.useShadowCasterOcclusion = true;
        parameters.occlusionData = scene.GetOcclusionData();
        parameters.occlusionQuery = scene.GetOcclusionQuery();
        parameters.occlusionBuffer = &results.occlusionBuffer;
    }

    // Needs the planes, path and occlusion settings above, so it comes after they are filled in
    // and before anything is culled.
    SetupCameraShadowCullData(*this, results);
    if (parameters.useOcclusionCulling)
        CullRendererListsWithOcclusion(parameters, results.visibleIndices);
    else
        CullRendererLists(parameters, results.visibleIndices);

    // Render nodes in list order; renderers that want "OnWillRenderObject" are told with the scene guarded. The
    // visible renderers are gathered first (scratch kept by the camera) and each render node is written once, after
    // the scripts.
    std::vector<BaseRenderer*> willRender;
    std::vector<BaseRenderer*>& visibleRenderers = m_VisibleRendererScratch;
    visibleRenderers.clear();
    for (int list = 0; list < kRendererListCount; ++list) {
        const RendererList& renderers = parameters.renderers[list];
        const IndexList& visible = results.visibleIndices[list];
        for (int i = 0; i < visible.size; ++i) {
            // An index counts within its own list, so it means nothing without that list's node
            // array.
            const SceneNode& node = renderers.nodes[visible.indices[size_t(i)]];
            if (node.needsCullCallback)
                willRender.push_back(node.renderer);
            visibleRenderers.push_back(node.renderer);
        }
    }
    // The lights and each object's lights are culled before the renderers' scripts run: "OnWillRenderObject" changes
    // no light of this frame, nor the lights an object it moves is drawn with.
    CullCameraLights(*this, results, visibleRenderers);
    // Only the scene's own two lists are reported; the intermediate and terrain renderers are not
    // among its nodes.
    const IndexList& staticVisible = results.visibleIndices[kStaticRenderers];
    const IndexList& dynamicVisible = results.visibleIndices[kDynamicRenderers];
    scene.UpdateVisibility(staticVisible.indices.data(), size_t(staticVisible.size), dynamicVisible.indices.data(),
                           size_t(dynamicVisible.size));
    if (!willRender.empty()) {
        // The guard is up only while the messages run, since nodes of the lists gathered above are
        // still to be drawn.
        scene.SetAddRemoveGuard(true);
        for (BaseRenderer* renderer : willRender) {
            // An intermediate renderer has no game object and is not a Renderer, so the cast below
            // would be wrong for it.
            if (renderer->GetRendererType() == kRendererIntermediate)
                continue;
            if (GameObject* owner = static_cast<Renderer*>(renderer)->GetGameObject()) {
                MessageArgument argument;
                owner->SendMessageAny(kOnWillRenderObject, argument);
            }
        }
        scene.SetAddRemoveGuard(false);
    }
    // Transform information is copied after every script of culling has run. Each node is made in place from the
    // fields (its field constructor): one built on the stack and copied in was read back right after
    // its stores in wider words than they were, and waited for them (a store-forwarding stall per visible
    // renderer); one made empty first was zeroed and given the identity by a string store before the copy.
    results.renderNodes.reserve(results.renderNodes.size() + visibleRenderers.size());
    for (BaseRenderer* renderer : visibleRenderers) {
        // GetTransformInfo's own test in line: the culling has just brought nearly every renderer up to date.
        const TransformInfo& info =
            renderer->IsTransformOrBoundsDirty() ? renderer->GetTransformInfo() : renderer->GetTransformInfoAsIs();
        results.renderNodes.emplace_back(info.worldMatrix, info.worldAABB, info.localAABB, info.invScale,
                                         info.transformType, renderer, 0.0f);
    }
    // Set last: Render takes it as the sign that every step above was completed.
    results.isValid = true;
    m_IsCulling = false;
}

void Camera::StereoRender(uint32_t renderFlags) {
    // Implicit matrices are recomputed after the render (dirty), explicit ones come back as they were.
    const Matrix4x4f savedView = m_WorldToCameraMatrix;
    const Matrix4x4f savedProjection = m_ProjectionMatrix;
    const bool savedImplicitView = m_ImplicitWorldToCamera;
    const bool savedImplicitProjection = m_ImplicitProjection;
    // An eye's projection is non-oblique and would stay the camera's non-oblique projection (the skybox's frustum)
    // after the render; the camera's own comes back with the rest.
    const Matrix4x4f savedNonOblique = m_NonObliqueProjectionMatrix;
    const bool savedImplicitNonOblique = m_ImplicitNonObliqueProjection;

    // Each eye stands half the separation from the camera's own position, one to each side.
    const float halfSeparation = m_StereoSeparation / 2.0f;
    constexpr float kPi = 3.14159265358979f;
    // Half the frustum's width at the near plane. Dividing by 360 and not 180 halves the angle: 60
    // degrees, near 0.3 and an aspect of 1 give about 0.173.
    const float right = m_NearClip * std::tan(m_FieldOfView * kPi / 360.0f) * m_Aspect;
    // The edges shift so that both frusta cross at the convergence distance. With a separation of
    // 0.06, near 0.3 and convergence 10 this is -0.0009; divided by the half width it is about
    // -0.0052, the change in the matrix's shift entry.
    const float shift = -(halfSeparation * m_NearClip) / m_StereoConvergence;
    // A loaded convergence of 0 (or a zero-width frustum) would fill the projection with infinities: no skew then.
    const float skew = std::isfinite(shift / right) ? shift / right : 0.0f;
    // Both eyes start from the camera's own matrices, taken before either eye's are set.
    const Matrix4x4f view = GetWorldToCameraMatrix();
    const Matrix4x4f projection = GetProjectionMatrix();
    Matrix4x4f eyeView[2];
    Matrix4x4f eyeProjection[2];
    CullResults eyeResults[2];
    for (int eye = 0; eye < 2; ++eye) {
        // Gives -1 for the first eye and 1 for the second, so both changes are mirrored between
        // them.
        const float k = float(2 * eye - 1);
        eyeView[eye] = view;
        eyeView[eye].m_Data[12] += k * halfSeparation;
        eyeProjection[eye] = projection;
        eyeProjection[eye].m_Data[8] += k * skew;
        SetWorldToCameraMatrix(eyeView[eye]);
        SetProjectionMatrix(eyeProjection[eye]);
        // Both eyes are culled before either is drawn, so the scripts that culling runs are done
        // by the time the first image starts.
        Cull(eyeResults[eye]);
    }
    // Asked after the culling, since a script may have switched the camera off there; the matrices
    // are restored either way.
    if (GetEnabled()) {
        GfxDevice& device = GetGfxDevice();
        for (int eye = 0; eye < 2; ++eye) {
            device.SetActiveDisplay(eye);
            SetWorldToCameraMatrix(eyeView[eye]);
            SetProjectionMatrix(eyeProjection[eye]);
            // The first eye keeps the camera's intermediate renderers, because the second eye's
            // results still point at them; the second render clears them.
            Render(eyeResults[eye], renderFlags | (eye == 0 ? uint32_t(kRenderFlagKeepIntermediate) : 0u));
        }
        device.SetActiveDisplay(0);
    }
    // The fields are written directly, because the setters would mark both matrices as explicit
    // and the camera would stop following its transform and lens.
    m_WorldToCameraMatrix = savedView;
    m_ProjectionMatrix = savedProjection;
    m_ImplicitWorldToCamera = savedImplicitView;
    m_ImplicitProjection = savedImplicitProjection;
    m_NonObliqueProjectionMatrix = savedNonOblique;
    m_ImplicitNonObliqueProjection = savedImplicitNonOblique;
    m_DirtyWorldToCamera = m_DirtyProjection = m_DirtyWorldToClip = true;
}

namespace {
Camera::GUILayerHook gCameraGUILayerHook = nullptr;
} // namespace

void Camera::SetGUILayerHook(GUILayerHook hook) {
    gCameraGUILayerHook = hook;
}

void Camera::InvokeRenderFlares() {
    // Lens flares over the scene, for cameras with an enabled flare layer; then the "OnRenderObject" scripts draw,
    // before the end-of-camera filters.
    if (GameObject* gameObject = GetGameObject())
        if (FlareLayer* flares = gameObject->QueryComponent<FlareLayer>(); flares != nullptr && flares->GetEnabled())
            GetFlareManager().RenderFlares();
    // Runs even without a game object or flare layer, so the script callbacks do not depend on
    // flares.
    GetRenderManager().InvokeOnRenderObjectCallbacks();
}

Camera::GUILayerHook Camera::GetGUILayerHook() {
    return gCameraGUILayerHook;
}

void Camera::SetOnDemandRenderHook(OnDemandRenderHook hook) {
    gCameraOnDemandRenderHook = hook;
}

void Camera::Render(CullResults& results, uint32_t renderFlags) {
    // Results from a cull that stopped early are dropped here, so callers need not test them.
    if (!IsValidToRender() || !results.isValid)
        return;
    if (m_IsRendering) {
        TAVRO_LOG_AT("Attempting to render from a camera that is currently rendering. Create a copy of the camera "
                     "(Camear.CopyFrom) if you wish to do this.",
                     kWarning, GetInstanceID());
        return;
    }
    // Raised after the checks, so a refused call does not clear the mark that belongs to the
    // render still running.
    m_IsRendering = true;
    const Vector3f position = GetPosition();
    // A frame too short to invert (a paused clock included) counts the displacement itself; without a clock the
    // camera counts as standing still.
    const ITimeManager* clock = GetITimeManager();
    // Moving 0.5 units in a step of 0.02 seconds gives 25 units a second.
    m_Velocity = clock != nullptr ? (position - m_LastPosition) * clock->GetInvDeltaTime() : Vector3f(0, 0, 0);
    m_LastPosition = position;
    GetRenderManager().SetCurrentCamera(this);
    // The depth textures are made first; SetupRender follows, so the camera's own target and
    // matrices are on the device when the scripts and the loop begin.
    PrepareDepthTextures(results);
    SetupRender(renderFlags | kRenderFlagImageEffects);
    GameObject* gameObject = GetGameObject();
    if ((renderFlags & kRenderFlagNoMessages) == 0 && gameObject != nullptr) {
        MessageArgument argument;
        // Sent after the set-up, so what a script draws here lands in the target the loop is about
        // to use.
        gameObject->SendMessageAny(kOnPreRender, argument);
    }
    // The path is the one chosen during culling, not asked for again, because the lights were
    // culled to suit it.
    DoRenderLoop(*m_RenderLoop, results.sceneCullParameters.renderPath, results);
    // Fetched again, since scripts have run since the first time and may have destroyed the
    // object.
    gameObject = GetGameObject();
    if ((renderFlags & kRenderFlagNoMessages) == 0 && gameObject != nullptr) {
        MessageArgument argument;
        gameObject->SendMessageAny(kOnPostRender, argument);
    }
    // Puts the device's normal and face settings back to plain values for the drawing that follows
    // the loop.
    GetGfxDevice().SetNormalizationBackface(0, false);
    Shader::ReplaceFailedShadersWithErrorShader();
    const bool enabled = (renderFlags & kRenderFlagDisabledToo) != 0 || GetEnabled();
    if (enabled) {
        // A replacement render shows surfaces only, so it draws neither flares nor what scripts
        // add in OnRenderObject.
        if (results.replacementShader == nullptr)
            InvokeRenderFlares();
        // The end-of-camera filters write the result into the camera's own target.
        RunImageEffects(*m_RenderLoop, GetTargetTexture(), 0);
    }
    // The filter textures have done their work, so the current target is again the camera's own;
    // the GUI layer draws after this.
    m_CurrentTargetTexture = GetTargetTexture();
    m_IsRendering = false;
    // The GUI layer draws over the finished (filtered) image; a replacement render draws none.
    if ((renderFlags & kRenderFlagNoMessages) == 0 && enabled && gCameraGUILayerHook != nullptr)
        gCameraGUILayerHook(*this);
    // Intermediate renderers last for one render unless the caller still needs them, as
    // StereoRender does between its eyes.
    if ((renderFlags & kRenderFlagKeepIntermediate) == 0)
        m_IntermediateRenderers->Clear();
    // The textures go back only now, after the filters and the GUI layer have had their chance to
    // read them.
    m_RenderLoop->ReleaseTempRenderTextures();
    ReleaseDepthTextures();
}
