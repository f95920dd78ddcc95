// The mission result panels and their experience rows, run one after another by a test driver that stands in for
// the duel's result view: each panel is made, stepped frame by frame (1/60 s) until it reports done, and destroyed.
// Taps come from the headless platform's input file.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/utility/PlayerPrefs.h"
#include "engine/audio/api/Audio.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/result/mbPanel2Parts.h"
#include "game/gui3d/result/mbResultPanel4.h"
#include "game/gui3d/result/mbResultPanels.h"
#include "game/data/model/EventRows.h"
#include "game/data/model/ReplyValue.h"
#include "game/data/session/gv.h"
#include "game/mission/cMissionEndBridge.h"
#include "game/model/cBattleParam.h"
#include "game/network/MissionResponses.h"
#include "game/sys/cDebugSetting.h"
#include "game/model/cPlayerWealth.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"
#include "game/sys/cSe.h"
#include "game/uikit/Localization.h"
#include "tests/game/gui3d/OfflineSound.h"
#include "tests/game/sys/Gui3DTestSupport.h"
#include "tests/game/sys/ScriptedInput.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

namespace ResultPanelsTests {

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::GM::cBattleParam;
using Tovrin1::Sys::cMisc;
using Tovrin1::Sys::eOriginIs;

constexpr double kFrame = 1.0 / 60;

// The localisation tables read the chosen language from the preference store.
std::string s_Language;
// Stands in for the preference store with one string. While no language is saved, getString
// answers false and leaves the output untouched, as for a missing key. The store is a function
// static, so the pointer given to PlayerPrefs stays valid between tests.
PlayerPrefs::Store& Prefs() {
    static PlayerPrefs::Store store = [] {
        PlayerPrefs::Store s;
        s.getString = [](const char*, std::string* value) { return !s_Language.empty() && (*value = s_Language, true); };
        s.setString = [](const char*, const char* value) { return s_Language = value, true; };
        return s;
    }();
    return store;
}

// The position is set after the parent, so it counts in the parent's space. Setting it first would
// leave the result to whatever reparenting does to the local position.
Obj<GameObject> Child(const char* name, const Obj<GameObject>& parent, Vector3 at = Vector3(0, 0, 0)) {
    Obj<GameObject> obj = GameObject::Create(System::String::FromUTF8(name));
    obj->transform()->set_parent(parent->transform());
    obj->transform()->set_localPosition(at);
    return obj;
}

// Fixture shared by the panel and row tests. It supplies a test font, scripted taps and empty
// battle results, and steps time by whole frames, so durations can be compared as counts of 1/60 s
// instead of real time.
class ResultPanelsTest : public Gui3DTests::Gui3DTest {
protected:
    void SetUp() override {
        Gui3DTest::SetUp();
        ASSERT_TRUE(Gui3DTests::InstallTestFont());
        ASSERT_TRUE(m_Input.Start(m_Temp.Path()));
        cBattleParam::Reset();
        Tovrin1::GM::cPlayerWealth::setup();
        // The string is a global that the store writes to, so a language chosen in an earlier test
        // would otherwise still be read here. It is emptied before the store is handed over.
        s_Language.clear();
        PlayerPrefs::SetStore(&Prefs());
        Tovrin1::Sys::cResources::Setup(); // the atlases look for their prefabs
    }
    void TearDown() override {
        // Everything set up above is static and is taken down before the base fixture ends; the
        // localisation tables are cleared too, since some tests load their own.
        Tovrin1::Sys::cResources::Remove();
        Localization::Clear();
        PlayerPrefs::SetStore(nullptr);
        Tovrin1::GM::cPlayerWealth::remove();
        cBattleParam::Reset();
        m_Input.Stop();
        Gui3DTests::UninstallTestFont();
        Gui3DTest::TearDown();
    }

    // One frame of 1/60 s: the clocks, the frame's input, then the behaviours and coroutines, then the sound
    // service's frame step (as the game manager runs it).
    void Step() {
        AdvanceTime(kFrame);
        m_Input.Deliver();
        Frame(1, kFrame);
        Tovrin1::Sys::cSe::Update();
        // Test time is counted from the steps taken. StepUntil returns differences of this value,
        // which makes its results repeatable whatever the machine's speed.
        m_Time += kFrame;
    }
    // Steps until `done` answers true, at most `limit` frames; the seconds it took.
    double StepUntil(const std::function<bool()>& done, int limit = 600) {
        // The condition is checked before each step, so a condition that already holds gives 0 s.
        // Reaching the limit is not a failure here (600 frames are 10 s), so callers check the
        // condition again afterwards. A condition that is always false simply runs `limit` frames.
        const double start = m_Time;
        for (int i = 0; i < limit && !done(); ++i)
            Step();
        return m_Time - start;
    }
    // A tap released in the frame `frames` frames from now.
    void TapIn(int frames) {
        // m_Input.frame() is the next frame to be delivered, hence the - 1. With frame() at 5,
        // TapIn(10) puts the tap in frame 14, which the tenth Step from now delivers; TapIn(1)
        // would hit the very next Step.
        const int64_t at = m_Input.frame() + frames - 1;
        ASSERT_TRUE(m_Input.Load(GameSysTests::ScriptedInput::Tap(at, 0, 0)));
    }

