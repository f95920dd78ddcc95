// The duel's result view: its name and layout tables, the score lines and bonus marks on small panel fixtures,
// the drop merge and its icon offsets, and a whole before-roulette run (taps scripted) that ends unavailable with
// the hand-over object in place, also when a sequence throws.

#include <gtest/gtest.h>

#include "engine/audio/api/Audio.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/data/model/RaidRows.h"
#include "game/data/session/gv.h"
#include "game/duel/cDuelResultView.h"
#include "game/duel/cDuelViewRunner.h"
#include "game/duel/mbLoomObjects.h"
#include "game/sys/cResources.h"
#include "game/gui3d/common/cCommonString.h"
#include "game/gui3d/result/mbPanel2Parts.h"
#include "game/gui3d/result/mbPanelPartsBase.h"
#include "game/data/model/Mission.h"
#include "game/mission/cMissionEndBridge.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/mission/cRouletteRestart.h"
#include "game/model/cBattleParam.h"
#include "game/model/cMissionData.h"
#include "game/model/cPlayerWealth.h"
#include "game/gui3d/parts/mbAudioStore.h"
#include "game/gui3d/result/mbResultPanels.h"
#include "game/roulette/mbRouletteManager.h"
#include "game/sys/cMisc.h"
#include "tests/game/duel/DuelSceneFixture.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace Tovrin1::Duel {
namespace {

using GameEnum::EvaluationType;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Eval = EvaluationType;

// Makes a named object and hangs it below the parent. With a null parent it stays at the root of
// the scene, which is how the tests make their panels.
Obj<GameObject> Child(const char* name, const Obj<GameObject>& parent) {
    Obj<GameObject> obj = GameObject::Create(System::String::FromUTF8(name));
    if (parent != nullptr)
        obj->transform()->set_parent(parent->transform());
    return obj;
}

// A panel line of the result's growth page: its item, title and value objects, the value 240 to the right.
Obj<mbPanel2Parts> Panel2Line() {
    const Obj<GameObject> root = Child("line", nullptr);
    const Obj<mbPanel2Parts> parts = root->AddComponent<mbPanel2Parts>();
    parts->m_item = Child("item", root);
    parts->m_title = Child("title", root);
    parts->m_value = Child("value", root);
    // The uncommon depth of -1 lets a test see that a new value object takes over the whole
    // position of this placeholder and not just its x.
    parts->m_value->transform()->set_localPosition(Vector3(240, 0, -1));
    return parts;
}

// Gives the duel scene a scripted touch input and clears the shared mission state after each test.
// Tests that need a special touch pattern replace the hook themselves, and TearDown removes
// whichever one is set.
class cDuelResultViewTest : public DuelSceneTest {
protected:
    void SetUp() override {
        DuelSceneTest::SetUp();
        // The hook reads the flag at the moment it is asked, so a test can start tapping in the
        // middle of a run. It holds a pointer to the fixture and must not outlive it, which is why
        // TearDown clears it.
        cViewInput::touchUp = [this] { return tapUp; };
    }
    void TearDown() override {
        cViewInput::touchUp = nullptr;
        // The end replies the cases handled (their reply and the bridge's answered state) go with them.
        cMissionEndBridge::Reset();
        // The battle parameters are shared between tests; left in place, the scores or gains of
        // one test would show up in the next.
        Tovrin1::GM::cBattleParam::Reset();
        DuelSceneTest::TearDown();
    }
    // Builds a score line with its four part objects. The view puts the numbers in place of score2
    // and score3, so tests read these fields again after the call.
    Obj<mbRankBarParts> Line() {
        const Obj<GameObject> root = Child("line", nullptr);
        const Obj<mbRankBarParts> line = root->AddComponent<mbRankBarParts>();
        line->m_rank = Child("rank", root);
        line->m_title = Child("title", root);
        line->m_score2 = Child("score2", root);
        line->m_score3 = Child("score3", root);
        return line;
    }
    // While this is true, every query reports a released touch, so one assignment serves a run
    // with several waiting panels.
    bool tapUp = false;
};

TEST_F(cDuelResultViewTest, RankNames) {
    using Tovrin1::GM::ClearRank;
    // None has no picture of its own and shows the lowest rank, so a missing rank looks the same
    // as C.
    const std::pair<ClearRank, const char*> ranks[] = {{ClearRank::B, "result_b"},
                                                       {ClearRank::A, "result_a"},
                                                       {ClearRank::S, "result_s"},
                                                       {ClearRank::C, "result_c"},
                                                       {ClearRank::None, "result_c"}};
    for (const auto& [rank, name] : ranks) {
        EXPECT_EQ(cDuelResultView::getRankPrefabName(rank), name);
        EXPECT_EQ(cDuelResultView::GetRankTextureName(rank), name);
    }
    EXPECT_EQ(cDuelResultView::getRankPrefabName_s(ClearRank::A), "rank_A_s");
    EXPECT_EQ(cDuelResultView::getRankPrefabName_s(ClearRank::None), "rank_C_s");
    // The values 0.8, 0.65 and 0.5 already belong to the higher rank, while 0.49 falls to the
    // lowest.
    const std::pair<float, const char*> ratios[] = {
        {0.8f, "result_s"}, {0.65f, "result_a"}, {0.5f, "result_b"}, {0.49f, "result_c"}};
    for (const auto& [ratio, name] : ratios)
        EXPECT_EQ(cDuelResultView::getRankPrefabName(ratio), name) << ratio;
    // None and RankC share index 0 as well as the name, so the index cannot tell a missing
    // evaluation from the lowest one.
    const std::tuple<eMissionEvaluation, const char*, int> evals[] = {{eMissionEvaluation::RankS, "result_s", 3},
                                                                      {eMissionEvaluation::RankA, "result_a", 2},
                                                                      {eMissionEvaluation::RankB, "result_b", 1},
                                                                      {eMissionEvaluation::RankC, "result_c", 0},
                                                                      {eMissionEvaluation::None, "result_c", 0}};
    for (const auto& [eval, name, index] : evals) {
        EXPECT_EQ(cDuelResultView::getRankPrefabName(eval), name);
        EXPECT_EQ(cDuelResultView::getRankIndex(eval), index);
    }
}

TEST_F(cDuelResultViewTest, ScorePanelLayoutByTypesPresent) {
    // Scores and maxima are all 1 here, because the layout is chosen from the types in the list
    // and not from their figures.
    const auto details = [](std::initializer_list<Eval> types) {
        std::vector<cEvalParam> v;
        for (Eval t : types)
            v.push_back(cEvalParam{t, 1, 1});
        return v;
    };
    // The first list holds the types of all the other layouts too and still gives ENEMY, so ENEMY
    // comes before them. SURVIVAL and COLLECT differ in one type, SurvivalDistance against
    // ClearTime. ChainCount alone is not enough for a layout and gives NONE.
    const std::pair<std::vector<cEvalParam>, eMissionGoal> rows[] = {
        {details({Eval::ClearTime, Eval::DamagedRatio, Eval::CoolActionCount, Eval::KillEnemyCount, Eval::ChainCount,
                  Eval::MaxDamageValue, Eval::EscortTargetDamagedRatio, Eval::SurvivalDistance}),
         eMissionGoal::ENEMY},
        {details({Eval::MaxDamageValue, Eval::DamagedRatio, Eval::ClearTime}), eMissionGoal::BOSS},
        {details({Eval::KillEnemyCount, Eval::EscortTargetDamagedRatio, Eval::DamagedRatio}), eMissionGoal::CONVOY},
        {details({Eval::KillEnemyCount, Eval::SurvivalDistance, Eval::CoolActionCount}), eMissionGoal::SURVIVAL},
        {details({Eval::KillEnemyCount, Eval::CoolActionCount, Eval::ClearTime}), eMissionGoal::COLLECT},
        {details({Eval::ChainCount}), eMissionGoal::NONE},
        {{}, eMissionGoal::NONE}};
    for (const auto& [d, goal] : rows)
        EXPECT_EQ(cDuelResultView::getPanel1Type(d), goal) << d.size();
}

TEST_F(cDuelResultViewTest, PercentagesTruncateAndClamp) {
    // The fraction is cut off and not rounded: 0.999 gives 99, so 100 is not shown for a rate just
    // short of full. Rates outside 0 to 1 are held at the ends, 1.37 at 100 and -0.2 at 0.
    const std::pair<float, int> rows[] = {{1.37f, 100}, {-0.2f, 0}, {0.555f, 55}, {0.999f, 99}, {1.0f, 100}};
    for (const auto& [rate, percent] : rows)
        EXPECT_EQ(cDuelResultView::Percent(rate), percent) << rate;
}

TEST_F(cDuelResultViewTest, ScoreLineShowsTheFirstEntryWithAMaximumAndHidesOtherwise) {
    // The first ClearTime entry has no maximum and is skipped, so the line shows 70 of 100. The
    // total leaves out the same kind of entry: adding up everything would give 5 + 70 + 9 = 84
    // instead of 70.
    Tovrin1::GM::cBattleParam::instance()->result.scoreDetails = {
        {Eval::ClearTime, 5, 0}, {Eval::ClearTime, 70, 100}, {Eval::DamagedRatio, 9, 0}};
    // The setup methods under test need neither a host for coroutines nor a raid reply, so both
    // are null.
    const Ref<cDuelResultView> view = MakeRef<cDuelResultView>(nullptr, nullptr);
    const Obj<mbRankBarParts> shown = Line();
    view->setRankObj_s(shown, Eval::ClearTime);
    EXPECT_TRUE(shown->gameObject()->activeSelf());
    EXPECT_FALSE(shown->m_rank->activeSelf());
    // A number object is named after the text it shows, which lets a test read the figure without
    // looking at the mesh.
    EXPECT_EQ(shown->m_score2->name(), System::String(u"70"));
    EXPECT_EQ(shown->m_score3->name(), System::String(u"/100"));
    // Two different reasons hide a line: DamagedRatio has an entry but no maximum, and
    // KillEnemyCount has no entry at all.
    for (Eval type : {Eval::DamagedRatio, Eval::KillEnemyCount}) {
        const Obj<mbRankBarParts> hidden = Line();
        view->setRankObj_s(hidden, type);
        EXPECT_FALSE(hidden->gameObject()->activeSelf()) << int(type);
    }
    // The total sums only the entries with a maximum.
    const Obj<mbRankBarParts> total = Line();
    // A null type asks for the total over the entries instead of a single line.
    view->setRankObj(total, nullptr);
    EXPECT_EQ(total->m_score2->name(), System::String(u"70"));
    EXPECT_EQ(total->m_score3->name(), System::String(u"/100"));
}

TEST_F(cDuelResultViewTest, GainedValuesAreCommonStringsAt33PointsOutlinedIn333333) {
    Tovrin1::GM::cBattleParam::instance()->result.addExp = 1234;
    Tovrin1::GM::cBattleParam::instance()->result.addKor = 56;
    const Ref<cDuelResultView> view = MakeRef<cDuelResultView>(nullptr, nullptr);
    const Obj<mbPanel2Parts> exp = Panel2Line(), kor = Panel2Line();
    view->setupPanel2_ExpReward(exp);
    view->setupPanel2_KorReward(kor);
    for (const auto& [parts, text] : {std::pair{exp, u"1234"}, std::pair{kor, u"56"}}) {
        SCOPED_TRACE(System::String(text).ToUTF8());
        // Read after the setup call, because the placeholder has been replaced by a new object by
        // then.
        const Obj<GameObject> value = parts->m_value;
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->name(), System::String(text));
        EXPECT_NE(value->GetComponent<mbCommonString>(), nullptr) << "drawn by the value maker, not a text object";
        EXPECT_EQ(value->transform()->parent(), parts->transform());
        EXPECT_EQ(value->transform()->localPosition(), Vector3(240, 0, -1)) << "in the placeholder's place";
        const Obj<TavroEngine::Mesh> mesh = Tovrin1::Sys::cMisc::GetSharedMesh(value);
        ASSERT_NE(mesh, nullptr);
        // Each glyph stands over its outline copy in #333333; 33-point glyphs reach 24 x 33/32 above the baseline.
        bool outlined = false;
        const Ref<System::Array<TavroEngine::Color>> colors = mesh->colors();
        const Ref<System::Array<Vector3>> vertices = mesh->vertices();
        ASSERT_NE(colors, nullptr);
        ASSERT_NE(vertices, nullptr);
        // 0x33 of 255 is 0.2. The check looks for at least one vertex with that red value and an
        // equal green one, which tells the grey outline from a white glyph.
        for (const TavroEngine::Color& c : *colors)
            outlined = outlined || (std::abs(c.r - 0x33 / 255.0f) < 1e-3f && std::abs(c.g - c.r) < 1e-6f);
        EXPECT_TRUE(outlined);
        float top = -1e9f, bottom = 1e9f;
        for (const Vector3& v : *vertices) {
            top = std::max(top, v.y);
            bottom = std::min(bottom, v.y);
        }
        // The expected height is 32 x 33 / 32 = 33, and the tolerance of 2 accepts 31 to 35, so a
        // text left at another common size such as 18 would fail.
        EXPECT_NEAR(top - bottom, 32 * 33 / 32.0f, 2.0f) << "a 33-point line (outline included)";
    }
    // The smaller makers change the size alone: the outline colour stays.
    const Ref<Tovrin1::Common::cCommonString> small = cDuelResultView::getGenValue();
    // The change must stay with this one maker: the last check asks for a new one and still finds
    // 33 points, so the calls do not share a single object.
    small->set_fontSize(18);
    EXPECT_EQ(small->edgeColor(), cDuelResultView::getGenValue()->edgeColor());
    EXPECT_EQ(cDuelResultView::getGenValue()->fontSize(), 33);
}

