// The stage manager's stage-file readers over a fake bundle: names, turns and stage indices, the entry list and
// its boss, the boss phases, the course, the parameter tables (local and master data), and the tables that stop a
// stage from starting.

#include "engine/script/api/GameObject.h"
#include "game/chase/runtime/cChaseItem.h"
#include "game/chase/stage/ChaseStageFile.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/chase/stage/mbChaseEnemyEntry.h"
#include "game/data/model/Mission.h"
#include "game/data/session/gv.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/data/model/ReplyValue.h"
#include "game/model/cBattleParam.h"
#include "game/model/cMissionData.h"
#include "tests/support/LogCapture.h"
#include "platform/ios/JsonValue.h"
#include "platform/runtime/Exception.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/support/LogCapture.h"
#include "tools/contentbuilder/ObjectGraphAsset.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <map>

namespace ChaseStageTests {

namespace {

using Tovrin1::Chase::cChaseItem;
using Tovrin1::Chase::eEntryKind;
using Tovrin1::Chase::eItemKind;

// The fake bundle's storage: full asset path to file bytes. Being a function-local static it
// outlives each test, so SetUp has to clear it or one test would read the tables of another.
std::map<std::string, std::vector<uint8_t>>& Files() {
    static std::map<std::string, std::vector<uint8_t>> files;
    return files;
}

// Matches the reader's source callback. A path that was never stored returns false and leaves the
// caller's bytes alone, which is how the tests play a missing file.
bool FakeBundle(const std::string& path, std::vector<uint8_t>& bytes) {
    const auto found = Files().find(path);
    if (found == Files().end())
        return false;
    bytes = found->second;
    return true;
}

// Builds the full path, so "Mission/mission0001" is stored as
// Assets/ABResources/Chase/MapParts/Road/Mission/mission0001.bytes. The table is written to bytes
// at the call: changing the object afterwards does not reach the bundle. Storing the same name
// again replaces the file, and several tests swap a table that way between two reads.
void Put(const std::string& kindAndName, const Ref<System::Object>& table) {
    Files()["Assets/ABResources/Chase/MapParts/Road/" + kindAndName + ".bytes"] = ChaseStageFile::Write(table);
}

// An empty list gives an array of length zero, not a null one. Tests that need a null array set
// the field themselves.
Ref<System::Array<System::String>> Names(std::initializer_list<const char*> names) {
    auto array = MakeRef<System::Array<System::String>>(int32_t(names.size()));
    int32_t i = 0;
    for (const char* name : names)
        (*array)[i++] = System::String::FromUTF8(name);
    return array;
}

void PutMission(const char* name, std::initializer_list<const char*> stages) {
    auto mission = MakeRef<cChaseMissionBinary>();
    mission->m_StageNames = Names(stages);
    Put(std::string("Mission/") + name, mission);
}

// Gives a stage with one entry table, one course and one parameter table. Without the last
// argument the boss-behaviour list has length zero, which the readers treat differently from a
// list holding one empty name.
Ref<cChaseStageBinary> Stage(const char* entry, const char* map, const char* param,
                             std::initializer_list<const char*> bossai = {}) {
    auto stage = MakeRef<cChaseStageBinary>();
    stage->m_StageParam = System::String::FromUTF8(param);
    stage->m_EntryNames = Names({entry});
    stage->m_MapNames = Names({map});
    stage->m_BossaiNames = Names(bossai);
    return stage;
}

// Writes the rows in the given order with the X value untouched. Lane, step and target follow
// fixed patterns, so a test that needs another step uses PutEntrySteps, and one that needs another
// target builds its table by hand.
void PutEntries(const char* name, std::initializer_list<std::pair<const char*, int32_t>> kindsAndX) {
    auto table = MakeRef<cChaseMapEntryBinary>();
    table->m_Data = MakeRef<System::Array<Ref<cChaseEntry>>>(int32_t(kindsAndX.size()));
    int32_t i = 0;
    for (const auto& [kind, x] : kindsAndX) {
        auto entry = MakeRef<cChaseEntry>();
        entry->m_ItemKind = System::String::FromUTF8(kind);
        entry->m_X = x;
        // The step grows with the row (0, 2, 4 and so on), so these lists are in course order and
        // raise no warning about a step that lies behind.
        entry->m_Z = i * 2;
        entry->m_Delay = 5;
        // A value other than 0, so that a row taken from the file can be told from a placeholder,
        // whose target is 0.
        entry->m_Target = -1;
        (*table->m_Data)[i++] = entry;
    }
    Put(std::string("Entry/") + name, table);
}

// Entries in the middle lane at the given steps.
void PutEntrySteps(const char* name, std::initializer_list<std::pair<const char*, int32_t>> kindsAndSteps) {
    auto table = MakeRef<cChaseMapEntryBinary>();
    table->m_Data = MakeRef<System::Array<Ref<cChaseEntry>>>(int32_t(kindsAndSteps.size()));
    int32_t i = 0;
    for (const auto& [kind, step] : kindsAndSteps) {
        auto entry = MakeRef<cChaseEntry>();
        entry->m_ItemKind = System::String::FromUTF8(kind);
        entry->m_X = 2;
        // The step comes from the caller, who can therefore put a row behind an earlier one.
        entry->m_Z = step;
        entry->m_Target = -1;
        (*table->m_Data)[i++] = entry;
    }
    Put(std::string("Entry/") + name, table);
}

// A stage whose entry list is an energy pick-up and an enemy of kind ENEMY_001_01, read; and its second entry table
// with the one row of kind `kind` for entry `index` at place `place`.
void PutTargetsOf(const char* kind, int32_t index, int32_t place) {
    // The stage table is set directly, so no mission or stage file is needed for this case.
    auto stage = MakeRef<cChaseStageBinary>();
    stage->m_EntryNames = Names({"entryT", "entryT_targets"});
    cMakeMap::m_StageBinary = stage;
    PutEntries("entryT", {{"ENERGY01", 2}, {"ENEMY_001_01", 20}});
    // The list has to be read before the target lists, because the target rows are checked against
    // the entries in it. Here it holds entry 0, the energy, and entry 1, the enemy.
    cMakeMap::readEntryFromLocal();
    auto targets = MakeRef<cChaseMapEntryBinary>();
    targets->m_Data = MakeRef<System::Array<Ref<cChaseEntry>>>(1);
    auto row = MakeRef<cChaseEntry>();
    row->m_ItemKind = System::String::FromUTF8(kind);
    // In the second table the entry fields carry other meanings: X is the index of an entry in the
    // list and Z is the place of the value within that entry's targets.
    row->m_X = index;
    row->m_Z = place;
    (*targets->m_Data)[0] = row;
    Put("Entry/entryT_targets", targets);
}

void PutParams(const char* name, std::initializer_list<std::pair<const char*, float>> rows) {
    auto table = MakeRef<cChaseStageParamsBinary>();
    // The size field is kept equal to the number of rows; the two are stored separately in the
    // table.
    table->m_Size = int32_t(rows.size());
    table->m_Data = MakeRef<System::Array<Ref<cChaseStageParamBinary>>>(int32_t(rows.size()));
    int32_t i = 0;
    for (const auto& [kind, value] : rows) {
        auto row = MakeRef<cChaseStageParamBinary>();
        row->m_Kind = System::String::FromUTF8(kind);
        row->m_Value = value;
        (*table->m_Data)[i++] = row;
    }
    Put(std::string("StageParam/") + name, table);
}

// Takes any enum value, including one cast from a number that has no name, and an empty list gives
// a course of length zero.
void PutCourse(const char* name, std::initializer_list<eMAPID> parts) {
    auto course = MakeRef<cChaseMapCourseBinary>();
    course->m_PartsIdx = MakeRef<System::Array<eMAPID>>(parts);
    Put(std::string("Course/") + name, course);
}

// A fresh object for the readers that are called from captureless lambdas, which cannot reach the
// fixture's holder.
Obj<TavroEngine::GameObject> GameObjectForTest() {
    return TavroEngine::GameObject::Create(System::String(u"Reader"));
}

// Takes a plain function pointer, so only lambdas without captures fit. Only a FormatException is
// turned into text; another exception leaves the function and fails the test. The text "no error"
// contains none of the expected messages, so a reader that wrongly succeeds fails the search.
std::string ErrorOf(void (*call)()) {
    try {
        call();
    } catch (const System::FormatException& e) {
        return e.what();
    }
    return "no error";
}

// The mission, stage, entry, boss and parameter tables are static and outlive a test, so both
// SetUp and TearDown reset them. Only the course belongs to a cMakeMap component.
class cMakeMapFilesTest : public ChaseStageTest {
protected:
    void SetUp() override {
        ChaseStageTest::SetUp();
        Files().clear();
        // From here on the stage-file reads go to the fake bundle; TearDown takes the source away
        // again.
        ChaseStageFile::SetSource(&FakeBundle);
        cMissionStartBridge::s_ReadMethod = cMissionStartBridge::eReadMethod::Local;
        cMakeMap::MissionInit();
        cMakeMap::StageInit();
        cMakeMap::m_StageParam = nullptr;
        // With no stage table read, the entry and boss-behaviour readers use these names. Reading
        // a stage can overwrite the boss-behaviour name, so both are put back before each test.
        cMakeMap::m_DefaultEntryName = "entry0001";
        cMakeMap::m_DefaultBossAI = "bossai0001";
        cMakeMap::m_RaidBoss = false;
        cChaseItem::ResetTables();
        cChaseBossEntry::_data = nullptr;
        holder = TavroEngine::GameObject::Create(System::String(u"Holder"));
    }
    void TearDown() override {
        ChaseStageFile::SetSource(nullptr);
        cMissionStartBridge::s_ReadMethod = cMissionStartBridge::eReadMethod::Local;
        cMakeMap::MissionInit();
        cMakeMap::StageInit();
        cMakeMap::m_StageParam = nullptr;
        cChaseItem::ResetTables();
        cChaseBossEntry::_data = nullptr;
        // The base fixture is torn down last, mirroring SetUp, where it is set up first.
        ChaseStageTest::TearDown();
    }
    Obj<TavroEngine::GameObject> holder;
};

TEST_F(cMakeMapFilesTest, TurnsAndStageIndicesPickTheStageTable) {
    PutMission("mission0001", {"stageA", "stageB", "stageC"});
    for (const char* stage : {"stageA", "stageB", "stageC"})
        Put(std::string("Stage/") + stage, Stage(stage, "map001", "StageParam0001"));

    // Turn 1 is index 0; turn 3 is index 2. The battle model learns the mission's stage count.
    EXPECT_EQ(cMakeMap::readMission(holder), 0);
    auto& battle = *Tovrin1::GM::cBattleParam::instance();
    EXPECT_EQ(battle.stageCount, 3);
    // The first read, before these calls, returned index 0. After three rounds the third stage is
    // due, which is index 2 in the mission's list.
    battle.RoundStart();
    battle.RoundStart();
    battle.RoundStart();
    EXPECT_EQ(cMakeMap::readMission(holder), 2);

    // The index is clamped to the mission's list: with three stages, 7 becomes 2 and gives stageC,
    // and -3 becomes 0 and gives stageA.
    const std::pair<int32_t, const char*> indices[] = {{0, "stageA"}, {2, "stageC"}, {7, "stageC"}, {-3, "stageA"}};
    for (const auto& [index, entryName] : indices) {
        // Without this, readStage would keep the table of the first pass and each later index
        // would still show stageA.
        cMakeMap::StageInit();
        cMakeMap::readStage(index);
        ASSERT_NE(cMakeMap::m_StageBinary, nullptr) << index;
        EXPECT_EQ((*cMakeMap::m_StageBinary->m_EntryNames)[0].ToUTF8(), entryName) << index;
    }
    // A stage table already read is kept until StageInit; the master data reads no stage table.
    cMakeMap::readStage(0 + 1);
    // The loop ended on index -3, so stageA is loaded. Index 1 would have given stageB had the
    // file been read again.
    EXPECT_EQ((*cMakeMap::m_StageBinary->m_EntryNames)[0].ToUTF8(), "stageA");
    cMakeMap::StageInit();
    // Set after StageInit has dropped the table, so a null pointer below proves that readStage
    // itself loaded nothing.
    cMissionStartBridge::s_ReadMethod = cMissionStartBridge::eReadMethod::MasterDB;
    cMakeMap::readStage(0);
    EXPECT_EQ(cMakeMap::m_StageBinary, nullptr);
}

TEST_F(cMakeMapFilesTest, TheEntryListTakesTheFilesKindsAndItsBoss) {
    Put("Stage/stage0001", Stage("entryE", "map001", "StageParam0001", {"bossaiX"}));
    PutMission("mission0001", {"stage0001"});
    // An escort is the stage's boss; its slot keeps a placeholder, so the list is as long as the file.
    PutEntries("entryE", {{"ENERGY01", 102}, {"ESCORT001", 3}, {"ENEMY_02_03", 1}, {"BOSS015", 2}});
    // The three reads depend on each other in this order: the mission gives the stage names, the
    // stage gives the table names, and the entry reader opens the table named there.
    cMakeMap::readMission(holder);
    cMakeMap::readStage(0);
    cMakeMap::readEntry();
    EXPECT_EQ(cMakeMap::m_DefaultBossAI, "bossaiX");
    // Four rows in the file give four records; the escort's row is not dropped, so the indices of
    // the rows after it still match the file.
    ASSERT_EQ(cChaseItem::GetDataLength(eEntryKind::NORMAL, 1), 4);
    const auto first = cChaseItem::GetData(eEntryKind::NORMAL, 1, 0);
    EXPECT_EQ(first->m_ItemKind, eItemKind::ENERGY01);
    // The reader stores X as the file has it, without reducing it to a lane.
    EXPECT_EQ(first->m_X, 102);
    EXPECT_EQ(first->m_Delay, 5);
    EXPECT_EQ(first->m_Target, -1);
    const auto escort = cChaseItem::GetData(eEntryKind::NORMAL, 1, 1);
    EXPECT_EQ(escort->m_ItemKind, eItemKind::NONE);
    // The file has X 3 and target -1 for this row. The values 2 and 0 show that the slot holds a
    // placeholder and not a copy of the escort's row.
    EXPECT_EQ(escort->m_X, 2);
    EXPECT_EQ(escort->m_Target, 0);
    // The file's key ENEMY_02_03 is an older spelling that maps to this kind.
    EXPECT_EQ(cChaseItem::GetData(eEntryKind::NORMAL, 1, 2)->m_ItemKind, eItemKind::ENEMY_007_03);
    // The last boss entry wins, and a raid boss marks the stage as a raid.
    EXPECT_EQ(cMakeMap::m_BossKind, eItemKind::BOSS015);
    // The escort in row 1 is taken as boss first and BOSS015 in row 3 replaces it; the flag
    // follows the final boss.
    EXPECT_TRUE(cMakeMap::m_RaidBoss);

    // The course order holds outside the boss's entry and the gimmick ranges, whose steps are their own.
    PutEntrySteps("entryE", {{"ENERGY01", 2}, {"GIMIC_START", 1}, {"FENCE03", 16}, {"GIMIC_END", 0},
                             {"ENERGY01", 2}, {"ENERGY01", 5}, {"BOSS001", 0}});
    // The stage table is still loaded and still names entryE, so this read picks up the replaced
    // file without reading the mission or stage again.
    cMakeMap::readEntry();
    // Seven, not eleven: a new read replaces the four records of the previous one. The two gimmick
    // markers and the boss keep their slots in the list.
    EXPECT_EQ(cChaseItem::GetDataLength(eEntryKind::NORMAL, 1), 7);
    EXPECT_EQ(cMakeMap::m_BossKind, eItemKind::BOSS001);

    // An entry behind a later step is read as it stands (the course pass will pass over it), with a warning.
    {
        // The steps run 4, 6, 3, 5. The check compares with the furthest step so far, which stays
        // 6, so both 3 and 5 are reported, even though 5 lies after its neighbour 3.
        PutEntrySteps("entryE", {{"ENERGY01", 4}, {"ENERGY01", 6}, {"ENERGY01", 3}, {"ENERGY01", 5}});
        // The capture has to exist before the read, since the warnings are written during it.
        LogCapture log;
        cMakeMap::readEntry();
        EXPECT_EQ(cChaseItem::GetDataLength(eEntryKind::NORMAL, 1), 4) << "the whole table";
        // The record keeps its step 3; the reader neither sorts the list nor moves the row up to
        // step 6.
        EXPECT_EQ(cChaseItem::GetData(eEntryKind::NORMAL, 1, 2)->m_Z, 3);
        EXPECT_TRUE(log.Contains("Entry/entryE.bytes: m_Data[2].m_Z: step 3 after step 6: the course pass passes "
                                 "over it"))
            << log.Text();
        EXPECT_TRUE(log.Contains("m_Data[3].m_Z: step 5 after step 6")) << "still behind the furthest step: "
                                                                          << log.Text();
    }

    // Only an escort: the escort is the boss.
    PutEntries("entryE", {{"ESCORT001_02", 2}});
    cMakeMap::readEntry();
    EXPECT_EQ(cMakeMap::m_BossKind, eItemKind::ESCORT001_02);
    EXPECT_EQ(cChaseItem::GetDataLength(eEntryKind::NORMAL, 1), 1);
    // The flag was true after BOSS015 at the start of this test, so the later reads must clear it
    // as well as set it.
    EXPECT_FALSE(cMakeMap::m_RaidBoss);

    // An empty entry-table name reads nothing and takes the boss from the built-in list.
    cMakeMap::StageInit();
    // Dropping the entries read so far leaves the built-in list, from which the boss is taken when
    // no entry table is read.
    cChaseItem::ResetTables();
    Put("Stage/stage0001", Stage("", "map001", "StageParam0001"));
    // The mission read at the top of the test is still loaded and supplies the stage name, so only
    // the stage table is read anew.
    cMakeMap::readStage(0);
    cMakeMap::readEntry();
    EXPECT_EQ(cMakeMap::m_BossKind, eItemKind::BOSS085);
    EXPECT_FALSE(cMakeMap::m_RaidBoss);
    // An empty boss-behaviour list keeps the name read before.
    EXPECT_EQ(cMakeMap::m_DefaultBossAI, "bossaiX");
}

// Empty names in a stage table name no file: no boss-behaviour table is read, and the course and parameter tables
// are missing ones (the tables read before stay), where a name that climbs out is refused.
TEST_F(cMakeMapFilesTest, EmptyTableNamesReadAsMissingTables) {
    PutMission("mission0001", {"stage0001"});
    // The entry table has a proper name; the course, the parameters and the boss behaviour have
    // empty ones. The boss-behaviour list holds one empty string, which differs from a list of
    // length zero.
    Put("Stage/stage0001", Stage("entryE", "", "", {""}));
    // Built by hand because PutEntries always writes target -1, and this test checks that a target
    // of 7 arrives in the list.
    auto entries = MakeRef<cChaseMapEntryBinary>();
    entries->m_Data = MakeRef<System::Array<Ref<cChaseEntry>>>(1);
    (*entries->m_Data)[0] = MakeRef<cChaseEntry>();
    (*entries->m_Data)[0]->m_ItemKind = System::String::FromUTF8("ENERGY01");
    (*entries->m_Data)[0]->m_Target = 7;
    Put("Entry/entryE", entries);
    PutParams("StageParam0001", {{"BOSS_HP", 5000}});
    // Read before any stage table is loaded, so the default parameter name applies. This value,
    // the boss array and the course object below are the earlier state that must survive the reads
    // with empty names.
    cMakeMap::readStageParam(holder);
    // The three elements stay null; only the length is compared later, and a newly read table
    // would replace the array.
    cChaseBossEntry::_data = MakeRef<System::Array<Ref<cChaseBossEntry>>>(3);
    Obj<cMakeMap> manager = holder->AddComponent<cMakeMap>();
    const auto course = MakeRef<cChaseMapCourseBinary>();
    // The later check compares this very object, so a course that had been read again would be
    // noticed.
    manager->m_CourseBinary = course;

    cMakeMap::readMission(holder);
    cMakeMap::readStage(0);
    ASSERT_NE(cMakeMap::m_StageBinary, nullptr);
    cMakeMap::readEntry();
    // A list with one empty name does replace the earlier name, whereas a list of length zero
    // keeps it.
    EXPECT_EQ(cMakeMap::m_DefaultBossAI, "");
    cMakeMap::readBossAI();
    manager->readCourse();
    cMakeMap::readStageParam(holder);
    EXPECT_EQ(cChaseBossEntry::_data->Length(), 3) << "no boss-behaviour table read";
    EXPECT_EQ(manager->m_CourseBinary, course);
    EXPECT_EQ(cMakeMap::GetStageParam(eStageParamKind::BOSS_HP), 5000);

    EXPECT_EQ(cChaseItem::GetData(eEntryKind::NORMAL, 1, 0)->m_Target, 7);
}

// An enemy that reads several target values takes them from the stage's second entry table, by its record's index
// in the entry list; the list itself holds the five members of each entry, and an enemy without values there takes
// its one target. The enemy entry component hands the lists on.
TEST_F(cMakeMapFilesTest, EnemiesTakeTheirTargetListsFromTheStagesSecondEntryTable) {
    PutMission("mission0001", {"stage0001"});
    auto stage = Stage("entryT", "map001", "StageParam0001");
    // Position 0 names the entry list and position 1 the table with the target values.
    stage->m_EntryNames = Names({"entryT", "entryT_targets"});
    Put("Stage/stage0001", stage);
    PutEntries("entryT", {{"ENERGY01", 2}, {"ENEMY_001_01", 20}, {"ENEMY_001_02", 0}});
    auto targets = MakeRef<cChaseMapEntryBinary>();
    targets->m_Data = MakeRef<System::Array<Ref<cChaseEntry>>>(3);
    // Three rows for one enemy: X 1 points at entry 1 of the list, Z counts the places 0, 1, 2,
    // and the target holds the value. Together they form the list 30, 40, 3000.
    for (int32_t k = 0; k < 3; ++k) {
        auto row = MakeRef<cChaseEntry>();
        row->m_ItemKind = System::String::FromUTF8("ENEMY_001_01");
        row->m_X = 1;
        row->m_Z = k;
        row->m_Target = std::array<int32_t, 3>{30, 40, 3000}[size_t(k)];
        (*targets->m_Data)[k] = row;
    }
    Put("Entry/entryT_targets", targets);
    cMakeMap::readMission(holder);
    cMakeMap::readStage(0);
    cMakeMap::readEntry();
    EXPECT_EQ(cChaseItem::GetDataLength(eEntryKind::NORMAL, 1), 3) << "the list is the first table alone";
    const std::vector<std::vector<int32_t>> lists = cMakeMap::readEntryTargets();
    // The result has one list for each entry of the stage, in the same order. Entry 0, the energy,
    // and entry 2, the enemy without rows, get empty lists and do not shift the indices.
    EXPECT_EQ(lists, (std::vector<std::vector<int32_t>>{{}, {30, 40, 3000}, {}}));

    const Obj<mbChaseEnemyEntry> entry = holder->AddComponent<mbChaseEnemyEntry>();
    // Setup reads the static entry list and the target lists, so the mission, stage and entries
    // must have been read before it.
    entry->Setup();
    // Only the two enemies are taken over; the energy pick-up is left out.
    ASSERT_EQ(entry->m_Entries.size(), 2u);
    EXPECT_EQ(entry->m_Entries[0].target, (std::vector<int32_t>{30, 40, 3000}));
    // The index still counts in the full entry list, where the energy holds 0, and not among the
    // enemies.
    EXPECT_EQ(entry->m_Entries[0].index, 1);
    EXPECT_EQ(entry->m_Entries[1].target, std::vector<int32_t>{-1}) << "its one target";

    // A stage table that names no second table gives no lists.
    Put("Stage/stage0001", Stage("entryT", "map001", "StageParam0001"));
    // readStage keeps a table that is already loaded, so the old one is cleared by hand before the
    // replaced file can be read.
    cMakeMap::m_StageBinary = nullptr;
    cMakeMap::readStage(0);
    // Three empty lists, one for each entry, and not an empty result, so a caller can still index
    // by entry.
    EXPECT_EQ(cMakeMap::readEntryTargets(), (std::vector<std::vector<int32_t>>(3)));

    // A value that names no entry of the list, or one of another kind, or comes out of its place, is a broken table.
    const struct {
        const char* kind;
        int32_t index, place;
        const char* message;
    } broken[] = {
        {"ENEMY_001_01", 2, 0, "Entry/entryT_targets.bytes: m_Data[0].m_X: 2 names no entry"},
        {"ENEMY_001_02", 1, 0,
         "Entry/entryT_targets.bytes: m_Data[0].m_ItemKind: \"ENEMY_001_02\" is not the kind of entry 1"},
        {"ENEMY_001_01", 1, 1, "Entry/entryT_targets.bytes: m_Data[0].m_Z: value 1 of entry 1"},
    };
    for (const auto& b : broken) {
        // The list has entries 0 and 1. Index 2 is therefore one past its end, ENEMY_001_02 does
        // not match the ENEMY_001_01 at entry 1, and place 1 arrives although no value for place 0
        // has come before it.
        PutTargetsOf(b.kind, b.index, b.place);
        const std::string error = ErrorOf([] { cMakeMap::readEntryTargets(); });
        EXPECT_NE(error.find(b.message), std::string::npos) << error;
    }
}

TEST_F(cMakeMapFilesTest, TheStagesBossIsReadAheadWithoutTouchingTheStage) {
    // Two stages with bosses of their own: the mission's row alone could not tell which one a stage fields.
    PutMission("mission0331", {"stageA", "stageB"});
    Put("Stage/stageA", Stage("entryA", "map001", "StageParam0001"));
    Put("Stage/stageB", Stage("entryB", "map001", "StageParam0001"));
    PutEntries("entryA", {{"ENERGY01", 1}, {"BOSS005", 2}});
    PutEntries("entryB", {{"BOSS001", 2}, {"ENEMY_02_03", 1}, {"BOSS006", 2}});
    // A stage whose entries hold no boss, to show that the lookup answers NONE and does not fall
    // back to the built-in list's boss.
    Put("Stage/stageC", Stage("entryC", "map001", "StageParam0001"));
    PutEntries("entryC", {{"ENERGY01", 1}});
    PutMission("mission0002", {"stageC"});
    // A marker value that none of these stages fields, so any write by the lookup would show in
    // the check at the end.
    cMakeMap::m_BossKind = eItemKind::BOSS015;
    const struct {
        const char* mission;
        int32_t stage;
        eItemKind boss;
    } cases[] = {
        {"mission0331", 0, eItemKind::BOSS005},
        {"mission0331", 1, eItemKind::BOSS006}, // the last boss line, as the chase takes it
        {"mission0331", 9, eItemKind::BOSS006}, // past the last stage: the last
        {"mission0002", 0, eItemKind::NONE},    // a stage without a boss
        {"mission9999", 0, eItemKind::NONE},    // no such mission
        {"../x", 0, eItemKind::NONE},           // no table name: refused, not thrown
    };
    for (const auto& c : cases)
        EXPECT_EQ(cMakeMap::StageBossKind(c.mission, c.stage), c.boss) << c.mission << " " << c.stage;
    // The lookup reads mission, stage and entry files of its own but must leave nothing in the
    // shared tables; otherwise a later readStage would keep a table that belongs to another stage.
    EXPECT_EQ(cMakeMap::m_StageBinary, nullptr);
    EXPECT_EQ(cMakeMap::m_MissionBinary, nullptr);
    EXPECT_EQ(cMakeMap::m_BossKind, eItemKind::BOSS015);
}

TEST_F(cMakeMapFilesTest, BossPhasesCourseAndMissingFiles) {
    auto boss = MakeRef<cChaseBossEntryBinary>();
    boss->m_Data = MakeRef<System::Array<Ref<cChaseBossEntry>>>(2);
    // The rates are 1.0 for phase 0 and 0.5 for phase 1, both exact in a float, so the test can
    // compare them with plain equality.
    for (int32_t i = 0; i < 2; ++i) {
        (*boss->m_Data)[i] = MakeRef<cChaseBossEntry>();
        (*boss->m_Data)[i]->hpRate = 1.0f - 0.5f * float(i);
    }
    Put("BossAI/bossai0001", boss);
    // No stage table is loaded in this test, so the reader uses the default name bossai0001.
    cMakeMap::readBossAI();
    ASSERT_NE(cChaseBossEntry::_data, nullptr);
    EXPECT_EQ(cChaseBossEntry::_data->Length(), 2);
    EXPECT_EQ((*cChaseBossEntry::_data)[1]->hpRate, 0.5f);

    PutCourse("map001", {eMAPID::STRAIGHT00, eMAPID::JUMP_00, eMAPID(31)});
    // The course is held by the component and not in a static, so reading it needs an instance.
    Obj<cMakeMap> manager = holder->AddComponent<cMakeMap>();
    manager->readCourse();
    ASSERT_NE(manager->m_CourseBinary, nullptr);
    EXPECT_EQ(manager->m_CourseBinary->m_PartsIdx->Length(), 3);
    EXPECT_EQ(int((*manager->m_CourseBinary->m_PartsIdx)[2]), 31) << "an unknown kind is the course building's";

    // Missing files leave every table as it was, and nothing throws.
    Files().clear();
    // Kept to compare by identity: a failed read must leave the same object in place, not an equal
    // copy.
    const auto course = manager->m_CourseBinary;
    cMakeMap::readMission(holder);
    cMakeMap::readEntry();
    cMakeMap::readBossAI();
    manager->readCourse();
    cMakeMap::readStageParam(holder);
    EXPECT_EQ(cMakeMap::m_MissionBinary, nullptr);
    EXPECT_EQ(manager->m_CourseBinary, course);
    EXPECT_EQ(cChaseBossEntry::_data->Length(), 2);
    EXPECT_EQ(cMakeMap::GetStageParam(eStageParamKind::BOSS_HP), 0) << "no table read yet";

    // The master data's course comes from the mission's course rows.
    cMissionStartBridge::s_ReadMethod = cMissionStartBridge::eReadMethod::MasterDB;
    // The session object has to exist before its mission data can be set. The fixture does not
    // remove it, so the test destroys it itself at the end.
    gv::Create();
    gv::Instance()->MissionData = std::make_shared<Tovrin1::Model::Mission>();
    gv::Instance()->MissionData->CourseGroup = std::make_shared<std::vector<Tovrin1::Model::Mission::Course>>(2);
    (*gv::Instance()->MissionData->CourseGroup)[1].Unit = 20;
    manager->readCourse();
    // The length 2 matches the two course rows and no longer the three parts from the file, so the
    // master data has replaced the course.
    ASSERT_EQ(manager->m_CourseBinary->m_PartsIdx->Length(), 2);
    // The row's Unit is the number of the road part: 20 becomes TUNNEL_START00.
    EXPECT_EQ((*manager->m_CourseBinary->m_PartsIdx)[1], eMAPID::TUNNEL_START00);
    gv::Destroy();
}

TEST_F(cMakeMapFilesTest, ParameterTablesLocalByNameAndFromTheMasterData) {
    PutParams("StageParam0001", {{"STAGE_TIME_LIMIT", 30}, {"BOSS_HP", 5000}});
    PutParams("StageParam0002", {{"BOSS_HP", 7000}, {"NO_SUCH_KEY", 1}});
    cMakeMap::readStageParam(holder);
    EXPECT_EQ(cMakeMap::GetStageParam(eStageParamKind::STAGE_TIME_LIMIT), 30);
    // Held on to so that the test can look at the old component after the next read has put
    // another in its place.
    const Obj<cChaseStageParams> first = cMakeMap::m_StageParam;

    // By name: the named table, and no stage table afterwards even when one was set before.
    cMakeMap::m_StageBinary = Stage("e", "m", "StageParam0001");
    {
        // A key that names no kind is skipped with its own warning line.
        LogCapture log;
        cMakeMap::readStageParam(holder, "StageParam0002");
        const auto entries = log.Entries();
        EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const LogCapture::Entry& e) {
            // Only the first line of the log text is compared. If there is no line break, find
            // returns npos and substr gives the whole text.
            return e.text.substr(0, e.text.find('\n')) == "illegal key:NO_SUCH_KEY";
        })) << log.Text();
    }
    EXPECT_EQ(cMakeMap::m_StageBinary, nullptr);
    EXPECT_EQ(cMakeMap::GetStageParam(eStageParamKind::BOSS_HP), 7000);
    // The first table had 30 for this kind. A named read replaces the whole table and does not
    // merge, so a kind missing from the new one reads as 0.
    EXPECT_EQ(cMakeMap::GetStageParam(eStageParamKind::STAGE_TIME_LIMIT), 0);
    EXPECT_EQ(first->m_Data, nullptr) << "the old component gives up its records";
    cMakeMap::SetStageParam(eStageParamKind::BOSS_HP, 1);
    EXPECT_EQ(cMakeMap::GetStageParam(eStageParamKind::BOSS_HP), 1);

    // Master data: the first four keys from the file, every later kind present with 0.
    PutParams("StageParam0001",
              {{"KILL_ENEMY_02_ENERGY", 4}, {"BOSS_HP", 9}, {"FENCE_HIT", 2}, {"GET_ENERGY", 3}, {"BOSS_SPEED", 8}});
    cMissionStartBridge::s_ReadMethod = cMissionStartBridge::eReadMethod::MasterDB;
    // With the master data, readMission also reads the parameters, so no readStageParam call is
    // needed. Rows 0 to 3 of the file count; BOSS_SPEED is row 4, so its 8 is ignored and it reads
    // as 0.
    EXPECT_EQ(cMakeMap::readMission(holder), 0);
    EXPECT_EQ(cMakeMap::m_StageParam->m_Size, 2085);
    // The value comes from the file's KILL_ENEMY_02_ENERGY, an older key for this kind.
    EXPECT_EQ(cMakeMap::GetStageParam(eStageParamKind::ENEMY_007_ENERGY), 4);
    EXPECT_EQ(cMakeMap::GetStageParam(eStageParamKind::GET_ENERGY), 3);
    EXPECT_EQ(cMakeMap::GetStageParam(eStageParamKind::BOSS_SPEED), 0);
    EXPECT_EQ(cMakeMap::GetStageParam(eStageParamKind::SLIP_CHECK), 0);
}

