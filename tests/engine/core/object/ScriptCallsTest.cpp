/*
 * Checks how the engine reaches script code: making wrappers, finding methods by name, calling
 * them on one game object or a whole hierarchy, searching script components and unloading them.
 * FakeScriptCalls stands in for the script runtime by installing hooks that look methods up in its
 * own tables and record a call as "GameObject.Method", followed by an optional action for that
 * component. The hooks find their state through one static pointer, so one fake can be in use at a
 * time. The fixture supplies a class chain, Walker under Mover under Base, plus an unrelated
 * class, and the tests compare the recorded calls.
 */
#include "engine/core/object/hooks/ScriptCalls.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/memory/MemoryManager.h"
#include "engine/core/object/gameobject/GameObjectSearch.h"
#include "engine/core/object/hooks/ScriptingWrapper.h"
#include "tests/engine/core/object/ComponentTestFixture.h"
#include "tests/engine/core/object/FakeScriptHost.h"

namespace {

// The script side of the calls: methods by class, wrappers, and a record of every call.
struct FakeScriptCalls {
    // A method exists here only as a name in its class's set. Set elements do not move when others
    // are inserted, so the address of a name can serve as the method handle while the entry stays.
    std::map<FakeScriptClass*, std::set<std::string>> methods;
    std::map<ScriptingWrapper*, FakeScriptClass*> wrapperClasses;
    // Held through unique_ptr so that a wrapper's address survives growth of the vector;
    // wrapperClasses uses those raw addresses as keys.
    std::vector<std::unique_ptr<ScriptingWrapper>> wrappers;
    std::vector<std::string> calls;
    // Run after a call is recorded, by the called component.
    std::map<Component*, std::function<void()>> onCall;
    // The findClass hook looks only in this list, so a test that finds classes by name must fill
    // it first.
    std::vector<FakeScriptClass*> findable;

    // The hook lambdas capture nothing and get at the tables through this pointer. It is null
    // while no fake exists, so the hooks must not run then.
    static FakeScriptCalls*& Active() {
        static FakeScriptCalls* active = nullptr;
        return active;
    }

    FakeScriptCalls() {
        Active() = this;
        ScriptCallHooks hooks;
        hooks.classOfObject = [](ScriptingWrapper* wrapper) -> ScriptingClass* {
            auto found = Active()->wrapperClasses.find(wrapper);
            return found != Active()->wrapperClasses.end() ? found->second->Get() : nullptr;
        };
        hooks.getParent = [](ScriptingClass* c) -> ScriptingClass* {
            FakeScriptClass* parent = AsFake(c)->parent;
            return parent != nullptr ? parent->Get() : nullptr;
        };
        hooks.findClass = [](const char*, const char* nameSpace, const char* className) -> ScriptingClass* {
            for (FakeScriptClass* c : Active()->findable) {
                if (c->nameSpace == nameSpace && c->name == className)
                    return c->Get();
            }
            return nullptr;
        };
        // Looks only in the given class and ignores the flags. Walking up to the parents, and any
        // effect of the flags, is thus left to the engine function under test, while findMethod
        // below does the walk itself.
        hooks.findMethodByFlags = [](ScriptingClass* c, const char* name, int) { return Active()->Find(c, name); };
        hooks.findMethod = [](ScriptingClass* c, const char* name, int) {
            for (FakeScriptClass* fake = AsFake(c); fake != nullptr; fake = fake->parent) {
                const ScriptingMethod method = Active()->Find(fake->Get(), name);
                if (!method.IsNull())
                    return method;
            }
            return ScriptingMethod();
        };
        hooks.newObject = [](ScriptingClass* c) { return Active()->NewWrapper(AsFake(c)); };
        // The text lives in a static string that the next call overwrites, so a caller has to use
        // it before asking again. An empty namespace adds no dot: Walker gives "Walker", Mover
        // gives "Game.Mover", and a behaviour without a class gives an empty string.
        hooks.getScriptFullClassName = [](Component* behaviour) -> const char* {
            ScriptingClass* c = GetScriptComponentHooks().getBehaviourClass(behaviour);
            static std::string name;
            name = c == nullptr                   ? ""
                   : AsFake(c)->nameSpace.empty() ? AsFake(c)->name
                                                  : AsFake(c)->nameSpace + "." + AsFake(c)->name;
            return name.c_str();
        };
        // Reverses the cast made in Find, where the handle is the address of the method's name.
        // The record is pushed before the action runs, so a call is listed even if its action
        // destroys the component, and the component is not touched after the action.
        hooks.callMethodWithArgument = [](Component* behaviour, ScriptingMethod method, ScriptingObject*) {
            FakeScriptCalls& self = *Active();
            const std::string* name = reinterpret_cast<const std::string*>(method.method);
            self.calls.push_back(std::string(behaviour->GetName()) + "." + *name);
            auto found = self.onCall.find(behaviour);
            if (found != self.onCall.end()) {
                // A copy: the action may take itself out of the map.
                const std::function<void()> action = found->second;
                action();
            }
        };
        SetScriptCallHooks(&hooks);
    }
    // The hooks are taken out first, because each one that needs the tables would go through a
    // null Active afterwards.
    ~FakeScriptCalls() {
        SetScriptCallHooks(nullptr);
        Active() = nullptr;
    }

