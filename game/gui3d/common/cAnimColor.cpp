#include "game/gui3d/common/cAnimColor.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Component.h"
#include "game/sys/cMeshMaker.h"
#include "game/sys/cMisc.h"

namespace Tovrin1::Common {

using TavroEngine::Color;
using TavroEngine::Component;
using TavroEngine::Material;

bool SameColor(const Color& a, const Color& b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al < 9.9999994e-11f;
}

// ---- cAnimMaterialColor ----

void cAnimMaterialColor::Start(const Obj<Component>& comp) {
    w_materialColor = Color(0, 0, 0, 0);
    m_materials.clear();
    Ref<System::Array<Obj<TavroEngine::Renderer>>> renderers = comp->GetComponentsInChildren<TavroEngine::Renderer>();
    for (const Obj<TavroEngine::Renderer>& r : *renderers) {
        if (r == nullptr)
            continue;
        // The renderer's own copies, made by the engine when first asked for.
        Ref<System::Array<Obj<Material>>> copies = r->materials();
        if (copies == nullptr)
            continue;
        for (const Obj<Material>& m : *copies)
            if (m != nullptr)
                m_materials.push_back(m);
    }
}

void cAnimMaterialColor::Update(const Color& materialColor) {
    if (SameColor(materialColor, w_materialColor))
        return;
    w_materialColor = materialColor;
    for (const Obj<Material>& m : m_materials)
        if (m != nullptr)
            m->set_color(materialColor);
}

void cAnimMaterialColor::OnDestroy(const Obj<Component>& comp) {
    // Only the renderers' own copies: a renderer under the owner that was never tinted (inactive at Start, or added
    // after it) still draws with its shared material, which other objects draw with too (an atlas's).
    Sys::cMisc::DestroyMaterialInstances(comp);
    m_materials.clear();
}

// ---- cAnimMeshColor ----

void cAnimMeshColor::Start(const Obj<Component>& comp) {
    w_materialColor = Color(2, 3, 4, 0);
    m_meshes.clear();
    Ref<System::Array<Obj<TavroEngine::MeshFilter>>> filters =
        comp->GetComponentsInChildren<TavroEngine::MeshFilter>(true);
    for (const Obj<TavroEngine::MeshFilter>& f : *filters) {
        if (f == nullptr || f->sharedMesh() == nullptr)
            continue;
        // The filter's own copy (made on first request), so shared meshes stay as they are.
        m_meshes.push_back(MakeRef<Sys::cMesh>(f->mesh()));
    }
}

void cAnimMeshColor::Update(const Color& materialColor) {
    if (SameColor(materialColor, w_materialColor))
        return;
    w_materialColor = materialColor;
    for (const Ref<Sys::cMesh>& mesh : m_meshes) {
        if (mesh->p_mesh == nullptr)
            continue; // freed by its object meanwhile
        mesh->SetColor(materialColor);
        mesh->Update();
    }
}

void cAnimMeshColor::OnDestroy(const Obj<Component>& comp) {
    // Only the copies made at Start are destroyed: a filter hung under the owner later still holds a mesh that
    // other objects may draw with (an atlas part's quad). Every filter is cleared all the same.
    for (const Ref<Sys::cMesh>& mesh : m_meshes)
        if (mesh->p_mesh != nullptr)
            TavroEngine::Object::DestroyImmediate(mesh->p_mesh);
    const Ref<System::Array<Obj<TavroEngine::MeshFilter>>> filters =
        comp->GetComponentsInChildren<TavroEngine::MeshFilter>(true);
    for (int32_t i = 0; filters != nullptr && i < filters->Length(); ++i)
        if (const Obj<TavroEngine::MeshFilter>& f = (*filters)[i]; f != nullptr && f->sharedMesh() != nullptr)
            f->set_sharedMesh(nullptr);
    m_meshes.clear();
}

// ---- cAnimButtonTex ----

void cAnimButtonTex::Start(const Obj<Material>& mat, std::vector<TavroEngine::Vector2> texOffset) {
    m_texOffset = std::move(texOffset);
    m_material = mat;
    m_texIs = -1;
}

void cAnimButtonTex::Update(bool texIsTouch) {
    const int32_t look = m_texIsDisable ? DISABLED : texIsTouch ? TOUCHED : NORMAL;
    if (look != m_texIs)
        setTex(look);
}

void cAnimButtonTex::setTex(int32_t look) {
    m_texIs = look;
    if (look >= 0 && size_t(look) < m_texOffset.size() && m_material != nullptr)
        m_material->set_mainTextureOffset(m_texOffset[size_t(look)]);
}

} // namespace Tovrin1::Common
