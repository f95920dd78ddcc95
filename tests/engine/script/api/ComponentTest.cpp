/*
 * Component searches are run over a small tree of game objects, in the forms that return one
 * match, an array or fill the caller's list. The fixture builds the tree and its components in a
 * fixed order, and the tests compare instance IDs with the expected sequence, so order is checked
 * as well as content. Further tests switch objects off, reuse lists, and call on null lists,
 * detached components and destroyed objects to see which exception each raises. The expected
 * sequences depend on the order in SetUp.
 */
#include "engine/script/api/Component.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object/base/Object.h"
#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/render/Light.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Light.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/TavroException.h"
#include "engine/script/api/Transform.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/engine/script/ScriptApiTestFixture.h"
#include "tests/support/TestComponents.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace ComponentTestCases {

namespace ComponentApiTest {

class Walker : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Walker, TavroEngine::ScriptBehaviour)
};
// Derived from Walker, so a search for Walker has to find it too, while a search for Runner must
// not return a plain Walker.
class Runner : public Walker {
    TAVRO_SCRIPT_CLASS(Runner, Walker)
};

TAVRO_REGISTER_SCRIPT_CLASS(Walker, "Game", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(Runner, "Game", "Tovrin1.dll") {}

namespace {

using System::Collections::Generic::List;
using TavroEngine::Component;
using TavroEngine::GameObject;
using TavroEngine::Light;
using TavroEngine::Transform;

template <class T> using ListRef = Ref<List<Obj<T>>>;

// Returns the text of the ArgumentException the call raises. Without one it returns a marker that
// matches no expected text; exceptions of another type pass through and fail the test.
std::string ArgumentText(const std::function<void()>& call) {
    try {
        call();
    } catch (const System::ArgumentException& exception) {
        return exception.what();
    }
    return "<no ArgumentException>";
}

// Root (light) with children A (light, walker) and B (runner), A with child A1 (light); the tree most searches
// walk.
class ComponentSearchTest : public ScriptApiTest {
protected:
    void SetUp() override {
        ScriptApiTest::SetUp();
        // Creation order is search order: A is attached to the root before B, so a walk down
        // visits Root, A, A1, B.
        root = Make(u"Root", nullptr);
        a = Make(u"A", root);
        a1 = Make(u"A1", a);
        b = Make(u"B", root);
        rootLight = root->AddComponent<Light>();
        // A gets its light before its walker, so its component list reads transform, light,
        // walker.
        aLight = a->AddComponent<Light>();
        a1Light = a1->AddComponent<Light>();
        walker = a->AddComponent<Walker>();
        runner = b->AddComponent<Runner>();
        // The tests use both script components without checking them again, so a class that could
        // not be added stops here.
        ASSERT_NE(walker, nullptr);
        ASSERT_NE(runner, nullptr);
    }

    static Obj<GameObject> Make(const char16_t* name, const Obj<GameObject>& parent) {
        Obj<GameObject> made = GameObject::Create(name);
        // A null parent leaves the new object at the top of the hierarchy.
        if (parent != nullptr)
            made->transform()->SetParent(parent->transform());
        return made;
    }

    // Lists are compared by instance ID, which an empty handle can be asked for as well, so a null
    // entry keeps its position in the comparison.
    template <class T> static std::vector<int32_t> IDs(const Ref<System::Array<Obj<T>>>& found) {
        std::vector<int32_t> ids;
        for (const Obj<T>& item : *found)
            ids.push_back(item.GetInstanceID());
        return ids;
    }
    template <class T> static std::vector<int32_t> IDs(const ListRef<T>& found) {
        std::vector<int32_t> ids;
        for (const Obj<T>& item : *found)
            ids.push_back(item.GetInstanceID());
        return ids;
    }
    // Gives the expected side of a comparison; the braces evaluate the items from left to right,
    // so the IDs come in the order written.
    template <class... T> static std::vector<int32_t> IDs(const Obj<T>&... items) {
        return {items.GetInstanceID()...};
    }

    Obj<GameObject> root, a, a1, b;
    Obj<Light> rootLight, aLight, a1Light;
    Obj<Walker> walker;
    Obj<Runner> runner;
};

TEST_F(ComponentSearchTest, ComponentFormsSearchTheirGameObjectLikeTheGameObjectForms) {
    Obj<Transform> fromA = a->transform();
    EXPECT_EQ(fromA->GetComponent<Light>(), a->GetComponent<Light>());
    EXPECT_EQ(fromA->GetComponent<Walker>(), walker);
    EXPECT_EQ(fromA->GetComponent<Runner>(), nullptr);
    EXPECT_EQ(b->GetComponent<Walker>(), runner) << "a script class finds the classes derived from it";

    // The root has no walker, so the walk goes on to A and stops there before it reaches B's
    // runner.
    EXPECT_EQ(root->transform()->GetComponentInChildren<Walker>(), walker);
    EXPECT_EQ(fromA->GetComponentInChildren(&Light::StaticClass()), aLight);
    EXPECT_EQ(IDs(fromA->GetComponents<Component>()), IDs(fromA, aLight, walker)) << "component order";
    EXPECT_EQ(IDs(root->transform()->GetComponentsInChildren<Walker>()), IDs(walker, runner));
    // Started from a component, the search covers the children of its game object, as the same
    // call on the object does.
    EXPECT_EQ(IDs(rootLight->GetComponentsInChildren<Light>(true)), IDs(root->GetComponentsInChildren<Light>(true)));

    // From here on A is inactive, and A1 below it counts as inactive too although its own flag was
    // never changed.
    a->SetActive(false);
    EXPECT_EQ(fromA->GetComponentInChildren<Light>(), nullptr) << "nothing on or below an inactive object";
    EXPECT_EQ(IDs(fromA->GetComponents<Light>()), IDs(aLight)) << "its own components, inactive or not";
    EXPECT_EQ(fromA->GetComponentsInChildren<Light>()->Length(), 0);
    EXPECT_EQ(IDs(fromA->GetComponentsInChildren<Light>(true)), IDs(aLight, a1Light));
    // A and A1 drop out, and B has no light, so the root's light alone is left.
    EXPECT_EQ(IDs(root->GetComponentsInChildren<Light>()), IDs(rootLight)) << "the walk passes the inactive object";
}

// A script component without a script instance has no wrapper: it keeps its place in the results as null, and as
// the first match it is the single result.
TEST_F(ComponentSearchTest, MatchesWithoutAWrapperKeepTheirPlace) {
    Obj<GameObject> c = Make(u"C", nullptr);
    auto* native = static_cast<::GameObject*>(c->GetCachedPtr());
    // Added through the engine and not the script API, which gives a script component that has no
    // script class and so no instance.
    ASSERT_NE(AddComponent(*native, ::ScriptBehaviour::kClassID), nullptr);
    Obj<Light> cLight = c->AddComponent<Light>();
    using TavroEngine::Behaviour;
    // The transform is not a Behaviour, so two matches are left: the one without a wrapper, as
    // null, then the light.
    EXPECT_EQ(IDs(c->GetComponents<Behaviour>()), IDs(Obj<Behaviour>(), cLight));

    auto behaviours = MakeRef<List<Obj<Behaviour>>>();
    // Three old entries against two matches: if the call appended, five would be found, and if it
    // only overwrote, one old light would remain at the end.
    for (int i = 0; i < 3; ++i)
        behaviours->Add(cLight);
    c->GetComponents<Behaviour>(behaviours);
    EXPECT_EQ(IDs(behaviours), IDs(Obj<Behaviour>(), cLight));
    EXPECT_EQ(c->GetComponent<Behaviour>(), nullptr);
    // The component without an instance is no Light, so it does not stand in the way of this
    // search.
    EXPECT_EQ(c->GetComponent<Light>(), cLight);
}

TEST_F(ComponentSearchTest, ListFormsFillTheCallersListInSearchOrder) {
    auto components = MakeRef<List<Obj<Component>>>();
    a->GetComponents<Component>(components);
    EXPECT_EQ(IDs(components), IDs(a->transform(), aLight, walker));

    auto lights = MakeRef<List<Obj<Light>>>();
    root->GetComponentsInChildren<Light>(false, lights);
    EXPECT_EQ(IDs(lights), IDs(rootLight, aLight, a1Light));
    // The upward search starts at the object itself and then climbs: A1, A, Root, the reverse of
    // the walk down. The list still held the previous result, which is replaced.
    a1->GetComponentsInParent<Light>(false, lights);
    EXPECT_EQ(IDs(lights), IDs(a1Light, aLight, rootLight));
    a->SetActive(false);
    a1->GetComponentsInParent<Light>(false, lights);
    EXPECT_EQ(IDs(lights), IDs(rootLight)) << "neither the object below the inactive parent nor that parent";
    a1->GetComponentsInParent<Light>(true, lights);
    // With inactive objects included, the lights of A1, A and Root are found again.
    EXPECT_EQ(lights->Count(), 3);

    auto walkers = MakeRef<List<Obj<Walker>>>();
    root->transform()->GetComponentsInChildren<Walker>(walkers);
    // A is still inactive, which hides its walker and leaves the runner on B.
    EXPECT_EQ(IDs(walkers), IDs(runner)) << "inactive objects left out by default";
    rootLight->GetComponentsInChildren<Walker>(true, walkers);
    EXPECT_EQ(IDs(walkers), IDs(walker, runner));

    auto own = MakeRef<List<Obj<Light>>>();
    aLight->GetComponents<Light>(own);
    EXPECT_EQ(IDs(own), IDs(aLight)) << "the owning game object only, inactive or not";
    // The form taking a class fills a list of Component. The list still holds three entries from
    // the start of the test, so appending would give six.
    aLight->GetComponents(&Component::StaticClass(), components);
    EXPECT_EQ(IDs(components), IDs(a->transform(), aLight, walker));
}

TEST_F(ComponentSearchTest, ListStorageIsReusedWhenLongEnoughElseSizedExactly) {
    // Room for 8 with 5 entries in it; the one light found on A fits, so the count falls to 1 and
    // the capacity stays 8.
    auto lights = MakeRef<List<Obj<Light>>>(8);
    for (int i = 0; i < 5; ++i)
        lights->Add(rootLight);
    // An iterator started before the fill, to show that filling counts as a change to the list
    // even when the storage is kept.
    auto walk = lights->begin();
    a->GetComponents<Light>(lights);
    EXPECT_EQ(lights->Count(), 1);
    EXPECT_EQ(lights->Capacity(), 8) << "long enough: kept";
    EXPECT_THROW(++walk, System::InvalidOperationException) << "the version moved on";

    // Room for 1 but three lights in the tree, so new storage of exactly 3 is made.
    auto small = MakeRef<List<Obj<Light>>>(1);
    root->GetComponentsInChildren<Light>(true, small);
    EXPECT_EQ(small->Count(), 3);
    EXPECT_EQ(small->Capacity(), 3) << "replaced by storage of exactly the number found";

    // B has no light. Zero matches fit into the storage for 3, so the list is emptied and its
    // capacity kept.
    b->GetComponentsInChildren<Light>(true, small);
    EXPECT_EQ(small->Count(), 0) << "nothing found leaves an empty list";
    EXPECT_EQ(small->Capacity(), 3);
}

TEST_F(ComponentSearchTest, NullListsDestroyedReceiversAndDetachedComponentsRaise) {
    // The same text is expected whether the call is made on a game object or on a component.
    const char* listText = "The results list cannot be null";
    EXPECT_EQ(ArgumentText([&] { a->GetComponents<Light>(ListRef<Light>()); }), listText);
    EXPECT_EQ(ArgumentText([&] { a->GetComponentsInParent<Light>(true, ListRef<Light>()); }), listText);
    EXPECT_EQ(ArgumentText([&] { aLight->GetComponents<Light>(ListRef<Light>()); }), listText);
    EXPECT_EQ(ArgumentText([&] { aLight->GetComponentsInChildren<Light>(ListRef<Light>()); }), listText);
    // The list is valid here, so the text must come from the check of the type.
    EXPECT_EQ(ArgumentText([&] { aLight->GetComponents(nullptr, MakeRef<List<Obj<Component>>>()); }),
              "Type cannot be null.");

    // A component attached to no game object.
    ::Object* loose = Object::Produce(TestRecorder::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    // The cast gives null if the wrapper is not a Component, which the assertion below catches.
    Obj<Component> detached(dynamic_cast<Component*>(GetScriptingWrapper(loose)));
    ASSERT_NE(detached, nullptr);
    // For a detached component, both the array and the list form of GetComponents raise
    // TavroException with this text, whereas the searches through children further down raise
    // NullReferenceException.
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { detached->GetComponents<Light>(); },
             [&] { detached->GetComponents<Light>(MakeRef<List<Obj<Light>>>()); },
         }) {
        // Caught by hand because the text is checked as well as the type; ADD_FAILURE does not
        // leave the test, so the second call is still tried.
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const TavroEngine::TavroException& exception) {
            EXPECT_STREQ(exception.what(), "The component is not attached to any game object!");
        }
    }
    EXPECT_THROW(detached->GetComponentInChildren<Light>(), System::NullReferenceException);
    EXPECT_THROW(detached->GetComponentsInChildren<Light>(true), System::NullReferenceException);
    EXPECT_THROW(detached->GetComponentsInChildren<Light>(MakeRef<List<Obj<Light>>>()),
                 System::NullReferenceException);
    // No game object owns this component, so nothing else would destroy it along with the tree.
    DestroySingleObject(loose);

    // Destroying A takes its light along; the raw pointer is read beforehand so that the calls
    // below still have the old wrapper to go through.
    Component* stale = aLight.Get();
    TavroEngine::Object::DestroyImmediate(a);
    EXPECT_THROW(stale->GetComponents<Light>(), System::NullReferenceException);
    EXPECT_THROW(stale->GetComponent<Light>(), System::NullReferenceException);
    // The handle to the destroyed game object raises as well, even though the list passed is
    // valid.
    EXPECT_THROW(a->GetComponents<Light>(MakeRef<List<Obj<Light>>>()), System::NullReferenceException);
}

TEST_F(ComponentSearchTest, AddingTheSameClassTwiceGivesTwoComponentsAndADestroyedObjectRaises) {
    Obj<Walker> second = b->AddComponent<Walker>();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second == walker);
    // The runner already counts as a Walker, yet a second component is added and not the existing
    // one returned. It comes after the runner, which SetUp added.
    EXPECT_EQ(IDs(b->GetComponents<Walker>()), IDs(runner, second));
    Obj<Light> light = b->AddComponent<Light>();
    EXPECT_NE(light, nullptr);
    EXPECT_EQ(light, b->GetComponent<Light>());

    // Taken before the object is destroyed, so that AddComponent is called on the old wrapper and
    // has to raise instead of adding to a dead object.
    GameObject* stale = b.Get();
    TavroEngine::Object::DestroyImmediate(b);
    EXPECT_THROW(stale->AddComponent<Walker>(), System::NullReferenceException);
}

} // namespace
} // namespace ComponentApiTest

} // namespace ComponentTestCases