// A roulette restart runs the mission's end again and shows the treasure with no duel before it: the gains come with
// the end-mission reply through the battle parameters, not from the duel's result figures (empty then).
TEST_F(cDuelResultViewTest, TheGainsOfTheEndMissionReplyShowWithoutADuelBeforeThem) {
    Tovrin1::Network::EndMissionResponse reply;
    reply.AddExperience = 1234;
    reply.AddOrbiumExperience = 77;
    reply.AddKor = 560;
    cMissionEndBridge bridge;
    // Writes the gains of the reply into the shared battle parameters. The view is made without a
    // reply and can reach the figures through these parameters alone.
    bridge.onEndMission(&reply);
    ASSERT_TRUE(Tovrin1::GM::cBattleParam::getMissionScoreDetails().empty());
    const Ref<cDuelResultView> view = MakeRef<cDuelResultView>(nullptr, nullptr);
    const Obj<mbPanel2Parts> exp = Panel2Line(), kor = Panel2Line();
    view->setupPanel2_ExpReward(exp);
    view->setupPanel2_KorReward(kor);
    EXPECT_EQ(exp->m_value->name(), System::String(u"1234"));
    EXPECT_EQ(kor->m_value->name(), System::String(u"560"));
    EXPECT_EQ(Tovrin1::GM::cBattleParam::getMissionAddOrbiumExp(), 77);
    // The reply is a local object of this test, so the static must not go on referring to it after
    // the test ends.
    cMissionEndBridge::endMissionRes = nullptr;
}

