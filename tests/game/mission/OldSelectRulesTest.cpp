#include "game/mission/oldselect/OldSelectRules.h"
#include "game/mission/cMissionTable.h"
#include "game/mission/select/cMissionSelect.h"
#include "game/model/cBattleParam.h"
#include "game/model/cMissionData.h"

#include <gtest/gtest.h>

#include <algorithm>

using OldSelect::ColliderFlags;
using TavroEngine::Color;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using Tovrin1::GM::eMissionGoal;
using Tovrin1::Map::eMap;
using Tovrin1::Sys::eOriginIs;

namespace {

cMissionInformationPtr Mission(const char* file, bool release, bool clear = false) {
    auto m = std::make_shared<cMissionInformation>("Panel", "", 5, 3, "Boss", 100, 200, std::vector<uint8_t>{},
                                                   eMissionGoal::BOSS, std::nullopt, file, eMap::m001002,
                                                   eMissionDemoFlag::None, 0);
    m->m_Release = release;
    m->m_Clear = clear;
    return m;
}

cMissionThemeInformationPtr Theme(std::vector<cMissionInformationPtr> missions, bool release) {
    return std::make_shared<cMissionThemeInformation>(eMissionTheme::VOSTREL, "T", std::move(missions), release);
}

std::shared_ptr<cMissionCategoryInformation> Category(eMissionCategory c, std::vector<cMissionThemeInformationPtr> t,
                                                      bool release = false) {
    return std::make_shared<cMissionCategoryInformation>(c, eDayOfWeek::WEEK_NONE, std::move(t), release);
}

std::vector<cMissionInformationPtr> Copies(const std::vector<cMissionInformationPtr>& list) {
    std::vector<cMissionInformationPtr> out;
    for (const auto& m : list)
        out.push_back(std::make_shared<cMissionInformation>(*m));
    return out;
}

} // namespace

// The highlight raises each colour channel by the added colour, held at 1; alpha stays.
TEST(OldSelectRulesTest, HighlightColour) {
    const Color c = OldSelect::Highlight(Color(0.9f, 0.5f, 0.1f, 0.8f), Color(0.2f, 0.2f, 0.2f, 0));
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.7f);
    EXPECT_FLOAT_EQ(c.b, 0.3f);
    EXPECT_FLOAT_EQ(c.a, 0.8f);
}

// The panel collider's flags by entry and exit: a screen 1136 wide puts the line at 1236.
TEST(OldSelectRulesTest, ColliderFlagRules) {
    const float W = 1136, line = 1236;
    struct Case {
        const char* what;
        ColliderFlags before;
        bool enter; // entry, else exit
        bool probe;
        float x;
        bool lit; // the highlight goes on (entry) or off (exit)
        ColliderFlags after;
    } cases[] = {
        {"a touch begun on the panel", {}, true, true, line + 500, true, {true, true, false}},
        {"a slide from another panel", {}, true, true, 300, false, {false, false, false}},
        {"exactly on the line counts", {}, true, true, line, true, {true, true, false}},
        {"a probe without history", {}, true, false, 0, true, {false, true, false}},
        {"later entries after one taken", {true, false, false}, true, true, 300, true, {true, true, false}},
        {"lifted: a tap", {true, true, false}, false, true, line + 500, true, {true, true, true}},
        {"exit exactly on the line", {true, true, false}, false, true, line, true, {true, true, false}},
        {"slid off inside the screen", {true, true, false}, false, true, 300, true, {true, false, false}},
        {"exit without an object", {true, true, false}, false, false, 0, true, {true, true, false}},
        {"exit while not entered", {true, false, false}, false, true, line + 500, false, {true, false, false}},
    };
    for (const Case& c : cases) {
        ColliderFlags f = c.before;
        const bool lit = c.enter ? OldSelect::Enter(f, c.probe, c.x, W) : OldSelect::Exit(f, c.probe, c.x, W);
        EXPECT_EQ(lit, c.lit) << c.what;
        EXPECT_EQ(f.enter1st, c.after.enter1st) << c.what;
        EXPECT_EQ(f.enter, c.after.enter) << c.what;
        EXPECT_EQ(f.exit, c.after.exit) << c.what;
    }
}

