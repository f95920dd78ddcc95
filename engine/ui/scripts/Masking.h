#pragma once

#include <vector>

#include "engine/ui/scripts/Graphic.h"

// Masking through the stencil buffer: a Mask marks its graphic's canvas renderer as a mask (the native side writes
// and clears its stencil bit) and switches its graphic's colour writes on or off; a MaskableGraphic under enabled
// masks renders with a shared stencil-testing copy of its material, made and counted by StencilMaterial.
namespace TavroEngine::UI {

class IMask {
public:
    virtual ~IMask() = default;
    virtual bool MaskEnabled() = 0;
};
class IMaskable {
public:
    virtual ~IMaskable() = default;
    virtual void ParentMaskStateChanged() = 0;
};

// The shared stencil variants of base materials, one per (base material, stencil value), counted by holder.
class StencilMaterial {
public:
    struct MatEntry {
        Obj<Material> baseMat;
        Obj<Material> customMat;
        int32_t count = 0;
        int32_t stencilID = 0;
    };
    static Obj<Material> Add(const Obj<Material>& baseMat, int32_t stencilID);
    static void Remove(const Obj<Material>& customMat);
    static const std::vector<MatEntry>& Entries() { return List(); }

private:
    static std::vector<MatEntry>& List();
};

class MaskableGraphic : public Graphic, public IMaskable {
    TAVRO_SCRIPT_CLASS(MaskableGraphic, Graphic)

    bool maskable() const { return m_Maskable; }
    void set_maskable(bool value);
    Obj<Material> material() override;
    void set_material(const Obj<Material>& value) override { Graphic::set_material(value); }
    void ParentMaskStateChanged() override;
    void SetMaterialDirty() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

    int32_t stencilValue() const { return m_StencilValue; }

protected:
    bool m_Maskable = true;
    bool m_ShouldRecalculate = true;

private:
    void UpdateInternalState();
    int32_t GetStencilForGraphic();
    void ClearMaskMaterial();

    Obj<Material> m_MaskMaterial;
    bool m_IncludeForMasking = false;
    int32_t m_StencilValue = 0;
};

class Mask : public EventSystems::UIBehaviour,
             public IGraphicEnabledDisabled,
             public IMaterialModifier,
             public IMask,
             public ICanvasRaycastFilter {
    TAVRO_SCRIPT_CLASS(Mask, UIBehaviour)

    bool m_ShowMaskGraphic = true;

    Obj<Graphic> graphic();
    Obj<RectTransform> rectTransform();
    bool showMaskGraphic() const { return m_ShowMaskGraphic; }
    void set_showMaskGraphic(bool value);
    bool MaskEnabled() override { return IsActive() && graphic(); }
    void OnSiblingGraphicEnabledDisabled() override { NotifyMaskStateChanged(); }
    bool IsRaycastLocationValid(const Vector2& screenPoint, const Obj<Camera>& eventCamera) override;
    Obj<Material> GetModifiedMaterial(const Obj<Material>& baseMaterial) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void NotifyMaskStateChanged();
    void ClearCachedMaterial();

    Obj<Material> m_RenderMaterial;
    Obj<Graphic> m_Graphic;
    Obj<RectTransform> m_RectTransform;
};

} // namespace TavroEngine::UI
