// The prize cards: the label each reward shows (count or level, squeezed digits, window width), what each reward
// kind builds, the marks and back lights, the open / close / accent animation, moves, and the shared rare-mark clock.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/parts/mbAudioStore.h"
#include "game/roulette/cRewardThumbnail.h"
#include "game/roulette/mbRouletteStopMarker.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/gui3d/bitmapfont/Renderer.h"
#include "game/sys/cMisc.h"
#include "game/sys/cSysServices.h"
#include "game/sys/cTextObj.h"
#include "tests/game/roulette/RouletteSceneFixture.h"
#include "tests/game/roulette/RouletteTestAtlas.h"
#include "tests/game/roulette/RouletteTestFont.h"

namespace Tovrin1::Duel {
namespace {

using GameEnum::Item;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::GM::cRewardItem;
using Tovrin1::GM::cRewardItemPtr;

// Exercises prize cards without the roulette around them: a reward built by hand goes into a card
// or a single icon through setData, and the tests then read the built scene objects and the public
// fields. Flags such as spread, rare drop and bonus are set before setData, because the icons and
// marks are checked straight after it. Animation tests advance the scene clock and then call the
// card's own update, since a card is not stepped by the scene. The rare-mark clock is static and
// shared by every card, so the fixture puts it back to its start before each test.
cRewardItemPtr reward(Item type, int32_t id, int32_t number, int32_t level = 0) {
    auto item = std::make_shared<cRewardItem>();
    item->ItemType = type;
    item->ID = id;
    item->Number = number;
    item->Level = level;
    return item;
}

// Looks at direct children only, so a glyph inside a nested row is not found from the outer row;
// the label test has to fetch the sign's row first and search that.
bool hasChild(const Obj<GameObject>& root, const char16_t* name) {
    const auto t = root->transform();
    for (int32_t i = 0; i < t->childCount(); ++i)
        if (t->GetChild(i)->gameObject()->name() == System::String(name))
            return true;
    return false;
}

class cRewardThumbnailTest : public RouletteSceneTest {
protected:
    // The base scene must exist before the atlas is registered. The two counters are static and
    // would carry over from an earlier test in the same process; the shared-clock test expects
    // exactly 1.0 after ten frames, which holds only from a start of 0.
    void SetUp() override {
        RouletteSceneTest::SetUp();
        cRewardThumbnail::s_RareMarkTime = 0;
        cRewardThumbnail::s_RareFrameCount = -1;
        // The damage font the labels are spelt in.
        std::vector<std::string> glyphs{"dmgf_x", "dmgf_LV"};
        for (int d = 0; d <= 9; ++d)
            glyphs.push_back("dmgf_" + std::to_string(d));
        RouletteTests::RegisterAtlas(Tovrin1::Common::cChaseDuelAtlas::PREFAB_PATH, glyphs, 16, 24);
    }
    // Undoes SetUp in reverse: the atlas goes while the base scene still stands.
    void TearDown() override {
        Tovrin1::Common::cChaseDuelAtlas::Destroy();
        RouletteSceneTest::TearDown();
    }
    // One frame of `seconds`, then the card's own step, as the model does.
    void Frame(cRewardThumbnail& card, float seconds = 1.0f / 60) {
        // The clock has to move first, because update works from the time of the current frame.
        Step(seconds);
        card.update();
    }
};

TEST_F(cRewardThumbnailTest, ThumbnailLabels) {
    const struct {
        const char* what;
        cRewardItemPtr item;
        bool spread;
        size_t icons;
        // The amount or the level, whichever the label shows: an orbium of level 1 held twice
        // shows 2 with the x sign, while one of level 3 shows 3 with the LV sign. The weapon row
        // holds two at level 2, and its LV sign tells that the 2 is the level.
        int32_t number; // -1: no label
        const char16_t* prefix;
        // One or two digits are drawn at 0.625 and three at 0.275. The window is the scaled digits
        // plus a margin, 64 for the wider scale and 48 for the squeezed one: a single digit gives
        // 32 * 0.625 + 64 = 84.
        float digitScaleX;
        int32_t windowWidth;
    } cases[] = {
        {"3 ingredients spread", reward(Item::Consume, 7, 3), true, 3, -1, nullptr, 0, 0},
        {"no ingredients spread", reward(Item::Consume, 7, 0), true, 0, -1, nullptr, 0, 0},
        {"500 kor spread", reward(Item::Kor, 0, 500), true, 1, 500, u"dmgf_x", 0.275f, int32_t(96 * 0.275f + 48)},
        {"orbium of level 1 held twice", reward(Item::Orbium, 12, 2, 1), false, 1, 2, u"dmgf_x", 0.625f, 84},
        {"orbium of level 3", reward(Item::Orbium, 12, 1, 3), false, 1, 3, u"dmgf_LV", 0.625f, 84},
        {"single orbium of level 1", reward(Item::Orbium, 12, 1, 1), false, 1, 1, u"dmgf_LV", 0.625f, 84},
        {"two weapons of level 2", reward(Item::Weapon, 4, 2, 2), false, 1, 2, u"dmgf_LV", 0.625f, 84},
        {"single ingredient", reward(Item::Consume, 7, 1), false, 1, -1, nullptr, 0, 0},
        {"30 gems", reward(Item::Crystal, 0, 30), false, 1, 30, u"dmgf_x", 0.625f, int32_t(64 * 0.625f + 64)},
        {"150 ingredients", reward(Item::Consume, 7, 150), false, 1, 150, u"dmgf_x", 0.275f, int32_t(96 * 0.275f + 48)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cRewardThumbnail card;
        card.set_IsSpread(c.spread);
        card.setData(c.item);
        ASSERT_EQ(card.m_RewardIcons.size(), c.icons);
        // The item is held by shared pointer, so a card that wrote a count of 1 into it while
        // spreading would change the caller's reward too. With 3 ingredients the card has three
        // icons and the item must still read 3.
        if (c.icons > 1) {
            EXPECT_EQ(c.item->Number, int32_t(c.icons)) << "the card spreads its own copy";
        }
        for (const auto& icon : card.m_RewardIcons) {
            if (c.number < 0) {
                EXPECT_EQ(icon->m_NumberText, nullptr);
                EXPECT_EQ(icon->m_NumberBack, nullptr);
                continue;
            }
            ASSERT_NE(icon->m_NumberText, nullptr);
            // A glyph row per text: the digits, and under them the sign's own row.
            EXPECT_EQ(icon->m_NumberText->name().ToUTF8(), "Duel_cAssit_Created");
            const std::string digits = std::to_string(c.number);
            // Tests presence only: for 500 both zeros are satisfied by the same child, so neither
            // the order nor the number of glyphs is covered here.
            for (const char d : digits)
                EXPECT_TRUE(hasChild(icon->m_NumberText, (u"dmgf_" + std::u16string(1, char16_t(d))).c_str())) << d;
            // The sign's row bears the same name as the digits' row and is its child, so it is
            // told apart by where it sits, not by its name.
            Obj<GameObject> sign;
            for (int32_t i = 0; i < icon->m_NumberText->transform()->childCount(); ++i)
                if (const Obj<GameObject> o = icon->m_NumberText->transform()->GetChild(i)->gameObject();
                    o->name() == System::String(u"Duel_cAssit_Created"))
                    sign = o;
            ASSERT_NE(sign, nullptr);
            EXPECT_TRUE(hasChild(sign, c.prefix));
            EXPECT_FLOAT_EQ(icon->m_NumberText->transform()->localScale().x, c.digitScaleX);
            // The second argument is the unscaled text width at 32 per digit. For 150 that is 96,
            // and 96 * 0.275 + 48 = 74.4, cut to 74.
            EXPECT_EQ(cRewardIcon::windowWidth(c.number, float(std::to_string(c.number).size()) * 32), c.windowWidth);
        }
    }
}

TEST_F(cRewardThumbnailTest, EachKindShowsItsPictureOrPlaceholders) {
    // The root name joins the kind's label and the id, and the label can differ from the enum:
    // Consume reads Ingredient and Crystal reads Gem. A zero id alone does not bring the
    // placeholders: Kor and Crystal have a picture at 0, while None has none even with id 3.
    const struct {
        cRewardItemPtr item;
        const char* rootName;
        bool placeholder;
    } cases[] = {
        {reward(Item::Orbium, 12, 1, 1), "cRewardIcon_Orbium:12", false},
        {reward(Item::Orbium, 0, 1, 1), "cRewardIcon_Orbium:0", true}, // an id of 0 has no picture
        {reward(Item::Consume, 7, 2), "cRewardIcon_Ingredient:7", false},
        {reward(Item::Kor, 0, 100), "cRewardIcon_Kor:0", false}, // one picture for every amount
        {reward(Item::Crystal, 0, 5), "cRewardIcon_Gem:0", false},
        {reward(Item::None, 3, 1), "cRewardIcon_None:3", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rootName);
        cRewardIcon icon;
        icon.setData(c.item);
        ASSERT_NE(icon.m_Parent, nullptr);
        EXPECT_EQ(icon.m_Parent->name().ToUTF8(), c.rootName);
        EXPECT_EQ(hasChild(icon.m_Parent, u"dummy_icon"), c.placeholder);
        EXPECT_EQ(hasChild(icon.m_Parent, u"dummy_back"), c.placeholder);
        EXPECT_TRUE(hasChild(icon.m_Parent, u"dummy_star")) << "no rarity, no stars";
    }
    EXPECT_EQ(cRewardIcon::starSpriteName(GameEnum::Rarity(3)), "ic_star03");
    EXPECT_EQ(cRewardIcon::starSpriteName(GameEnum::Rarity(0)), "");
}

TEST_F(cRewardThumbnailTest, MarksAndBackLights) {
    // Both rare drop and bonus: the rare-drop mark and red lights only; the rarest colour is refused.
    cRewardThumbnail rare;
    // Both flags precede setData, and the mark is expected as soon as it returns.
    rare.set_IsRareDrop(true);
    rare.set_IsBonus(true);
    rare.setData(reward(Item::Consume, 7, 1));
    ASSERT_NE(rare.m_RareDropMark, nullptr);
    EXPECT_TRUE(rare.isBackLightActivation());
    EXPECT_FLOAT_EQ(rare.m_BackLightColor.g, 0.23f);
    // The refusal must leave no trace: the rarest flag stays off and the green part of the light
    // stays at the rare drop's 0.23.
    rare.intoRarest();
    EXPECT_FALSE(rare.get_IsRarest());
    EXPECT_FLOAT_EQ(rare.m_BackLightColor.g, 0.23f);

    cRewardThumbnail bonus;
    bonus.set_IsBonus(true);
    bonus.setData(reward(Item::Consume, 7, 1));
    // The bonus mark is kept in the same field as the rare-drop mark, so a non-null field does not
    // tell which of the two is shown.
    ASSERT_NE(bonus.m_RareDropMark, nullptr);
    EXPECT_FALSE(bonus.isBackLightActivation()) << "a bonus card keeps its lights off";
    bonus.intoRarest();
    EXPECT_TRUE(bonus.get_IsRarest());
    EXPECT_TRUE(bonus.isBackLightActivation());

    // Over-limit and anti-enemy marks are told to disappear on close; the label is hidden.
    auto limited = reward(Item::Consume, 7, 4);
    limited->CompositionCount = 3;
    limited->IsAntiEnemy = true;
    // The reward's count of 4 matters here: it gives the icon a number label, which the check
    // after close needs.
    cRewardThumbnail card;
    card.setData(limited);
    const auto& icon = card.m_RewardIcons.at(0);
    ASSERT_NE(icon->m_CompositionIcon, nullptr);
    ASSERT_NE(icon->m_AntiEnemyFlash, nullptr);
    EXPECT_EQ(icon->m_CompositionIcon->m_Count, 3);
    card.justOpen();
    // No frame is stepped between close and the checks, so close itself must flag the marks and
    // hide the label rather than leave it to a later update.
    card.close();
    EXPECT_TRUE(icon->m_CompositionIcon->get_DisappearFlag());
    EXPECT_TRUE(icon->m_AntiEnemyFlash->GetComponent<mbRewardItem_Blink>()->get_DisappearFlag());
    EXPECT_FALSE(icon->m_NumberText->activeSelf());

    // The selection badge: 1 to 5 only.
    icon->select(2);
    EXPECT_NE(icon->m_Selected, nullptr);
    // The badge from select(2) is still there when 0 comes, so 0 must remove it; 6 then must not
    // create a new one.
    for (int32_t n : {0, 6}) {
        icon->select(n);
        EXPECT_EQ(icon->m_Selected, nullptr) << n;
    }
}

// The over-limit count is drawn at the large size and scaled down to the mark: as wide as the large text at that
// scale, not the default size's.
TEST_F(cRewardThumbnailTest, TheOverLimitCountIsTheLargeTextScaledToTheMark) {
    BitmapFont::Renderer::Install(RouletteTests::AsciiFont(), nullptr);
    // The services are global, so a copy is kept and put back at the end; the font renderer is
    // likewise uninstalled there, or later tests would run with this test's font.
    const Tovrin1::Sys::cSysServices services = Tovrin1::Sys::SysServices();
    Tovrin1::Sys::RunSysServicesInstallers();
    Setup2DLayer();
    const Obj<mbRewardItem_Composition> mark = mbRewardItem_Composition::createObject(nullptr, 0, 3);
    ASSERT_EQ(mark->transform()->childCount(), 1);
    const Obj<GameObject> label = mark->transform()->GetChild(0)->gameObject();
    Tovrin1::Sys::cTextObjParam large;
    large.fontSize = 64;
    Tovrin1::Sys::cTextObj measure(large);
    const Obj<GameObject> reference =
        measure.GenerateObj(System::String(u"RouletteReward_OverLimit"), Tovrin1::Sys::eOriginIs::CENTER);
    ASSERT_NE(reference, nullptr);
    const auto width = [](const Obj<GameObject>& text) {
        // The bounds belong to the mesh, before any transform, so the label's small scale does not
        // enter the width and both texts compare at size 64.
        const Obj<TavroEngine::Mesh> mesh = Tovrin1::Sys::cMisc::GetSharedMesh(text);
        return mesh != nullptr ? mesh->bounds().size().x : 0.0f;
    };
    // A text without a mesh measures 0, so two missing meshes would otherwise count as equal
    // widths.
    EXPECT_GT(width(label), 0.0f);
    EXPECT_NEAR(width(label), width(reference), 0.01f);
    // 64 * 0.28125 = 18, the height at which the count ends up on the mark.
    EXPECT_EQ(label->transform()->localScale(), Vector3(0.28125f, 0.28125f, 1));
    BitmapFont::Renderer::Install(nullptr, nullptr);
    Tovrin1::Sys::SysServices() = services;
}

TEST_F(cRewardThumbnailTest, OpenCloseAndAccent) {
    cRewardThumbnail card;
    card.setData(reward(Item::Kor, 0, 10));
    const auto scale = [&] { return card.getGameObject()->transform()->localScale().x; };
    card.accent();
    EXPECT_EQ(card.getStatus(), cRewardThumbnail::eStatus::Invisible) << "accent outside Steady";

    card.open();
    // 30 frames of 0.02 s are 0.6 s of an opening that lasts 1.2375 s and grows linearly, so the
    // card stands at about 0.485 of SCALE.
    for (int i = 0; i < 30; ++i)
        Frame(card, 0.02f);
    const float halfway = scale();
    EXPECT_NEAR(halfway, cRewardThumbnail::SCALE * 0.6f / 1.2375f, 1e-3f);
    card.open(); // restarts nothing
    Frame(card, 0.02f);
    EXPECT_GT(scale(), halfway);
    // With the 31 frames before, this makes 1.82 s, well past the end of the opening.
    for (int i = 0; i < 60; ++i)
        Frame(card, 0.02f);
    EXPECT_EQ(card.getStatus(), cRewardThumbnail::eStatus::Steady);
    EXPECT_FLOAT_EQ(scale(), cRewardThumbnail::SCALE);

    card.accent();
    // The accent lasts a quarter second: it still runs after the first 0.125 s and is over after
    // the second, with the scale back at exactly SCALE.
    Frame(card, 0.125f);
    EXPECT_EQ(card.getStatus(), cRewardThumbnail::eStatus::Accent);
    Frame(card, 0.125f);
    EXPECT_EQ(card.getStatus(), cRewardThumbnail::eStatus::Steady);
    EXPECT_FLOAT_EQ(scale(), cRewardThumbnail::SCALE);

    card.close();
    // At 1.4 s the icons are already hidden; the 30 frames that follow bring the total to 2 s,
    // when the whole card is switched off. It ends at 0.85 of SCALE, not at zero, so activity and
    // not size is what hides it.
    for (int i = 0; i < 70; ++i)
        Frame(card, 0.02f);
    EXPECT_FALSE(card.getThumbObject()->activeSelf()) << "icons hidden in the close's tail";
    for (int i = 0; i < 30; ++i)
        Frame(card, 0.02f);
    EXPECT_EQ(card.getStatus(), cRewardThumbnail::eStatus::Invisible);
    EXPECT_FALSE(card.getGameObject()->activeSelf());
    EXPECT_NEAR(scale(), cRewardThumbnail::SCALE * 0.85f, 1e-3f);
}

TEST_F(cRewardThumbnailTest, Moves) {
    cRewardThumbnail card;
    const auto pos = [&] { return card.getGameObject()->transform()->localPosition(); };
    card.move(Vector3(100, 0, 0), 0, 0);
    EXPECT_FLOAT_EQ(pos().x, 100) << "no time: a jump";
    EXPECT_FALSE(card.isMoving());

    // The arguments are the target, the duration and the wait before it starts.
    card.move(Vector3(200, 0, 0), 1.0f, 0.5f);
    card.move(Vector3(-500, 0, 0), 0.1f, 0); // ignored while one runs
    // 24 frames are 0.48 s, just short of the 0.5 s wait. The next frame covers 0.02 of the
    // one-second way from 100 to 200, hence 102.
    for (int i = 0; i < 24; ++i)
        Frame(card, 0.02f);
    EXPECT_FLOAT_EQ(pos().x, 100) << "still waiting";
    Frame(card, 0.02f); // the wait runs out and the move already advances a frame
    EXPECT_NEAR(pos().x, 102, 1e-3f);
    for (int i = 0; i < 60; ++i)
        Frame(card, 0.02f);
    EXPECT_FALSE(card.isMoving());
    EXPECT_FLOAT_EQ(pos().x, 200);
}

TEST_F(cRewardThumbnailTest, RareMarksShareOneClock) {
    std::vector<Ref<cRewardThumbnail>> cards;
    for (int i = 0; i < 10; ++i) {
        cards.push_back(MakeRef<cRewardThumbnail>());
        cards.back()->set_IsRareDrop(true);
        cards.back()->setData(reward(Item::Consume, 7, 1));
    }
    // Ten frames of 0.1 s add up to 1.0. If each of the ten cards advanced the clock, it would
    // read 10.
    for (int f = 0; f < 10; ++f) {
        Step(0.1f);
        for (const auto& card : cards)
            card->update();
    }
    EXPECT_NEAR(cRewardThumbnail::s_RareMarkTime, 1.0f, 1e-4f) << "once per frame, however many cards";
    // The samples fall from full at 0 to dark at 0.5 s, are still dark at 1 s, and climb back
    // through half at 1.5 s to full at 1.75 s, which still holds at 2.7 s.
    const struct {
        float s, alpha;
    } blink[] = {{0, 1}, {0.25f, 0.5f}, {0.5f, 0}, {1.0f, 0}, {1.5f, 0.5f}, {1.75f, 1}, {2.7f, 1}};
    for (const auto& b : blink)
        EXPECT_NEAR(cRewardThumbnail::rareMarkAlpha(b.s), b.alpha, 1e-5f) << b.s;
    // The over-limit mark has its own curve: it fades over 0.75 s from 0.5 to 1.25 s, so 0.875
    // gives one half, and it rises again at the same rate.
    const struct {
        float t, alpha;
    } limit[] = {{0.5f, 1}, {0.875f, 0.5f}, {1.25f, 0}, {1.625f, 0.5f}};
    for (const auto& l : limit)
        EXPECT_NEAR(mbRewardItem_Composition::alphaAt(l.t), l.alpha, 1e-5f) << l.t;
}

TEST_F(cRewardThumbnailTest, TheRarestCardCarriesTheRareArrowUntilEndRare) {
    const Obj<GameObject> store = GameObject::Create(System::String(u"RouletteAudio"));
    mbRouletteManager::AudioStore = store->AddComponent<Tovrin1::Common::mbAudioStore>();
    // Counts over the whole scene, so the single arrow expected below also proves that the
    // rare-drop card made none.
    const auto arrows = [] {
        return int(TavroEngine::Object::FindObjectsOfType<mbRouletteStopMarker>()->Length());
    };

    const auto rareDrop = MakeRef<cRewardThumbnail>(); // a rare drop cannot be the rarest: no arrow
    rareDrop->set_IsRareDrop(true);
    rareDrop->setData(reward(Item::Consume, 7, 1));
    rareDrop->intoRarest();
    rareDrop->popupRareArrow();

    const auto rarest = MakeRef<cRewardThumbnail>();
    rarest->setData(reward(Item::Consume, 7, 1));
    rarest->intoRarest();
    rarest->popupRareArrow();
    Step();
    ASSERT_EQ(arrows(), 1);
    const auto arrow = TavroEngine::Object::FindObjectOfType<mbRouletteStopMarker>();
    EXPECT_EQ(arrow->transform()->parent(), rarest->getThumbObject()->transform());
    // Only the scene is stepped from here on, never the cards, so the arrow lives and leaves by
    // its own component's updates.
    for (int i = 0; i < 60; ++i)
        Step();
    EXPECT_EQ(arrows(), 1) << "held until EndRare";
    rarest->set_EndRare(true);
    for (int i = 0; i < 60; ++i)
        Step(); // one second of the two the arrow takes to go
    EXPECT_EQ(arrows(), 1);
    // Together with the 60 steps before, this is 130 steps, about 2.17 s, just beyond the two
    // seconds the arrow needs.
    for (int i = 0; i < 70; ++i)
        Step();
    EXPECT_EQ(arrows(), 0);
}

} // namespace
} // namespace Tovrin1::Duel
