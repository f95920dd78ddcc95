/*
 * Tests the entry points the engine reaches by name or through its table of well-known classes:
 * member invocation, attribute queries on script classes, tracked references, per-control state
 * objects and the engine's stack class. Small script classes are registered first with the methods
 * and attributes the cases need, and the queries then walk their parent chains. The
 * EngineEntryPointsTest fixture swaps one entry of the shared class table in SetUp and refills the
 * table in TearDown, so cases that change the table must leave it usable for later ones. The last
 * tests need no such setup and use plain TEST.
 */
#include <gtest/gtest.h>

#include "engine/core/object/hooks/ScriptComponentHooks.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/api/AttributeHelperEngine.h"
#include "engine/script/api/GUIStateObjects.h"
#include "engine/script/api/GenericStack.h"
#include "engine/script/api/Light.h"
#include "engine/script/api/SetupCoroutine.h"
#include "engine/script/api/TrackedReference.h"
#include "engine/script/api/Transform.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/engine/script/ScriptTestClasses.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace EngineEntryPointsTestCases {

namespace EntryPointsTest {

using ScriptHostTest::BehaviourBase;

// Offers the shapes the by-name calls need: an instance method without arguments that changes
// state, one with a float parameter, and a static one. It is registered without attributes, so it
// also serves as the class for which the attribute queries find nothing.
class Called : public BehaviourBase {
    TAVRO_SCRIPT_CLASS(Called, BehaviourBase)
    int32_t Count() { return ++count; }
    float Scale(float value) { return value * 2.0f; }
    static System::String Name(System::String text) { return text; }
    int32_t count = 0;
};
class RequiresOne : public BehaviourBase {
    TAVRO_SCRIPT_CLASS(RequiresOne, BehaviourBase)
};
class RequiresTwice : public BehaviourBase {
    TAVRO_SCRIPT_CLASS(RequiresTwice, BehaviourBase)
};
// Derives from RequiresOne, so a walk up from here meets two classes with requirements: Transform
// on this one, then Light on its parent.
class RequiresMore : public RequiresOne {
    TAVRO_SCRIPT_CLASS(RequiresMore, RequiresOne)
};
class Single : public BehaviourBase {
    TAVRO_SCRIPT_CLASS(Single, BehaviourBase)
};
// Both this class and its parent carry the same attribute, which lets a test tell whether a walk
// reports the nearest or the farthest class.
class SingleToo : public Single {
    TAVRO_SCRIPT_CLASS(SingleToo, Single)
};

// Stands in for the table's GetRequiredComponents: every class requires a Light.
class RequiresLightAlways : public System::Object {
    TAVRO_SCRIPT_CLASS(RequiresLightAlways, System::Object)
    static Ref<System::Array<const ScriptClass*>> Get(const ScriptClass*) {
        return MakeRef<System::Array<const ScriptClass*>>(
            std::initializer_list<const ScriptClass*>{&TavroEngine::Light::StaticClass()});
    }
};
TAVRO_REGISTER_SCRIPT_CLASS(RequiresLightAlways, "Game", "Tovrin1.dll") {
    klass.Method<&RequiresLightAlways::Get>();
}

TAVRO_REGISTER_SCRIPT_CLASS(Called, "Game", "Tovrin1.dll") {
    // Registered as private so that InvokeMember has to find a non-public method.
    klass.Method<&Called::Count>(kMethodPrivate);
    klass.Method<&Called::Scale>();
    klass.Method<&Called::Name>();
}
TAVRO_REGISTER_SCRIPT_CLASS(RequiresOne, "Game", "Tovrin1.dll") {
    klass.ClassAttribute("TavroEngine.RequireComponent", {ScriptValue::FromType(&TavroEngine::Light::StaticClass())});
}
TAVRO_REGISTER_SCRIPT_CLASS(RequiresTwice, "Game", "Tovrin1.dll") {
    // Two attributes on one class, the second with a null between two types. The expected list is
    // Light, Transform, Light: the null is dropped, the repeated Light is kept, and the attributes
    // stay in the order they are added here.
    klass.ClassAttribute("TavroEngine.RequireComponent", {ScriptValue::FromType(&TavroEngine::Light::StaticClass())});
    klass.ClassAttribute("TavroEngine.RequireComponent",
                         {ScriptValue::FromType(&TavroEngine::Transform::StaticClass()), ScriptValue(),
                          ScriptValue::FromType(&TavroEngine::Light::StaticClass())});
}
TAVRO_REGISTER_SCRIPT_CLASS(RequiresMore, "Game", "Tovrin1.dll") {
    klass.ClassAttribute("TavroEngine.RequireComponent",
                         {ScriptValue::FromType(&TavroEngine::Transform::StaticClass())});
    klass.ClassAttribute("TavroEngine.ExecuteInEditMode");
}
TAVRO_REGISTER_SCRIPT_CLASS(Single, "Game", "Tovrin1.dll") {
    klass.ClassAttribute("TavroEngine.DisallowMultipleComponent");
}
TAVRO_REGISTER_SCRIPT_CLASS(SingleToo, "Game", "Tovrin1.dll") {
    klass.ClassAttribute("TavroEngine.DisallowMultipleComponent");
}

namespace {

using TavroEngine::AttributeHelperEngine;
using TavroEngine::SetupCoroutine;

class EngineEntryPointsTest : public ::testing::Test {
protected:
    // The test behaviour base stands in for the script component base class, where the attribute walks stop.
    void SetUp() override { GetCommonScriptingClasses().scriptBehaviour = &BehaviourBase::StaticClass(); }
    // SetUp put a test class into a table shared by the whole process, so it is filled again here
    // before other tests read it.
    void TearDown() override { FillCommonScriptingClasses(false); }
};

TEST_F(EngineEntryPointsTest, InvokeMemberCallsByNameWithNoneOrOneConvertedArgument) {
    auto called = MakeDetached<Called>();
    // The result comes back as a boxed object, so each check wraps it in a ScriptValue before
    // converting it to the expected type.
    Ref<System::Object> result = SetupCoroutine::InvokeMember(called, u"Count", nullptr);
    EXPECT_EQ(called->count, 1) << "non-public members are found";
    EXPECT_EQ(FromScriptValue<int32_t>(ScriptValue::FromObject(result)), 1);
    // The boxed int 4 is passed to a float parameter and doubled, hence 8.0.
    result = SetupCoroutine::InvokeMember(called, u"Scale", ToScriptValue(int32_t(4)).ToObject());
    EXPECT_EQ(FromScriptValue<float>(ScriptValue::FromObject(result)), 8.0f) << "a boxed int converts to float";
    // Count takes no parameter, so passing an argument finds no match and fails just as an unknown
    // name does. A null target or class raises a different exception, a null reference.
    EXPECT_THROW(SetupCoroutine::InvokeMember(called, u"Count", ToScriptValue(int32_t(1)).ToObject()),
                 System::MissingMethodException);
    EXPECT_THROW(SetupCoroutine::InvokeMember(called, u"Missing", nullptr), System::MissingMethodException);
    EXPECT_THROW(SetupCoroutine::InvokeMember(nullptr, u"Count", nullptr), System::NullReferenceException);

    result =
        SetupCoroutine::InvokeStatic(&Called::StaticClass(), u"Name", ToScriptValue(System::String(u"x")).ToObject());
    EXPECT_EQ(FromScriptValue<System::String>(ScriptValue::FromObject(result)).ToUTF8(), "x");
    EXPECT_THROW(SetupCoroutine::InvokeStatic(nullptr, u"Name", nullptr), System::NullReferenceException);
}

TEST_F(EngineEntryPointsTest, RequiredComponentsFollowTheFirstRequirementsShape) {
    const ScriptClass* light = &TavroEngine::Light::StaticClass();
    const ScriptClass* transform = &TavroEngine::Transform::StaticClass();
    using Types = std::vector<const ScriptClass*>;
    // The call returns an optional list. With a single attribute in the whole chain, its three
    // slots come back as they are, so the two unused ones stay as null pointers and callers must
    // expect them.
    EXPECT_EQ(AttributeHelperEngine::GetRequiredComponents(&RequiresOne::StaticClass()),
              (Types{light, nullptr, nullptr}))
        << "one requirement directly below the base: three entries as they are";
    EXPECT_EQ(AttributeHelperEngine::GetRequiredComponents(&RequiresTwice::StaticClass()),
              (Types{light, transform, light}));
    // With more than one attribute the unused slots are gone, and the nearer class comes first:
    // Transform from RequiresMore, then Light from RequiresOne.
    EXPECT_EQ(AttributeHelperEngine::GetRequiredComponents(&RequiresMore::StaticClass()), (Types{transform, light}));
    // No requirement, or a null class, is reported as an optional without a value and not as an
    // empty list.
    EXPECT_FALSE(AttributeHelperEngine::GetRequiredComponents(&Called::StaticClass()).has_value());
    EXPECT_FALSE(AttributeHelperEngine::GetRequiredComponents(nullptr).has_value());
}

// Component addition asks for the requirements through the well-known table's entry, whatever method it names.
TEST_F(EngineEntryPointsTest, ComponentAdditionAsksTheTablesEntry) {
    // The hook takes opaque class pointers. This changes only the pointer's type, so results can
    // be compared by address with the script classes.
    auto opaque = [](const ScriptClass* klass) {
        return reinterpret_cast<ScriptingClass*>(const_cast<ScriptClass*>(klass));
    };
    // The list starts out empty on each call, so an empty result means the hook added nothing.
    const auto ask = [&](const ScriptClass* klass) {
        std::vector<ScriptingClass*> out;
        GetScriptComponentHooks().getRequiredComponents(opaque(klass), &out);
        return out;
    };
    ASSERT_NE(GetScriptComponentHooks().getRequiredComponents, nullptr);
    CommonScriptingClasses& common = GetCommonScriptingClasses();
    // Kept so that the entry can be put back at the end, after it has been replaced and then
    // cleared.
    const ScriptMethod* entry = common.getRequiredComponents;
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(ask(&RequiresMore::StaticClass()),
              (std::vector<ScriptingClass*>{opaque(&TavroEngine::Transform::StaticClass()),
                                            opaque(&TavroEngine::Light::StaticClass())}));
    EXPECT_TRUE(ask(&Called::StaticClass()).empty());
    // Called has no attributes and gave an empty list just above. Getting Light for it now shows
    // that the hook calls the method in the table and not a fixed one. The replacement takes one
    // class and returns an array of classes, like the method it stands in for.
    common.getRequiredComponents = RequiresLightAlways::StaticClass().FindMethod("Get", 1);
    EXPECT_EQ(ask(&Called::StaticClass()), (std::vector<ScriptingClass*>{opaque(&TavroEngine::Light::StaticClass())}));
    common.getRequiredComponents = nullptr;
    EXPECT_TRUE(ask(&RequiresMore::StaticClass()).empty()) << "without the entry nothing is required";
    common.getRequiredComponents = entry;
}

TEST_F(EngineEntryPointsTest, AttributeWalksStopBeforeTheBaseAndPreferTheFarthestClass) {
    // SingleToo and Single both carry the attribute. The walk goes on past the first match and
    // returns Single, the last one found before the base class.
    EXPECT_EQ(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(&SingleToo::StaticClass()),
              &Single::StaticClass());
    EXPECT_EQ(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(&Called::StaticClass()), nullptr);
    EXPECT_EQ(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(nullptr), nullptr);
    // RequiresMore is registered with ExecuteInEditMode and its parent is not, so the second check
    // shows that a parent is not affected by its subclass.
    EXPECT_TRUE(AttributeHelperEngine::CheckIsEditorScript(&RequiresMore::StaticClass()));
    EXPECT_FALSE(AttributeHelperEngine::CheckIsEditorScript(&RequiresOne::StaticClass()));
}

TEST_F(EngineEntryPointsTest, TypeTakingEntryPointsAreCallableByNameWithATypeArgument) {
    const ScriptClass& helper = AttributeHelperEngine::StaticClass();
    // The second argument is the number of parameters, as in the lookup of InvokeStatic with
    // three.
    const ScriptMethod* required = helper.FindMethod("GetRequiredComponents", 1);
    const ScriptMethod* parent = helper.FindMethod("GetParentTypeDisallowingMultipleInclusion", 1);
    const ScriptMethod* editor = helper.FindMethod("CheckIsEditorScript", 1);
    const ScriptMethod* invokeStatic = SetupCoroutine::StaticClass().FindMethod("InvokeStatic", 3);
    // Stops the test if a lookup failed, since the pointers are dereferenced below.
    ASSERT_TRUE(required && parent && editor && invokeStatic);
    EXPECT_EQ(required->parameters[0]->klass->fullName, "System.Type");
    EXPECT_EQ(required->returnType->code, ScriptTypeCode::SzArray);
    EXPECT_EQ(required->returnType->element->klass->fullName, "System.Type");

    const ScriptValue more = ScriptValue::FromType(&RequiresMore::StaticClass());
    // Invoked through its method record, the optional list arrives as a script array, with the
    // same types in the same order as in the direct call.
    auto types = FromScriptValue<Ref<System::Array<const ScriptClass*>>>(required->Invoke(nullptr, &more, 1));
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(
        std::vector<const ScriptClass*>(types->begin(), types->end()),
        (std::vector<const ScriptClass*>{&TavroEngine::Transform::StaticClass(), &TavroEngine::Light::StaticClass()}));
    const ScriptValue none = ScriptValue::FromType(&Called::StaticClass());
    // An optional without a value crosses as a null array, so script callers must test for null
    // before they read the length.
    EXPECT_TRUE(required->Invoke(nullptr, &none, 1).IsNull()) << "no requirement: the null array";
    EXPECT_TRUE(editor->Invoke(nullptr, &more, 1).GetBool());

    const ScriptValue singleToo = ScriptValue::FromType(&SingleToo::StaticClass());
    const ScriptValue found = parent->Invoke(nullptr, &singleToo, 1);
    ASSERT_EQ(found.GetKind(), ScriptValueKind::Type);
    EXPECT_EQ(found.GetClassArgument(), &Single::StaticClass());
    // A default-made ScriptValue is null.
    const ScriptValue nullType;
    EXPECT_TRUE(parent->Invoke(nullptr, &nullType, 1).IsNull()) << "a null Type passes as a null class";
    // An int in place of a Type is refused with an exception, while a null is let through.
    const ScriptValue notAType = ScriptValue::FromInt32(3);
    EXPECT_THROW(parent->Invoke(nullptr, &notAType, 1), System::ArgumentException);

    // In parameter order: the class to search, the method's name, and the one argument handed on
    // to it. Name returns its argument, so "y" comes back.
    const ScriptValue arguments[] = {ScriptValue::FromType(&Called::StaticClass()), ScriptValue::FromString(u"Name"),
                                     ScriptValue::FromString(u"y")};
    EXPECT_EQ(FromScriptValue<System::String>(invokeStatic->Invoke(nullptr, arguments, 3)).ToUTF8(), "y");

    // Filled again so that the lookups below run against what the fill itself produces, without
    // the entry that SetUp replaced.
    FillCommonScriptingClasses(false);
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    EXPECT_NE(common.GetMethod("TavroEngine.SetupCoroutine", "InvokeStatic"), nullptr);
    EXPECT_NE(common.GetMethod("TavroEngine.AttributeHelperEngine", "GetRequiredComponents"), nullptr);
}

TEST(TrackedReferenceTest, ComparesByItemAddressAndAGoneItemEqualsNull) {
    using TavroEngine::TrackedReference;
    // Its pointer is left as constructed, which the checks below expect to count as null.
    Ref<TrackedReference> gone = MakeRef<TrackedReference>();
    Ref<TrackedReference> a = MakeRef<TrackedReference>();
    Ref<TrackedReference> b = MakeRef<TrackedReference>();
    // Two separate objects with the same address, so equality and the hash code can only agree if
    // they come from the address and not from the object's identity.
    a->m_Ptr = b->m_Ptr = 0x1230;
    // Both operand orders are checked, because null may stand on either side.
    EXPECT_TRUE(TrackedReference::op_Equality(gone, nullptr));
    EXPECT_TRUE(TrackedReference::op_Equality(nullptr, gone));
    EXPECT_FALSE(TrackedReference::op_Implicit(gone));
    EXPECT_TRUE(TrackedReference::op_Equality(a, b));
    EXPECT_TRUE(a->Equals(b.Get()));
    EXPECT_EQ(a->GetHashCode(), b->GetHashCode());
    // The same foreign object gives opposite answers: it is treated as null, so it differs from a,
    // which has an address, and equals gone, which has none.
    EXPECT_FALSE(a->Equals(MakeDetached<Called>().Get())) << "another kind of object counts as null";
    EXPECT_TRUE(gone->Equals(MakeDetached<Called>().Get()));
}

// A tracked reference crosses to native code as the item's address alone, and its release holds nothing to free.
TEST(TrackedReferenceTest, CrossesToNativeAsTheItemAddress) {
    using TavroEngine::TrackedReference;
    Ref<TrackedReference> state = MakeRef<TrackedReference>();
    state->m_Ptr = 0x1234;
    TavroEngine::TrackedReferenceNative native = state->ToNative();
    EXPECT_EQ(native.m_Ptr, 0x1234);
    Ref<TrackedReference> back = MakeRef<TrackedReference>();
    back->FromNative(native);
    EXPECT_TRUE(TrackedReference::op_Equality(back, state));
    // The address is still in the native struct after the release.
    TrackedReference::ReleaseNative(native);
    EXPECT_EQ(native.m_Ptr, 0x1234);
}

TEST(GUIStateObjectsTest, OneObjectPerControlAndClass) {
    using TavroEngine::GUIStateObjects;
    using TavroEngine::SliderState;
    Ref<System::Object> first = GUIStateObjects::GetStateObject(&SliderState::StaticClass(), 42);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GUIStateObjects::GetStateObject(&SliderState::StaticClass(), 42), first);
    // Same control number, other class: a new object of the asked class takes the place of the
    // slider state.
    Ref<System::Object> other = GUIStateObjects::GetStateObject(&Called::StaticClass(), 42);
    EXPECT_EQ(&other->GetScriptClass(), &Called::StaticClass());
    // Only one object is kept for control 42, so going back to the slider class makes a new one
    // and the earlier state is lost. The test still holds first, so the new object cannot have the
    // same address by chance.
    EXPECT_NE(GUIStateObjects::GetStateObject(&SliderState::StaticClass(), 42), first) << "the other class replaced it";
}

TEST(GenericStackTest, IsTheRuntimeStackUnderTheEngineApisName) {
    const ScriptClass* klass =
        GetScriptClassRegistry().Find(TavroEngine::kEngineAssembly, "TavroEngineInternal", "GenericStack");
    ASSERT_NE(klass, nullptr);
    ASSERT_NE(klass->parent, nullptr);
    EXPECT_EQ(klass->parent->fullName, "System.Collections.Stack");
    // Compares the class records themselves, which is stricter than the name check above: a second
    // class registered under that name would fail here.
    EXPECT_EQ(klass->parent, &System::Collections::Stack::StaticClass());

    Ref<System::Object> made = klass->CreateInstance();
    auto* stack = dynamic_cast<System::Collections::Stack*>(made.Get());
    ASSERT_NE(stack, nullptr) << "made by name, it is usable as the runtime's stack";
    // The stack is pushed onto itself and so holds itself until Pop takes it off again.
    stack->Push(made);
    EXPECT_EQ(stack->Pop(), made);
}

} // namespace
} // namespace EntryPointsTest

} // namespace EngineEntryPointsTestCases