    // The player's row with its prefab objects; `wake` activates it (its values are read then).
    Obj<mbPanel2Parts> PlayerRow(const Obj<GameObject>& parent, bool wake = true) {
        Obj<GameObject> row = Child("PlayerExp", parent);
        // The row is made inactive before the component is added, so the component does not wake
        // until its object links are set. Activating it first would let it read its values with
        // every link still null.
        row->SetActive(false);
        Obj<mbPanel2Parts> parts = row->AddComponent<mbPanel2Parts>();
        parts->m_Lv = Child("Lv", row, Vector3(100, 10, 0));
        parts->m_LvPlus = Child("LvPlus", row);
        // The height of 42 is the resting place the level-up pop must come back to, and the
        // background's (20, -30) is the place the gauge is aligned with. Non-zero values make a
        // missed restore visible.
        parts->m_LevelUp = Child("LevelUp", row, Vector3(0, 42, 0));
        parts->m_GaugeEf = Child("GaugeEf", row);
        parts->m_GaugeBg = Child("GaugeBg", row, Vector3(20, -30, 0));
        parts->m_Gauge = Child("Gauge", row);
        if (wake)
            row->SetActive(true);
        return parts;
    }
    // Experience is given as running totals: Need is the total at which the level begins, Next the
    // total at which the following one begins. The gauge shows (exp - need) / (next - need), so
    // 150, 100, 200 gives 50 / 100 = 0.5. A Next of 0 or less means there is no further level.
    static void Experience(int64_t prevLv, int64_t nowLv, int64_t prevExp, int64_t prevNeed, int64_t prevNext,
                           int64_t nowExp, int64_t nowNeed, int64_t nowNext) {
        auto& r = cBattleParam::instance()->result;
        r.preLevel = prevLv;
        r.level = nowLv;
        r.preExp = prevExp;
        r.preNeedExp = prevNeed;
        r.preNextExp = prevNext;
        r.exp = nowExp;
        r.currentNeedExp = nowNeed;
        r.nextExp = nowNext;
    }
    // The gauge is drawn by scaling the bar in x, so this scale is the shown ratio from 0 to 1.
    static float GaugeScale(const Obj<mbPanel2Parts>& row) { return row->m_Gauge->transform()->localScale().x; }

    GameSysTests::ScriptedInput m_Input;
    TempDirectory m_Temp;
    double m_Time = 0;
};

TEST_F(ResultPanelsTest, TheGaugeKeepsItsLeftEndOnTheBackground) {
    Obj<GameObject> root = GameObject::Create(u"Row");
    Obj<GameObject> bg = Child("Bg", root, Vector3(20, -30, 5));
    Obj<GameObject> bar = Child("Bar", root);
    const struct {
        float r, x, scale;
    } cases[] = {{1, 20, 1}, {0.5f, 20 - 56, 0.5f}, {0, 20 - 112, 0}, {2, 20, 1}, {-1, 20 - 112, 0}};
    for (const auto& c : cases) {
        mbPanelPartsBase::setExpGauge(bar, bg, c.r);
        EXPECT_FLOAT_EQ(bar->transform()->localPosition().x, c.x) << c.r;
        EXPECT_FLOAT_EQ(bar->transform()->localPosition().y, -30) << c.r;
        // The depth is fixed at -1 and does not follow the background, which is why the background
        // was given z 5.
        EXPECT_FLOAT_EQ(bar->transform()->localPosition().z, -1) << c.r;
        EXPECT_FLOAT_EQ(bar->transform()->localScale().x, c.scale) << c.r;
    }
    mbPanelPartsBase::setExpGauge(nullptr, bg, 0.5f); // nothing to place

    Obj<GameObject> old = Child("Caption", root, Vector3(7, 8, 9));
    old->transform()->set_localScale(Vector3(2, 2, 1));
    Obj<GameObject> made = mbPanelPartsBase::changeText(old, 18, u"12", eOriginIs::RIGHT_MIDDLE);
    // The replaced object goes away with the frame, not within the call. After that its handle
    // compares equal to null even though the variable was not touched.
    Frame();
    EXPECT_EQ(old, nullptr) << "the replaced object is destroyed";
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name().ToUTF8(), "Caption");
    // The new text takes over name, parent, position and scale. A caller can therefore swap a text
    // repeatedly without placing it again, but it must keep the returned object, since the old
    // handle is dead.
    EXPECT_EQ(made->transform()->parent(), root->transform());
    EXPECT_EQ(made->transform()->localPosition(), Vector3(7, 8, 9));
    EXPECT_EQ(made->transform()->localScale(), Vector3(2, 2, 1));
}

