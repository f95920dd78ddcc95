#include "engine/terrain/TerrainModule.h"

#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/terrain/Tree.h"
#include "engine/terrain/TerrainCollider.h"
#include "engine/terrain/TerrainData.h"

void RegisterTerrainClasses() {
    RegisterClassCallbacksFor<TerrainData>(&TerrainData::InitializeClass, nullptr, &TerrainData::CleanupClass);
    RegisterClassCallbacksFor<Tree>(&Tree::InitializeClass);
    RegisterClassCallbacksFor<TerrainCollider>(&TerrainCollider::InitializeClass);
    RegisterTerrainTransfers();
}

void RegisterTerrainTransfers() {
    RegisterObjectTransfer<TerrainData>();
    RegisterObjectTransfer<Tree>();
    RegisterObjectTransfer<TerrainCollider>();
}

void EnsureTerrainModuleStarted() {
    EnsurePhysicsModuleStarted();
    if (Object::ClassIDToRTTI(TerrainData::kClassID) == nullptr) {
        RegisterTerrainClasses();
        Object::RegisterClassesFromCallbacks();
        Tree::InitializeClass();
        TerrainCollider::InitializeClass();
        GameObject::CloseMessageHandlers();
    }
    if (GetITerrainManager() == nullptr)
        TerrainData::InitializeClass();
}
