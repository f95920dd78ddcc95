#pragma once

// Small stateless helpers the whole game layer shares. cMisc: hierarchies (layers, activity, lookups, parenting),
// prefab loading by path, renderers, meshes and materials, legacy and animator animations, 2D-layer rectangles
// (offsets from an origin to a rectangle's edges, y up), number parsing with defaults, enumeration names, and three
// device switches (the common UI camera's depth, the fast bloom, half resolution). cObjUtil: the simple plane, a
// four-vertex quad on the 2D layer, and the object that carries it. cNameRect: a named rectangle.
//
// Helpers that walk a hierarchy require the object (a null one is a script error); the getters answer null
// instead; loading failures are logged and answer null. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Bounds.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "game/sys/eOriginIs.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ScriptClass.h"
#include "platform/runtime/String.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace TavroEngine {
class Animator;
class Camera;
class Component;
class GameObject;
class Material;
class Mesh;
class Renderer;
class Shader;
class Texture;
class Transform;
} // namespace TavroEngine

namespace Tovrin1::Sys {

class cMisc {
public:
    static System::String GetDocumentsPath();
    static void RegulateTransform(const Obj<TavroEngine::Transform>& t);
    static void SetLayerRecursively(const Obj<TavroEngine::GameObject>& obj, int32_t layer);
    static void SetActiveRecursively(const Obj<TavroEngine::GameObject>& obj, bool f);
    static Obj<TavroEngine::GameObject> FindGameObjectIn(const Obj<TavroEngine::GameObject>& obj,
                                                         const System::String& name);
    // `oy` is given downwards and stored negated.
    static void SetChild(const Obj<TavroEngine::GameObject>& obj, float ox, float oy, float oz,
                         const Obj<TavroEngine::GameObject>& parent);
    static void ReplaceOld(Obj<TavroEngine::GameObject>& old_obj, const Obj<TavroEngine::GameObject>& new_obj);
    static void DestroyObj(Obj<TavroEngine::GameObject>& obj);
    static Obj<TavroEngine::GameObject> CreateObj(const std::string& prefabPath);
    static Obj<TavroEngine::GameObject> LoadPrefab(const std::string& prefabPath);
    static bool IsAssetPath(const std::string& path) { return path.starts_with("Assets/"); }

    static void SetMaterialColor(const Obj<TavroEngine::GameObject>& obj, const TavroEngine::Color& color);
    static void SetSharedMaterialColor(const Obj<TavroEngine::GameObject>& obj, const TavroEngine::Color& color);
    static void SetMeshColor(const Obj<TavroEngine::GameObject>& obj, const TavroEngine::Color& col);
    static void SetEnableRenderer(const Obj<TavroEngine::GameObject>& obj, bool f);
    static void RegularRenderer(const Obj<TavroEngine::GameObject>& obj);
    static void TouchMaterial(const Obj<TavroEngine::GameObject>& obj);
    static Obj<TavroEngine::Mesh> GetMesh(const Obj<TavroEngine::GameObject>& obj);
    static Obj<TavroEngine::Mesh> GetSharedMesh(const Obj<TavroEngine::GameObject>& obj);
    static Obj<TavroEngine::Material> GetMaterial(const Obj<TavroEngine::GameObject>& obj);
    static Obj<TavroEngine::Renderer> GetRenderer(const Obj<TavroEngine::GameObject>& obj);
    // The union of the world bounds of every active renderer of the hierarchy, from the first; an empty box at the
    // origin when there is none.
    static TavroEngine::Bounds GetRendererBounds(const Obj<TavroEngine::GameObject>& obj);
    static void DestroyMesh(const Obj<TavroEngine::Component>& comp);
    static void DestroyMaterial(const Obj<TavroEngine::Component>& comp);
    // A renderer's own copy of a material (made when its `materials` were first asked for: "<name> (Instance)").
    static bool IsMaterialInstance(const Obj<TavroEngine::Material>& material);
    // Destroys the renderers' own material copies of the hierarchy, inactive ones included; shared materials (an
    // atlas's, a prefab's) that other renderers draw with are left alone.
    static void DestroyMaterialInstances(const Obj<TavroEngine::Component>& comp);
    static Obj<TavroEngine::Mesh> updateMesh(Obj<TavroEngine::Mesh> mesh,
                                             const Ref<System::Array<TavroEngine::Vector3>>& vertices,
                                             const Ref<System::Array<TavroEngine::Vector2>>& uv,
                                             const Ref<System::Array<int32_t>>& triangles,
                                             const Ref<System::Array<TavroEngine::Color>>& colors);
    static Obj<TavroEngine::Shader> GetGUIShader();
    static Obj<TavroEngine::Material> GenGUIMaterial(const Obj<TavroEngine::Texture>& tex);
    static Obj<TavroEngine::Material> GenGUIMaterial(const std::string& texPath);

    static void PlayAnimation(const Obj<TavroEngine::GameObject>& obj);
    static System::String GetCurrentAnimation(const Obj<TavroEngine::Animator>& anim);
    // The choice behind GetCurrentAnimation: the index of the largest weight (a later one only when strictly
    // larger; weight 0 never wins); -1 when none has weight.
    static int32_t PickCurrentClip(const std::vector<float>& weights);