TEST_F(ResultPanelsTest, ThePlayerRowCountsEachLevelUpAndShowsTheRefillNoticeOnce) {
    // Both ends show half a gauge: (150 - 100) / (200 - 100) and (450 - 400) / (500 - 400). In
    // between the row has to fill up twice, once for each of levels 13 and 14.
    Experience(12, 14, 150, 100, 200, 450, 400, 500);
    Obj<GameObject> panel = GameObject::Create(u"Panel");
    Obj<mbPanel2Parts> row = PlayerRow(panel);
    EXPECT_EQ(row->levelText().ToUTF8(), "12");
    EXPECT_FLOAT_EQ(GaugeScale(row), 0.5f) << "the gauge starts at the old ratio";
    EXPECT_FALSE(row->m_LvPlus->activeSelf());

    std::vector<std::string> shown{"12/"};
    Obj<GameObject> notice;
    // The condition doubles as a recorder: it is called before every step and notes each change of
    // the level and plus texts, including the state in which End first answers true. A level that
    // was skipped or shown twice would change the list.
    StepUntil([&] {
        const std::string now = row->levelText().ToUTF8() + "/" + row->plusText().ToUTF8();
        if (now != shown.back())
            shown.push_back(now);
        // Keeps the first notice object seen. Comparing it with the row's link at the end shows
        // that the second level-up did not make another one.
        if (row->m_fullUpGas != nullptr && notice == nullptr)
            notice = row->m_fullUpGas;
        return row->End();
    });
    ASSERT_TRUE(row->End());
    EXPECT_EQ(shown, (std::vector<std::string>{"12/", "13/[c#6CF0E8]+1", "14/[c#6CF0E8]+2"}));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(row->m_fullUpGas, notice) << "made at the first level-up only";
    EXPECT_EQ(notice->name().ToUTF8(), "FullUpGas");
    EXPECT_TRUE(row->m_LvPlus->activeSelf());
    // The fill advances by whole frames, so its end value may miss 0.5 by part of a frame's step.
    EXPECT_NEAR(GaugeScale(row), 0.5f, 0.02f) << "the last fill stops at the new ratio";
    EXPECT_FALSE(row->m_GaugeEf->activeSelf()) << "the blink ends hidden";
    EXPECT_FLOAT_EQ(row->m_LevelUp->transform()->localPosition().y, 42) << "the pop ends at rest";
}

TEST_F(ResultPanelsTest, RowsWithoutANextLevelEndFullAndSkippingFinishesWithinFrames) {
    Obj<GameObject> panel = GameObject::Create(u"Panel");
    // No next level before the mission; no next level after it without a level change.
    const struct {
        int64_t prevLv, nowLv, prevNext, nowNext;
    } atOnce[] = {{5, 5, 0, 0}, {5, 6, 0, 900}, {5, 5, 200, 0}, {5, 5, 200, -1}};
    // Each case must be finished as soon as the row wakes, without a single step. The second one
    // shows that a missing next level before the mission is enough by itself, even with a level
    // change; the last one shows that -1 counts as missing just like 0.
    for (const auto& c : atOnce) {
        Experience(c.prevLv, c.nowLv, 150, 100, c.prevNext, 150, 100, c.nowNext);
        Obj<mbPanel2Parts> row = PlayerRow(panel);
        EXPECT_TRUE(row->End()) << c.prevNext << " " << c.nowNext;
        EXPECT_FLOAT_EQ(GaugeScale(row), 1) << c.prevNext << " " << c.nowNext;
    }

    // A level-up into the last level: the final fill runs to a full gauge.
    Experience(5, 6, 150, 100, 200, 300, 200, 0);
    Obj<mbPanel2Parts> last = PlayerRow(panel);
    // Here the level changes, so the row may not end at once although nothing follows level 6. It
    // fills from 0.5 to the level-up and then runs its final fill to 1.
    EXPECT_FALSE(last->End());
    StepUntil([&] { return last->End(); });
    EXPECT_TRUE(last->End());
    EXPECT_NEAR(GaugeScale(last), 1, kFrame);

    // Skip set during the first fill: every level-up still happens, End within a few frames.
    Experience(12, 14, 150, 100, 200, 450, 400, 500);
    Obj<mbPanel2Parts> skipped = PlayerRow(panel);
    // 20 frames are a third of a second, which is still inside the first fill, so both level-ups
    // lie ahead when skipping starts.
    StepUntil([] { return false; }, 20);
    skipped->set_Skip(true);
    const double took = StepUntil([&] { return skipped->End(); });
    EXPECT_TRUE(skipped->End());
    // Skipping speeds the steps up but does not leave them out, so a few frames remain. The 1e-9
    // absorbs rounding from adding up 1/60 repeatedly.
    EXPECT_LE(took, 5 * kFrame + 1e-9);
    EXPECT_EQ(skipped->levelText().ToUTF8(), "14");
    EXPECT_EQ(skipped->plusText().ToUTF8(), "[c#6CF0E8]+2");
}