// The marks are looked for among the panel's active parts only: one under a switched-off group is left as it is.
TEST_F(cDuelResultViewTest, ItemBonusMarksByRank) {
    // The mark columns hold the expected own state of the marks, not whether they can be seen.
    // With RankC the bonus group is hidden first and its marks keep their initial true, although
    // nothing of them shows.
    struct Row {
        eMissionEvaluation rank;
        bool bonus, mark2, mark3;
        bool groupOff; // the mark group switched off in the prefab
    } rows[] = {{eMissionEvaluation::RankS, true, true, true, false},
                {eMissionEvaluation::RankA, true, true, false, false},
                {eMissionEvaluation::RankB, true, false, false, false},
                {eMissionEvaluation::RankC, false, true, true, false}, // the visit stops at the hidden group
                {eMissionEvaluation::RankB, true, true, true, true}};
    for (const Row& r : rows) {
        const Obj<GameObject> panel = Child("panel", nullptr);
        const Obj<GameObject> bonus = Child("bonus", panel);
        // The extra level between the bonus group and its marks makes the search go deeper than
        // direct children, and it can be switched off without touching the marks.
        const Obj<GameObject> group = Child("marks", bonus);
        const Obj<GameObject> m2 = Child("result_itembonus2", group);
        const Obj<GameObject> m3 = Child("result_itembonus3", group);
        // Has to come before the call under test, since the search skips what lies below an
        // inactive object. RankB would otherwise switch both marks off, as the third row shows.
        group->SetActive(!r.groupOff);
        cDuelResultView::setItemBonus(panel, r.rank);
        EXPECT_EQ(bonus->activeSelf(), r.bonus) << int(r.rank) << " " << r.groupOff;
        EXPECT_EQ(m2->activeSelf(), r.mark2) << int(r.rank) << " " << r.groupOff;
        EXPECT_EQ(m3->activeSelf(), r.mark3) << int(r.rank) << " " << r.groupOff;
    }
}