// The probe's history: creeping moves are remembered once they pass 1 unit from the last remembered place; a move
// of exactly 1 is not; the entry test takes the remembered place further right.
TEST(OldSelectRulesTest, ProbeHistory) {
    std::array<Vector2, 2> last{};
    EXPECT_FALSE(OldSelect::Remember(last, Vector2(0.5f, 0.5f)));
    EXPECT_FLOAT_EQ(last[0].x, 0);
    EXPECT_FALSE(OldSelect::Remember(last, Vector2(0.6f, 0.4f)));
    EXPECT_TRUE(OldSelect::Remember(last, Vector2(0.7f, 0.4f)));
    EXPECT_FLOAT_EQ(last[0].x, 0.7f);
    EXPECT_FLOAT_EQ(last[1].x, 0);
    EXPECT_TRUE(OldSelect::Remember(last, Vector2(2000, 320)));
    EXPECT_FLOAT_EQ(OldSelect::RightmostOf(last).x, 2000);
    EXPECT_TRUE(OldSelect::Remember(last, Vector2(100, 100)));
    EXPECT_FLOAT_EQ(OldSelect::RightmostOf(last).x, 2000);
}

// Release rules of a fresh entry, by category: emergency untouched; normal opens its first theme (last element) and
// that theme's first mission; the others open every mission of an already released theme only. Empty arrays
// release nothing.
TEST(OldSelectRulesTest, ReleaseRules) {
    const auto normalFirst = Theme({Mission("n2", false), Mission("n1", false)}, false);
    const auto normalNext = Theme({Mission("n4", false), Mission("n3", false)}, false);
    const auto dailyOpen = Theme({Mission("d1", false), Mission("d2", false)}, true);
    const auto dailyShut = Theme({Mission("d3", false)}, false);
    const auto emergency = Theme({Mission("e1", false)}, true);
    const OldSelect::Categories table = {
        Category(eMissionCategory::NORMAL, {normalNext, normalFirst}),
        Category(eMissionCategory::DAILY, {dailyOpen, dailyShut}),
        Category(eMissionCategory::EMERGENCY, {emergency}),
        Category(eMissionCategory::VERSUS, {}),
        Category(eMissionCategory::NORMAL, {Theme({}, false)}),
    };
    OldSelect::ApplyReleaseRules(table);
    EXPECT_TRUE(table[0]->m_Release);
    EXPECT_TRUE(normalFirst->m_Release);
    EXPECT_TRUE(normalFirst->m_Mission[1]->m_Release);
    EXPECT_FALSE(normalFirst->m_Mission[0]->m_Release);
    EXPECT_FALSE(normalNext->m_Release);
    EXPECT_TRUE(dailyOpen->m_Mission[0]->m_Release && dailyOpen->m_Mission[1]->m_Release);
    EXPECT_FALSE(dailyShut->m_Mission[0]->m_Release);
    EXPECT_FALSE(table[2]->m_Release);
    EXPECT_FALSE(emergency->m_Mission[0]->m_Release);
    EXPECT_TRUE(table[3]->m_Release);
    EXPECT_TRUE(table[4]->m_Theme[0]->m_Release);
    // No rule takes a release back.
    normalNext->m_Release = true;
    OldSelect::ApplyReleaseRules(table);
    EXPECT_TRUE(normalNext->m_Release);
}

