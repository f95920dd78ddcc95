// The controls' stored fields survive a write and a read into fresh components: the value records (navigation,
// colours, sprite state), the trigger names, the enumerations, the font data, the padding and the event trigger's
// entries, which are stored nested.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/GameObject.h"
#include "engine/ui/scripts/EventTrigger.h"
#include "engine/ui/scripts/Image.h"
#include "engine/ui/scripts/InputField.h"
#include "engine/ui/scripts/LayoutGroup.h"
#include "engine/ui/scripts/Selectable.h"
#include "engine/ui/scripts/Text.h"
#include "tests/engine/ui/CanvasTestSupport.h"
#include "tests/support/ScriptHostTestSetup.h"

namespace {

using namespace TavroEngine::UI;
using TavroEngine::EventSystems::EventTrigger;
using TavroEngine::EventSystems::EventTriggerType;

// Fills the fields of one script component, copies them through the script field storage into a
// second, fresh component of the same class, and compares the second with what was written. The
// fixture provides a script runtime and a scene; Make creates components in that scene and Copy
// does the write and read. Two further tests do without the copy: one drives a slider through its
// records' properties, the other looks up attributes on the static class descriptions.
const bool s_HostStarts = StartScriptHostForTestProgram();

// The runtime has to exist for as long as the scene does, because the scene's objects carry script
// components. SetUp therefore creates the runtime first and TearDown removes it last.
class StoredControlFieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        (void)s_HostStarts;
        EnsureScriptHostStarted();
        m_Scripts = canvastest::MakeUIScriptRuntime();
        m_Scene = std::make_unique<canvastest::Scene>();
    }
    // The scene is released explicitly here; left to the unique_ptr's destructor, it would go only
    // after the runtime had been destroyed.
    void TearDown() override {
        m_Scene.reset();
        DestroySingleObject(m_Scripts);
    }
    // Creates a native game object without a parent and adds the component through its script
    // wrapper. The cast result is used at once, so the wrapper must be a script GameObject. The
    // scene owns the object; the caller holds a reference to the component.
    template <class T> Obj<T> Make(const char* name) {
        GameObject* go = m_Scene->Make(name, nullptr, {});
        return dynamic_cast<TavroEngine::GameObject*>(GetScriptingWrapper(go))->AddComponent<T>();
    }
    // Copies the fields as class T describes them, leaving `from` as the source and overwriting
    // `to`. A failed ASSERT leaves this helper but not the calling test, whose comparisons then
    // still run.
    template <class T> static void Copy(const Obj<T>& from, const Obj<T>& to) {
        ASSERT_TRUE(canvastest::CopyScriptFields(from.Get(), to.Get(), ScriptClassOf<T>()));
    }

    ScriptRuntimeManager* m_Scripts = nullptr;
    std::unique_ptr<canvastest::Scene> m_Scene;
};

// Covers several kinds of stored field in one control: records held by value, an object held by
// reference, enumerations and plain floats. Each setting is made on A only, so B can get them from
// nowhere but the copy.
TEST_F(StoredControlFieldsTest, SliderKeepsItsRecordsEnumerationsAndValue) {
    Obj<Slider> a = Make<Slider>("A");
    Obj<Slider> b = Make<Slider>("B");
    Navigation navigation;
    navigation.m_Mode = Navigation::Mode::Vertical;
    a->set_navigation(navigation);
    ColorBlock colors;
    colors.m_ColorMultiplier = 2.5f;
    colors.m_PressedColor = TavroEngine::Color(0.25f, 0.5f, 0.75f, 1.0f);
    a->set_colors(colors);
    a->set_transition(Selectable::Transition::SpriteSwap);
    // The trigger names live in a separate object, so this changes a field inside it. The checks
    // below expect the new name and also the untouched "Normal" beside it.
    a->m_AnimationTriggers->m_PressedTrigger = System::String(u"Push");
    a->m_Direction = Slider::Direction::TopToBottom;
    a->m_MaxValue = 10.0f;
    a->m_Value = 7.0f;
    Copy(a, b);
    EXPECT_EQ(b->navigation().m_Mode, Navigation::Mode::Vertical);
    EXPECT_FLOAT_EQ(b->colors().m_ColorMultiplier, 2.5f);
    EXPECT_FLOAT_EQ(b->colors().m_PressedColor.b, 0.75f);
    EXPECT_EQ(b->transition(), Selectable::Transition::SpriteSwap);
    EXPECT_EQ(b->m_AnimationTriggers->m_PressedTrigger.ToUTF8(), "Push");
    EXPECT_EQ(b->m_AnimationTriggers->m_NormalTrigger.ToUTF8(), "Normal");
    EXPECT_EQ(b->m_Direction, Slider::Direction::TopToBottom);
    EXPECT_FLOAT_EQ(b->m_MaxValue, 10.0f);
    EXPECT_FLOAT_EQ(b->m_Value, 7.0f);
}

