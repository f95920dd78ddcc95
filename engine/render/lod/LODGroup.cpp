/*
 * Turns each group's screen-relative heights into switch distances, and compares those with every
 * camera to pick the levels to draw. Register gives an enabled group a registry slot and then
 * claims its renderers, whose scene records get the slot index and level bits; Unregister undoes
 * both. A group's index is -1 while unregistered, 0 while registered but disabled, and otherwise
 * its slot. Slots stay packed, so removing one group can renumber another. SelectLevels reads only
 * the registry's records, so a change to a group has no effect on selection until its record is
 * rewritten.
 */
#include "engine/render/lod/LODGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log/Log.h"
#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/transform/TransformChangeMask.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/render/renderer/Renderer.h"
#include "engine/render/renderer/RendererScene.h"

namespace {

// The cast relies on InitializeClass registering this handler for LODGroup's own class ID; the
// integer argument is the transform change mask.
void OnLODGroupTransformChanged(Object* receiver, int32_t, MessageArgument& argument) {
    static_cast<LODGroup*>(receiver)->OnTransformChanged(argument.GetInt());
}

const char* GameObjectNameOf(const Component& component) {
    GameObject* gameObject = component.GetGameObject();
    return gameObject != nullptr ? gameObject->GetName() : "";
}

// The renderer's scene record, when it is in the scene.
SceneNode* SceneRecordOf(Renderer& renderer) {
    return renderer.IsInScene() ? &GetRendererScene().GetNode(renderer.GetSceneHandle()) : nullptr;
}

} // namespace

namespace {

LODGroupRegistry* g_LODGroupRegistry = nullptr;

// Engine start creates the registry and engine clean-up frees it, so no slot (with its group pointer), LOD bias or
// maximum level outlives the engine. Code that runs without an engine start (tools, tests) gets one on first use.
const bool g_LODGroupRegistryRegistered =
    RuntimeInitCleanupRegistry::Register(0, &CreateLODGroupRegistry, &DestroyLODGroupRegistry);

} // namespace

void CreateLODGroupRegistry() {
    // GetLODGroupRegistry may already have made a registry on first use; it is dropped so that the
    // start begins with slot 0 alone. Deleting null does nothing.
    delete g_LODGroupRegistry;
    g_LODGroupRegistry = new LODGroupRegistry();
}

void DestroyLODGroupRegistry() {
    delete g_LODGroupRegistry;
    // Without the null, a later GetLODGroupRegistry would return the freed object instead of
    // making a new one.
    g_LODGroupRegistry = nullptr;
}

LODGroupRegistry& GetLODGroupRegistry() {
    if (g_LODGroupRegistry == nullptr)
        g_LODGroupRegistry = new LODGroupRegistry();
    return *g_LODGroupRegistry;
}

LODGroup::LODGroup(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}

LODGroup::~LODGroup() {
    // A group destroyed while still registered leaves as deactivation does: its renderers drop it and their scene
    // records its slot too (they would be culled against the group that moves into that slot, or hidden when it was
    // the last). A slot that is no longer its own is left alone.
    if (m_Index > 0 && !(size_t(m_Index) < GetLODGroupRegistry().GetSlotCount() &&
                         GetLODGroupRegistry().GetRecord(size_t(m_Index)).group == this))
        m_Index = 0;
    Unregister();
}

void LODGroup::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnTransformChanged, &OnLODGroupTransformChanged, kIntParameter);
}

void LODGroup::Reset() {
    Super::Reset();
    m_ScreenRelativeTransitionHeight = 0.0f;
    m_LocalReferencePoint = Vector3f(0, 0, 0);
    m_Size = 1.0f;
    m_LODs.clear();
}

// Appends to the list, so the result is exactly three levels only when it starts empty, as Reset
// leaves it.
void LODGroup::ResetToFit() {
    for (float height : {0.6f, 0.3f, 0.1f}) {
        LOD level;
        level.screenRelativeHeight = height;
        m_LODs.push_back(level);
    }
}

void LODGroup::CheckConsistency() {
    Super::CheckConsistency();
    // The limit matches the record's distances array and the one mask byte per group: level 7 is
    // bit 128, and a ninth level would have no bit.
    if (m_LODs.size() > size_t(kMaximumLODLevels))
        m_LODs.resize(size_t(kMaximumLODLevels));
}

