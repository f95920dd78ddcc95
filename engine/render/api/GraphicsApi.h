/*
 * Declares static facades that hold no data of their own, together with the enums and plain
 * records they exchange with native code. Convenience overloads are defined inline and only fill
 * in default arguments before calling a fuller overload or an Internal_ method, while the rest are
 * implemented in GraphicsApi.cpp. Records cross to the native side by address, so their field
 * order and widths are part of the contract.
 */
#pragma once

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Matrix4x4.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/String.h"

// The script-facing quality settings, mesh drawing and blits (Graphics) and immediate-mode drawing (GL). Members call
// the internal calls of engine/render/bindings/GraphicsBindings.cpp.
namespace TavroEngine {

// Forward declarations keep this widely shared set of object types out of the header's includes;
// GraphicsApi.cpp includes the headers it needs before it unwraps the handles.
class Camera;
class Material;
class MaterialPropertyBlock;
class Mesh;
class RenderTexture;
class Texture;

// The underlying type is fixed at int32_t because values of these enums are returned directly by
// native calls; changing a number changes the meaning of what those calls return.
enum class ShadowProjection : int32_t { CloseFit = 0, StableFit = 1 };
enum class AnisotropicFiltering : int32_t { Disable = 0, Enable = 1, ForceEnable = 2 };
// Uninitialized is -1, so a test for nonzero does not single out Linear.
enum class ColorSpace : int32_t { Uninitialized = -1, Gamma = 0, Linear = 1 };
// The value equals the number of bones, so there is no enumerator for 3.
enum class BlendWeights : int32_t { OneBone = 1, TwoBones = 2, FourBones = 4 };

// Derives from the unqualified Object, whereas Graphics and GL name System::Object. The macro's
// second argument repeats the base and has to be kept in step with it.
class QualitySettings : public Object {
    TAVRO_SCRIPT_CLASS(QualitySettings, Object)

    static Ref<System::Array<System::String>> names();
    static int32_t GetQualityLevel();
    static void SetQualityLevel(int32_t index, bool applyExpensiveChanges);
    // Leaving out the flag means true: expensive changes are applied unless the caller passes
    // false explicitly.
    static void SetQualityLevel(int32_t index) { SetQualityLevel(index, true); }
    static int32_t pixelLightCount();
    // The getters from pixelLightCount to blendWeights have no setters here. Each name doubles as
    // the script property name in GraphicsApi.cpp, so it cannot be restyled freely.
    static ShadowProjection shadowProjection();
    static int32_t shadowCascades();
    static float shadowDistance();
    static int32_t masterTextureLimit();
    static AnisotropicFiltering anisotropicFiltering();
    static float lodBias();
    static int32_t maximumLODLevel();
    static int32_t particleRaycastBudget();
    static bool softVegetation();
    static int32_t maxQueuedFrames();
    static int32_t vSyncCount();
    static int32_t antiAliasing();
    static ColorSpace desiredColorSpace();
    static ColorSpace activeColorSpace();
    static BlendWeights blendWeights();
};

// The legacy particle record (not the particle system's particle), in the engine's layout.
struct Particle {
    Vector3 m_Position;
    Vector3 m_Velocity;
    // Fields declared together are still laid out in the order written, so m_Size directly follows
    // m_Velocity and m_StartEnergy comes just before m_Color. Reordering this line would alter the
    // layout.
    float m_Size = 0, m_Rotation = 0, m_AngularVelocity = 0, m_Energy = 0, m_StartEnergy = 0;
    Color m_Color;