// Merging the played theme's copies: completion, the next theme's release and hint 1; the first theme (index 0)
// releases none; an already clear theme, a shorter list and ids outside the table.
TEST(OldSelectRulesTest, MergeRules) {
    struct Case {
        const char* what;
        int32_t themeId;
        bool alreadyClear; // every mission was clear before
        size_t copyLength; // copies made of the first n missions
        int32_t categoryId;
        bool merged, themeCleared, nextReleased;
        int32_t hint;
    } cases[] = {
        {"the last mission of theme 1 cleared", 1, false, 2, 0, true, true, true, 1},
        {"the last mission of theme 0 cleared", 0, false, 2, 0, true, true, false, 0},
        {"a theme already all clear", 1, true, 2, 0, true, false, false, 0},
        {"a copy shorter than the list", 1, false, 1, 0, true, true, true, 1},
        {"a category id past the table", 1, false, 2, 3, false, false, false, 0},
        {"a category id of -1", 1, false, 2, -1, false, false, false, 0},
    };
    for (const Case& c : cases) {
        const auto t0 = Theme({Mission("a2", false), Mission("a1", true)}, false);
        const auto t1 = Theme({Mission("b2", true, c.alreadyClear), Mission("b1", true, true)}, true);
        const OldSelect::Categories table = {Category(eMissionCategory::NORMAL, {t0, t1}, true)};
        const auto& played = c.themeId == 0 ? t0 : t1;
        for (const auto& m : played->m_Mission)
            m->m_Clear = c.alreadyClear || m == played->m_Mission[1];
        auto copies = Copies(played->m_Mission);
        copies.resize(c.copyLength);
        for (const auto& m : copies)
            m->m_Clear = true;
        int32_t hint = 0;
        const auto r = OldSelect::MergeClear(table, c.categoryId, c.themeId, copies, hint);
        EXPECT_EQ(r.merged, c.merged) << c.what;
        EXPECT_EQ(r.themeCleared, c.themeCleared) << c.what;
        EXPECT_EQ(r.nextReleased, c.nextReleased) << c.what;
        EXPECT_EQ(hint, c.hint) << c.what;
        if (c.nextReleased) {
            EXPECT_TRUE(t0->m_Release) << c.what;
            EXPECT_TRUE(t0->m_Mission[1]->m_Release) << c.what;
            EXPECT_FALSE(t0->m_Mission[0]->m_Release) << c.what;
        }
        if (c.merged) {
            EXPECT_TRUE(played->m_Mission[0]->m_Clear) << c.what;
        }
    }
}

// The banner stops exactly at 0; several ticks' time in one frame count one; the overlay reaches 0.8 in 0.2 s and
// turns its renderer off when it is back at 0.
TEST(OldSelectRulesTest, BannerTickAndOverlay) {
    bool moved = false;
    float x = OldSelect::BannerStep(600, 0.1f, 3000, moved);
    EXPECT_FLOAT_EQ(x, 300);
    EXPECT_FALSE(moved);
    x = OldSelect::BannerStep(x, 0.15f, 3000, moved);
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_TRUE(moved);

    float lap = 0;
    int32_t ticks = 0;
    EXPECT_TRUE(OldSelect::Tick(lap, ticks, 0.5f));
    EXPECT_EQ(ticks, 1);
    EXPECT_NEAR(lap, 0.5f - 1.0f / 30, 1e-6f);

    float alpha = 0;
    bool on = false;
    for (int i = 0; i < 12; ++i)
        OldSelect::OverlayStep(alpha, 0.8f, 1.0f / 60, 4, on);
    EXPECT_NEAR(alpha, 0.8f, 1e-5f);
    EXPECT_TRUE(on);
    EXPECT_FALSE(OldSelect::OverlayStep(alpha = 0.8f, 0.8f, 1.0f / 60, 4, on));
    for (int i = 0; i < 20; ++i)
        OldSelect::OverlayStep(alpha, 0, 1.0f / 60, 4, on);
    EXPECT_FLOAT_EQ(alpha, 0);
    EXPECT_FALSE(on);
}

