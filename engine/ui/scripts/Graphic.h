#pragma once

#include <functional>
#include <unordered_map>

#include "engine/script/api/Color.h"
#include "engine/script/api/RectTransform.h"
#include "engine/ui/api/CanvasScripting.h"
#include "engine/ui/scripts/CanvasUpdateRegistry.h"
#include "engine/ui/scripts/ColorTween.h"
#include "engine/ui/scripts/ObjectPool.h"
#include "engine/ui/scripts/UIBehaviour.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/List.h"

// Graphic: the abstract base of every canvas element that draws (images, text). It owns the colour and material,
// raises its geometry and material flags and queues itself with the canvas update registry; at the PreRender stage
// it regenerates its vertices (OnFillVBO), lets sibling vertex and material modifiers rewrite them and hands both to
// its canvas renderer. GraphicRegistry keeps, per canvas, the graphics enabled under it (for raycasting).
namespace TavroEngine::UI {

using VertexList = System::Collections::Generic::List<UIVertex>;

// Sibling components that rewrite a graphic's vertices or material, or want to know when it is enabled or
// disabled, and components that filter raycasts.
class IVertexModifier {
public:
    virtual ~IVertexModifier() = default;
    virtual void ModifyVertices(const Ref<VertexList>& verts) = 0;
};
class IMaterialModifier {
public:
    virtual ~IMaterialModifier() = default;
    virtual Obj<Material> GetModifiedMaterial(const Obj<Material>& baseMaterial) = 0;
};
class IGraphicEnabledDisabled {
public:
    virtual ~IGraphicEnabledDisabled() = default;
    virtual void OnSiblingGraphicEnabledDisabled() = 0;
};

class Graphic : public EventSystems::UIBehaviour, public ICanvasElement {
    TAVRO_SCRIPT_CLASS(Graphic, UIBehaviour)

    using Callback = System::Delegate<void()>;

    Graphic();

    Obj<Material> m_Material;
    Color m_Color = Color(1, 1, 1, 1);

    Color color() const { return m_Color; }
    void set_color(const Color& value);
    Obj<RectTransform> rectTransform();
    Obj<Canvas> canvas();
    Obj<CanvasRenderer> canvasRenderer();
    int32_t depth();
    static Obj<Material> defaultGraphicMaterial();
    // The pool the vertex lists of OnFillVBO come from.
    static ObjectPool<VertexList>& VboPool();
    virtual Obj<Material> defaultMaterial() { return defaultGraphicMaterial(); }
    virtual Obj<Material> material();
    virtual void set_material(const Obj<Material>& value);
    virtual Obj<Material> materialForRendering();
    // The texture the renderer samples: the engine's white texture unless a derived graphic has its own. Sent
    // explicitly so that a custom material's own main texture never shows through an untextured element.
    virtual Obj<Texture> mainTexture() { return s_WhiteTexture; }

    virtual void SetAllDirty();
    virtual void SetLayoutDirty();
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    void Rebuild(CanvasUpdate update) override;
    virtual void UpdateGeometry();
    virtual void UpdateMaterial();
    virtual void OnFillVBO(const Ref<VertexList>& vbo);
    virtual void SetNativeSize() {}
    virtual bool Raycast(const Vector2& screenPoint, const Obj<Camera>& eventCamera);

    // Fades the canvas renderer's colour (never m_Color) toward the target; alpha only or colour only as asked.
    void CrossFadeColor(const Color& targetColor, float duration, bool ignoreTimeScale, bool useAlpha) {
        CrossFadeColor(targetColor, duration, ignoreTimeScale, useAlpha, true);
    }
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
        CrossFadeColor(Color(0, 0, 0, alpha), duration, ignoreTimeScale, true, false);
    }

    Rect GetPixelAdjustedRect();
    Vector2 PixelAdjustPoint(const Vector2& point);

    void RegisterDirtyLayoutCallback(const Callback& action) { m_OnDirtyLayoutCallback += action; }
    void UnregisterDirtyLayoutCallback(const Callback& action) { m_OnDirtyLayoutCallback -= action; }
    void RegisterDirtyVerticesCallback(const Callback& action) { m_OnDirtyVertsCallback += action; }
    void UnregisterDirtyVerticesCallback(const Callback& action) { m_OnDirtyVertsCallback -= action; }
    void RegisterDirtyMaterialCallback(const Callback& action) { m_OnDirtyMaterialCallback += action; }
    void UnregisterDirtyMaterialCallback(const Callback& action) { m_OnDirtyMaterialCallback -= action; }