// Slots run from 0 to 3 and are read from the number in the object's name. A number beyond them,
// as in OrbiumParts4, and a name without one both fall back to slot 0.
TEST_F(ResultPanelsTest, OrbiumRowsReadTheirSlotByNameAndEndWithoutGrowthData) {
    const struct {
        const char* name;
        int32_t slot;
    } names[] = {{"OrbiumParts0", 0}, {"OrbiumParts1", 1}, {"OrbiumParts3", 3}, {"OrbiumParts4", 0}, {"Other", 0}};
    for (const auto& n : names)
        EXPECT_EQ(mbPanel3Parts::SlotOf(n.name), n.slot) << n.name;

    auto weapon = std::make_shared<Tovrin1::GM::cWeapon>(3);
    // The id "orb-7" ties three places together: the orbium in the weapon's slot, its entry in the
    // results and its entry in the start values. Without the matching start entry the row has
    // nothing to grow from and ends at once, as the last check shows.
    auto orbium = std::make_shared<Tovrin1::GM::cOrbium>(7);
    orbium->setStrId("orb-7");
    weapon->setOrbium(1, orbium);
    Tovrin1::GM::cPlayerWealth::Instance()->CurrentWeapon = weapon;
    auto& result = cBattleParam::instance()->result;
    // The new ratio follows from the last values: 350 lies between 300 and 500, so the gauge ends
    // at (350 - 300) / (500 - 300) = 0.25, with the level going from 3 to 4.
    result.orbiumParams.push_back({"orb-7", "7", "", 3, 0, 0, 100, 4, 350, 500, 300});
    cBattleParam::instance()->startParams.Orbium.push_back({"orb-7", 3, 250, 300, 0});

    Obj<GameObject> panel = GameObject::Create(u"Panel");
    // Builds a row the way PlayerRow does, inactive until its links are set. The name has to be in
    // place before activation too, because it decides which slot the row shows.
    auto make = [&](const char* name) {
        Obj<GameObject> obj = Child(name, panel);
        obj->SetActive(false);
        Obj<mbPanel3Parts> row = obj->AddComponent<mbPanel3Parts>();
        row->m_Icon = Child("Icon", obj);
        row->m_Lv = Child("Lv", obj);
        row->m_LvPlus = Child("LvPlus", obj);
        row->m_GaugeBg = Child("GaugeBg", obj);
        row->m_Gauge = Child("Gauge", obj);
        obj->SetActive(true);
        return row;
    };
    Obj<mbPanel3Parts> empty = make("OrbiumParts2");
    EXPECT_TRUE(empty->End()) << "an empty slot ends at once";
    EXPECT_EQ(empty->slot(), 2);

    Obj<mbPanel3Parts> row = make("OrbiumParts1");
    EXPECT_FALSE(row->End());
    EXPECT_EQ(row->levelText().ToUTF8(), "Lv: 3");
    // Stopping the loop sound mutes the row but must not halt it: the fill goes on to level 4
    // afterwards.
    row->StopLoopSe();
    EXPECT_TRUE(row->m_mute);
    StepUntil([&] { return row->End(); });
    EXPECT_EQ(row->levelText().ToUTF8(), "Lv: 4");
    EXPECT_EQ(row->plusText().ToUTF8(), "[c#6CF0E8]+1");
    EXPECT_FLOAT_EQ(row->m_Gauge->transform()->localScale().x, 0.25f) << "set exactly to the new ratio";

    cBattleParam::instance()->startParams.Orbium.clear();
    EXPECT_TRUE(make("OrbiumParts1")->End()) << "no start values for the orbium";
}

// --- The panels under the test driver ---

// A rank row whose object carries a plane of its own material, so its tint can be read.
Obj<mbRankBarParts> RankRow(const Obj<GameObject>& parent, int index) {
    Obj<GameObject> row = Child(("Row" + std::to_string(index)).c_str(), parent);
    Obj<GameObject> plane = cMisc::GenerateColorPlane(10, 10, eOriginIs::CENTER);
    plane->transform()->set_parent(row->transform());
    return row->AddComponent<mbRankBarParts>();
}

float RowAlpha(const Obj<mbRankBarParts>& row) {
    return row->transform()->GetChild(0)->GetComponent<TavroEngine::Renderer>()->material()->color().a;
}

// The time covers the final wait for the panel to be done. Steps taken before it, such as the
// paging through the ranking window, are not part of it.
struct Shown {
    std::string panel;
    double doneAfter;
};

