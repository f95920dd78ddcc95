// Curves on any renderer's material slots (custom type 21) and on material properties through the renderer's own
// property block (custom type 22): attribute parsing, binding through the cache, reads and writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/AnimationBindingCache.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/CurveTargetResolver.h"
#include "engine/animation/RendererAnimationBinding.h"
#include "engine/animation/animator/SampleAnimation.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "engine/shaders/Material.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/shaders/PropertyNames.h"
#include "tests/engine/shaders/ShaderTestSupport.h"
#include "tests/support/AnimationClipFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestComponents.h"

namespace {

using Tincture::PropertyNameRegistry;

// Later expectations read these defaults: _Shininess 0.7, red 1 and _Offset.x 1. The y, z and w of
// _Offset are non-zero so that a write which filled them in from the material would differ from
// the zeros the block must hold.
const char kShaderText[] = "Shader \"Animated\" {\n"
                           "Properties {\n"
                           "  _Color (\"Color\", Color) = (1, 0.5, 0, 0.25)\n"
                           "  _Shininess (\"Shininess\", Range (0, 1)) = 0.7\n"
                           "  _Offset (\"Offset\", Vector) = (1, 2, 3, 4)\n"
                           "}\n"
                           "SubShader { Pass { } }\n"
                           "}";
// Has no properties at all, so a property search over the slots finds nothing in a material of
// this shader and has to go on to the next slot.
const char kPlainText[] = "Shader \"Plain\" { SubShader { Pass { } } }";

// Gives each test a renderer with two slots: slot 0 holds a material without properties, slot 1
// the one the curves animate. Slot 5 in the tests is therefore past the end, and a property found
// by search must have come from slot 1.
class RendererAnimationBindingTest : public ShaderRuntimeTest {
protected:
    // The order matters: the shaders get their text before materials are created from them, and
    // the materials exist before the slots refer to them.
    void SetUp() override {
        ShaderRuntimeTest::SetUp();
        m_Shader = NewShader();
        m_Shader->SetText(kShaderText);
        m_PlainShader = NewShader();
        m_PlainShader->SetText(kPlainText);
        m_Material.reset(Material::CreateMaterial(m_Shader.get(), 0));
        m_Plain.reset(Material::CreateMaterial(m_PlainShader.get(), 0));
        m_Object = MakeTestGameObject("animated");
        m_Renderer = AddTestComponent<MeshRenderer>(*m_Object);
        // The count comes first because a slot past the count ignores what is assigned to it.
        m_Renderer->SetMaterialCount(2);
        m_Renderer->SetMaterial(PPtr<Material>(m_Plain.get()), 0);
        m_Renderer->SetMaterial(PPtr<Material>(m_Material.get()), 1);
    }
    // Takes things down in the reverse order of their use: the object whose renderer refers to the
    // materials, then the materials, then the shaders they were created from, and the base fixture
    // last.
    void TearDown() override {
        DestroyObjectImmediate(m_Object);
        m_Material.reset();
        m_Plain.reset();
        m_Shader.reset();
        m_PlainShader.reset();
        ShaderRuntimeTest::TearDown();
    }
    // Binds a curve of the given text through the cache onto the renderer of `object`.
    static int32_t BindCurve(GameObject& object, const char* text, bool reference, BoundTarget& bound) {
        // Returns what the cache answers: 21 for a bound material slot, kBoundFloat for a
        // property, or kNotBound when the handler refuses the text. Both handlers must be
        // registered, as the lookup result is used directly.
        AnimationBindingCache* cache = GetAnimationBindingCache();
        GenericBinding binding;
        binding.classID = uint16_t(Renderer::kClassID);
        // The custom type and the reference flag have to agree: 21 goes with object references and
        // 22 with floats.
        binding.customType = uint8_t(reference ? 21 : 22);
        binding.isPPtrCurve = reference ? 1 : 0;
        // The handler turns the text into the binding's attribute, so this has to succeed before
        // the cache is asked to bind.
        if (!cache->GetCustomBinding(binding.customType)->MakeBinding(text, reference, binding))
            return kNotBound;
        return reference ? cache->BindObjectCurve(binding, *object.GetTransform(), bound)
                         : cache->BindFloatCurve(binding, *object.GetTransform(), bound);
    }

