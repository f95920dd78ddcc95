#pragma once

#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/transform/Transform.h"

namespace UI {

// The transform of every canvas UI object: a Transform that also describes a rectangle by its anchors (fractions of
// the parent's rectangle), anchored position, size delta and pivot. It keeps the local position and the rectangle in
// local space (`GetRect`) consistent with those values and with the parent's rectangle, and tells its game object
// "OnRectTransformDimensionsChange" when the rectangle changes (children first). Setters ignore changes below the
// approximate tolerance. Main thread only.
class RectTransform : public Transform {
    TAVRO_DECLARE_OBJECT_CLASS(RectTransform, Transform, 224, false)

    RectTransform(MemLabelId label, ObjectCreationMode mode);
    ~RectTransform() override;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void WantedMessagesChanged(uint32_t mask) override;
    void Deactivate(DeactivateOperation operation) override;
    // Fits the size delta and pivot to a sprite renderer's sprite on the same game object.
    void ResetToFit() override;

    Rectf GetRect();
    const Vector2f& GetAnchorMin() const { return m_AnchorMin; }
    const Vector2f& GetAnchorMax() const { return m_AnchorMax; }
    const Vector2f& GetAnchoredPosition() const { return m_AnchoredPosition; }
    const Vector2f& GetSizeDelta() const { return m_SizeDelta; }
    const Vector2f& GetPivot() const { return m_Pivot; }
    void SetAnchorMin(const Vector2f& value);
    void SetAnchorMax(const Vector2f& value);
    void SetAnchoredPosition(const Vector2f& value);
    void SetSizeDelta(const Vector2f& value);
    void SetPivot(const Vector2f& value);

    // Recomputes; on a rectangle change updates the children (depth first) and then announces it.
    void UpdateRectTransform();
    // Bit 1: the local position changed; bit 2: the rectangle changed.
    int UpdateCachedRect();
    Rectf CalculateParentSpaceRect();
    void SaveBeforeReparent(Vector3f& worldPosition, Rectf& rect);
    void RestoreAfterReparent(const Vector3f& worldPosition, const Rectf& rect);
    void SendReapplyDrivenProperties();
    void OnTransformChanged(int32_t mask);

    static const char* GetTypeString() { return "RectTransform"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_AnchorMin, "m_AnchorMin");
        transfer.Transfer(m_AnchorMax, "m_AnchorMax");
        transfer.Transfer(m_AnchoredPosition, "m_AnchoredPosition");
        transfer.Transfer(m_SizeDelta, "m_SizeDelta");
        transfer.Transfer(m_Pivot, "m_Pivot");
    }

    // True when `transform` is a rect transform (class 224 or derived).
    static RectTransform* As(Transform* transform);

private:
    void UpdateChildren();
    void SendDimensionsChanged();

    Rectf m_CachedRect{0, 0, 0, 0};
    Vector2f m_AnchorMin{0.5f, 0.5f};
    Vector2f m_AnchorMax{0.5f, 0.5f};
    Vector2f m_AnchoredPosition{0, 0};
    Vector2f m_SizeDelta{100, 100};
    Vector2f m_Pivot{0.5f, 0.5f};
};

// The setters' tolerance: per component |b - a| < max(1e-6 * max(|a|, |b|), 8e-5).
bool CompareApproximately(const Vector2f& a, const Vector2f& b);

} // namespace UI