// Hints 1 to 5 by number; 6 or more and 0 or less show the last text.
TEST(OldSelectRulesTest, HintTexts) {
    EXPECT_NE(OldSelect::HintText(1).find("[<c#FF0000]"), std::string::npos);
    EXPECT_NE(OldSelect::HintText(5).find("[<c#8B008B]"), std::string::npos);
    EXPECT_EQ(OldSelect::HintText(6), "ミッションをクリア出来ない時は、装備を見直してみよう！");
    EXPECT_EQ(OldSelect::HintText(-1), OldSelect::HintText(6));
}

// Slots: unreleased entries take none; ids are table indexes, second ids panel slots.
TEST(OldSelectRulesTest, SlotIds) {
    const auto s = OldSelect::Slots({true, false, true, true, true, true});
    ASSERT_EQ(s.size(), 5u);
    const int32_t ids[] = {0, 2, 3, 4, 5};
    for (size_t k = 0; k < s.size(); ++k) {
        EXPECT_EQ(s[k].id, ids[k]);
        EXPECT_EQ(s[k].slot, int32_t(k));
    }
    EXPECT_FALSE(OldSelect::ColliderOn(0, 1));
    EXPECT_TRUE(OldSelect::ColliderOn(4, 1));
    EXPECT_FALSE(OldSelect::ColliderOn(5, 1));
    EXPECT_TRUE(OldSelect::DragCancels(0, 2.5f));
    EXPECT_FALSE(OldSelect::DragCancels(0, 2.0f));
}

// Snapping after a release: ranges by panel count; 6 panels at 0.3 R snap to topNum 1 at R / 2, halfway each tick.
TEST(OldSelectRulesTest, Snapping) {
    EXPECT_FLOAT_EQ(OldSelect::ScrollRange(4, 72), 0);
    EXPECT_FLOAT_EQ(OldSelect::ScrollRange(5, 72), 68);
    const float R = OldSelect::ScrollRange(6, 72);
    float p = 0.3f * R;
    int steps = 0;
    OldSelect::SnapStep s;
    do {
        s = OldSelect::Snap(p, 6, R);
        EXPECT_EQ(s.topNum, 1);
        if (!s.done) {
            EXPECT_NEAR(s.scroll, 0.5f * p + 0.5f * R / 2, 1e-4f);
        }
        p = s.scroll;
    } while (!s.done && ++steps < 50);
    EXPECT_TRUE(s.done);
    EXPECT_FLOAT_EQ(p, R / 2);
    // A list without range and a scroll past the end.
    EXPECT_TRUE(OldSelect::Snap(10, 4, 0).done);
    EXPECT_EQ(OldSelect::Snap(5 * R, 6, R).topNum, 2);
}

// A step left without a selection that indexes its table opens nothing: it only fades.
TEST(OldSelectRulesTest, ListExit) {
    EXPECT_EQ(OldSelect::ExitOf(false, 2, 3), OldSelect::ListExit::Next);
    EXPECT_EQ(OldSelect::ExitOf(true, 2, 3), OldSelect::ListExit::Back);
    EXPECT_EQ(OldSelect::ExitOf(false, -1, 3), OldSelect::ListExit::FadeOnly);
    EXPECT_EQ(OldSelect::ExitOf(false, 3, 3), OldSelect::ListExit::FadeOnly);
}

