/*
 * Keeps a rectangle consistent with its anchors, anchored position, size delta and pivot, all
 * measured against the parent's rectangle. A change through a setter, a load or a new parent ends
 * in UpdateRectTransform, which recomputes the local position and the cached rectangle and goes
 * down to the children only if the rectangle changed. In the other direction, a local position set
 * from outside arrives as a transform message and is turned back into an anchored position.
 * Position writes made here carry kChangedInternally, which keeps the two directions from
 * triggering each other.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingInvocation.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/Object.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteRenderer.h"

namespace UI {

namespace {

void OnRectTransformChangedMessage(Object* receiver, int32_t, MessageArgument& argument) {
    static_cast<RectTransform*>(receiver)->OnTransformChanged(argument.GetInt());
}

// The fixed floor of 8e-5 decides up to a magnitude of 80, and the relative part takes over above
// it: near 1000 the tolerance is 0.001. A NaN fails the comparison, so it counts as different.
bool ComponentApproximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8e-5f);
}

} // namespace

bool CompareApproximately(const Vector2f& a, const Vector2f& b) {
    return ComponentApproximately(a.x, b.x) && ComponentApproximately(a.y, b.y);
}

RectTransform::RectTransform(MemLabelId label, ObjectCreationMode mode) : Transform(label, mode) {
    SetWantsChangeMessage(1);
}

RectTransform::~RectTransform() = default;

void RectTransform::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnTransformChanged, &OnRectTransformChangedMessage, kIntParameter);
}

RectTransform* RectTransform::As(Transform* transform) {
    return transform != nullptr && transform->IsDerivedFromClass(kClassID) ? static_cast<RectTransform*>(transform)
                                                                            : nullptr;
}

void RectTransform::AwakeFromLoad(AwakeFromLoadMode mode) {
    Transform::AwakeFromLoad(mode);
    UpdateRectTransform();
    SendReapplyDrivenProperties();
}

void RectTransform::Reset() {
    Transform::Reset();
    m_AnchorMin = m_AnchorMax = Vector2f(0.5f, 0.5f);
    m_AnchoredPosition = Vector2f(0, 0);
    m_SizeDelta = Vector2f(100, 100);
    m_Pivot = Vector2f(0.5f, 0.5f);
}

// The mask is ignored on purpose of the sync: OnTransformChanged depends on the change message, so
// it stays requested whatever messages the game object wants.
void RectTransform::WantedMessagesChanged(uint32_t) {
    SetWantsChangeMessage(1);
}

// The removal message goes out only when this single component is destroyed, while the driven
// properties are reapplied for every kind of deactivation.
void RectTransform::Deactivate(DeactivateOperation operation) {
    if (operation == kWillDestroySingleComponentDeactivate) {
        MessageArgument argument;
        BroadcastMessageAny(kOnRectTransformRemoved, argument);
    }
    SendReapplyDrivenProperties();
}

void RectTransform::ResetToFit() {
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return;
    auto* renderer = static_cast<SpriteRenderer*>(gameObject->QueryComponentExactClassID(SpriteRenderer::kClassID));
    if (renderer == nullptr)
        return;
    Sprite* sprite = renderer->GetSprite().Get();
    if (sprite == nullptr) {
        SetSizeDelta(Vector2f(1, 1));
        return;
    }
    // Pixels over pixels per unit: a 200 by 100 sprite at 100 pixels per unit becomes 2 by 1.
    const Vector2f size(sprite->m_Rect.width / sprite->m_PixelsToUnits, sprite->m_Rect.height / sprite->m_PixelsToUnits);
    SetSizeDelta(size);
    // A zero side would be a divisor in the pivot below, so the old pivot is kept.
    if (size.x == 0.0f || size.y == 0.0f)
        return;
    const AABB bounds = sprite->CalculateBounds();
    const Vector3f c = bounds.GetCenter(), e = bounds.GetExtent();
    // The pivot is the sprite's origin as a fraction of its bounds, counted from the minimum
    // corner. With size 2, centre 0.5 and extent 1, the minimum is -0.5 and the pivot 0.25.
    SetPivot(Vector2f(-(c.x - e.x) / size.x, -(c.y - e.y) / size.y));
}

Rectf RectTransform::GetRect() {
    // An all-zero rectangle stands for "not computed yet", so a rectangle that really is all zero
    // is recomputed on each call.
    if (m_CachedRect.x == 0.0f && m_CachedRect.y == 0.0f && m_CachedRect.width == 0.0f && m_CachedRect.height == 0.0f)
        UpdateCachedRect();
    return m_CachedRect;
}

// The new value is compared with the stored one, and a difference within tolerance leaves the
// field and the layout untouched. Otherwise the field must be written before UpdateRectTransform,
// which reads it.
#define TAVRO_RECT_SETTER(Name, field)                                                                                \
    void RectTransform::Name(const Vector2f& value) {                                                                  \
        if (CompareApproximately(field, value))                                                                        \
            return;                                                                                                    \
        field = value;                                                                                                 \
        UpdateRectTransform();                                                                                         \
    }
TAVRO_RECT_SETTER(SetAnchorMin, m_AnchorMin)
TAVRO_RECT_SETTER(SetAnchorMax, m_AnchorMax)
TAVRO_RECT_SETTER(SetAnchoredPosition, m_AnchoredPosition)
TAVRO_RECT_SETTER(SetSizeDelta, m_SizeDelta)
TAVRO_RECT_SETTER(SetPivot, m_Pivot)
#undef TAVRO_RECT_SETTER

Rectf RectTransform::CalculateParentSpaceRect() {
    // Without a rect transform as parent, the anchors multiply a zero rectangle and have no
    // effect; the size is then just the size delta.
    Rectf parent(0, 0, 0, 0);
    if (RectTransform* p = As(GetParent()))
        parent = p->GetRect();
    const float minX = parent.x + parent.width * m_AnchorMin.x, maxX = parent.x + parent.width * m_AnchorMax.x;
    const float minY = parent.y + parent.height * m_AnchorMin.y, maxY = parent.y + parent.height * m_AnchorMax.y;
    // Equal anchors give a fixed size, separate ones stretch with the parent. For a parent at x
    // -200 with width 400, anchors 0.5, position 10, size 100 and pivot 0.5, x is 0 + 10 - 50 =
    // -40 and the width 100. With anchors 0 and 1 and a size delta of -20 the width is 380.
    return Rectf(minX + m_AnchoredPosition.x - m_SizeDelta.x * m_Pivot.x,
                 minY + m_AnchoredPosition.y - m_SizeDelta.y * m_Pivot.y, (maxX - minX) + m_SizeDelta.x,
                 (maxY - minY) + m_SizeDelta.y);
}

int RectTransform::UpdateCachedRect() {
    const Rectf r = CalculateParentSpaceRect();
    const Vector3f& current = GetLocalPosition();
    // The local position is the pivot point within the parent's space, -40 + 100 * 0.5 = 10 in the
    // example above; z is carried over unchanged.
    const Vector3f local(r.x + r.width * m_Pivot.x, r.y + r.height * m_Pivot.y, current.z);
    int result = 0;
    if (local.x != current.x || local.y != current.y || local.z != current.z) {
        // The kChangedInternally bit makes OnTransformChanged ignore this write; without it the
        // write would be fed back into the anchored position.
        SetLocalPositionAndSend(local, kChangedPosition | kChangedInternally);
        result |= 1;
    }
    // Stored relative to the pivot, so -40 - 10 = -50 in the example. Moving the element alone
    // therefore leaves the rectangle as it was, apart from rounding, and the children need no
    // update.
    const Rectf rect(r.x - local.x, r.y - local.y, r.width, r.height);
    if (rect.x != m_CachedRect.x || rect.y != m_CachedRect.y || rect.width != m_CachedRect.width ||
        rect.height != m_CachedRect.height) {
        m_CachedRect = rect;
        result |= 2;
    }
    return result;
}

void RectTransform::SendDimensionsChanged() {
    if (GameObject* gameObject = GetGameObject()) {
        MessageArgument argument;
        gameObject->SendMessageAny(kOnRectTransformDimensionsChange, argument);
    }
}

// Relies on this object's cached rectangle being current, because the children read it through
// GetRect. The descent stops at a child whose rectangle did not change, and children that are not
// rect transforms are skipped with all below them.
void RectTransform::UpdateChildren() {
    for (int i = 0; i < GetChildrenCount(); ++i) {
        RectTransform* child = As(GetChild(i));
        if (child == nullptr)
            continue;
        if (child->UpdateCachedRect() & 2) {
            child->UpdateChildren();
            child->SendDimensionsChanged();
        }
    }
}

void RectTransform::UpdateRectTransform() {
    if (UpdateCachedRect() & 2) {
        UpdateChildren();
        SendDimensionsChanged();
    }
}

void RectTransform::OnTransformChanged(int32_t mask) {
    if (mask & kChangedParent) {
        UpdateRectTransform();
        return;
    }
    // Goes on only for a position change that carries neither the internal nor the sibling order
    // bit; other bits do not matter.
    if ((mask & (kChangedPosition | kChangedInternally | kChangedSiblingOrder)) != kChangedPosition)
        return;
    const Rectf r = CalculateParentSpaceRect();
    const Vector3f& local = GetLocalPosition();
    const float impliedX = r.x + r.width * m_Pivot.x, impliedY = r.y + r.height * m_Pivot.y;
    // Shifts the anchored position by the gap between the actual and the implied position. If the
    // layout implies 10 and the object was moved to 25, an anchored position of 10 becomes 25.
    SetAnchoredPosition(Vector2f(local.x + m_AnchoredPosition.x - impliedX, local.y + m_AnchoredPosition.y - impliedY));
}

// The rectangle is read first because GetRect may recompute and move the transform, which would
// make an earlier world position stale.
void RectTransform::SaveBeforeReparent(Vector3f& worldPosition, Rectf& rect) {
    rect = GetRect();
    worldPosition = GetPosition();
}

void RectTransform::RestoreAfterReparent(const Vector3f& worldPosition, const Rectf& old) {
    UpdateCachedRect();
    // Makes up for a size change caused by the new parent: an old width of 100 that is now 150
    // takes 50 off the size delta.
    m_SizeDelta.x += old.width - m_CachedRect.width;
    m_SizeDelta.y += old.height - m_CachedRect.height;
    // The new size can move the pivot point, so the position must be refreshed before the world
    // offset is measured.
    UpdateCachedRect();
    const Vector3f d = worldPosition - GetPosition();
    Transform* parent = GetParent();
    const Matrix4x4f m = parent != nullptr ? parent->GetWorldToLocalMatrix() : GetWorldToLocalMatrix();
    // Only the rotation and scale part of the matrix is applied, since d is an offset between two
    // points and must not pick up the translation.
    m_AnchoredPosition.x += m.Get(0, 0) * d.x + m.Get(0, 1) * d.y + m.Get(0, 2) * d.z;
    m_AnchoredPosition.y += m.Get(1, 0) * d.x + m.Get(1, 1) * d.y + m.Get(1, 2) * d.z;
    UpdateRectTransform();
}

void RectTransform::SendReapplyDrivenProperties() {
    // Does nothing when there is no script runtime or the managed method is not found.
    if (GetScriptRuntimeManagerPtr() == nullptr)
        return;
    TavroEngine::Object* wrapper = GetScriptingWrapper(this);
    ScriptingInvocation invocation(TavroEngine::kEngineAssembly, "TavroEngine", "RectTransform",
                                   "SendReapplyDrivenProperties");
    if (invocation.method == nullptr)
        return;
    invocation.arguments.AddObject(Ref<System::Object>(wrapper));
    invocation.InvokeNoExceptionOut();
}

} // namespace UI