    // Returns a copy, as do velocity and color, so editing the result leaves the particle
    // unchanged. To alter one component, read the value, edit it and pass it back to the setter.
    Vector3 position() const { return m_Position; }
    void set_position(const Vector3& v) { m_Position = v; }
    Vector3 velocity() const { return m_Velocity; }
    void set_velocity(const Vector3& v) { m_Velocity = v; }
    float size() const { return m_Size; }
    void set_size(float v) { m_Size = v; }
    float rotation() const { return m_Rotation; }
    void set_rotation(float v) { m_Rotation = v; }
    float angularVelocity() const { return m_AngularVelocity; }
    void set_angularVelocity(float v) { m_AngularVelocity = v; }
    float energy() const { return m_Energy; }
    void set_energy(float v) { m_Energy = v; }
    float startEnergy() const { return m_StartEnergy; }
    void set_startEnergy(float v) { m_StartEnergy = v; }
    Color color() const { return m_Color; }
    void set_color(const Color& v) { m_Color = v; }
    static const ScriptClass& StaticClass();
};

// Groups the value arguments of a mesh draw so that they cross in one by-reference parameter. A
// default record has both shadow flags off; DrawMesh turns them on.
struct Internal_DrawMeshMatrixArguments {
    int32_t layer = 0;
    int32_t submeshIndex = 0;
    Matrix4x4 matrix;
    // Stored as 32-bit integers holding 0 or 1, not as bool, which would change the size of the
    // record.
    int32_t castShadows = 0;
    int32_t receiveShadows = 0;
    static const ScriptClass& StaticClass();
};

// The record Graphics.DrawTexture hands to its internal call: where and what to draw, the part of the texture
// (normalised), the unscaled borders, the tint and the material (the GUI's plain texture material when null).
struct InternalDrawTextureArguments {
    Rect screenRect;
    Obj<Texture> texture;
    Rect sourceRect;
    // The borders are whole numbers and default to 0, unlike the two rectangles.
    int32_t leftBorder = 0;
    int32_t rightBorder = 0;
    int32_t topBorder = 0;
    int32_t bottomBorder = 0;
    Color32 color;
    Obj<Material> mat;
};

class Graphics : public System::Object {
    TAVRO_SCRIPT_CLASS(Graphics, System::Object)

    static void DrawMesh(const Obj<Mesh>& mesh, const Matrix4x4& matrix, const Obj<Material>& material, int32_t layer,
                         const Obj<Camera>& camera) {
        // Selects submesh 0 and passes an empty property block reference.
        DrawMesh(mesh, matrix, material, layer, camera, 0, nullptr);
    }
    static void DrawMesh(const Obj<Mesh>& mesh, const Matrix4x4& matrix, const Obj<Material>& material, int32_t layer,
                         const Obj<Camera>& camera, int32_t submeshIndex, const Ref<MaterialPropertyBlock>& properties);
    // Takes raw pointers instead of handles, so the caller must keep the objects alive during the
    // call.
    static void Internal_DrawMeshMatrix(Internal_DrawMeshMatrixArguments& arguments, MaterialPropertyBlock* properties,
                                        Material* material, Mesh* mesh, Camera* camera);
    // Draws the texture in GUI coordinates at once (itself the internal call); a null texture is logged.
    static void DrawTexture(InternalDrawTextureArguments& arguments);
    static void Blit(const Obj<Texture>& source, const Obj<RenderTexture>& dest);
    static void Blit(const Obj<Texture>& source, const Obj<RenderTexture>& dest, const Obj<Material>& mat,
                     int32_t pass) {
        // Always passes true for setRT; only a direct call to Internal_BlitMaterial can pass
        // false.
        Internal_BlitMaterial(source, dest, mat, pass, true);
    }
    static void Internal_BlitMaterial(const Obj<Texture>& source, const Obj<RenderTexture>& dest,
                                      const Obj<Material>& mat, int32_t pass, bool setRT);
};

class GL : public System::Object {
    TAVRO_SCRIPT_CLASS(GL, System::Object)

    static constexpr int32_t TRIANGLES = 4;
    // The values match OpenGL's primitive constants, which is why they are not consecutive: 4 and
    // 5 are triangles and strips, 7 is quads and 1 is lines.
    static constexpr int32_t TRIANGLE_STRIP = 5;
    static constexpr int32_t QUADS = 7;
    static constexpr int32_t LINES = 1;

    static void Vertex3(float x, float y, float z);
    static void TexCoord2(float x, float y);
    // Raises TavroException "Invalid mode for GL.Begin" for modes other than the four above.
    static void Begin(int32_t mode);
    static void End();
    static void LoadOrtho();
    static void LoadIdentity();
    static void LoadProjectionMatrix(const Matrix4x4& mat);
    // Nothing on this side counts pushes against pops, so keeping them paired is left to the
    // caller.
    static void PushMatrix();
    static void PopMatrix();
};

} // namespace TavroEngine

// The type declarations come after the namespace closes and use full names. A new script-visible
// enum needs a line here and a matching registration in GraphicsApi.cpp.
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::ShadowProjection)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::AnisotropicFiltering)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::ColorSpace)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::BlendWeights)
