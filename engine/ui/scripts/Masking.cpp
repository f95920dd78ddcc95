/*
 * Builds the materials that make stencil masking work and keeps them in step with the hierarchy.
 * When a mask is switched on or off it dirties its own graphic and tells the maskable components
 * below it, which drop their cached stencil copy and mark their state stale. Nothing is recomputed
 * then: the next read of a graphic's material counts the enabled masks above it, turns that depth
 * into a stencil value and takes a counted copy from one shared list. Each copy taken must be
 * given back once, or its count never reaches zero.
 */
#include "engine/ui/scripts/Masking.h"

#include <algorithm>
#include <string>

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/script/api/Debug.h"
#include "engine/script/api/GameObject.h"
#include "engine/ui/scripts/CanvasMaterials.h"
#include "engine/ui/scripts/ObjectPool.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine::UI {

namespace {
using ComponentList = System::Collections::Generic::List<Obj<Component>>;

System::String MaterialName(const Obj<Material>& material) {
    return material ? material->name() : System::String(u"null");
}

// The material's own text form (name and type), as a material joined into a text reads.
System::String MaterialText(const Obj<Material>& material) {
    // Null reads as empty text here, while MaterialName spells it out as "null".
    return material ? material->ToString() : System::String(u"");
}

System::String Concat(std::initializer_list<System::String> parts) {
    System::String result(u"");
    for (const System::String& part : parts)
        result = System::String::Concat(result, part);
    return result;
}
} // namespace

// --- StencilMaterial ---

std::vector<StencilMaterial::MatEntry>& StencilMaterial::List() {
    static std::vector<MatEntry> s_List;
    return s_List;
}

// Returns null, which callers take as "use the base material", for a stencil value of 0 or less, a
// null base or a base without _Stencil. Otherwise the caller holds one count on the result and
// owes one Remove.
Obj<Material> StencilMaterial::Add(const Obj<Material>& baseMat, int32_t stencilID) {
    if (stencilID <= 0 || !baseMat)
        return Obj<Material>();
    if (!CanvasMaterials::HasProperty(baseMat, "_Stencil")) {
        Debug::LogWarning(Concat({System::String(u"Material "), baseMat->name(),
                                  System::String(u" doesn't have stencil properties")}),
                          baseMat);
        return Obj<Material>();
    }
    for (MatEntry& entry : List()) {
        // Two graphics with the same base and stencil value 3 share one entry with a count of 2. A
        // match returns the existing copy as it is, so it is not refreshed from the base.
        if (entry.baseMat.Get() == baseMat.Get() && entry.stencilID == stencilID) {
            ++entry.count;
            return entry.customMat;
        }
    }
    MatEntry entry;
    entry.count = 1;
    entry.baseMat = baseMat;
    entry.customMat = CanvasMaterials::Copy(
        baseMat, Concat({System::String(u"Stencil "), System::String::FromUTF8(std::to_string(stencilID)), System::String(u" ("),
                         baseMat->name(), System::String(u")")}));
    entry.stencilID = stencilID;
    if (CanvasMaterials::HasProperty(baseMat, "_StencilComp"))
        CanvasMaterials::SetFloat(entry.customMat, "_StencilComp", 3);
    CanvasMaterials::SetFloat(entry.customMat, "_Stencil", float(stencilID));
    List().push_back(entry);
    return entry.customMat;
}

// Gives back one count. The copy is destroyed with its last holder: from a count of 2, the first
// call leaves 1 and the second destroys the material and erases the entry. Null, or a material
// that is not in the list, is ignored.
void StencilMaterial::Remove(const Obj<Material>& customMat) {
    if (!customMat)
        return;
    std::vector<MatEntry>& list = List();
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const MatEntry& entry) { return entry.customMat.Get() == customMat.Get(); });
    if (it == list.end())
        return;
    if (--it->count == 0) {
        Misc::DestroyImmediate(it->customMat);
        list.erase(it);
    }
}

// --- MaskableGraphic ---

void MaskableGraphic::set_maskable(bool value) {
    if (value == m_Maskable)
        return;
    m_Maskable = value;
    m_ShouldRecalculate = true;
    SetMaterialDirty();
}

// Counts ancestors, starting at the parent, so a mask on the graphic's own object does not count
// towards its depth.
int32_t MaskableGraphic::GetStencilForGraphic() {
    int32_t depth = 0;
    Ref<ComponentList> components = ComponentListPool::Get();
    for (Obj<Transform> t = transform()->parent(); t; t = t->parent()) {
        t->GetComponents<Component>(components);
        for (int32_t i = 0; i < components->Count(); ++i) {
            auto* mask = dynamic_cast<IMask*>((*components)[i].Get());
            if (mask != nullptr && mask->MaskEnabled()) {
                // The break makes an object count once however many enabled masks it carries. The
                // limit of 8 keeps the value built from the depth within 8 bits.
                depth = std::clamp(depth + 1, 0, 8);
                break;
            }
        }
        components->Clear();
    }
    ComponentListPool::Release(components);
    return depth;
}

void MaskableGraphic::UpdateInternalState() {
    if (!m_ShouldRecalculate)
        return;
    m_StencilValue = GetStencilForGraphic();
    m_IncludeForMasking = false;
    if (m_Maskable) {
        Ref<ComponentList> components = ComponentListPool::Get();
        for (Obj<Transform> t = transform()->parent(); t && !m_IncludeForMasking; t = t->parent()) {
            t->GetComponents<Component>(components);
            // Disabled masks count here, unlike in GetStencilForGraphic, so this flag can be true
            // while the depth is 0.
            for (int32_t i = 0; i < components->Count(); ++i)
                if (dynamic_cast<IMask*>((*components)[i].Get()) != nullptr)
                    m_IncludeForMasking = true;
            components->Clear();
        }
        ComponentListPool::Release(components);
    }
    m_ShouldRecalculate = false;
}

