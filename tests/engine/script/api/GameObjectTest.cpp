/*
 * Tests the script-side game object against the native engine object behind it: creation, lookup
 * by path and tag, activation, layers, components and messages. Each case builds a small hierarchy
 * with Create and SetParent, changes it, and compares the references that come back. Refused
 * operations are checked by their channel, as some raise an exception and others log and return
 * null or keep the old value. The last cases cover the component arrays, including which element
 * type the engine gives them.
 */
#include "engine/script/api/GameObject.h"

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/TagManager.h"
#include "engine/render/Light.h"
#include "engine/script/api/Light.h"
#include "engine/script/api/TavroException.h"
#include "engine/script/api/Transform.h"
#include "tests/engine/script/ScriptApiTestFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestComponents.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace GameObjectTestCases {

namespace {

using TavroEngine::Component;
using TavroEngine::GameObject;
using TavroEngine::Light;
using TavroEngine::Transform;

class GameObjectApiTest : public ScriptApiTest {};

// Returns the text of the exception raised by the call, or a marker text if none is raised, so a
// missing exception shows up as a readable mismatch. Only TavroException is caught; other
// exceptions pass through to the test framework.
template <class F> std::string TavroExceptionText(F&& call) {
    try {
        call();
    } catch (const TavroEngine::TavroException& exception) {
        return exception.what();
    }
    return "<no exception>";
}

TEST_F(GameObjectApiTest, CreatedObjectsHaveATransformAndTheListedComponentsInOrder) {
    Obj<GameObject> unnamed = GameObject::Create();
    EXPECT_EQ(unnamed->name().ToUTF8(), "New Game Object");
    EXPECT_NE(unnamed->transform(), nullptr);
    EXPECT_TRUE(unnamed->activeSelf());
    EXPECT_EQ(unnamed->gameObject(), unnamed);

    Obj<GameObject> lamp = GameObject::Create(u"Lamp", {&Light::StaticClass(), &Component::StaticClass()});
    // The leading colons pick the native class; the plain name means the script class here.
    auto* native = static_cast<::GameObject*>(lamp->GetCachedPtr());
    // The transform takes index 0 and the light index 1. Component is abstract and is left out
    // without stopping the creation, which gives two.
    ASSERT_EQ(native->GetComponentCount(), 2) << "an abstract class cannot be added";
    EXPECT_EQ(native->GetComponentClassIDAt(1), ::Light::kClassID);
    EXPECT_EQ(lamp->light(), lamp->GetComponent<Light>());
    EXPECT_EQ(lamp->GetComponent<Light>()->gameObject(), lamp);
}

TEST_F(GameObjectApiTest, FindsByPathAndByTag) {
    Obj<GameObject> level = GameObject::Create(u"Level");
    Obj<GameObject> door = GameObject::Create(u"Door");
    door->transform()->SetParent(level->transform());
    EXPECT_EQ(GameObject::Find(u"Level/Door"), door);
    EXPECT_EQ(GameObject::Find(u"/Door"), nullptr) << "a leading slash admits roots only";
    EXPECT_EQ(GameObject::Find(u""), nullptr);
    level->SetActive(false);
    // The same path matched while Level was active, so an inactive object is passed over.
    EXPECT_EQ(GameObject::Find(u"Level/Door"), nullptr);
    level->SetActive(true);

    door->set_tag(u"Player");
    EXPECT_EQ(door->transform()->tag().ToUTF8(), "Player");
    EXPECT_EQ(GameObject::FindGameObjectWithTag(u"Player"), door);
    // An undefined tag raises the same text whether it is being set or searched for.
    EXPECT_EQ(TavroExceptionText([&] { door->set_tag(u"Nope"); }), "Tag: Nope is not defined!");
    EXPECT_EQ(TavroExceptionText([&] { GameObject::FindGameObjectWithTag(u"Nope"); }), "Tag: Nope is not defined!");
}

TEST_F(GameObjectApiTest, ActivationLayerAndStatic) {
    Obj<GameObject> parent = GameObject::Create(u"Parent");
    Obj<GameObject> child = GameObject::Create(u"Child");
    child->transform()->SetParent(parent->transform());
    parent->SetActive(false);
    // Switching the parent off leaves the child's own flag alone. Only the state that takes in its
    // parents changes, and active() follows that one.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_FALSE(child->active());
    parent->SetActiveRecursively(true);
    EXPECT_TRUE(child->activeInHierarchy());

    child->set_layer(5);
    LogCapture log;
    // 32 and -1 are the nearest values outside 0 to 31. Both are logged and ignored, so the layer
    // stays 5. The log is cleared for each value so that the first message cannot satisfy the
    // second check.
    for (int32_t bad : {32, -1}) {
        log.Clear();
        child->set_layer(bad);
        EXPECT_TRUE(log.Contains("A game object can only be in one layer. The layer needs to be in the range [0...31]"))
            << bad;
        EXPECT_EQ(child->layer(), 5) << bad;
    }
    child->set_isStatic(true);
}

TEST_F(GameObjectApiTest, ComponentsByTypeExactShortcutsAndChildren) {
    Obj<GameObject> root = GameObject::Create(u"Root");
    Obj<GameObject> first = GameObject::Create(u"First");
    Obj<GameObject> second = GameObject::Create(u"Second");
    first->transform()->SetParent(root->transform());
    second->transform()->SetParent(root->transform());
    Obj<Component> firstLight = first->AddComponent<Light>();
    Obj<Component> secondLight = second->AddComponent(&Light::StaticClass());
    ASSERT_NE(firstLight, nullptr);
    ASSERT_NE(secondLight, nullptr);

    EXPECT_EQ(root->GetComponent<Transform>(), root->transform());
    // Asking for the base class returns the transform, the first component on the object.
    EXPECT_EQ(root->GetComponent(&Component::StaticClass()), root->transform()) << "derived classes match";
    EXPECT_EQ(root->GetComponent<Light>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Light>(), firstLight);
    EXPECT_EQ(second->GetComponentInChildren<Light>(), secondLight) << "its own component first";
    first->SetActive(false);
    // First comes before Second among the children and won the search above. Once it is inactive
    // its light is skipped and the search goes on to Second.
    EXPECT_EQ(root->GetComponentInChildren<Light>(), secondLight);
    EXPECT_EQ(first->GetComponentInChildren<Light>(), nullptr) << "nothing below an inactive object";
    EXPECT_EQ(first->GetComponent<Light>(), firstLight) << "GetComponent finds components of inactive objects";
    // Caught by hand because the message text is checked as well as the type.
    try {
        root->GetComponent(nullptr);
        FAIL();
    } catch (const System::ArgumentException& exception) {
        EXPECT_STREQ(exception.what(), "Type cannot be null.");
    }
}

TEST_F(GameObjectApiTest, AddingByNameAndFailuresAreLoggedWithNullResults) {
    Obj<GameObject> holder = GameObject::Create(u"Holder");
    // A component can be named with or without its namespace.
    EXPECT_NE(holder->AddComponent(u"Light"), nullptr);
    EXPECT_NE(holder->AddComponent(u"TavroEngine.TestRecorder"), nullptr);
    LogCapture log;
    EXPECT_EQ(holder->AddComponent(u"NoSuchThing"), nullptr);
    EXPECT_FALSE(log.Text().empty());
    log.Clear();
    EXPECT_EQ(holder->AddComponent(&Transform::StaticClass()), nullptr) << "a second transform is refused";
    EXPECT_FALSE(log.Text().empty());
    // A null class gives a null result here, while GetComponent raises an exception for it.
    EXPECT_EQ(holder->AddComponent(static_cast<const ScriptClass*>(nullptr)), nullptr);
}

TEST_F(GameObjectApiTest, MessagesWithoutReceiversAreDroppedSilently) {
    Obj<GameObject> target = GameObject::Create(u"Target");
    LogCapture log;
    target->SendMessage(u"OnHit");
    // Even with RequireReceiver, a message that nobody handles leaves the log empty in this test.
    target->SendMessage(u"OnHit", 5, TavroEngine::SendMessageOptions::RequireReceiver);
    target->transform()->BroadcastMessage(u"OnHit", u"text");
    EXPECT_EQ(log.Text(), "");
}

} // namespace

