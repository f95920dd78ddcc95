/*
 * Builds coloured quads from a texture or a material. Both GenerateObj overloads settle the size
 * and colour, then meet in build, which makes the mesh, the object and its mbTexObj. Whether the
 * material was made here travels along as destroyMaterial and decides what OnDestroy frees. Setup
 * fills the default corner colours before it creates the default instance, because the constructor
 * copies them.
 */
#include "game/sys/cTexObj.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "game/sys/cMisc.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Sys {

using TavroEngine::GameObject;
using TavroEngine::Material;

void cTexObj::init(const Obj<TavroEngine::Shader>& shader, const std::vector<Color>& vertColors) {
    SetShader(shader);
    SetVertColors(vertColors);
}

void cTexObj::SetShader(const Obj<TavroEngine::Shader>& shader) {
    m_shader = shader != nullptr ? shader : cMisc::GetGUIShader();
}

void cTexObj::SetVertColors(const std::vector<Color>& vertColors) {
    // Corners not given keep their default: after Setup, two colours replace corners 0 and 1 and
    // leave 2 and 3 white. Before Setup the defaults are empty, so the size test in the loop
    // stores nothing.
    m_vertColors = s_defaultVertColors;
    for (size_t i = 0; i < vertColors.size() && i < 4 && i < m_vertColors.size(); ++i)
        m_vertColors[i] = vertColors[i];
}

Obj<GameObject> cTexObj::GenerateObj(const Obj<TavroEngine::Texture>& tex, float wid, float hei, Color color,
                                     eOriginIs originIs) {
    if (tex == nullptr)
        return nullptr;
    // Width and height are filled independently, without keeping proportions: 0 by 50 with a 128
    // by 64 texture gives 128 by 50.
    if (wid <= 0)
        wid = float(tex->width());
    if (hei <= 0)
        hei = float(tex->height());
    Obj<Material> mat = Material::Create(m_shader);
    mat->set_mainTexture(tex);
    mat->set_color(color);
    return build(mat, wid, hei, true, originIs);
}

Obj<GameObject> cTexObj::GenerateObj(const Obj<Material>& mat, float wid, float hei, Color color, eOriginIs originIs) {
    if (mat == nullptr)
        return nullptr;
    if (wid <= 0 || hei <= 0) {
        // A material without a main texture leaves the sizes as they were passed.
        if (Obj<TavroEngine::Texture> tex = mat->mainTexture()) {
            if (wid <= 0)
                wid = float(tex->width());
            if (hei <= 0)
                hei = float(tex->height());
        }
    }
    mat->set_color(color);
    return build(mat, wid, hei, false, originIs);
}

Obj<GameObject> cTexObj::build(const Obj<Material>& mat, float wid, float hei, bool destroyMaterial,
                               eOriginIs originIs) {
    // No corner colours (before Setup) is a white plane.
    Ref<System::Array<Color>> colors;
    if (!m_vertColors.empty()) {
        colors = MakeRef<System::Array<Color>>(int32_t(m_vertColors.size()));
        std::copy(m_vertColors.begin(), m_vertColors.end(), colors->begin());
    }
    Obj<GameObject> obj =
        cObjUtil::GenerateObj(System::String(u"TexObj"), mat, cObjUtil::GenMeshSimplePlane(wid, hei, colors, originIs));
    obj->AddComponent<mbTexObj>()->set_destroyMaterial(destroyMaterial);
    return obj;
}

void cTexObj::Setup() {
    s_defaultVertColors.assign(4, Color(1, 1, 1, 1));
    s_default = MakeRef<cTexObj>();
}

void cTexObj::Remove() {
    s_defaultVertColors.clear();
    s_default = nullptr;
}

} // namespace Tovrin1::Sys

void mbTexObj::OnDestroy() {
    Tovrin1::Sys::cMisc::DestroyMesh(Obj<TavroEngine::Component>(this));
    // A material handed in by the caller may be in use elsewhere, so it is left alone.
    if (m_destroyMaterial)
        Tovrin1::Sys::cMisc::DestroyMaterial(Obj<TavroEngine::Component>(this));
}

TAVRO_REGISTER_SCRIPT_CLASS(mbTexObj, "Tovrin1.Sys", "Tovrin1.dll") {}