TEST_F(cDuelResultViewTest, DropsMergeInFirstAppearanceOrderAndSitInTwoRows) {
    using Tovrin1::GM::cRewardItem;
    const auto item = [](int id, int n) {
        auto r = std::make_shared<cRewardItem>();
        r->ID = id;
        r->Number = n;
        return r;
    };
    const auto a1 = item(1, 1);
    // The two drops of id 1 add up to 1 + 2 = 3 and stay in first place, ahead of id 2, which
    // appeared between them.
    const auto merged = cDuelResultView::MergeDrops({a1, item(2, 1), item(1, 2)});
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0]->ID, 1);
    EXPECT_EQ(merged[0]->Number, 3);
    // Merging has to add up in a copy: the entries are shared pointers, and a changed one would be
    // counted again when the same reply is merged a second time.
    EXPECT_EQ(a1->Number, 1) << "the reply's entries stay as they were";
    EXPECT_EQ(merged[1]->ID, 2);
    EXPECT_EQ(cDuelResultView::RareDropPosition(0), Vector3(-298, 19, -10));
    EXPECT_EQ(cDuelResultView::RareDropPosition(1), Vector3(-298, 63, -10));
    // Positions fill two rows column by column: the index modulo 2 picks y 19 or 63, and half the
    // index picks the column. Index 4 is in column 2, and with 420 for each column x is -298 + 2 x
    // 420 = 542.
    EXPECT_EQ(cDuelResultView::RareDropPosition(4), Vector3(542, 19, -10));
    EXPECT_TRUE(cDuelResultView::MergeDrops({}).empty());

    // A reward is its kind and id: a second drop of it with other texts or level still merges, another kind with
    // the same id does not.
    auto other = item(1, 4);
    other->Level = 7;
    other->Name = "shown elsewhere";
    other->ItemRarity = GameEnum::Rarity(2);
    auto kind = item(1, 1);
    kind->ItemType = GameEnum::Item::Weapon;
    const auto byKind = cDuelResultView::MergeDrops({item(1, 1), other, kind});
    ASSERT_EQ(byKind.size(), 2u);
    // The two entries of the same kind and id give 1 + 4 = 5, while the weapon with that id
    // remains an entry of its own.
    EXPECT_EQ(byKind[0]->Number, 5);
    EXPECT_EQ(byKind[1]->ItemType, GameEnum::Item::Weapon);
}

TEST_F(cDuelResultViewTest, FirstClearRewardRule) {
    // The arguments are the clears so far, whether the roulette was restarted, and the reward
    // type. A first clear normally finds a count of 0; after a restart this clear has already been
    // counted, so 1 is still the first and 2 is not.
    EXPECT_TRUE(cDuelResultView::ShowsFirstReward(0, false, 3));
    EXPECT_FALSE(cDuelResultView::ShowsFirstReward(1, false, 3));
    EXPECT_TRUE(cDuelResultView::ShowsFirstReward(1, true, 3));
    EXPECT_FALSE(cDuelResultView::ShowsFirstReward(2, true, 3));
    EXPECT_FALSE(cDuelResultView::ShowsFirstReward(0, false, 0)) << "no reward type";
}

TEST_F(cDuelResultViewTest, TheFirstClearRewardComesFromTheMissionsRecord) {
    Tovrin1::Model::Mission mission;
    mission.RecommendFromFirstReward = std::make_shared<Tovrin1::Model::Mission::RecommendItem>();
    mission.RecommendFromFirstReward->ItemType = GameEnum::Item::Weapon;
    mission.RecommendFromFirstReward->set_AssetName(std::string("iWeapon0003"));
    mission.RecommendFromFirstReward->Count = 2;
    std::vector<int64_t> counts;
    // Replaces the shared icon maker with one that records the number of each reward and returns a
    // plain object. It holds references to locals of this test, so it has to be cleared at the
    // end.
    cDuelResultView::CreateRewardIcon = [&](const Tovrin1::GM::cRewardItem& item) {
        counts.push_back(item.Number);
        return GameObject::Create(System::String(u"RewardItem"));
    };
    const struct {
        int64_t clears;
        bool restarted, raid, shown;
    } cases[] = {
        {0, false, false, true}, {1, false, false, false}, {1, true, false, true},
        {2, true, false, false}, {0, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clears << " clears, restarted " << c.restarted << ", raid " << c.raid);
        // The count has to be set before the mission data is made from the record in the next
        // statement.
        mission.ClearCount = c.clears;
        Tovrin1::GM::cMissionData::Create(mission, nullptr);
        cRouletteRestart::set_isRestart(c.restarted);
        counts.clear();
        // A reply handed to the view marks the run as a raid, and a raid shows no first-clear
        // reward even with 0 clears.
        const Ref<cDuelResultView> view = MakeRef<cDuelResultView>(
            nullptr, c.raid ? std::make_shared<Tovrin1::Network::EndMissionResponse>() : nullptr);
        const Obj<GameObject> root = Child("FirstTreasure", nullptr);
        const Obj<mbPanel2Parts> line = root->AddComponent<mbPanel2Parts>();
        line->m_item = Child("item", root);
        line->m_title = Child("title", root);
        view->setupPanel2_ItemReward(line);
        EXPECT_EQ(root->activeSelf(), c.shown);
        if (!c.shown)
            continue;
        // A reward of two pieces is a single icon that carries the number 2, not two icons.
        EXPECT_EQ(counts, (std::vector<int64_t>{2}));
        ASSERT_EQ(line->m_item->transform()->childCount(), 1);
        // This is place 0 of the drop layout with y turned round: 19 in the table becomes -19 in
        // the scene.
        EXPECT_EQ(line->m_item->transform()->GetChild(0)->localPosition(), Vector3(-298, -19, -10));
    }
    cDuelResultView::CreateRewardIcon = nullptr;
    // The restart flag and the mission data are static and would otherwise change which rewards
    // later tests see.
    cRouletteRestart::set_isRestart(false);
    Tovrin1::GM::cMissionData::remove();
}