    // ICanvasElement
    Obj<Transform> transform_() override { return transform(); }
    bool IsDestroyed() override { return UIBehaviour::IsDestroyed(); }
    System::String ElementName() override { return ToString(); }
    System::Object* ElementObject() override { return this; }

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnBeforeTransformParentChanged() override;
    void OnTransformParentChanged() override;
    void OnDidApplyAnimationProperties() override { SetAllDirty(); }
    void OnCanvasHierarchyChanged() override;

    bool verticesDirty() const { return m_VertsDirty; }
    bool materialDirty() const { return m_MaterialDirty; }

protected:
    // The template of generated vertices: UIVertex.simpleVert with this graphic's colour.
    UIVertex TemplateVertex();
    // The components of this game object (pooled list, released by the caller).
    Ref<System::Collections::Generic::List<Obj<Component>>> SiblingComponents();

    // Fetched by OnEnable while it compares equal to null.
    static Obj<Texture> s_WhiteTexture;

private:
    void CrossFadeColor(const Color& targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB);
    void CacheCanvas();
    void SendGraphicEnabledDisabled();

    Obj<RectTransform> m_RectTransform;
    Obj<CanvasRenderer> m_CanvasRender;
    Obj<Canvas> m_Canvas;
    bool m_VertsDirty = false;
    bool m_MaterialDirty = false;
    Callback m_OnDirtyLayoutCallback, m_OnDirtyVertsCallback, m_OnDirtyMaterialCallback;
    CoroutineTween::TweenRunner<CoroutineTween::ColorTween> m_ColorTweenRunner;
};

// Per canvas (by instance ID), the graphics enabled under it. One instance, made on first use; the static
// operations act on it.
class GraphicRegistry {
public:
    static GraphicRegistry& instance();
    static void RegisterGraphicForCanvas(const Obj<Canvas>& canvas, Graphic* graphic);
    static void UnregisterGraphicForCanvas(const Obj<Canvas>& canvas, Graphic* graphic);
    static const Collections::IndexedSet<Graphic*>& GetGraphicsForCanvas(const Obj<Canvas>& canvas);

private:
    GraphicRegistry() = default;
    std::unordered_map<int32_t, Collections::IndexedSet<Graphic*>> m_Graphics;
};

// The change test of every UI property setter: stores the new value and answers true only on a real change.
struct SetPropertyUtility {
    static bool SetColor(Color& currentValue, const Color& newValue);
    template <class T> static bool SetStruct(T& currentValue, const T& newValue) {
        if constexpr (std::is_floating_point_v<T>) {
            if ((currentValue != currentValue && newValue != newValue) || currentValue == newValue)
                return false;
        } else if (currentValue == newValue) {
            return false;
        }
        currentValue = newValue;
        return true;
    }
    // Engine objects compare by engine-object equality (a dead reference counts as null). Only a stored
    // reference can answer for the comparison: a stored null takes any object, a dead one included.
    template <class T> static bool SetClass(Obj<T>& currentValue, const Obj<T>& newValue) {
        const bool storedNull = currentValue.GetInstanceID() == 0;
        if (storedNull && newValue.GetInstanceID() == 0)
            return false;
        if (!storedNull &&
            ((!currentValue && !newValue) || (currentValue && newValue && currentValue.Get() == newValue.Get())))
            return false;
        currentValue = newValue;
        return true;
    }
    // Other script objects compare by their own Equals (identity unless the class says otherwise).
    template <class T> static bool SetClass(Ref<T>& currentValue, const Ref<T>& newValue) {
        if (currentValue == nullptr && newValue == nullptr)
            return false;
        if (currentValue != nullptr && currentValue->Equals(newValue.Get()))
            return false;
        currentValue = newValue;
        return true;
    }
    // Callbacks have no equality of their own: any callback replaces the stored one; only none for none is no
    // change.
    template <class F> static bool SetClass(std::function<F>& currentValue, std::function<F> newValue) {
        if (!currentValue && !newValue)
            return false;
        currentValue = std::move(newValue);
        return true;
    }
};

struct Misc {
    static void Destroy(const Obj<Object>& obj);
    static void DestroyImmediate(const Obj<Object>& obj);
};

} // namespace TavroEngine::UI
