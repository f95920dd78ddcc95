// The popup list: selection and callbacks, the list's layout, placement below or above its object, taps and keys
// through the event camera, localised items, and the language and saved-option companions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/PlayerPrefs.h"
#include "engine/script/api/Transform.h"
#include "engine/text/StrokeFont.h"
#include "game/uikit/EventDelegate.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIFont.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPopupList.h"
#include "game/uikit/UISprite.h"
#include "game/uikit/UISpriteData.h"
#include "game/uikit/UIToggle.h"
#include "tests/game/uikit/KitPrefsStore.h"
#include "tests/game/uikit/KitTextFixture.h"
#include "tests/game/uikit/UIInputTestSupport.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::KeyCode;
using TavroEngine::Vector3;

namespace UIInputTests {
namespace {

// Gives a null string a visible form, so a failed comparison tells it apart from an empty one.
std::string U8Of(const String& s) { return s.IsNull() ? "<none>" : s.ToUTF8(); }

// Records every value a list announces.
class ChoiceLog : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(ChoiceLog, TavroEngine::ScriptBehaviour)
public:
    // The callback has no argument and finds the announcing list through the static
    // UIPopupList::current, so it relies on being called while a list is announcing.
    void Changed() { values.push_back(UIPopupList::current->value().ToUTF8()); }
    std::vector<std::string> values;
};
// MakeList's delegate names its method by the string "Changed", so the method has to be registered
// here under the script class.
TAVRO_REGISTER_SCRIPT_CLASS(ChoiceLog, "UIInputTests", "Tovrin1.dll") {
    klass.Method<&ChoiceLog::Changed>();
}

// Tests build lists with MakeList, change any fields they need, and then call Step. That first
// step is when a list makes its initial selection, so fields and companion components that affect
// it must be in place before then.
class UIPopupListTest : public UIInputTest {
protected:
    void SetUp() override {
        UIInputTest::SetUp();
        // The saved-option tests read and write PlayerPrefs, so the store is installed for each
        // test and removed in TearDown before the base fixture goes.
        UIKitTests::InstallMemoryPrefs();
        MakeEventCamera("Camera");
    }
    void TearDown() override {
        UIKitTests::RemoveMemoryPrefs();
        UIInputTest::TearDown();
    }

    // A 100 x 30 list object at world (x, y) over items A, B, C in a bitmap font of size 20; sprites without borders.
    Obj<UIPopupList> MakeList(float x, float y, bool animated = false) {
        Obj<TavroEngine::GameObject> go = MakeTarget("List", x, y, 100, 30);
        Obj<UIWidget> w = go->AddComponent<UIWidget>();
        w->set_width(100);
        w->set_height(30);
        // The atlas and the font are made by the first call and shared by further lists in the
        // same test.
        if (m_Atlas == nullptr) {
            m_Atlas = MakeObject("Atlas")->AddComponent<UIAtlas>();
            for (const char* name : {"Back", "Light"}) {
                Ref<UISpriteData> s = MakeRef<UISpriteData>();
                s->name = String(name);
                s->width = s->height = 8;
                m_Atlas->mSprites->Add(s);
            }
            m_Font = MakeObject("Font")->AddComponent<UIFont>();
            FillTestGlyphs(*m_Font->mFont);
            m_Font->mFont->set_charSize(20);
        }
        Obj<UIPopupList> list = go->AddComponent<UIPopupList>();
        list->atlas = m_Atlas;
        list->bitmapFont = m_Font;
        list->fontSize = 20;
        list->backgroundSprite = String("Back");
        list->highlightSprite = String("Light");
        list->isAnimated = animated;
        for (const char* item : {"A", "B", "C"})
            list->items->Add(String(item));
        // m_Log follows the list made last; after a second MakeList the first list's log is no
        // longer reachable through it.
        m_Log = go->AddComponent<ChoiceLog>();
        EventDelegate::Add(list->onChange,
                           MakeRef<EventDelegate>(Obj<TavroEngine::ScriptBehaviour>(m_Log), String("Changed")));
        return list;
    }

