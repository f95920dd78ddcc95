/*
 * Checks that animated values reach component fields, by string names through CurveTargetResolver
 * and by hashed names through AnimationBindingCache. The fixture builds a root object with a child
 * "arm" that carries an AnimatedFields component, and most tests bind to that child, write through
 * the binding and read the field back. Two tests go further and let a sampled clip or a running
 * Animator do the writing. TearDown destroys the root, while clips, controllers and extra objects
 * belong to the test that makes them and must be destroyed there.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

#include "engine/animation/AnimationBindingCache.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/CurveTargetResolver.h"
#include "engine/animation/animator/SampleAnimation.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "tests/support/AnimationClipFixtures.h"
#include "tests/support/TestComponents.h"

// A component with animatable fields, under a class ID the binding tables cover.
class AnimatedFields : public Component {
    // The tests pass 198 as a literal class ID to both binders and to GetClassTable, so a new
    // number here must be changed in each of them.
    TAVRO_DECLARE_OBJECT_CLASS(AnimatedFields, Component, 198, false)
public:
    AnimatedFields(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    // Records each mode after the base class has handled it, so a test can tell both how often and
    // in which mode the component was notified.
    void AwakeFromLoad(AwakeFromLoadMode mode) override {
        Super::AwakeFromLoad(mode);
        awakeModes.push_back(mode);
    }
    std::vector<int32_t> awakeModes;
    struct Nested {
        float m_Amount = 0;
        static const char* GetTypeString() { return "Nested"; }
        template <class TransferFunction> void Transfer(TransferFunction& transfer) {
            transfer.Transfer(m_Amount, "m_Amount");
        }
    };
    float m_Intensity = 0;
    bool m_Flag = false;
    int32_t m_Count = 0;
    Nested m_Inner;
    // The strings given here are the attribute names the tests bind. A nested field joins both
    // names with a dot, so m_Inner and m_Amount become "m_Inner.m_Amount"; renaming a field here
    // means changing the bindings too.
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_Intensity, "m_Intensity");
        transfer.Transfer(m_Flag, "m_Flag");
        transfer.Align();
        transfer.Transfer(m_Count, "m_Count");
        transfer.Transfer(m_Inner, "m_Inner");
    }
};

namespace {

// SetUp runs for every test, but class registration is shared by the whole process, so the static
// flag lets it happen once. The order matters: the callbacks for AnimatedFields have to be
// recorded before RegisterClassesFromCallbacks works through them.
void EnsureAnimatedFieldsRegistered() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    EnsureTestComponentClassesRegistered();
    RegisterClassCallbacksFor<AnimatedFields>();
    Object::RegisterClassesFromCallbacks();
    RegisterObjectTransfer<AnimatedFields>();
}

class AnimationBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureAnimatedFieldsRegistered();
        root = MakeTestGameObject("root");
        child = MakeTestGameObject("arm");
        child->GetTransform()->SetParent(root->GetTransform(), false);
        fields = AddTestComponent<AnimatedFields>(*child);
    }
    // A test that destroys the root itself must set it to null, as the animator test does, or it
    // would be destroyed twice. The child and its component are not destroyed separately because
    // they hang below the root.
    void TearDown() override {
        if (root != nullptr)
            DestroyObjectImmediate(root);
    }

    GameObject* root = nullptr;
    GameObject* child = nullptr;
    AnimatedFields* fields = nullptr;
};

TEST_F(AnimationBindingTest, CurvesBindToTransformsFieldsAndTheActiveFlag) {
    CurveTargetResolver* resolver = GetCurveTargetResolver();
    ASSERT_NE(resolver, nullptr);
    Transform& rootTransform = *root->GetTransform();
    struct Case {
        const char* path;
        int32_t classID;
        const char* attribute;
        uint32_t kind; // 0: not bound
    };
    const Case cases[] = {
        {"arm", 4, "m_LocalPosition", BoundCurveSlot::kPosition},
        {"", 4, "m_LocalRotation", BoundCurveSlot::kRotation},
        {"arm", 4, "m_LocalScale", BoundCurveSlot::kScale},
        {"arm", 198, "m_Intensity", BoundCurveSlot::kFloatField},
        {"arm", 198, "m_Flag", BoundCurveSlot::kBoolField},
        {"arm", 198, "m_Inner.m_Amount", BoundCurveSlot::kFloatField},
        {"arm", 198, "m_Count", 0},       // an int is not animatable
        {"arm", 1, "m_IsActive", BoundCurveSlot::kActiveFlag},
        {"arm/hand", 4, "m_LocalPosition", 0}, // no such transform
        {"arm", 1100, "m_Value", 0},        // no such field
    };
    // Kind 0 stands for two expectations: BindKey returns false, and the slot still reports kind
    // 0. That needs a fresh slot in each round, or a refused case would show the kind of the one
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path << " " << c.attribute);
        BoundCurveSlot slot;
        EXPECT_EQ(resolver->BindKey(c.path, c.classID, c.attribute, nullptr, rootTransform, slot), c.kind != 0);
        EXPECT_EQ(slot.GetKind(), c.kind);
    }

    // A transform slot's value is the animated field itself.
    Transform& armTransform = *rootTransform.Find("arm");
    // The comparison works on addresses, so it relies on these getters returning references to the
    // stored members and not copies.
    const std::pair<const char*, const void*> fieldCases[] = {{"m_LocalPosition", &armTransform.GetLocalPosition()},
                                                              {"m_LocalRotation", &armTransform.GetLocalRotation()},
                                                              {"m_LocalScale", &armTransform.GetLocalScale()}};
    for (const auto& [attribute, field] : fieldCases) {
        BoundCurveSlot slot;
        ASSERT_TRUE(resolver->BindKey("arm", 4, attribute, nullptr, rootTransform, slot));
        EXPECT_EQ(slot.value, reinterpret_cast<uintptr_t>(field)) << attribute;
    }

    BoundCurveSlot flag, amount;
    ASSERT_TRUE(resolver->BindKey("arm", 198, "m_Flag", nullptr, rootTransform, flag));
    ASSERT_TRUE(resolver->BindKey("arm", 198, "m_Inner.m_Amount", nullptr, rootTransform, amount));
    // The sign is ignored and the size decides: 0.0005 counts as false and -0.002 as true, so the
    // cutoff lies between those sizes. The first write leaves the flag at false and still returns
    // true, so the result does not say whether the value changed.
    const std::pair<float, bool> boolCases[] = {{0.0005f, false}, {-0.002f, true}, {0.5f, true}, {0.0f, false}};
    for (const auto& [x, expected] : boolCases) {
        EXPECT_TRUE(SetCurveSlotFloat(flag, x));
        EXPECT_EQ(fields->m_Flag, expected) << x;
    }
    EXPECT_TRUE(SetCurveSlotFloat(amount, 2.5f));
    EXPECT_EQ(fields->m_Inner.m_Amount, 2.5f);
}

TEST_F(AnimationBindingTest, MaterialAttributesFollowTheirGrammar) {
    struct Case {
        const char* attribute;
        bool accepted;
        int materialIndex;
        uint32_t kind, component;
    };
    // The component counts through four parts: r is 0 and a is 3, and for a texture scale.x is 0
    // and offset.y is 3. An index prefix needs a dot after the bracket, so "[2]_Glow" is refused,
    // and without a prefix the index is 0.
    const Case cases[] = {
        {"_Color.a", true, 0, BoundCurveSlot::kMaterialComponent, 3},
        {"[1]._MainTex.offset.y", true, 1, BoundCurveSlot::kMaterialScaleOffset, 3},
        {"_MainTex.scale.x", true, 0, BoundCurveSlot::kMaterialScaleOffset, 0},
        {"_Color.r", true, 0, BoundCurveSlot::kMaterialComponent, 0},
        {"_Glow", true, 0, BoundCurveSlot::kMaterialFloat, 0},
        {"_Color.rr", false, 0, 0, 0},
        {"_Color.q", false, 0, 0, 0},
        {"[2]_Glow", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        // Starting at -1 shows that the parser really writes index 0 when the attribute has no
        // prefix.
        int index = -1;
        uint32_t kind = 0;
        ASSERT_EQ(CurveTargetResolver::ParseMaterialAttribute(c.attribute, index, kind), c.accepted);
        if (!c.accepted)
            continue;
        BoundCurveSlot slot;
        // The parser returns kind and component packed in one number, so it goes into a slot whose
        // getters take the two apart.
        slot.kind = kind;
        EXPECT_EQ(index, c.materialIndex);
        EXPECT_EQ(slot.GetKind(), c.kind);
        EXPECT_EQ(slot.GetComponent(), c.component);
    }
}

TEST_F(AnimationBindingTest, SamplingAClipOnAGameObjectDrivesItsFloatCurves) {
    AnimationClip* clip = animfixtures::NewClip("glow");
    // The keys are 0 at time 0 and 4 at time 1, so the sample at 0.5 expects 2 and the one at 5.0
    // holds the last key's 4.
    animfixtures::AddFloatCurve(*clip, "arm", "m_Intensity", 198, animfixtures::MakeCurve({{0, 0, 0, 0}, {1, 4, 0, 0}}));
    animfixtures::AddFloatCurve(*clip, "arm", "m_Count", 198, animfixtures::MakeCurve({{0, 7, 0, 0}})); // one key
    // No object below the root has this path. The curve is skipped without stopping the intensity
    // curve.
    animfixtures::AddFloatCurve(*clip, "nowhere", "m_Intensity", 198, animfixtures::MakeCurve({{0, 9, 0, 0}, {1, 9, 0, 0}}));
    clip->ClipWasModified(false);
    // Drops the modes recorded while the component was set up, so that only the notifications from
    // sampling are compared.
    fields->awakeModes.clear();
    SampleAnimation(*root, *clip, 0.5f, 0);
    EXPECT_NEAR(fields->m_Intensity, 2.0f, 1e-5f);
    // The owner of a bound field is told as by every writer of bound values (mode 16), once per written curve.
    EXPECT_EQ(fields->awakeModes, std::vector<int32_t>{16});
    EXPECT_EQ(fields->m_Count, 0) << "a curve of one key changes nothing";
    SampleAnimation(*root, *clip, 5.0f, 0);
    EXPECT_NEAR(fields->m_Intensity, 4.0f, 1e-5f) << "clamped at the end";
    DestroySingleObject(clip);
}

TEST_F(AnimationBindingTest, TheCacheBindsGenericBindingsAndRefusesOutOfRangeTables) {
    AnimationBindingCache* cache = GetAnimationBindingCache();
    ASSERT_NE(cache, nullptr);
    Transform& arm = *child->GetTransform();
    // The transform to bind is passed to BindFloatCurve directly, so the path is not looked up
    // here. It matters only as zero or not: with path 0, m_IsActive is refused, and with the
    // default 1 it binds.
    auto binding = [](uint16_t classID, const char* attribute, uint32_t path = 1) {
        GenericBinding b;
        b.path = path;
        b.classID = classID;
        b.attribute = AnimationNameHash(attribute);
        return b;
    };
    BoundTarget intensity;
    ASSERT_EQ(cache->BindFloatCurve(binding(198, "m_Intensity"), arm, intensity), kBoundFloat);
    // Unlike SetCurveSlotFloat, the result tells whether the value changed: 3 over 0 gives true,
    // and 3 over 3 gives false.
    EXPECT_TRUE(SetBoundFloat(intensity, 3.0f));
    EXPECT_FALSE(SetBoundFloat(intensity, 3.0f)); // unchanged
    EXPECT_EQ(fields->m_Intensity, 3.0f);
    EXPECT_EQ(GetBoundFloat(intensity), 3.0f);

    BoundTarget nested;
    EXPECT_EQ(cache->BindFloatCurve(binding(198, "m_Inner.m_Amount"), arm, nested), kBoundFloat);
    BoundTarget flag;
    EXPECT_EQ(cache->BindFloatCurve(binding(198, "m_Flag"), arm, flag), kBoundBool);
    EXPECT_TRUE(SetBoundFloat(flag, -0.002f));
    EXPECT_TRUE(fields->m_Flag);

    // A second component of the class binds through the same table at the same offset.
    GameObject* other = MakeTestGameObject("other");
    auto* second = AddTestComponent<AnimatedFields>(*other);
    BoundTarget secondIntensity;
    ASSERT_EQ(cache->BindFloatCurve(binding(198, "m_Intensity"), *other->GetTransform(), secondIntensity), kBoundFloat);
    // A target holds an absolute address, so each component's own address is subtracted first.
    // What must agree is the offset of m_Intensity inside the object.
    EXPECT_EQ(secondIntensity.targetPtr - reinterpret_cast<uintptr_t>(second),
              intensity.targetPtr - reinterpret_cast<uintptr_t>(fields));
    // This object is not below the root, so TearDown would miss it. From here on secondIntensity
    // points into a destroyed component and must not be used.
    DestroyObjectImmediate(other);
    // The class's table: its fields sorted right behind the header, in one 16-byte-aligned block.
    const AnimatableFieldTable* table = cache->GetClassTable(198);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(table) % 16, 0u);
    EXPECT_EQ(table->classID, 198);
    // A lower bound, since the base class's Transfer may contribute fields of its own.
    ASSERT_GE(table->count, 3u); // m_Intensity, m_Flag, m_Inner.m_Amount
    // The order is by ascending name hash, not by name or by declaration, so a new field can land
    // anywhere in the table.
    EXPECT_TRUE(std::is_sorted(table->Fields(), table->Fields() + table->count,
                               [](const AnimatableField& a, const AnimatableField& b) { return a.nameHash < b.nameHash; }));

    BoundTarget active;
    EXPECT_EQ(cache->BindFloatCurve(binding(1, "m_IsActive", 0), arm, active), kNotBound); // the animator's own object
    EXPECT_EQ(cache->BindFloatCurve(binding(1, "m_IsActive"), arm, active), kBoundBool);
    // Writing 0 through the bool target switches the child object itself off, and it stays
    // inactive for the rest of the test.
    SetBoundFloat(active, 0.0f);
    EXPECT_FALSE(child->IsSelfActive());

    BoundTarget refused;
    EXPECT_EQ(cache->BindFloatCurve(binding(1100, "m_Value"), arm, refused), kNotBound); // class ID past the table
    // This binding succeeded above, so the custom type is the only thing left that can cause the
    // refusal.
    GenericBinding custom = binding(198, "m_Intensity");
    custom.customType = 200;
    EXPECT_EQ(cache->BindFloatCurve(custom, arm, refused), kNotBound); // custom type past the table
    EXPECT_FALSE(cache->RegisterBinding(25, 25, nullptr));
    // Both refused binds used this target, so a failed bind leaves it unbound.
    EXPECT_EQ(refused.bindType, BoundTarget::kNone);
}

} // namespace

#include "engine/animation/animator/Animator.h"
#include "engine/animation/animator/AnimatorController.h"
#include "tests/support/AnimationClipFixtures.h"
#include "tests/support/AnimatorFixtures.h"

namespace {

// An animator writes a clip's float curve into the component field its binding names.
TEST_F(AnimationBindingTest, AnAnimatorWritesAnimatedFloatFields) {
    using namespace animatorfixtures;
    AnimationClip* clip = animfixtures::NewClip("Glow");
    kinetra::ClipMuscleConstant* muscle = clip->GetOrCreateMuscleClip();
    // The clip data comes from the animation clip's own allocator, so it is tied to that clip and
    // needs no separate release here.
    muscle->m_Clip.Set(MakeClip(clip->GetClipAllocator(), {}, 0, {2.5f}, 1, true)->m_Clip.Get());
    // The size is computed from the muscle clip's content, so it has to follow the Set above. The
    // stop time written afterwards is a plain number and does not change it.
    clip->m_MuscleClipSize = kinetra::MuscleClipByteSize(*muscle);
    muscle->m_StopTime = 1;
    GenericBinding intensity;
    // The path is relative to the object that carries the Animator, so "arm" names the root's
    // child.
    intensity.path = AnimationNameHash("arm");
    intensity.classID = 198;
    intensity.attribute = AnimationNameHash("m_Intensity");
    // The clip has one value and one binding, so the 2.5 goes to m_Intensity.
    clip->m_ClipBindingConstant.genericBindings.push_back(intensity);

    auto* controller = static_cast<AnimatorController*>(
        Object::Produce(AnimatorController::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
    kinetra::memory::Allocator& a = controller->GetAllocator();
    ASSERT_TRUE(controller->SetAsset(LayeredController(a, {{AnimationNameHash("Glow"), 0, 1}}, Parameters(a, {})), 0));
    controller->SetAnimationClips({PPtr<AnimationClip>(clip)});
    auto* animator = AddTestComponent<Animator>(*root);
    animator->SetController(controller);
    animator->Update(0.1f);
    EXPECT_FLOAT_EQ(fields->m_Intensity, 2.5f);

    // Users go before what they use: the root with its animator, then the controller, then the
    // clip. Clearing root keeps TearDown from destroying it again.
    DestroyObjectImmediate(root);
    root = nullptr;
    DestroySingleObject(controller);
    DestroySingleObject(clip);
}

} // namespace
