#include <gtest/gtest.h>

#include "engine/core/utility/PlayerPrefs.h"
#include "engine/script/api/Time.h"
#include "game/uikit/Localization.h"
#include "game/uikit/TypewriterEffect.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UILocalize.h"
#include "game/uikit/UIRoot.h"
#include "game/uikit/UISprite.h"
#include "tests/game/uikit/UIKitTestSupport.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

namespace LocalizeTests {

using System::String;
using TavroEngine::GameObject;

namespace {

std::map<std::string, std::string> s_Prefs;

const PlayerPrefs::Store& PrefsStore() {
    static const PlayerPrefs::Store store = [] {
        PlayerPrefs::Store s;
        s.getInt = [](const char*, int32_t*) { return false; };
        s.getFloat = [](const char*, float*) { return false; };
        s.getString = [](const char* key, std::string* value) {
            auto found = s_Prefs.find(key);
            return found != s_Prefs.end() && (*value = found->second, true);
        };
        s.setString = [](const char* key, const char* value) { return s_Prefs[key] = value, true; };
        s.hasKey = [](const char* key) { return s_Prefs.count(key) != 0; };
        s.deleteKey = [](const char* key) { s_Prefs.erase(key); };
        return s;
    }();
    return store;
}

class UILocalizeTest : public UIKitTests::UIKitTest {
protected:
    void SetUp() override {
        UIKitTest::SetUp();
        s_Prefs.clear();
        PlayerPrefs::SetStore(&PrefsStore());
        Localization::Clear();
        root = Add<UIRoot>("Root", nullptr);
    }
    void TearDown() override {
        Localization::Clear();
        PlayerPrefs::SetStore(nullptr);
        TavroEngine::Time::set_timeScale(1);
        UIKitTest::TearDown();
    }
    // A label (no font: its text is what is checked) with a UILocalize under the root.
    Obj<UILabel> LocalizedLabel(const char* name, const char* key, const char* text = "") {
        Obj<UILabel> label = Add<UILabel>(name, root->gameObject());
        label->set_text(String(text));
        Obj<UILocalize> loc = label->gameObject()->AddComponent<UILocalize>();
        loc->key = String(key);
        return label;
    }
    Obj<UIRoot> root;
};

} // namespace

// Labels take their key's text when they start and again through "OnLocalize" when the language changes; the
// change is stored; a missing key shows itself; an empty key is the label's own text, kept for later changes.
TEST_F(UILocalizeTest, LabelsFollowTheLanguageThroughTheBroadcast) {
    ASSERT_TRUE(
        Localization::LoadCSV("KEY,English,Japanese\nTitle_TapToStart,Tap to start,Tappu\nHello,Hello,Konnichiwa\n"));
    Localization::set_language("English");
    Obj<UILabel> title = LocalizedLabel("Title", "Title_TapToStart");
    Obj<UILabel> missing = LocalizedLabel("Missing", "No_Such_Key");
    Obj<UILabel> own = LocalizedLabel("Own", "", "Hello");
    Step();
    EXPECT_EQ(title->text().ToUTF8(), "Tap to start");
    EXPECT_EQ(missing->text().ToUTF8(), "No_Such_Key");
    EXPECT_EQ(own->text().ToUTF8(), "Hello");

    Localization::set_language("Japanese");
    EXPECT_EQ(title->text().ToUTF8(), "Tappu") << "re-labelled by the broadcast, without a frame";
    EXPECT_EQ(own->text().ToUTF8(), "Konnichiwa") << "the label's first text stayed the key";
    EXPECT_EQ(missing->text().ToUTF8(), "No_Such_Key");
    EXPECT_EQ(s_Prefs["Language"], "Japanese");

    // A disabled label misses the broadcast and catches up when enabled again.
    title->gameObject()->SetActive(false);
    Localization::set_language("English");
    EXPECT_EQ(title->text().ToUTF8(), "Tappu");
    title->gameObject()->SetActive(true);
    EXPECT_EQ(title->text().ToUTF8(), "Tap to start");
}

// A table read after labels were drawn tells nobody: the labels keep their texts until the next "OnLocalize",
// which reads the new table through the column index selected before.
TEST_F(UILocalizeTest, ATableReadAfterTheLabelsAreDrawnReachesThemAtTheNextBroadcast) {
    ASSERT_TRUE(Localization::LoadCSV("KEY,Japanese,English\nError_Message,Eraa,Error\n"));
    Localization::set_language("English");
    Obj<UILabel> caption = LocalizedLabel("Caption", "Error_Message");
    Obj<UILabel> start = LocalizedLabel("Start", "Title_TapToStart");
    Step();
    EXPECT_EQ(caption->text().ToUTF8(), "Error");
    EXPECT_EQ(start->text().ToUTF8(), "Title_TapToStart");
    ASSERT_TRUE(Localization::LoadCSV(
        "KEY,Japanese,English\nError_Message,Eraa,Failure\nTitle_TapToStart,Tappu,Tap to start\n"));
    EXPECT_EQ(caption->text().ToUTF8(), "Error");
    EXPECT_EQ(start->text().ToUTF8(), "Title_TapToStart");
    Localization::set_language("Japanese");
    Localization::set_language("English");
    EXPECT_EQ(caption->text().ToUTF8(), "Failure");
    EXPECT_EQ(start->text().ToUTF8(), "Tap to start");
}

// A sprite follows the language too: its sprite name is the translation, and it takes that sprite's size.
TEST_F(UILocalizeTest, SpritesTakeTheTranslatedSpriteAtItsSize) {
    ASSERT_TRUE(Localization::LoadCSV("KEY,English,Japanese\nFlag,flag_en,flag_ja\n"));
    Localization::set_language("English");
    Obj<UIAtlas> atlas = Add<UIAtlas>("Atlas", nullptr);
    atlas->material = NewMaterial();
    for (const auto& [name, w, h] : {std::tuple{"flag_en", 10, 10}, std::tuple{"flag_ja", 20, 12}}) {
        Ref<UISpriteData> sd = MakeRef<UISpriteData>();
        sd->name = String(name);
        sd->width = w;
        sd->height = h;
        atlas->mSprites->Add(sd);
    }
    Obj<UISprite> sprite = Add<UISprite>("Flag", root->gameObject());
    sprite->set_atlas(atlas);
    sprite->gameObject()->AddComponent<UILocalize>()->key = String("Flag");
    Step();
    EXPECT_EQ(sprite->spriteName().ToUTF8(), "flag_en");
    EXPECT_EQ(sprite->width(), 10);
    Localization::set_language("Japanese");
    EXPECT_EQ(sprite->spriteName().ToUTF8(), "flag_ja");
    EXPECT_EQ(sprite->width(), 20);
    EXPECT_EQ(sprite->height(), 12);
}

namespace {

class TypewriterEffectTest : public UIKitTests::UIKitTest {
protected:
    // A typewriter on a label whose processed text is `text` (the label has no font, so it keeps that text).
    Obj<TypewriterEffect> Type(const char* text) {
        label = Add<UILabel>("Label", nullptr);
        label->mProcessedText = String(text);
        label->mShouldBeProcessed = false;
        label->mLastWidth = label->width();
        label->mLastHeight = label->height();
        Obj<TypewriterEffect> effect = label->gameObject()->AddComponent<TypewriterEffect>();
        EventDelegate::Add(effect->onFinished, EventDelegate::Callback(System::Unbound([this] {
                               ++finished;
                               EXPECT_TRUE(TypewriterEffect::current != nullptr);
                           })));
        return effect;
    }
    // Steps of `step` seconds until the label shows `text`; the number of steps, or -1 after 200.
    int32_t StepsUntil(const char* text, double step = 0.05) {
        for (int32_t i = 1; i <= 200; ++i) {
            Step(step);
            if (label->text().ToUTF8() == text)
                return i;
        }
        return -1;
    }
    Obj<UILabel> label;
    int32_t finished = 0;
};

} // namespace

// 20 characters per second on the unscaled clock: 10 characters take half a second, paused game or not.
TEST_F(TypewriterEffectTest, TypesOnRealTimeWhileTheGameIsPaused) {
    TavroEngine::Time::set_timeScale(0);
    Obj<TypewriterEffect> effect = Type("abcdefghij");
    // The first character shows at once, the tenth 9 x 0.05 s later.
    const int32_t steps = StepsUntil("abcdefghij", 0.01);
    EXPECT_GE(steps, 45);
    EXPECT_LE(steps, 52);
    Step(0.05);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(effect->isActive());
    Step(0.05);
    EXPECT_EQ(finished, 1) << "once";
}

// A full stop before a space pauses, one inside a word does not; tags appear with the character after them.
TEST_F(TypewriterEffectTest, PausesAfterSentencesAndKeepsTagsWhole) {
    Obj<TypewriterEffect> effect = Type("a.b. [FF0000]c");
    effect->charsPerSecond = 10;
    effect->delayOnPeriod = 1;
    // Every shown prefix ends before a tag or after the character that follows it.
    std::vector<std::string> shown;
    for (int32_t i = 0; i < 80 && finished == 0; ++i) {
        Step(0.05);
        if (shown.empty() || shown.back() != label->text().ToUTF8())
            shown.push_back(label->text().ToUTF8());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "a.", "a.b", "a.b.", "a.b. ", "a.b. [FF0000]c"}));
    EXPECT_EQ(finished, 1);
}

