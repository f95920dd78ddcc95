#pragma once

#include <cstdint>

#include "engine/core/math/Matrix4x4.h"

class GameObject;
class GfxDevice;
class Material;

// Helpers the render loops and the script API share: binding an object's lightmaps, the object matrix, the quality
// checks on pass options, the shader warm-up and the occlusion portals' gate test. Main thread only.

// One lightmap: the device texture IDs of its three textures (main, second, third; 0 = none), resolved once when
// the lightmap list is built, so a draw binds them without looking the textures up.
struct LightmapEntry {
    int32_t main = 0;
    int32_t second = 0;
    int32_t third = 0;
};
// The scene's lightmaps as the loops read them; mode 0 single, 1 dual, 2 directional.
struct LightmapSet {
    const LightmapEntry* entries = nullptr;
    int count = 0;
    int mode = 0;
};

// Keywords and textures of the object's lightmap ("tavro_Lightmap", "tavro_LightmapInd", "tavro_LightmapThird",
// "tavro_LightmapST" and, when asked, "tavro_LightmapMatrix"; a missing texture binds the built-in default 2D
// texture); false and the no-lightmap keywords when the index names no lightmap.
bool SetupLightmaps(const LightmapSet& lightmaps, int lightmapIndex, const float scaleOffset[4], bool setMatrix);
void SetupObjectMatrix(const Matrix4x4f& matrix, int transformType);
// The per-draw set-up every loop shares: the inverse scale on the device, its built-in object-scale vector
// (0, 0, lodFade, invScale) and the global "ENABLE_LOD_FADE" keyword, on unless the fade is exactly 0.999.
void SetObjectScaleAndLODFade(GfxDevice& device, float lodFade, float invScale);
// The "ENABLE_LOD_FADE" keyword's index (registered once, at the first call).
// "ENABLE_LOD_FADE", registered by the render module's start-up (RegisterLODFadeKeyword).
void RegisterLODFadeKeyword();
int LODFadeKeyword();
// The six frustum planes of the device's current projection x view (left, right, bottom, top, near, far, each
// normalised) into the built-ins "tavro_CameraWorldClipPlanes0" to "5".
void SetCameraClipPlaneConstants(GfxDevice& device);
// An orthographic projection over 0..1 in x and y with the given planes, and an identity view (which also makes the
// device's world matrix the identity). On a device that samples texels at their corners (UsesHalfTexelOffset) the
// projection is moved by half a pixel of the device viewport (y negated when drawing to the screen), unless
// `noHalfPixelOffset` is set (drawing whose corners must meet pixel edges exactly).
void SetupFullScreenOrthoMatrix(float nearPlane, float farPlane, bool noHalfPixelOffset, GfxDevice& device);
// Converts a bottom-up pixel rectangle (x, y, width, height) to the top-down convention of a device that counts the
// back buffer's rows from the top: y' = max(H - y - height, 0), height' = (H - y) - y', H the current target's
// height. Unchanged while the device draws into a render texture, and on a device with OpenGL conventions whose
// projection is not inverted.
void SetViewportFlipped(GfxDevice& device, int rect[4]);
// Rounds a pixel rectangle (x and y to the nearest, width and height by truncating + 0.5), flips it for the device
// and makes it the device viewport.
void SetViewportFromRect(GfxDevice& device, float x, float y, float width, float height);
// An orthographic projection over the rectangle, near -1 and far 100.
Matrix4x4f SetupOrthoMatrixForRect(float x, float y, float width, float height);
// Moves an orthographic projection by half a pixel on a device that needs it: 0.5 in x and 0.5 in y (negated when
// the device draws to the screen, and once more with `flipY`), scaled by the matrix's own x and y scale.
void ApplyHalfPixelOffset(GfxDevice& device, Matrix4x4f& projection, bool flipY = false);
// Pixel-space drawing over the window: the device viewport becomes the window rectangle (rounded and flipped), the
// projection the orthographic one over it (near -1, far 100, no half-pixel offset) and the view the identity.
void SetupWindowPixelMatrix(GfxDevice& device, float x, float y, float width, float height);
// Saves the device's world, view and projection matrices (or, with `viewAndProjectionOnly`, view and projection);
// the destructor sets back projection, view and world, in that order, and writes the frustum-plane constants of the
// restored matrices. Drawing that borrows the device's matrices (light volumes, full-screen quads, shadow maps)
// keeps one for its scope.
class SavedDeviceMatrices {
public:
    explicit SavedDeviceMatrices(bool viewAndProjectionOnly = false);
    ~SavedDeviceMatrices();
    SavedDeviceMatrices(const SavedDeviceMatrices&) = delete;
    SavedDeviceMatrices& operator=(const SavedDeviceMatrices&) = delete;

private:
    Matrix4x4f m_World;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;
    bool m_ViewAndProjectionOnly;
};
bool IsSoftVegetationEnabled();
// Whether the pass (of the active sub-shader of the material's shader) may run at the current quality level.
bool CheckShaderPassRequireOptions(int pass, const Material& material);
// Makes the driver compile every shader variant now: one degenerate triangle per pass and keyword variant.
void WarmupAllShaders();
// An occlusion portal's gate: open without a game object, on an inactive one, or when its open flag is set.
bool IsOcclusionPortalOpen(const GameObject* gameObject, bool open);