// The records' properties reach the fields the control reads: an explicit neighbour set through `selectOnRight`
// is the one navigation finds, and the default colours read back through the properties.
TEST_F(StoredControlFieldsTest, RecordPropertiesDriveTheControl) {
    Obj<Slider> a = Make<Slider>("A");
    Obj<Slider> b = Make<Slider>("B");
    Navigation navigation = Navigation::defaultNavigation();
    EXPECT_EQ(navigation.mode(), Navigation::Mode::Automatic);
    navigation.set_mode(Navigation::Mode::Explicit);
    navigation.set_selectOnRight(b);
    // The record is handed over only once it is complete, as it is a value: the control reads what
    // it was given here. The right neighbour is then B, and the left one, never set, is null
    // rather than one searched for automatically.
    a->set_navigation(navigation);
    EXPECT_EQ(a->FindSelectableOnRight(), b);
    EXPECT_EQ(a->FindSelectableOnLeft(), nullptr);

    ColorBlock colors = ColorBlock::defaultColorBlock();
    // 128 / 255 is about 0.50196, so an alpha of 0.5 would fail this comparison.
    EXPECT_FLOAT_EQ(colors.disabledColor().a, 128 / 255.0f);
    EXPECT_FLOAT_EQ(colors.fadeDuration(), 0.1f);
    colors.set_colorMultiplier(2);
    a->set_colors(colors);
    EXPECT_FLOAT_EQ(a->colors().colorMultiplier(), 2.0f);
    EXPECT_EQ(a->m_AnimationTriggers->pressedTrigger().ToUTF8(), "Pressed");
}

// Out-of-range stored values are repaired as they are read: font sizes to 0..300, a fill origin the fill method
// does not have to 0, the fill amount to 0..1.
TEST_F(StoredControlFieldsTest, LoadedFontSizesAndFillValuesAreRepaired) {
    Obj<Text> ta = Make<Text>("TextA");
    Obj<Text> tb = Make<Text>("TextB");
    // The values go straight into the fields, so the source really holds them out of range. After
    // the copy 500 becomes 300, -3 becomes 0, and 301, just past the limit, becomes 300.
    ta->m_FontData.m_FontSize = 500;
    ta->m_FontData.m_MinSize = -3;
    ta->m_FontData.m_MaxSize = 301;
    Copy(ta, tb);
    EXPECT_EQ(tb->m_FontData.m_FontSize, 300);
    EXPECT_EQ(tb->m_FontData.m_MinSize, 0);
    EXPECT_EQ(tb->m_FontData.m_MaxSize, 300);
    EXPECT_EQ(ta->m_FontData.m_FontSize, 500) << "writing leaves the source as it is";

    Obj<Image> ia = Make<Image>("ImageA");
    Obj<Image> ib = Make<Image>("ImageB");
    ia->m_FillMethod = Image::FillMethod::Horizontal;
    // A horizontal fill has two origins, 0 and 1, so 2 is the first invalid one. It falls back to
    // 0 instead of being limited to 1, unlike the amount, where 1.5 is cut to 1.
    ia->m_FillOrigin = 2;
    ia->m_FillAmount = 1.5f;
    Copy(ia, ib);
    EXPECT_EQ(ib->m_FillOrigin, 0);
    EXPECT_FLOAT_EQ(ib->m_FillAmount, 1.0f);
}