TEST_F(ResultPanelsTest, TheDriverRunsThePanelsOneAfterAnotherUntilEachIsDone) {
    Experience(12, 14, 150, 100, 200, 450, 400, 500);
    cBattleParam::instance()->result.clearRank = Tovrin1::GM::ClearRank::S;
    ASSERT_TRUE(Localization::LoadCSV("KEY,English\nRanking_Result_Up,UP {0}\nRanking_Result_Down,DOWN {0}\n"));
    Localization::set_language("English");

    Obj<GameObject> headerObj = GameObject::Create(u"ResultPanel0");
    Obj<mbResultPanel0> header = headerObj->AddComponent<mbResultPanel0>();
    header->m_ahead = Child("Ahead", headerObj);
    header->setAheadVisible(false);

    // Kept outside the factories so that the rows can still be examined after the rank panel's
    // factory has returned.
    std::vector<Obj<mbRankBarParts>> rows;
    // Each entry is a factory, not a finished panel. Behaviours run from the moment they exist, so
    // building all panels up front would let them play at the same time. A factory gives back the
    // object to destroy and the question whether the panel is done.
    std::vector<std::pair<std::string, std::function<std::pair<Obj<GameObject>, std::function<bool()>>()>>> panels = {
        {"growth",
         [&] {
             Obj<GameObject> obj = GameObject::Create(u"Growth");
             Obj<mbResultGrowth> growth = obj->AddComponent<mbResultGrowth>();
             growth->m_PlayerExp = PlayerRow(obj);
             return std::make_pair(obj, std::function<bool()>([growth] { return growth->m_DoneAll; }));
         }},
        {"rank",
         [&] {
             Obj<GameObject> obj = GameObject::Create(u"Rank");
             Obj<mbResultPanel1> rank = obj->AddComponent<mbResultPanel1>();
             rank->m_ss = MakeRef<System::Array<Obj<mbRankBarParts>>>(5);
             for (int i = 0; i < 5; ++i)
                 rows.push_back((*rank->m_ss)[i] = RankRow(obj, i));
             return std::make_pair(obj, std::function<bool()>([rank] { return rank->m_DoneAll; }));
         }},
        {"mission",
         [&] {
             Obj<GameObject> obj = GameObject::Create(u"Panel2");
             Obj<mbResultPanel2> timed = obj->AddComponent<mbResultPanel2>();
             return std::make_pair(obj, std::function<bool()>([timed] { return timed->m_DoneAll; }));
         }},
        {"treasure",
         [&] {
             Obj<GameObject> obj = GameObject::Create(u"Treasure");
             Obj<mbResultTreasure> timed = obj->AddComponent<mbResultTreasure>();
             return std::make_pair(obj, std::function<bool()>([timed] { return timed->m_DoneAll; }));
         }},
        {"ranking",
         [&] {
             Obj<GameObject> obj = GameObject::Create(u"ResultPanel4");
             Obj<mbResultPanel4> ranking = obj->AddComponent<mbResultPanel4>();
             ranking->SetPanel0(header);
             // A smaller number is a better rank: going from 120 to 80 reads as "UP 40".
             ranking->m_PrevRank = 120;
             ranking->m_NowRank = 80;
             return std::make_pair(obj, std::function<bool()>([ranking] { return !ranking->IsBusy(); }));
         }},
    };

    std::vector<Shown> shown;
    for (auto& [name, make] : panels) {
        auto [obj, done] = make();
        if (name == "ranking") {
            Obj<mbResultPanel4> ranking = obj->GetComponent<mbResultPanel4>();
            EXPECT_EQ(mbResultPanel4::RankChangeText(ranking->m_PrevRank, ranking->m_NowRank).ToUTF8(), "UP 40");
            // One frame lets the new window start and build its points page before it is examined.
            Step();
            EXPECT_NE(ranking->m_Panel1, nullptr) << "the points page first";
            // Taps are ignored until the window raises this flag, so a tap sent earlier would be
            // lost and the page counts below would be off by one.
            StepUntil([&] { return ranking->m_ShowAhead; });
            EXPECT_TRUE(header->m_ahead->activeSelf()) << "the indicator shows once taps count";
            // TapIn(2) places the tap in the second of the two Steps that follow, so each pass
            // consumes exactly one tap and turns exactly one page. The window stays busy through
            // both reward pages.
            for (int page = 1; page <= 2; ++page) {
                TapIn(2);
                Step();
                Step();
                EXPECT_EQ(ranking->m_Pages, page);
                EXPECT_NE(ranking->m_Panel2, nullptr) << page;
                EXPECT_EQ(ranking->m_Panel1, nullptr) << "the points page goes with the first tap";
                EXPECT_TRUE(ranking->IsBusy());
            }
            // The third tap closes the window. It is delivered while StepUntil below waits for the
            // panel to be done.
            TapIn(2);
        }
        const double took = StepUntil(done);
        ASSERT_TRUE(done()) << name;
        shown.push_back({name, took});
        if (name == "rank") {
            for (const auto& row : rows)
                EXPECT_FLOAT_EQ(RowAlpha(row), 1) << "every row has faded in";
        }
        // Destroy takes effect with the frame, hence the extra Step: the next panel is made after
        // this one has gone.
        TavroEngine::Object::Destroy(obj);
        Step();
    }
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_GT(shown[0].doneAfter, 2.0) << "growth: two levels filled";
    // Each of the rank panel's waits ends in the first frame past it.
    EXPECT_NEAR(shown[1].doneAfter, 4.5, 5 * kFrame) << "rank: five rows";
    // A timed panel is done after one second by itself. The margin allows for starting and ending
    // on whole frames.
    EXPECT_NEAR(shown[2].doneAfter, 1.0, 2 * kFrame);
    EXPECT_NEAR(shown[3].doneAfter, 1.0, 2 * kFrame);
}

