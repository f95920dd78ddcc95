#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/Matrix3x3.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/Cloth.h"

class SkinnedMeshRenderer;

// How far one particle of a skinned cloth may leave its skinned pose; the kit's constraint record, field for field.
struct ClothConstrainCoefficients {
    float maxDistance = 0.05f;
    float maxDistanceBias = 0;
    float collisionSphereRadius = 0.5f;
    float collisionSphereDistance = 0;

    static const char* GetTypeString() { return "ClothConstrainCoefficients"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(maxDistance, "maxDistance");
        transfer.Transfer(maxDistanceBias, "maxDistanceBias");
        transfer.Transfer(collisionSphereRadius, "collisionSphereRadius");
        transfer.Transfer(collisionSphereDistance, "collisionSphereDistance");
    }
};

namespace Tavro {

// Cloth on an animated character: its particles follow the vertices the skinned mesh renderer on the same game object
// skins each frame, within each particle's constraint distance. The renderer skins a cloth-linked mesh into its CPU
// copy (world orientation, relative to its root bone's position) and hands it over (SetUpSkinnedBuffers); the physics
// manager's cloth frame steps the cloth in one of its cloth scenes and the cloth writes the result back into the same
// copy (ReadBackSkinnedBuffers), turned into the root bone's orientation, which the renderer then uploads and draws.
// The cloth reacts to the character's motion through the world (an acceleration set in LateUpdate) and fades its
// constraints in over 0.1 s whenever it is created or enabled.
class SkinnedCloth : public Cloth {
    TAVRO_DECLARE_OBJECT_CLASS(SkinnedCloth, Tavro::Cloth, 163, false)

    SkinnedCloth(MemLabelId label, ObjectCreationMode mode);
    ~SkinnedCloth() override;

    void Reset() override;
    void LateUpdate() override;
    void SetEnabled(bool enabled) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void Create() override;
    void Cleanup() override;
    void AfterClothSceneStep() override { ReadBackSkinnedBuffers(); }

    // The coefficient array sized to the particles and sent to the kit, maximum distances scaled by the fade.
    void ApplyConstraintCoefficients();
    // The renderer's skinned vertices (main thread, right after skinning); normals and tangents may be null.
    void SetUpSkinnedBuffers(void* positions, void* normals, void* tangents, int stride);
    // The step's result into the renderer's buffer (on the cloth scene's job).
    void ReadBackSkinnedBuffers();

    float GetWorldVelocityScale() const { return m_WorldVelocityScale; }
    void SetWorldVelocityScale(float value) { m_WorldVelocityScale = value; }
    float GetWorldAccelerationScale() const { return m_WorldAccelerationScale; }
    void SetWorldAccelerationScale(float value) { m_WorldAccelerationScale = value; }
    std::vector<ClothConstrainCoefficients>& GetCoefficients() { return m_Coefficients; }
    float GetFadeWeight() const { return m_FadeWeight; }

    static const char* GetTypeString() { return "SkinnedCloth"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Tavro::Cloth::Transfer(transfer);
        transfer.Transfer(m_WorldVelocityScale, "m_WorldVelocityScale");
        transfer.Transfer(m_WorldAccelerationScale, "m_WorldAccelerationScale");
        transfer.Transfer(m_Coefficients, "m_Coefficients", 1);
    }

private:
    SkinnedMeshRenderer* GetRenderer() const;
    void SetRendererLink(bool linked);
    Vector3f GetRootPosition() const;

    float m_WorldVelocityScale = 0.5f;
    float m_WorldAccelerationScale = 1.0f;
    std::vector<ClothConstrainCoefficients> m_Coefficients;

    float m_FadeWeight = 0;
    float m_TargetWeight = 1;
    float m_FadeTime = 0.1f;
    bool m_FirstUpdate = true;
    uint8_t* m_SkinnedPositions = nullptr;
    uint8_t* m_SkinnedNormals = nullptr;
    uint8_t* m_SkinnedTangents = nullptr;
    int m_SkinnedStride = 0;
    Matrix3x3f m_InverseRootRotation;
    Vector3f m_PreviousRootPosition;
    Vector3f m_PreviousRootVelocity;
    int32_t m_LinkedRenderer = 0; // instance ID of the renderer holding the link, 0 for none
    BehaviourListNode m_LateUpdateNode;
};

} // namespace Tavro