// The category panels' pieces, captions and top insets.
TEST(OldSelectRulesTest, CategoryLooks) {
    struct Case {
        eMissionCategory c;
        std::vector<int32_t> rects;
        bool caption;
        int32_t inset;
    } cases[] = {
        {eMissionCategory::NORMAL, {0, 4}, false, 6},  {eMissionCategory::DAILY, {0, 3, 22}, false, 6},
        {eMissionCategory::RAID, {0, 2, 8}, false, 9}, {eMissionCategory::EMERGENCY, {0, 8}, true, 9},
        {eMissionCategory::CHALLENGE, {0}, true, 6},   {eMissionCategory::VERSUS, {0}, true, 6},
    };
    for (const Case& c : cases) {
        const auto l = OldSelect::CategoryPanel(c.c, eDayOfWeek::WEEK_TUESDAY, 368, 72);
        EXPECT_TRUE(l.known);
        std::vector<int32_t> rects;
        for (const auto& p : l.pieces)
            rects.push_back(p.rect);
        EXPECT_EQ(rects, c.rects) << OldSelect::CategoryName(c.c);
        EXPECT_EQ(!l.caption.empty(), c.caption) << OldSelect::CategoryName(c.c);
        EXPECT_EQ(l.topInset, c.inset) << OldSelect::CategoryName(c.c);
    }
    const auto raid = OldSelect::CategoryPanel(eMissionCategory::RAID, eDayOfWeek::WEEK_NONE, 368, 72);
    EXPECT_FLOAT_EQ(raid.pieces[2].ofs.x, -4);
    EXPECT_FLOAT_EQ(raid.pieces[1].ofs.x, 360);
    EXPECT_FLOAT_EQ(raid.pieces[1].ofs.y, -64);
    EXPECT_FALSE(OldSelect::CategoryPanel(eMissionCategory(9), eDayOfWeek::WEEK_NONE, 368, 72).known);
}

// The mission panel's stamina digits, ones first from the right; the badge by clear state.
TEST(OldSelectRulesTest, MissionPanelDigits) {
    const auto zero = OldSelect::MissionPanel(false, 0, 336, 72);
    ASSERT_EQ(zero.size(), 4u);
    EXPECT_EQ(zero[1].rect, 27);
    EXPECT_EQ(zero[3].rect, 10);
    const auto three = OldSelect::MissionPanel(true, 125, 336, 72);
    ASSERT_EQ(three.size(), 6u);
    EXPECT_EQ(three[1].rect, 28);
    const int32_t rects[] = {15, 12, 11};
    const float xs[] = {324, 310, 296};
    for (int l = 0; l < 3; ++l) {
        EXPECT_EQ(three[size_t(3 + l)].rect, rects[l]);
        EXPECT_FLOAT_EQ(three[size_t(3 + l)].ofs.x, xs[l]);
        EXPECT_FLOAT_EQ(three[size_t(3 + l)].ofs.y, 9.5f - 72);
    }
    EXPECT_EQ(OldSelect::MissionPanel(false, -3, 336, 72).size(), 4u);
    EXPECT_EQ(OldSelect::ThemePanel(true)[1].rect, 28);
}

// The start panel: the next scene by skit and demo; a swipe needs more than 0.7 per recorded step and a filled slot.
TEST(OldSelectRulesTest, NextSceneAndSwipe) {
    struct Case {
        bool demo;
        int32_t skit;
        const char* scene;
        const char* next;
        bool reserve;
    } cases[] = {
        {false, 0, "Chase", "", true},
        {true, 0, "Duel", "", false},
        {true, 4, "SimpleChat", "Duel", false},
        {false, 4, "SimpleChat", "Chase", true},
    };
    for (const Case& c : cases) {
        const auto n = OldSelect::NextSceneOf(c.demo, c.skit);
        EXPECT_EQ(n.scene, c.scene);
        EXPECT_EQ(n.skitNext, c.next);
        EXPECT_EQ(n.reserveMissionStart, c.reserve);
    }
    EXPECT_TRUE(OldSelect::SwipeEnded({Vector3(0, 0, 1), Vector3(10, 0, 0), Vector3(5, 0, 0)}));
    EXPECT_FALSE(OldSelect::SwipeEnded({Vector3(0, 0, 1), Vector3(10, 0, 0), Vector3(9.5f, 0, 0)}));
    EXPECT_FALSE(OldSelect::SwipeEnded({Vector3(0, 0, 1), Vector3(10, 0, 0), Vector3(0, 0, 1)}));
}

