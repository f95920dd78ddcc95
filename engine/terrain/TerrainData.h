#pragma once

#include <cstdint>
#include <set>

#include "engine/core/object/base/NamedObject.h"
#include "engine/terrain/DetailDatabase.h"
#include "engine/terrain/Heightmap.h"
#include "engine/terrain/SplatDatabase.h"
#include "engine/terrain/TreeDatabase.h"

// The terrain asset (class 156): the height map, the splat, detail and tree databases, and the game objects that
// use it. It comes into being only by loading (scenes and bundles) or from code that builds content; after a load
// it checks what it read (sizes and counts that do not hold together are refused with a message and draw nothing),
// brings its parts up to date and tells its users ("OnTerrainChanged" with TerrainChangedFlags).
//
// Threads: the read and `AfterLoadOnLoadingThread` may run on the loading thread; everything else, the user set
// included, on the main thread.
class TerrainData : public NamedObject {
    TAVRO_DECLARE_OBJECT_CLASS(TerrainData, NamedObject, 156, false)

    TerrainData(MemLabelId label, ObjectCreationMode mode);
    ~TerrainData() override;

    // Class callbacks: the initialise step creates the terrain manager, the clean-up step destroys it.
    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AfterLoadOnLoadingThread() override;
    void CheckConsistency() override;

    SplatDatabase& GetSplatDatabase() { return m_SplatDatabase; }
    TreeDatabase& GetTreeDatabase() { return m_TreeDatabase; }
    DetailDatabase& GetDetailDatabase() { return m_DetailDatabase; }
    Heightmap& GetHeightmap() { return m_Heightmap; }
    const Heightmap& GetHeightmap() const { return m_Heightmap; }

    void AddUser(GameObject* user);
    void RemoveUser(GameObject* user);
    bool HasUser(GameObject* user) const;
    void UpdateUsers(int32_t flags);
    const std::set<int32_t>& GetUsers() const { return m_Users; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_SplatDatabase, "m_SplatDatabase", kStoredPart);
        transfer.Transfer(m_DetailDatabase, "m_DetailDatabase", kStoredPart);
        transfer.Transfer(m_Heightmap, "m_Heightmap", kStoredPart);
    }

private:
    static constexpr int32_t kStoredPart = 1;
    // Refuses parts whose read sizes and counts do not hold together (each part reports its own refusal).
    void ValidateLoadedData();

    SplatDatabase m_SplatDatabase;
    TreeDatabase m_TreeDatabase;
    DetailDatabase m_DetailDatabase;
    Heightmap m_Heightmap;
    std::set<int32_t> m_Users;
    bool m_Validated = false;
};