    Obj<UIAtlas> m_Atlas;
    Obj<UIFont> m_Font;
    Obj<ChoiceLog> m_Log;
};

TEST_F(UIPopupListTest, StartSelectsTheFirstItemAndEverySetAnnounces) {
    Obj<UIPopupList> list = MakeList(0, 100);
    Step();
    EXPECT_EQ(m_Log->values, std::vector<std::string>{"A"});
    // The first step has logged one "A". Setting "A" again adds a second entry, while setting null
    // clears the value and leaves the log at two.
    list->set_value(String("A"));
    list->set_value(String());
    EXPECT_EQ(m_Log->values, (std::vector<std::string>{"A", "A"})) << "the same value again announces; none does not";
    EXPECT_TRUE(list->value().IsNull());
}

// The font of either kind: reading prefers the TrueType font, then the bitmap font, then the older single font;
// setting one kind clears the other two, and an object that is no font changes nothing.
TEST_F(UIPopupListTest, EitherKindOfFontIsTheListsFont) {
    Obj<UIPopupList> list = MakeList(0, 100);
    // The stroke font is a native engine object and the list takes its script wrapper, hence the
    // cast. The test destroys the native font itself at the end.
    Font* native = CreateStrokeFont(16);
    Obj<TavroEngine::Font> ttf(dynamic_cast<TavroEngine::Font*>(GetScriptingWrapper(native)));
    ASSERT_NE(ttf, nullptr);
    Obj<UIFont> old = MakeObject("Old")->AddComponent<UIFont>();

    // MakeList has already set bitmapFont, so two kinds are present here and the order of
    // preference decides.
    list->font = old;
    EXPECT_TRUE(list->ambigiousFont() == m_Font) << "the bitmap font before the older one";
    list->set_ambigiousFont(ttf);
    EXPECT_TRUE(list->trueTypeFont == ttf);
    EXPECT_TRUE(list->bitmapFont == nullptr);
    EXPECT_TRUE(list->font == nullptr);
    EXPECT_TRUE(list->ambigiousFont() == ttf);
    // An atlas is a valid object but not a font, so the TrueType font set above must survive.
    list->set_ambigiousFont(m_Atlas);
    EXPECT_TRUE(list->ambigiousFont() == ttf) << "no font: ignored";
    // The older font is put back beside the TrueType one, so the next call has two other kinds to
    // clear.
    list->font = old;
    list->set_ambigiousFont(m_Font);
    EXPECT_TRUE(list->bitmapFont == m_Font);
    EXPECT_TRUE(list->trueTypeFont == nullptr);
    EXPECT_TRUE(list->font == nullptr);
    list->bitmapFont = nullptr;
    list->font = old;
    EXPECT_TRUE(list->ambigiousFont() == old) << "only the older font left";
    DestroyObjectImmediate(native);
}

TEST_F(UIPopupListTest, TheListStacksItsItemsUnderThePaddingAndFitsItsBackground) {
    Obj<UIPopupList> list = MakeList(0, 200);
    Step();
    list->OnClick();
    ASSERT_TRUE(list->isOpen());
    ASSERT_EQ(list->mLabelList.size, 3);
    // The first row starts 4 below the top, and each further row 24 lower, which is the font size
    // 20 plus 4: -4, -28, -52. The background height follows as 4 + 3 x 24 = 76.
    const float ys[] = {-4, -28, -52};
    for (int32_t i = 0; i < 3; ++i) {
        const Vector3 p = list->mLabelList[i]->cachedTransform()->localPosition();
        EXPECT_FLOAT_EQ(p.x, 4) << i;
        EXPECT_FLOAT_EQ(p.y, ys[i]) << i;
    }
    EXPECT_EQ(list->mBackground->height(), 76);
    EXPECT_EQ(list->mBackground->width(), 100) << "at least as wide as the object";
    EXPECT_EQ(list->mHighlightedLabel, list->mLabelList[0]) << "the selected item is highlighted";
    list->OnClick();
    EXPECT_FALSE(list->isOpen()) << "a click on an open list's object closes it";
}

TEST_F(UIPopupListTest, TheListOpensBelowInTheUpperHalfAndAboveInTheLower) {
    Obj<UIPopupList> upper = MakeList(0, 200);
    Obj<UIPopupList> lower = MakeList(0, -200);
    Step();
    upper->OnClick();
    lower->OnClick();
    // The object spans y +-15 around its place; the list hangs from its bottom edge, or sits on its top edge.
    EXPECT_FLOAT_EQ(upper->mChild->transform()->localPosition().y, 200 - 15);
    // The child's y is the top edge of the list, so its bottom edge is y minus the background
    // height. With the height of 76 that three items give, the top lies at -109 and the bottom at
    // -185, the object's upper edge.
    const Vector3 above = lower->mChild->transform()->localPosition();
    EXPECT_FLOAT_EQ(above.y - float(lower->mBackground->height()), -200 + 15);
}

// The press on an item selects it at once; it also moves the event camera's selection to the item, and the list
// object, losing the selection, closes the list at the end of that frame.
TEST_F(UIPopupListTest, PressingAnItemSelectsItAtOnceAndCloses) {
    Obj<UIPopupList> list = MakeList(0, 200);
    Step();
    // Open with a tap on the object, then press item B (second row: the list hangs from y 185, rows 24 apart).
    const float bx = 568 - 50 + 20, by = 320 + 185 - 28 - 10;
    LoadScript(Touch(2, "began", 568, 520) + Touch(3, "ended", 568, 520) + Touch(6, "began", bx, by) +
               Touch(7, "ended", bx, by));
    // Four steps play the opening tap and stop just short of the press scripted for frame 6, so
    // the value is still "A". The single step after them plays that press.
    Steps(4);
    ASSERT_TRUE(list->isOpen());
    EXPECT_EQ(U8Of(list->value()), "A");
    Steps(1);
    EXPECT_EQ(U8Of(list->value()), "B") << "selected on the press";
    // These steps take in the release as well; the log below shows that it does not announce "B" a
    // second time.
    Steps(2);
    EXPECT_FALSE(list->isOpen());
    EXPECT_EQ(m_Log->values, (std::vector<std::string>{"A", "B"}));
}

TEST_F(UIPopupListTest, ArrowKeysMoveTheSelectionAndEscapeCloses) {
    Obj<UIPopupList> list = MakeList(0, 200);
    Step();
    list->OnClick();
    // Keys are handed straight to the open list, with no scripted input. A move past either end
    // announces nothing: one up and three downs leave just A, B, C in the log.
    list->OnKey(KeyCode::UpArrow);
    EXPECT_EQ(U8Of(list->value()), "A") << "nothing above the first";
    list->OnKey(KeyCode::DownArrow);
    list->OnKey(KeyCode::DownArrow);
    list->OnKey(KeyCode::DownArrow);
    EXPECT_EQ(U8Of(list->value()), "C") << "nothing below the last";
    list->OnKey(KeyCode::Escape);
    EXPECT_FALSE(list->isOpen());
    EXPECT_EQ(m_Log->values, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(UIPopupListTest, LocalisedItemsShowTranslationsAndKeepTheirKeys) {
    ASSERT_TRUE(Localization::LoadCSV("KEY,English\nA,Apple\nB,Banana\nC,Cherry\n"));
    Localization::set_language(String("English"));
    Obj<UIPopupList> list = MakeList(0, 200);
    // Set before the first step, because the initial selection is what fills the text label.
    list->isLocalized = true;
    Obj<UILabel> shown = MakeObject("Shown")->AddComponent<UILabel>();
    list->textLabel = shown;
    Step();
    EXPECT_EQ(U8Of(shown->text()), "Apple") << "the old text label shows the translated selection";
    list->OnClick();
    EXPECT_EQ(U8Of(list->mLabelList[1]->text()), "Banana");
    list->OnKey(KeyCode::DownArrow);
    // The value remains the key "B" while the row shows "Banana", so callbacks and saved choices
    // do not depend on the language.
    EXPECT_EQ(U8Of(list->value()), "B");
    list->OnLocalize();
    EXPECT_EQ(m_Log->values, (std::vector<std::string>{"A", "B", "B"})) << "a language change announces again";
    // The table is static and would otherwise outlive this test.
    Localization::Clear();
}

TEST_F(UIPopupListTest, LanguageSelectionListsTheTablesLanguagesAndSwitchesOnAChange) {
    ASSERT_TRUE(Localization::LoadCSV("KEY,English,Deutsch\nA,Apple,Apfel\n"));
    Localization::set_language(String("English"));
    Obj<UIPopupList> list = MakeList(0, 200);
    // Added before the first step so that it can replace the items A, B, C with the table's two
    // languages. The current language, not simply the first item, is expected as the value.
    list->gameObject()->AddComponent<LanguageSelection>();
    Step();
    ASSERT_EQ(list->items->Count(), 2);
    EXPECT_EQ(U8Of((*list->items)[1]), "Deutsch");
    EXPECT_EQ(U8Of(list->value()), "English");
    list->set_value(String("Deutsch"));
    EXPECT_EQ(U8Of(Localization::language()), "Deutsch");
    EXPECT_EQ(U8Of(Localization::Get(String("A"))), "Apfel");
    Localization::Clear();
}

TEST_F(UIPopupListTest, ASavedOptionRestoresAndStoresTheChoice) {
    // The key is "Loom State: " followed by the object's name, here "List". It is stored before
    // the first step so that the restored "C" takes the place of the usual first item "A".
    TavroEngine::PlayerPrefs::SetString(String("Loom State: List"), String("C"));
    Obj<UIPopupList> list = MakeList(0, 200);
    list->gameObject()->AddComponent<UISavedOption>();
    Step();
    EXPECT_EQ(U8Of(list->value()), "C");
    // A list's choice is stored as soon as it changes; the toggle group in the next test is stored
    // when its component is disabled.
    list->set_value(String("B"));
    EXPECT_EQ(TavroEngine::PlayerPrefs::GetString(String("Loom State: List")).ToUTF8(), "B");
}

TEST_F(UIPopupListTest, ASavedOptionKeepsAToggleAndAGroupOfChildToggles) {
    // A toggle never saved shows switched on; a change is stored as 1 or 0.
    Obj<TavroEngine::GameObject> single = MakeObject("Sound");
    Obj<UIToggle> check = single->AddComponent<UIToggle>();
    check->startsActive = false;
    single->AddComponent<UISavedOption>();
    Step();
    EXPECT_TRUE(check->value());
    check->set_value(false);
    // The fallback 7 is neither 1 nor 0, so a key that was never written cannot pass for a stored
    // "off".
    EXPECT_EQ(TavroEngine::PlayerPrefs::GetInt(String("Loom State: Sound"), 7), 0);

    // A parent of radio toggles restores the one whose name was stored and stores the one on when disabled.
    TavroEngine::PlayerPrefs::SetString(String("Loom State: Speed"), String("Fast"));
    Obj<TavroEngine::GameObject> group = MakeObject("Speed");
    Obj<UIToggle> toggles[2];
    const char* names[] = {"Slow", "Fast"};
    for (int i = 0; i < 2; ++i) {
        Obj<TavroEngine::GameObject> child = MakeObject(names[i]);
        child->transform()->set_parent(group->transform());
        toggles[i] = child->AddComponent<UIToggle>();
        toggles[i]->group = 3;
        // "Slow" starts on while "Fast" is the stored name, so the checks after the step can pass
        // only if the restore overrides the starting states.
        toggles[i]->startsActive = i == 0;
    }
    Obj<UISavedOption> saved = group->AddComponent<UISavedOption>();
    Step();
    EXPECT_FALSE(toggles[0]->value());
    EXPECT_TRUE(toggles[1]->value());
    // Both toggles share group 3, so switching "Slow" on switches "Fast" off and leaves one name
    // to store. Disabling the component writes it at once, with no step in between.
    toggles[0]->set_value(true);
    saved->set_enabled(false);
    EXPECT_EQ(TavroEngine::PlayerPrefs::GetString(String("Loom State: Speed")).ToUTF8(), "Slow");
}

TEST_F(UIPopupListTest, AnAnimatedListFadesAndUnrollsThenFadesOutOnClose) {
    Obj<UIPopupList> list = MakeList(0, 200, true);
    Step();
    list->OnClick();
    Obj<UILabel> last = list->mLabelList[2];
    EXPECT_FLOAT_EQ(last->color().a, 0) << "items start transparent";
    EXPECT_FLOAT_EQ(last->cachedTransform()->localPosition().y, 0) << "and unroll from the top";
    // Fifteen steps of 0.02 make 0.3 in all, enough for the opening animation to end. The last
    // item comes to rest at -52, the same place as in a list that is not animated.
    Steps(15, 0.02);
    EXPECT_FLOAT_EQ(last->color().a, 1);
    EXPECT_FLOAT_EQ(last->cachedTransform()->localPosition().y, -52);
    // The handle is taken before Close, because isOpen turns false at once while the object lives
    // on until its fade ends. An Obj compares equal to nullptr once its object is destroyed, which
    // is what the last check waits for.
    Obj<TavroEngine::GameObject> child = list->mChild;
    list->Close();
    EXPECT_FALSE(list->isOpen());
    Steps(15, 0.02);
    EXPECT_EQ(child, nullptr) << "destroyed after the fade";
}

} // namespace
} // namespace UIInputTests