void LODGroup::AwakeFromLoad(AwakeFromLoadMode mode) {
    Super::AwakeFromLoad(mode);
    // A stored group may list more levels than a registry record holds.
    if (m_LODs.size() > size_t(kMaximumLODLevels))
        m_LODs.resize(size_t(kMaximumLODLevels));
    // Awaking can happen while already registered. Registering again without this would add a
    // second slot and keep claims and level bits taken from the earlier list.
    Unregister();
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && gameObject->IsActive())
        Register();
}

void LODGroup::Deactivate(DeactivateOperation operation) {
    Super::Deactivate(operation);
    Unregister();
}

void LODGroup::SetLODs(const std::vector<LOD>& lods) {
    // Index 0 counts as registered here: a disabled group on an active object has no slot but
    // still holds claims that must follow the new list.
    const bool registered = m_Index != -1;
    Unregister();
    m_LODs = lods;
    if (m_LODs.size() > size_t(kMaximumLODLevels))
        m_LODs.resize(size_t(kMaximumLODLevels));
    if (registered)
        Register();
}

void LODGroup::SetEnabled(bool enabled) {
    if (enabled == m_Enabled)
        return;
    // Set before Register, which reads it to choose between a slot and index 0. Unregister goes by
    // m_Index instead, so it still releases what the previous state took. On an inactive object
    // the new value waits for the next Register.
    m_Enabled = enabled;
    Unregister();
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && gameObject->IsActive())
        Register();
}

void LODGroup::WorldPlacement(Vector3f& point, float& size) {
    Transform* transform = GetGameObject() != nullptr ? GetGameObject()->GetTransform() : nullptr;
    if (transform == nullptr) {
        point = m_LocalReferencePoint;
        size = m_Size;
        return;
    }
    point = transform->TransformPoint(m_LocalReferencePoint);
    const Vector3f scale = transform->GetWorldScaleLossy();
    // The largest absolute axis scale counts, so mirroring does not make the size negative: size 2
    // with scale (1, -3, 2) gives 6.
    size = m_Size * std::max(std::fabs(scale.x), std::max(std::fabs(scale.y), std::fabs(scale.z)));
}

void LODGroup::Register() {
    if (m_Enabled) {
        Vector3f point;
        float size;
        WorldPlacement(point, size);
        GetLODGroupRegistry().Add(*this, point, size);
    } else {
        m_Index = 0;
    }
    // Must follow the index assignment above, because the claimed renderers' scene records are
    // given m_Index.
    RegisterRenderers();
}

// The first group to claim a renderer keeps it; a later group only warns. A renderer listed in
// several levels of one group is claimed once and collects a bit for each: levels 0 and 2 give
// mask 1 | 4 = 5. One that is not in the scene is claimed without a record to write, and
// GetLODIndexAndMask can work out the same bits from the lists.
void LODGroup::RegisterRenderers() {
    for (size_t level = 0; level < m_LODs.size(); ++level) {
        const uint32_t bit = 1u << level;
        for (const LODRenderer& entry : m_LODs[level].renderers) {
            Renderer* renderer = entry.renderer.Get();
            if (renderer == nullptr)
                continue;
            LODGroup* owner = renderer->GetLODGroup();
            if (owner == nullptr) {
                renderer->SetLODGroup(this);
                if (SceneNode* node = SceneRecordOf(*renderer)) {
                    node->lodGroupIndex = m_Index;
                    node->lodIndexMask = int32_t(bit);
                }
                m_Claimed.push_back(renderer);
            } else if (owner == this) {
                if (SceneNode* node = SceneRecordOf(*renderer))
                    node->lodIndexMask |= int32_t(bit);
            } else {
                WarningStringObject(FormatString("Renderer '%s' is registered with more than one LODGroup ('%s' and "
                                                 "'%s').",
                                                 GameObjectNameOf(*renderer), GameObjectNameOf(*this),
                                                 GameObjectNameOf(*owner))
                                        .c_str(),
                                    renderer);
            }
        }
    }
}

