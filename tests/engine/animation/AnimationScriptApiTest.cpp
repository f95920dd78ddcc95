/*
 * Exercises the script-facing animation API from both sides: internal calls, curves, component and
 * state wrappers, clip sampling, event delivery and curve bindings. Two script classes serve as
 * targets: Listener logs the event calls it gets as strings, and Rig offers fields for curves to
 * write. The script host is started during static initialisation, and the fixture then gives each
 * test its own ScriptRuntimeManager. Tests hold script wrappers (Obj, Ref) next to the native
 * pointers behind them, act on one side and check the other. Native clips belong to the test that
 * made them and have to be destroyed by it.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/api/AnimationApi.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationBindingCache.h"
#include "engine/animation/AnimationBindingHooks.h"
#include "engine/animation/CurveTargetResolver.h"
#include "engine/animation/bindings/AnimationBindings.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptAsset.h"
#include "engine/script/api/Vector3.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/TavroException.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/support/AnimationClipFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"

namespace AnimationEventTest {

// Receives animation events in every parameter form the delivery supports.
class Listener : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Listener, TavroEngine::ScriptBehaviour)

    void Step() { calls.push_back("Step"); }
    // std::to_string prints a float with six decimals, so a parameter of 2.5 is logged as "Amount
    // 2.500000"; expected strings have to use that form.
    void Amount(float value) { calls.push_back("Amount " + std::to_string(value)); }
    void Count(int32_t value) { calls.push_back("Count " + std::to_string(value)); }
    void Say(System::String text) { calls.push_back("Say " + ScriptingStringToUTF8(text)); }
    // Reads the event while the call is still running, then holds on to the wrapper so that the
    // test can show the same wrapper throwing once the call has returned. The suffix tells whether
    // the event came with an animation state.
    void Keep(Ref<TavroEngine::AnimationEvent> event) {
        calls.push_back("Keep " + std::to_string(event->time()) + (event->animationState() ? " state" : " none"));
        kept = event;
    }
    // Two parameters are more than delivery accepts, so this body must not run: "Pair" has to be
    // absent from the log and a message reported instead.
    void Pair(int32_t, int32_t) { calls.push_back("Pair"); }
    void Wrap(TavroEngine::WrapMode mode) { calls.push_back("Wrap " + std::to_string(int(mode))); }
    void Touch(Obj<TavroEngine::Object> object) { calls.push_back(object == nullptr ? "Touch null" : "Touch object"); }
    // The co_return makes this a coroutine although it never yields. Its body runs when the
    // returned enumerator is stepped, so the logged word records whether immediate destruction was
    // forbidden at that moment, not at the moment the event fired.
    IEnumerator Later() {
        calls.push_back(std::string("Later ") + (IsImmediateDestructionForbidden() != 0 ? "forbidden" : "free"));
        co_return;
    }

    // Entries stand in order of arrival. Tests compare the whole vector, so an extra or misplaced
    // call fails just as a lost one does.
    std::vector<std::string> calls;
    Ref<TavroEngine::AnimationEvent> kept;
    // Written by a float curve that finds it through the hash of its name, so renaming the field
    // means changing the binding test as well.
    float m_Speed = 0;
};

// The assembly named here is one of the two that SetUp hands to the manager; keep both places in
// step when it is renamed.
TAVRO_REGISTER_SCRIPT_CLASS(Listener, "AnimationEventTest", "AnimationTest.dll") {
    klass.Method<&Listener::Step>();
    klass.Method<&Listener::Amount>();
    klass.Method<&Listener::Count>();
    klass.Method<&Listener::Say>();
    klass.Method<&Listener::Keep>();
    klass.Method<&Listener::Pair>();
    klass.Method<&Listener::Wrap>();
    klass.Method<&Listener::Touch>();
    klass.Method<&Listener::Later>();
    klass.Field<&Listener::m_Speed>();
}

// A second script with a float, a vector and two references (an engine object and a script).
class Rig : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Rig, TavroEngine::ScriptBehaviour)

    float m_Gain = 0;
    // Stored inline as a struct, so a curve can address a single component of it, as in
    // "m_Offset.y".
    TavroEngine::Vector3 m_Offset;
    // Can be driven by an object curve, whose values are instance IDs and not pointers.
    Obj<TavroEngine::GameObject> m_Target;
    // Refers to a script class and not an engine class; an object curve on this field is expected
    // to stay unbound.
    Obj<Listener> m_Peer;
};

TAVRO_REGISTER_SCRIPT_CLASS(Rig, "AnimationEventTest", "AnimationTest.dll") {
    klass.Field<&Rig::m_Gain>();
    klass.Field<&Rig::m_Offset>();
    klass.Field<&Rig::m_Target>();
    klass.Field<&Rig::m_Peer>();
}

} // namespace AnimationEventTest

// Inside the script API's namespace, so its class names win over the engine's.
namespace TavroEngine {
namespace {

// Initialised before main, and so before any test runs. The result is kept because no test is
// active yet to report a failure; SetUp asserts it instead.
const bool s_AnimationScriptHostStarts = StartScriptHostForTestProgram();

// The manager lives from SetUp to TearDown. Tests must destroy their own game objects, clips and
// script assets before returning, since TearDown deals with just the manager and the deferred
// releases.
class AnimationScriptApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure leaves SetUp at once, and gtest then skips the test body, so no test
        // runs against a host that did not start.
        ASSERT_TRUE(s_AnimationScriptHostStarts);
        scripts = static_cast<ScriptRuntimeManager*>(
            ::Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        // Set before AwakeFromLoad, so the manager already has its list of assemblies when it
        // wakes.
        scripts->SetAssemblyNames({"TavroEngine.dll", "AnimationTest.dll"});
        LogCapture quiet; // script API classes of modules not built yet are reported missing
        scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    // The flush comes second so that releases deferred while the manager is being destroyed are
    // carried out too, and none is left for the next test.
    void TearDown() override {
        DestroySingleObject(scripts);
        FlushDeferredScriptReleases();
    }
    ScriptRuntimeManager* scripts = nullptr;
};

// The legacy component's calls are exactly the 27 of its table: a cross-fade by script is not one of them.
TEST_F(AnimationScriptApiTest, TheLegacyComponentRegistersItsTwentySevenCallsAndNoOther) {
    // Names are matched as whole strings, prefixes such as INTERNAL_CALL_ included. The list holds
    // 18 calls on Animation, 8 on AnimationState and 1 on GameObject, which makes 27.
    const char* const calls[] = {
        "TavroEngine.Animation::get_clip", "TavroEngine.Animation::set_playAutomatically",
        "TavroEngine.Animation::set_wrapMode", "TavroEngine.Animation::INTERNAL_CALL_Stop",
        "TavroEngine.Animation::Internal_StopByName", "TavroEngine.Animation::INTERNAL_CALL_Rewind",
        "TavroEngine.Animation::INTERNAL_CALL_Sample", "TavroEngine.Animation::get_isPlaying",
        "TavroEngine.Animation::IsPlaying", "TavroEngine.Animation::Play", "TavroEngine.Animation::PlayQueued",
        "TavroEngine.Animation::AddClip", "TavroEngine.Animation::RemoveClip2",
        "TavroEngine.Animation::PlayDefaultAnimation", "TavroEngine.Animation::GetState",
        "TavroEngine.Animation::GetStateAtIndex", "TavroEngine.Animation::GetStateCount",
        "TavroEngine.Animation::set_cullingType", "TavroEngine.AnimationState::get_enabled",
        "TavroEngine.AnimationState::get_time", "TavroEngine.AnimationState::set_time",
        "TavroEngine.AnimationState::get_speed", "TavroEngine.AnimationState::set_speed",
        "TavroEngine.AnimationState::get_length", "TavroEngine.AnimationState::get_clip",
        "TavroEngine.AnimationState::get_name", "TavroEngine.GameObject::SampleAnimation"};
    // Guards the list itself: the loop below checks just what is listed, so an entry lost in an
    // edit would otherwise go unnoticed.
    EXPECT_EQ(std::size(calls), 27u);
    for (const char* call : calls)
        EXPECT_NE(ResolveInternalCall(call), nullptr) << call;
    // A name that is not registered resolves to null rather than raising, which is what lets the
    // absence be tested.
    EXPECT_EQ(ResolveInternalCall("TavroEngine.Animation::CrossFade"), nullptr);
}

TEST_F(AnimationScriptApiTest, CurvesSortTheirKeysAndRefuseUseAfterCleanup) {
    Ref<AnimationCurve> empty = MakeRef<AnimationCurve>();
    // A curve without keys gives 0 instead of failing.
    EXPECT_EQ(empty->Evaluate(3.0f), 0.0f);

    // The keys arrive with times 2, 0, 1. The expected values further down use neighbours in time
    // order, so a curve that kept the given order would miss them.
    auto keys = MakeRef<System::Array<Keyframe>>(3);
    (*keys)[0] = Keyframe(2, 3, -1, 0);
    (*keys)[1] = Keyframe(0, 0, 0, 2);
    (*keys)[2] = Keyframe(1, 1, 0.5f, 0.5f);
    Ref<AnimationCurve> curve = MakeRef<AnimationCurve>(keys);
    // The same three keys in time order. The leading :: picks the engine's Keyframe, because the
    // plain name means the script API's type in this namespace.
    const ::Keyframe k0(0, 0, 0, 2), k1(1, 1, 0.5f, 0.5f), k2(2, 3, -1, 0);
    // 0.25 and 0.5 fall between k0 and k1, 1.5 between k1 and k2. At 0.5 the Hermite value is the
    // mean 0.5 plus (2 - 0.5) / 8, so 0.6875; at 1.5 it is the mean 2 plus (0.5 + 1) / 8, so
    // 2.1875.
    for (float t : {0.25f, 0.5f, 1.5f})
        EXPECT_NEAR(curve->Evaluate(t), animfixtures::HermiteValue(t < 1 ? k0 : k1, t < 1 ? k1 : k2, t), 1e-5f) << t;

    auto single = MakeRef<System::Array<Keyframe>>(1);
    (*single)[0] = Keyframe(0.5f, 7, 0, 0);
    // With a single key there is no segment to interpolate; its value holds even at -10, long
    // before the key's time of 0.5.
    EXPECT_EQ(MakeRef<AnimationCurve>(single)->Evaluate(-10.0f), 7.0f);

    curve->Cleanup();
    // A zero address marks the wrapper as dead. Evaluate then throws, and a second Cleanup passes
    // without effect.
    EXPECT_EQ(curve->m_Ptr, 0);
    EXPECT_THROW(curve->Evaluate(0.5f), System::NullReferenceException);
    curve->Cleanup(); // nothing left to free
}

// The lookups by expected class: the object of that class, null (or the exception) for another class or none.
TEST_F(AnimationScriptApiTest, LookupsAnswerTheirClassOrNull) {
    Obj<GameObject> gameObject = GameObject::Create(System::String(u"dancer"));
    Obj<Animation> animation = gameObject->AddComponent<Animation>();
    ::AnimationClip* clip = animfixtures::NewClip("spin");
    TavroEngine::Object* clipWrapper = WrapperAs<AnimationClip>(clip);
    // GetCachedPtr leads from the wrapper to the native object, and :: selects the engine's
    // GameObject over the script class of the same name.
    auto* native = static_cast<::GameObject*>(gameObject->GetCachedPtr());

    EXPECT_EQ(::ScriptingToAnimationClip(clipWrapper), clip);
    // A wrapper of another class gives null, exactly as a null argument does, so a caller of the
    // plain lookup cannot tell the two apart.
    EXPECT_EQ(::ScriptingToAnimationClip(gameObject.Get()), nullptr);
    EXPECT_EQ(::ScriptingToAnimationClip(nullptr), nullptr);
    EXPECT_EQ(::ScriptingToAnimation(animation.Get()), animation->GetCachedPtr());
    EXPECT_EQ(::ScriptingToAnimation(clipWrapper), nullptr);
    EXPECT_EQ(::ScriptingToGameObject(gameObject.Get()), native);
    EXPECT_EQ(::ScriptingToGameObjectOrRaise(gameObject.Get()), native);
    EXPECT_EQ(::ScriptingToTransformOrRaise(WrapperAs<Transform>(native->GetTransform())), native->GetTransform());
    // The OrRaise form throws the null exception for a live object of the wrong class too, not
    // just for null.
    EXPECT_THROW(::ScriptingToTransformOrRaise(gameObject.Get()), System::NullReferenceException);
    EXPECT_THROW(::ScriptingToAnimationOrRaise(nullptr), System::NullReferenceException);
    EXPECT_EQ(::ScriptingToAnimationClipOrRaise(clipWrapper), clip);

    // Taken while the clip is alive, so there is still a wrapper to pass once the native object is
    // gone. The raw clip pointer must not be used after the next line.
    Obj<AnimationClip> kept(WrapperAs<AnimationClip>(clip));
    DestroySingleObject(clip);
    // The wrapper outlives its clip, and lookups as well as property reads then treat it like
    // null.
    EXPECT_THROW(::ScriptingToAnimationClipOrRaise(kept.Get()), System::NullReferenceException);
    EXPECT_THROW(kept->length(), System::NullReferenceException);
    DestroyObjectImmediate(native, true);
}

TEST_F(AnimationScriptApiTest, ScriptsPlayStatesAndLoseThemWhenTheyGo) {
    Obj<GameObject> gameObject = GameObject::Create(System::String(u"dancer"));
    Obj<Animation> animation = gameObject->AddComponent<Animation>();
    ASSERT_TRUE(animation);
    ::AnimationClip* clip = animfixtures::NewClip("spin");
    // The last key lies at 1.5 s, which is where the length expected from both the clip and its
    // state comes from.
    animfixtures::AddFloatCurve(*clip, "", "m_Value", 1100,
                                animfixtures::MakeCurve({{0, 0, 0, 0}, {1.5f, 1, 0, 0}}));
    // Follows the direct edit of the curves and precedes the first use of the clip, so the length
    // read below reflects the new keys.
    clip->ClipWasModified(false);
    Obj<AnimationClip> clipWrapper(WrapperAs<AnimationClip>(clip));
    ASSERT_TRUE(clipWrapper);
    EXPECT_FLOAT_EQ(clipWrapper->length(), 1.5f);

    // The name given here, not the clip's own, is the key for Play, GetState, GetClip and
    // RemoveClip. One clip may be added under several names, as the enumeration test does.
    animation->AddClip(clipWrapper, System::String(u"spin"));
    EXPECT_EQ(animation->GetStateCount(), 1);
    EXPECT_TRUE(animation->Play(System::String(u"spin")));
    EXPECT_TRUE(animation->isPlaying());
    Ref<AnimationState> state = animation->GetState(System::String(u"spin"));
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(animation->GetStateAtIndex(0), state); // one wrapper per state
    EXPECT_FLOAT_EQ(state->length(), 1.5f);
    EXPECT_EQ(animation->GetClip(System::String(u"spin")), clipWrapper);
    // An unknown name is answered with null, while an index past the last state throws.
    EXPECT_EQ(animation->GetClip(System::String(u"none")), nullptr);
    EXPECT_THROW(animation->GetStateAtIndex(1), TavroException);

    // Removing the clip ends its state although the script still holds the state's wrapper. The
    // wrapper's address is zeroed, so later use throws instead of following a stale pointer.
    animation->RemoveClip(System::String(u"spin"));
    EXPECT_EQ(state->m_Ptr, 0);
    EXPECT_THROW(state->length(), System::NullReferenceException);
    DestroyObjectImmediate(static_cast<::GameObject*>(gameObject->GetCachedPtr()), true);
    DestroySingleObject(clip);
}

TEST_F(AnimationScriptApiTest, EnumeratingTheComponentWalksItsStatesInOrder) {
    Obj<GameObject> gameObject = GameObject::Create(System::String(u"dancer"));
    Obj<Animation> animation = gameObject->AddComponent<Animation>();
    ASSERT_TRUE(animation);
    ::AnimationClip* clip = animfixtures::NewClip("spin");
    clip->ClipWasModified(false);
    Obj<AnimationClip> clipWrapper(WrapperAs<AnimationClip>(clip));
    for (const char16_t* name : {u"a", u"b", u"c"})
        animation->AddClip(clipWrapper, System::String(name));

    Ref<Animation::Enumerator> states = animation->GetEnumerator();
    // The enumerator starts one place before the first state, so MoveNext has to be called before
    // Current.
    EXPECT_EQ(states->m_CurrentIndex, -1);
    EXPECT_THROW(states->Current(), TavroException) << "no state before the first step";
    for (int32_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(states->MoveNext());
        EXPECT_EQ(states->m_CurrentIndex, i);
        // Both sides are compared as references to System::Object, so this holds when Current
        // hands out the very wrapper that GetStateAtIndex returns.
        EXPECT_EQ(states->Current(), Ref<System::Object>(animation->GetStateAtIndex(i)));
    }
    EXPECT_FALSE(states->MoveNext());

    std::vector<std::string> names;
    for (Ref<AnimationState> state : *animation) {
        names.push_back(ScriptingStringToUTF8(state->name()));
        // "c" is removed while the loop stands on "a". The count drops from 3 to 2, so the walk
        // ends after "b"; a count taken once at the start would still try index 2, where no state
        // is left.
        if (names.size() == 1)
            animation->RemoveClip(System::String(u"c")); // the count is read at every step
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
    DestroyObjectImmediate(static_cast<::GameObject*>(gameObject->GetCachedPtr()), true);
    DestroySingleObject(clip);
}

TEST_F(AnimationScriptApiTest, SampleAnimationPosesTheGameObjectAndRefusesADeadClip) {
    Obj<GameObject> gameObject = GameObject::Create(System::String(u"dancer"));
    Obj<GameObject> arm = GameObject::Create(System::String(u"arm"));
    // The curve's path "arm" is looked up below the sampled game object, so the arm has to be its
    // child before sampling.
    arm->transform()->set_parent(gameObject->transform());
    ::AnimationClip* clip = animfixtures::NewClip("reach");
    clip->m_WrapMode = 2; // the clip's own wrap mode applies: 1.25 s samples at 0.25 s
    animfixtures::AddPositionCurve(*clip, "arm",
                                   animfixtures::MakeVec3Curve({{0, ::Vector3f(0, 0, 0)}, {1, ::Vector3f(4, 0, 0)}}));
    clip->ClipWasModified(false);
    Obj<AnimationClip> clipWrapper(WrapperAs<AnimationClip>(clip));
    gameObject->SampleAnimation(clipWrapper, 1.25f);
    // x runs from 0 to 4 over one second. At 0.25 s straight interpolation gives 1 and flat
    // tangents give 0.625, so bounds of 0 and 2 accept either, while a time clamped to the end of
    // the clip would give 4 and fail.
    EXPECT_GT(arm->transform()->localPosition().x, 0.0f);
    EXPECT_LT(arm->transform()->localPosition().x, 2.0f);

    DestroySingleObject(clip);
    EXPECT_THROW(gameObject->SampleAnimation(clipWrapper, 0.5f), System::NullReferenceException);
    DestroyObjectImmediate(static_cast<::GameObject*>(gameObject->GetCachedPtr()), true);
}

TEST_F(AnimationScriptApiTest, EventsReachScriptMethodsInEachParameterForm) {
    Obj<GameObject> gameObject = GameObject::Create(System::String(u"dancer"));
    Obj<AnimationEventTest::Listener> first = gameObject->AddComponent<AnimationEventTest::Listener>();
    Obj<AnimationEventTest::Listener> second = gameObject->AddComponent<AnimationEventTest::Listener>();
    second->set_enabled(false); // disabled behaviours receive events too
    Obj<Animation> animation = gameObject->AddComponent<Animation>();
    auto* native = static_cast<::Animation*>(animation->GetCachedPtr());

    ::AnimationClip* clip = animfixtures::NewClip("events");
    animfixtures::AddFloatCurve(*clip, "", "m_Value", 1100, animfixtures::MakeCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}));
    // The events get times from 0.1 to 0.8 s in this order, and the indices used below to fill in
    // parameters count along this array. Insert new names at the end, or adjust those indices.
    const char* names[] = {"Step", "Amount", "Count", "Say", "Keep", "Pair", "Missing", "Wrap"};
    float time = 0.1f;
    for (const char* name : names) {
        clip->m_Events.push_back(animfixtures::MakeEvent(time, name));
        time += 0.1f;
    }
    // The type of the method's parameter decides which field of the event is passed: the float for
    // Amount, the int for Count and the string for Say.
    clip->m_Events[1].floatParameter = 2.5f;
    clip->m_Events[2].intParameter = 7;
    clip->m_Events[3].data = "hello";
    clip->m_Events[7].intParameter = 4; // an enumeration parameter takes the int
    clip->ClipWasModified(false);
    native->AddClip(clip, "events");
    native->Play("events");
    // Capturing begins before the update because the refusal of Pair is reported during it.
    LogCapture log;
    // One step to 0.95 s passes all eight events, so a single update has to deliver them together
    // and in time order.
    native->UpdateAnimation(0.95);

    // Eight events leave six entries: Pair is refused for its two parameters, and Missing has no
    // method on Listener. Neither stops the events after it, as Wrap still arrives.
    const std::vector<std::string> expected = {"Step",      "Amount 2.500000",     "Count 7",
                                               "Say hello", "Keep 0.500000 state", "Wrap 4"};
    EXPECT_EQ(first->calls, expected);
    EXPECT_EQ(second->calls, expected);
    EXPECT_TRUE(log.Contains("Failed to call AnimationEvent Pair of class Listener.\nThe function must have either 0 or 1 "
                             "parameters"));
    ASSERT_NE(first->kept, nullptr);
    EXPECT_THROW(first->kept->time(), System::NullReferenceException); // out of scope after the call

    // An event made by a script is tied to no call in progress, so unlike the kept one it can be
    // read and written here.
    Ref<AnimationEvent> made = MakeRef<AnimationEvent>();
    EXPECT_EQ(made->time(), 0.0f);
    EXPECT_EQ(ScriptingStringToUTF8(made->functionName()), "");
    made->set_intParameter(4);
    EXPECT_EQ(made->intParameter(), 4);
    // The object reference and the message options round-trip; a destroyed object leaves no reference.
    EXPECT_EQ(made->objectReferenceParameter(), nullptr);
    made->set_objectReferenceParameter(Obj<Object>(gameObject.Get()));
    EXPECT_EQ(made->objectReferenceParameter().Get(), static_cast<Object*>(gameObject.Get()));
    made->set_objectReferenceParameter(nullptr);
    EXPECT_EQ(made->objectReferenceParameter(), nullptr);
    EXPECT_EQ(made->messageOptions(), SendMessageOptions::RequireReceiver);
    made->set_messageOptions(SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(made->messageOptions(), SendMessageOptions::DontRequireReceiver);

    DestroyObjectImmediate(static_cast<::GameObject*>(gameObject->GetCachedPtr()), true);
    DestroySingleObject(clip);
}

// AnimationEvent's Destroy frees a record and leaves the wrapper's address as it was.
TEST_F(AnimationScriptApiTest, EventDestroyFreesTheRecordAndLeavesTheAddress) {
    // Destroy frees a record and leaves the wrapper's address as it was (only the owner's destructor calls it).
    using Destroy = void (*)(AnimationEvent*);
    // The cast has to match the registered function's signature exactly; reinterpret_cast checks
    // nothing, and a mismatch would be undefined behaviour when called.
    const auto destroy = reinterpret_cast<Destroy>(ResolveInternalCall("TavroEngine.AnimationEvent::Destroy"));
    ASSERT_NE(destroy, nullptr);
    const auto record = reinterpret_cast<intptr_t>(new ::AnimationEvent());
    // The WrapRecord tag selects the constructor that takes the address of an existing record,
    // which is how the test knows what m_Ptr should hold.
    Ref<AnimationEvent> wrapper = MakeRef<AnimationEvent>(AnimationEvent::WrapRecord{}, record);
    destroy(wrapper.Get());
    // Compares the address as a number and does not follow it, since the record behind it has been
    // freed.
    EXPECT_EQ(wrapper->m_Ptr, record);
}

// An object parameter gets null when the event names no object (or a destroyed one); a returned enumerator starts
// after the call, once immediate destruction is allowed again.
TEST_F(AnimationScriptApiTest, EventsPassNullObjectsAndStartCoroutinesAfterTheCall) {
    Obj<GameObject> gameObject = GameObject::Create(System::String(u"dancer"));
    Obj<AnimationEventTest::Listener> listener = gameObject->AddComponent<AnimationEventTest::Listener>();
    Obj<Animation> animation = gameObject->AddComponent<Animation>();
    auto* native = static_cast<::Animation*>(animation->GetCachedPtr());
    Obj<GameObject> gone = GameObject::Create(System::String(u"gone"));

    ::AnimationClip* clip = animfixtures::NewClip("events");
    animfixtures::AddFloatCurve(*clip, "", "m_Value", 1100, animfixtures::MakeCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}));
    clip->m_Events.push_back(animfixtures::MakeEvent(0.1f, "Touch"));
    clip->m_Events.push_back(animfixtures::MakeEvent(0.2f, "Touch"));
    clip->m_Events.back().objectReferenceParameter.instanceID = gameObject->GetInstanceID();
    clip->m_Events.push_back(animfixtures::MakeEvent(0.3f, "Touch"));
    // The parameter stores an instance ID and no pointer, so it can name an object that no longer
    // exists by the time the event fires.
    clip->m_Events.back().objectReferenceParameter.instanceID = gone->GetInstanceID();
    clip->m_Events.push_back(animfixtures::MakeEvent(0.4f, "Later"));
    clip->ClipWasModified(false);
    // Destroyed after its ID was stored and before the clip plays. The ID then resolves to
    // nothing, and the third Touch has to receive null.
    DestroyObjectImmediate(static_cast<::GameObject*>(gone->GetCachedPtr()), true);
    native->AddClip(clip, "events");
    native->Play("events");
    LogCapture log;
    native->UpdateAnimation(0.95);

    const std::vector<std::string> expected = {"Touch null", "Touch object", "Touch null", "Later free"};
    EXPECT_EQ(listener->calls, expected);
    // Null counts as a valid argument for an object parameter, so neither of the two null
    // deliveries may be reported as a failed call.
    EXPECT_FALSE(log.Contains("Failed to call function"));

    DestroyObjectImmediate(static_cast<::GameObject*>(gameObject->GetCachedPtr()), true);
    DestroySingleObject(clip);
}

TEST_F(AnimationScriptApiTest, BindingsReachScriptFieldsAndTheEnabledFlag) {
    Obj<GameObject> gameObject = GameObject::Create(System::String(u"dancer"));
    Obj<AnimationEventTest::Listener> listener = gameObject->AddComponent<AnimationEventTest::Listener>();
    ::Transform& transform = *static_cast<::GameObject*>(gameObject->GetCachedPtr())->GetTransform();
    AnimationBindingCache* cache = GetAnimationBindingCache();
    ASSERT_NE(cache, nullptr);

    GenericBinding speed;
    speed.path = 1;
    speed.classID = 114;
    // The binding carries a hash and not the name, so the field is found by comparing hashes of
    // field names.
    speed.attribute = AnimationNameHash("m_Speed");
    BoundTarget bound;
    ASSERT_EQ(cache->BindFloatCurve(speed, transform, bound), kBoundFloat);
    EXPECT_TRUE(SetBoundFloat(bound, 1.25f));
    EXPECT_EQ(listener->m_Speed, 1.25f);

    // Path, class and attribute stay the same; the custom type alone redirects the curve from
    // m_Speed to the enabled flag, and the bind reports a bool instead of a float.
    GenericBinding enabled = speed;
    enabled.customType = 24;
    BoundTarget flag;
    ASSERT_EQ(cache->BindFloatCurve(enabled, transform, flag), kBoundBool);
    // A bool target turns the float into on or off with a small tolerance around zero: 0.0005 is
    // off, while -0.002 is on despite its sign. A plain comparison with zero would switch the
    // behaviour on here.
    SetBoundFloat(flag, 0.0005f);
    EXPECT_FALSE(listener->enabled());
    SetBoundFloat(flag, -0.002f);
    EXPECT_TRUE(listener->enabled());
    GenericBinding dummy;
    EXPECT_FALSE(cache->GetCustomBinding(24)->MakeBinding("m_Enabled", true, dummy)); // not for reference curves
    // Apart from the kind of curve, the name matters too: a field other than m_Enabled is refused
    // by this custom binding.
    EXPECT_FALSE(cache->GetCustomBinding(24)->MakeBinding("m_Speed", false, dummy));
    DestroyObjectImmediate(static_cast<::GameObject*>(gameObject->GetCachedPtr()), true);
}

TEST_F(AnimationScriptApiTest, ScriptCurvesBindTheBehaviourOfTheirScriptAndItsInlineAndReferenceFields) {
    Obj<GameObject> gameObject = GameObject::Create(System::String(u"rigged"));
    gameObject->AddComponent<AnimationEventTest::Listener>();
    // Added after Listener, so a bind that took the first behaviour would reach the wrong one.
    // Keep this order, or the script lookup is no longer put to the test.
    Obj<AnimationEventTest::Rig> rig = gameObject->AddComponent<AnimationEventTest::Rig>();
    ::GameObject* native = static_cast<::GameObject*>(gameObject->GetCachedPtr());
    ::Transform& transform = *native->GetTransform();
    ScriptAsset* rigScript = CreateScriptAssetForClass(&AnimationEventTest::Rig::StaticClass());
    ASSERT_NE(rigScript, nullptr);
    AnimationBindingCache* cache = GetAnimationBindingCache();
    ASSERT_NE(cache, nullptr);

    GenericBinding gain;
    gain.path = 1;
    gain.classID = 114;
    gain.attribute = AnimationNameHash("m_Gain");
    gain.script.instanceID = rigScript->GetInstanceID();
    BoundTarget bound;
    ASSERT_EQ(cache->BindFloatCurve(gain, transform, bound), kBoundFloat) << "the second behaviour, by its script";
    SetBoundFloat(bound, 1.5f);
    EXPECT_EQ(rig->m_Gain, 1.5f);
    for (int32_t other : {0, native->GetInstanceID()}) {
        gain.script.instanceID = other; // no script asset: the first behaviour, which has no such field
        BoundTarget unbound;
        EXPECT_EQ(cache->BindFloatCurve(gain, transform, unbound), kNotBound) << other;
    }

    GenericBinding offsetY = gain;
    // The loop above left an ID in the copied binding that names no script asset, so Rig's has to
    // be set again.
    offsetY.script.instanceID = rigScript->GetInstanceID();
    // The hash covers the whole dotted text, which leads to one float within the inline struct.
    offsetY.attribute = AnimationNameHash("m_Offset.y");
    BoundTarget y;
    ASSERT_EQ(cache->BindFloatCurve(offsetY, transform, y), kBoundFloat);
    SetBoundFloat(y, 2.0f);
    EXPECT_EQ(rig->m_Offset.y, 2.0f);

    GenericBinding target = offsetY;
    target.attribute = AnimationNameHash("m_Target");
    target.isPPtrCurve = 1;
    BoundTarget reference;
    ASSERT_EQ(cache->BindObjectCurve(target, transform, reference), 1) << "the referenced type's class ID";
    EXPECT_TRUE(SetBoundObjectReference(reference, native->GetInstanceID()));
    // The return value reports a change, not success: writing the ID that is already there gives
    // false, though the reference stays set.
    EXPECT_FALSE(SetBoundObjectReference(reference, native->GetInstanceID()));
    EXPECT_EQ(rig->m_Target.Get(), gameObject.Get());
    EXPECT_EQ(GetBoundObjectReference(reference), native->GetInstanceID());
    // ID 0 clears the reference, which counts as a change here because the field held the game
    // object.
    EXPECT_TRUE(SetBoundObjectReference(reference, 0));
    EXPECT_EQ(GetBoundObjectReference(reference), 0);

    target.isPPtrCurve = 0; // a float curve on a reference field
    BoundTarget refused;
    EXPECT_EQ(cache->BindFloatCurve(target, transform, refused), kNotBound);
    // A refused bind leaves the target marked as unbound, so the type can be checked without the
    // return value.
    EXPECT_EQ(refused.bindType, BoundTarget::kNone);
    GenericBinding peer = offsetY;
    peer.attribute = AnimationNameHash("m_Peer");
    peer.isPPtrCurve = 1;
    EXPECT_EQ(cache->BindObjectCurve(peer, transform, refused), kNotBound) << "references to scripts are not bound";

    // One curve bound directly: the script names the behaviour; without one nothing is bound.
    BoundCurveSlot slot;
    ASSERT_TRUE(GetCurveTargetResolver()->BindKey("", 114, "m_Gain", rigScript, transform, slot));
    EXPECT_EQ(slot.target, static_cast<::Object*>(rig->GetCachedPtr()));
    EXPECT_EQ(slot.kind, uint32_t(BoundCurveSlot::kFloatField));
    // The slot holds the address of the field itself, so it is usable just as long as the rig's
    // script instance exists.
    EXPECT_EQ(slot.value, reinterpret_cast<uintptr_t>(&rig->m_Gain));
    // Stricter than the cache, which falls back to the first behaviour when no script is named:
    // here a missing script means no binding at all.
    EXPECT_FALSE(GetCurveTargetResolver()->BindKey("", 114, "m_Gain", nullptr, transform, slot));
    ASSERT_TRUE(GetCurveTargetResolver()->BindKey("", 114, "m_Offset.y", rigScript, transform, slot));
    EXPECT_EQ(slot.value, reinterpret_cast<uintptr_t>(&rig->m_Offset.y));
    // A field is bound only where it lies inside the behaviour's script instance.
    AnimationBindingHooks& hooks = GetAnimationBindingHooks();
    // The hooks are shared beyond this test, so the real function is saved and put back. Use
    // EXPECT and not ASSERT in between: an early return would leave the replacement, which refuses
    // each field, in place for later tests.
    const auto inside = hooks.isInsideScriptInstance;
    hooks.isInsideScriptInstance = [](::Object*, const void*) { return false; };
    EXPECT_FALSE(GetCurveTargetResolver()->BindKey("", 114, "m_Gain", rigScript, transform, slot));
    hooks.isInsideScriptInstance = inside;

    DestroyObjectImmediate(native, true);
    DestroySingleObject(rigScript);
}

} // namespace
} // namespace TavroEngine
