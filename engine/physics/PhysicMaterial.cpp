/*
 * Keeps a material's serialized fields in step with one material in the kit's main scene. Loading
 * and the setters end in ApplyToKit, which builds a full descriptor from the fields and creates or
 * updates the kit material. The kit index carries the state: above 0 a material of its own, 0 a
 * refused creation, -1 none yet or released. The manager's default material is also copied into
 * the scene's material 0.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>

#include "engine/core/log/Log.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/serialize/FieldRenameRegistry.h"
#include "platform/physics/PhysicsKit.h"

PhysicMaterial::PhysicMaterial(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

PhysicMaterial::~PhysicMaterial() {
    ReleaseKitMaterial();
}

void PhysicMaterial::InitializeClass() {
    // Data saved under the old spelling is read into the field that Transfer names bounciness.
    RegisterFieldRename("PhysicMaterial", "bouncyness", "bounciness");
}

// Only the fields change here; the kit sees them at the next ApplyToKit.
void PhysicMaterial::Reset() {
    NamedObject::Reset();
    m_FrictionDirection2 = Vector3f(0, 0, 0);
    m_FrictionCombine = m_BounceCombine = 0;
    m_DynamicFriction = m_StaticFriction = 0.4f;
    m_Bounciness = 0;
    m_DynamicFriction2 = m_StaticFriction2 = 0;
}

void PhysicMaterial::AwakeFromLoad(AwakeFromLoadMode mode) {
    NamedObject::AwakeFromLoad(mode);
    ApplyToKit();
}

void PhysicMaterial::ReleaseKitMaterial() {
    // Index 0 is the shared scene default and must not be released from here. Without a scene the
    // index is just forgotten, and a second call does nothing.
    if (m_KitMaterialIndex > 0) {
        if (physkit::Scene* scene = GetPhysicsScene())
            scene->releaseMaterial(m_KitMaterialIndex);
    }
    m_KitMaterialIndex = -1;
}

physkit::MaterialDesc PhysicMaterial::BuildKitDesc() const {
    physkit::MaterialDesc desc;
    desc.dynamicFriction = m_DynamicFriction;
    desc.staticFriction = m_StaticFriction;
    // Only the descriptor is clamped: a bounciness of 1.5 reaches the kit as 1, while
    // GetBounciness still returns 1.5.
    desc.restitution = std::clamp(m_Bounciness, 0.0f, 1.0f);
    desc.dynamicFrictionV = m_DynamicFriction2;
    desc.staticFrictionV = m_StaticFriction2;
    desc.dirOfAnisotropy = physkit::Vec3{1, 0, 0};
    desc.flags = 0;
    // The kit's codes, passed as they are (the kit averages for a code it does not know).
    desc.frictionCombine = m_FrictionCombine;
    desc.restitutionCombine = m_BounceCombine;
    return desc;
}

// A direction shorter than 0.1 is taken as none: the second friction pair is then not used.
void PhysicMaterial::UpdateAnisotropy(physkit::MaterialDesc& desc) const {
    const float length = Magnitude(m_FrictionDirection2);
    // This also keeps a zero vector out of the division below. (0, 0, 2) becomes (0, 0, 1) with
    // the flag set; (0, 0.05, 0) clears the flag.
    if (length < 0.1f) {
        desc.dirOfAnisotropy = physkit::Vec3{0, 0, 0};
        desc.flags &= ~physkit::kMaterialAnisotropic;
    } else {
        const Vector3f d = m_FrictionDirection2 / length;
        desc.dirOfAnisotropy = physkit::Vec3{d.x, d.y, d.z};
        desc.flags |= physkit::kMaterialAnisotropic;
    }
}

void PhysicMaterial::ApplyToKit() {
    physkit::Scene* scene = GetPhysicsScene();
    // Without a scene the fields just hold the values for a later call.
    if (scene == nullptr)
        return;
    physkit::MaterialDesc desc = BuildKitDesc();
    UpdateAnisotropy(desc);
    if (m_KitMaterialIndex > 0) {
        // A refusal (the kit reports it) keeps the values the kit material had.
        scene->setMaterial(m_KitMaterialIndex, desc);
    } else {
        m_KitMaterialIndex = scene->createMaterial(desc);
        if (m_KitMaterialIndex < 0) {
            ErrorString((std::string("Invalid physics material ") + GetName()).c_str());
            // With 0, shapes use the scene default, and since 0 is not above 0 the next call tries
            // to create again.
            m_KitMaterialIndex = 0;
        }
    }
    // The project's default material lives on in kit material 0 as well.
    if (PhysicsManager* manager = GetPhysicsManagerPtr(); manager != nullptr && manager->GetDefaultMaterial() == this)
        CopyToDefaultMaterial();
}

void PhysicMaterial::CopyToDefaultMaterial() const {
    physkit::Scene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return;
    physkit::MaterialDesc desc;
    // The kit material's own values when it has one; before its first wake-up the fields give the same values.
    if (m_KitMaterialIndex <= 0 || !scene->getMaterial(m_KitMaterialIndex, desc)) {
        desc = BuildKitDesc();
        UpdateAnisotropy(desc);
    }
    scene->setMaterial(0, desc);
}

// A setter called before the first wake-up creates the kit material itself when there is a scene.
void PhysicMaterial::SetDynamicFriction(float value) {
    m_DynamicFriction = value;
    ApplyToKit();
}
void PhysicMaterial::SetStaticFriction(float value) {
    m_StaticFriction = value;
    ApplyToKit();
}
void PhysicMaterial::SetBounciness(float value) {
    m_Bounciness = value;
    ApplyToKit();
}
void PhysicMaterial::SetFrictionCombine(int mode) {
    m_FrictionCombine = mode;
    ApplyToKit();
}
void PhysicMaterial::SetBounceCombine(int mode) {
    m_BounceCombine = mode;
    ApplyToKit();
}
void PhysicMaterial::SetFrictionDirection2(const Vector3f& direction) {
    m_FrictionDirection2 = direction;
    ApplyToKit();
}
void PhysicMaterial::SetDynamicFriction2(float value) {
    m_DynamicFriction2 = value;
    ApplyToKit();
}
void PhysicMaterial::SetStaticFriction2(float value) {
    m_StaticFriction2 = value;
    ApplyToKit();
}
