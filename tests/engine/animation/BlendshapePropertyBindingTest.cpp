// Curves named "blendShape.<channel>" drive a skinned mesh renderer's blend-shape weights through the binding the
// skinned renderer registers (custom type 20), and the stored-form paths of the weights map to and from them.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>

#include "engine/animation/AnimationBindingCache.h"
#include "engine/animation/AnimationBindingHooks.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/BlendshapePropertyBinding.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/SkinnedMeshRenderer.h"
#include "tests/support/TestComponents.h"

namespace {

uint32_t NameCrc(const char* name) {
    return uint32_t(crc32(0, reinterpret_cast<const Bytef*>(name), uInt(std::strlen(name))));
}

class BlendshapePropertyBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Mesh =
            static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        m_Mesh->Reset();
        BlendShapeData& shapes = m_Mesh->GetBlendShapeData();
        for (const char* name : {"A", "Smile", ""})
            shapes.channels.push_back(MeshBlendShapeChannel{name, NameCrc(name), 0, 0});
        m_Object = MakeTestGameObject("face");
        m_Renderer = AddTestComponent<SkinnedMeshRenderer>(*m_Object);
        m_Renderer->SetMesh(PPtr<Mesh>(m_Mesh));
    }
    void TearDown() override {
        DestroyObjectImmediate(m_Object);
        DestroySingleObject(m_Mesh);
    }
    Mesh* m_Mesh = nullptr;
    GameObject* m_Object = nullptr;
    SkinnedMeshRenderer* m_Renderer = nullptr;
};

TEST_F(BlendshapePropertyBindingTest, CurvesBindByChannelNameHash) {
    AnimationBindingCache* cache = GetAnimationBindingCache();
    ASSERT_NE(cache, nullptr);
    IAnimationBinding* binding = cache->GetCustomBinding(20);
    ASSERT_NE(binding, nullptr);

    struct Case {
        const char* text;
        bool reference;
        bool made;
        int32_t bound; // the channel, or -1
    };
    const Case cases[] = {
        {"blendShape.Smile", false, true, 1},   {"blendShape.", false, true, 2},
        {"BlendShape.Smile", false, false, -1}, {"blendShape.Smile", true, false, -1},
        {"blendShape.Frown", false, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GenericBinding generic;
        ASSERT_EQ(binding->MakeBinding(c.text, c.reference, generic), c.made);
        if (!c.made)
            continue;
        uintptr_t index = 99;
        const int32_t result = binding->Bind(*m_Renderer, generic, index);
        if (c.bound < 0) {
            EXPECT_EQ(result, kNotBound);
            continue;
        }
        EXPECT_EQ(result, kBoundFloat);
        EXPECT_EQ(index, uintptr_t(c.bound));
    }

    // Bound weights read and write the renderer's weights.
    BoundTarget target;
    target.target = m_Renderer;
    target.targetPtr = 1;
    binding->SetFloat(target, 30);
    EXPECT_EQ(m_Renderer->GetBlendShapeWeight(1), 30.0f);
    EXPECT_EQ(binding->GetFloat(target), 30.0f);
    // The legacy animation's hooks reach the same weights by name.
    AnimationBindingHooks& hooks = GetAnimationBindingHooks();
    ASSERT_NE(hooks.getBlendShapeIndex, nullptr);
    EXPECT_EQ(hooks.getBlendShapeIndex(m_Renderer, "A"), 0);
    hooks.setBlendShapeWeight(m_Renderer, 0, 5);
    EXPECT_EQ(m_Renderer->GetBlendShapeWeight(0), 5.0f);
}

// The binding lives from SkinnedMeshRenderer's class initialisation to its clean-up, registered as type 20 for the
// class; its clean-up withdraws it from the cache, and initialising the class again makes it anew.
TEST(BlendshapePropertyBindingLifetime, MadeByTheClassInitialisationAndFreedByItsCleanUp) {
    AnimationBindingCache* cache = GetAnimationBindingCache();
    ASSERT_NE(cache, nullptr);
    ASSERT_NE(GetBlendshapePropertyBinding(), nullptr) << "the engine's class initialisation made it";
    EXPECT_EQ(cache->GetCustomBinding(20), GetBlendshapePropertyBinding());
    SkinnedMeshRenderer::CleanupClass();
    EXPECT_EQ(GetBlendshapePropertyBinding(), nullptr);
    EXPECT_EQ(cache->GetCustomBinding(20), nullptr) << "the cache must not keep the freed binding";
    SkinnedMeshRenderer::InitializeClass();
    ASSERT_NE(GetBlendshapePropertyBinding(), nullptr);
    EXPECT_EQ(cache->GetCustomBinding(20), GetBlendshapePropertyBinding());
}

// The registered binding answers the path conversions through its own slots.
TEST_F(BlendshapePropertyBindingTest, WeightPathsAndAttributes) {
    AnimationBindingCache* cache = GetAnimationBindingCache();
    ASSERT_NE(cache, nullptr);
    IAnimationBinding* binding = cache->GetCustomBinding(20);
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(binding->AttributeToPropertyPath(7), "m_BlendShapeWeights.Array.data[7]");
    EXPECT_EQ(binding->AttributeToPropertyPath(-1), "m_BlendShapeWeights.Array.data[-1]");
    EXPECT_EQ(binding->PropertyPathToAttribute(*m_Renderer, "m_BlendShapeWeights.Array.data[1]"), "blendShape.Smile");
    EXPECT_EQ(binding->PropertyPathToAttribute(*m_Renderer, "m_BlendShapeWeights.Array.data[3]"), "");
    EXPECT_EQ(binding->PropertyPathToAttribute(*m_Renderer, "m_Enabled"), "");
    EXPECT_EQ(binding->PropertyPathToAttribute(*m_Object, "m_BlendShapeWeights.Array.data[0]"), "");
}

} // namespace
