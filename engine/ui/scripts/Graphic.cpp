/*
 * Turns a UI element's colour, material and rectangle into vertices and a material on its canvas
 * renderer, and fades that renderer's colour on request. Setters and enable, parent or size events
 * raise dirty flags and queue the graphic; Rebuild does the work later, at the PreRender stage
 * only, and redoes just the flagged half. Sibling components then get their turn to alter the
 * result through interfaces found by dynamic_cast. The registry is keyed by canvas, so the cached
 * canvas must match the one a graphic was registered under, which is why the parent and hierarchy
 * events handle both in a fixed order. Component and vertex lists are borrowed from pools and must
 * go back on each way out.
 */
#include "engine/ui/scripts/Graphic.h"

#include "engine/render/api/TextureApi.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/ui/scripts/LayoutRebuilder.h"
#include "engine/ui/scripts/ObjectPool.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine::UI {

namespace {

using ComponentList = System::Collections::Generic::List<Obj<Component>>;
using CanvasList = System::Collections::Generic::List<Obj<Canvas>>;


Obj<Material> s_DefaultUI;

} // namespace

Obj<Texture> Graphic::s_WhiteTexture;

Graphic::Graphic() = default;

// Vertex lists are handed out with room for at least 300 vertices (a quad's mesh never grows them) and come back
// cleared.
ObjectPool<VertexList>& Graphic::VboPool() {
    static ObjectPool<VertexList> s_VboPool(
        [](const Ref<VertexList>& list) {
            if (list->Capacity() < 300)
                list->set_Capacity(300);
        },
        [](const Ref<VertexList>& list) { list->Clear(); });
    return s_VboPool;
}

// Starts a tween from the renderer's present colour to the target. Nothing starts when neither
// channel group is asked for, when there is no renderer, or when all four channels already equal
// the target.
void Graphic::CrossFadeColor(const Color& targetColor, float duration, bool ignoreTimeScale, bool useAlpha,
                             bool useRGB) {
    CanvasRenderer* renderer = canvasRenderer().Get();
    if ((!useRGB && !useAlpha) || renderer == nullptr)
        return;
    const Color current = renderer->GetColor();
    if (current.r == targetColor.r && current.g == targetColor.g && current.b == targetColor.b &&
        current.a == targetColor.a)
        return;
    CoroutineTween::ColorTween tween;
    // The start is what the renderer shows now, not m_Color, so a fade begun halfway through
    // another continues from the visible colour.
    tween.m_StartColor = current;
    tween.m_TargetColor = targetColor;
    tween.m_Duration = duration;
    tween.m_IgnoreTimeScale = ignoreTimeScale;
    // CrossFadeAlpha passes useAlpha true and useRGB false with a target of (0, 0, 0, alpha); this
    // picks the Alpha mode, so the zeros in that target are not meant as a fade to black.
    tween.m_TweenMode = useRGB && useAlpha ? CoroutineTween::ColorTween::ColorTweenMode::All
                        : useRGB           ? CoroutineTween::ColorTween::ColorTweenMode::RGB
                                           : CoroutineTween::ColorTween::ColorTweenMode::Alpha;
    // Bound to the renderer, held weakly: the steps stop reaching it once it is destroyed while the tween runs.
    tween.AddOnChangedCallback(
        Events::TavroAction<Color>(renderer, [](CanvasRenderer& target, Color c) { target.SetColor(c); }));
    // Bound here rather than in the constructor: the script object has its instance ID only once attached.
    m_ColorTweenRunner.Init(this);
    m_ColorTweenRunner.StartTween(tween);
}

// The colour is written into the vertices by TemplateVertex, so a change needs new geometry but no
// material update.
void Graphic::set_color(const Color& value) {
    if (SetPropertyUtility::SetColor(m_Color, value))
        SetVerticesDirty();
}

Obj<RectTransform> Graphic::rectTransform() {
    if (!m_RectTransform)
        m_RectTransform = GetComponent<RectTransform>();
    return m_RectTransform;
}

Obj<Canvas> Graphic::canvas() {
    if (!m_Canvas)
        CacheCanvas();
    return m_Canvas;
}

Obj<CanvasRenderer> Graphic::canvasRenderer() {
    if (!m_CanvasRender)
        m_CanvasRender = GetComponent<CanvasRenderer>();
    return m_CanvasRender;
}

int32_t Graphic::depth() {
    return canvasRenderer()->absoluteDepth();
}

