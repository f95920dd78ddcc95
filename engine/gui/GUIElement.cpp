/*
 * Draws screen-space GUI elements for a camera and finds the one under a point. Elements enter the
 * shared registry by instance ID through pending requests, which RenderGUILayer applies before it
 * sorts the elements by local z and draws those in the camera's culling mask. HitTest walks the
 * same registry without applying requests, so it sees the set as the last draw left it. GUIText
 * takes its size and anchor offset from one layout step for both drawing and hit testing, which
 * keeps the visible text and its rectangle together; a change to the placement maths in one has to
 * be repeated in the other.
 */
#include "engine/gui/GUIElement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log/Log.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gui/GUIDrawing.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/shaders/Material.h"
#include "engine/text/Font.h"
#include "engine/text/FontFaces.h"
#include "engine/text/TextMeshGenerator.h"

namespace {

// Made by the first GetGUIElementRegistry call and deleted by GUILayer::CleanupClass. A call after
// that creates a new, empty registry, so references to the old one must not be kept.
GUIElementRegistry* gGUIElementRegistry = nullptr;

// Looks only on the behaviour's own game object; null when there is no game object or no camera on
// it. The static_cast relies on the lookup being by Camera's own class ID.
Camera* CameraOf(const Behaviour& behaviour) {
    GameObject* gameObject = behaviour.GetGameObject();
    if (gameObject == nullptr)
        return nullptr;
    Component* component = gameObject->QueryComponentExactClassID(Camera::kClassID);
    return static_cast<Camera*>(component);
}

// Drawing and hit testing both order by this value. It is the z relative to the parent, so moving
// a parent in depth does not reorder its children; without a transform the depth is 0.
float LocalDepth(const GUIElement& element) {
    GameObject* gameObject = element.GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    return transform != nullptr ? transform->GetLocalPosition().z : 0.0f;
}

// The test against 32 comes before the shift, since shifting a 32-bit value by 32 or more is
// undefined. Layer 5, for example, tests mask bit 0x20.
bool InMask(const GUIElement& element, uint32_t mask) {
    GameObject* gameObject = element.GetGameObject();
    return gameObject != nullptr && gameObject->GetLayer() < 32 && (mask & (1u << gameObject->GetLayer())) != 0;
}

Rectf CameraPixelRect(const Camera& camera) {
    const CameraRect r = camera.GetScreenViewportRect();
    return Rectf(r.x, r.y, r.width, r.height);
}

// Elements place themselves, and are hit, in window pixels: the render window's size, whatever size the screen
// reports meanwhile (a resolution change not yet applied).
Vector2f WindowPixelSize() {
    const CameraRect& window = GetRenderManager().GetWindowRect();
    return Vector2f(window.width, window.height);
}

void DrawCameraGUILayer(Camera& camera) {
    GameObject* gameObject = camera.GetGameObject();
    if (gameObject == nullptr)
        return;
    auto* layer = static_cast<GUILayer*>(gameObject->QueryComponent(GUILayer::kClassID));
    if (layer != nullptr && layer->GetEnabled())
        layer->RenderGUILayer();
}

} // namespace

GUIElementRegistry& GetGUIElementRegistry() {
    if (gGUIElementRegistry == nullptr)
        gGUIElementRegistry = new GUIElementRegistry();
    return *gGUIElementRegistry;
}

// Inserting an ID already present or erasing one that is absent changes nothing, so repeated
// requests do no harm. Clearing the map afterwards keeps old requests from being replayed over
// newer ones.
void GUIElementRegistry::ApplyPendingChanges() {
    for (const auto& [id, add] : m_Pending) {
        if (add)
            m_Elements.insert(id);
        else
            m_Elements.erase(id);
    }
    m_Pending.clear();
}

// --- GUIElement ----------------------------------------------------------------------------------------------------

