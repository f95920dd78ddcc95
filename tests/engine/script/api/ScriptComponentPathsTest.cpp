/*
 * Follows script components from being added to being found, messaged and searched for, by type as
 * well as by name. The small behaviours below append a line to a shared event list whenever they
 * are called, so a test can compare both who was reached and in which order. Typed calls that name
 * a method by pointer are checked beside calls by string. The last tests use the native search and
 * creation functions directly, including their refusals and the messages they log.
 */
#include <gtest/gtest.h>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptObjectOperations.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Transform.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/engine/script/ScriptLoopFixture.h"
#include "tests/engine/script/ScriptTestClasses.h"
#include "tests/support/LogCapture.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace ScriptComponentPathsTestCases {

namespace ScriptPathsTest {

class Hitter : public TavroEngine::ScriptBehaviour {
    // OnHit writes the tag in front of the damage, so a test that gives instances different tags
    // can tell which of them was called.
    TAVRO_SCRIPT_CLASS(Hitter, TavroEngine::ScriptBehaviour)
    void OnHit(int32_t damage) { ScriptEvents().push_back(std::string(tag) + ":OnHit " + std::to_string(damage)); }
    const char* tag = "H";
};
class HeavyHitter : public Hitter {
    // Adds nothing of its own; it exists to show that searches for Hitter also find derived
    // classes.
    TAVRO_SCRIPT_CLASS(HeavyHitter, Hitter)
};
class Killer : public TavroEngine::ScriptBehaviour {
    // Destroys its own game object while a message is being delivered to it. The event is recorded
    // first, so the list still shows that the call arrived.
    TAVRO_SCRIPT_CLASS(Killer, TavroEngine::ScriptBehaviour)
    void OnHit(int32_t) {
        ScriptEvents().push_back("K:OnHit");
        TavroEngine::Object::DestroyImmediate(gameObject());
    }
};

// Reached only through typed calls: no registration line names its methods.
class Mover : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Mover, TavroEngine::ScriptBehaviour)
    void Nudge(int32_t steps) { ScriptEvents().push_back("M:Nudge " + std::to_string(steps)); }
    // Never finishes by itself: each resume adds one event and yields again, so the number of
    // M:Drift lines tells how often it ran.
    IEnumerator Drift() {
        for (;;) {
            ScriptEvents().push_back("M:Drift");
            co_yield nullptr;
        }
    }
};
// The body stays empty on purpose: Nudge and Drift are registered by the typed calls in the tests.
TAVRO_REGISTER_SCRIPT_CLASS(Mover, "Game", "Tovrin1.dll") {}

