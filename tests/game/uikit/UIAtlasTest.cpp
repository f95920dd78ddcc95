/*
 * Checks the UI atlas both as built content and as a component put together in memory. The first
 * test packs a prefab through the content builder, loads it back and compares each atlas entry
 * with the engine sprite of the same name. The later tests fill atlases by hand and go through
 * name lookup, pixel size, replacement chains, premultiplied alpha and the conversion of old
 * entries. Where a change must reach the atlas's users, a sprite's mSpriteSet is the signal: it is
 * true once the entry is resolved and false after the atlas has told its users.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioModule.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/shaders/Material.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteModule.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UIFont.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "tests/game/uikit/KitTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"
#include "tests/tools/contentbuilder/MediaBuildFixture.h"

// The builder needs the audio and sprite classes registered; the atlas is a script component, so the script host
// runs in this program.
IAudio* const g_UIAtlasTestAudio = InitializeAudioModule();
// Globals of one source file are initialised from top to bottom, so the audio and sprite modules
// are up before the script host starts on the next line.
const bool g_UIAtlasTestSprites = (InitializeSpriteModule(), true);
const bool g_UIAtlasTestScriptHost = StartScriptHostForTestProgram();

namespace {

// The prefab, its page texture and the engine sprites are all loaded by this one path, so the
// tests pick objects out by type.
constexpr const char* kPath = "Assets/UI/MenuAtlas.prefab";

// Gives null for a null object, for an object with no script component and for a script of another
// class, so a caller needs only one check on the result.
UIAtlas* AtlasOf(GameObject* go) {
    auto* behaviour = go != nullptr ? go->QueryComponent<ScriptBehaviour>() : nullptr;
    return behaviour != nullptr ? dynamic_cast<UIAtlas*>(behaviour->GetInstance()) : nullptr;
}

} // namespace

using UIAtlasTest = ScriptedMediaBuildFixture;

// An atlas packed by the content builder, read back: the prefab's atlas finds every sprite by its exact name with
// the rectangle the engine sprite of that name has on the same page (measured from the top instead of the bottom),
// its borders and padding, and draws with the page as its material's texture.
TEST_F(UIAtlasTest, SpritesAreFoundByNameAfterABuildAndLoadRoundTrip) {
    // "button" and "Button" differ only in case and must stay two entries. Border and padding
    // lists start with the left side and have the top in third place: [4, 4, 3, 3] is read back as
    // left 4 and top 3, [1, 0, 2, 0] as left 1 and top 2.
    const std::string assets = std::string(R"([{"path": ")") + kPath + R"(", "atlas": {"powerOfTwo": false,
        "sprites": [
          {"name": "button", "image": {"size": [24, 10], "color": "#3050a0ff"}, "border": [4, 4, 3, 3]},
          {"name": "icon", "image": {"size": [9, 9], "color": "#ffffffff"}, "padding": [1, 0, 2, 0]},
          {"name": "Button", "image": {"size": [3, 30], "color": "#000000ff"}}
        ]}}])";
    std::string error;
    ASSERT_TRUE(BuildMedia(assets, error)) << error;
    // The prefab's game object is expected as the first object loaded. If the first one were
    // something else the cast would give null, which AtlasOf passes on to the assertion below.
    auto* go = dynamic_object_cast<GameObject>(Load(kPath).front());
    UIAtlas* atlas = AtlasOf(go);
    ASSERT_NE(atlas, nullptr) << "the prefab carries the UI kit's atlas";
    auto* page = LoadOne<Texture2D>(kPath);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(atlas->material != nullptr);
    ASSERT_TRUE(atlas->texture() != nullptr);
    EXPECT_EQ(atlas->texture()->width(), page->GetDataWidth());
    EXPECT_EQ(atlas->pixelSize(), 1.0f);
    ASSERT_EQ(atlas->spriteList()->Count(), 3);

    // The path also yields objects that are not sprites, such as the game object and the page, and
    // these are skipped.
    for (Object* o : Load(kPath)) {
        auto* sprite = dynamic_object_cast<Sprite>(o);
        if (sprite == nullptr)
            continue;
        SCOPED_TRACE(sprite->GetName());
        const Ref<UISpriteData> data = atlas->GetSprite(System::String::FromUTF8(sprite->GetName()));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->name.ToUTF8(), sprite->GetName()) << "names are matched exactly, case included";
        const Rectf& t = sprite->GetRenderData().textureRect;
        EXPECT_EQ(data->x, int(t.x));
        // The engine rectangle counts from the bottom of the page and the atlas entry from the
        // top. On a page 64 high, a sprite at y 10 with height 20 ends at 30, so its entry starts
        // at 64 - 30 = 34.
        EXPECT_EQ(data->y, page->GetDataHeight() - int(t.y + t.height));
        EXPECT_EQ(data->width, int(t.width));
        EXPECT_EQ(data->height, int(t.height));
    }
    const Ref<UISpriteData> button = atlas->GetSprite(System::String(u"button"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->hasBorder());
    EXPECT_EQ(button->borderLeft, 4);
    EXPECT_EQ(button->borderTop, 3);
    EXPECT_FALSE(button->hasPadding());
    const Ref<UISpriteData> icon = atlas->GetSprite(System::String(u"icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->hasBorder());
    EXPECT_EQ(icon->paddingLeft, 1);
    EXPECT_EQ(icon->paddingTop, 2);
    // The atlas holds this word in two other spellings, so a lookup that ignored case would find
    // one of them.
    EXPECT_EQ(atlas->GetSprite(System::String(u"BUTTON")), nullptr);
    EXPECT_EQ(atlas->GetSprite(System::String(u"")), nullptr);
    EXPECT_EQ(atlas->GetSprite(System::String(u"missing")), nullptr);
}

namespace UIAtlasLookupTests {

using TavroEngine::Rect;

// A square entry at the corner of the page. The width matters only where two entries share a name
// and a test must tell which one it got.
Ref<UISpriteData> Entry(const char16_t* name, int32_t width = 4) {
    auto sd = MakeRef<UISpriteData>();
    sd->name = System::String(name);
    sd->SetRect(0, 0, width, width);
    return sd;
}

std::vector<std::string> Names(const BetterList<System::String>& list) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < list.size; ++i)
        names.push_back(list[i].ToUTF8());
    return names;
}

// Atlases here are bare components with hand-made entries; no page is packed, and a material is
// given only where the test depends on one.
class UIAtlasLookupTest : public KitTests::KitTest {
protected:
    // Entries go straight into the stored list in the order given, with empty and repeated names
    // let in, because the lookup tests depend on both.
    Obj<UIAtlas> NewAtlas(const char* name, std::initializer_list<const char16_t*> sprites = {}) {
        Obj<UIAtlas> atlas = Make(name)->AddComponent<UIAtlas>();
        for (const char16_t* s : sprites)
            atlas->mSprites->Add(Entry(s));
        return atlas;
    }
    // An active sprite on `atlas` with its entry resolved; the atlas telling its users clears mSpriteSet.
    Obj<UISprite> User(const Obj<UIAtlas>& atlas) {
        Obj<UISprite> sprite = Make("User")->AddComponent<UISprite>();
        sprite->set_atlas(atlas);
        // isValid resolves the sprite's entry through the atlas, which is what sets mSpriteSet. No
        // sprite name is chosen here, so the atlas passed in, or its replacement, must have an
        // entry to offer.
        EXPECT_TRUE(sprite->isValid());
        EXPECT_TRUE(sprite->mSpriteSet);
        return sprite;
    }
};

TEST_F(UIAtlasLookupTest, NamesAreFoundExactlyOrByKeywords) {
    Obj<UIAtlas> atlas = NewAtlas("Atlas", {u"", u"dup", u"BTN", u"btn_ok", u"ok_btn_on", u"btn"});
    atlas->mSprites->Add(Entry(u"dup", 9));
    // The first stored entry does have an empty name, so null here shows that an empty name is
    // refused and not merely absent.
    EXPECT_EQ(atlas->GetSprite(System::String(u"")), nullptr);
    EXPECT_EQ(atlas->GetSprite(System::String()), nullptr);
    EXPECT_EQ(atlas->GetSprite(System::String(u"missing")), nullptr);
    EXPECT_EQ(atlas->GetSprite(System::String(u"dup"))->width, 4) << "the first of two";

    // For "btn" the exact pass reaches "BTN" before the later "btn" and stops. "ok btn" equals no
    // name, so it is split into words, and "BTN" drops out for lack of "ok". Extra spaces add no
    // words, and an empty search gives all entries except the one with no name.
    const struct {
        const char16_t* match;
        std::vector<std::string> names;
    } rows[] = {
        {u"btn", {"BTN"}},                    // the exact pass ignores case and stops at the first
        {u"ok btn", {"btn_ok", "ok_btn_on"}}, // every word contained, in stored order
        {u"  ON  ok ", {"ok_btn_on"}},
        {u"nothing", {}},
        {u"", {"dup", "BTN", "btn_ok", "ok_btn_on", "btn", "dup"}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(Names(atlas->GetListOfSprites(System::String(r.match))), r.names) << System::String(r.match).ToUTF8();

    // Takes out the entry with the empty name, so that only named ones are sorted.
    atlas->mSprites->RemoveAt(0);
    // The sort reorders the stored list itself, and both "dup" entries survive it. Ordering by
    // character code would put "BTN" in front of "btn", since capitals have the lower codes.
    atlas->SortAlphabetically();
    EXPECT_EQ(Names(atlas->GetListOfSprites()),
              (std::vector<std::string>{"btn", "BTN", "btn_ok", "dup", "dup", "ok_btn_on"}))
        << "the culture's order: letters first, then lower before upper case";
}

TEST_F(UIAtlasLookupTest, PixelSizeIsClampedAndTellsUsersOnlyOnAChange) {
    Obj<UIAtlas> atlas = NewAtlas("Atlas", {u"a"});
    atlas->material = MakeMaterial();
    Obj<UISprite> user = User(atlas);
    // The value is held between 0.25 and 4, so 10 is stored as 4.
    atlas->set_pixelSize(10);
    EXPECT_EQ(atlas->pixelSize(), 4);
    EXPECT_FALSE(user->mSpriteSet) << "users were told";
    // This resolves the entry again and so sets mSpriteSet back to true. Without it the next check
    // could not tell silence from the earlier message.
    EXPECT_TRUE(user->isValid());
    // Compared with the stored 4, not with the 10 that was asked for, this is no change.
    atlas->set_pixelSize(4);
    EXPECT_TRUE(user->mSpriteSet) << "an equal value tells nobody";
    atlas->set_pixelSize(0.1f);
    EXPECT_EQ(atlas->pixelSize(), 0.25f);
}

TEST_F(UIAtlasLookupTest, ReplacementsNeverCloseALoop) {
    // Each atlas has one entry that the others lack, so a lookup shows which atlas answered.
    Obj<UIAtlas> a = NewAtlas("A", {u"fromA"}), b = NewAtlas("B", {u"fromB"}), c = NewAtlas("C", {u"fromC"});
    // Gives the atlas a material of its own, so that its loss in the next step can be seen.
    a->material = MakeMaterial();
    a->set_replacement(b);
    EXPECT_EQ(a->material, nullptr) << "a replacement clears the atlas's own material";
    EXPECT_NE(a->GetSprite(System::String(u"fromB")), nullptr) << "questions go to the replacement";
    EXPECT_EQ(a->GetSprite(System::String(u"fromA")), nullptr);
    EXPECT_TRUE(UIAtlas::CheckIfRelated(b, a));

    // At this point a passes its questions to b. The newer link wins: a lets go of b, and b keeps
    // a.
    b->set_replacement(a);
    EXPECT_EQ(a->replacement(), nullptr) << "a two-way loop is undone";
    EXPECT_EQ(b->replacement(), a);
    a->set_replacement(a);
    EXPECT_EQ(a->replacement(), nullptr) << "itself counts as none";

    // b -> a -> c; closing c -> b would make every passed-on call go round for ever.
    a->set_replacement(c);
    {
        // The inner block ends this capture before the second one below starts, so the two
        // messages are looked for separately.
        LogCapture log;
        // A loop through a third atlas is handled differently from the two-way one: the call is
        // refused and logged, and the links b to a and a to c stay as they are.
        c->set_replacement(b);
        EXPECT_TRUE(log.Contains("refused"));
    }
    EXPECT_EQ(c->replacement(), nullptr) << "the old replacement stays";
    EXPECT_NE(b->GetSprite(System::String(u"fromC")), nullptr) << "the chain is followed to its end";

    // A loop read from stored data is cut with an error instead of recursing.
    c->mReplacement = b;
    // The field was written directly, past the check in set_replacement, so the loop b, a, c, b
    // now really exists.
    LogCapture log;
    // No atlas has this name. The walk has to notice that it has come round and end with null.
    EXPECT_EQ(b->GetSprite(System::String(u"nothing")), nullptr);
    EXPECT_TRUE(log.Contains("closes on itself"));
    // Nothing is compared here: the call passes by returning at all while c is still part of the
    // loop.
    c->MarkAsChanged();
}

TEST_F(UIAtlasLookupTest, PremultipliedAlphaIsTestedOncePerMaterial) {
    Obj<UIAtlas> atlas = NewAtlas("Atlas");
    Obj<TavroEngine::Material> premultiplied = MakeMaterial("Test/Premultiplied Colored");
    atlas->set_spriteMaterial(premultiplied);
    // The atlas had no material before, so the answer is set to 0 without a look at the shader.
    // That is why the next line expects false for a shader named as premultiplied.
    EXPECT_EQ(atlas->mPMA, 0) << "the first material is taken as it is";
    EXPECT_FALSE(atlas->premultipliedAlpha());
    atlas->set_spriteMaterial(MakeMaterial("Test/Plain"));
    // Replacing one material by another sets the answer to -1, not yet known; the next
    // premultipliedAlpha call then looks at the new material.
    EXPECT_EQ(atlas->mPMA, -1);
    EXPECT_FALSE(atlas->premultipliedAlpha());
    atlas->set_spriteMaterial(premultiplied);
    // The same material that gave false at first now gives true, because this time it replaced
    // another one and was tested.
    EXPECT_TRUE(atlas->premultipliedAlpha());
    EXPECT_EQ(atlas->texture(), nullptr) << "no main texture yet";
}

TEST_F(UIAtlasLookupTest, LegacySpritesAreConvertedOnFirstUse) {
    Obj<UIAtlas> atlas = NewAtlas("Atlas");
    // The old form stores an outer and an inner rectangle, with padding as a fraction of the size;
    // the new form stores pixel borders and pixel padding.
    auto pixels = MakeRef<UIAtlas::Sprite>();
    pixels->name = System::String(u"old");
    pixels->outer = Rect(10, 20, 40, 30);
    pixels->inner = Rect(14, 26, 30, 20);
    pixels->paddingLeft = 0.1f;
    atlas->sprites->Add(pixels);
    // The old entry must survive this failed lookup, as the same lookup finds it once the atlas
    // has a material.
    EXPECT_EQ(atlas->GetSprite(System::String(u"old")), nullptr) << "no material: no upgrade";
    atlas->material = MakeMaterial();
    const Ref<UISpriteData> sd = atlas->GetSprite(System::String(u"old"));
    ASSERT_NE(sd, nullptr);
    const int32_t got[] = {sd->x,           sd->y,         sd->width,        sd->height,      sd->borderLeft,
                           sd->borderRight, sd->borderTop, sd->borderBottom, sd->paddingLeft, sd->paddingRight};
    // Left border 14 - 10 = 4, right (10 + 40) - (14 + 30) = 6, top 26 - 20 = 6, bottom (20 + 30)
    // - (26 + 20) = 4. The left padding is 0.1 of the width 40, so 4.
    const int32_t want[] = {10, 20, 40, 30, 4, 6, 6, 4, 4, 0};
    for (size_t i = 0; i < std::size(want); ++i)
        EXPECT_EQ(got[i], want[i]) << i;
    // Conversion empties the old list, which leaves the second Upgrade with nothing to do.
    EXPECT_EQ(atlas->sprites->Count(), 0);
    EXPECT_FALSE(atlas->Upgrade()) << "once";

    Obj<UIAtlas> uv = NewAtlas("UV");
    uv->material = MakeMaterial(); // no texture: 512 x 512
    uv->mCoordinates = UIAtlas::Coordinates::TexCoords;
    auto coords = MakeRef<UIAtlas::Sprite>();
    // Texture coordinates count from the bottom, so the top edge at 0.5 + 0.5 = 1 becomes y 0. The
    // size is 0.25 x 512 = 128 by 0.5 x 512 = 256.
    coords->outer = Rect(0, 0.5f, 0.25f, 0.5f);
    coords->inner = coords->outer;
    uv->sprites->Add(coords);
    // Asking for the list converts old entries just as a lookup by name does; nothing has called
    // Upgrade on this atlas before.
    ASSERT_EQ(uv->spriteList()->Count(), 1);
    const Ref<UISpriteData> converted = (*uv->spriteList())[0];
    // The old entry was never given a name, so a default one comes out.
    EXPECT_EQ(converted->name, System::String(u"Tavro Bug"));
    EXPECT_EQ(converted->x, 0);
    EXPECT_EQ(converted->y, 0);
    EXPECT_EQ(converted->width, 128);
    EXPECT_EQ(converted->height, 256);
}

TEST_F(UIAtlasLookupTest, ChangesReachTheSpritesFontsAndLabelsOfRelatedAtlases) {
    // The change is later made on `behind`, which no sprite or font uses directly; they reach it
    // only as the replacement of `shown`. The sprite on the third atlas is the control that must
    // not be told.
    Obj<UIAtlas> shown = NewAtlas("Shown", {u"s"}), behind = NewAtlas("Behind", {u"s"});
    behind->material = MakeMaterial();
    shown->set_replacement(behind);
    Obj<UISprite> viaShown = User(shown), unrelated = User(NewAtlas("Other", {u"s"}));
    // A font on an object that is switched off is told too.
    Obj<TavroEngine::GameObject> fontObject = Make("Font");
    Obj<UIFont> font = fontObject->AddComponent<UIFont>();
    font->set_atlas(shown);
    font->set_spriteName(System::String(u"s"));
    ASSERT_NE(font->sprite(), nullptr);
    // Switched off only after its sprite has been resolved, so the font is fully set up when the
    // change comes.
    fontObject->SetActive(false);

    // The font holds no material of its own yet, so the one found in it at the end must have come
    // from the change.
    ASSERT_EQ(font->mMat, nullptr);
    Obj<UILabel> label = Make("Label")->AddComponent<UILabel>();
    label->set_bitmapFont(font);
    // Giving the label its font may already have marked it, so the flag is cleared to leave the
    // material change as the only cause.
    label->mChanged = false;
    const Obj<TavroEngine::Material> changed = MakeMaterial();
    behind->set_spriteMaterial(changed);
    EXPECT_FALSE(viaShown->mSpriteSet) << "a sprite on an atlas replaced by the changed one";
    EXPECT_TRUE(unrelated->mSpriteSet);
    // Being told must not cost the sprite its atlas: it still points to `shown`, not to the
    // replacement behind it.
    EXPECT_EQ(viaShown->atlas(), shown);
    // Taking its atlas off leaves the font the atlas's material as its own: the new one, so it was told.
    EXPECT_EQ(font->mMat, changed);
    EXPECT_EQ(font->atlas(), shown);
    EXPECT_TRUE(label->mChanged) << "a label of a font of the atlas takes its font off and back";
    EXPECT_EQ(label->bitmapFont(), font);
}

} // namespace UIAtlasLookupTests