    static float GetLeft(float wid, eOriginIs originIs);
    static float GetCenter(float wid, eOriginIs originIs);
    static float GetRight(float wid, eOriginIs originIs);
    static float GetTop(float hei, eOriginIs originIs);
    static float GetMiddle(float hei, eOriginIs originIs);
    static float GetBottom(float hei, eOriginIs originIs);

    static int32_t intParse(const System::String& str, int32_t def);
    static float floatParse(const System::String& str, float def);
    static int64_t longParse(const System::String& str, int64_t def);
    // Parses an enumeration member's name (exact case); on failure stores T's default and answers false.
    template <class T> static bool TryParse(const System::String& value, T& result) {
        int64_t number = 0;
        const bool ok = enumByName(ScriptClassOf<T>(), value, number);
        result = ok ? T(number) : T();
        return ok;
    }

    static void setUICommonCameraDepth();
    static void resetUICommonCameraDepth();
    static void enableFastBloom(const Obj<TavroEngine::GameObject>& obj);
    // Whether the bloom goes on: the debug override, else the device class.
    static bool isFastBloomOn();
    static void halfResolution();

    // Seams to modules that come later: the common UI screen's camera, and the FastBloom image effects of a
    // hierarchy (given the shader, or null to switch them off; answers how many there are).
    static inline std::function<Obj<TavroEngine::Camera>()> s_uiCommonCamera;
    static inline std::function<int32_t(const Obj<TavroEngine::GameObject>&, const Obj<TavroEngine::Shader>&)>
        s_applyFastBloom;
    static void ResetHalfResolutionForTests() { s_isDoneHalfRes = false; }

    // The simple plane, forwarded to cObjUtil.
    static Obj<TavroEngine::GameObject> GenerateColorPlane(float wid, float hei, eOriginIs originIs);
    static Obj<TavroEngine::GameObject> GenerateSimplePlane(const Obj<TavroEngine::Shader>& shader, float wid,
                                                            float hei,
                                                            const Ref<System::Array<TavroEngine::Color>>& vertColors,
                                                            eOriginIs originIs);
    static Obj<TavroEngine::Mesh> GenMeshSimplePlane(float wid, float hei,
                                                     const Ref<System::Array<TavroEngine::Color>>& vertColors,
                                                     eOriginIs originIs);
    static Obj<TavroEngine::GameObject> GenerateObj(const System::String& name,
                                                    const Obj<TavroEngine::Material>& mat,
                                                    const Obj<TavroEngine::Mesh>& mesh);
    static Ref<System::Array<TavroEngine::Vector3>> GetVerticesSimplePlane(float wid, float hei, eOriginIs originIs);
    static Ref<System::Array<TavroEngine::Vector2>> GetUvSimplePlane(float x, float y, float width, float height);
    static Ref<System::Array<TavroEngine::Color>> GetColorsSimplePlane(const TavroEngine::Color& color);
    static Ref<System::Array<int32_t>> GetTrianglesSimplePlane(int32_t index);

private:
    static bool enumByName(const ScriptClass& type, const System::String& value, int64_t& number);
    static inline float w_cameraDepth = 0;
    static inline bool s_isDoneHalfRes = false;
};

class cObjUtil {
public:
    static Obj<TavroEngine::GameObject> GenerateColorPlane(float wid, float hei, eOriginIs originIs);
    // The same plane in `color` with a material of its own, both freed with the object.
    static Obj<TavroEngine::GameObject> GenerateColorPlane(float wid, float hei, const TavroEngine::Color& color,
                                                           eOriginIs originIs);
    static Obj<TavroEngine::GameObject> GenerateSimplePlane(const Obj<TavroEngine::Shader>& shader, float wid,
                                                            float hei,
                                                            const Ref<System::Array<TavroEngine::Color>>& vertColors,
                                                            eOriginIs originIs);
    static Obj<TavroEngine::Mesh> GenMeshSimplePlane(float wid, float hei,
                                                     const Ref<System::Array<TavroEngine::Color>>& vertColors,
                                                     eOriginIs originIs);
    static Obj<TavroEngine::GameObject> GenerateObj(const System::String& name,
                                                    const Obj<TavroEngine::Material>& mat,
                                                    const Obj<TavroEngine::Mesh>& mesh);
    static Ref<System::Array<TavroEngine::Vector3>> GetVerticesSimplePlane(float wid, float hei, eOriginIs originIs);
    static Ref<System::Array<TavroEngine::Vector2>> GetUvSimplePlane(float x, float y, float width, float height);
    static Ref<System::Array<TavroEngine::Color>> GetColorsSimplePlane(const TavroEngine::Color& color);
    static Ref<System::Array<int32_t>> GetTrianglesSimplePlane(int32_t index);
};

class cNameRect {
public:
    cNameRect(System::String name_, const TavroEngine::Rect& r)
        : name(std::move(name_)), x(r.x()), y(r.y()), width(r.width()), height(r.height()) {}
    System::String name;
    float x, y, width, height;
};

} // namespace Tovrin1::Sys
