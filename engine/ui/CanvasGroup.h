#pragma once

#include "engine/core/object/messages/Behaviour.h"

class Transform;

namespace UI {

// Applies one alpha (and the interactable / blocks-raycasts / ignore-parent-groups settings that the script side
// reads) to a whole subtree. Natively it announces "OnCanvasGroupChanged" to the subtree when it joins, leaves or
// moves, and combines alphas up a transform chain (`GroupAlpha`) for canvas renderers and canvases.
class CanvasGroup : public Behaviour {
    TAVRO_DECLARE_OBJECT_CLASS(CanvasGroup, Behaviour, 225, false)

    CanvasGroup(MemLabelId label, ObjectCreationMode mode);
    ~CanvasGroup() override;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    void SendCanvasGroupChanged();

    // Product of the enabled groups' alphas from `from` up to, not including, `stop` (null: the root), times
    // `start`; a group that ignores parent groups ends the walk and `start` is not applied.
    static float GroupAlpha(Transform* from, Transform* stop, float start);

    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;

    static const char* GetTypeString() { return "CanvasGroup"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_Alpha, "m_Alpha");
        transfer.Transfer(m_Interactable, "m_Interactable");
        transfer.Transfer(m_BlocksRaycasts, "m_BlocksRaycasts");
        transfer.Transfer(m_IgnoreParentGroups, "m_IgnoreParentGroups");
        transfer.Align();
    }
};

} // namespace UI
