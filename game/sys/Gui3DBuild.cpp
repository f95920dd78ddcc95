/*
 * Builds simple meshes and game objects for the GUI3D layer, frees their meshes and materials, and
 * loads prefabs. GenerateColorPlane shows the usual path: GetLeft and GetTop place the rectangle
 * around its origin, GenMeshSimplePlane makes the mesh, and GenerateObj joins it with a material.
 * Missing shaders and prefabs are logged and come back as null, so callers must test the result.
 */
#include "game/sys/Gui3DBuild.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "game/data/util/Logger.h"
#include "game/sys/Layers.h"
#include "game/sys/cMeshMaker.h"
#include "game/sys/cResources.h"

#include <charconv>

namespace Tovrin1::Sys::gui3d {

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Material;
using TavroEngine::Mesh;
using TavroEngine::Vector2;
using TavroEngine::Vector3;

// Gives the x of the left edge when the origin sits at 0: for width 10 that is -5 for Center, -10
// for Right and 0 otherwise.
float GetLeft(float wid, eOriginIs originIs) {
    switch (HorizontalOf(originIs)) {
    case eOriginIs::Center:
        return -wid / 2;
    case eOriginIs::Right:
        return -wid;
    default:
        return 0;
    }
}

// Gives the y of the top edge with y pointing up: for height 4 that is 2 for Middle, 4 for Bottom
// and 0 otherwise.
float GetTop(float hei, eOriginIs originIs) {
    switch (VerticalOf(originIs)) {
    case eOriginIs::Middle:
        return hei / 2;
    case eOriginIs::Bottom:
        return hei;
    default:
        return 0;
    }
}

// Corners run top left, top right, bottom left, bottom right, and vertColors must hold four
// colours in that order or be empty for white. A 10 x 4 plane with a centred origin spans (-5, 2)
// to (5, -2).
Obj<Mesh> GenMeshSimplePlane(float wid, float hei, const std::vector<Color>& vertColors, eOriginIs originIs) {
    const float left = GetLeft(wid, originIs), top = GetTop(hei, originIs);
    const std::vector<Vector3> vertices{
        {left, top, 0}, {left + wid, top, 0}, {left, top - hei, 0}, {left + wid, top - hei, 0}};
    const std::vector<Vector2> uv{{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    // Both triangles share the diagonal 1-2 and wind the same way, so they face the same side;
    // changing the order of one would turn it away from the other.
    const std::vector<int32_t> triangles{0, 1, 2, 2, 1, 3};
    const std::vector<Color> colors = vertColors.empty() ? std::vector<Color>(4, Color(1, 1, 1, 1)) : vertColors;
    return cMeshUtil::UpdateMesh(nullptr, vertices, uv, triangles, colors);
}

Obj<GameObject> GenerateObj(const std::string& name, const Obj<Material>& mat, const Obj<Mesh>& mesh) {
    Obj<GameObject> obj = GameObject::Create(System::String::FromUTF8(name));
    obj->set_layer(eLayer::GUI3D);
    if (mesh != nullptr) {
        obj->AddComponent<TavroEngine::MeshFilter>()->set_sharedMesh(mesh);
        // Only a nameless mesh is named, so one that is shared between objects keeps its first
        // name.
        if (mesh->name().ToUTF8().empty())
            mesh->set_name(System::String::FromUTF8(name + "_mesh"));
    }
    if (mat != nullptr)
        obj->AddComponent<TavroEngine::MeshRenderer>()->set_sharedMaterial(mat);
    return obj;
}

Obj<GameObject> GenerateColorPlane(float wid, float hei, eOriginIs originIs) {
    Obj<TavroEngine::Shader> shader = TavroEngine::Shader::Find(System::String::FromUTF8(COLOR_SHADER));
    Obj<Material> mat = shader != nullptr ? Material::Create(shader) : nullptr;
    // Without the shader the object is still returned, but GenerateObj gives it no renderer, so it
    // stays invisible.
    if (mat == nullptr)
        Logger::error("no shader");
    return GenerateObj("ColorPlane", mat, GenMeshSimplePlane(wid, hei, {}, originIs));
}

Obj<TavroEngine::Shader> GetGUIShader() {
    Obj<TavroEngine::Shader> shader = TavroEngine::Shader::Find(System::String::FromUTF8(GUI_SHADER));
    if (shader == nullptr)
        Logger::error("no shader");
    return shader;
}

Obj<Mesh> GetSharedMesh(const Obj<GameObject>& obj) {
    if (obj == nullptr)
        return nullptr;
    Obj<TavroEngine::MeshFilter> filter = obj->GetComponent<TavroEngine::MeshFilter>();
    return filter != nullptr ? filter->sharedMesh() : nullptr;
}

// Destroys the shared mesh itself, so an object outside this tree that uses the same mesh loses it
// too. The object must not be null.
void DestroyMesh(const Obj<GameObject>& obj) {
    auto filters = obj->GetComponentsInChildren<TavroEngine::MeshFilter>(true);
    for (const Obj<TavroEngine::MeshFilter>& filter : *filters) {
        Obj<Mesh> mesh = filter->sharedMesh();
        if (mesh != nullptr)
            TavroEngine::Object::DestroyImmediate(mesh);
        filter->set_sharedMesh(nullptr);
    }
}

// Like DestroyMesh, this acts on shared data: materials also used outside this tree are destroyed
// with it.
void DestroyMaterial(const Obj<GameObject>& obj) {
    auto renderers = obj->GetComponentsInChildren<TavroEngine::Renderer>(true);
    Logger::info("DestroyMaterial(" + obj->name().ToUTF8() + ") coms[" + std::to_string(renderers->Length()) + "]");
    for (const Obj<TavroEngine::Renderer>& renderer : *renderers) {
        auto materials = renderer->sharedMaterials();
        if (materials == nullptr)
            continue;
        for (const Obj<Material>& material : *materials)
            if (material != nullptr)
                TavroEngine::Object::DestroyImmediate(material);
    }
}

Obj<GameObject> LoadPrefab(const std::string& prefabPath) {
    Obj<TavroEngine::Object> loaded;
    // Paths under "Assets/" are passed on whole, extension included; others lose a trailing
    // ".prefab", so "UI/Box.prefab" loads as "UI/Box".
    if (prefabPath.rfind("Assets/", 0) == 0) {
        loaded = cResources::Load(prefabPath);
    } else {
        std::string resPath = prefabPath;
        if (resPath.size() >= 7 && resPath.compare(resPath.size() - 7, 7, ".prefab") == 0)
            resPath.resize(resPath.size() - 7);
        loaded = cResources::Load(resPath, &ScriptClassOf<GameObject>());
    }
    Obj<GameObject> prefab = loaded.As<GameObject>();
    if (prefab == nullptr)
        Logger::error("no prefab:" + prefabPath);
    return prefab;
}

// The whole text must be one number that fits 32 bits, otherwise def is returned: "12a", " 7", ""
// and "99999999999" all give def.
int32_t intParse(const std::string& str, int32_t def) {
    int32_t value = 0;
    const char* first = str.data();
    const char* last = first + str.size();
    // std::from_chars accepts a minus sign but no plus, so the plus is skipped by hand and "+5"
    // gives 5.
    if (first != last && *first == '+')
        ++first;
    const auto result = std::from_chars(first, last, value);
    if (str.empty() || result.ec != std::errc() || result.ptr != last)
        return def;
    return value;
}

} // namespace Tovrin1::Sys::gui3d