GUIElement::GUIElement(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
GUIElement::~GUIElement() = default;

// Registers the instance ID and not the pointer, so the registry never holds a dangling element;
// users resolve the ID each time and skip what does not resolve.
void GUIElement::AddToManager() {
    GetGUIElementRegistry().RequestAdd(GetInstanceID());
}

void GUIElement::RemoveFromManager() {
    GetGUIElementRegistry().RequestRemove(GetInstanceID());
}

// With x = 10 and width = 20, points from 10 up to but not including 30 hit, so two touching
// rectangles never both claim a point. An empty rectangle, as GUIText returns without text, is
// never hit.
bool GUIElement::HitTest(const Vector2f& point, const Rectf& cameraRect) {
    const Rectf r = GetScreenRect(cameraRect);
    return point.x >= r.x && point.x < r.x + r.width && point.y >= r.y && point.y < r.y + r.height;
}

// --- GUILayer ------------------------------------------------------------------------------------------------------

GUILayer::GUILayer(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
GUILayer::~GUILayer() = default;

// The call is made for its side effect: it creates the registry before elements ask for it.
void GUILayer::InitializeClass() {
    GetGUIElementRegistry();
}

void GUILayer::CleanupClass() {
    delete gGUIElementRegistry;
    gGUIElementRegistry = nullptr;
}

// Pending changes are applied first, even if the layer then turns out to have no camera, so the
// element set is current for later hit tests too.
void GUILayer::RenderGUILayer() {
    GUIElementRegistry& registry = GetGUIElementRegistry();
    registry.ApplyPendingChanges();
    if (registry.Elements().empty())
        return;
    // An element registered but unloaded since is read again, as any reference would be; one that is gone drops.
    std::vector<GUIElement*> elements;
    // Enabling or disabling an element during this loop only writes to the pending map, so the set
    // being walked stays unchanged.
    for (int32_t id : registry.Elements())
        if (auto* element = dynamic_cast<GUIElement*>(PPtrResolve(id)))
            elements.push_back(element);
    // Lower z is drawn first and higher z ends up on top. The set iterates in ascending ID order
    // and the sort is stable, so elements of equal depth keep a fixed order from frame to frame.
    std::stable_sort(elements.begin(), elements.end(),
                     [](const GUIElement* a, const GUIElement* b) { return LocalDepth(*a) < LocalDepth(*b); });
    Camera* camera = CameraOf(*this);
    if (camera == nullptr)
        return;
    const uint32_t mask = camera->GetCullingMask();
    const Rectf rect = CameraPixelRect(*camera);
    for (GUIElement* element : elements)
        if (InMask(*element, mask))
            element->RenderGUIElement(rect);
}

GUIElement* GUILayer::HitTest(const Vector2f& screenPosition) {
    Camera* camera = CameraOf(*this);
    if (camera == nullptr)
        return nullptr;
    const Rectf rect = CameraPixelRect(*camera);
    // Written as negated comparisons so that a NaN size is rejected along with zero and negative
    // ones, before the divisions below.
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f))
        return nullptr;
    // Converts the screen point to a 0..1 position in the viewport, then to window pixels, the
    // space GetScreenRect answers in. With a viewport at x = 100 of width 400 and a window 800
    // wide, screen x 300 gives 0.5 and then 400.
    const float vx = (screenPosition.x - rect.x) / rect.width, vy = (screenPosition.y - rect.y) / rect.height;
    if (vx < 0.0f || vx >= 1.0f || vy < 0.0f || vy >= 1.0f)
        return nullptr;
    const Vector2f window = WindowPixelSize();
    const Vector2f point(vx * window.x, vy * window.y);
    const uint32_t mask = camera->GetCullingMask() & ~(1u << 2); // "Ignore Raycast" is never hit
    GUIElement* best = nullptr;
    float bestDepth = -std::numeric_limits<float>::infinity();
    for (int32_t id : GetGUIElementRegistry().Elements()) {
        auto* element = dynamic_cast<GUIElement*>(PPtrResolve(id));
        if (element == nullptr || !InMask(*element, mask) || !element->HitTest(point, rect))
            continue;
        const float depth = LocalDepth(*element);
        // The strict comparison keeps the first element found, the one with the lowest ID, when
        // depths are equal.
        if (depth > bestDepth) {
            bestDepth = depth;
            best = element;
        }
    }
    return best;
}

// --- GUIText -------------------------------------------------------------------------------------------------------

GUIText::GUIText(MemLabelId label, ObjectCreationMode mode) : GUIElement(label, mode) {}
GUIText::~GUIText() = default;

// Restores the layout settings only; text, font, material, colour, font size, font style and rich
// text keep their values.
void GUIText::Reset() {
    GUIElement::Reset();
    m_Alignment = 0;
    m_Anchor = 0;
    m_LineSpacing = 1.0f;
    m_TabSize = 4.0f;
    m_PixelCorrect = true;
    m_PixelOffset = Vector2f();
}

// A field added to the class must be listed here too, or it is not carried by the transfer.
template <class TransferFunction> void GUIText::Transfer(TransferFunction& transfer) {
    GUIElement::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Text, "m_Text", 0x800);
    transfer.Transfer(m_Anchor, "m_Anchor", 0x800);
    transfer.Transfer(m_Alignment, "m_Alignment", 0x800);
    transfer.Transfer(m_PixelOffset, "m_PixelOffset", 0x200000);
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_TabSize, "m_TabSize");
    transfer.Transfer(m_Font, "m_Font");
    transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_FontSize, "m_FontSize");
    transfer.Transfer(m_FontStyle, "m_FontStyle");
    transfer.Transfer(m_Color, "m_Color");
    transfer.Transfer(m_PixelCorrect, "m_PixelCorrect");
    transfer.Transfer(m_RichText, "m_RichText");
}