TEST_F(cDuelResultViewTest, AGemRowShowsTheOrbiumsOwnName) {
    const Ref<cDuelResultView> view = MakeRef<cDuelResultView>(nullptr, nullptr);
    const Obj<GameObject> root = Child("Orbium", nullptr);
    const Obj<mbPanel3Parts> row = root->AddComponent<mbPanel3Parts>();
    row->m_Icon = Child("icon", root);
    row->m_QvName = Child("name", root);
    Tovrin1::GM::cOrbium gem(7);
    gem.setName("Ember Shard");
    view->setupPanel3_Orbium(row, gem);
    ASSERT_NE(row->m_QvName, nullptr);
    // The text object is named after its text, so the name shows that the gem's own name was used
    // and not one looked up from the id 7.
    EXPECT_EQ(row->m_QvName->name(), System::String(u"Ember Shard"));
}

// The score panel's figures are the running mission's, from its end-mission reply: its evaluations, their totals
// and the bonus marks of the evaluation entry. A mission whose end brought no reply shows none of an earlier one's.
TEST_F(cDuelResultViewTest, TheScorePanelShowsTheMissionsOwnReplyAndNothingOfAnEarlierOne) {
    const char* path = "Assets/ABResources/Result/ResultPanel1A.prefab";
    const Obj<GameObject> holder = Child("ResultPrefabs", nullptr);
    // Keeps the prefab below an inactive parent, so that the original is not active in the scene
    // itself while its copies can be.
    holder->SetActive(false);
    const Obj<GameObject> prefab = Child("ResultPanel1A", holder);
    prefab->AddComponent<mbResultPanel1>();
    const Obj<GameObject> bonus = Child("bonus", prefab);
    Child("result_itembonus2", bonus);
    Child("result_itembonus3", bonus);
    Tovrin1::Sys::cResources::RegistLoadedAssets(path, {{path, prefab}});
    // A part that cannot be found counts as not shown, so a false result covers both a hidden part
    // and a missing one. The tests therefore assert that the panel exists first.
    const auto shown = [](const Obj<GameObject>& panel, const char* name) {
        const Obj<GameObject> o = Tovrin1::Sys::cMisc::FindGameObjectIn(panel, System::String::FromUTF8(name));
        return o != nullptr && o->activeSelf();
    };

    Tovrin1::Network::EndMissionResponse reply;
    // A ClearRank of 4 in the reply arrives as the evaluation RankS, which the score list check
    // and the bonus marks below depend on.
    reply.ClearRank = 4;
    ReplyMap entry;
    entry.Set("evaluation_type", int(Eval::ClearTime)).Set("score", 70).Set("max_score", 100);
    reply.ScoreDetails.emplace_back(entry);
    cMissionEndBridge bridge;
    bridge.onEndMission(&reply);
    using Tovrin1::GM::cBattleParam;
    using Tovrin1::GM::cBattleParamSub;
    ASSERT_EQ(cBattleParam::getMissionScoreDetails().size(), 1u);
    EXPECT_EQ(cBattleParam::getMissionScoreDetails()[0].Score, 70);
    // The score list has a fixed length of 15 numbers, and the last one, index 14, holds the
    // evaluation that picks the bonus marks.
    EXPECT_EQ(cBattleParamSub::getMissionScore().size(), 15u);
    EXPECT_EQ(cBattleParamSub::getMissionScore()[14], int32_t(eMissionEvaluation::RankS));

    const Ref<cDuelResultView> view = MakeRef<cDuelResultView>(nullptr, nullptr);
    // The goal decides which panel prefab is loaded; ENEMY leads to the one registered above.
    view->setupPanel1(eMissionGoal::ENEMY);
    ASSERT_NE(view->m_panel1, nullptr);
    EXPECT_TRUE(shown(view->m_panel1, "bonus"));
    EXPECT_TRUE(shown(view->m_panel1, "result_itembonus3")) << "rank S shows both extra marks";
    const Obj<mbRankBarParts> total = Line();
    view->setRankObj(total, nullptr);
    EXPECT_EQ(total->m_score2->name(), System::String(u"70"));

    // The next mission (the mission start makes new battle parameters) ends with no reply.
    cBattleParam::remove();
    cMissionEndBridge::endMissionRes = nullptr;
    const Ref<cDuelResultView> next = MakeRef<cDuelResultView>(nullptr, nullptr);
    next->setupPanel1(eMissionGoal::ENEMY);
    ASSERT_NE(next->m_panel1, nullptr);
    EXPECT_FALSE(shown(next->m_panel1, "bonus")) << "no evaluation: no bonus group";
    const Obj<mbRankBarParts> nextTotal = Line();
    next->setRankObj(nextTotal, nullptr);
    // With no entries the total is still written, as 0 of 0, and the line does not keep an old
    // figure.
    EXPECT_EQ(nextTotal->m_score2->name(), System::String(u"0"));
    EXPECT_EQ(nextTotal->m_score3->name(), System::String(u"/0"));

    // An end handled without a reply in the same mission clears what an earlier end there brought.
    bridge.onEndMission(&reply);
    // A null reply has to wipe the details and set the evaluation back to 0, since the parameters
    // themselves live on in this mission.
    bridge.onEndMission(nullptr);
    EXPECT_TRUE(cBattleParam::getMissionScoreDetails().empty());
    EXPECT_EQ(cBattleParamSub::getMissionScore()[14], 0);
}