TEST_F(ResultPanelsTest, EarlyTapsFinishThePanelsAtOnce) {
    // Rank panel: a tap in the first second shows every row fully and is done.
    Obj<GameObject> rankObj = GameObject::Create(u"Rank");
    Obj<mbResultPanel1> rank = rankObj->AddComponent<mbResultPanel1>();
    rank->m_ss = MakeRef<System::Array<Obj<mbRankBarParts>>>(3);
    for (int i = 0; i < 3; ++i)
        (*rank->m_ss)[i] = RankRow(rankObj, i);
    // The first frame hides the rows. Without it the alpha would still be the plane's own, and the
    // tap would have nothing to reveal.
    Step();
    EXPECT_FLOAT_EQ(RowAlpha((*rank->m_ss)[0]), 0) << "rows start hidden";
    TapIn(10);
    const double took = StepUntil([&] { return rank->m_DoneAll; });
    // The panel has to react in the very frame of the tap: ten steps, far less than its first
    // interval of one second. The tolerance covers rounding alone, not a late frame.
    EXPECT_NEAR(took, 10 * kFrame, 1e-6);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(RowAlpha((*rank->m_ss)[i]), 1) << i;

    // Growth panel: done and skipped in the tap's frame; the rows finish in the following frames.
    Experience(12, 14, 150, 100, 200, 450, 400, 500);
    Obj<GameObject> growthObj = GameObject::Create(u"Growth");
    Obj<mbResultGrowth> growth = growthObj->AddComponent<mbResultGrowth>();
    growth->m_PlayerExp = PlayerRow(growthObj);
    growth->m_Orbiums = MakeRef<System::Array<Obj<mbPanel3Parts>>>(2); // missing rows are ignored
    // Half a second in, the first level is still filling. The panel reports done right away while
    // its row still has work left, so whoever waits for the panel must not take the rows' final
    // values as reached.
    TapIn(30);
    StepUntil([&] { return growth->m_DoneAll; });
    EXPECT_TRUE(growth->m_Skipped);
    EXPECT_FALSE(growth->m_PlayerExp->End()) << "the rows are still filling";
    // The tap is handed down to the row as its skip flag, and the row then finishes by itself
    // within five frames, level-ups included.
    EXPECT_TRUE(growth->m_PlayerExp->Skip());
    EXPECT_LE(StepUntil([&] { return growth->m_PlayerExp->End(); }), 5 * kFrame + 1e-9);

    // A timed panel with a tap.
    Obj<mbResultPanel3> timed = GameObject::Create(u"Panel3")->AddComponent<mbResultPanel3>();
    // The tap cuts the one-second wait short in its own frame, the fifth.
    TapIn(5);
    EXPECT_NEAR(StepUntil([&] { return timed->m_DoneAll; }), 5 * kFrame, 1e-6);
}

