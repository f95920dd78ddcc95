// The gimmick entry: what each record kind creates and flags, the goal line, the marks of the stage manager's pass,
// placing on a piece with its lane offset and heading, moving (piece, frame) onto the ring, skipping groups, and
// the broken records it skips.

#include "game/chase/runtime/mbChaseGimicEntry.h"

#include "game/chase/runtime/ChaseCoursePrompts.h"
#include "game/chase/runtime/cChaseCollision.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/support/LogCapture.h"

#include <cmath>

namespace ChaseStageTests {

namespace {

using Tovrin1::Chase::cChaseItem;
using Tovrin1::Chase::eEntryKind;
using Tovrin1::Chase::eItemKind;
using Tovrin1::Chase::mbChaseGimicEntry;

class mbChaseGimicEntryTest : public ChaseStageTest {
protected:
    void SetUp() override {
        ChaseStageTest::SetUp();
        // Ring overwrites both static tables, so their contents are copied before a test body can
        // touch them.
        savedParts = cMakeMap::m_PartsIdx;
        savedFloors = cMakeMap::m_FloorInfo;
        entry = TavroEngine::GameObject::Create(System::String(u"Gimic"))->AddComponent<mbChaseGimicEntry>();
        // Each prefab is an empty object known by its name alone. A copy carries that name with
        // "(Clone)" behind it, which is how the first test tells which prefab was used.
        const auto prefab = [](const char16_t* name) { return TavroEngine::GameObject::Create(System::String(name)); };
        entry->m_EnergyFrom = prefab(u"energy");
        entry->m_ItemBox0From = prefab(u"itembox0");
        entry->m_ItemBox1From = prefab(u"itembox1");
        entry->m_Goal01From = prefab(u"goal");
        entry->m_Fence01From = prefab(u"fence01");
        entry->m_Fence02From = prefab(u"fence02");
        entry->m_Fence05From = prefab(u"fence05");
        entry->m_Fence07From = prefab(u"fence07");
    }
    // The record lists that tests put into cChaseItem's static data are dropped here too, so a
    // later test does not start with them.
    void TearDown() override {
        cMakeMap::m_PartsIdx = savedParts;
        cMakeMap::m_FloorInfo = savedFloors;
        cChaseItem::ResetTables();
        ChaseStageTest::TearDown();
    }
    // A ring of `pieces` pieces of kind 0 with `frames` frames each (frames + 1 samples), single course.
    static void Ring(int pieces, int frames, cFloorInfo sample = cFloorInfo()) {
        // The ring's length is the number of entries, and the value 0 in each names the row of
        // m_FloorInfo that describes the piece. All pieces therefore share one road description.
        cMakeMap::m_PartsIdx.assign(size_t(pieces), 0);
        // The nesting is piece kind, then course, then sample. Only course 0 exists, so a lookup
        // of branch 1 has nothing to find. Row 0 must already be there, since indexing a vector
        // does not grow it.
        cMakeMap::m_FloorInfo[0] = {std::vector<cFloorInfo>(size_t(frames) + 1, sample)};
    }
    Obj<mbChaseGimicEntry> entry;
    std::vector<int32_t> savedParts;
    std::vector<std::vector<std::vector<cFloorInfo>>> savedFloors;
};

TEST_F(mbChaseGimicEntryTest, EachKindItsObjectFlagsGuideAndAttack) {
    entry->m_MakeMap = TavroEngine::GameObject::Create(System::String(u"Map"))->AddComponent<cMakeMap>();
    // One row is a record kind with the state expected after SetEntry. An action or layer of -1
    // means none was given.
    struct Case {
        eItemKind kind;
        bool handled;
        const char* object; // the prefab copied, "" for none
        float y;
        bool superHigh, energy, rotation, pitch;
        int action;
        float deceleration; // of the FENCE_HIT attack, 0 for none
        int layer;
    };
    // The height goes in as 7, so a 7 in the y column means SetEntry left it alone, while 1 and 0
    // are heights it wrote. Kinds that return false also leave the object null and the flags down.
    const Case cases[] = {
        {eItemKind::ENERGY00, true, "energy(Clone)", 7, false, true, false, false, -1, 0, 9},
        {eItemKind::ENERGY01, true, "energy(Clone)", 1, false, true, false, false, -1, 0, 9},
        {eItemKind::ENERGY01H, true, "energy(Clone)", 1, true, true, false, false, -1, 0, 9},
        {eItemKind::ITEMBOX02, true, "itembox1(Clone)", 0, false, false, true, false, -1, 0, 9},
        {eItemKind::ITEMBOX03, true, "itembox0(Clone)", 0, true, false, true, false, -1, 0, 9},
        {eItemKind::FENCE01, true, "fence01(Clone)", 7, false, false, true, false, 1, 150, -1},
        {eItemKind::FENCE02, true, "fence02(Clone)", 7, false, false, true, false, 0, 100, -1},
        {eItemKind::FENCE05, true, "fence05(Clone)", 7, false, false, true, true, 0, 50, -1},
        {eItemKind::FENCE07, true, "fence07(Clone)", 7, false, false, true, false, 0, 50, -1},
        {eItemKind::FENCE03, true, "", 7, false, false, false, false, -1, 0, -1}, // no prefab: handled, nothing
        {eItemKind::GROUP_START, true, "", 7, false, false, false, false, -1, 0, -1},
        {eItemKind::ARTSCORE01, false, "", 7, false, false, false, false, -1, 0, -1},
        {eItemKind::ENEMY_001_01, false, "", 7, false, false, false, false, -1, 0, -1},
        {eItemKind::GIMIC_START, false, "", 7, false, false, false, false, -1, 0, -1},
    };
    for (const Case& c : cases) {
        // The layer and the deceleration are reset by hand as well, so a value from the row before
        // cannot satisfy this one. The action index is not: the FENCE03 row expects -1 right after
        // a row that ended with 0, so it must be cleared on the way.
        entry->ResetInfo();
        entry->m_LastLayer = -1;
        entry->m_LastDeceleration = 0;
        float y = 7;
        Obj<TavroEngine::GameObject> ene;
        const std::string name(Tovrin1::Chase::ToString(c.kind));
        EXPECT_EQ(entry->SetEntry(y, ene, c.kind, 3, false), c.handled) << name;
        // A null object is compared as an empty name, which lets one column cover both the copied
        // prefab and the case of no object.
        EXPECT_EQ(ene == nullptr ? std::string() : ene->name().ToUTF8(), c.object) << name;
        EXPECT_EQ(y, c.y) << name;
        EXPECT_EQ(entry->m_isSuperHigh, c.superHigh) << name;
        EXPECT_EQ(entry->m_isEnergy, c.energy) << name;
        EXPECT_EQ(entry->m_doRotation, c.rotation) << name;
        EXPECT_EQ(entry->m_doPitch, c.pitch) << name;
        // The return value and m_itemOk are separate answers. FENCE03 returns true, so the record
        // is dealt with, yet m_itemOk stays false because there is nothing to place.
        EXPECT_EQ(entry->m_itemOk, *c.object != '\0') << name;
        EXPECT_EQ(entry->m_ActionIdx, c.action) << name;
        EXPECT_EQ(entry->m_LastDeceleration, c.deceleration) << name;
        EXPECT_EQ(entry->m_LastLayer, c.layer) << name;
    }
}

TEST_F(mbChaseGimicEntryTest, TheGoalLineIsSetOnceAndMarksNeedTheirPass) {
    Obj<cMakeMap> map = TavroEngine::GameObject::Create(System::String(u"Map"))->AddComponent<cMakeMap>();
    entry->m_MakeMap = map;
    cMakeMap::m_MissionGoal = Tovrin1::GM::eMissionGoal::ARRIVAL;
    // -1 stands for a goal line not set yet. SetEntry writes the line only in that state, so the
    // second pass of the loop must leave it alone.
    map->m_GoalLine = -1;
    entry->m_BossAppearPoint = 100;
    // A step is 30 frames here: step 40 gives a line at 1200, and step 80 would give 2400 if the
    // second record were allowed to replace it. Both records still get their object, pitch flag
    // and layer.
    for (float step : {40.0f, 80.0f}) {
        float y = 0;
        Obj<TavroEngine::GameObject> ene;
        entry->ResetInfo();
        EXPECT_TRUE(entry->SetEntry(y, ene, eItemKind::GOAL01, step, false));
        EXPECT_NE(ene, nullptr);
        EXPECT_TRUE(entry->m_doPitch);
        EXPECT_EQ(entry->m_LastLayer, 11);
    }
    EXPECT_EQ(map->m_GoalLine, 1200.0f) << "the first goal record only";
    // With 0.3 m to a frame the goal lies at 1200 x 0.3 = 360 m, and the boss point at 100 m
    // leaves a distance of 260.
    EXPECT_FLOAT_EQ(map->m_DistanceGoalBoss, 1200.0f * 0.3f - 100.0f);
    // A mission won by time or kills has no goal line.
    cMakeMap::m_MissionGoal = Tovrin1::GM::eMissionGoal::BOSS;
    float y = 0;
    Obj<TavroEngine::GameObject> ene;
    // Outside an arrival mission the goal record is not handled at all: false comes back and no
    // object is made.
    EXPECT_FALSE(entry->SetEntry(y, ene, eItemKind::GOAL01, 10, false));
    EXPECT_EQ(ene, nullptr);

    // Text boxes and finger marks: an object on the gimmick entry's own pass of a never-cleared mission only;
    // the record counts as handled either way. Tutorial marks also need the forced tutorial.
    struct Mark {
        eItemKind kind;
        bool gimic;
        int clears;
        bool object;
    };
    // Each refused row fails on one condition: the second is not on the entry's own pass, the
    // third has been cleared once, and the last lacks the forced tutorial.
    const Mark marks[] = {
        {eItemKind::TEXT_BOX, true, 0, true},       {eItemKind::TEXT_BOX, false, 0, false},
        {eItemKind::TEXT_BOX_WAIT, true, 1, false}, {eItemKind::FINGER_ICON, true, 0, true},
        {eItemKind::TUTORIAL_TAP, true, 0, false},
    };
    for (const Mark& m : marks) {
        // The battle parameters are one shared instance, so the clear count written here outlives
        // the loop and is put back to 0 after it.
        Tovrin1::GM::cBattleParam::instance()->missionData.clearCount = m.clears;
        entry->ResetInfo();
        // The same handle serves all rows. Without clearing it, the object of an earlier mark
        // would pass for one made by a row that should make none.
        ene = nullptr;
        const std::string name(Tovrin1::Chase::ToString(m.kind));
        EXPECT_TRUE(entry->SetEntry(y, ene, m.kind, 1, m.gimic)) << name;
        EXPECT_EQ(ene != nullptr, m.object) << name;
        if (ene != nullptr) {
            EXPECT_EQ(ene->name().ToUTF8(), name);
        }
        // For marks m_itemOk is true even when no object was made, unlike a fence without a
        // prefab. A caller must test the object itself before placing it.
        EXPECT_TRUE(entry->m_itemOk) << name;
        EXPECT_EQ(entry->m_isTextBoxPause, m.kind == eItemKind::TEXT_BOX_WAIT) << name;
        EXPECT_EQ(entry->m_isFinger, m.kind == eItemKind::FINGER_ICON) << name;
    }
    Tovrin1::GM::cBattleParam::instance()->missionData.clearCount = 0;
    // The check is static and looks at the kind alone, so it needs no entry and no stage.
    EXPECT_TRUE(mbChaseGimicEntry::checkTutorialItem(eItemKind::TUTORIAL_SWIPE_DOWN));
    EXPECT_FALSE(mbChaseGimicEntry::checkTutorialItem(eItemKind::GOAL01));
}

TEST_F(mbChaseGimicEntryTest, FramesMoveOntoTheRingPieceThatHoldsThem) {
    Ring(4, 600);
    struct Case {
        int map, frame, wantMap, wantFrame;
    };
    // FixMapIndex takes whole pieces off or adds them until the frame lies in 0 to 599. For (0,
    // -601), one piece back gives piece 3 and frame -1, and a second gives piece 2 and frame 599.
    // Frame 600 itself would already belong to the next piece.
    const Case cases[] = {
        {0, 1200, 2, 0},                   // 40 steps beyond a 600-frame piece: the piece after the next, frame 0
        {3, 700, 0, 100},                  // wraps to the first piece
        {1, -1, 0, 599},                   // backwards over the start of the piece
        {0, -601, 2, 599}, {6, 10, 2, 10}, // the piece index is brought into the ring first
        {-1, 0, 3, 0},
    };
    for (const Case& c : cases) {
        // Both values are changed in place, so each row works on copies and the messages can still
        // show the input.
        int32_t map = c.map, frame = c.frame;
        EXPECT_TRUE(mbChaseGimicEntry::FixMapIndex(map, frame)) << c.map << " " << c.frame;
        EXPECT_EQ(map, c.wantMap) << c.map << " " << c.frame;
        EXPECT_EQ(frame, c.wantFrame) << c.map << " " << c.frame;
    }
    // A ring without frames or without pieces would never end: refused.
    Ring(3, 0);
    // With pieces of zero frames, taking a piece's length off frame 5 would leave 5 for ever, so
    // the function has to answer false instead of looping.
    int32_t map = 0, frame = 5;
    EXPECT_FALSE(mbChaseGimicEntry::FixMapIndex(map, frame));
    cMakeMap::m_PartsIdx.clear();
    EXPECT_FALSE(mbChaseGimicEntry::FixMapIndex(map, frame));
}

TEST_F(mbChaseGimicEntryTest, SkipGroupPassesWholeGroupsOnly) {
    // Four records hold one closed group at 0 to 2 and a single record behind it, so a skip that
    // ends one place early or late shows in the index.
    auto list = MakeRef<System::Array<Ref<cChaseItem>>>(4);
    const eItemKind kinds[] = {eItemKind::GIMIC_START, eItemKind::ENERGY01, eItemKind::GIMIC_END, eItemKind::ENERGY01};
    for (int32_t i = 0; i < 4; ++i)
        (*list)[i] = MakeRef<cChaseItem>(kinds[i], 2, i, 0, 0);
    // The list is stored under 1, the same number the SkipGroup calls below pass to find it.
    cChaseItem::_data()[1] = list;
    int32_t index = 1;
    // Index 1 is inside the group but is not an opening record, so nothing is skipped and the
    // index stays where it was.
    EXPECT_FALSE(entry->SkipGroup(eEntryKind::NORMAL, 1, index, 4, eItemKind::GIMIC_START, eItemKind::GIMIC_END));
    EXPECT_EQ(index, 1);
    index = 0;
    EXPECT_TRUE(entry->SkipGroup(eEntryKind::NORMAL, 1, index, 4, eItemKind::GIMIC_START, eItemKind::GIMIC_END));
    EXPECT_EQ(index, 3) << "behind the closing record";
    index = 0;
    // GROUP2_END does not occur in the list, so the search runs through all four records. The
    // index then equals the length and must not be used to read a record.
    EXPECT_TRUE(entry->SkipGroup(eEntryKind::NORMAL, 1, index, 4, eItemKind::GIMIC_START, eItemKind::GROUP2_END));
    EXPECT_EQ(index, 4) << "an unclosed group stops at the length";
}

TEST_F(mbChaseGimicEntryTest, PlacementOffsetsTheLaneAcrossTheCourseAndTurnsToIt) {
    cFloorInfo sample;
    sample.cameraPos = TavroEngine::Vector3(10, 1, 20);
    sample.direction = TavroEngine::Vector3(1, 0, 0);
    // The lanes run from 0 to 4 with 2 in the middle. Lane 4 lies 0.5 high and the middle at 0, so
    // the difference shows up in the placed height.
    sample.laneY = {0.5f, 0.25f, 0.0f, 0.25f, 0.5f};
    Ring(2, 10, sample);
    const Obj<TavroEngine::GameObject> piece = TavroEngine::GameObject::Create(System::String(u"Piece"));
    // The piece stands 100 along z, so a result that forgot the piece's own position would be off
    // by that much.
    piece->transform()->set_position(TavroEngine::Vector3(0, 0, 100));
    entry->SetTransform(piece->transform());
    entry->ResetInfo();
    // Set by hand because this test goes straight to EntryObject. In normal use SetEntry raises
    // the flag, as the table for FENCE02 shows.
    entry->m_doRotation = true;
    const Obj<TavroEngine::GameObject> fence = TavroEngine::GameObject::Create(System::String(u"Fence"));
    const auto record = MakeRef<cChaseItem>(eItemKind::FENCE02, 4, 0, 0, 0);
    // The last four arguments are frame 5, lane 4, height 1 and the object's id. The lane comes
    // from the argument, not from the record's x.
    ASSERT_TRUE(entry->EntryObject(fence, record, 0, 0, 0, 5, 4, 1.0f, 10000));
    const TavroEngine::Vector3 p = fence->transform()->position();
    EXPECT_NEAR(p.x, 10.0f, 1e-4);
    EXPECT_NEAR(p.y, 1.0f + 1.0f + 0.5f, 1e-4); // the rig point, y, and the lane's road above the middle's
    // Lane 4 is two lanes from the middle at 2.6 each, which makes 5.2. The road heads along +x,
    // so across the course is the z axis: 100 + 20 - 5.2 = 114.8.
    EXPECT_NEAR(p.z, 100.0f + 20.0f - 5.2f, 1e-4);
    EXPECT_EQ(fence->transform()->parent(), piece->transform());
    // An unturned object looks along +z, so a road direction of +x is a yaw of 90 degrees.
    EXPECT_NEAR(fence->transform()->rotation().eulerAngles().y, 90.0f, 1e-3);

    // Broken records are skipped with their entry named: a lane outside 0 .. 4, branch 1 of a one-course piece,
    // a frame beyond the piece.
    LogCapture log;
    // One object serves all three refused calls. If any of them had attached it to the piece, the
    // parent check at the end would find it.
    const Obj<TavroEngine::GameObject> other = TavroEngine::GameObject::Create(System::String(u"Other"));
    EXPECT_FALSE(entry->EntryObject(other, record, 0, 0, 0, 5, 5, 0, 10001));
    // The super-high flag selects branch 1, which this ring lacks. It is lowered again before the
    // next call, so that call can fail on its frame only.
    entry->m_isSuperHigh = true;
    EXPECT_FALSE(entry->EntryObject(other, record, 0, 0, 0, 5, 2, 0, 10002));
    entry->m_isSuperHigh = false;
    // Ten frames make eleven samples, 0 to 10, so 11 is the first index with no sample behind it.
    EXPECT_FALSE(entry->EntryObject(other, record, 0, 0, 0, 11, 2, 0, 10003));
    // The message quotes the record's own x of 4, although the lane that was refused is the
    // argument 5.
    EXPECT_TRUE(log.Contains("entry FENCE02 x 4 z 0 skipped: a lane outside 0 .. 4")) << log.Text();
    EXPECT_TRUE(log.Contains("a branch the road piece lacks"));
    EXPECT_TRUE(log.Contains("a frame beyond the road piece"));
    EXPECT_EQ(other->transform()->parent(), nullptr);
}

// In a stage a placed object carries the prompts its record asks for at its place along the course (step x 9 m):
// its fence's action guide, a text box or a charge gauge, a finger, the near display of a delayed entry (never for
// a boss action); its collisions learn its id and the stage.
TEST_F(mbChaseGimicEntryTest, PlacementHangsThePromptsOfTheRecord) {
    Ring(2, 100);
    const Obj<cMakeMap> mm = TavroEngine::GameObject::Create(System::String(u"Map"))->AddComponent<cMakeMap>();
    entry->m_MakeMap = mm;
    entry->SetTransform(TavroEngine::GameObject::Create(System::String(u"Piece"))->transform());
    // The helper takes one record through the whole sequence of reset, SetEntry and EntryObject,
    // with step 4, frame 3 and lane 2 fixed. The gimmick pass is on, since marks get no object
    // without it.
    const auto place = [&](eItemKind kind, int32_t x, int32_t z, int32_t delay, int32_t target, int32_t objId) {
        entry->ResetInfo();
        float y = 0;
        Obj<TavroEngine::GameObject> ene;
        EXPECT_TRUE(entry->SetEntry(y, ene, kind, 4, true));
        // ASSERT macros need a function that returns nothing, so a missing object is reported as a
        // failure and the null is handed back. Each caller asserts on it before going on.
        if (ene == nullptr) {
            ADD_FAILURE() << "no object for " << int(kind);
            return ene;
        }
        // The collision has to be on the object before EntryObject runs, because that call hands
        // it the id and the stage.
        ene->AddComponent<cChaseCollision>();
        EXPECT_TRUE(entry->EntryObject(ene, MakeRef<cChaseItem>(kind, x, z, delay, target), 0, 0, 4, 3, 2, y, objId));
        return ene;
    };

    const Obj<TavroEngine::GameObject> fence = place(eItemKind::FENCE01, 2, 4, 60, -1, 7);
    ASSERT_NE(fence, nullptr);
    const Obj<cChaseCollision> collision = fence->GetComponent<cChaseCollision>();
    EXPECT_EQ(collision->m_ObjectID, 7);
    EXPECT_EQ(collision->m_MakeMapObject, mm->gameObject());
    const Obj<mbChaseActionGuide> guide = fence->GetComponent<mbChaseActionGuide>();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->m_Id, Tovrin1::Chase::eActionGuide::SLIDE);
    EXPECT_FLOAT_EQ(guide->m_CheckLength, 20);
    EXPECT_FLOAT_EQ(guide->m_AddTime, -1);
    EXPECT_EQ(guide->m_MakeMap, mm);
    const Obj<cChaseID> id = fence->GetComponent<cChaseID>();
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->m_ID, 7);
    EXPECT_EQ(id->m_Kind, int32_t(eItemKind::FENCE01));
    const Obj<mbChaseDisp> disp = fence->GetComponent<mbChaseDisp>();
    ASSERT_NE(disp, nullptr);
    // Step 4 at 9 m a step puts the object 36 m along the course. The check length of 60 is the
    // record's delay.
    EXPECT_FLOAT_EQ(disp->m_Distance, 36);
    EXPECT_FLOAT_EQ(disp->m_CheckLength, 60);
    EXPECT_EQ(disp->m_MakeMap, mm);

