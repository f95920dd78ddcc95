#pragma once

#include "engine/core/object/gameobject/Component.h"
#include "engine/core/object/gameobject/GameObject.h" // Component's inline accessors need it

// A portal of the baked occlusion data: an opening (a door, a window) that hides what lies behind it while closed.
// The scene settings name it in their portal list; when the renderer scene sets up the occlusion data, the portal
// learns its index in the data and the data's gate for it takes the portal's state (IsOcclusionPortalOpen: open
// when it has no game object, its game object is inactive, or its open flag is set). Main thread only.
class OcclusionPortal : public Component {
    TAVRO_DECLARE_OBJECT_CLASS(OcclusionPortal, Component, 41, false)

    OcclusionPortal(MemLabelId label, ObjectCreationMode mode);
    ~OcclusionPortal() override;

    void Reset() override;

    bool GetOpen() const { return m_Open; }
    void SetOpen(bool open) { m_Open = open; }
    // Whether the occlusion data's gate for this portal lets sight through.
    bool IsOpenForOcclusion() const;
    // The portal's index in the occlusion data last set up, -1 before.
    int GetPortalIndex() const { return m_PortalIndex; }
    void SetPortalIndex(int index) { m_PortalIndex = index; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_Open, "m_Open");
        transfer.Align();
    }

private:
    // Open unless something closes it: a portal nobody closes hides nothing.
    bool m_Open = true;
    int m_PortalIndex = -1;
};

void RegisterOcclusionPortalClass();
void RegisterOcclusionPortalTransfer();
