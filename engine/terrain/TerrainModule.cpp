#include "engine/terrain/TerrainModule.h"

#include "engine/core/object/hooks/ModuleTable.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/terrain/Tree.h"
#include "engine/terrain/TerrainCollider.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/bindings/TerrainBindings.h"

void RegisterTerrainClasses() {
    RegisterClassCallbacksFor<TerrainData>(&TerrainData::InitializeClass, nullptr, &TerrainData::CleanupClass);
    RegisterClassCallbacksFor<Tree>(&Tree::InitializeClass);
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

namespace {
void NoTerrainModuleSetup() {}

void RegisterTerrainColliderClass() {
    RegisterClassCallbacksFor<TerrainCollider>(&TerrainCollider::InitializeClass);
}

// The physics class list records the terrain collider and the physics bindings register its call, each in its
// place among the physics classes; the physics module cannot name them, so they are handed over here.
[[maybe_unused]] const bool gTerrainColliderHooksDeclared = [] {
    DeclareTerrainColliderHooks({&RegisterTerrainColliderClass, &RegisterTerrainColliderBindings});
    return true;
}();

// The module table's entry for this module (filled when the script runtime starts); its class registration is
// called by the program's class list, not through the table. The module has nothing to set up at that point.
[[maybe_unused]] const bool gTerrainModuleDeclared =
    DeclareBuiltinModule(BuiltinModule::kTerrain, &RegisterTerrainClasses, &NoTerrainModuleSetup);
} // namespace