// One material shared by the graphics that have none of their own; it is fetched again if the
// cached reference has become null.
Obj<Material> Graphic::defaultGraphicMaterial() {
    if (!s_DefaultUI)
        s_DefaultUI = Canvas::GetDefaultCanvasMaterial();
    return s_DefaultUI;
}

Obj<Material> Graphic::material() {
    return m_Material ? m_Material : defaultMaterial();
}

void Graphic::set_material(const Obj<Material>& value) {
    if (m_Material.Get() == value.Get())
        return;
    m_Material = value;
    SetMaterialDirty();
}

Ref<ComponentList> Graphic::SiblingComponents() {
    Ref<ComponentList> list = ComponentListPool::Get();
    GetComponents<Component>(list);
    return list;
}

// Each modifier receives the result of the one before it, in component order: with modifiers A and
// B the outcome is B(A(material())). The list holds this graphic too, so a derived class that
// implements IMaterialModifier takes part in the chain.
Obj<Material> Graphic::materialForRendering() {
    Ref<ComponentList> components = SiblingComponents();
    Obj<Material> current = material();
    for (int32_t i = 0; i < components->Count(); ++i)
        if (auto* modifier = dynamic_cast<IMaterialModifier*>((*components)[i].Get()))
            current = modifier->GetModifiedMaterial(current);
    ComponentListPool::Release(components);
    return current;
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

// An inactive graphic ignores the request, here and in the two setters below; nothing is lost,
// because OnEnable dirties everything again.
void Graphic::SetLayoutDirty() {
    if (!IsActive())
        return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    if (m_OnDirtyLayoutCallback)
        m_OnDirtyLayoutCallback();
}

void Graphic::SetVerticesDirty() {
    if (!IsActive())
        return;
    m_VertsDirty = true;
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this);
    if (m_OnDirtyVertsCallback)
        m_OnDirtyVertsCallback();
}

void Graphic::SetMaterialDirty() {
    if (!IsActive())
        return;
    m_MaterialDirty = true;
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this);
    if (m_OnDirtyMaterialCallback)
        m_OnDirtyMaterialCallback();
}

// The two flags are independent: after set_color only the geometry is regenerated, and the
// material with its chain of modifiers is left alone.
void Graphic::Rebuild(CanvasUpdate update) {
    if (update != CanvasUpdate::PreRender)
        return;
    if (m_VertsDirty) {
        UpdateGeometry();
        m_VertsDirty = false;
    }
    if (m_MaterialDirty) {
        UpdateMaterial();
        m_MaterialDirty = false;
    }
}

// Collects the vertices, passes them through the sibling modifiers and gives them to the renderer.
void Graphic::UpdateGeometry() {
    Ref<VertexList> vbo = VboPool().Get();
    if (vbo->Capacity() < 300)
        vbo->set_Capacity(300);
    Obj<RectTransform> rect = rectTransform();
    if (rect) {
        const Rect r = rect->rect();
        // A zero size still generates vertices; a negative one skips OnFillVBO. The modifiers and
        // SetVertices run in either case, so an inverted rectangle replaces the old mesh with
        // whatever the modifiers make of an empty list.
        if (r.width() >= 0 && r.height() >= 0)
            OnFillVBO(vbo);
    }
    Ref<ComponentList> components = SiblingComponents();
    for (int32_t i = 0; i < components->Count(); ++i)
        if (auto* modifier = dynamic_cast<IVertexModifier*>((*components)[i].Get()))
            modifier->ModifyVertices(vbo);
    ComponentListPool::Release(components);
    canvasRenderer()->SetVertices(vbo);
    VboPool().Release(vbo);
}

void Graphic::UpdateMaterial() {
    if (IsActive())
        canvasRenderer()->SetMaterial(materialForRendering(), mainTexture());
}

UIVertex Graphic::TemplateVertex() {
    UIVertex vertex = SimpleVert();
    const Color32 c(m_Color);
    vertex.color = ColorRGBA32(c.r, c.g, c.b, c.a);
    return vertex;
}

// Adds one quad, going from the minimum corner up, across and down. For a rect at (-50, -20) sized
// 100 by 40 the positions are (-50, -20), (-50, 20), (50, 20), (50, -20), with uv (0, 0), (0, 1),
// (1, 1), (1, 0). Derived graphics override this to draw something else.
void Graphic::OnFillVBO(const Ref<VertexList>& vbo) {
    const Rect r = GetPixelAdjustedRect();
    UIVertex vertex = TemplateVertex();
    const float corners[4][4] = {{r.x(), r.y(), 0, 0},
                                 {r.x(), r.y() + r.height(), 0, 1},
                                 {r.x() + r.width(), r.y() + r.height(), 1, 1},
                                 {r.x() + r.width(), r.y(), 1, 0}};
    for (const auto& c : corners) {
        vertex.position = Vector3f(c[0], c[1], 0);
        vertex.uv0 = Vector2f(c[2], c[3]);
        vbo->Add(vertex);
    }
}