// What the editor side reads off the classes: their menu entries and how two fields are edited.
TEST_F(StoredControlFieldsTest, TextAndInputFieldCarryTheirMenuEntriesAndFieldEditors) {
    // Returns the first attribute with that type name, or null if there is none. The pointer leads
    // into the vector passed in, so that vector has to outlive it; the class and field
    // descriptions used below do.
    const auto find = [](const std::vector<ScriptAttribute>& attributes, const char* name) -> const ScriptAttribute* {
        for (const ScriptAttribute& each : attributes)
            if (each.typeName == name)
                return &each;
        return nullptr;
    };
    const struct {
        const ScriptClass* klass;
        const char* menu;
    } menus[] = {{&Text::StaticClass(), "UI/Text"}, {&InputField::StaticClass(), "UI/Input Field"}};
    for (const auto& each : menus) {
        const ScriptAttribute* menu = find(each.klass->attributes, "TavroEngine.AddComponentMenu");
        ASSERT_NE(menu, nullptr) << each.menu;
        // The argument count is asserted before any argument is read, so a missing one ends the
        // test instead of indexing past the end.
        ASSERT_EQ(menu->arguments.size(), 1u);
        EXPECT_EQ(menu->arguments[0].GetString().ToUTF8(), each.menu);
    }
    const ScriptField* text = Text::StaticClass().FindField("m_Text");
    ASSERT_NE(text, nullptr);
    const ScriptAttribute* area = find(text->attributes, "TavroEngine.TextAreaAttribute");
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->arguments.size(), 2u);
    EXPECT_EQ(area->arguments[0].GetInt32(), 3);
    EXPECT_EQ(area->arguments[1].GetInt32(), 10);
    const ScriptField* blink = InputField::StaticClass().FindField("m_CaretBlinkRate");
    ASSERT_NE(blink, nullptr);
    const ScriptAttribute* range = find(blink->attributes, "TavroEngine.RangeAttribute");
    ASSERT_NE(range, nullptr);
    ASSERT_EQ(range->arguments.size(), 2u);
    EXPECT_FLOAT_EQ(range->arguments[0].GetFloat(), 0.0f);
    EXPECT_FLOAT_EQ(range->arguments[1].GetFloat(), 8.0f);
}

TEST_F(StoredControlFieldsTest, TextPaddingAndTriggerEntriesAreStoredNested) {
    Obj<Text> ta = Make<Text>("TextA");
    Obj<Text> tb = Make<Text>("TextB");
    ta->m_FontData.m_FontSize = 31;
    ta->m_FontData.m_Alignment = TavroEngine::TextAnchor::LowerRight;
    ta->m_FontData.m_LineSpacing = 1.5f;
    Copy(ta, tb);
    EXPECT_EQ(tb->m_FontData.m_FontSize, 31);
    EXPECT_EQ(tb->m_FontData.m_Alignment, TavroEngine::TextAnchor::LowerRight);
    EXPECT_FLOAT_EQ(tb->m_FontData.m_LineSpacing, 1.5f);

    Obj<GridLayoutGroup> ga = Make<GridLayoutGroup>("GridA");
    Obj<GridLayoutGroup> gb = Make<GridLayoutGroup>("GridB");
    // Holds on to B's padding object from before the copy, to tell later whether reading filled
    // this object or made another.
    const Ref<TavroEngine::RectOffset> shared = gb->padding();
    // The sides are set on the offset object, not on m_Padding, so the copy has to carry them from
    // that object into the stored record. Four different numbers reveal any swapped sides: left 1,
    // right 2, top 3, bottom 4.
    ga->padding()->set_left(1);
    ga->padding()->set_right(2);
    ga->padding()->set_top(3);
    ga->padding()->set_bottom(4);
    ga->m_Constraint = GridLayoutGroup::Constraint::FixedRowCount;
    Copy(ga, gb);
    EXPECT_EQ(gb->m_Padding, (TavroEngine::UI::RectOffset{1, 2, 3, 4})) << "the offset object's values are what is stored";
    EXPECT_EQ(ga->padding()->ToString(), gb->padding()->ToString()) << "and what is read back";
    // Had the copy written into the old object, its horizontal sum would be 1 + 2 = 3.
    EXPECT_EQ(shared->horizontal(), 0) << "read into a new object: the one held before keeps its values";
    EXPECT_EQ(gb->m_Constraint, GridLayoutGroup::Constraint::FixedRowCount);

    Obj<EventTrigger> ea = Make<EventTrigger>("TriggerA");
    Obj<EventTrigger> eb = Make<EventTrigger>("TriggerB");
    // The list is created here before anything is added to it. Two entries of different types show
    // that both the number and the order survive.
    ea->delegates = MakeRef<EventTrigger::EntryList>();
    for (EventTriggerType type : {EventTriggerType::Drop, EventTriggerType::Cancel}) {
        Ref<EventTrigger::Entry> entry = MakeRef<EventTrigger::Entry>();
        entry->eventID = type;
        ea->delegates->Add(entry);
    }
    Copy(ea, eb);
    ASSERT_NE(eb->delegates, nullptr);
    ASSERT_EQ(eb->delegates->Count(), 2);
    EXPECT_EQ((*eb->delegates)[0]->eventID, EventTriggerType::Drop);
    EXPECT_EQ((*eb->delegates)[1]->eventID, EventTriggerType::Cancel);
    // The test gave the entries only an eventID, yet an entry that was read back must hold a
    // callback object too, so that its users find one to call.
    EXPECT_NE((*eb->delegates)[1]->callback, nullptr);
}

} // namespace