void GUIText::SetFont(Font* font) {
    m_Font = PPtr<Font>(font);
}

Material* GUIText::GetMaterial() const {
    return m_Material.Get();
}

void GUIText::SetMaterial(Material* material) {
    m_Material = PPtr<Material>(material);
}

Font* GUIText::GetFont() const {
    return m_Font.Get();
}

namespace {
// The default font whose material was checked: the missing material is reported once, when the font is first found.
int32_t gCheckedDefaultFontID = 0;
} // namespace

void GUIText::GetFontAndMaterial(Font*& font, Material*& material) const {
    font = m_Font.Get();
    material = m_Material.Get();
    if (font != nullptr && material == nullptr)
        material = dynamic_object_cast<Material>(font->GetMaterial());
    if (font != nullptr && material != nullptr)
        return;
    Font* fallback = GetBuiltinFallbackFont();
    if (fallback == nullptr) {
        TAVRO_LOG_AT("Couldn't load default font!", kLog, GetInstanceID());
        font = nullptr;
        material = nullptr;
        return;
    }
    Material* fallbackMaterial = dynamic_object_cast<Material>(fallback->GetMaterial());
    // Remembering the checked font's ID limits the message to once per default font. Later calls
    // skip this block and can return a font with a null material, so callers must test the
    // material.
    if (gCheckedDefaultFontID != fallback->GetInstanceID()) {
        gCheckedDefaultFontID = fallback->GetInstanceID();
        if (fallbackMaterial == nullptr) {
            TAVRO_LOG_AT("Couldn't load default font material!", kLog, GetInstanceID());
            font = nullptr;
            material = nullptr;
            return;
        }
    }
    // Only the missing half is filled in: an element with its own material but no font draws the
    // default font with that material.
    if (font == nullptr)
        font = fallback;
    if (material == nullptr)
        material = fallbackMaterial;
}

// Measuring needs no material, so unlike GetFontAndMaterial this never fails because of a missing
// one.
Font* GUIText::GetFontToUse() const {
    if (Font* own = m_Font.Get())
        return own;
    Font* fallback = GetBuiltinFallbackFont();
    if (fallback == nullptr)
        TAVRO_LOG_AT("Couldn't load default font!", kLog, GetInstanceID());
    return fallback;
}

// On false the output parameters are left untouched. The layout handed out is not owned by the
// caller and must not be freed.
bool GUIText::Generate(Font* font, float& width, float& height, Vector2f& offset,
                       TextMeshGenerator** layoutOut) const {
    if (m_Text.empty() || font == nullptr)
        return false;
    TextMeshGenerator& layout =
        TextMeshGenerator::Get(UTF16String(m_Text.c_str()), font, m_Anchor, m_Alignment, 0.0f, m_TabSize, m_LineSpacing,
                               m_RichText, m_PixelCorrect, m_Color, m_FontSize, m_FontStyle);
    width = layout.GetBounds().width;
    height = layout.GetBounds().height;
    offset = TextMeshGenerator::GetTextOrigin(layout, Rectf(0.0f, 0.0f, -width, 2.0f * height));
    if (layoutOut != nullptr)
        *layoutOut = &layout;
    return true;
}