// The view's sounds go through the duel's store, and through the roulette's where the duel's is gone.
TEST_F(cDuelResultViewTest, SoundsFallBackToTheRoulettesStore) {
    // Makes a store that cannot play anything, so that the log message tells which store was
    // asked: one with an empty list complains about the clip, one without a list about the list.
    const auto store = [](const char* name, bool withList) {
        const Obj<Tovrin1::Common::mbAudioStore> s =
            Child(name, nullptr)->AddComponent<Tovrin1::Common::mbAudioStore>();
        // An empty list names the missing clip in the log; no list at all says so instead.
        if (withList)
            s->m_AudioClips = MakeRef<System::Array<Obj<TavroEngine::AudioClip>>>(0);
        return s;
    };
    // Runs the whole sequence before the roulette and returns the log. The limit of 600 frames is
    // ten seconds, which keeps a sequence that hangs from blocking the test.
    const auto run = [this] {
        const Obj<TavroEngine::ScriptBehaviour> host =
            GameObject::Create(System::String(u"Duel"))->AddComponent<TavroEngine::ScriptBehaviour>();
        const Ref<cDuelResultView> view = MakeRef<cDuelResultView>(host, nullptr);
        LogCapture log;
        view->startBeforeRoulette();
        tapUp = true;
        for (int i = 0; i < 600 && view->IsAvail(); ++i)
            Step(1.0 / 60.0);
        EXPECT_FALSE(view->IsAvail());
        return log.Text();
    };
    // First the duel has no store, so the request has to reach the roulette's. In the second run
    // the duel's store exists but has no clips; the roulette's must stay unasked, because the
    // fallback depends on the store being there and not on the clip.
    Common::AudioStore = nullptr;
    mbRouletteManager::AudioStore = store("RouletteAudio", true);
    const std::string fallback = run();
    EXPECT_NE(fallback.find("This prefab does't have [se_sys_roulette_welcome]."), std::string::npos) << fallback;
    Common::AudioStore = store("DuelAudio", false);
    const std::string both = run();
    EXPECT_NE(both.find("This prefab has no AudioClips."), std::string::npos) << "the duel's store first";
    EXPECT_EQ(both.find("This prefab does't have [se_sys_roulette_welcome]."), std::string::npos);
    // Both stores are static pointers and would be used by the next test if they stayed set.
    Common::AudioStore = nullptr;
    mbRouletteManager::AudioStore = nullptr;
}

// The score panel takes a touch released in the frame its second of waiting ends, and none before.
TEST_F(cDuelResultViewTest, TheScorePanelTakesATouchFromTheFrameItsSecondEnds) {
    // With steps of 0.25 seconds, frame 3 ends at 0.75 and frame 4 at 1.0. A release in frame 3
    // comes too early and is lost, not kept for later.
    for (const int tapFrame : {3, 4}) {
        const Obj<TavroEngine::ScriptBehaviour> host =
            GameObject::Create(System::String(u"Duel"))->AddComponent<TavroEngine::ScriptBehaviour>();
        const Ref<cDuelResultView> view = MakeRef<cDuelResultView>(host, nullptr);
        int frame = 0;
        // Reports a release in one single frame. It reads the loop counter by reference, so the
        // counter has to exist before the sequence starts and has to advance together with the
        // steps.
        cViewInput::touchUp = [&frame, tapFrame] { return frame == tapFrame; };
        LogCapture log;
        host->StartCoroutine(view->Result1_Seq());
        // Frames of a quarter second: the second of waiting ends in frame 4.
        for (frame = 1; frame <= 6; ++frame)
            Step(0.25);
        EXPECT_EQ(log.Contains("score panel tapped on"), tapFrame == 4) << "a release in frame " << tapFrame;
        // Destroying the host at once ends its coroutine, so the sequence of the first round
        // cannot run on into the second.
        TavroEngine::Object::DestroyImmediate(host->gameObject());
    }
}