// A raid's start reply tunes the stage: its boss, then its enemy parameters replace the file's values of their kinds
// or add the kinds the file lacks; a key that names no kind is passed over.
TEST_F(cMakeMapFilesTest, RaidParametersOfTheMissionOverrideTheParameterFile) {
    PutParams("StageParam0001", {{"BOSS_HP", 5000}, {"BOSS_SPEED", 2}, {"KILL_ENEMY_02_ENERGY", 4}});
    auto mission = std::make_shared<Tovrin1::GM::cMissionData>();
    mission->raidBossParameters = std::make_shared<ReplyMap>();
    // BOSS_HP replaces the file's 5000 with 900; "hp" names no kind and neither changes nor adds a
    // value.
    mission->raidBossParameters->Set("BOSS_HP", ReplyValue(int64_t(900))).Set("hp", ReplyValue(int64_t(1)));
    mission->raidEnemyParameters = std::make_shared<ReplyMap>();
    // These entries cover the forms a reply can take: a fractional value, a kind given by its
    // number as text, an older key, and a text value that cannot be used as a parameter.
    mission->raidEnemyParameters->Set("BOSS_SPEED", ReplyValue(2.5))
        .Set(std::to_string(int(eStageParamKind::ENEMY_001_HP)), ReplyValue(int64_t(70)))
        .Set("KILL_ENEMY_02_ENERGY", ReplyValue(int64_t(6)))
        .Set("BOSS_DEFENSE", ReplyValue("high"));
    // Makes this the current mission data, which readStageParam looks up by itself. It must be in
    // place before the read.
    Tovrin1::GM::cMissionDataAccess::Adopt(mission, 1);
    cMakeMap::readStageParam(holder);
    // Removed straight after the read, so that the last read of this test sees only the file and
    // other tests do not inherit the overrides.
    Tovrin1::GM::cMissionData::remove();
    EXPECT_EQ(cMakeMap::GetStageParam(eStageParamKind::BOSS_HP), 900);
    EXPECT_EQ(cMakeMap::GetStageParam(eStageParamKind::BOSS_SPEED), 2.5f) << "the enemy parameters come last";
    EXPECT_EQ(cMakeMap::GetStageParam(eStageParamKind::ENEMY_001_HP), 70) << "a kind by its number, added";
    EXPECT_EQ(cMakeMap::GetStageParam(eStageParamKind::ENEMY_007_ENERGY), 6) << "an older name maps as in the file";
    EXPECT_EQ(cMakeMap::GetStageParam(eStageParamKind::BOSS_DEFENSE), 0) << "a value that is no number";
    // The file's three kinds plus the added ENEMY_001_HP. Neither "hp" nor the BOSS_DEFENSE with a
    // text value adds a record.
    EXPECT_EQ(cMakeMap::m_StageParam->m_Size, 4);

    // Without mission data the file alone.
    cMakeMap::readStageParam(holder);
    // The overrides were applied to the loaded table only, so a new read brings back the file's
    // value.
    EXPECT_EQ(cMakeMap::GetStageParam(eStageParamKind::BOSS_HP), 5000);
}

