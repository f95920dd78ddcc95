#pragma once

#include "engine/core/object/managers/GameManager.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/navigation/NavMesh.h"

// The scene's navigation settings (manager-context slot 21): names the scene's NavMesh. When the scene's settings
// are awakened the asset builds its runtime objects and the navigation manager loads them; destroying the settings
// unloads the crowd. Its class callbacks create and destroy the navigation manager.
class NavMeshSettings : public LevelGameManager {
    TAVRO_DECLARE_OBJECT_CLASS(NavMeshSettings, LevelGameManager, 196, false)

    NavMeshSettings(MemLabelId label, ObjectCreationMode mode);
    ~NavMeshSettings() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override {}

    dtNavMesh* GetTileMesh() const;
    bool SetConnectionOwner(dtNavRef ref, uint32_t owner);
    NavStatus SetConnectionCost(dtNavRef ref, float cost);
    NavStatus SetConnectionActive(dtNavRef ref, int active);

    PPtr<NavMesh> m_NavMesh;

    static const char* GetTypeString() { return "NavMeshSettings"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_NavMesh, "m_NavMesh");
    }
};

NavMeshSettings* GetNavMeshSettings();