// The plain rectangle is used unless a canvas is found and it asks for pixel-perfect drawing.
Rect Graphic::GetPixelAdjustedRect() {
    Obj<Canvas> c = canvas();
    if (!c || !c->pixelPerfect())
        return rectTransform()->rect();
    return RectTransformUtility::PixelAdjustRect(rectTransform(), c);
}

Vector2 Graphic::PixelAdjustPoint(const Vector2& point) {
    Obj<Canvas> c = canvas();
    if (!c || !c->pixelPerfect())
        return point;
    return RectTransformUtility::PixelAdjustPoint(point, transform(), c);
}

// Walks from this object to the top of the hierarchy; a single canvas group or raycast filter that
// rejects the point makes the whole answer false. With no objection the point counts as a hit; the
// graphic's own rectangle is not tested here.
bool Graphic::Raycast(const Vector2& screenPoint, const Obj<Camera>& eventCamera) {
    Ref<ComponentList> components = ComponentListPool::Get();
    bool ignoreParentGroups = false;
    for (Obj<Transform> t = transform(); t; t = t->parent()) {
        t->GetComponents<Component>(components);
        for (int32_t i = 0; i < components->Count(); ++i) {
            Component* component = (*components)[i].Get();
            if (auto* group = dynamic_cast<CanvasGroup*>(component)) {
                // Once a group has asked to ignore its parents, later groups are skipped, but
                // other raycast filters further up still have their say.
                if (ignoreParentGroups)
                    continue;
                if (!group->IsRaycastLocationValid(screenPoint, eventCamera)) {
                    ComponentListPool::Release(components);
                    return false;
                }
                // Set only after the group itself has been consulted, so a group that ignores its
                // parents can still reject the point.
                if (group->ignoreParentGroups())
                    ignoreParentGroups = true;
            } else if (auto* filter = dynamic_cast<ICanvasRaycastFilter*>(component)) {
                if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) {
                    ComponentListPool::Release(components);
                    return false;
                }
            }
        }
        components->Clear();
    }
    ComponentListPool::Release(components);
    return true;
}

// Takes the first canvas the parent search returns.
void Graphic::CacheCanvas() {
    Ref<CanvasList> list = CanvasListPool::Get();
    gameObject()->GetComponentsInParent<Canvas>(false, list);
    if (list->Count() > 0)
        m_Canvas = (*list)[0];
    CanvasListPool::Release(list);
}

void Graphic::SendGraphicEnabledDisabled() {
    Ref<ComponentList> components = SiblingComponents();
    for (int32_t i = 0; i < components->Count(); ++i)
        if (auto* listener = dynamic_cast<IGraphicEnabledDisabled*>((*components)[i].Get()))
            listener->OnSiblingGraphicEnabledDisabled();
    ComponentListPool::Release(components);
}

void Graphic::OnEnable() {
    CacheCanvas();
    // Comes after CacheCanvas because the registry entry is filed under the cached canvas.
    GraphicRegistry::RegisterGraphicForCanvas(canvas(), this);
    if (!s_WhiteTexture)
        s_WhiteTexture = Obj<Texture>(Texture2D::whiteTexture());
    SetAllDirty();
    SendGraphicEnabledDisabled();
}

// Undoes OnEnable: out of the registry, out of the rebuild queue, and the renderer emptied so that
// the element stops being drawn.
void Graphic::OnDisable() {
    GraphicRegistry::UnregisterGraphicForCanvas(canvas(), this);
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
    if (Obj<CanvasRenderer> renderer = canvasRenderer())
        renderer->Clear();
    // Calls the rebuilder directly, since SetLayoutDirty does nothing once IsActive() is false.
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    SendGraphicEnabledDisabled();
}

void Graphic::OnRectTransformDimensionsChange() {
    if (!gameObject() || !gameObject()->activeInHierarchy())
        return;
    SetVerticesDirty();
    // While a layout pass is running, size changes can come from that pass itself, so the layout
    // is not marked again; the vertices are dirtied regardless.
    if (!CanvasUpdateRegistry::IsRebuildingLayout())
        SetLayoutDirty();
}