TEST_F(cDuelResultViewTest, BeforeRouletteRunEndsWithTheHandOver) {
    const Obj<TavroEngine::ScriptBehaviour> host =
        GameObject::Create(System::String(u"Duel"))->AddComponent<TavroEngine::ScriptBehaviour>();
    const Ref<cDuelResultView> view = MakeRef<cDuelResultView>(host, nullptr);
    view->startBeforeRoulette();
    // True means that the run is still going on; it turns false when the sequence has finished,
    // which is why the loops below wait for false.
    EXPECT_TRUE(view->IsAvail());
    // Two panels wait for a tap each (growth, score); a tap held from the start is refused for the score panel's
    // first second, so the run takes more than a second.
    tapUp = true;
    int frames = 0;
    // The frame limit ends the loop if the sequence hangs, and the next check then fails instead
    // of the test running forever.
    while (view->IsAvail() && frames < 600)
        Step(1.0 / 60.0), ++frames;
    EXPECT_FALSE(view->IsAvail());
    // At 60 frames a second this is the one second for which the score panel refuses touches. A
    // shorter run would mean that the held tap was accepted too early.
    EXPECT_GT(frames, 60);
    // The hand-over object has to outlast the view's run, because the roulette that follows takes
    // its data from there.
    const Obj<GameObject> through = GameObject::Find(System::String(u"ForRouletteObject"));
    ASSERT_NE(through, nullptr);
    EXPECT_NE(GameObject::Find(System::String(u"WelcomeToFairdome")), nullptr);
}

// The rider's narration is made at the origin without rotation, whatever the prefab's own pose.
TEST_F(cDuelResultViewTest, TheNarrationStartsAtTheOriginWithoutRotation) {
    const char* path = "Assets/ABResources/Chase/Char/001/voice002.prefab";
    const Obj<GameObject> holder = GameObject::Create(System::String(u"VoicePrefabs"));
    holder->SetActive(false);
    const Obj<GameObject> voice = Child("voice002", holder);
    // A position and a rotation far from the defaults make sure that a pose copied from the prefab
    // would be noticed.
    voice->transform()->set_position(Vector3(40, -12, 7));
    voice->transform()->set_rotation(TavroEngine::Quaternion::Euler(0, 90, 0));
    Tovrin1::Sys::cResources::RegistLoadedAssets(path, {{path, voice}});
    const Obj<TavroEngine::ScriptBehaviour> host =
        GameObject::Create(System::String(u"Duel"))->AddComponent<TavroEngine::ScriptBehaviour>();
    const Ref<cDuelResultView> view = MakeRef<cDuelResultView>(host, nullptr);
    view->startBeforeRoulette();
    Obj<GameObject> narration;
    // Each round first runs a frame and then looks for the object, so the pose is read in the
    // frame in which the narration appears. The search gives up after 120 frames, two seconds.
    for (int frames = 0; narration == nullptr && frames < 120; ++frames)
        Step(1.0 / 60.0), narration = GameObject::Find(System::String(u"PlayerNarration"));
    ASSERT_NE(narration, nullptr);
    const Vector3 at = narration->transform()->position();
    EXPECT_NEAR(at.x, 0, 1e-4f);
    EXPECT_NEAR(at.y, 0, 1e-4f);
    EXPECT_NEAR(at.z, 0, 1e-4f);
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared: 1 means no rotation against identity.
    EXPECT_NEAR(std::abs(TavroEngine::Quaternion::Dot(narration->transform()->rotation(),
                                                      TavroEngine::Quaternion::identity())),
                1.0f, 1e-4f);
}

// A panel of the table that the scene left shown is hidden as the table wakes; its owner shows it when due.
TEST_F(cDuelResultViewTest, TheObjectTableHidesItsPanelsAsItWakes) {
    const Obj<GameObject> root = Child("UI Root", nullptr);
    // The root is inactive while the component is added and its list filled. On an active object
    // the table would wake at once and find no panels to hide.
    root->SetActive(false);
    const Obj<GameObject> shown = Child("ContinuePanel", nullptr);
    const Obj<mbLoomObjects> loom = root->AddComponent<mbLoomObjects>();
    // The null entry in front checks that waking passes over an empty slot and still reaches the
    // panel behind it.
    loom->m_Objects = MakeRef<System::Array<Obj<GameObject>>>(std::initializer_list<Obj<GameObject>>{nullptr, shown});
    ASSERT_TRUE(shown->activeSelf());
    root->SetActive(true);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_EQ(loom->getObject(System::String(u"ContinuePanel")), shown) << "still listed";
}

// The result's windows come from the duel's own object table, not from whichever table the scene lists first.
TEST_F(cDuelResultViewTest, TheWindowsComeFromTheDuelsObjectTable) {
    const Obj<GameObject> window = Child("RaidHistoryWindow", nullptr);
    const Obj<mbLoomObjects> other = Child("OtherRoot", nullptr)->AddComponent<mbLoomObjects>();
    // This table lists the very window that is asked for, so a search through the scene's tables
    // would find it and fail the check below.
    other->m_Objects = MakeRef<System::Array<Obj<GameObject>>>(std::initializer_list<Obj<GameObject>>{window});
    EXPECT_EQ(LoomObject(System::String(u"RaidHistoryWindow")), nullptr) << "no duel table";
    const Obj<mbLoomObjects> duel = Child("UI Root", nullptr)->AddComponent<mbLoomObjects>();
    duel->m_Objects = MakeRef<System::Array<Obj<GameObject>>>(std::initializer_list<Obj<GameObject>>{window});
    // Being in the scene is not enough for a table; the look-up answers once this shared pointer
    // names it. It is cleared again at the end because it is static.
    Common::LoomObjects = duel;
    EXPECT_EQ(LoomObject(System::String(u"RaidHistoryWindow")), window);
    Common::LoomObjects = nullptr;
}

