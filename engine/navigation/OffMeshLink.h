#pragma once

#include "engine/core/object/messages/Behaviour.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/core/transform/Transform.h"
#include "engine/navigation/runtime/NavStatus.h"

// Connects two points of the navigation mesh that agents cannot walk between (a jump, a ladder). It controls a
// connection baked into the navmesh (m_DtPolyRef), or a runtime off-mesh link whose ends follow two transforms, or
// both: a baked connection is switched off and replaced by a runtime link when the component updates its positions.
// Main thread only; nothing is logged.
class OffMeshLink : public Behaviour {
    TAVRO_DECLARE_OBJECT_CLASS(OffMeshLink, Behaviour, 191, false)

    OffMeshLink(MemLabelId label, ObjectCreationMode mode);
    ~OffMeshLink() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override {}
    void AddToManager() override;
    void RemoveFromManager() override;

    void Release(bool unregister);
    void Refresh();
    void RegisterRuntimeLink();
    bool EndpointsMoved() const;
    void UpdateLink();
    void ClearRuntimeRef() { m_RuntimeRef = 0; }
    void MarkForRegistration() {
        m_RuntimeRef = 0;
        m_Dirty = true;
    }

    PPtr<Transform> m_Start;
    PPtr<Transform> m_End;
    uint32_t m_NavMeshLayer = 0;
    bool m_AutoUpdatePositions = false;
    bool m_Dirty = false;
    uint32_t m_DtPolyRef = 0;
    uint32_t m_RuntimeRef = 0;
    int32_t m_ManagerIndex = -1;
    float m_CostOverride = -1.0f;
    bool m_BiDirectional = true;
    bool m_Activated = true;

    static const char* GetTypeString() { return "OffMeshLink"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.SetVersion(2);
        transfer.Transfer(m_NavMeshLayer, "m_NavMeshLayer");
        transfer.Transfer(m_Start, "m_Start");
        transfer.Transfer(m_End, "m_End");
        transfer.Transfer(m_DtPolyRef, "m_DtPolyRef", 1);
        transfer.Transfer(m_CostOverride, "m_CostOverride");
        transfer.Align();
        transfer.Transfer(m_BiDirectional, "m_BiDirectional");
        transfer.Transfer(m_Activated, "m_Activated");
        transfer.Transfer(m_AutoUpdatePositions, "m_AutoUpdatePositions");
    }
};