// The layout the graphic leaves is marked whatever the active state: it loses a child either way.
void Graphic::OnBeforeTransformParentChanged() {
    // Must happen while the cached canvas is still the old one; OnTransformParentChanged then
    // looks up the new canvas and registers there.
    GraphicRegistry::UnregisterGraphicForCanvas(canvas(), this);
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void Graphic::OnTransformParentChanged() {
    if (!IsActive())
        return;
    CacheCanvas();
    GraphicRegistry::RegisterGraphicForCanvas(canvas(), this);
    SetAllDirty();
}

void Graphic::OnCanvasHierarchyChanged() {
    if (!IsActive())
        return;
    // Kept because CacheCanvas overwrites m_Canvas, and the old canvas is the key needed to
    // unregister.
    Obj<Canvas> previous = m_Canvas;
    CacheCanvas();
    if (previous.Get() != m_Canvas.Get()) {
        GraphicRegistry::UnregisterGraphicForCanvas(previous, this);
        GraphicRegistry::RegisterGraphicForCanvas(canvas(), this);
    }
}

// --- GraphicRegistry ---

GraphicRegistry& GraphicRegistry::instance() {
    // Allocated and never deleted, so it remains usable by objects torn down during static
    // destruction.
    static GraphicRegistry* s_Instance = new GraphicRegistry();
    return *s_Instance;
}

// The set stores a plain pointer and does not keep the graphic alive, so a graphic has to be
// unregistered before it goes away.
void GraphicRegistry::RegisterGraphicForCanvas(const Obj<Canvas>& canvas, Graphic* graphic) {
    if (!canvas)
        return;
    instance().m_Graphics[canvas->GetInstanceID()].Add(graphic);
}

void GraphicRegistry::UnregisterGraphicForCanvas(const Obj<Canvas>& canvas, Graphic* graphic) {
    if (!canvas)
        return;
    auto& graphics = instance().m_Graphics;
    auto it = graphics.find(canvas->GetInstanceID());
    // An emptied set keeps its place in the map, so references returned by GetGraphicsForCanvas
    // stay valid.
    if (it != graphics.end())
        it->second.Remove(graphic);
}

// Returns a live reference, not a snapshot: enabling or disabling graphics changes the set under a
// caller that is iterating it. An unknown canvas yields the shared empty set, without an entry
// being made for it.
const Collections::IndexedSet<Graphic*>& GraphicRegistry::GetGraphicsForCanvas(const Obj<Canvas>& canvas) {
    static const Collections::IndexedSet<Graphic*> s_EmptyList;
    if (!canvas)
        return s_EmptyList;
    const auto& graphics = instance().m_Graphics;
    auto it = graphics.find(canvas->GetInstanceID());
    return it != graphics.end() ? it->second : s_EmptyList;
}

// --- SetPropertyUtility, Misc ---

bool SetPropertyUtility::SetColor(Color& currentValue, const Color& newValue) {
    if (currentValue.r == newValue.r && currentValue.g == newValue.g && currentValue.b == newValue.b &&
        currentValue.a == newValue.a)
        return false;
    currentValue = newValue;
    return true;
}

// Outside play mode the object is destroyed at once; in play mode destruction is deferred.
void Misc::Destroy(const Obj<Object>& obj) {
    if (!obj)
        return;
    if (!Application::isPlaying()) {
        Object::DestroyImmediate(obj);
        return;
    }
    // A game object leaves the hierarchy at once, though it is destroyed only at the deferred destruction point.
    if (const Obj<GameObject> go = obj.As<GameObject>())
        go->transform()->SetParent(Obj<Transform>());
    Object::Destroy(obj);
}

// The test is for the editor, not for play mode: when playing inside the editor this destroys at
// once, while Destroy above defers.
void Misc::DestroyImmediate(const Obj<Object>& obj) {
    if (!obj)
        return;
    // Only the editor destroys at once; the player defers (the mask and the stencil materials release theirs so).
    if (Application::isEditor())
        Object::DestroyImmediate(obj);
    else
        Object::Destroy(obj);
}

// Registers the two serialized fields; data stored under the name m_Mat is accepted for
// m_Material.
TAVRO_REGISTER_SCRIPT_CLASS(Graphic, "TavroEngine.UI", kUIAssembly) {
    klass.Field<&Graphic::m_Material>().Attribute("TavroEngine.SerializeField").Attribute("TavroEngine.Serialization.FormerlySerializedAsAttribute", {ScriptValue::FromString(System::String(u"m_Mat"))});
    klass.Field<&Graphic::m_Color>().Attribute("TavroEngine.SerializeField");
}

} // namespace TavroEngine::UI
