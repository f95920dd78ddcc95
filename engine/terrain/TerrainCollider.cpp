#include "engine/terrain/TerrainCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log/Log.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/transform/Transform.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/terrain/TerrainManager.h"
#include "platform/physics/PhysicsKit.h"

namespace {

void OnColliderTerrainChanged(Object* receiver, int32_t, MessageArgument& argument) {
    // Only the exact value: a combination with other bits is not the announcement of the data's end.
    if (argument.GetInt() == kTerrainWillBeDestroyed)
        static_cast<TerrainCollider*>(receiver)->Cleanup();
}

constexpr float kSmallestCapsule = 0.00001f;

physkit::Vec3 KitVector(const Vector3f& v) {
    return {v.x, v.y, v.z};
}

} // namespace

TerrainCollider::TerrainCollider(MemLabelId label, ObjectCreationMode mode) : Collider(label, mode), m_Node(this) {}

TerrainCollider::~TerrainCollider() {
    // The base's destructor runs only its own clean-up: the tree actors and the list link go here.
    ReleaseTreeShapes();
    m_Node.RemoveFromList();
}

void TerrainCollider::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnTerrainChanged, &OnColliderTerrainChanged, kIntParameter);
}

void TerrainCollider::SetTerrainData(PPtr<TerrainData> data) {
    if (data == m_TerrainData)
        return;
    m_TerrainData = data;
    // A disabled or inactive collider keeps no shape; it makes one when it is enabled.
    Cleanup();
    CreateIfActiveAndEnabled(nullptr);
}

void TerrainCollider::ReleaseTreeShapes() {
    for (physkit::Shape* shape : m_TreeShapes)
        shape->getActor().getScene().releaseActor(&shape->getActor());
    m_TreeShapes.clear();
}

void TerrainCollider::Cleanup() {
    Collider::Cleanup();
    ReleaseTreeShapes();
    m_Node.RemoveFromList();
}

bool TerrainCollider::FillShape(physkit::ShapeDesc& desc) const {
    TerrainData* data = m_TerrainData.Get();
    ITerrainManager* manager = GetITerrainManager();
    if (data == nullptr || manager == nullptr)
        return false;
    Heightmap& heightmap = data->GetHeightmap();
    physkit::HeightField* field = manager->GetPhysicsHeightField(heightmap);
    if (field == nullptr)
        return false;
    desc.type = physkit::ShapeType::kHeightField;
    desc.flags = physkit::kTerrainShapeDefaultFlags;
    desc.density = 1.0f;
    desc.mass = -1.0f;
    desc.skinWidth = -1.0f;
    desc.heightField = field;
    desc.heightScale = heightmap.GetScale().y / Heightmap::kNormalizeDivisor;
    desc.rowScale = heightmap.GetScale().x;
    desc.columnScale = heightmap.GetScale().z;
    desc.materialIndexHighBits = manager->GetPhysicMaterialIndex(heightmap) >> 7;
    desc.holeMaterial = 1;
    desc.meshFlags = 1;
    return true;
}

void TerrainCollider::Create(const Rigidbody* skip) {
    Cleanup();
    // Through the reference, which reads data stored in a file not loaded yet: a collider awakened before its data
    // would otherwise get no shape, and without a shape it is not in the height map's list, so the data's later
    // load would not make one either.
    TerrainData* data = m_TerrainData.Get();
    ITerrainManager* manager = GetITerrainManager();
    if (data == nullptr || manager == nullptr)
        return;
    Heightmap& heightmap = data->GetHeightmap();
    if (manager->GetPhysicsHeightField(heightmap) == nullptr)
        return;
    const Vector3f size = manager->GetTerrainSize(heightmap);
    m_InverseSize = Vector3f(1 / size.x, 1 / size.y, 1 / size.z);
    Collider::Create(skip);
    if (m_Shape == nullptr)
        return;
    UpdateShapePose();
    heightmap.AddCollider(m_Node);
    if (m_CreateTreeColliders && GameObject::IsWorldPlaying())
        CreateTreeColliders(*data);
}