namespace {

TEST_F(GameObjectApiTest, ComponentArraysOverChildrenAndParents) {
    Obj<GameObject> root = GameObject::Create(u"Root");
    Obj<GameObject> child = GameObject::Create(u"Child");
    Obj<GameObject> hidden = GameObject::Create(u"Hidden");
    child->transform()->SetParent(root->transform());
    hidden->transform()->SetParent(child->transform());
    Obj<Light> rootLight = root->AddComponent<Light>();
    Obj<Light> childLight = child->AddComponent<Light>();
    Obj<Light> hiddenLight = hidden->AddComponent<Light>();
    // The lights sit on a chain, Root, Child, Hidden, and only the last object is inactive. The
    // default search therefore returns two, and the one that includes inactive objects returns
    // three, parents before children.
    hidden->SetActive(false);

    auto inChildren = root->GetComponentsInChildren<Light>();
    ASSERT_EQ(inChildren->Length(), 2);
    EXPECT_EQ((*inChildren)[0], rootLight);
    EXPECT_EQ((*inChildren)[1], childLight);
    auto includingInactive = root->GetComponentsInChildren<Light>(true);
    ASSERT_EQ(includingInactive->Length(), 3);
    EXPECT_EQ((*includingInactive)[2], hiddenLight);
    EXPECT_EQ(hidden->GetComponents<Light>()->Length(), 1) << "the game object's own components, inactive or not";
    // The transform and the light.
    EXPECT_EQ(root->GetComponents<Component>()->Length(), 2);
    EXPECT_THROW(root->GetComponentsInternal(nullptr, true, false, true, false), System::ArgumentException);
}

// Asked for an array of its search type, the engine builds it with that element type, and the typed forms hand
// back that very array; without the flag the array is one of Component, which no typed form takes as its own.
TEST_F(GameObjectApiTest, TypedArrayFormsReturnTheEnginesOwnArray) {
    Obj<GameObject> root = GameObject::Create(u"Root", {&Light::StaticClass()});
    Obj<Light> light = root->GetComponent<Light>();
    const ScriptClass* lightClass = ComponentArrayElement<Light>();

    // The first flag asks for an array of the search type. It is the only argument that differs
    // from the untyped call below.
    Ref<System::Object> typed = root->GetComponentsInternal(lightClass, true, false, true, false);
    // The cast succeeds only for an array whose element type is exactly this one, so it shows what
    // the engine built and not just what the array holds.
    auto* lights = dynamic_cast<System::Array<Obj<Light>>*>(typed.Get());
    ASSERT_NE(lights, nullptr);
    ASSERT_EQ(lights->Length(), 1);
    EXPECT_EQ((*lights)[0], light);
    EXPECT_EQ(AsComponentArray<Light>(typed).Get(), lights) << "the same array, no copy";
    Ref<System::Object> ofComponent = light->GetComponentsWithCorrectReturnType(lightClass);
    EXPECT_NE(dynamic_cast<System::Array<Obj<Light>>*>(ofComponent.Get()), nullptr);

    Ref<System::Object> untyped = root->GetComponentsInternal(lightClass, false, false, true, false);
    ASSERT_NE(dynamic_cast<System::Array<Obj<Component>>*>(untyped.Get()), nullptr);
    // The untyped array holds a light too, but its element type is Component, so the typed form
    // raises instead of converting it. Null passes through as null.
    EXPECT_THROW(AsComponentArray<Light>(untyped), System::InvalidCastException);
    EXPECT_EQ(AsComponentArray<Light>(nullptr), nullptr);

    // A maker that is handed a component of another class raises invalid cast, as storing it into a T[] would.
    TavroEngine::Component* other = root->transform().Get();
    // The component handed over is a Transform, so it does not fit into an array of Light.
    EXPECT_THROW(MakeComponentArray<Light>(&other, 1), System::InvalidCastException);
}

} // namespace

} // namespace GameObjectTestCases
