// Object-reference curves on a sprite renderer's "m_Sprite": the binding's accept rules and type checks, and an
// animator playing a clip of three sprite keys switching the renderer's sprite.
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/AnimationBindingCache.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/animator/Animator.h"
#include "engine/animation/animator/AnimatorController.h"
#include "engine/animation/kinetra/Controller.h"
#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "engine/sprites/SpriteModule.h"
#include "engine/sprites/SpriteRenderer.h"
#include "tests/engine/sprites/SpriteTestSupport.h"
#include "tests/support/AnimationClipFixtures.h"
#include "tests/support/AnimatorFixtures.h"

namespace {

// Checks the path from an animation binding to the sprite a renderer shows, first by calling the
// binding cache directly, then by running a whole animator. Both tests build on one generic
// binding, and the fixture destroys whatever objects and assets they register with it. The second
// test assembles sprites, clip and controller in that order, then steps time and compares the
// renderer's sprite after each update. The initialiser here uses the comma operator to run both
// module set-ups during static initialisation, so they are done before a test body asks for the
// binding cache.
const bool s_SpriteAnimationModulesInstalled = (InitializeSpriteModule(), InitializeAnimationModule(), true);

// Must equal the type under which the sprite renderer's handler is registered, since the first
// test looks the handler up by this number.
constexpr int kSpriteBindingType = 23;

GenericBinding SpriteBinding() {
    GenericBinding binding;
    binding.path = 0; // the animator's own object
    // The same value MakeBinding writes when it accepts "m_Sprite", so this hand-built binding
    // matches one made from the property name.
    binding.attribute = 0;
    binding.classID = uint16_t(SpriteRenderer::kClassID);
    binding.customType = kSpriteBindingType;
    binding.isPPtrCurve = 1;
    return binding;
}

class SpriteAnimationTest : public ::testing::Test {
protected:
    // Game objects go first because their components refer to the assets. Assets then go in
    // reverse order of registration: in the animator test that is controller, clip, sprites, so
    // each user is destroyed before what it uses.
    void TearDown() override {
        for (GameObject* gameObject : m_Objects)
            DestroyObjectImmediate(gameObject);
        for (auto it = m_Assets.rbegin(); it != m_Assets.rend(); ++it)
            DestroySingleObject(*it);
    }
    GameObject* MakeObject(std::initializer_list<const char*> components) {
        GameObject* gameObject = CreateGameObject("Flipbook", components);
        // Registered at once, so teardown still destroys the object when a failed ASSERT leaves
        // the test early.
        m_Objects.push_back(gameObject);
        return gameObject;
    }

    std::vector<GameObject*> m_Objects;
    std::vector<Object*> m_Assets;
};

} // namespace