// Tables that are there but cannot serve: each names its file and field, and leaves the table as it was.
TEST_F(cMakeMapFilesTest, UnusableTablesNameFileAndField) {
    // One broken table: prepare fills the bundle, read calls the reader that must reject it, and
    // message is the part of the error text to look for. Both functions are plain pointers, so
    // their lambdas capture nothing.
    struct Case {
        const char* what;
        void (*prepare)();
        void (*read)();
        const char* message;
    };
    const Case cases[] = {
        {"a mission without stages", [] { PutMission("mission0001", {}); }, [] { cMakeMap::readMissionFromLocal(); },
         "Mission/mission0001.bytes: m_StageNames: the mission lists no stage"},
        {"a stage name that climbs out", [] { PutMission("mission0001", {"../x"}); },
         [] { cMakeMap::readMissionFromLocal(); }, "Mission/mission0001.bytes: m_StageNames[0]: \"../x\""},
        {"a stage without entry names",
         [] {
             PutMission("mission0001", {"s"});
             auto stage = Stage("e", "m", "p");
             // A null array and, in the case below, an array of length zero are rejected with the
             // same message. The tables e, m and p are never stored, since the stage is refused
             // before they are needed.
             stage->m_EntryNames = nullptr;
             Put("Stage/s", stage);
         },
         [] {
             cMakeMap::readMissionFromLocal();
             cMakeMap::readStageFromLocal(0);
         },
         "Stage/s.bytes: m_EntryNames: names no table"},
        {"a stage without course names",
         [] {
             PutMission("mission0001", {"s"});
             auto stage = Stage("e", "m", "p");
             stage->m_MapNames = Names({});
             Put("Stage/s", stage);
         },
         [] {
             cMakeMap::readMissionFromLocal();
             cMakeMap::readStageFromLocal(0);
         },
         "Stage/s.bytes: m_MapNames: names no table"},
        {"an unknown item kind",
         [] {
             // The first row is valid on purpose: the error must name row 1, and row 0 must not
             // end up in the list.
             PutEntries("entry0001", {{"ENERGY01", 0}, {"ENERGY99", 0}});
         },
         [] { cMakeMap::readEntryFromLocal(); }, "Entry/entry0001.bytes: m_Data[1].m_ItemKind: \"ENERGY99\""},
        {"a bad key among the master data's first four",
         [] {
             // The wrong key is row 2, within the four rows the master data uses, and is an error
             // here. Reading a local table skips such a key with a warning instead.
             PutParams("StageParam0001", {{"BOSS_HP", 1}, {"GET_ENERGY", 1}, {"BOSSHP", 1}, {"BOSS_HP", 1}});
         },
         [] { cMakeMap::readStageParamFromMasterDB(GameObjectForTest()); },
         "StageParam/StageParam0001.bytes: m_Data[2].m_Kind: \"BOSSHP\""},
        {"a course without parts", [] { PutCourse("map001", {}); },
         [] { GameObjectForTest()->AddComponent<cMakeMap>()->readCourseFromLocal(); },
         "Course/map001.bytes: m_PartsIdx: the course lists no road part"},
    };
    for (const Case& c : cases) {
        Files().clear();
        // Each case starts from nothing, so a mission loaded by an earlier case cannot let a later
        // one get past the step under test.
        cMakeMap::MissionInit();
        cMakeMap::StageInit();
        cChaseItem::ResetTables();
        c.prepare();
        const std::string error = ErrorOf(c.read);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(cMakeMap::m_StageBinary, nullptr) << c.what;
        EXPECT_EQ(cMakeMap::m_StageParam, nullptr) << c.what;
        // Entry 0 is still the built-in list's BOSS085. For the unknown item kind this shows that
        // the list is not half replaced by the valid first row.
        EXPECT_EQ(cChaseItem::GetData(eEntryKind::NORMAL, 1, 0)->m_ItemKind, eItemKind::BOSS085) << c.what;
    }
}

