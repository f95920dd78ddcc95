#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/AABB.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"
#include "engine/core/object/base/NamedObject.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/render/mesh/MeshIntermediateUser.h"
#include "engine/render/texture/Texture2D.h"

// One vertex of a sprite mesh: the stored position, and the UV computed at load (never stored).
struct SpriteVertex {
    Vector3f pos;
    Vector2f uv;

    static const char* GetTypeString() { return "SpriteVertex"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        if constexpr (requires { transfer.SetVersion(2); })
            transfer.SetVersion(2);
        transfer.Transfer(pos, "pos", 0x200000);
    }
};

// The drawable part of a sprite: the texture (possibly an atlas), a triangle list in the sprite's local space
// (world units, pivot at the origin), where its pixels lie in the texture, and how positions map to texture pixels.
struct SpriteRenderData {
    PPtr<Texture2D> texture;
    std::vector<SpriteVertex> vertices;
    std::vector<uint16_t> indices;
    Rectf textureRect;
    Vector2f textureRectOffset;
    uint32_t settingsRaw = 0;
    Vector4f uvTransform{1.0f, 0.0f, 1.0f, 0.0f};
    bool uvDirty = true;

    // Packed tightly (not as a rectangle): textureRect and textureRectOffset are not valid.
    bool IsTightlyPacked() const { return (settingsRaw & 3u) == 1u; }
    // Computes the vertex UVs from the positions (settings bit 7) once the texture resolves.
    void UpdateUVsIfNeeded();
    // A loaded index list must name existing vertices and whole triangles; otherwise it is dropped (logged).
    bool ValidateIndices();

    static const char* GetTypeString() { return "SpriteRenderData"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(texture, "texture");
        transfer.Transfer(vertices, "vertices");
        transfer.Transfer(indices, "indices");
        transfer.Align();
        transfer.Transfer(textureRect, "textureRect");
        transfer.Transfer(textureRectOffset, "textureRectOffset", 0x200000);
        transfer.Transfer(settingsRaw, "settingsRaw");
        transfer.Transfer(uvTransform, "uvTransform", 0x200000);
    }
};

// A named rectangle of a 2D texture with a ready-made triangle mesh, pivot, nine-slice border and pixels-per-unit.
// Sprites are only loaded from data; the sprite renderer draws their meshes, the canvas UI and scripts read their
// rectangles and UVs, and 2D physics asks them to trace an outline from their texture's alpha. Main thread only;
// the batched draw lets the device read the arrays later, so destruction first waits for the last fence recorded.
class Sprite : public NamedObject {
    TAVRO_DECLARE_OBJECT_CLASS(Sprite, NamedObject, 213, false)

    Sprite(MemLabelId label, ObjectCreationMode mode);
    ~Sprite() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    SpriteRenderData& GetRenderData() { return m_RD; }
    const SpriteRenderData& GetRenderData() const { return m_RD; }
    AABB CalculateBounds() const;
    Vector4f GetOuterUVs() const;
    Vector4f GetInnerUVs() const;
    Vector4f GetPadding() const;
    Vector2f GetMinSize() const { return Vector2f(m_Border.x + m_Border.z, m_Border.y + m_Border.w); }

    // Traces the outline of the opaque pixels of the sprite's rectangle into local-space paths. `detail` 0..1 (more
    // is finer; negative lets the generator choose), `alphaTolerance` 0..255, `extrude` negative: the sprite's own.
    void GenerateOutline(float detail, int alphaTolerance, bool holeDetection, std::vector<std::vector<Vector2f>>& paths,
                         int extrude);

    // Called by the texture system after it re-uploaded all textures.
    static void MarkAllUVsDirty();

    // One-frame draws that borrowed the sprite's arrays: told "released" (kMeshUsersDeleted) when the sprite is
    // destroyed, then unlinked. A user leaves earlier by unlinking its node.
    void AddIntermediateUser(ListNode<MeshIntermediateUser>& node) { m_IntermediateUsers.push_back(node); }

    // The batched draw records the device fence that last read this sprite's arrays.
    void SetRenderFence(uint32_t fence) {
        m_RenderFence = fence;
        m_FencePending = true;
    }

    Rectf m_Rect;
    Vector2f m_Offset;
    Vector4f m_Border;
    float m_PixelsToUnits = 100.0f;
    uint32_t m_Extrude = 0;

private:
    SpriteRenderData m_RD;
    List<MeshIntermediateUser> m_IntermediateUsers;
    uint32_t m_RenderFence = 0;
    bool m_FencePending = false;
};

template <class TransferFunction> void Sprite::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Rect, "m_Rect");
    transfer.Transfer(m_Offset, "m_Offset", 0x200000);
    transfer.Transfer(m_Border, "m_Border", 0x200000);
    transfer.Transfer(m_PixelsToUnits, "m_PixelsToUnits");
    transfer.Transfer(m_Extrude, "m_Extrude");
    transfer.Transfer(m_RD, "m_RD");
    transfer.Align();
}

void RegisterSpriteClasses();
