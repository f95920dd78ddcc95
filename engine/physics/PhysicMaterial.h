#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/core/object/base/NamedObject.h"
#include "platform/physics/PhysicsKit.h"

// The surface of colliders: friction, bounciness and how two surfaces' values combine. Each loaded material owns
// one kit material in the main scene; colliders that name it give their shapes its index, the others use the
// scene's material 0 (the physics manager's default). Main thread only.
class PhysicMaterial : public NamedObject {
    TAVRO_DECLARE_OBJECT_CLASS(PhysicMaterial, NamedObject, 134, false)

    PhysicMaterial(MemLabelId label, ObjectCreationMode mode);
    ~PhysicMaterial() override;

    static void InitializeClass();

    void Reset() override;
    // Creates the kit material, or pushes the fields into the one it has.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Releases the kit material (the scene is about to go away or the asset is destroyed).
    void ReleaseKitMaterial();
    // Loads this material's kit values into the main scene's material 0 (the project's default material).
    void CopyToDefaultMaterial() const;

    // The kit material's index in the main scene; 0 (the scene default) while it has none.
    int GetMaterialIndex() const { return m_KitMaterialIndex < 0 ? 0 : m_KitMaterialIndex; }

    float GetDynamicFriction() const { return m_DynamicFriction; }
    void SetDynamicFriction(float value);
    float GetStaticFriction() const { return m_StaticFriction; }
    void SetStaticFriction(float value);
    float GetBounciness() const { return m_Bounciness; }
    void SetBounciness(float value);
    int GetFrictionCombine() const { return m_FrictionCombine; }
    void SetFrictionCombine(int mode);
    int GetBounceCombine() const { return m_BounceCombine; }
    void SetBounceCombine(int mode);

    const Vector3f& GetFrictionDirection2() const { return m_FrictionDirection2; }
    void SetFrictionDirection2(const Vector3f& direction);
    float GetDynamicFriction2() const { return m_DynamicFriction2; }
    void SetDynamicFriction2(float value);
    float GetStaticFriction2() const { return m_StaticFriction2; }
    void SetStaticFriction2(float value);

    static const char* GetTypeString() { return "PhysicMaterial"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_DynamicFriction, "dynamicFriction");
        transfer.Transfer(m_StaticFriction, "staticFriction");
        transfer.Transfer(m_Bounciness, "bounciness");
        transfer.Transfer(m_FrictionCombine, "frictionCombine");
        transfer.Transfer(m_BounceCombine, "bounceCombine");
        transfer.Transfer(m_FrictionDirection2, "frictionDirection2");
        transfer.Transfer(m_DynamicFriction2, "dynamicFriction2");
        transfer.Transfer(m_StaticFriction2, "staticFriction2");
    }

private:
    void ApplyToKit();
    physkit::MaterialDesc BuildKitDesc() const;
    void UpdateAnisotropy(physkit::MaterialDesc& desc) const;

    Vector3f m_FrictionDirection2;
    int m_FrictionCombine = 0;
    int m_BounceCombine = 0;
    float m_DynamicFriction = 0.4f;
    float m_StaticFriction = 0.4f;
    float m_Bounciness = 0;
    float m_DynamicFriction2 = 0;
    float m_StaticFriction2 = 0;
    int m_KitMaterialIndex = -1;
};
