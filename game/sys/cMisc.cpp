/*
 * Static helpers over engine objects: walking a hierarchy to change layers, activity, renderers,
 * meshes and materials, loading prefabs, parsing text, switching device settings and building flat
 * planes. The hierarchy functions gather components into a vector through MiscAll and then act on
 * each one. Planes are built in cObjUtil, to which cMisc forwards, while cObjUtil in turn uses the
 * anchor arithmetic and updateMesh of cMisc. What matters to callers is whether a function works
 * on shared meshes and materials, which other objects may use too, or on an object's own
 * instances.
 */
#include "game/sys/cMisc.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/core/log/Log.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "game/data/util/Logger.h"
#include "game/sys/Layers.h"
#include "game/sys/cDebug.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cMeshMaker.h"
#include "game/sys/cResources.h"
#include "game/sys/cSysInfo.h"
#include "game/sys/cTexObj.h"
#include "platform/runtime/Number.h"

namespace Tovrin1::Sys {

using namespace TavroEngine;
// Named here, as native classes of the same names live in the global namespace.
using TavroEngine::Material;
using TavroEngine::Texture;

namespace {

System::String MiscText(const char16_t* text) { return System::String(text); }

// Origin anchors: 0 (none) counts as left and top.
int32_t MiscHorizontal(eOriginIs o) { return int32_t(o) & int32_t(eOriginIs::MaskH); }
// The masked value is compared as it stands, without shifting, which is why GetTop tests for 8 and
// 12 where GetLeft tests for 2 and 3.
int32_t MiscVertical(eOriginIs o) { return int32_t(o) & int32_t(eOriginIs::MaskV); }

// The components of the hierarchy (the object first), without empty entries.
// A renderer's materials (instances or shared) held for the loop over them: `for (m : *r->materials())` would
// free the array before the loop ran, as the temporary handle dies at the end of the range's expression.
std::vector<Obj<Material>> MiscMaterials(const Obj<Renderer>& r, bool shared) {
    const Ref<System::Array<Obj<Material>>> held = shared ? r->sharedMaterials() : r->materials();
    std::vector<Obj<Material>> out;
    if (held != nullptr)
        for (const Obj<Material>& m : *held)
            if (m != nullptr)
                out.push_back(m);
    return out;
}

// The vector is a snapshot of handles, so callers may switch off or destroy what they find while
// looping over it. obj must not be null.
template <class T> std::vector<Obj<T>> MiscAll(const Obj<GameObject>& obj, bool includeInactive) {
    std::vector<Obj<T>> out;
    Ref<System::Array<Obj<T>>> found = obj->GetComponentsInChildren<T>(includeInactive);
    if (found != nullptr)
        for (const Obj<T>& c : *found)
            if (c != nullptr)
                out.push_back(c);
    return out;
}

} // namespace

// ---- hierarchy and objects ----

System::String cMisc::GetDocumentsPath() { return Application::persistentDataPath(); }

// Position and scale are reset relative to the parent, but the rotation in world space, so a
// turned parent does not leave the object turned.
void cMisc::RegulateTransform(const Obj<Transform>& t) {
    t->set_localPosition(Vector3(0, 0, 0));
    t->set_rotation(Quaternion::identity());
    t->set_localScale(Vector3(1, 1, 1));
}

void cMisc::SetLayerRecursively(const Obj<GameObject>& obj, int32_t layer) {
    for (const Obj<Transform>& t : MiscAll<Transform>(obj, false))
        t->gameObject()->set_layer(layer);
    // The walk leaves out inactive objects, so obj itself is set separately in case it is
    // inactive; inactive children keep their layer.
    obj->set_layer(layer);
}

void cMisc::SetActiveRecursively(const Obj<GameObject>& obj, bool f) {
    // The list is complete before the first switch, so turning a parent off does not hide its
    // children from the loop.
    for (const Obj<Transform>& t : MiscAll<Transform>(obj, false))
        t->gameObject()->SetActive(f);
    obj->SetActive(f);
}

// Compares whole names and returns the first match in the engine's order. obj itself is a
// candidate, inactive objects are not, and no match gives null.
Obj<GameObject> cMisc::FindGameObjectIn(const Obj<GameObject>& obj, const System::String& name) {
    for (const Obj<Transform>& t : MiscAll<Transform>(obj, false))
        if (t->gameObject()->name() == name)
            return t->gameObject();
    return nullptr;
}

// oy counts downwards while the engine's y points up: an offset of (10, 20, 0) is stored as (10,
// -20, 0). The parent comes first because position and scale are then written relative to it. The
// rotation is not set here.
void cMisc::SetChild(const Obj<GameObject>& obj, float ox, float oy, float oz, const Obj<GameObject>& parent) {
    Obj<Transform> t = obj->transform();
    t->set_parent(parent->transform());
    t->set_localPosition(Vector3(ox, -oy, oz));
    t->set_localScale(Vector3(1, 1, 1));
}

// Gives new_obj the parent, local position, local scale and active state of old_obj, but not its
// rotation or layer. With either one null nothing happens, and old_obj stays as it was.
void cMisc::ReplaceOld(Obj<GameObject>& old_obj, const Obj<GameObject>& new_obj) {
    if (old_obj == nullptr || new_obj == nullptr)
        return;
    Obj<Transform> from = old_obj->transform();
    Obj<Transform> to = new_obj->transform();
    to->set_parent(from->parent());
    to->set_localPosition(from->localPosition());
    to->set_localScale(from->localScale());
    new_obj->SetActive(old_obj->activeSelf());
    TavroEngine::Object::Destroy(old_obj);
    // The caller's variable now follows the replacement; this has to come after Destroy, which
    // still needs the old handle.
    old_obj = new_obj;
}

// The caller's handle is taken by reference and cleared, so that it does not go on naming a
// destroyed object; calling again is harmless.
void cMisc::DestroyObj(Obj<GameObject>& obj) {
    if (obj != nullptr)
        TavroEngine::Object::Destroy(obj);
    obj = nullptr;
}

Obj<GameObject> cMisc::LoadPrefab(const std::string& prefabPath) {
    Obj<GameObject> prefab;
    // Asset paths go to the loader unchanged; other paths lose the seven characters of their
    // extension, so "ui/window.prefab" is looked up as "ui/window".
    if (IsAssetPath(prefabPath)) {
        prefab = cResources::Load(prefabPath).As<GameObject>();
    } else {
        std::string path = prefabPath;
        if (path.ends_with(".prefab"))
            path.resize(path.size() - 7);
        prefab = cResources::LoadGameObject(path);
    }
    if (prefab == nullptr)
        ErrorString(("no prefab:" + prefabPath).c_str());
    return prefab;
}

Obj<GameObject> cMisc::CreateObj(const std::string& prefabPath) {
    Obj<GameObject> prefab = LoadPrefab(prefabPath);
    // LoadPrefab has already logged a missing prefab, so null is passed on without a second
    // message.
    return prefab != nullptr ? TavroEngine::Object::Instantiate(prefab) : Obj<GameObject>();
}

// ---- renderers, meshes, materials ----

void cMisc::SetMaterialColor(const Obj<GameObject>& obj, const Color& color) {
    // Colours the renderers' own material instances, so other objects using the same material keep
    // their colour. Renderers on inactive objects are left out.
    for (const Obj<Renderer>& r : MiscAll<Renderer>(obj, false))
        for (const Obj<Material>& m : MiscMaterials(r, false))
            m->set_color(color);
}

void cMisc::SetSharedMaterialColor(const Obj<GameObject>& obj, const Color& color) {
    // Changes the shared materials themselves, so every object drawn with one of them changes
    // colour; inactive children count here.
    for (const Obj<Renderer>& r : MiscAll<Renderer>(obj, true))
        for (const Obj<Material>& m : MiscMaterials(r, true))
            m->set_color(color);
}

// Works on obj alone, not its children; a null object or one without a mesh filter is left as it
// is.
void cMisc::SetMeshColor(const Obj<GameObject>& obj, const Color& col) {
    // The filter's own instance: a speed meter's bars share one mesh asset, and each bar keeps its own colour.
    Obj<Mesh> mesh = GetMesh(obj);
    if (mesh != nullptr)
        cMeshUtil::SetColor(mesh, col);
}

Bounds cMisc::GetRendererBounds(const Obj<GameObject>& obj) {
    const std::vector<Obj<Renderer>> renderers = MiscAll<Renderer>(obj, false);
    if (renderers.empty())
        return Bounds(Vector3(0, 0, 0), Vector3(0, 0, 0));
    // Starts from the first renderer's box, since growing a zero box would pull in the origin: a
    // lone renderer spanning x 5 to 7 must give 5 to 7, not 0 to 7.
    Bounds bounds = renderers.front()->bounds();
    for (size_t i = 1; i < renderers.size(); ++i)
        bounds.Encapsulate(renderers[i]->bounds());
    return bounds;
}

void cMisc::SetEnableRenderer(const Obj<GameObject>& obj, bool f) {
    for (const Obj<Renderer>& r : MiscAll<Renderer>(obj, false))
        r->set_enabled(f);
}

void cMisc::RegularRenderer(const Obj<GameObject>& obj) {
    // Inactive renderers are included, so objects shown later have the same settings.
    for (const Obj<Renderer>& r : MiscAll<Renderer>(obj, true)) {
        r->set_castShadows(false);
        r->set_receiveShadows(false);
        r->set_useLightProbes(false);
    }
}

void cMisc::TouchMaterial(const Obj<GameObject>& obj) {
    // The array is dropped on purpose: asking for it is what makes a renderer create its own
    // material instances.
    for (const Obj<Renderer>& r : MiscAll<Renderer>(obj, false))
        (void)r->materials();
}

Obj<Mesh> cMisc::GetMesh(const Obj<GameObject>& obj) {
    Obj<MeshFilter> f = obj != nullptr ? obj->GetComponent<MeshFilter>() : Obj<MeshFilter>();
    return f != nullptr ? f->mesh() : Obj<Mesh>();
}

// Returns the mesh the filter shares with others, so a change to it shows on all of them; GetMesh
// is the one to use for changes to a single object.
Obj<Mesh> cMisc::GetSharedMesh(const Obj<GameObject>& obj) {
    Obj<MeshFilter> f = obj != nullptr ? obj->GetComponent<MeshFilter>() : Obj<MeshFilter>();
    return f != nullptr ? f->sharedMesh() : Obj<Mesh>();
}

Obj<Renderer> cMisc::GetRenderer(const Obj<GameObject>& obj) {
    return obj != nullptr ? obj->GetComponent<Renderer>() : Obj<Renderer>();
}

// Asks for the renderer's own instance, not the shared material; null without an object or a
// renderer.
Obj<Material> cMisc::GetMaterial(const Obj<GameObject>& obj) {
    Obj<Renderer> r = GetRenderer(obj);
    return r != nullptr ? r->material() : Obj<Material>();
}

void cMisc::DestroyMesh(const Obj<Component>& comp) {
    for (const Obj<MeshFilter>& f : MiscAll<MeshFilter>(comp->gameObject(), true)) {
        // Reading the shared mesh avoids creating an instance merely to destroy it. The mesh goes
        // even if objects outside this hierarchy use it, so call this only where the hierarchy
        // owns its meshes.
        Obj<Mesh> mesh = f->sharedMesh();
        if (mesh != nullptr)
            TavroEngine::Object::DestroyImmediate(mesh);
        // Cleared so that the filter does not keep a reference to the destroyed mesh.
        f->set_sharedMesh(nullptr);
    }
}

// Destroys whatever materials the renderers refer to, instances or not; where some are shared with
// other objects, DestroyMaterialInstances is the narrower choice.
void cMisc::DestroyMaterial(const Obj<Component>& comp) {
    const std::vector<Obj<Renderer>> renderers = MiscAll<Renderer>(comp->gameObject(), true);
    Logger::info("DestroyMaterial(" + comp->ToString().ToUTF8() + ") coms[" + std::to_string(renderers.size()) +
                 "]");
    for (const Obj<Renderer>& r : renderers)
        for (const Obj<Material>& m : MiscMaterials(r, true))
            TavroEngine::Object::Destroy(m);
}

// Goes by the name alone, relying on the suffix the engine gives to copies: "Bar (Instance)"
// counts, "Bar" does not.
bool cMisc::IsMaterialInstance(const Obj<Material>& material) {
    if (material == nullptr)
        return false;
    static const std::string kInstance = " (Instance)";
    const std::string name = material->name().ToUTF8();
    // The length is tested first because the unsigned subtraction would wrap round for a name
    // shorter than the suffix.
    return name.size() >= kInstance.size() &&
           name.compare(name.size() - kInstance.size(), kInstance.size(), kInstance) == 0;
}

void cMisc::DestroyMaterialInstances(const Obj<Component>& comp) {
    for (const Obj<Renderer>& r : MiscAll<Renderer>(comp->gameObject(), true))
        for (const Obj<Material>& m : MiscMaterials(r, true))
            if (IsMaterialInstance(m))
                TavroEngine::Object::Destroy(m);
}

// Counterpart of cMeshUtil::UpdateMesh for ready-made engine arrays, which are handed on without a
// copy being made here. Positions must again precede the triangles that index them.
Obj<Mesh> cMisc::updateMesh(Obj<Mesh> mesh, const Ref<System::Array<Vector3>>& vertices,
                            const Ref<System::Array<Vector2>>& uv, const Ref<System::Array<int32_t>>& triangles,
                            const Ref<System::Array<Color>>& colors) {
    if (mesh == nullptr)
        mesh = Mesh::Create();
    else
        mesh->Clear();
    mesh->set_vertices(vertices);
    mesh->set_uv(uv);
    mesh->set_triangles(triangles);
    mesh->set_colors(colors);
    mesh->RecalculateBounds();
    mesh->Optimize();
    return mesh;
}

// A missing shader is logged and null is still returned.
Obj<Shader> cMisc::GetGUIShader() {
    Obj<Shader> shader = Shader::Find(MiscText(u"GUI3D/Alpha Blend Back"));
    if (shader == nullptr)
        ErrorString("no shader");
    return shader;
}

// Each call creates a new material that nothing here keeps or releases, so its end is up to the
// caller.
Obj<Material> cMisc::GenGUIMaterial(const Obj<Texture>& tex) {
    Obj<Material> mat = Material::Create(GetGUIShader());
    mat->set_mainTexture(tex);
    mat->set_color(Color(1, 1, 1, 1));
    return mat;
}

Obj<Material> cMisc::GenGUIMaterial(const std::string& texPath) {
    Obj<Texture> tex = cResources::Load(texPath).As<Texture>();
    // A missing texture is only logged; the material is still created, with a null texture.
    if (tex == nullptr)
        ErrorString(("GenGUIMaterial(" + texPath + ") no tex").c_str());
    return GenGUIMaterial(tex);
}

// ---- animations ----

void cMisc::PlayAnimation(const Obj<GameObject>& obj) {
    for (const Obj<Animation>& a : MiscAll<Animation>(obj, false)) {
        if (!a->enabled())
            continue;
        // Only the component's default clip is started, by name; components that are disabled or
        // have no clip are passed over.
        Obj<AnimationClip> clip = a->clip();
        if (clip != nullptr)
            a->Play(clip->name());
    }
}

// Index of the largest weight, or -1 if none is above 0. The comparison is strict, so the earlier
// of two equals wins: {0.3, 0.7, 0.7} gives 1, while {0, 0} and an empty list give -1.
int32_t cMisc::PickCurrentClip(const std::vector<float>& weights) {
    int32_t best = -1;
    float bestWeight = 0;
    for (size_t i = 0; i < weights.size(); ++i)
        if (weights[i] > bestWeight) {
            best = int32_t(i);
            bestWeight = weights[i];
        }
    return best;
}

System::String cMisc::GetCurrentAnimation(const Obj<Animator>& anim) {
    if (anim == nullptr)
        return System::String();
    // Only layer 0 is asked, and of the clips blended there the one with the greatest weight
    // counts as current.
    Ref<System::Array<AnimationInfo>> infos = anim->GetCurrentAnimationClipState(0);
    if (infos == nullptr)
        return System::String();
    std::vector<float> weights;
    for (const AnimationInfo& info : *infos)
        weights.push_back(info.m_Weight);
    const int32_t best = PickCurrentClip(weights);
    if (best < 0)
        return System::String();
    // The weights were collected one per entry in the same order, so best is a valid index into
    // infos.
    Obj<AnimationClip> clip = (*infos)[best].clip();
    return clip != nullptr ? clip->name() : System::String();
}

// ---- rectangles ----

float cMisc::GetLeft(float wid, eOriginIs o) {
    // The left edge relative to the origin: for width 10, 2 puts the origin in the centre (-5 to
    // 5), 3 on the right edge (-10 to 0), and other values on the left edge (0 to 10).
    switch (MiscHorizontal(o)) {
    case 2:
        return -wid / 2;
    case 3:
        return -wid;
    default:
        return 0;
    }
}
// Centre and right edge are derived from GetLeft, so a new anchor needs handling only there.
float cMisc::GetCenter(float wid, eOriginIs o) { return GetLeft(wid, o) + wid / 2; }
float cMisc::GetRight(float wid, eOriginIs o) { return GetLeft(wid, o) + wid; }

float cMisc::GetTop(float hei, eOriginIs o) {
    // y points up: for height 10, 8 gives a top of 5 and a bottom of -5, 12 gives 10 and 0, and
    // other values 0 and -10.
    switch (MiscVertical(o)) {
    case 8:
        return hei / 2;
    case 12:
        return hei;
    default:
        return 0;
    }
}
float cMisc::GetMiddle(float hei, eOriginIs o) { return GetTop(hei, o) - hei / 2; }
float cMisc::GetBottom(float hei, eOriginIs o) { return GetTop(hei, o) - hei; }

// ---- parsing ----

int32_t cMisc::intParse(const System::String& str, int32_t def) {
    int32_t v = 0;
    // def is returned for null, empty or unparsable text, so a failed parse can be told from a
    // real 0 by choosing another default.
    return !System::String::IsNullOrEmpty(str) && System::Int32::TryParse(str, v) ? v : def;
}

float cMisc::floatParse(const System::String& str, float def) {
    float v = 0;
    return !System::String::IsNullOrEmpty(str) && System::Single::TryParse(str, v) ? v : def;
}

int64_t cMisc::longParse(const System::String& str, int64_t def) {
    int64_t v = 0;
    return !System::String::IsNullOrEmpty(str) && System::Int64::TryParse(str, v) ? v : def;
}

// Finds an enum value by its exact name, case included. number is written only on success, so a
// caller's preset survives a false result.
bool cMisc::enumByName(const ScriptClass& type, const System::String& value, int64_t& number) {
    if (value.IsNull())
        return false;
    const std::string name = value.ToUTF8();
    for (const ScriptEnumValue& e : type.enumValues)
        if (e.name == name) {
            number = e.value;
            return true;
        }
    return false;
}

// ---- device switches ----

void cMisc::setUICommonCameraDepth() {
    Obj<Camera> camera = s_uiCommonCamera ? s_uiCommonCamera() : Obj<Camera>();
    if (camera == nullptr)
        return;
    // The depth is kept for resetUICommonCameraDepth. The two calls must alternate: a second set
    // before the reset would store 120 as the depth to return to.
    w_cameraDepth = camera->depth();
    camera->set_depth(120);
}

void cMisc::resetUICommonCameraDepth() {
    Obj<Camera> camera = s_uiCommonCamera ? s_uiCommonCamera() : Obj<Camera>();
    if (camera != nullptr)
        camera->set_depth(w_cameraDepth);
}

bool cMisc::isFastBloomOn() {
    using Tovrin1_Debug::eFastBloomIs;
    const eFastBloomIs setting = Tovrin1_Debug::cDebugSetting::fastBloomIs();
    // An explicit ON or OFF overrides the device; with any other setting cSysInfo decides.
    return setting == eFastBloomIs::ON || (setting != eFastBloomIs::OFF && cSysInfo::isFastBloom);
}

void cMisc::enableFastBloom(const Obj<GameObject>& obj) {
    const bool on = isFastBloomOn();
    Obj<Shader> shader;
    if (on) {
        shader = Shader::Find(MiscText(u"Hidden/FastBloom"));
        Tovrin1_Debug::cDebug::Assert(shader != nullptr, "no MobileBloom shader");
        // An unsupported shader brings only a warning and is still passed on below.
        if (shader != nullptr && !shader->isSupported())
            WarningString("fastBloomShader is not Supported");
    }
    // The hook is called with bloom off too, then with a null shader; without a hook the count is
    // 0.
    const int32_t count = s_applyFastBloom ? s_applyFastBloom(obj, shader) : 0;
    // A warning, so that a plain run shows whether the cameras bloom.
    WarningString((obj->name().ToUTF8() + ": FastBloom is " + (on ? "Enable" : "Disable") +
                   " coms:" + std::to_string(count)).c_str());
}

void cMisc::halfResolution() {
    // The size is halved from the current one, so the flag keeps repeated calls from shrinking it
    // further: 1920 x 1080 becomes 960 x 540 once, not 480 x 270 next time.
    if (s_isDoneHalfRes)
        return;
    s_isDoneHalfRes = true;
    Screen::SetResolution(Screen::width() / 2, Screen::height() / 2, true);
}

Obj<GameObject> cMisc::GenerateColorPlane(float wid, float hei, eOriginIs originIs) {
    return cObjUtil::GenerateColorPlane(wid, hei, originIs);
}
Obj<GameObject> cMisc::GenerateSimplePlane(const Obj<Shader>& shader, float wid, float hei,
                                           const Ref<System::Array<Color>>& vertColors, eOriginIs originIs) {
    return cObjUtil::GenerateSimplePlane(shader, wid, hei, vertColors, originIs);
}
Obj<Mesh> cMisc::GenMeshSimplePlane(float wid, float hei, const Ref<System::Array<Color>>& vertColors,
                                    eOriginIs originIs) {
    return cObjUtil::GenMeshSimplePlane(wid, hei, vertColors, originIs);
}
Obj<GameObject> cMisc::GenerateObj(const System::String& name, const Obj<Material>& mat, const Obj<Mesh>& mesh) {
    return cObjUtil::GenerateObj(name, mat, mesh);
}
Ref<System::Array<Vector3>> cMisc::GetVerticesSimplePlane(float wid, float hei, eOriginIs originIs) {
    return cObjUtil::GetVerticesSimplePlane(wid, hei, originIs);
}
Ref<System::Array<Vector2>> cMisc::GetUvSimplePlane(float x, float y, float width, float height) {
    return cObjUtil::GetUvSimplePlane(x, y, width, height);
}
Ref<System::Array<Color>> cMisc::GetColorsSimplePlane(const Color& color) {
    return cObjUtil::GetColorsSimplePlane(color);
}
Ref<System::Array<int32_t>> cMisc::GetTrianglesSimplePlane(int32_t index) {
    return cObjUtil::GetTrianglesSimplePlane(index);
}

// ---- cObjUtil ----

Ref<System::Array<Vector3>> cObjUtil::GetVerticesSimplePlane(float wid, float hei, eOriginIs originIs) {
    // The corners run left-top, right-top, left-bottom, right-bottom, unlike the circular order of
    // cMeshMaker's quads, so the triangle lists of the two cannot be exchanged. A 4 x 2 plane
    // centred on both axes has left -2 and top 1.
    const float left = cMisc::GetLeft(wid, originIs);
    const float top = cMisc::GetTop(hei, originIs);
    return MakeRef<System::Array<Vector3>>(std::initializer_list<Vector3>{
        Vector3(left, top, 0), Vector3(left + wid, top, 0), Vector3(left, top - hei, 0),
        Vector3(left + wid, top - hei, 0)});
}

// Follows the corner order of the vertices, with v growing upwards: (0, 0, 1, 1) gives (0, 1), (1,
// 1), (0, 0), (1, 0).
Ref<System::Array<Vector2>> cObjUtil::GetUvSimplePlane(float x, float y, float width, float height) {
    return MakeRef<System::Array<Vector2>>(std::initializer_list<Vector2>{
        Vector2(x, y + height), Vector2(x + width, y + height), Vector2(x, y), Vector2(x + width, y)});
}

Ref<System::Array<Color>> cObjUtil::GetColorsSimplePlane(const Color& color) {
    return MakeRef<System::Array<Color>>(std::initializer_list<Color>{color, color, color, color});
}

// Both triangles turn the same way, so the plane faces one side as a whole; index 4 gives 4, 5, 6
// and 6, 5, 7.
Ref<System::Array<int32_t>> cObjUtil::GetTrianglesSimplePlane(int32_t index) {
    return MakeRef<System::Array<int32_t>>(
        std::initializer_list<int32_t>{index, index + 1, index + 2, index + 2, index + 1, index + 3});
}

Obj<Mesh> cObjUtil::GenMeshSimplePlane(float wid, float hei, const Ref<System::Array<Color>>& vertColors,
                                       eOriginIs originIs) {
    // The prepared arrays are shared by every plane and never changed.
    static const Ref<System::Array<int32_t>> s_simplePlaneTriangles = GetTrianglesSimplePlane(0);
    static const Ref<System::Array<Color>> s_simplePlaneColors = GetColorsSimplePlane(Color(1, 1, 1, 1));
    static const Ref<System::Array<Vector2>> s_simplePlaneUv = GetUvSimplePlane(0, 0, 1, 1);
    // The null mesh makes updateMesh create a new one per plane, so a plane can be recoloured or
    // destroyed without touching others. Without vertex colours the plane is white.
    return cMisc::updateMesh(nullptr, GetVerticesSimplePlane(wid, hei, originIs), s_simplePlaneUv,
                             s_simplePlaneTriangles, vertColors != nullptr ? vertColors : s_simplePlaneColors);
}

// mesh and mat are attached as shared, so the object uses exactly these and no copies. Either may
// be null, which leaves out its component.
Obj<GameObject> cObjUtil::GenerateObj(const System::String& name, const Obj<Material>& mat, const Obj<Mesh>& mesh) {
    Obj<GameObject> obj = GameObject::Create(name);
    obj->set_layer(eLayer::GUI3D);
    if (mesh != nullptr) {
        obj->AddComponent<MeshFilter>()->set_sharedMesh(mesh);
        // Only an unnamed mesh is named, so one reused for a second object keeps its first name;
        // "ColorPlane" gives "ColorPlane_mesh".
        if (System::String::IsNullOrEmpty(mesh->name()))
            mesh->set_name(name + System::String(u"_mesh"));
    }
    if (mat != nullptr)
        obj->AddComponent<MeshRenderer>()->set_sharedMaterial(mat);
    return obj;
}

Obj<GameObject> cObjUtil::GenerateSimplePlane(const Obj<Shader>& shader, float wid, float hei,
                                              const Ref<System::Array<Color>>& vertColors, eOriginIs originIs) {
    Obj<Material> mat = Material::Create(shader);
    return GenerateObj(MiscText(u"SimplePlane"), mat, GenMeshSimplePlane(wid, hei, vertColors, originIs));
}


Obj<GameObject> cObjUtil::GenerateColorPlane(float wid, float hei, const Color& color, eOriginIs originIs) {
    Obj<GameObject> obj = GenerateColorPlane(wid, hei, originIs);
    // The material was created for this plane alone, so colouring the shared one affects nothing
    // else and avoids an instance.
    cMisc::SetSharedMaterialColor(obj, color);
    // The material is marked for the mbTexObj to destroy; the overload without a colour adds no
    // such component, so there its release is left to the caller.
    obj->AddComponent<mbTexObj>()->set_destroyMaterial(true);
    return obj;
}

Obj<GameObject> cObjUtil::GenerateColorPlane(float wid, float hei, eOriginIs originIs) {
    Obj<Material> mat = Material::Create(Shader::Find(MiscText(u"GUI3D/Solid Color")));
    return GenerateObj(MiscText(u"ColorPlane"), mat, GenMeshSimplePlane(wid, hei, nullptr, originIs));
}

} // namespace Tovrin1::Sys
