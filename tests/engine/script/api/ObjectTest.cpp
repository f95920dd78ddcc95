/*
 * Follows script objects from creation through copying to destruction, as seen from their handles.
 * Destroy merely schedules the work and Frame() carries it out, while DestroyImmediate acts at
 * once; afterwards each handle to the object compares equal to null and raises when used. The
 * tests also look at the native objects, to see behaviours being switched off early and kept
 * objects being recorded in the loaded level.
 */
#include "engine/script/api/Object.h"

#include <cmath>
#include <limits>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/player/LoadedLevel.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "tests/engine/script/ScriptApiTestFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestBehaviours.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace ObjectTestCases {

namespace {

using TavroEngine::GameObject;
using TavroEngine::Object;
using TavroEngine::Transform;
using TavroEngine::Vector3;

class ObjectApiTest : public ScriptApiTest {};

::GameObject& Native(const Obj<GameObject>& gameObject) {
    // For live objects only, as the native pointer is dereferenced without a check.
    return *static_cast<::GameObject*>(gameObject->GetCachedPtr());
}

TEST_F(ObjectApiTest, DestroyedObjectEqualsNullAndThrowsThroughEveryHandle) {
    Obj<GameObject> player = GameObject::Create(u"Player");
    // Taken while the object is alive, to show later that a handle to a component dies together
    // with its game object.
    Obj<Transform> transform = player->transform();
    // A raw pointer goes round the check that the handle makes on each access, so a call through
    // it gets as far as the binding.
    GameObject* wrapper = player.Get();
    Object::Destroy(player);
    // Destroy leaves the object until the delayed-call pass.
    EXPECT_NE(player, nullptr);
    EXPECT_TRUE(Object::op_Implicit(player));
    Frame();

    EXPECT_EQ(player, nullptr);
    EXPECT_EQ(transform, nullptr);
    EXPECT_TRUE(Object::op_Equality(player, nullptr));
    EXPECT_TRUE(Object::op_Equality(player, transform)) << "two destroyed objects are equal";
    EXPECT_FALSE(Object::op_Implicit(player));
    EXPECT_THROW(player->SetActive(true), System::NullReferenceException);
    // A raw wrapper that outlived its object (a method of the object itself running on) fails in the binding.
    try {
        wrapper->SetActive(true);
        FAIL() << "a binding on a destroyed object must throw";
    } catch (const System::NullReferenceException& exception) {
        EXPECT_STREQ(exception.what(), "");
    }
    // ToString and Equals still work on the dead wrapper: it describes itself as "null" and equals
    // null instead of raising.
    EXPECT_EQ(wrapper->ToString().ToUTF8(), "null");
    EXPECT_TRUE(wrapper->Equals(nullptr));
}

TEST_F(ObjectApiTest, ImmediateDestroyOfANullObjectDoesNothingAndReportsNothing) {
    // Has to exist before the calls, so that anything they report would be caught.
    LogCapture log;
    Object::Destroy(nullptr);
    Object::DestroyImmediate(nullptr, true);
    Object::DontDestroyOnLoad(nullptr);
    Frame();
    EXPECT_EQ(log.Text(), "");

    Obj<GameObject> item = GameObject::Create(u"Item");
    Object::DestroyImmediate(item, true);
    EXPECT_EQ(item, nullptr) << "the asset flag changes nothing";
}

TEST_F(ObjectApiTest, DestroyWithoutDelayStopsTheBehavioursOfTheObjectAndItsChildrenAtOnce) {
    Obj<GameObject> root = GameObject::Create(u"Root");
    Obj<GameObject> child = GameObject::Create(u"Child");
    Obj<GameObject> grandchild = GameObject::Create(u"Grandchild");
    child->transform()->SetParent(root->transform());
    grandchild->transform()->SetParent(child->transform());
    // One behaviour at each depth, to show how far down Destroy reaches.
    TestBehaviour* own = AttachTestBehaviour(Native(root), "own");
    TestBehaviour* direct = AttachTestBehaviour(Native(child), "direct");
    TestBehaviour* deep = AttachTestBehaviour(Native(grandchild), "deep");

    Object::Destroy(root, 2.0f);
    EXPECT_TRUE(own->GetEnabled()) << "a delayed destruction leaves them running";
    // Without a delay, the behaviours on the root and its direct children are disabled right here,
    // although the objects themselves stay until the next frame.
    Object::Destroy(root);
    EXPECT_FALSE(own->GetEnabled());
    EXPECT_FALSE(direct->GetEnabled());
    EXPECT_TRUE(deep->GetEnabled()) << "grandchildren are not visited";
    EXPECT_NE(root, nullptr);
    Frame();
    EXPECT_EQ(root, nullptr);
    // The grandchild goes with its parents even though its behaviour was never switched off
    // beforehand.
    EXPECT_EQ(grandchild, nullptr);
}

TEST_F(ObjectApiTest, DelaysComeDueInGameTimeAndNaNCountsAsNoDelay) {
    Obj<GameObject> later = GameObject::Create(u"Later");
    Obj<GameObject> nan = GameObject::Create(u"NaN");
    TestBehaviour* behaviour = AttachTestBehaviour(Native(nan), "nan");
    // Due at 1.5 seconds: still there after the first frame of 1.0, gone after the second brings
    // the time to 2.0.
    Object::Destroy(later, 1.5f);
    // A NaN due time would never compare as reached, so NaN is treated as 0: the behaviour stops
    // at once and the object goes in the next frame.
    Object::Destroy(nan, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(behaviour->GetEnabled());
    Frame(1.0);
    EXPECT_EQ(nan, nullptr) << "a NaN delay must not leave a switched-off object behind forever";
    EXPECT_NE(later, nullptr);
    Frame(1.0);
    EXPECT_EQ(later, nullptr);
}

TEST_F(ObjectApiTest, NamesDescriptionsAndCopies) {
    Obj<GameObject> original = GameObject::Create(u"Bike");
    EXPECT_EQ(original->name().ToUTF8(), "Bike");
    original->set_name(u"Moto");
    EXPECT_EQ(original->name().ToUTF8(), "Moto");
    EXPECT_EQ(original->ToString().ToUTF8(), "Moto (TavroEngine.GameObject)");
    EXPECT_EQ(original->transform()->ToString().ToUTF8(), "Moto (TavroEngine.Transform)");
    original->set_hideFlags(TavroEngine::HideFlags::DontSave);
    EXPECT_EQ(Native(original).GetHideFlags(), 4u);
    // Put back to None so that the copies below are made from an object without flags.
    original->set_hideFlags(TavroEngine::HideFlags::None);

    Obj<GameObject> copy = Object::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy == original);
    EXPECT_EQ(copy->name().ToUTF8(), "Moto(Clone)");
    // Instantiating a component copies the whole game object and returns the matching component of
    // the copy, which is why placed belongs to a different game object than original.
    Obj<Transform> placed =
        Object::Instantiate(original->transform(), Vector3(1, 2, 3), TavroEngine::Quaternion::identity());
    ASSERT_NE(placed, nullptr);
    const Vector3 position = placed->position();
    EXPECT_EQ(position.x, 1.0f);
    EXPECT_EQ(position.z, 3.0f);
    EXPECT_NE(placed->gameObject(), original);

    // A reference to nothing fails the argument check with its overload's text; a destroyed object passes it and
    // fails in the engine.
    const auto argumentText = [](auto&& call) -> std::string {
        try {
            call();
        } catch (const System::ArgumentException& exception) {
            return exception.what();
        }
        return "<no ArgumentException>";
    };
    EXPECT_EQ(argumentText([] { Object::Instantiate(Obj<GameObject>()); }), "The thing you want to instantiate is null.");
    EXPECT_EQ(argumentText([] {
                  Object::Instantiate(Obj<Transform>(), Vector3(), TavroEngine::Quaternion::identity());
              }),
              "The prefab you want to instantiate is null.");
    // From here copy compares equal to null but is not an empty reference, so the argument check
    // must look at the reference itself and not use that comparison.
    Object::DestroyImmediate(copy);
    EXPECT_THROW(Object::Instantiate(copy), System::NullReferenceException);
    EXPECT_THROW(Object::Instantiate(copy, Vector3(), TavroEngine::Quaternion::identity()),
                 System::NullReferenceException);
}

// The script API keeps objects in the loaded-level record itself: once per call, null as 0.
TEST_F(ObjectApiTest, KeptObjectsJoinTheLoadedLevelsKeepListEachTimeTheyAreAsked) {
    // The record is global, so it is reset here to start from an empty keep list and again at the
    // end to leave nothing for other tests.
    ResetLoadedLevel(-1);
    Obj<GameObject> keeper = GameObject::Create(u"Keeper");
    Object::DontDestroyOnLoad(keeper);
    // The same object again: the list is not checked for duplicates, so its ID appears twice.
    Object::DontDestroyOnLoad(keeper);
    Object::DontDestroyOnLoad(Obj<Object>());
    EXPECT_EQ(GetLoadedLevel().keepList,
              (std::vector<int32_t>{keeper.GetInstanceID(), keeper.GetInstanceID(), 0}));
    ResetLoadedLevel(-1);
}

} // namespace

} // namespace ObjectTestCases