TEST_F(cDuelResultViewTest, ARescueRaidEndsWithoutTheRouletteHandOver) {
    cMissionStartBridge::set_isRaid(true);
    // The kind of raid follows from the raid flag together with the selected data, so both have to
    // be set before the view is made. The assertion below makes sure that the test really runs as
    // a rescue raid.
    gv::Create().SelectedRescueRaidData = std::make_shared<Tovrin1::Model::RescueRaid>();
    ASSERT_EQ(cMissionStartBridge::raidType(), eRaidType::RESCUE);
    const Obj<TavroEngine::ScriptBehaviour> host =
        GameObject::Create(System::String(u"Duel"))->AddComponent<TavroEngine::ScriptBehaviour>();
    const Ref<cDuelResultView> view = MakeRef<cDuelResultView>(host, nullptr);
    view->startBeforeRoulette();
    tapUp = true;
    for (int i = 0; i < 600 && view->IsAvail(); ++i)
        Step(1.0 / 60.0);
    EXPECT_FALSE(view->IsAvail());
    // The run still comes to its end as usual; what is missing is just the object that would carry
    // the result to the roulette.
    EXPECT_EQ(GameObject::Find(System::String(u"ForRouletteObject")), nullptr);
    cMissionStartBridge::set_isRaid(false);
    gv::Destroy();
}

TEST_F(cDuelResultViewTest, DefiniteDropsOfTheRaidReplyMergeUnderTheirLine) {
    auto reply = std::make_shared<Tovrin1::Network::EndMissionResponse>();
    reply->IsDefiniteRareDrop = true;
    reply->DefiniteRareDrops = std::make_shared<std::vector<Tovrin1::Network::EndMissionResponse::DefiniteReward>>();
    // The ids arrive as text. The two drops of "5" stand on either side of "6", so they merge only
    // if the whole list is searched and not just the neighbour.
    for (const auto& [id, count] : {std::pair{"5", 1}, std::pair{"6", 1}, std::pair{"5", 2}}) {
        Tovrin1::Network::EndMissionResponse::DefiniteReward d;
        d.ItemId = std::string(id);
        d.Type = GameEnum::Item::Consume;
        d.Count = count;
        reply->DefiniteRareDrops->push_back(d);
    }
    std::vector<int32_t> counts;
    cDuelResultView::CreateRewardIcon = [&](const Tovrin1::GM::cRewardItem& item) {
        counts.push_back(item.Number);
        return GameObject::Create(System::String(u"RewardItem"));
    };
    const Ref<cDuelResultView> view = MakeRef<cDuelResultView>(nullptr, reply);
    const Obj<GameObject> root = Child("RareDrop", nullptr);
    const Obj<mbPanel2Parts> line = root->AddComponent<mbPanel2Parts>();
    line->m_item = Child("item", root);
    line->m_title = Child("title", root);
    view->setupPanel2_RareDrop(line);
    cDuelResultView::CreateRewardIcon = nullptr;
    EXPECT_TRUE(root->activeSelf());
    // One icon for each merged reward in order of first appearance: 1 + 2 = 3 of id 5, then 1 of
    // id 6.
    EXPECT_EQ(counts, (std::vector<int32_t>{3, 1}));
    ASSERT_EQ(line->m_item->transform()->childCount(), 2);
    // Design y grows downwards: the second row sits 44 lower.
    EXPECT_EQ(line->m_item->transform()->GetChild(0)->localPosition(), Vector3(-298, -19, -10));
    EXPECT_EQ(line->m_item->transform()->GetChild(1)->localPosition(), Vector3(-298, -63, -10));

    // No drops: the line stays hidden.
    const Ref<cDuelResultView> none =
        MakeRef<cDuelResultView>(nullptr, std::make_shared<Tovrin1::Network::EndMissionResponse>());
    const Obj<GameObject> other = Child("RareDrop", nullptr);
    const Obj<mbPanel2Parts> empty = other->AddComponent<mbPanel2Parts>();
    // This line has no item or title object, so an empty reply has to hide the line before those
    // parts are used.
    none->setupPanel2_RareDrop(empty);
    EXPECT_FALSE(other->activeSelf());
}

// Yields once before it throws, so the exception comes out of a later frame of the script loop and
// not out of the call that starts the coroutine.
IEnumerator Throws() {
    co_yield nullptr;
    throw std::runtime_error("panel data");
}
// At file scope because the coroutine has no parameter to report through; the test sets it back to
// false before it starts the run.
bool s_reached = false;
// Waits for the failing sequence as a nested one. The line after the wait would be reached if the
// exception were swallowed in the inner sequence alone.
IEnumerator Outer() {
    co_yield Throws();
    s_reached = true;
}

TEST_F(cDuelResultViewTest, ANestedSequenceThatThrowsEndsTheGuardedRun) {
    const Obj<TavroEngine::ScriptBehaviour> host =
        GameObject::Create(System::String(u"Duel"))->AddComponent<TavroEngine::ScriptBehaviour>();
    bool ended = false;
    s_reached = false;
    // The callback is the one sign that the run is over, and it has to come after an exception
    // too; a view that waits for it would otherwise stay busy for good.
    host->StartCoroutine(RunGuarded(Outer(), "test", [&] { ended = true; }));
    // The failure needs a frame or two for the yield and the nested step, and five frames leave
    // room for that.
    for (int i = 0; i < 5; ++i)
        Step(1.0 / 60.0);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(s_reached) << "the rest of the chain does not run";
}

} // namespace
} // namespace Tovrin1::Duel