    // Answers for this one class, without its parents. An unknown class and an unknown name both
    // give a null method; otherwise the handle points at the set's own string, so two lookups of
    // the same method give the same address.
    ScriptingMethod Find(ScriptingClass* c, const char* name) {
        auto found = methods.find(AsFake(c));
        if (found == methods.end())
            return ScriptingMethod();
        auto method = found->second.find(name);
        if (method == found->second.end())
            return ScriptingMethod();
        ScriptingMethod result;
        result.method = reinterpret_cast<ScriptingMethodHandle*>(const_cast<std::string*>(&*method));
        return result;
    }
    // The class is stored beside the wrapper because classOfObject answers from that map and gives
    // null for a wrapper made elsewhere.
    ScriptingWrapper* NewWrapper(FakeScriptClass* c) {
        wrappers.push_back(std::make_unique<ScriptingWrapper>());
        wrapperClasses[wrappers.back().get()] = c;
        return wrappers.back().get();
    }
};

class ScriptCallsTest : public ComponentTestFixture {
protected:
    void SetUp() override {
        ComponentTestFixture::SetUp();
        // A skip leaves SetUp before the method tables are filled; the test body is then not run,
        // but TearDown still is.
        if (!Object::IsDerivedFrom(kScriptBehaviourClassID, Component::kClassID))
            GTEST_SKIP() << "class 114 is registered as a non-component in this process";
        calls.methods[&mover] = {"Move", "Hit"};
        calls.methods[&walker] = {"Walk"};
    }
    void TearDown() override {
        // Wrappers are detached before the fakes that own them go away.
        for (int32_t id : m_Made) {
            // Objects are looked up by ID because a test may have destroyed some of them, and
            // those entries are skipped. The component list is read afresh, so scripts added in
            // the middle of a call are detached too.
            if (GameObject* go = dynamic_object_cast<GameObject>(Object::IDToPointer(id))) {
                for (int i = 0; i < go->GetComponentCount(); ++i)
                    Object::SetCachedScriptingObject(go->GetComponentAt(i), nullptr);
                Object::SetCachedScriptingObject(go, nullptr);
            }
        }
        ComponentTestFixture::TearDown();
    }

    // A script component of the class, with a script instance unless `withInstance` is false.
    Component* AddScript(GameObject& go, FakeScriptClass& scriptClass, bool withInstance = true) {
        // With `withInstance` false the component knows its class but has no wrapper, which is the
        // state that calls and searches are expected to pass over.
        Component* component = AddComponent(go, kScriptBehaviourClassID, scriptClass.Get());
        if (component != nullptr && withInstance)
            Object::AttachScriptingObject(calls.NewWrapper(&scriptClass), component);
        return component;
    }