void GUIText::RenderGUIElement(const Rectf& cameraRect) {
    float w = 0, h = 0;
    Vector2f offset;
    TextMeshGenerator* layout = nullptr;
    if (m_Text.empty())
        return;
    Font* font = nullptr;
    Material* material = nullptr;
    GetFontAndMaterial(font, material);
    // The order of these tests matters: `layout` is set only when Generate succeeds, and Generate
    // is also what rejects a null font.
    if (material == nullptr || !Generate(font, w, h, offset, &layout) || layout->GetMesh() == nullptr ||
        layout->GetMesh()->GetVertexCount() == 0)
        return;
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    // Pixel-correct text moves by a whole number of pixels to stay on the grid: a width of 101
    // shifts centred text by 51, not 50.5.
    if (m_Alignment == 1)
        offset.x += m_PixelCorrect ? std::floor(w * 0.5f + 0.5f) : w * 0.5f;
    else if (m_Alignment == 2)
        offset.x += w;
    GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    const Vector3f p = transform != nullptr ? transform->GetPosition() : Vector3f();
    // Copied by value because the setters below replace the device's matrices; what is drawn next
    // relies on getting them back.
    const Matrix4x4f savedProjection(device->GetProjectionMatrix());
    const Matrix4x4f savedView(device->GetViewMatrix());
    const Matrix4x4f savedWorld(device->GetWorldMatrix());
    Matrix4x4f projection, view, step;
    if (m_PixelCorrect) {
        // One unit is one viewport pixel here, and the position is rounded to a whole pixel: 0.5
        // of a width of 801 gives 400.5, which becomes 401.
        projection.SetOrtho(0.0f, cameraRect.width, 0.0f, cameraRect.height, -1.0f, 100.0f);
        const float px = std::floor(p.x * cameraRect.width + m_PixelOffset.x + 0.5f);
        const float py = std::floor(m_PixelOffset.y + cameraRect.height * p.y + 0.5f);
        view.SetTranslate(Vector3f(px, py, 0.0f));
        // The layout's y axis runs opposite to the screen's, hence the flip. The offset is applied
        // before the flip with its y negated, so it comes out as +offset.y, matching
        // GetScreenRect.
        view *= step.SetScale(Vector3f(1.0f, -1.0f, 1.0f));
        view *= step.SetTranslate(Vector3f(offset.x, -offset.y, 0.0f));
    } else {
        // Here the viewport spans 0..1 and text scales with it: with a pixel scale and transform
        // scale of 1, a block 10 units wide covers 10 x 0.05 = 0.5 of the width.
        projection.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
        const Vector3f s = transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f(1, 1, 1);
        const float k = font->GetPixelScale();
        const float sx = s.x * (k * 0.05f), sy = s.y * (k * -0.05f);
        view.SetTranslate(Vector3f(p.x + sx * offset.x, p.y - sy * offset.y, 0.0f));
        view *= step.SetScale(Vector3f(sx, sy, 1.0f));
    }
    device->SetProjectionMatrix(projection);
    device->SetViewMatrix(view.GetPtr());
    const Matrix4x4f identity;
    device->SetWorldMatrix(identity.GetPtr());
    // Every pass of the element's material draws the generated mesh; the material brings the font texture.
    const int passCount = material->GetPassCount();
    for (int pass = 0; pass < passCount; ++pass) {
        if (const VertexChannelBindings* channels = material->SetPass(pass))
            TextMeshGenerator::Render(*layout, *channels);
    }
    device->SetViewMatrix(savedView.GetPtr());
    device->SetProjectionMatrix(savedProjection);
    device->SetWorldMatrix(savedWorld.GetPtr()); // after the view, whose setting resets the world matrix
}

// The camera rectangle is ignored because the result is in window pixels. For a window of 800 x
// 600, a position of (0.5, 0.5), no offsets and a 100 x 20 block, the pixel-correct branch gives
// (400, 300, 100, -20), which becomes y = 280 with height 20.
Rectf GUIText::GetScreenRect(const Rectf&) {
    float w = 0, h = 0;
    Vector2f offset;
    if (m_Text.empty())
        return Rectf();
    Font* font = GetFontToUse();
    if (!Generate(font, w, h, offset, nullptr))
        return Rectf();
    const Vector2f window = WindowPixelSize();
    const float W = window.x, H = window.y;
    GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    const Vector3f p = transform != nullptr ? transform->GetPosition() : Vector3f();
    Rectf r;
    if (m_PixelCorrect) {
        const float px = std::floor(W * p.x + m_PixelOffset.x + 0.5f);
        const float py = std::floor(H * p.y + m_PixelOffset.y + 0.5f);
        r = Rectf(px + offset.x, py + offset.y, w, -h);
    } else {
        const Vector3f s = transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f(1, 1, 1);
        const float k = font->GetPixelScale();
        const float sx = s.x * (k * 0.05f), sy = s.y * (k * -0.05f);
        r = Rectf((p.x + offset.x * sx) * W, (p.y - offset.y * sy) * H, w * sx * W, h * sy * H);
    }
    // The text hangs down from its origin, so the height starts out negative; moving y to the
    // bottom edge gives HitTest the positive height its comparisons need.
    if (r.height < 0.0f) {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}

// Only GUILayer passes class callbacks, and these tie the element registry's lifetime to that
// class.
void RegisterGUIClasses() {
    RegisterClassCallbacksFor<GUIElement>();
    RegisterClassCallbacksFor<GUILayer>(&GUILayer::InitializeClass, nullptr, &GUILayer::CleanupClass);
    RegisterClassCallbacksFor<GUIText>();
    RegisterObjectTransfer<GUIText>();
    // No fields of its own: stored as a plain behaviour (game object, enabled flag), type name included.
    RegisterObjectTransfer<GUILayer, Behaviour>();
}

void InstallGUILayerCameraHook() {
    Camera::SetGUILayerHook(&DrawCameraGUILayer);
}
