/*
 * Links nested canvases into a tree, fits the root canvas to the screen or its camera, and flags
 * batch data when something changes. Each canvas points to its nearest added ancestor through
 * m_ParentCanvas. It is filed in one of two places: the parent's m_ChildCanvases, or the canvas
 * manager when it has no parent or overrides sorting. Code that changes the parent, the sorting
 * override or the registration must move it between the two. Transform and hierarchy messages
 * drive the relinking, and the scale factor and render mode are decided at the root.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gfx/ScreenManager.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/gameobject/GameObjectSearch.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/object/managers/TagManager.h"
#include "engine/core/transform/Transform.h"
#include "engine/render/camera/Camera.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/ui/CanvasManager.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace UI {

namespace {

// The cast relies on the handler being registered for kClassID in InitializeClass; the integer
// argument is the mask of kChanged bits.
void OnCanvasTransformChanged(Object* receiver, int32_t, MessageArgument& argument) {
    static_cast<Canvas*>(receiver)->OnTransformChanged(argument.GetInt());
}
void OnCanvasHierarchyChangedMessage(Object* receiver, int32_t, MessageArgument&) {
    auto* canvas = static_cast<Canvas*>(receiver);
    // UpdateParentCanvas files the canvas with a parent or the manager, so a canvas that is not
    // added must not get that far.
    if (canvas->IsAddedToManager())
        canvas->UpdateParentCanvas();
}

// Keeps the order of the remaining canvases and does nothing when the canvas is not listed.
void RemoveFirst(std::vector<Canvas*>& list, Canvas* canvas) {
    auto it = std::find(list.begin(), list.end(), canvas);
    if (it != list.end())
        list.erase(it);
}

Transform* TransformOf(const Component* component) {
    GameObject* gameObject = component->GetGameObject();
    return gameObject != nullptr ? gameObject->GetTransform() : nullptr;
}

// Returns null when no material could be created. The two callers then store ID 0, so the next
// request tries again.
Material* MakeDefaultMaterial(const char* shaderName, const char* materialName) {
    ::Shader* shader = GetScriptMapper().FindShader(shaderName);
    Material* material = Material::CreateMaterial(shader, 13);
    if (material != nullptr)
        material->SetName(materialName);
    return material;
}

} // namespace

Canvas::Canvas(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

Canvas::~Canvas() = default;

// The manager lives from here until CleanupClass, and the methods below test GetCanvasManager for
// null before using it.
void Canvas::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnTransformChanged, &OnCanvasTransformChanged, kIntParameter);
    RegisterMessageHandler(kClassID, kOnCanvasHierarchyChanged, &OnCanvasHierarchyChangedMessage, kNoParameter);
    CreateCanvasManager();
}

void Canvas::CleanupClass() {
    DestroyCanvasManager();
}

Camera* Canvas::GetCamera() const {
    return m_Camera.Get();
}

void Canvas::SetCamera(Camera* camera) {
    m_Camera = camera;
}

// The query matches the exact class, which is what makes the static cast valid. A plain Transform
// gives null.
RectTransform* Canvas::GetRectTransform() const {
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr
               ? static_cast<RectTransform*>(gameObject->QueryComponentExactClassID(RectTransform::kClassID))
               : nullptr;
}

// Climbs through canvases that override sorting too, unlike GetSortingRoot, which stops at them.
Canvas* Canvas::GetRootCanvas() {
    Canvas* canvas = this;
    while (canvas->m_ParentCanvas != nullptr)
        canvas = canvas->m_ParentCanvas;
    return canvas;
}

// The root decides for the whole tree. Camera mode without a camera counts as overlay, so a result
// of kScreenSpaceCamera guarantees that the root's camera exists; UpdateCanvasRectTransform relies
// on this.
int32_t Canvas::GetEffectiveRenderMode() {
    Canvas* root = GetRootCanvas();
    if (root->m_RenderMode == kScreenSpaceCamera && root->m_Camera.Get() == nullptr)
        return kScreenSpaceOverlay;
    return root->m_RenderMode;
}

bool Canvas::GetEffectivePixelPerfect() {
    Canvas* canvas = this;
    // Stops at the nearest canvas that overrides the setting, or at the root, whose value counts
    // with or without the override. If a child does not override, its parent overrides with false
    // and the root has true, the child gets false.
    while (canvas->m_ParentCanvas != nullptr && !canvas->m_OverridePixelPerfect)
        canvas = canvas->m_ParentCanvas;
    return canvas->m_PixelPerfect;
}

Canvas* Canvas::GetSortingRoot() {
    Canvas* canvas = this;
    // A canvas that overrides sorting is its own sorting root, even when it has a parent.
    while (!canvas->m_OverrideSorting && canvas->m_ParentCanvas != nullptr)
        canvas = canvas->m_ParentCanvas;
    return canvas;
}

// Recurses to the root, which starts from an alpha of 1 with no parent transform; each canvas
// below passes on its parent's finished alpha.
float Canvas::GetCanvasAlpha() {
    Transform* own = TransformOf(this);
    if (m_ParentCanvas != nullptr)
        return CanvasGroup::GroupAlpha(own, TransformOf(m_ParentCanvas), m_ParentCanvas->GetCanvasAlpha());
    return CanvasGroup::GroupAlpha(own, nullptr, 1.0f);
}

void Canvas::BroadcastToSubtree(const MessageDefinition& message) {
    if (Transform* transform = TransformOf(this)) {
        MessageArgument argument;
        transform->BroadcastMessageAny(message, argument);
    }
}

void Canvas::SetBoundsDirtyUp() {
    for (Canvas* c = this; c != nullptr; c = c->m_ParentCanvas)
        c->m_BoundsDirty = true;
}

void Canvas::SetScaleFactor(float value) {
    // Only the root's factor is used, so a nested canvas hands the value up until it reaches the
    // root.
    if (m_ParentCanvas != nullptr) {
        m_ParentCanvas->SetScaleFactor(value);
        return;
    }
    if (std::isnan(value))
        return;
    // Zero and negative values become 0.0001, because UpdateCanvasRectTransform divides the screen
    // size by this factor.
    value = std::max(0.0001f, value);
    if (value == m_ScaleFactor)
        return;
    m_ScaleFactor = value;
    // The rectangle is refitted before the broadcast, so that receivers already find the new size.
    UpdateCanvasRectTransform(true);
    BroadcastToSubtree(kOnRectTransformDimensionsChange);
}

void Canvas::SetReferencePixelsPerUnit(float value) {
    if (m_ParentCanvas != nullptr) {
        m_ParentCanvas->SetReferencePixelsPerUnit(value);
        return;
    }
    // NaN is let through explicitly, since std::max would turn it into 0.0001. As NaN equals
    // nothing, setting it is never taken as unchanged and broadcasts each time.
    value = std::isnan(value) ? value : std::max(0.0001f, value);
    if (value == m_ReferencePixelsPerUnit)
        return;
    m_ReferencePixelsPerUnit = value;
    BroadcastToSubtree(kOnRectTransformDimensionsChange);
}

// Finds the nearest added canvas above this one and, if it differs from the current parent, moves
// this canvas from its old list to the new one. The old parent decides where it is removed, the
// new one where it is filed.
void Canvas::UpdateParentCanvas() {
    Canvas* parent = nullptr;
    Transform* own = TransformOf(this);
    Transform* search = own != nullptr ? own->GetParent() : nullptr;
    while (search != nullptr && search->GetGameObject() != nullptr) {
        auto* found = static_cast<Canvas*>(GetComponentInParents(*search->GetGameObject(), kClassID));
        if (found == nullptr)
            break;
        if (found->IsAddedToManager()) {
            parent = found;
            break;
        }
        // A canvas that is not added cannot be a parent, so the search resumes above it. With A
        // over B over C and B not added, C is linked to A.
        Transform* foundTransform = TransformOf(found);
        search = foundTransform != nullptr ? foundTransform->GetParent() : nullptr;
    }
    if (parent == m_ParentCanvas)
        return;
    // The old chain is marked while m_ParentCanvas still leads to it. The new chain has to be
    // marked from its own nearest canvas, because this one is not linked to it yet.
    SetBoundsDirtyUp();
    if (parent != nullptr)
        parent->SetBoundsDirtyUp();
    CanvasManager* manager = GetCanvasManager();
    // Mirrors the filing rule: a canvas without a parent or with overridden sorting sits in the
    // manager, any other in its parent's list. A root moved under a canvas without an override
    // thus leaves the manager here and joins the child list below.
    if (m_ParentCanvas == nullptr || m_OverrideSorting) {
        if (manager != nullptr)
            manager->RemoveCanvas(this);
    } else {
        RemoveFirst(m_ParentCanvas->m_ChildCanvases, this);
        m_ParentCanvas->m_BatchData.structureChanged = true;
    }
    if (parent == nullptr || m_OverrideSorting) {
        // Filed with the new parent first, so that the manager sees the right effective mode.
        m_ParentCanvas = parent;
        if (manager != nullptr)
            manager->AddCanvas(this);
    } else {
        parent->m_ChildCanvases.push_back(this);
        parent->m_BatchData.structureChanged = true;
    }
    m_ParentCanvas = parent;
}

void Canvas::AddToManager() {
    // Goes to the manager first, as a canvas without a parent. The broadcast then makes the added
    // canvases it reaches run UpdateParentCanvas, which moves them to a child list where a parent
    // is found.
    if (CanvasManager* manager = GetCanvasManager())
        manager->AddCanvas(this);
    BroadcastToSubtree(kOnCanvasHierarchyChanged);
    if (Transform* transform = TransformOf(this))
        m_BatchData.worldToCanvas = transform->GetWorldToLocalMatrix();
    m_BatchData.dirty = m_BatchData.structureChanged = true;
    // Tested after the broadcast, because that is what may have set the parent.
    if (m_ParentCanvas != nullptr)
        m_ParentCanvas->m_BatchData.dirty = m_ParentCanvas->m_BatchData.structureChanged = true;
}

void Canvas::RemoveFromManager() {
    // m_ParentCanvas and the override tell which list holds the canvas, so the parent is cleared
    // only after the removal.
    if (m_ParentCanvas != nullptr && !m_OverrideSorting) {
        RemoveFirst(m_ParentCanvas->m_ChildCanvases, this);
        m_ParentCanvas->m_BatchData.structureChanged = true;
    } else if (CanvasManager* manager = GetCanvasManager()) {
        manager->RemoveCanvas(this);
    }
    // Lets the canvases below search again; once this canvas no longer counts as added, they link
    // to one higher up and take themselves out of its child list.
    BroadcastToSubtree(kOnCanvasHierarchyChanged);
    m_ParentCanvas = nullptr;
    ClearBatches(m_Batches);
    m_BatchData.Reset(true);
}

void Canvas::AwakeFromLoad(AwakeFromLoadMode mode) {
    Behaviour::AwakeFromLoad(mode);
    m_BatchData.dirty = m_BatchData.structureChanged = true;
    if (IsAddedToManager() && mode == 0) {
        UpdateCanvasRectTransform(true);
        BroadcastToSubtree(kOnRectTransformDimensionsChange);
    }
    // The cached value follows m_SortingLayerID only in modes with one of these bits; in mode 0 it
    // stays as it was.
    if (mode & (0x1 | 0x4 | 0x8))
        m_CachedSortingLayerValue = int16_t(SortingLayerIDToValue(m_SortingLayerID));
}

void Canvas::CheckConsistency() {
    Behaviour::CheckConsistency();
    // With the limit as first argument, std::max also replaces NaN by 0.001, since a comparison
    // with NaN is false.
    m_ScaleFactor = std::max(0.001f, m_ScaleFactor);
    CanvasManager* manager = GetCanvasManager();
    if (m_ParentCanvas != nullptr) {
        auto& siblings = m_ParentCanvas->m_ChildCanvases;
        // The sorting override may have changed without the canvas being refiled, so the actual
        // listing is compared with the flag. Listed with the override moves to the manager,
        // unlisted without it moves to the parent's list, and the other two combinations are
        // already right.
        const bool listed = std::find(siblings.begin(), siblings.end(), this) != siblings.end();
        if (listed && m_OverrideSorting) {
            RemoveFirst(siblings, this);
            m_ParentCanvas->m_BatchData.structureChanged = true;
            if (manager != nullptr)
                manager->AddCanvas(this);
        } else if (!listed && !m_OverrideSorting) {
            siblings.push_back(this);
            m_ParentCanvas->m_BatchData.structureChanged = true;
            if (manager != nullptr)
                manager->RemoveCanvas(this);
        }
    }
    if (manager != nullptr && GetEffectiveRenderMode() == kScreenSpaceOverlay)
        manager->SortCanvases();
}

void Canvas::OnTransformChanged(int32_t mask) {
    if (!IsAddedToManager())
        return;
    // Relinking comes first, so that a change of sibling order in the same mask is reported to the
    // new parent.
    if (mask & kChangedParent)
        UpdateParentCanvas();
    if ((mask & kChangedSiblingOrder) && m_ParentCanvas != nullptr)
        m_ParentCanvas->m_BatchData.structureChanged = true;
    Transform* own = TransformOf(this);
    if (own == nullptr)
        return;
    // Depth first over the own subtree, skipping the subtrees of other canvases.
    std::vector<Transform*> stack{own};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject* gameObject = t->GetGameObject();
        if (gameObject == nullptr)
            continue;
        // Another canvas on the object ends this branch before its children are pushed, so
        // renderers under a nested canvas are not marked from here.
        Component* other = gameObject->QueryComponentExactClassID(kClassID);
        if (other != nullptr && other != this)
            continue;
        if (auto* renderer =
                static_cast<CanvasRenderer*>(gameObject->QueryComponentExactClassID(CanvasRenderer::kClassID)))
            renderer->MarkCanvasTransformChanged();
        // Pushed last to first, so that the stack returns the children in their own order.
        for (int i = t->GetChildrenCount() - 1; i >= 0; --i)
            stack.push_back(t->GetChild(i));
    }
    m_BatchData.worldToCanvas = own->GetWorldToLocalMatrix();
}

// Fits a canvas that has no parent and a screen-space mode: the size is in canvas units and the
// scale turns those units into pixels or, in camera mode, into world units. With placeForCamera
// false, the position and rotation in camera mode are left alone.
void Canvas::UpdateCanvasRectTransform(bool placeForCamera) {
    if (m_ParentCanvas == nullptr && (m_RenderMode == kScreenSpaceOverlay || m_RenderMode == kScreenSpaceCamera)) {
        RectTransform* rect = GetRectTransform();
        if (rect != nullptr) {
            rect->SetAnchorMin(Vector2f(0, 0));
            rect->SetAnchorMax(Vector2f(0, 0));
            rect->SetPivot(Vector2f(0.5f, 0.5f));
            // The effective mode sends a camera canvas without a camera down the overlay path, so
            // the camera can be used below without a null test.
            const int32_t mode = GetEffectiveRenderMode();
            float w, h, scale;
            if (mode == kScreenSpaceCamera) {
                Camera* camera = m_Camera.Get();
                const CameraRect viewport = camera->GetScreenViewportRect(true);
                w = viewport.width;
                h = viewport.height;
                float s = 1.0f;
                // A viewport height of zero or NaN leaves s at 1 instead of dividing by it.
                if (h != 0.0f && !std::isnan(h)) {
                    // The extent is the height of the camera's view at the canvas plane, in world
                    // units. Orthographic size 5 gives 10; a 60 degree field of view at distance
                    // 100 gives tan(30 degrees) * 2 * 100, about 115.5.
                    const double extent =
                        camera->GetOrthographic()
                            ? 2.0 * double(camera->GetOrthographicSize())
                            : std::tan(double(camera->GetFieldOfView() * 0.5f / 360.0f * 2.0f * 3.1415927f)) * 2.0 *
                                  double(m_PlaneDistance);
                    // World units per pixel: an extent of 10 over 1000 pixels gives 0.01. With a
                    // scale factor of 2 the canvas is 500 units high at scale 0.02, which again
                    // covers 10 world units.
                    s = float(extent) / h;
                }
                scale = s * m_ScaleFactor;
            } else {
                // Without a screen (before the platform made its manager) the canvas has no size yet.
                const ScreenManager* screen = GetScreenManager();
                w = screen != nullptr ? float(screen->GetWidth()) : 0.0f;
                h = screen != nullptr ? float(screen->GetHeight()) : 0.0f;
                scale = m_ScaleFactor;
            }
            // Dividing by the factor undoes the scale: 1920 pixels at factor 2 make a canvas 960
            // units wide, drawn at scale 2.
            const Vector2f size(w / m_ScaleFactor, h / m_ScaleFactor);
            if (!(rect->GetSizeDelta() == size))
                rect->SetSizeDelta(size);
            // The scale, rotation and camera placement steps collect their bits here, so that a
            // single SendTransformChanged reports them together.
            int32_t changed = 0;
            const Vector3f& localScale = rect->GetLocalScale();
            // Stored whenever it differs at all: the tolerant setter would keep a scale within 1e-5 of the target
            // and still have the change sent, at every fit.
            if (localScale.x != scale || localScale.y != scale || localScale.z != scale) {
                rect->SetLocalScaleDeferred(Vector3f(scale, scale, scale));
                changed = kChangedScale;
            }
            if (mode == kScreenSpaceCamera) {
                if (placeForCamera)
                    changed |= PlaceInFrontOfCamera();
            } else {
                // The anchors are at the lower left corner and the pivot is in the middle, so half
                // the screen size centres the canvas: (960, 540) on a 1920 by 1080 screen.
                rect->SetAnchoredPosition(Vector2f(w * 0.5f, h * 0.5f));
                const Quaternionf rotation = rect->GetRotation();
                if (!(rotation.x == 0 && rotation.y == 0 && rotation.z == 0 && rotation.w == 1)) {
                    rect->SetRotationWithoutNotification(Quaternionf(0, 0, 0, 1));
                    changed |= kChangedRotation;
                }
            }
            if (changed != 0)
                rect->SendTransformChanged(changed);
        }
    }
    // Iterates over a copy, because the messages sent during a fit can relink canvases and change
    // m_ChildCanvases in the middle of the loop.
    const std::vector<Canvas*> children = m_ChildCanvases;
    for (Canvas* child : children)
        child->UpdateCanvasRectTransform(true);
}

// Moves the canvas without notifying and returns the bits that changed; the caller must send them.
// 0 means that nothing moved or that placement does not apply.
int32_t Canvas::PlaceInFrontOfCamera() {
    if (GetEffectiveRenderMode() != kScreenSpaceCamera || m_ParentCanvas != nullptr)
        return 0;
    Camera* camera = m_Camera.Get();
    RectTransform* rect = GetRectTransform();
    Transform* cameraTransform = camera != nullptr ? TransformOf(camera) : nullptr;
    if (rect == nullptr || cameraTransform == nullptr)
        return 0;
    // A camera below the canvas would be carried along by the move, so its target would shift with
    // each placement. Such a canvas stays where it is, as does one on the camera's own object.
    for (Transform* t = cameraTransform->GetParent(); t != nullptr; t = t->GetParent())
        if (t == rect)
            return 0;
    if (cameraTransform == rect)
        return 0;
    Vector3f cameraPosition;
    Quaternionf cameraRotation;
    cameraTransform->GetPositionAndRotation(cameraPosition, cameraRotation);
    // The point m_PlaneDistance along the camera's forward axis: an unrotated camera at (0, 0,
    // -10) with distance 100 puts the canvas at (0, 0, 90).
    const Vector3f target = cameraPosition + RotateVectorByQuat(cameraRotation, Vector3f(0, 0, m_PlaneDistance));
    int32_t mask = 0;
    const Vector3f position = rect->GetPosition();
    // Compared exactly, component by component, so a canvas already in place sets no bit and
    // causes no message.
    if (position.x != target.x || position.y != target.y || position.z != target.z) {
        rect->SetPositionWithoutNotification(target);
        mask |= kChangedPosition;
    }
    const Quaternionf rotation = rect->GetRotation();
    if (rotation.x != cameraRotation.x || rotation.y != cameraRotation.y || rotation.z != cameraRotation.z ||
        rotation.w != cameraRotation.w) {
        rect->SetRotationWithoutNotification(cameraRotation);
        mask |= kChangedRotation;
    }
    return mask;
}

// For placement on its own; UpdateCanvasRectTransform instead merges the mask with its scale bit
// before sending.
void Canvas::PlaceInFrontOfCameraAndNotify() {
    const int32_t mask = PlaceInFrontOfCamera();
    if (mask != 0)
        if (RectTransform* rect = GetRectTransform())
            rect->SendTransformChanged(mask);
}

Matrix4x4f Canvas::GetOverlayMatrix() {
    const ScreenManager* screen = GetScreenManager();
    const float width = screen != nullptr ? float(screen->GetWidth()) : 0.0f;
    const float height = screen != nullptr ? float(screen->GetHeight()) : 0.0f;
    // One world unit is one pixel here, with the origin at the lower left. The canvas's own
    // transform is multiplied on the right and so applies first, taking canvas units to pixels
    // before the projection.
    m_OverlayMatrix.SetOrtho(0, width, 0, height, -1000.0f, 1000.0f);
    Transform* transform = TransformOf(this);
    if (transform != nullptr)
        m_OverlayMatrix *= transform->GetLocalToWorldMatrix();
    return m_OverlayMatrix;
}

// Kept by instance ID: engine clean-up may destroy the hidden materials before this module forgets them.
Material* Canvas::GetDefaultCanvasMaterial() {
    // ID 0 marks that no material has been made yet. An ID that no longer resolves gives null as
    // well, so a destroyed material is created anew at the next request.
    static int32_t s_MaterialID = 0;
    auto* material = static_cast<Material*>(PPtrResolveOfClass(s_MaterialID, Material::kClassID));
    if (material == nullptr) {
        material = MakeDefaultMaterial("UI/Default", "Default UI Material");
        s_MaterialID = material != nullptr ? material->GetInstanceID() : 0;
    }
    return material;
}

Material* Canvas::GetDefaultCanvasTextMaterial() {
    // Separate from the static of the same name in GetDefaultCanvasMaterial, so the two materials
    // are created and replaced independently.
    static int32_t s_MaterialID = 0;
    auto* material = static_cast<Material*>(PPtrResolveOfClass(s_MaterialID, Material::kClassID));
    if (material == nullptr) {
        material = MakeDefaultMaterial("UI/Default Font", "Default Text Material");
        s_MaterialID = material != nullptr ? material->GetInstanceID() : 0;
    }
    return material;
}

} // namespace UI