// Finish shows everything at once and announces; an inactive effect ignores it.
TEST_F(TypewriterEffectTest, FinishCompletesAtOnce) {
    Obj<TypewriterEffect> effect = Type("hello world");
    Step(0.05);
    effect->Finish();
    EXPECT_EQ(label->text().ToUTF8(), "hello world");
    EXPECT_EQ(finished, 1);
    effect->Finish();
    EXPECT_EQ(finished, 1);
}

// With the full dimensions kept, the unrevealed rest is written after "[00]" from the first character on.
TEST_F(TypewriterEffectTest, KeepingFullDimensionsHidesTheRest) {
    Obj<TypewriterEffect> effect = Type("abc");
    effect->keepFullDimensions = true;
    Step(0.05);
    Step(0.05);
    EXPECT_EQ(label->text().ToUTF8().substr(0, 1), "a");
    EXPECT_NE(label->text().ToUTF8().find("[00]"), std::string::npos);
    EXPECT_GT(StepsUntil("abc[00]"), 0);
}

// Each revealed character fades in over fadeInTime behind an alpha tag; the effect finishes after the last fade.
TEST_F(TypewriterEffectTest, CharactersFadeInBehindAlphaTags) {
    Obj<TypewriterEffect> effect = Type("ab");
    effect->charsPerSecond = 100;
    effect->fadeInTime = 0.25f;
    // Both characters are revealed within a few frames and fade behind alpha tags of their own.
    std::string fading;
    for (int32_t i = 0; i < 5 && fading.empty(); ++i) {
        Step(0.02);
        const std::string text = label->text().ToUTF8();
        if (text.find("]b") != std::string::npos)
            fading = text;
    }
    ASSERT_FALSE(fading.empty());
    EXPECT_EQ(fading.substr(0, 1), "[") << fading;
    EXPECT_EQ(std::count(fading.begin(), fading.end(), '['), 2) << fading;
    EXPECT_EQ(finished, 0);
    EXPECT_GT(StepsUntil("ab", 0.02), 0) << "the tags go once every fade is done";
    Step(0.02);
    EXPECT_EQ(finished, 1);
}

} // namespace LocalizeTests