// Works from m_Claimed rather than m_LODs, so it releases exactly what was claimed even if the
// level lists have changed since. With index 0 there is no slot to remove, only the index to
// reset.
void LODGroup::Unregister() {
    if (m_Index == -1)
        return;
    for (Renderer* renderer : m_Claimed) {
        renderer->SetLODGroup(nullptr);
        if (SceneNode* node = SceneRecordOf(*renderer)) {
            node->lodGroupIndex = 0;
            node->lodIndexMask = 0;
        }
    }
    m_Claimed.clear();
    if (m_Index > 0)
        GetLODGroupRegistry().Remove(*this);
    else
        m_Index = -1;
}

void LODGroup::RemoveRenderer(Renderer& renderer) {
    auto found = std::find(m_Claimed.begin(), m_Claimed.end(), &renderer);
    if (found == m_Claimed.end())
        return;
    *found = m_Claimed.back();
    // The last entry fills the gap, which is fine because the order of claims carries no meaning.
    // The renderer itself is not touched.
    m_Claimed.pop_back();
}

// Compares instance IDs, so listed references need not be resolved. The mask comes from the lists
// alone, whether or not this group holds the claim; the index is -1 while the group is
// unregistered.
void LODGroup::GetLODIndexAndMask(const Renderer& renderer, int32_t& index, uint32_t& mask) const {
    mask = 0;
    const int32_t id = renderer.GetInstanceID();
    for (size_t level = 0; level < m_LODs.size(); ++level)
        for (const LODRenderer& entry : m_LODs[level].renderers)
            if (entry.renderer.GetInstanceID() == id)
                mask |= 1u << level;
    index = m_Index;
}

void LODGroup::RenumberClaimedRenderers() {
    for (Renderer* renderer : m_Claimed)
        if (SceneNode* node = SceneRecordOf(*renderer))
            node->lodGroupIndex = m_Index;
}

void LODGroup::OnTransformChanged(int mask) {
    if (m_Index == -1)
        return;
    Vector3f point;
    float size;
    WorldPlacement(point, size);
    LODGroupRegistry& registry = GetLODGroupRegistry();
    // Switch distances depend on world size, which changes only with scale. A move or rotation
    // therefore needs just the new reference point. A disabled group writes to slot 0, which
    // SelectLevels skips.
    if (mask & kChangedScale)
        registry.UpdateRecord(m_Index, *this, point, size);
    else
        registry.SetReferencePoint(m_Index, point);
}

void LODGroupRegistry::Add(LODGroup& group, const Vector3f& worldReferencePoint, float worldSize) {
    m_Records.emplace_back();
    // The constructor creates slot 0, so the first group gets index 1 and a positive index means a
    // real slot.
    const int32_t index = int32_t(m_Records.size() - 1);
    group.SetRegistryIndex(index);
    UpdateRecord(index, group, worldReferencePoint, worldSize);
}

void LODGroupRegistry::UpdateRecord(int32_t index, LODGroup& group, const Vector3f& worldReferencePoint,
                                    float worldSize) {
    LODGroupRecord& record = m_Records[size_t(index)];
    const std::vector<LOD>& lods = group.GetLODs();
    record.worldReferencePoint = worldReferencePoint;
    record.group = &group;
    record.lodCount = int32_t(std::min<size_t>(lods.size(), LODGroup::kMaximumLODLevels));
    float cull = 0.0f;
    for (int i = 0; i < record.lodCount; ++i) {
        // The distance at which the object fills the level's height, before field of view and
        // bias: size 2 with heights 0.6, 0.3 and 0.1 gives about 3.33, 6.67 and 20.
        record.distances[i] = worldSize / lods[size_t(i)].screenRelativeHeight;
        // Takes the maximum instead of the last entry, so the cull distance holds even if the
        // heights are not in descending order.
        cull = std::max(cull, record.distances[i]);
    }
    record.cullDistanceSqr = cull * cull;
    const float transition = group.GetScreenRelativeTransitionHeight();
    if (transition > 0.00001f && record.lodCount > 0) {
        const float h0 = lods[0].screenRelativeHeight;
        // The width of the fade zone before a switch, measured at the first level and used for all
        // of them: size 1, first height 0.6 and transition 0.1 give 1/0.5 - 1/0.6, about 0.33.
        record.fadeDistance = worldSize / (h0 - transition) - worldSize / h0;
    } else {
        record.fadeDistance = 0.0f;
    }
}