Obj<Material> MaskableGraphic::material() {
    UpdateInternalState();
    if (m_IncludeForMasking) {
        // The copy is kept until ClearMaskMaterial, so a changed depth takes effect only after
        // that call. Depth 2 gives (1 << 2) - 1 = 3 and depth 8 gives 255. Depth 0 gives 0, for
        // which Add returns null and the graphic's own material is used.
        if (!m_MaskMaterial)
            m_MaskMaterial = StencilMaterial::Add(Graphic::material(), (1 << m_StencilValue) - 1);
        if (m_MaskMaterial)
            return m_MaskMaterial;
    }
    return Graphic::material();
}

void MaskableGraphic::ParentMaskStateChanged() {
    m_ShouldRecalculate = true;
    SetMaterialDirty();
}

// Dropping the copy here makes the next material() call ask for one that fits the current base
// material and depth.
void MaskableGraphic::SetMaterialDirty() {
    Graphic::SetMaterialDirty();
    ClearMaskMaterial();
}

void MaskableGraphic::ClearMaskMaterial() {
    // The handle is reset right after the Remove, so that a second clear, say a dirtying followed
    // by OnDisable, does not give back a count twice.
    StencilMaterial::Remove(m_MaskMaterial);
    m_MaskMaterial = Obj<Material>();
}

void MaskableGraphic::OnEnable() {
    Graphic::OnEnable();
    m_ShouldRecalculate = true;
}

void MaskableGraphic::OnDisable() {
    Graphic::OnDisable();
    ClearMaskMaterial();
}

void MaskableGraphic::OnTransformParentChanged() {
    Graphic::OnTransformParentChanged();
    m_ShouldRecalculate = true;
}

// --- Mask ---

Obj<Graphic> Mask::graphic() {
    if (!m_Graphic)
        m_Graphic = GetComponent<Graphic>();
    return m_Graphic;
}

Obj<RectTransform> Mask::rectTransform() {
    if (!m_RectTransform)
        m_RectTransform = GetComponent<RectTransform>();
    return m_RectTransform;
}

void Mask::set_showMaskGraphic(bool value) {
    if (value == m_ShowMaskGraphic)
        return;
    m_ShowMaskGraphic = value;
    if (Obj<Graphic> g = graphic())
        g->SetMaterialDirty();
}

bool Mask::IsRaycastLocationValid(const Vector2& screenPoint, const Obj<Camera>& eventCamera) {
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera);
}

void Mask::ClearCachedMaterial() {
    Misc::DestroyImmediate(m_RenderMaterial);
    m_RenderMaterial = Obj<Material>();
}

// Makes a private copy for this mask, not a shared one. The previous copy is destroyed first, so a
// material returned earlier must not be used after the next call. An inactive mask passes the base
// through unchanged.
Obj<Material> Mask::GetModifiedMaterial(const Obj<Material>& baseMaterial) {
    ClearCachedMaterial();
    if (!IsActive())
        return baseMaterial;
    m_RenderMaterial =
        CanvasMaterials::Copy(baseMaterial, Concat({System::String(u"Mask  ("), MaterialName(baseMaterial),
                                                    System::String(u")")}));
    if (CanvasMaterials::HasProperty(m_RenderMaterial, "_ColorMask"))
        CanvasMaterials::SetFloat(m_RenderMaterial, "_ColorMask", m_ShowMaskGraphic ? 15.0f : 0.0f);
    else
        Debug::LogWarning(Concat({System::String(u"Material "), MaterialText(baseMaterial),
                                  System::String(u" doesn't have color mask")}),
                          baseMaterial);
    return m_RenderMaterial;
}

// Must run after the active state has changed, since it reads IsActive() for the renderer's mask
// flag.
void Mask::NotifyMaskStateChanged() {
    if (Obj<Graphic> g = graphic()) {
        g->canvasRenderer()->set_isMask(IsActive());
        g->SetMaterialDirty();
    }
    Ref<ComponentList> components = ComponentListPool::Get();
    GetComponentsInChildren<Component>(false, components);
    Obj<GameObject> own = gameObject();
    for (int32_t i = 0; i < components->Count(); ++i) {
        Obj<Component> component = (*components)[i];
        // Components on the mask's own object are skipped because depth is counted from the parent
        // up: this mask does not alter their stencil value.
        if (!component || component->gameObject().Get() == own.Get())
            continue;
        if (auto* maskable = dynamic_cast<IMaskable*>(component.Get()))
            maskable->ParentMaskStateChanged();
    }
    ComponentListPool::Release(components);
}

void Mask::OnEnable() {
    NotifyMaskStateChanged();
}

void Mask::OnDisable() {
    ClearCachedMaterial();
    NotifyMaskStateChanged();
}

TAVRO_REGISTER_SCRIPT_CLASS(MaskableGraphic, "TavroEngine.UI", kUIAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(Mask, "TavroEngine.UI", kUIAssembly) {
    klass.Field<&Mask::m_ShowMaskGraphic>().Attribute("TavroEngine.SerializeField").Attribute("TavroEngine.Serialization.FormerlySerializedAsAttribute", {ScriptValue::FromString(System::String(u"m_ShowGraphic"))});
}

} // namespace TavroEngine::UI