// Reads a file of the source tree's content folder and not of the fake bundle. A parse failure is
// recorded with EXPECT because the ASSERT macros cannot be used in a function that returns a
// value; the caller then gets whatever was parsed.
ios::JsonValue ContentJson(const std::string& relative) {
    std::ifstream in(std::string(TAVRO_SOURCE_DIR) + "/content/" + relative, std::ios::binary);
    // The braces matter: with parentheses this line would be taken as a function declaration.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ios::JsonValue value;
    std::string error;
    EXPECT_TRUE(ios::ParseJson(text, value, error)) << relative << ": " << error;
    return value;
}

// The stage tables of content/ as the content builder writes them, read back by the stage's readers.
TEST_F(cMakeMapFilesTest, TheContentTablesRoundTripThroughTheBuildersWriter) {
    const ios::JsonValue content = ContentJson("content.json");
    int tables = 0;
    for (const ios::JsonValue& bundle : content.Find("bundles")->array) {
        for (const ios::JsonValue& asset : bundle.Find("assets")->array) {
            // Only assets described by an object graph are stage tables; the others are passed
            // over and not counted.
            const ios::JsonValue* graph = asset.Find("objectGraph");
            if (graph == nullptr)
                continue;
            const std::string path = asset.Find("path")->string;
            // The path must begin with the prefix under which the stage's readers look; rfind from
            // position 0 tests for exactly that start.
            ASSERT_EQ(path.rfind("Assets/ABResources/Chase/MapParts/Road/", 0), 0u) << path;
            EXPECT_EQ(bundle.Find("name")->string.rfind("Chase_", 0), 0u) << path;
            std::string error;
            const auto root =
                DescribeObjectGraph(graph->Find("class")->string, ContentJson(graph->Find("file")->string), error);
            ASSERT_NE(root, nullptr) << path << ": " << error;
            // Stored under the asset's own full path, without Put, because the path already
            // carries the prefix. The readers below find the table only if content.json names the
            // path they ask for.
            ASSERT_TRUE(System::Runtime::Serialization::WriteObjectGraph(root, Files()[path])) << path;
            ++tables;
        }
    }
    // Guards against tables silently dropping out of content.json. Adding or removing one means
    // changing this number.
    EXPECT_EQ(tables, 16) << "the six kinds, the target lists of the first two stages' enemies, a mission whose stage "
                             "has no goal line with its own parameters, and one whose stage has only the road's own "
                             "(Harbour 1's stage takes its boss table from the boss's bundle)";

    // Harbour 5's mission: every one of its tables is the road's own.
    cMakeMap::m_MissionName = "mission0005";
    Obj<cMakeMap> manager = holder->AddComponent<cMakeMap>();
    EXPECT_EQ(cMakeMap::readMission(holder), 0);
    cMakeMap::readStage(0);
    cMakeMap::readEntry();
    cMakeMap::readBossAI();
    manager->readCourse();
    cMakeMap::readStageParam(holder);
    ASSERT_NE(cMakeMap::m_StageBinary, nullptr);
    EXPECT_EQ(cMakeMap::m_StageBinary->m_StageParam, System::String(u"StageParam0001"));
    const ios::JsonValue entries = ContentJson("chase/tables/entry0005.json");
    // Compared with the source JSON and not with a fixed number, so entries can be added to the
    // stage without changing the test.
    EXPECT_EQ(cChaseItem::GetDataLength(eEntryKind::NORMAL, 1), int32_t(entries.Find("m_Data")->array.size()));
    EXPECT_EQ(cChaseItem::GetData(eEntryKind::NORMAL, 1, 0)->m_ItemKind, eItemKind::ENERGY01);
    ASSERT_NE(cChaseBossEntry::_data, nullptr);
    EXPECT_EQ(cChaseBossEntry::_data->Length(), 2);
    EXPECT_EQ((*(*cChaseBossEntry::_data)[1]->farTable)[0]->kind, eStageParamKind::BOSS_ATTACK_B);
    ASSERT_NE(manager->m_CourseBinary, nullptr);
    // Keeps the parts read from the file; they supply the course rows for the master data below
    // and are what its result is compared with.
    const auto local = manager->m_CourseBinary->m_PartsIdx;
    ASSERT_EQ(local->Length(), 10) << "the ring of ten road parts";
    EXPECT_EQ((*local)[9], eMAPID::TUNNEL_END00);
    EXPECT_EQ(cMakeMap::GetStageParam(eStageParamKind::STAGE_TIME_LIMIT), 30);
    EXPECT_EQ(cMakeMap::GetStageParam(eStageParamKind::BOSS_HP), 5000);

    // The master data: the same road parts from the mission's course rows, the first four parameters only.
    cMissionStartBridge::s_ReadMethod = cMissionStartBridge::eReadMethod::MasterDB;
    gv::Create();
    gv::Instance()->MissionData = std::make_shared<Tovrin1::Model::Mission>();
    auto rows = std::make_shared<std::vector<Tovrin1::Model::Mission::Course>>(size_t(local->Length()));
    // Each row carries the number of one road part, so the master data describes the same course
    // as the file.
    for (int32_t i = 0; i < local->Length(); ++i)
        (*rows)[size_t(i)].Unit = int64_t((*local)[i]);
    gv::Instance()->MissionData->CourseGroup = rows;
    // Cleared so that the comparison below cannot pass on the course left over from the file.
    manager->m_CourseBinary = nullptr;
    manager->readCourse();
    ASSERT_NE(manager->m_CourseBinary, nullptr);
    for (int32_t i = 0; i < local->Length(); ++i)
        EXPECT_EQ((*manager->m_CourseBinary->m_PartsIdx)[i], (*local)[i]) << i;
    EXPECT_EQ(cMakeMap::readMission(holder), 0);
    // The time limit is among the first four rows of the content's parameter file and survives;
    // the boss's hit points come later in it and read as 0, where the local read gave 5000.
    EXPECT_EQ(cMakeMap::GetStageParam(eStageParamKind::STAGE_TIME_LIMIT), 30);
    EXPECT_EQ(cMakeMap::GetStageParam(eStageParamKind::BOSS_HP), 0);
    gv::Destroy();
    cMakeMap::m_MissionName = "mission0001";
}