// The rank panel's sounds heard on the offline output: the row sound for rows before the second-to-last (an
// inactive row keeps its slot silently and untinted), the clear rank's sound for the last row.
TEST_F(ResultPanelsTest, RowsSoundUntilTheSecondToLastAndTheLastRowSoundsTheClearRank) {
    Gui3DTests::OfflineSound sound;
    sound.Start();
    // The levels are distinct powers of two, so sums are exact in float and tell which clips were
    // played and how often: three row sounds and the S sound give 3 / 64 + 0.5 = 0.546875.
    constexpr float kRow = 1.0f / 64;
    const float rankLevel[] = {0.5f, 0.25f, 0.125f, 0.0625f}; // S, A, B, any other
    // Clip 0 is the row sound; clips 1 to 4 belong to the ranks S, A, B and any other, in that
    // order, which is why the loop stores at i + 1.
    auto clips = MakeRef<System::Array<Obj<TavroEngine::AudioClip>>>(5);
    (*clips)[0] = sound.NewClip("row", kRow);
    for (int i = 0; i < 4; ++i)
        (*clips)[i + 1] = sound.NewClip(("rank" + std::to_string(i)).c_str(), rankLevel[i]);

    using Tovrin1::GM::ClearRank;
    // With five rows, indexes 0 to 2 play the row sound, index 3 is silent and index 4 plays the
    // rank's sound. Deactivating index 1 takes one row sound away. With a single row there is just
    // the rank's sound; C and None share the last clip.
    const struct {
        ClearRank rank;
        int rows;
        int inactive; // index of an inactive row, or -1
        float heard;
    } cases[] = {{ClearRank::S, 5, -1, 3 * kRow + 0.5f},  {ClearRank::A, 5, 1, 2 * kRow + 0.25f},
                 {ClearRank::B, 3, -1, kRow + 0.125f},     {ClearRank::C, 3, -1, kRow + 0.0625f},
                 {ClearRank::None, 1, -1, 0.0625f}};
    for (const auto& c : cases) {
        cBattleParam::instance()->result.clearRank = c.rank;
        Obj<GameObject> obj = GameObject::Create(u"Rank");
        Obj<mbResultPanel1> rank = obj->AddComponent<mbResultPanel1>();
        rank->m_Se = clips;
        rank->m_ss = MakeRef<System::Array<Obj<mbRankBarParts>>>(c.rows);
        for (int i = 0; i < c.rows; ++i)
            (*rank->m_ss)[i] = RankRow(obj, i);
        // Done before the first Step, so the panel meets the row as inactive from its start.
        if (c.inactive >= 0)
            (*rank->m_ss)[c.inactive]->gameObject()->SetActive(false);
        // The heard level adds up over all cases, so each case is measured as a difference.
        const float before = sound.Heard();
        const double took = StepUntil([&] { return rank->m_DoneAll; });
        EXPECT_NEAR(sound.Heard() - before, c.heard, 1e-6) << int(c.rank) << " with " << c.rows << " rows";
        // The waits are 1 s at the start, 0.5 s for each row but two, and 2 s at the end: five
        // rows take 1 + 1.5 + 2 = 4.5 s, three take 3.5 s and one takes 2 s. An inactive row still
        // costs its half second. Each wait may overrun by a frame, and five rows make five waits,
        // hence the margin.
        EXPECT_NEAR(took, c.rows == 1 ? 2.0 : 1.0 + 0.5 * (c.rows - 2) + 2.0, 5 * kFrame);
        if (c.inactive >= 0) {
            (*rank->m_ss)[c.inactive]->gameObject()->SetActive(true);
            EXPECT_FLOAT_EQ(RowAlpha((*rank->m_ss)[c.inactive]), 1) << "never tinted";
        }
        TavroEngine::Object::Destroy(obj);
        Step();
    }
    sound.Stop();
}

TEST_F(ResultPanelsTest, ARankPanelWithoutRowsIsDoneAtOnceAndSaysWhy) {
    // Has to exist before the panel runs, since the message is written during its first frame.
    LogCapture log;
    Obj<mbResultPanel1> rank = GameObject::Create(u"Rank")->AddComponent<mbResultPanel1>();
    Step();
    EXPECT_TRUE(rank->m_DoneAll);
    EXPECT_TRUE(log.Contains("links no rows"));
    // A linked list without rows runs its steps: done when the first interval is over.
    Obj<mbResultPanel1> empty = GameObject::Create(u"Empty")->AddComponent<mbResultPanel1>();
    // An array of length 0 is not the same as no array. The missing one ends the panel in the
    // first frame with a log line; the empty one goes through the first one-second interval as
    // usual.
    empty->m_ss = MakeRef<System::Array<Obj<mbRankBarParts>>>(0);
    Step();
    EXPECT_FALSE(empty->m_DoneAll) << "an empty row list is done only after the first interval";
    // Starts at one frame because a Step has already been taken. The 3 s bound keeps a panel that
    // never finishes from hanging the test.
    double took = kFrame;
    while (!empty->m_DoneAll && took < 3) {
        Step();
        took += kFrame;
    }
    EXPECT_NEAR(took, 1.0, 3 * kFrame);
}