TAVRO_REGISTER_SCRIPT_CLASS(Hitter, "Game", "Tovrin1.dll") {
    // Registered here and also named by a typed call below, which is the case the duplicate check
    // counts.
    klass.Method<&Hitter::OnHit>();
}
TAVRO_REGISTER_SCRIPT_CLASS(HeavyHitter, "Game", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(Killer, "Game", "Tovrin1.dll") {
    klass.Method<&Killer::OnHit>();
}

namespace {

using TavroEngine::GameObject;

class ScriptComponentPathsTest : public ScriptLoopTest {
protected:
    // The ID is recorded as well as the handle, since an ID can still be used after a test has
    // destroyed the object.
    Obj<GameObject> Make(const char16_t* name) {
        Obj<GameObject> made = GameObject::Create(name);
        created.push_back(made.GetInstanceID());
        return made;
    }
    ScriptManagerScope manager;
};

TEST_F(ScriptComponentPathsTest, ScriptClassesAreAddedAndFoundByTypeAndByName) {
    Obj<GameObject> player = Make(u"Player");
    Obj<Hitter> hitter = player->AddComponent<Hitter>();
    ASSERT_NE(hitter, nullptr) << "a script class without a script asset gets one made";
    EXPECT_EQ(hitter->gameObject(), player);
    EXPECT_EQ(player->GetComponent<Hitter>(), hitter);
    EXPECT_EQ(hitter->GetComponent<Hitter>(), hitter);
    EXPECT_EQ(player->GetComponent<Killer>(), nullptr);
    // Asking for the script base class finds the derived component.
    EXPECT_EQ(player->GetComponent<TavroEngine::ScriptBehaviour>(), hitter);

    Obj<GameObject> other = Make(u"Other");
    // Depends on the typed AddComponent above, which made the script asset that this lookup by
    // name finds.
    Obj<TavroEngine::Component> byName = other->AddComponent(u"Hitter");
    ASSERT_NE(byName, nullptr) << "the script asset made for the class is found by name";
    EXPECT_EQ(byName.As<Hitter>(), other->GetComponent<Hitter>());
    Obj<HeavyHitter> heavy = other->AddComponent<HeavyHitter>();
    ASSERT_NE(heavy, nullptr);
    EXPECT_EQ(Make(u"Third")->GetComponentInChildren<Hitter>(), nullptr);
    EXPECT_EQ(other->GetComponent<HeavyHitter>(), heavy);
    auto hitters = other->GetComponents<Hitter>();
    ASSERT_EQ(hitters->Length(), 2) << "script classes derived from the type are found";
    // Results follow the order in which the components were added: the plain Hitter at 0, the
    // HeavyHitter at 1.
    EXPECT_EQ((*hitters)[1], heavy);
    EXPECT_EQ(other->GetComponent<Hitter>(), byName) << "the first match in component order";
}

TEST_F(ScriptComponentPathsTest, MessagesReachScriptMethodsUntilTheGameObjectIsGone) {
    Obj<GameObject> target = Make(u"Target");
    Obj<Hitter> first = target->AddComponent<Hitter>();
    // Sits between two Hitters, so that the delivery is cut off with one receiver before it and
    // one after it.
    ASSERT_NE(target->AddComponent<Killer>(), nullptr);
    Obj<Hitter> last = target->AddComponent<Hitter>();
    ASSERT_NE(last, nullptr);
    last->tag = "L";
    Obj<GameObject> child = Make(u"Child");
    child->transform()->SetParent(target->transform());
    child->AddComponent<Hitter>()->tag = "C";

    // Only the child answers; SendMessage does not go up to the parent, which has receivers of its
    // own.
    child->SendMessage(u"OnHit", 3);
    EXPECT_EQ(ScriptEvents(), (std::vector<std::string>{"C:OnHit 3"}));
    ScriptEvents().clear();
    child->SetActive(false);
    child->SendMessage(u"OnHit", 4, TavroEngine::SendMessageOptions::DontRequireReceiver);
    EXPECT_TRUE(ScriptEvents().empty()) << "an inactive game object gets nothing";

    LogCapture log;
    // H is called, then the Killer destroys the target, so L is never reached. The child's C is
    // missing too, because SendMessage does not go down the hierarchy.
    target->SendMessage(u"OnHit", 7);
    EXPECT_EQ(ScriptEvents(), (std::vector<std::string>{"H:OnHit 7", "K:OnHit"}))
        << "the game object destroyed by a receiver ends the delivery";
    // Handles to a destroyed object compare equal to null, both for the game object and for its
    // components.
    EXPECT_EQ(target, nullptr);
    EXPECT_EQ(first, nullptr);
}

TEST_F(ScriptComponentPathsTest, TypedCallsRegisterTheMethodTheyNameAndReachIt) {
    // The number is the parameter count, and the flag keeps the lookup to Mover itself, so a
    // method of a base class could not satisfy it.
    EXPECT_NE(Mover::StaticClass().FindMethod("Nudge", 1, kSearchNoBaseClasses), nullptr)
        << "registered when the program started, before any call";
    EXPECT_NE(Mover::StaticClass().FindMethod("Drift", 0, kSearchNoBaseClasses), nullptr);
    int onHits = 0;
    for (const ScriptMethod& method : Hitter::StaticClass().methods)
        onHits += method.name == "OnHit";
    EXPECT_EQ(onHits, 1) << "a method the description registered is not added twice";

    Obj<GameObject> target = Make(u"Target");
    Obj<Mover> mover = target->AddComponent<Mover>();
    ASSERT_NE(target->AddComponent<Hitter>(), nullptr);
    target->SendMessage<&Mover::Nudge>(2);
    // Sent from the Mover but naming a method of Hitter: the message goes to the game object,
    // where the Hitter answers.
    mover->BroadcastMessage<&Hitter::OnHit>(5);
    // Starting runs Drift up to its first yield at once, which gives the single M:Drift; it is
    // stopped before the frame, so no second one follows.
    ASSERT_NE(mover->StartCoroutine<&Mover::Drift>(), nullptr);
    mover->StopCoroutine<&Mover::Drift>();
    Frame();
    EXPECT_EQ(ScriptEvents(), (std::vector<std::string>{"M:Nudge 2", "H:OnHit 5", "M:Drift"}));

    // As by name: a message nobody answers is not reported.
    LogCapture log;
    Make(u"Empty")->SendMessage<&Mover::Nudge>(1);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ScriptComponentPathsTest, ObjectSearchesFilterByScriptClassAndActivity) {
    Obj<GameObject> a = Make(u"A");
    Obj<GameObject> b = Make(u"B");
    Obj<Hitter> first = a->AddComponent<Hitter>();
    Obj<HeavyHitter> second = b->AddComponent<HeavyHitter>();
    a->AddComponent<Killer>();
    FoundObjectList found;
    ASSERT_TRUE(FindAllObjectsOfType(&Hitter::StaticClass(), kFindActiveSceneObjects, found));
    ASSERT_EQ(found.size(), 2u);
    // Objects created later have lower IDs here, so ascending order puts the HeavyHitter before
    // the Hitter made ahead of it.
    EXPECT_EQ(found[0], second.Get()) << "ascending instance IDs: the later object first";
    EXPECT_EQ(found[1], first.Get());
    b->SetActive(false);
    // The same list is passed again and its size goes from 2 to 1, so a search replaces the old
    // contents instead of adding to them.
    ASSERT_TRUE(FindAllObjectsOfType(&Hitter::StaticClass(), kFindActiveSceneObjects, found));
    EXPECT_EQ(found.size(), 1u);
    // The search of all objects ignores activity, so the component on the inactive game object
    // counts again.
    ASSERT_TRUE(FindAllObjectsOfType(&Hitter::StaticClass(), kFindAllObjects, found));
    EXPECT_EQ(found.size(), 2u);
    ASSERT_TRUE(FindAllObjectsOfType(&GameObject::StaticClass(), kFindActiveSceneObjects, found));
    EXPECT_FALSE(found.empty());

    // Over the caller's buffer the list stays on the stack.
    FoundObjectsBuffer buffer;
    ASSERT_TRUE(FindAllObjectsOfType(&Hitter::StaticClass(), kFindAllObjects, buffer.list));
    ASSERT_EQ(buffer.list.size(), 2u);
    // Compared as bytes to show that the elements lie inside the buffer's own storage; a list that
    // had moved to the heap would point outside it.
    const auto* data = reinterpret_cast<const std::byte*>(buffer.list.data());
    EXPECT_TRUE(data >= buffer.bytes && data < buffer.bytes + sizeof(buffer.bytes));

    LogCapture log;
    EXPECT_FALSE(FindAllObjectsOfType(nullptr, kFindAllObjects, found));
    EXPECT_TRUE(log.Contains("FindAllObjectsOfType: Invalid Type"));
    // PlainHolder is a script class but not an engine object, so it is refused with a message of
    // its own that names the type.
    EXPECT_FALSE(FindAllObjectsOfType(&ScriptHostTest::PlainHolder::StaticClass(), kFindAllObjects, found));
    EXPECT_TRUE(log.Contains("FindAllObjectsOfType: The type has to be derived from TavroEngine.Object. Type is "
                             "PlainHolder."));
}

TEST_F(ScriptComponentPathsTest, ScriptableObjectsNeedAScriptableObjectScript) {
    // Without this, the name Hitter would have no script either and would fail with the first
    // message instead of the one about the base class.
    Make(u"Holder")->AddComponent<Hitter>(); // makes the script asset of the class
    LogCapture log;
    EXPECT_EQ(CreateScriptableObject("Nope"), nullptr);
    EXPECT_TRUE(log.Contains("Instance of Nope couldn't be created because there is no script with that name."));
    EXPECT_EQ(CreateScriptableObject("Hitter"), nullptr);
    EXPECT_TRUE(log.Contains(
        "Instance of Hitter couldn't be created. The the script class needs to derive from ScriptableObject."));
    // A null class gives null as well, without raising.
    EXPECT_EQ(CreateScriptableObjectWithType(nullptr), nullptr);
}

} // namespace
} // namespace ScriptPathsTest

} // namespace ScriptComponentPathsTestCases