void TerrainCollider::TransformChanged(int mask) {
    Collider::TransformChanged(mask);
    if (m_Shape != nullptr)
        UpdateShapePose();
}

void TerrainCollider::UpdateShapePose() {
    if (m_Shape == nullptr || GetGameObject() == nullptr || GetGameObject()->GetTransform() == nullptr)
        return;
    physkit::Pose pose;
    pose.p = KitVector(GetGameObject()->GetTransform()->GetPosition());
    m_Shape->setGlobalPose(pose);
}

void TerrainCollider::CreateTreeColliders(TerrainData& data) {
    TreeDatabase& database = data.GetTreeDatabase();
    const std::vector<TreePrototype>& prototypes = database.GetTreePrototypes();
    const std::vector<TreeInstance>& trees = database.GetInstances();
    physkit::Scene* scene = GetPhysicsScene();
    GameObject* gameObject = GetGameObject();
    if (trees.empty() || scene == nullptr || gameObject == nullptr)
        return;
    physkit::ShapeDesc capsule;
    capsule.type = physkit::ShapeType::kCapsule;
    capsule.flags = physkit::kTerrainShapeDefaultFlags;
    capsule.density = 1.0f;
    capsule.mass = -1.0f;
    capsule.skinWidth = -1.0f;
    capsule.userData = this;
    capsule.material = 0; // no material of its own (SupportsMaterial)
    capsule.group = int(gameObject->GetLayer());
    capsule.radius = 1;
    capsule.height = 1;
    physkit::ActorDesc actor;
    const uint32_t wanted = gameObject->GetSupportedMessages();
    actor.group = (wanted & 1) != 0 ? 2 : (wanted & 2) != 0 ? 1 : 0;
    actor.userData = nullptr;

    const Vector3f size = GetITerrainManager()->GetTerrainSize(data.GetHeightmap());
    const Vector3f p = gameObject->GetTransform()->GetPosition();
    for (const TreeInstance& tree : trees) {
        // Validation keeps indices in range; a list changed behind its back still must not be read past its end.
        if (tree.index < 0 || size_t(tree.index) >= prototypes.size())
            continue;
        // Through the reference as the tree renderer reads it: a prefab in a file not loaded yet still gives its
        // capsule.
        GameObject* prefab = prototypes[size_t(tree.index)].prefab.Get();
        CapsuleCollider* source = prefab != nullptr ? prefab->QueryComponent<CapsuleCollider>() : nullptr;
        if (source == nullptr)
            continue;
        const float w = tree.widthScale, s = tree.heightScale;
        const float r = source->GetRadius(), h = source->GetHeight();
        const Vector3f c = source->GetCenter();
        capsule.radius = std::max(kSmallestCapsule, std::fabs(w) * r);
        capsule.height = std::max(kSmallestCapsule, std::max(kSmallestCapsule, std::fabs(h * s)) - 2 * std::fabs(w) * r);
        capsule.group = int(prefab->GetLayer());
        actor.globalPose = physkit::Pose{};
        actor.globalPose.p = {tree.position.x * size.x + p.x + c.x * w, tree.position.y * size.y + p.y + c.y * s,
                              tree.position.z * size.z + p.z + c.z * w};
        physkit::Actor* made = scene->createActor(actor);
        physkit::Shape* shape = made != nullptr ? made->createShape(capsule) : nullptr;
        if (shape == nullptr) {
            if (made != nullptr)
                scene->releaseActor(made);
            TAVRO_LOG_AT("Could not create tree colliders. Maybe there are more Trees then PhysX can handle?", kError,
                         GetInstanceID());
            ReleaseTreeShapes();
            return;
        }
        m_TreeShapes.push_back(shape);
    }
}