    const Obj<TavroEngine::GameObject> box = place(eItemKind::TEXT_BOX_WAIT, 2, 300, 80, 42, 10000);
    ASSERT_NE(box, nullptr);
    const Obj<mbChaseTextBox> text = box->GetComponent<mbChaseTextBox>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->m_TextId, 42);
    EXPECT_TRUE(text->m_Pause);
    // The record's z is the life in hundredths of a second for a text box: 300 gives 3.0. Its
    // target, 42, becomes the text id.
    EXPECT_FLOAT_EQ(text->m_LifeTime, 3.0f);
    EXPECT_EQ(box->GetComponent<mbChaseActionGuide>(), nullptr);

    // A text box record with target 100001 turns into a charge gauge with id 1 instead of a text
    // box, so the size of the target decides which component is added.
    const Obj<TavroEngine::GameObject> lesson = place(eItemKind::TEXT_BOX, 2, 0, 0, 100001, 10001);
    ASSERT_NE(lesson, nullptr);
    const Obj<mbChaseChargeGauge> gauge = lesson->GetComponent<mbChaseChargeGauge>();
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->m_ChargeId, 1);
    EXPECT_FLOAT_EQ(gauge->m_LifeTime, 5.0f) << "step 0 keeps the default life";
    EXPECT_EQ(lesson->GetComponent<mbChaseTextBox>(), nullptr);
    EXPECT_EQ(lesson->GetComponent<mbChaseDisp>(), nullptr) << "no delay, no near display";

    const Obj<TavroEngine::GameObject> mark = place(eItemKind::FINGER_ICON, 1, 150, 5, 0, 10002);
    ASSERT_NE(mark, nullptr);
    const Obj<mbChaseFinger> finger = mark->GetComponent<mbChaseFinger>();
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(finger->m_Id, 1);
    // The same hundredths apply to a finger: 150 gives 1.5 s.
    EXPECT_FLOAT_EQ(finger->m_LifeTime, 1.5f);

    entry->ResetInfo();
    // The record below has the delay of 60 that gave the fence its near display, so the enemy flag
    // is what keeps the display away here.
    entry->m_isEnemy = true;
    const Obj<TavroEngine::GameObject> action = TavroEngine::GameObject::Create(System::String(u"BossAction"));
    EXPECT_TRUE(entry->EntryObject(action, MakeRef<cChaseItem>(eItemKind::ENERGY00, 2, 0, 60, 0), 0, 0, 4, 3, 2, 0, 3));
    EXPECT_EQ(action->GetComponent<mbChaseDisp>(), nullptr) << "a boss action shows at once";
}

