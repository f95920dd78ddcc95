/*
 * Attribute classes are created through their type information, by class and argument list, and
 * their stored fields are compared with the arguments. Marker attributes are checked for their
 * base class, their lack of fields and that they can be created. A separate test covers the order
 * in which combined actions run and what calling an empty one does.
 */
#include "engine/script/api/ComponentAttributes.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/script/api/Attributes.h"
#include "engine/script/api/Light.h"
#include "engine/script/api/events/BaseInvokableCall.h"
#include "platform/runtime/ScriptClass.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace ComponentAttributesTestCases {

namespace {

using namespace TavroEngine;

// Made by name with their arguments, as the type information does.
Ref<System::Object> Construct(const ScriptClass& klass, std::initializer_list<ScriptValue> arguments) {
    // Picks the first constructor with as many parameters as there are arguments and does not
    // compare types, so a class with two constructors of equal length always gets the earlier one.
    // Null is returned when no length fits.
    for (const ScriptConstructor& constructor : klass.constructors)
        if (constructor.parameters.size() == arguments.size())
            return constructor.create(arguments.begin(), int(arguments.size()));
    return nullptr;
}

TEST(ComponentAttributesTest, ConstructorsStoreOnlyTheirArguments) {
    auto required = RefAs<RequireComponent>(
        Construct(RequireComponent::StaticClass(), {ScriptValue::FromType(&Light::StaticClass())}));
    ASSERT_NE(required, nullptr);
    EXPECT_EQ(required->m_Type0, &Light::StaticClass());
    // One argument fills the first slot only; the other two must stay null and not repeat it.
    EXPECT_EQ(required->m_Type1, nullptr);
    EXPECT_EQ(required->m_Type2, nullptr);
    const ScriptField* type0 = RequireComponent::StaticClass().FindField("m_Type0");
    ASSERT_NE(type0, nullptr);
    EXPECT_EQ(type0->GetValue(required.Get()).GetClassArgument(), &Light::StaticClass()) << "a Type field by name";

    auto menu =
        RefAs<AddComponentMenu>(Construct(AddComponentMenu::StaticClass(), {ScriptValue::FromString(u"Game/A")}));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->m_AddComponentMenu.ToUTF8(), "Game/A");
    // The constructor with one argument leaves the ordering at 0; the call below passes two, so
    // the other constructor is chosen and stores 7.
    EXPECT_EQ(menu->m_Ordering, 0);
    menu = RefAs<AddComponentMenu>(
        Construct(AddComponentMenu::StaticClass(), {ScriptValue::FromString(u"Game/B"), ScriptValue::FromInt32(7)}));
    EXPECT_EQ(menu->m_Ordering, 7);
    EXPECT_EQ(ContextMenu(u"Reset").m_ItemName.ToUTF8(), "Reset");

    for (const ScriptClass* marker :
         {&DisallowMultipleComponent::StaticClass(), &ExecuteInEditMode::StaticClass(), &HideInInspector::StaticClass(),
          &NotConvertedAttribute::StaticClass(), &NotRenamedAttribute::StaticClass()}) {
        EXPECT_EQ(marker->namespaceName, "TavroEngine");
        // Every marker is an attribute: its base is the runtime's abstract System.Attribute.
        ASSERT_NE(marker->parent, nullptr) << marker->name;
        EXPECT_EQ(marker->parent, &System::Attribute::StaticClass()) << marker->name;
        EXPECT_EQ(marker->parent->name, "Attribute");
        EXPECT_EQ(marker->parent->namespaceName, "System");
        EXPECT_TRUE(marker->fields.empty()) << marker->name;
        EXPECT_NE(marker->CreateInstance(), nullptr) << marker->name;
    }
}

TEST(TavroActionTest, CombinedHandlersRunInTheOrderTheyWereCombined) {
    std::string order;
    Events::TavroAction<> first = System::Unbound([&order] { order += "1"; });
    Events::TavroAction<> second = System::Unbound([&order] { order += "2"; });
    // Each handler appends its digit, so the text records the order as well as the number of runs:
    // "12", not "21" or "1212".
    Events::TavroAction<> both = Events::TavroAction<>::Combine(first, second);
    both();
    EXPECT_EQ(order, "12");
    Events::TavroAction<> none;
    // An action without handlers raises when called, so callers have to test it first.
    EXPECT_THROW(none(), System::NullReferenceException);
}

} // namespace

} // namespace ComponentAttributesTestCases
