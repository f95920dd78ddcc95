#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math/ColorRGBAf.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Ray.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/messages/Behaviour.h"
#include "engine/core/object/gameobject/GameObject.h" // Component's inline accessors need it
#include "engine/core/object/base/PPtr.h"
#include "engine/gfx/GfxDeviceTypes.h"
#include "engine/render/camera/CameraRect.h"
#include "engine/render/filters/ImageFilters.h"

class BaseRenderer;
class RenderTexture;
class RenderLoop;
void DeleteRenderLoop(RenderLoop* loop);
struct RenderLoopDeleter {
    void operator()(RenderLoop* loop) const { DeleteRenderLoop(loop); }
};
class IntermediateRenderers;
class Shader;
class AABB;
struct CullResults;
struct Plane;
struct SceneNode;

// The behaviour that looks at the scene. It keeps its serialized settings (clear flags and colour, normalized
// viewport, clip planes, field of view or orthographic size, depth, culling mask, target texture), its matrices
// (world-to-camera from the transform, projection from the settings unless set explicitly, world-to-clip as their
// product, each recomputed when dirty), its pixel viewport, and the device set-up every render path runs first.
// Enabled cameras join the render manager (RenderManager.h), which culls and renders them in depth order once per
// frame: CullWithFlags fills a CullResults from the renderer scene, Render draws it through the render loop of the
// camera's path (RenderLoop.h). Main thread only.
class Camera : public Behaviour {
    TAVRO_DECLARE_OBJECT_CLASS(Camera, Behaviour, 20, false)

    enum ClearFlags : uint32_t { kSkybox = 1, kSolidColor = 2, kDepthOnly = 3, kDontClear = 4 };
    enum RenderFlags : uint32_t {
        kRenderFlagDisabledToo = 1,
        kRenderFlagSetupTarget = 2,
        kRenderFlagImageEffects = 4,
        // RenderWithShader only: leave the device's viewport, matrices, target and current camera as the render
        // left them.
        kRenderFlagNoRestore = 8,
        kRenderFlagImageEffectsFinal = 0x10,
        kRenderFlagNoMessages = 0x20,
        kRenderFlagKeepIntermediate = 0x40,
    };
    enum CullFlags : uint32_t { kCullDisabledToo = 1, kCullOcclusion = 2, kCullLights = 4 };

    Camera(MemLabelId label, ObjectCreationMode mode);
    ~Camera() override;