    // Members are destroyed in reverse order: the fake classes, then the call hooks, then the
    // host. The classes are linked by address, which lets walker inherit what mover has.
    ScopedFakeScriptHost host;
    FakeScriptCalls calls;
    FakeScriptClass base{"Base", "Game"};
    FakeScriptClass mover{"Mover", "Game", &base};
    FakeScriptClass walker{"Walker", "", &mover};
    FakeScriptClass unrelated{"Unrelated"};
};

} // namespace

TEST_F(ScriptCallsTest, WrappersAreMadeOnceFromTheNearestClassWithAScriptCounterpart) {
    FakeScriptClass componentType{"Component", "TavroEngine"};
    // Only Component gets a script class, so Transform has to fall back to it, while the game
    // object, which is not a Component, finds none and gets null.
    host.engineClasses[Component::kClassID] = &componentType;
    GameObject* go = Make("Wrapped", {"Transform"});

    ScriptingWrapper* wrapper = GetOrCreateScriptingObject(go->GetTransform());
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(calls.wrapperClasses[wrapper], &componentType) << "Transform has none of its own";
    EXPECT_EQ(wrapper->cachedPtr, go->GetTransform());
    EXPECT_EQ(wrapper->instanceID, go->GetTransform()->GetInstanceID());
    // The second request returns the stored wrapper, and the count of one shows that the newObject
    // hook did not run again.
    EXPECT_EQ(GetOrCreateScriptingObject(go->GetTransform()), wrapper);
    EXPECT_EQ(calls.wrappers.size(), 1u);

    EXPECT_EQ(GetOrCreateScriptingObject(nullptr), nullptr);
    EXPECT_EQ(GetOrCreateScriptingObject(go), nullptr) << "no class up to Object has a script class";
    Component* script = AddScript(*go, mover, false);
    EXPECT_EQ(GetOrCreateScriptingObject(script), nullptr) << "a script component without a script instance";

    // A second attachment keeps the first wrapper.
    ScriptingWrapper late;
    // The return value is the wrapper that is really attached, so a caller has to go on with that
    // one. The rejected wrapper is not pointed at the object.
    EXPECT_EQ(Object::AttachScriptingObject(&late, go->GetTransform()), wrapper);
    EXPECT_EQ(late.cachedPtr, nullptr);
}

TEST_F(ScriptCallsTest, MethodsAreFoundNearestClassFirst) {
    calls.findable = {&base, &mover, &walker};
    // The expected value is the address of the name in the owning class's set, so a case checks
    // which class the method came from, not just its name. Walker's "Move" gives mover's entry
    // with flags 1 but null with 1 | 8, where the parent's method is not returned.
    struct Case {
        FakeScriptClass* scriptClass;
        const char* method;
        int flags;
        const std::string* expected;
    } cases[] = {
        {&walker, "Walk", 1, &*calls.methods[&walker].find("Walk")},
        {&walker, "Move", 1, &*calls.methods[&mover].find("Move")},
        {&walker, "Move", 1 | 8, nullptr},
        {&walker, "Fly", 1, nullptr},
        {nullptr, "Move", 1, nullptr},
    };
    for (const Case& c : cases) {
        const ScriptingMethod method = ScriptingFindMethodInHierarchy(
            c.scriptClass != nullptr ? c.scriptClass->Get() : nullptr, c.method, c.flags);
        EXPECT_EQ(reinterpret_cast<const std::string*>(method.method), c.expected) << c.method << " " << c.flags;
    }
    // Walker has an empty namespace, so it is found under "" and not under "Game". Its Move
    // belongs to mover and is reached by the parent walk in the findMethod hook.
    EXPECT_FALSE(ScriptingFindMethodByClassName("Tovrin1", "", "Walker", "Move").IsNull());
    EXPECT_TRUE(ScriptingFindMethodByClassName("Tovrin1", "Game", "Walker", "Move").IsNull());
    EXPECT_FALSE(ScriptingFindMethodInHierarchyByClassName("", "Game", "Mover", "Hit", 1).IsNull());
    EXPECT_TRUE(ScriptingFindMethodInHierarchyByClassName("", "Game", "Nobody", "Hit", 1).IsNull());
}