    // The shaders and materials are owned here, while the object and its renderer are plain
    // pointers: TearDown destroys the object explicitly, and the renderer goes with it as its
    // component.
    OwnedObject<::Shader> m_Shader, m_PlainShader;
    OwnedObject<Material> m_Material, m_Plain;
    GameObject* m_Object = nullptr;
    MeshRenderer* m_Renderer = nullptr;
};

// The attribute is the name's hash with flags in the top four bits: the component in bits 28 and
// 29, bit 30 for a colour letter, bit 31 for a name without a component. So ".a" adds 3 << 28 and
// 1 << 30, which is 0x70000000, while ".w" picks the same component without the colour bit and
// adds 0x30000000.
TEST(RendererMaterialAttributeTest, PropertyTextParsesIntoHashComponentAndKind) {
    const uint32_t color = PropertyNameRegistry::NameHash("_Color");
    struct Case {
        const char* text;
        bool made;
        uint32_t attribute;
    } cases[] = {
        {"material._Color.a", true, color | (3u << 28) | (1u << 30)},
        {"material._MainTex_ST.z", true, PropertyNameRegistry::NameHash("_MainTex_ST") | (2u << 28)},
        {"material._Shininess", true, PropertyNameRegistry::NameHash("_Shininess") | 0x80000000u},
        {"material._Color.r", true, color | (1u << 30)},
        {"material._Color.w", true, color | (3u << 28)},
        {"material._Color.rg", false, 0},
        {"material._Color.", false, 0},
        {"material._Color.q", false, 0},
        {"materials._Color", false, 0},
        {"_Color", false, 0},
    };
    for (const Case& c : cases) {
        uint32_t attribute = 0;
        EXPECT_EQ(MakeRendererMaterialPropertyAttribute(c.text, attribute), c.made) << c.text;
        // For refused text only the return value counts; what the attribute then holds is not part
        // of the contract.
        if (c.made) {
            EXPECT_EQ(attribute, c.attribute) << c.text;
        }
    }
}

// The Renderer class owns the two bindings' lifetime: its clean-up frees them and takes them off the cache, its
// initialisation makes and registers them again for class 25.
TEST(RendererAnimationBindingLifetimeTest, TheRendererClassCallbacksRegisterAndFreeTheBindings) {
    AnimationBindingCache* cache = GetAnimationBindingCache();
    ASSERT_NE(cache, nullptr);
    // Counts entries for the exact pair of class and type, reading the list afresh on each call,
    // so a double registration shows up as 2 where a lookup by type would not reveal it.
    const auto registered = [&](int32_t type) {
        const auto& list = cache->GetRegisteredBindings();
        return std::count(list.begin(), list.end(), std::make_pair(int32_t(Renderer::kClassID), type));
    };
    ASSERT_NE(cache->GetCustomBinding(21), nullptr);
    ASSERT_NE(cache->GetCustomBinding(22), nullptr);
    Renderer::CleanupClass();
    EXPECT_EQ(cache->GetCustomBinding(21), nullptr);
    EXPECT_EQ(cache->GetCustomBinding(22), nullptr);
    EXPECT_EQ(registered(21), 0);
    // Also puts the shared cache back in order: the other tests look up types 21 and 22 in it and
    // would find null if the clean-up were the last step.
    Renderer::InitializeClass();
    EXPECT_NE(cache->GetCustomBinding(21), nullptr);
    EXPECT_NE(cache->GetCustomBinding(22), nullptr);
    EXPECT_EQ(registered(21), 1);
    EXPECT_EQ(registered(22), 1);
}

TEST_F(RendererAnimationBindingTest, ReferenceCurvesSwapTheMaterialOfTheirSlot) {
    IAnimationBinding* handler = GetAnimationBindingCache()->GetCustomBinding(21);
    ASSERT_NE(handler, nullptr);
    // The same text passes as a reference curve and fails as a float curve. Index 2 is accepted
    // although the fixture's renderer has only slots 0 and 1, because the parser is given no
    // renderer to check against.
    struct Case {
        const char* text;
        bool reference;
        bool made;
        uint32_t slot;
    } cases[] = {
        {"m_Materials.Array.data[2]", true, true, 2},
        {"m_Materials.Array.data[2]", false, false, 0},
        {"m_Materials.Array.data[-1]", true, false, 0},
        {"m_Materials.Array.data[x]", true, false, 0},
        {"m_Materials.Array.data[", true, false, 0},
        {"m_Material.Array.data[0]", true, false, 0},
        {"", true, false, 0},
    };
    for (const Case& c : cases) {
        GenericBinding binding;
        EXPECT_EQ(handler->MakeBinding(c.text, c.reference, binding), c.made) << c.text;
        if (c.made) {
            EXPECT_EQ(binding.attribute, c.slot) << c.text;
        }
    }

    BoundTarget slot1, slot5;
    ASSERT_EQ(BindCurve(*m_Object, "m_Materials.Array.data[1]", true, slot1), 21);
    // Binding a slot that does not exist succeeds as well; the range matters only when the target
    // is read or written.
    ASSERT_EQ(BindCurve(*m_Object, "m_Materials.Array.data[5]", true, slot5), 21);
    // References travel as instance IDs, with 0 standing for no material.
    EXPECT_EQ(slot1.customBinding->GetObjectReference(slot1), m_Material->GetInstanceID());
    slot1.customBinding->SetObjectReference(slot1, m_Plain->GetInstanceID());
    EXPECT_EQ(m_Renderer->GetMaterial(1).GetInstanceID(), m_Plain->GetInstanceID());
    // A slot past the material count is ignored and reads as no material.
    slot5.customBinding->SetObjectReference(slot5, m_Material->GetInstanceID());
    EXPECT_EQ(m_Renderer->GetMaterialCount(), 2);
    EXPECT_EQ(slot5.customBinding->GetObjectReference(slot5), 0);
}

// Neither handler's curves name a serialized property path: both conversions answer empty text.
TEST_F(RendererAnimationBindingTest, PathConversionsAnswerEmptyText) {
    for (int32_t type : {21, 22}) {
        IAnimationBinding* handler = GetAnimationBindingCache()->GetCustomBinding(type);
        ASSERT_NE(handler, nullptr) << type;
        EXPECT_EQ(handler->PropertyPathToAttribute(*m_Renderer, "m_Materials.Array.data[0]"), "") << type;
        EXPECT_EQ(handler->AttributeToPropertyPath(1), "") << type;
    }
}

TEST_F(RendererAnimationBindingTest, PropertyCurvesWriteTheRenderersOwnBlock) {
    BoundTarget offsetX, shininess, unknown;
    ASSERT_EQ(BindCurve(*m_Object, "material._Offset.x", false, offsetX), kBoundFloat);
    ASSERT_EQ(BindCurve(*m_Object, "material._Shininess", false, shininess), kBoundFloat);
    ASSERT_EQ(BindCurve(*m_Object, "material._Nothing", false, unknown), kBoundFloat);
    // One handler serves all three targets, since each target carries its own renderer and
    // attribute.
    IAnimationBinding& handler = *offsetX.customBinding;

    // Without a block, reads come from the first material in slot order that has the property (slot 1 here).
    EXPECT_EQ(m_Renderer->GetCustomProperties(), nullptr);
    // This is x of the default (1, 2, 3, 4); the material in slot 0 has no _Offset and is passed
    // over.
    EXPECT_FLOAT_EQ(handler.GetFloat(offsetX), 1.0f);
    EXPECT_FLOAT_EQ(handler.GetFloat(shininess), 0.7f);
    // A name that no material knows still binds, and reads as 0 instead of failing.
    EXPECT_FLOAT_EQ(handler.GetFloat(unknown), 0.0f);

    // Only x of a vector the block does not hold yet: (x, 0, 0, 0), whatever the material holds.
    const uint32_t hashBefore = m_Renderer->GetCustomPropertiesHash();
    // The first write creates the block. Its y becomes 0 and not the material's 2.
    handler.SetFloat(offsetX, 9.0f);
    ASSERT_NE(m_Renderer->GetCustomProperties(), nullptr);
    const float* offset = m_Renderer->GetCustomProperties()->FindVector(PropertyNameRegistry::Init("_Offset"));
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(offset[0], 9.0f);
    EXPECT_EQ(offset[1], 0.0f);
    EXPECT_EQ(offset[3], 0.0f);
    EXPECT_NE(m_Renderer->GetCustomPropertiesHash(), hashBefore);
    handler.SetFloat(shininess, 0.25f);
    // The block now holds the property and takes precedence over the material's 0.7.
    EXPECT_FLOAT_EQ(handler.GetFloat(shininess), 0.25f);
    // The shared material is untouched, and another renderer on it keeps the material's values.
    EXPECT_FLOAT_EQ(m_Material->GetFloat(PropertyNameRegistry::Init("_Shininess")), 0.7f);
    GameObject* other = MakeTestGameObject("other");
    MeshRenderer* otherRenderer = AddTestComponent<MeshRenderer>(*other);
    otherRenderer->SetMaterialCount(1);
    otherRenderer->SetMaterial(PPtr<Material>(m_Material.get()), 0);
    BoundTarget otherShininess;
    ASSERT_EQ(BindCurve(*other, "material._Shininess", false, otherShininess), kBoundFloat);
    // Uses the first renderer's handler on the other renderer's target, which shows that the
    // values follow the target: 0.7 here, against 0.25 on the first renderer.
    EXPECT_FLOAT_EQ(handler.GetFloat(otherShininess), 0.7f);
    DestroyObjectImmediate(other);

    // A whole float where the block holds a vector is refused by the block and changes nothing.
    BoundTarget offsetWhole;
    // Without a component suffix the curve stands for a single float, so it binds even though the
    // property is a vector; the mismatch surfaces only on the write.
    ASSERT_EQ(BindCurve(*m_Object, "material._Offset", false, offsetWhole), kBoundFloat);
    {
        LogCapture log;
        handler.SetFloat(offsetWhole, 5.0f);
        EXPECT_TRUE(log.Contains("The material property is different from already stored property."));
    }
    EXPECT_EQ(m_Renderer->GetCustomProperties()->FindVector(PropertyNameRegistry::Init("_Offset"))[0], 9.0f);
}

// A built-in vector's ID keeps its top bits through binding, so the write lands on that property and not on the user
// property whose ID shares the low bits.
TEST_F(RendererAnimationBindingTest, BuiltInPropertiesBindWithTheirWholeID) {
    const std::string name = GetBuiltinVectorParamName(1);
    const int32_t id = PropertyNameRegistry::Init(name);
    // Guards the premise: with an ordinary ID the checks below would pass without testing the top
    // bits.
    ASSERT_TRUE(Tincture::IsBuiltinPropertyID(id));
    BoundTarget component;
    ASSERT_EQ(BindCurve(*m_Object, ("material." + name + ".y").c_str(), false, component), kBoundFloat);
    component.customBinding->SetFloat(component, 3.0f);
    const MaterialPropertyBlock& block = *m_Renderer->GetCustomProperties();
    // Exactly one entry proves that the write did not also create a property under another ID.
    ASSERT_EQ(block.GetProperties().size(), 1u);
    EXPECT_EQ(block.GetProperties()[0].nameID, id);
    EXPECT_EQ(block.FindVector(id)[1], 3.0f);
}

TEST_F(RendererAnimationBindingTest, ColourCurvesStoreLinearValuesAndReadThemBackInGamma) {
    // The conversion depends on the linear colour space being active for the writes and for the
    // reads.
    ScopedColorSpace linear(true);
    BoundTarget red, alpha;
    ASSERT_EQ(BindCurve(*m_Object, "material._Color.r", false, red), kBoundFloat);
    ASSERT_EQ(BindCurve(*m_Object, "material._Color.a", false, alpha), kBoundFloat);
    IAnimationBinding& handler = *red.customBinding;
    // In linear space 0.5 is stored as ((0.5 + 0.055) / 1.055) ^ 2.4, about 0.214. Red is checked
    // only after alpha has been written too, so the second write must leave the first component
    // alone.
    handler.SetFloat(red, 0.5f);
    handler.SetFloat(alpha, 0.5f);
    const float* stored = m_Renderer->GetCustomProperties()->FindVector(PropertyNameRegistry::Init("_Color"));
    ASSERT_NE(stored, nullptr);
    EXPECT_NEAR(stored[0], 0.214f, 0.001f);
    EXPECT_NEAR(handler.GetFloat(red), 0.5f, 1e-5f);
    // Alpha is no colour channel: stored and read as written.
    EXPECT_FLOAT_EQ(stored[3], 0.5f);
    EXPECT_NEAR(handler.GetFloat(alpha), 0.5f, 1e-6f);
}

// Material curves of the legacy path (class 21) write the renderer's own copy of the material they name; a slot past
// the renderer's materials writes nothing and makes no copy.
TEST_F(RendererAnimationBindingTest, MaterialCurvesWriteTheRenderersOwnCopyOfTheirMaterial) {
    AnimationClip* clip = animfixtures::NewClip("glow");
    // Runs from 0 at time 0 to the given value at time 1, so the sample at 0.5 is half of it: 0.25
    // for _Shininess and 0.4 for alpha.
    const auto ramp = [](float to) { return animfixtures::MakeCurve({{0, 0, 0, 0}, {1, to, 0, 0}}); };
    // The empty path means the sampled object itself, and the number in brackets selects the
    // material slot.
    animfixtures::AddFloatCurve(*clip, "", "[1]._Shininess", 21, ramp(0.5f));
    animfixtures::AddFloatCurve(*clip, "", "[1]._Color.a", 21, ramp(0.8f));
    animfixtures::AddFloatCurve(*clip, "", "[5]._Shininess", 21, ramp(0.9f));
    clip->ClipWasModified(false);
    SampleAnimation(*m_Object, *clip, 0.5f, 0);

    EXPECT_EQ(m_Renderer->GetMaterialCount(), 2);
    EXPECT_EQ(m_Renderer->GetMaterial(0).GetInstanceID(), m_Plain->GetInstanceID()) << "slot 0 was not named";
    Material* copy = m_Renderer->GetMaterial(1).Get();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, m_Material.get()) << "the shared material is never written";
    EXPECT_NEAR(copy->GetFloat(PropertyNameRegistry::Init("_Shininess")), 0.25f, 1e-5f);
    EXPECT_NEAR(copy->GetColor(PropertyNameRegistry::Init("_Color")).a, 0.4f, 1e-5f);
    // Only alpha has a curve, so red keeps the default 1 that the copy took over from the shared
    // material.
    EXPECT_FLOAT_EQ(copy->GetColor(PropertyNameRegistry::Init("_Color")).r, 1.0f);
    EXPECT_FLOAT_EQ(m_Material->GetFloat(PropertyNameRegistry::Init("_Shininess")), 0.7f);

    // The same copy serves later writes.
    SampleAnimation(*m_Object, *clip, 1.0f, 0);
    // The same pointer after a second sample means no further copy was made, so repeated sampling
    // does not pile up materials.
    EXPECT_EQ(m_Renderer->GetMaterial(1).Get(), copy);
    EXPECT_NEAR(copy->GetFloat(PropertyNameRegistry::Init("_Shininess")), 0.5f, 1e-5f);

    BoundCurveSlot past;
    // Binding accepts the slot past the end; it is the write that reports failure, and it leaves
    // the material count alone.
    ASSERT_TRUE(GetCurveTargetResolver()->BindKey("", 21, "[5]._Shininess", nullptr, *m_Object->GetTransform(), past));
    EXPECT_FALSE(SetCurveSlotFloat(past, 1.0f));
    EXPECT_EQ(m_Renderer->GetMaterialCount(), 2);
    // The clip and the copy belong to neither of the fixture's owning members, so TearDown would
    // not free them.
    DestroySingleObject(clip);
    DestroySingleObject(copy);
}

} // namespace