    static void InitializeClass();

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Settings.
    uint32_t GetClearFlags() const { return m_ClearFlags; }
    void SetClearFlags(uint32_t flags) { m_ClearFlags = flags; }
    const ColorRGBAf& GetBackgroundColor() const { return m_BackGroundColor; }
    void SetBackgroundColor(const ColorRGBAf& color) { m_BackGroundColor = color; }
    const CameraRect& GetNormalizedViewportRect() const { return m_NormalizedViewPortRect; }
    void SetNormalizedViewportRect(const CameraRect& rect);
    float GetNear() const { return m_NearClip; }
    void SetNear(float value);
    float GetFar() const { return m_FarClip; }
    void SetFar(float value);
    float GetFieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float value);
    bool GetOrthographic() const { return m_Orthographic; }
    // World velocity measured at the last render (stretched particles subtract a share of it).
    const Vector3f& GetVelocity() const { return m_Velocity; }
    // Where the camera stood at its last render (the velocity of the next one is measured from it).
    const Vector3f& GetLastPosition() const { return m_LastPosition; }
    void SetOrthographic(bool value);
    float GetOrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float value);
    float GetDepth() const { return m_Depth; }
    uint32_t GetTargetDisplay() const { return m_TargetDisplay; }
    void SetTargetDisplay(uint32_t display) { m_TargetDisplay = display; }
    void SetDepth(float depth);
    uint32_t GetCullingMask() const { return m_CullingMask; }
    void SetCullingMask(uint32_t mask) { m_CullingMask = mask; }
    int GetRenderingPathSetting() const { return m_RenderingPath; }
    void SetRenderingPath(int path) { m_RenderingPath = path; }
    // The path the camera draws with: -1 takes the player settings' path; pre-pass falls back to forward where the
    // device or an orthographic camera cannot take it, forward to vertex-lit below shader level 20.
    int GetRenderingPath() const;
    float GetAspect() const { return m_Aspect; }
    void SetAspect(float aspect);
    void ResetAspect();
    bool IsAspectImplicit() const { return m_ImplicitAspect; }
    bool GetOcclusionCulling() const { return m_OcclusionCulling; }
    void SetOcclusionCulling(bool use) { m_OcclusionCulling = use; }
    float* GetLayerCullDistances() { return m_LayerCullDistances; }
    void SetLayerCullSpherical(bool spherical) { m_LayerCullSpherical = spherical; }

    RenderTexture* GetTargetTexture() const;
    void SetTargetTexture(RenderTexture* texture);
    // The buffers the camera draws into: up to four colour buffers and a depth buffer, and the texture that owns
    // them when they were set apart from the target texture. An invalid handle stands for the device's back buffer
    // (whose surfaces a rebuilt display replaces, so the camera does not keep them). SetTargetTexture sets them to
    // the texture's own surfaces, or to the back buffer without a texture. Rendering draws into the target texture.
    void SetTargetBuffers(RenderTexture* texture, int colorCount, const RenderSurfaceHandle* colors,
                          RenderSurfaceHandle depth, RenderTexture* buffersTexture);
    int GetTargetColorBufferCount() const { return m_TargetColorBufferCount; }
    RenderSurfaceHandle GetTargetColorBuffer(int index) const {
        return index >= 0 && index < 4 ? m_TargetColorBuffers[index] : RenderSurfaceHandle();
    }
    RenderSurfaceHandle GetTargetDepthBuffer() const { return m_TargetDepthBuffer; }
    RenderTexture* GetTargetBuffersTexture() const { return m_TargetBuffersTexture; }
    RenderTexture* GetCurrentTargetTexture() const { return m_CurrentTargetTexture; }
    // The face drawn when the target is a cube render texture (-1: none).
    int GetTargetCubemapFace() const { return m_TargetCubemapFace; }
    void SetTargetCubemapFace(int face) { m_TargetCubemapFace = face; }

    // Matrices.
    const Matrix4x4f& GetWorldToCameraMatrix() const;
    const Matrix4x4f& GetProjectionMatrix() const;
    const Matrix4x4f& GetWorldToClipMatrix() const;
    // The general inverse of the view matrix (camera space to world).
    Matrix4x4f GetInverseWorldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4x4f& matrix);
    void ResetWorldToCameraMatrix();
    void SetProjectionMatrix(const Matrix4x4f& matrix);
    void ResetProjectionMatrix();
    bool IsImplicitWorldToCameraMatrix() const { return m_ImplicitWorldToCamera; }
    Matrix4x4f GetImplicitProjectionMatrix(float nearPlane, float farPlane) const;
    // The camera's projection with another near plane: its settings' projection while the non-oblique projection is
    // implicit, else the frustum of the non-oblique matrix cut at that plane (a script-set projection keeps its
    // shape and off-centre shift).
    Matrix4x4f GetProjectionMatrixWithNear(float nearPlane) const;
    // Whether the camera renders both eyes: never into a target texture, else as the screen's output is.
    bool GetStereoEnabled() const;
    float GetProjectionNear() const;
    float GetProjectionFar() const;
    Vector3f GetPosition() const;
    void SetTransformChanged() { m_DirtyWorldToCamera = m_DirtyWorldToClip = true; }

    // Viewports (bottom-up pixels).
    CameraRect GetScreenViewportRect(bool ignoreWindowOrigin = true) const;
    // The GUI module draws the camera's GUI layer through this, near the end of the camera's render; null: none.
    using GUILayerHook = void (*)(Camera& camera);
    static void SetGUILayerHook(GUILayerHook hook);
    static GUILayerHook GetGUILayerHook();
    // Run by a camera rendered on request (RenderWithShader) before it culls: the canvas UI places its camera canvases,
    // lets scripts rebuild and submits the canvases this camera draws; null runs nothing.
    using OnDemandRenderHook = void (*)(Camera& camera);
    static void SetOnDemandRenderHook(OnDemandRenderHook hook);
    CameraRect GetCameraTargetRect() const;
    bool IsValidToRender() const;

    // Conversions through the pixel viewport.
    Vector3f WorldToScreenPoint(const Vector3f& point, bool* projected = nullptr) const;
    Vector3f WorldToViewportPoint(const Vector3f& point) const;
    // `unprojected` (when given) tells whether the point could be unprojected; (0, 0, 0) when not.
    Vector3f ScreenToWorldPoint(const Vector3f& point, bool* unprojected = nullptr) const;
    Vector3f ViewportToWorldPoint(const Vector3f& point) const;
    Vector3f ScreenToViewportPoint(const Vector3f& point) const;
    // The ray from the near plane through the pixel (x, y) (z unused), direction of unit length: the camera's forward
    // axis for an orthographic camera. A pixel that cannot be unprojected gives the ray from the camera's position
    // along +z.
    Ray ScreenPointToRay(const Vector3f& point) const;
    Ray ViewportPointToRay(const Vector3f& point) const;
    // (viewport x, viewport y, distance) to camera space through the inverse projection (z kept as given).
    Vector3f ViewportToCameraPoint(const Vector3f& point) const;
    // The world width of the far plane along the bottom edge of the viewport.
    float GetFarPlaneWorldWidth() const;

    // Settings the script API reads and writes as they are (not used by the forward loop yet).
    int GetTransparencySortMode() const { return m_TransparencySortMode; }
    void SetTransparencySortMode(int mode) { m_TransparencySortMode = mode; }
    uint32_t GetEventMask() const { return m_EventMask; }
    void SetEventMask(uint32_t mask) { m_EventMask = mask; }
    uint32_t GetDepthTextureMode() const { return m_DepthTextureMode; }
    void SetDepthTextureMode(uint32_t mode) { m_DepthTextureMode = mode; }
    // Every setting of `other` (its velocity and last place included), and its transform's position, rotation and
    // layer; the copy keeps its own scale.
    void CopyFrom(const Camera& other);

    // The six frustum planes (left, right, bottom, top, near, far) of `worldToClip`; the near and far planes go
    // through the view direction unless the view matrix was set explicitly. Returns the far-plane base offset.
    float CalculateFrustumPlanes(const Matrix4x4f& worldToClip, float farDistance, bool viewDirection,
                                 Plane planes[6]) const;

    // Image filters (components' callbacks over the camera's image; engine/render/filters/ImageFilters.h).
    void AddImageFilter(const ImageFilter& filter);
    void RemoveImageFilter(const Component* component, ImageFilter::Callback callback);
    // HDR in use: asked for, the build has render textures, the device has its default HDR render-texture format,
    // and the quality level sets up no multisampling unless the path is pre-pass lighting.
    bool CalculateUsingHDR() const;
    bool GetHDR() const { return m_HDR; }
    void SetHDR(bool hdr) { m_HDR = hdr; }
    bool GetUsingHDR() const { return m_UsingHDR; }
    // The opaque filters need a texture of their own (always on the pre-pass path).
    bool GetRenderOpaqueImageEffectsIntoTexture() const;
    int CalculateAntiAliasingForImageEffects() const;
    // The camera draws into the back buffer and its filters copy their first source from it.
    bool GetUsesIntermediateBackBuffer() const;
    void SetCurrentTargetTexture(RenderTexture* texture) { m_CurrentTargetTexture = texture; }

    // Device set-up.
    void SetupRender(uint32_t renderFlags);
    // Makes this the render manager's current camera and sets the device up for it (target, viewport, matrices).
    void SetupAsCurrent();
    void Clear(bool colorOnly = false);
    // For a camera that clears with the skybox: its own enabled Skybox component's material, else the scene's, drawn
    // after the opaque queue (nothing without a material). Defined with the skybox drawing (RenderSettings.cpp).
    void RenderSkybox() const;
    void SetupShaderGlobals();

    // Replacement shader for every cull of this camera (objects draw with its sub-shader whose `tag` value matches
    // their own shader's; every object with sub-shader 0 when the tag is empty).
    void SetReplacementShader(Shader* shader, const std::string& tag);
    void ResetReplacementShader();
    Shader* GetReplacementShader() const;
    const std::string& GetReplacementTag() const { return m_ReplacementTag; }

    // Culling and rendering.
    void Cull(CullResults& results);
    // A cull of this camera (disabled or not) that carries `shader` (when not null) and the ID of `tag`.
    void CullWithReplacement(Shader* shader, const std::string& tag, CullResults& results);
    // Culls and renders the camera once, now, outside the render manager's walk (scripts, terrain); unless flag 8
    // is given, the previous camera, target, viewport and matrices are restored afterwards.
    void RenderWithShader(uint32_t renderFlags, Shader* shader, const std::string& tag);
    void CullWithFlags(uint32_t flags, CullResults& results);
    void Render(CullResults& results, uint32_t renderFlags);
    // After the scene of a render without replacement shader: the lens flares (with an enabled flare layer), then
    // the render manager's "OnRenderObject" scripts, with the camera current and its target active.
    void InvokeRenderFlares();
    // Culls and renders both eyes of a stereoscopic screen (the render manager calls it where GetStereoEnabled
    // holds): each eye's view is shifted sideways by half the eye separation and its projection skewed so that the
    // two images meet at the convergence distance; the left eye keeps the camera's intermediate renderers for the
    // right. The camera's own matrices come back afterwards.
    void StereoRender(uint32_t renderFlags);
    // The depth textures the camera's depth texture mode asks for, drawn from the culled nodes with the built-in
    // depth shaders before the scene ("_CameraDepthTexture", "_CameraDepthNormalsTexture"), and the soft-particle
    // keyword; released when the render ends. A pre-pass camera gets its depth textures from the pre-pass.
    void PrepareDepthTextures(const CullResults& results);
    RenderTexture* GetDepthTexture() const { return m_DepthTexture; }
    RenderTexture* GetDepthNormalsTexture() const { return m_DepthNormalsTexture; }
    bool IsCulling() const { return m_IsCulling; }
    bool IsRendering() const { return m_IsRendering; }
    RenderLoop& GetRenderLoop() { return *m_RenderLoop; }
    // One-frame renderers only this camera draws; cleared after it rendered (unless asked to keep them).
    IntermediateRenderers& GetIntermediateRenderers() { return *m_IntermediateRenderers; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    void MarkProjectionDirty() { m_DirtyProjection = m_DirtyWorldToClip = true; }
    void ReleaseDepthTextures();
    // The two load-time warnings of a camera whose HDR request cannot hold (context: the camera).
    void WarnAboutUnusableHDR() const;
    void SetTargetTextureInternal(RenderTexture* texture);

    // Serialized.
    uint32_t m_ClearFlags = kSkybox;
    ColorRGBAf m_BackGroundColor = ColorRGBAf(49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 5.0f / 255.0f);
    CameraRect m_NormalizedViewPortRect{0, 0, 1, 1};
    float m_NearClip = 0.3f;
    float m_FarClip = 1000.0f;
    float m_FieldOfView = 60.0f;
    bool m_Orthographic = false;
    float m_OrthographicSize = 5.0f;
    float m_Depth = 0.0f;
    uint32_t m_CullingMask = 0xffffffffu;
    int32_t m_RenderingPath = -1;
    PPtr<RenderTexture> m_TargetTexture;
    uint32_t m_TargetDisplay = 0;
    bool m_HDR = false;
    bool m_OcclusionCulling = true;
    std::vector<BaseRenderer*> m_VisibleRendererScratch;
    float m_StereoConvergence = 10.0f;
    float m_StereoSeparation = 0.022f;
    int32_t m_TransparencySortMode = 0;
    int32_t m_TargetCubemapFace = -1;
    uint32_t m_EventMask = 0xffffffffu;
    uint32_t m_DepthTextureMode = 0;
    PPtr<Shader> m_ReplacementShader;
    std::string m_ReplacementTag;

    // Derived.
    mutable Matrix4x4f m_WorldToCameraMatrix;
    mutable Matrix4x4f m_ProjectionMatrix;
    mutable Matrix4x4f m_WorldToClipMatrix;
    Matrix4x4f m_NonObliqueProjectionMatrix;
    std::unique_ptr<RenderLoop, RenderLoopDeleter> m_RenderLoop;
    std::unique_ptr<IntermediateRenderers> m_IntermediateRenderers;
    RenderSurfaceHandle m_TargetColorBuffers[4];
    int m_TargetColorBufferCount = 1;
    RenderSurfaceHandle m_TargetDepthBuffer;
    RenderTexture* m_TargetBuffersTexture = nullptr;
    RenderTexture* m_CurrentTargetTexture = nullptr;
    // This render's depth textures: pool temporaries, released after the render and with the camera.
    RenderTexture* m_DepthTexture = nullptr;
    RenderTexture* m_DepthNormalsTexture = nullptr;
    Vector3f m_Velocity;
    Vector3f m_LastPosition;
    float m_Aspect = 1.0f;
    float m_LayerCullDistances[32] = {};
    bool m_LayerCullSpherical = false;
    mutable bool m_DirtyWorldToCamera = true;
    mutable bool m_DirtyProjection = true;
    mutable bool m_DirtyWorldToClip = true;
    bool m_ImplicitWorldToCamera = true;
    bool m_ImplicitProjection = true;
    bool m_ImplicitNonObliqueProjection = true;
    bool m_ImplicitAspect = true;
    bool m_IsRendering = false;
    bool m_IsCulling = false;
    bool m_UsingHDR = false;
};

// The built-in depth shaders "Hidden/Camera-DepthTexture" and "Hidden/Camera-DepthNormalTexture" (shipped in the
// content's shader list), looked up by name at every call; null when they are missing or the device cannot run them.
Shader* GetCameraDepthTextureShader();
Shader* GetCameraDepthNormalsTextureShader();

// Called at the start of every camera's cull whose culling mask is not 0, before the culling lists are read, so a
// module (terrain) can queue one-frame draws for that camera. Null for none.
using CameraCullStartHook = void (*)(Camera& camera);
void SetCameraCullStartHook(CameraCullStartHook hook);

// Called after the cull-start hook (same condition) to append renderers a module keeps across frames (terrain mesh
// trees) with their world bounds; they are culled as the camera's terrain list. Null for none.
using CameraCollectRenderersHook = void (*)(Camera& camera, std::vector<SceneNode>& nodes, std::vector<AABB>& bounds);
void SetCameraCollectRenderersHook(CameraCollectRenderersHook hook);