TEST_F(cMakeMapFilesTest, AStageWithAnUnusableTableDoesNotStart) {
    PutEntries("entry0001", {{"ENERGY01", 0}, {"NOT_A_KIND", 0}});
    // Started before the stage is built, so an error logged during building or during the first
    // steps is caught.
    LogCapture log;
    BuildStage();
    // A stage with usable tables reaches OPENING after a single step, as the next test shows, so
    // five steps leave ample room for a wrong start to show.
    for (int i = 0; i < 5; ++i)
        Step();
    // The reader's error does not escape to the caller here: the stage stays in INIT and the error
    // appears in the log.
    EXPECT_EQ(mm->m_raceStat, eRaceStat::INIT);
    EXPECT_TRUE(log.Contains("Entry/entry0001.bytes: m_Data[1].m_ItemKind")) << log.Text();
}

TEST_F(cMakeMapFilesTest, AStageWithItsTablesStartsWithTheirTimeLimit) {
    PutEntries("entry0001", {{"ENERGY01", 0}, {"GOAL01", 2}});
    PutParams("StageParam0001", {{"STAGE_TIME_LIMIT", 30}});
    BuildStage();
    // One step is enough to go from the built stage to the opening.
    Step();
    EXPECT_EQ(mm->m_raceStat, eRaceStat::OPENING);
    // The limit comes from the STAGE_TIME_LIMIT row of the parameter table, which therefore has to
    // be read by the time the opening begins.
    EXPECT_EQ(cMakeMap::TIME_LIMIT, 30.0f);
    EXPECT_EQ(cChaseItem::GetDataLength(eEntryKind::NORMAL, 1), 2);
}

} // namespace

} // namespace ChaseStageTests