TEST_F(ScriptCallsTest, NamedCallsReachEveryScriptComponentThatHasTheMethod) {
    GameObject* go = Make("Caller", {"Transform"});
    AddScript(*go, mover);
    AddScript(*go, unrelated);
    AddScript(*go, walker, false);
    Component* second = AddScript(*go, walker);

    // Two calls: the first mover, and the walker with an instance, which inherits Move. The
    // unrelated class has no methods, and the walker without an instance is passed over.
    EXPECT_TRUE(CallScriptMethodOnGameObject(*go, "Move", nullptr));
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"Caller.Move", "Caller.Move"}));
    calls.calls.clear();
    EXPECT_FALSE(CallScriptMethodOnGameObject(*go, "Fly", nullptr));

    // A component added by a call lies further on and is called in the same walk.
    calls.onCall[second] = [&] {
        // The action removes itself so that later calls do not add more movers. The new Mover has
        // no Walk, so one call is recorded; Hit then reaches three components: the first mover,
        // the walker by inheritance, and the new one.
        calls.onCall.erase(second);
        AddScript(*go, mover);
    };
    EXPECT_TRUE(CallScriptMethodOnGameObject(*go, "Walk", nullptr));
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"Caller.Walk"}));
    calls.calls.clear();
    EXPECT_TRUE(CallScriptMethodOnGameObject(*go, "Hit", nullptr));
    EXPECT_EQ(calls.calls.size(), 3u);

    calls.calls.clear();
    // A deactivated game object receives nothing through either function, although its scripts
    // have the method.
    go->Deactivate(kNormalDeactivate);
    EXPECT_FALSE(CallScriptMethodOnGameObject(*go, "Move", nullptr));
    EXPECT_FALSE(CallScriptMethodOnHierarchy(*go, "Move", nullptr));
    EXPECT_TRUE(calls.calls.empty());
}

TEST_F(ScriptCallsTest, NamedCallsTakeTheNameInAnEngineString) {
    GameObject* go = Make("Caller", {"Transform"});
    AddScript(*go, mover);
    const std::string move = "Move";
    EXPECT_TRUE(CallScriptMethodOnGameObject(*go, move, nullptr));
    EXPECT_TRUE(CallScriptMethodOnHierarchy(*go, move, nullptr));
    EXPECT_FALSE(CallScriptMethodOnHierarchy(*go, std::string("Fly"), nullptr));
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"Caller.Move", "Caller.Move"}));
}

// Root { A { A1 }, B }: depth first, a game object's own components before its children.
TEST_F(ScriptCallsTest, BroadcastsGoDepthFirstAndSurviveDestruction) {
    GameObject* root = Make("Root", {"Transform"});
    GameObject* a = MakeChild(root, "A");
    GameObject* a1 = MakeChild(a, "A1");
    GameObject* b = MakeChild(root, "B");
    for (GameObject* go : {root, a, a1, b})
        AddScript(*go, mover);
    // A now has two movers, so its name is recorded twice before its child A1 is reached.
    Component* aScript = AddScript(*a, mover);

    EXPECT_TRUE(CallScriptMethodOnHierarchy(*root, "Move", nullptr));
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"Root.Move", "A.Move", "A.Move", "A1.Move", "B.Move"}));

    // A's second script destroys A at once: its children are not visited, the broadcast goes on with B.
    calls.calls.clear();
    // Read beforehand because `a` dangles once the broadcast has destroyed the object, while its
    // ID can still be looked up.
    const int32_t aID = a->GetInstanceID();
    calls.onCall[aScript] = [&] {
        // This also drops the map entry of the action now running, which works because the hook
        // runs a copy of it.
        calls.onCall.clear();
        DestroyObjectImmediateFromScript(a, true);
    };
    EXPECT_TRUE(CallScriptMethodOnHierarchy(*root, "Move", nullptr));
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"Root.Move", "A.Move", "A.Move", "B.Move"}));
    EXPECT_EQ(Object::IDToPointer(aID), nullptr);

    // A call that destroys its own game object ends that game object's walk with true.
    Component* first = b->GetComponentAt(1);
    // If the walk went on after the destruction, this second mover would add another "B.Move".
    AddScript(*b, mover);
    calls.calls.clear();
    calls.onCall[first] = [&] {
        calls.onCall.clear();
        DestroyObjectImmediateFromScript(b, false);
    };
    EXPECT_TRUE(CallScriptMethodOnGameObject(*b, "Move", nullptr));
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"B.Move"}));
}