TEST_F(ResultPanelsTest, TheRankingWindowReadsTheRepliesPointsAndRewardsPageByPage) {
    ASSERT_TRUE(Localization::LoadCSV("KEY,English\nRanking_Result_Up,UP {0}\nRanking_Result_Down,DOWN {0}\n"
                                      "Reward_Bike,BIKE\n"));
    Localization::set_language("English");
    // A change is worded only when both ranks are known and differ. Equal ranks give an empty
    // text, and so does an earlier rank of 0 or below, which is no rank to compare with.
    const struct {
        int64_t before, after;
        const char* text;
    } ranks[] = {{120, 80, "UP 40"}, {80, 120, "DOWN 40"}, {50, 50, ""}, {0, 5, ""}, {-3, 5, ""}};
    for (const auto& r : ranks)
        EXPECT_EQ(mbResultPanel4::RankChangeText(r.before, r.after).ToUTF8(), r.text) << r.before << " " << r.after;

    using Tovrin1::Network::EndMissionResponse;
    // The debug switch, the event info with IsRanking, the banner id and the reply together are
    // what the window reads at its start, so all of them are set before it is created.
    Tovrin1_Debug::cDebugSetting::set_isQRTMenu(true);
    gv::Create().EventInfoData = std::make_shared<Tovrin1::Model::EventInfo>();
    gv::Instance()->EventInfoData->IsRanking = true;
    cBattleParam::instance()->result.eventBannerId = 7;
    auto res = std::make_shared<EndMissionResponse>();
    res->EventMissionGetScore = 500;
    res->AfterEventScore = 9000;
    res->BeforeEventRank = 80;
    res->AfterEventRank = 120;
    res->EventCommonRewards = std::make_shared<std::vector<EndMissionResponse::EventReward>>(2);
    ReplyValue item;
    std::string error;
    // The reward goes through the real reply parser, so the window gets it in the form a server
    // reply has. item_name is a localisation key that the table above turns into "BIKE"; the asset
    // bundle name becomes the icon.
    ASSERT_TRUE(ParseReplyJson(R"({"item_id": "2", "item_type": 5, "item_name": "Reward_Bike",
        "item_asset_bundle_name": "iBike0002", "item_rarity": 3, "item_count": 3})", item, error)) << error;
    (*res->EventCommonRewards)[0].EventRewardThreshold = 5000;
    (*res->EventCommonRewards)[0].EventRewardInformationDataList.emplace_back(*item.AsMap());
    (*res->EventCommonRewards)[1].EventRewardThreshold = 9000; // no information: the previous reward's stays
    // The bridge and the test share this reply, so emptying its reward list later changes what the
    // second window reads without setting it again.
    cMissionEndBridge::endMissionRes = res;

    Obj<mbResultPanel4> ranking = GameObject::Create(u"ResultPanel4")->AddComponent<mbResultPanel4>();
    Step();
    EXPECT_EQ(ranking->m_BannerId, 7);
    EXPECT_EQ(ranking->m_RankPoint, 500);
    EXPECT_EQ(ranking->m_TotalRankPoint, 9000);
    EXPECT_EQ(ranking->m_PrevRank, 80);
    EXPECT_EQ(ranking->m_NowRank, 120);
    EXPECT_FALSE(ranking->m_BonusTime);
    EXPECT_EQ(ranking->m_RewardCount, 2);
    // The tap falls in frame 10 and the run stops at frame 20, a third of a second in. A page
    // count still at 0 shows that the tap was dropped, not saved up until taps count.
    TapIn(10);
    StepUntil([] { return false; }, 20);
    EXPECT_EQ(ranking->m_Pages, 0) << "taps in the first second are ignored";
    StepUntil([&] { return ranking->m_ShowAhead; });

    TapIn(2);
    StepUntil([] { return false; }, 2);
    EXPECT_EQ(ranking->m_RewardPoint, 5000);
    EXPECT_EQ(ranking->m_RewardIcon.ToUTF8(), "iBike0002");
    EXPECT_EQ(ranking->m_RewardName.ToUTF8(), "BIKE");
    EXPECT_EQ(ranking->m_RewardNum, 3);
    TapIn(2);
    StepUntil([] { return false; }, 2);
    // The second reward carries a threshold but no item, so the points move on to 9000 while the
    // name from the first page stays.
    EXPECT_EQ(ranking->m_RewardPoint, 9000);
    EXPECT_EQ(ranking->m_RewardName.ToUTF8(), "BIKE");
    EXPECT_TRUE(ranking->IsBusy());
    // Two rewards mean two pages after the points page; the tap on the last one ends the window.
    TapIn(2);
    StepUntil([] { return false; }, 2);
    EXPECT_FALSE(ranking->IsBusy());

    // No rewards: the first accepted tap ends the window.
    res->EventCommonRewards->clear();
    Obj<mbResultPanel4> empty = GameObject::Create(u"ResultPanel4")->AddComponent<mbResultPanel4>();
    Step();
    EXPECT_EQ(empty->m_RewardCount, 0);
    // Without rewards there is no icon to wait for, so the flag must already be set; otherwise the
    // window would wait for a load nobody started.
    EXPECT_TRUE(empty->m_IconLoaded);
    StepUntil([&] { return empty->m_ShowAhead; });
    TapIn(2);
    StepUntil([] { return false; }, 2);
    EXPECT_FALSE(empty->IsBusy());
    EXPECT_EQ(empty->m_Panel2, nullptr) << "no reward page was shown";

    // The fixture's TearDown does not touch these three statics, so the test restores them itself.
    // Left in place, they would put a ranking reply into the windows of later tests.
    cMissionEndBridge::endMissionRes = nullptr;
    gv::Destroy();
    Tovrin1_Debug::cDebugSetting::set_isQRTMenu(false);
}

} // namespace ResultPanelsTests
