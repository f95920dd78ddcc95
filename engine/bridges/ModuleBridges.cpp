/*
 * Fills two function slots of the navigation module, one for terrain heights and one for a game
 * object's local bounds, and empties them with null on uninstall. No state is kept here.
 */
#include "engine/bridges/ModuleBridges.h"

#include "engine/bridges/NavTerrainHeight.h"
#include "engine/core/math/AABB.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/MeshFilter.h"
#include "engine/render/renderer/Renderer.h"

namespace {
// A game object's local bounds for the navigation components' ResetToFit: its enabled renderer's local bounds, else
// its mesh filter's mesh bounds.
bool NavLocalBounds(GameObject& gameObject, AABB& out) {
    if (Renderer* renderer = gameObject.QueryComponent<Renderer>(); renderer != nullptr && renderer->GetEnabled()) {
        // The refresh comes first because the next line reads the stored transform info as it
        // stands.
        renderer->UpdateLocalAABB();
        out = renderer->GetTransformInfoAsIs().localAABB;
        return true;
    }
    if (MeshFilter* filter = gameObject.QueryComponent<MeshFilter>())
        if (Mesh* mesh = filter->GetSharedMesh().Get()) {
            out = mesh->GetLocalAABB();
            return true;
        }
    // Neither source exists, so `out` is left untouched and the caller must test the result.
    return false;
}
} // namespace

void InstallModuleBridges() {
    SetNavTerrainHeightFunction(&NavTerrainHeight);
    SetNavLocalBoundsFunction(&NavLocalBounds);
}

void UninstallModuleBridges() {
    SetNavTerrainHeightFunction(nullptr);
    SetNavLocalBoundsFunction(nullptr);
}