TEST_F(mbChaseGimicEntryTest, SetupPlacesOnlyTheGroupsOnTheirPieces) {
    // Text boxes need no prefab: on the gimmick entry's own pass of a never-cleared mission they are empty objects.
    Ring(3, 600);
    std::vector<Obj<TavroEngine::GameObject>> maps;
    for (int i = 0; i < 3; ++i)
        maps.push_back(TavroEngine::GameObject::Create(System::String::FromUTF8("Piece" + std::to_string(i))));
    // Only records 2 and 3 lie between the opening and the closing record. The opening record's x
    // of 1 names the piece the group starts on.
    auto list = MakeRef<System::Array<Ref<cChaseItem>>>(6);
    (*list)[0] = MakeRef<cChaseItem>(eItemKind::TEXT_BOX, 2, 1, 0, 0); // outside a group: the stage manager's
    (*list)[1] = MakeRef<cChaseItem>(eItemKind::GIMIC_START, 1, 0, 0, -1);
    (*list)[2] = MakeRef<cChaseItem>(eItemKind::TEXT_BOX, 2, 1, 0, 7);
    (*list)[3] = MakeRef<cChaseItem>(eItemKind::TEXT_BOX, 3, 25, 0, 8); // 750 frames: on the next piece
    (*list)[4] = MakeRef<cChaseItem>(eItemKind::GIMIC_END, 0, 0, 0, -1);
    (*list)[5] = MakeRef<cChaseItem>(eItemKind::TEXT_BOX, 2, 2, 0, 9);
    cChaseItem::_data()[1] = list;
    entry->Setup(maps);
    // Asserted before the elements are read. A count of 2 also shows that the records at 0 and 5,
    // outside the group, were passed over.
    ASSERT_EQ(entry->m_Gimic.size(), 2u);
    EXPECT_EQ(entry->m_Gimic[0]->transform()->parent(), maps[1]->transform());
    // Step 25 is frame 750, which is 150 frames past the end of piece 1, so the box hangs below
    // piece 2.
    EXPECT_EQ(entry->m_Gimic[1]->transform()->parent(), maps[2]->transform());
    // Each value is the frame at which a piece begins, counted from the start of the ring: the sum
    // of all lengths before it.
    EXPECT_EQ(entry->m_MapFrameSum, (std::vector<int32_t>{0, 600, 1200}));
    entry->DestroyAllEntry();
    EXPECT_TRUE(entry->m_Gimic.empty());
}

} // namespace

} // namespace ChaseStageTests