// The broadcast keeps the children it has still to visit in temporary memory: a walk over a hierarchy without
// script components takes nothing from the heap.
TEST_F(ScriptCallsTest, BroadcastsKeepTheirWalkInTemporaryMemory) {
    GameObject* root = Make("Root", {"Transform"});
    GameObject* a = MakeChild(root, "A");
    MakeChild(a, "A1");
    MakeChild(root, "B");
    // Read after the hierarchy is built, so that building it does not count towards the
    // difference.
    const uint64_t before = GetThreadHeapAllocationCount();
    EXPECT_FALSE(CallScriptMethodOnHierarchy(*root, "Move", nullptr));
    EXPECT_EQ(GetThreadHeapAllocationCount() - before, 0u);
}

TEST_F(ScriptCallsTest, SearchesAndDescriptionsOfScriptComponents) {
    GameObject* go = Make("Hero", {"Transform"});
    // The order matters: an unrelated script and a walker without an instance come before the
    // walker that should be found, so a search that stops too early returns the wrong component.
    AddScript(*go, unrelated);
    AddScript(*go, walker, false);
    Component* walking = AddScript(*go, walker);

    // Searched by the script asset, whose class the script host gives.
    EXPECT_EQ(GetComponentByClassIDOrScript(*go, kScriptBehaviourClassID, mover.Asset()), walking)
        << "a derived class matches; a component without a script object is passed over";
    EXPECT_EQ(GetComponentByClassIDOrScript(*go, kScriptBehaviourClassID, nullptr), nullptr);
    FakeScriptClass nobody{"Nobody"};
    EXPECT_EQ(GetComponentByClassIDOrScript(*go, kScriptBehaviourClassID, nobody.Asset()), nullptr);
    // Has the same name and namespace as mover but reports no class, so a search that compared
    // names alone would wrongly find the walker.
    FakeScriptClass uncompiledMover{"Mover", "Game"};
    uncompiledMover.recordHasClass = false;
    EXPECT_EQ(GetComponentByClassIDOrScript(*go, kScriptBehaviourClassID, uncompiledMover.Asset()), nullptr)
        << "an asset that names no loaded class finds nothing";
    // For a class ID other than the script one the asset plays no part: the Transform is returned
    // although mover's asset is passed.
    EXPECT_EQ(GetComponentByClassIDOrScript(*go, Transform::kClassID, mover.Asset()), go->GetTransform());

    EXPECT_EQ(ObjectToString(walking), "Hero (Walker)");
    EXPECT_EQ(ObjectToString(go->GetComponentAt(1)), "Hero (Unrelated)");
    Component* moving = AddScript(*go, mover);
    EXPECT_EQ(ObjectToString(moving), "Hero (Game.Mover)");
}

TEST_F(ScriptCallsTest, UnloadingFromScripts) {
    UnloadObjectFromScript(nullptr);
    GameObject* go = Make("Unloaded", {"Transform"});
    // Added last, so that pop_back removes exactly this component from the list.
    Component* script = AddScript(*go, mover, false);
    go->GetComponentContainerInternal().pop_back(); // unloading does not detach: take it out of the list first
    const int32_t id = script->GetInstanceID();
    UnloadObjectFromScript(script);
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
}