void LODGroupRegistry::Remove(LODGroup& group) {
    const int32_t index = group.GetRegistryIndex();
    if (index <= 0 || size_t(index) >= m_Records.size())
        return;
    const size_t last = m_Records.size() - 1;
    // The last record moves into the freed slot to keep the array packed. With groups A, B and C
    // in slots 1 to 3, removing A puts C in slot 1, so C's index and its renderers' scene records
    // must change too, or they would read a slot that is gone.
    if (size_t(index) != last) {
        m_Records[size_t(index)] = m_Records[last];
        LODGroup* moved = m_Records[size_t(index)].group;
        moved->SetRegistryIndex(index);
        moved->RenumberClaimedRenderers();
    }
    m_Records.pop_back();
    group.SetRegistryIndex(-1);
}

void LODGroupRegistry::SelectLevels(const LODCameraParameters& camera, uint8_t* masks, float* fades) const {
    // Scales camera distance to match the stored distances; dividing by 360 yields half the angle
    // in radians. At 60 degrees and bias 1 the factor is about 1.155, so distance 2 counts as 2.31
    // and, with limits 1.67, 3.33 and 10, selects level 1 (mask 2). Bias 2 halves that to 1.155,
    // selecting level 0.
    float factor = camera.isOrthographic ? 2.0f * camera.orthoSize
                                         : 2.0f * std::tan(camera.fieldOfView * 3.14159265358979f / 360.0f);
    factor /= m_LODBias;
    masks[0] = 0;
    fades[0] = 0.0f;
    // Levels finer than this are skipped, so with 1 even a near object draws level 1. A group with
    // no level from here on gets mask 0.
    const int start = m_MaximumLODLevel;
    for (size_t s = 1; s < m_Records.size(); ++s) {
        const LODGroupRecord& record = m_Records[s];
        uint32_t mask = 0;
        float fade = 0.0f;
        uint32_t bit = start >= 32 || start < 0 ? 0u : 1u << start;
        if (!camera.isOrthographic) {
            const Vector3f d = camera.position - record.worldReferencePoint;
            // Kept squared so that culled groups never cost a square root; it is taken only once a
            // level is found.
            const float relDistSqr = (d.x * d.x + d.y * d.y + d.z * d.z) * factor * factor;
            if (relDistSqr <= record.cullDistanceSqr) {
                for (int i = std::max(start, 0); i < record.lodCount; ++i, bit <<= 1) {
                    const float distance = record.distances[i];
                    if (relDistSqr < distance * distance) {
                        const float relDist = std::sqrt(relDistSqr);
                        if (record.fadeDistance != 0.0f && distance - relDist < record.fadeDistance) {
                            // Inside the fade zone this level and the next are both selected, and
                            // the fade falls from 1 to 0 at the switch. For the last level, the
                            // second bit names no level, so it fades out to nothing.
                            mask = bit | bit << 1;
                            fade = (distance - relDist) / record.fadeDistance;
                        } else {
                            mask = bit;
                            fade = 1.0f;
                        }
                        break;
                    }
                }
            }
        } else {
            for (int i = std::max(start, 0); i < record.lodCount; ++i, bit <<= 1) {
                const float distance = record.distances[i];
                // An orthographic view has no distance falloff, so the view height over the bias
                // stands in for distance and the camera position is ignored. Ortho size 5 gives
                // 10, which with limits 3.33, 6.67 and 20 selects level 2 (mask 4).
                if (factor < distance) {
                    // A fade distance of 0 fails this test, since the difference is positive here,
                    // so the division below never sees 0.
                    if (record.fadeDistance > distance - factor) {
                        mask = bit | bit << 1;
                        fade = (distance - factor) / record.fadeDistance;
                    } else {
                        mask = bit;
                        fade = 1.0f;
                    }
                    break;
                }
            }
        }
        // The narrowing drops the bit past level 7: a fading eighth level has 128 | 256 and stores
        // 128.
        masks[s] = uint8_t(mask);
        fades[s] = fade;
    }
}