// Goal texts: the enemy pairs, id 0 named "エネミー", a count of 0 or an odd last id without a count.
TEST(OldSelectRulesTest, GoalTexts) {
    const auto nameOf = [](int32_t id) { return "E" + std::to_string(id); };
    EXPECT_EQ(OldSelect::GoalTextEnemy({0, 5}, nameOf), "[<c#ff0000]エネミー[>]を5体倒せ!!");
    EXPECT_EQ(OldSelect::GoalTextEnemy({3, 0, 4, 2}, nameOf), "[<c#ff0000]E3[>]を倒せ!!\n[<c#ff0000]E4[>]を2体倒せ!!");
    EXPECT_EQ(OldSelect::GoalTextEnemy({3, 2, 7}, nameOf), "[<c#ff0000]E3[>]を2体倒せ!!\n[<c#ff0000]E7[>]を倒せ!!");
}

// The boss status pieces: level 0 gives 7 fixed pieces plus the HP digits and the weak points; level 12 adds its
// label and two digits; weak points (0, 3, 0) one icon at k = 1; the gauge by HP, empty for a maximum of 0.
TEST(OldSelectRulesTest, BossPanelPieces) {
    const auto size = [](int32_t rect) { return rect == 36 ? Vector2(232, 24) : Vector2(8, 24); };
    auto m = Mission("m", true);
    m->m_BossLevel = 0;
    m->m_BossHP = 100;
    m->m_BossMaxHP = 200;
    m->m_WeakPoints = {0, 3, 0, 0, 0, 0};
    auto p = OldSelect::BossPanel(*m, {}, 288, 136, size);
    EXPECT_EQ(p.size(), 7u + 3u + 1u);
    EXPECT_EQ(p[4].rect, 27);
    EXPECT_FLOAT_EQ(p[4].ofs.x, 16 + 16 + 16);
    const auto fill = std::find_if(p.begin(), p.end(), [](const auto& x) { return x.rect == 37; });
    EXPECT_FLOAT_EQ(fill->size.x, 115);
    m->m_BossLevel = 12;
    p = OldSelect::BossPanel(*m, {}, 288, 136, size);
    EXPECT_EQ(p[4].rect, 1);
    EXPECT_EQ(p[5].rect, 4);
    EXPECT_FLOAT_EQ(p[5].ofs.x, 272);
    EXPECT_EQ(p[6].rect, 3);
    EXPECT_FLOAT_EQ(p[6].ofs.x, 257);
    m->m_BossMaxHP = 0;
    p = OldSelect::BossPanel(*m, {}, 288, 136, size);
    EXPECT_FLOAT_EQ(std::find_if(p.begin(), p.end(), [](const auto& x) { return x.rect == 37; })->size.x, 0);
}

// The mission data of the older select: a null record takes the list's entry at the chosen index held within the
// list; no list makes nothing; its clear reaches the table's clear of the list.
TEST(OldSelectRulesTest, MissionDataFromTheSelectList) {
    cMissionTable::Reset();
    cMissionSelect::m_MissionTable.clear();
    EXPECT_EQ(Tovrin1::GM::cMissionData::Create(cMissionInformationPtr()), nullptr);
    cMissionSelect::m_MissionTable = {Mission("mission0002", false), Mission("mission0001", true)};
    cMissionSelect::m_SelectId = 7;
    const auto data = Tovrin1::GM::cMissionData::Create(cMissionInformationPtr());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->assetName, "mission0001");
    EXPECT_EQ(data->info, cMissionSelect::m_MissionTable[1]);
    data->clear();
    EXPECT_TRUE(cMissionSelect::m_MissionTable[1]->m_Clear);
    EXPECT_TRUE(cMissionSelect::m_MissionTable[0]->m_Release);
    cMissionSelect::m_SelectId = -4;
    EXPECT_EQ(Tovrin1::GM::cMissionData::Create(cMissionInformationPtr())->assetName, "mission0002");
    cMissionSelect::m_MissionTable.clear();
    cMissionSelect::m_SelectId = 0;
    cMissionSelect::s_UserTestMessage = 0;
    cMissionTable::Reset();
}
