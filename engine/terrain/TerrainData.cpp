/*
 * Carries a terrain asset from load to destruction: what was read is checked, derived data is
 * brought up to date, and registered game objects are told through one message. The check may
 * already have run on the loading thread; a flag then lets the awake step skip it, and that step
 * clears the flag for the next read. Users are kept as instance IDs, so one that no longer
 * resolves is passed over.
 */
#include "engine/terrain/TerrainData.h"

#include <vector>

#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/terrain/TerrainManager.h"
#include "engine/terrain/bindings/TerrainBindings.h"
#include "engine/terrain/render/TerrainDrawing.h"

// The tree database is declared before the detail database, so it is already built when its
// address is handed over; keep that order.
TerrainData::TerrainData(MemLabelId label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_SplatDatabase(this), m_TreeDatabase(this), m_DetailDatabase(this, &m_TreeDatabase),
      m_Heightmap(this) {}

TerrainData::~TerrainData() {
    // Users hear of it while every part is still intact.
    UpdateUsers(kTerrainWillBeDestroyed);
    m_Users.clear();
}

void TerrainData::InitializeClass() {
    RegisterTerrainBindings();
    // An installed manager is kept, so running this twice does not replace it.
    if (GetITerrainManager() == nullptr)
        SetITerrainManager(new TerrainManager());
    // Cameras cull terrains and terrains make their patch renderers from here on.
    InstallTerrainDrawing();
}

void TerrainData::CleanupClass() {
    UninstallTerrainDrawing();
    delete static_cast<TerrainManager*>(GetITerrainManager());
    SetITerrainManager(nullptr);
}

void TerrainData::ValidateLoadedData() {
    m_Heightmap.ValidateAfterLoad();
    m_SplatDatabase.ValidateAfterLoad();
    m_DetailDatabase.ValidateAfterLoad();
    m_TreeDatabase.ValidateTrees();
    m_Validated = true;
}

void TerrainData::AwakeFromLoad(AwakeFromLoadMode mode) {
    NamedObject::AwakeFromLoad(mode);
    if (!m_Validated)
        ValidateLoadedData();
    m_SplatDatabase.AwakeFromLoad(mode);
    m_DetailDatabase.SetDetailPrototypesDirty();
    if ((mode & kDidLoadThreaded) != 0)
        m_DetailDatabase.UpdateDetailPrototypesIfDirty();
    m_TreeDatabase.RefreshPrototypes();
    // Renderers built from the earlier contents must go at once; TerrainInstance answers this flag
    // with a flush instead of queueing it.
    UpdateUsers(kTerrainFlushEverythingImmediately);
    m_Heightmap.UpdatePhysics();
    if ((mode & kDidLoadThreaded) != 0)
        m_SplatDatabase.UploadBasemap();
    else
        m_SplatDatabase.RecalculateBasemapIfDirty();
    // The next read checks its data again.
    m_Validated = false;
}

void TerrainData::AfterLoadOnLoadingThread() {
    ValidateLoadedData();
    m_SplatDatabase.RecalculateBasemap(false);
    m_DetailDatabase.SetDetailPrototypesDirty();
    m_DetailDatabase.SetupPreloadedAtlas();
}

void TerrainData::CheckConsistency() {
    m_TreeDatabase.ValidateTrees();
}

void TerrainData::AddUser(GameObject* user) {
    // A null user is stored as ID 0, which UpdateUsers skips.
    m_Users.insert(user != nullptr ? user->GetInstanceID() : 0);
}

void TerrainData::RemoveUser(GameObject* user) {
    m_Users.erase(user != nullptr ? user->GetInstanceID() : 0);
}

bool TerrainData::HasUser(GameObject* user) const {
    return m_Users.count(user != nullptr ? user->GetInstanceID() : 0) != 0;
}

void TerrainData::UpdateUsers(int32_t flags) {
    // A receiver may change the set (a terrain that lets go of its data): walk a copy, in ascending ID order.
    const std::vector<int32_t> users(m_Users.begin(), m_Users.end());
    for (int32_t id : users) {
        if (id == 0)
            continue;
        GameObject* user = dynamic_object_cast<GameObject>(PPtr<Object>::FromInstanceID(id).Get());
        if (user == nullptr)
            continue;
        // Made anew for each user, so nothing a receiver writes into it reaches the next one.
        MessageArgument argument = MessageArgument::FromInt(flags);
        user->SendMessageAny(kOnTerrainChanged, argument);
    }
}