TEST_F(SpriteAnimationTest, TheBindingTakesOnlyObjectReferenceCurvesOnTheSpriteOfASpriteRenderer) {
    AnimationBindingCache* cache = GetAnimationBindingCache();
    ASSERT_NE(cache, nullptr);
    IAnimationBinding* handler = cache->GetCustomBinding(kSpriteBindingType);
    ASSERT_NE(handler, nullptr) << "registered by the sprite renderer's class initialisation";
    struct Case {
        const char* name;
        bool objectReference;
        bool accepted;
    } cases[] = {{"m_Sprite", true, true}, {"m_Sprite", false, false}, {"m_Color", true, false},
                 {"m_Sprite.m_FileID", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GenericBinding binding;
        // A marker value: a refused name must leave the attribute at 99, while an accepted one
        // overwrites it with 0.
        binding.attribute = 99;
        EXPECT_EQ(handler->MakeBinding(c.name, c.objectReference, binding), c.accepted);
        EXPECT_EQ(binding.attribute, c.accepted ? 0u : 99u);
    }

    // Bound on a sprite renderer, the animated type is the sprite class; reads and writes go to its "m_Sprite".
    GameObject* gameObject = MakeObject({"Transform", "SpriteRenderer"});
    auto* renderer = gameObject->QueryComponent<SpriteRenderer>();
    Sprite* sprite = spritetest::MakeSquareSprite(nullptr, 0.5f);
    m_Assets.push_back(sprite);
    BoundTarget bound;
    EXPECT_EQ(cache->BindObjectCurve(SpriteBinding(), *gameObject->GetTransform(), bound), Sprite::kClassID);
    SetBoundObjectReference(bound, sprite->GetInstanceID());
    EXPECT_EQ(renderer->GetSprite().Get(), sprite);
    EXPECT_EQ(GetBoundObjectReference(bound), sprite->GetInstanceID());
    // Reading an object-reference target as a float yields zero rather than the instance ID.
    EXPECT_EQ(GetBoundFloat(bound), 0.0f);

    // Stored data pairing the sprite binding type with another renderer class binds nothing on that renderer.
    GameObject* meshObject = MakeObject({"Transform", "MeshRenderer"});
    GenericBinding foreign = SpriteBinding();
    foreign.classID = uint16_t(MeshRenderer::kClassID);
    BoundTarget refused;
    EXPECT_EQ(cache->BindObjectCurve(foreign, *meshObject->GetTransform(), refused), kNotBound);
    EXPECT_EQ(refused.target, nullptr);
}

TEST_F(SpriteAnimationTest, AnAnimatorPlayingThreeSpriteKeysSwitchesTheRenderersSprite) {
    using namespace animatorfixtures;
    std::vector<Sprite*> sprites;
    for (int i = 0; i < 3; ++i) {
        // Half sizes 0.2, 0.3 and 0.4 differ, so the bounds at the end show which sprite is in
        // use.
        sprites.push_back(spritetest::MakeSquareSprite(nullptr, 0.2f + 0.1f * float(i)));
        m_Assets.push_back(sprites.back());
    }

    // Keys at 0, 1 and 2 s: the curve holds the index into the clip's object list, which names the three sprites.
    AnimationClip* clip = animfixtures::NewClip("Flip");
    m_Assets.push_back(clip);
    ClipMuscleConstant* muscle = clip->GetOrCreateMuscleClip();
    muscle->m_Clip.Set(MakeClip(clip->GetClipAllocator(), {{0}, {1}, {2}}, 1, {}, 2)->m_Clip.Get());
    clip->m_MuscleClipSize = kinetra::MuscleClipByteSize(*muscle);
    muscle->m_StopTime = 2;
    // Without looping, time past the 2 s stop keeps the last key; the final step, at 3.3 s, relies
    // on this.
    muscle->m_LoopTime = false;
    clip->m_ClipBindingConstant.genericBindings.push_back(SpriteBinding());
    for (Sprite* sprite : sprites) {
        ObjectRef reference;
        reference.instanceID = sprite->GetInstanceID();
        // Order matters: the curve's value is an index into this list, so value 1 at 1 s selects
        // sprites[1].
        clip->m_ClipBindingConstant.pptrCurveMapping.push_back(reference);
    }

    auto* controller = static_cast<AnimatorController*>(
        Object::Produce(AnimatorController::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
    m_Assets.push_back(controller);
    memory::Allocator& a = controller->GetAllocator();
    controller->SetAsset(LayeredController(a, {{AnimationNameHash("Flip"), 0, 1}}, Parameters(a, {})), 0);
    controller->SetAnimationClips({PPtr<AnimationClip>(clip)});

    GameObject* gameObject = MakeObject({"Transform", "SpriteRenderer", "Animator"});
    auto* renderer = gameObject->QueryComponent<SpriteRenderer>();
    auto* animator = gameObject->QueryComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // Assigned only after the controller has both its state data and its clip list.
    animator->SetController(controller);

    struct Step {
        float advance;
        int sprite;
    } steps[] = {{0.4f, 0}, {0.5f, 0}, {0.3f, 1}, {0.6f, 1}, {0.5f, 2}, {1.0f, 2}};
    float time = 0;
    for (const Step& step : steps) {
        time += step.advance;
        SCOPED_TRACE(time);
        // Takes the time since the last update, not the running total, which only labels failures.
        animator->Update(step.advance);
        EXPECT_EQ(renderer->GetSprite().Get(), sprites[size_t(step.sprite)]);
    }
    // The bounds follow the switched sprite (half size 0.4 for the last one).
    renderer->UpdateLocalAABB();
    EXPECT_NEAR(renderer->GetTransformInfo().localAABB.GetExtent().x, 0.4f, 1e-5f);
}
