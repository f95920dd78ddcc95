// The stage manager's stage-file readers: the six tables of a stage from the chase bundle (or, for the course and
// the stage parameters, from the master data), into the stage manager's statics, the entry list of cChaseItem and
// the boss-behaviour phases of cChaseBossEntry.

#include "game/chase/stage/cMakeMap.h"

#include "engine/script/api/GameObject.h"
#include "game/chase/runtime/cChaseItem.h"
#include "game/chase/stage/ChaseStageFile.h"
#include "game/data/model/Mission.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/Exception.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char* ROAD = "Assets/ABResources/Chase/MapParts/Road/";

using Tovrin1::Chase::cChaseItem;
using Tovrin1::Chase::eItemGroup;
using Tovrin1::Chase::eItemKind;

[[noreturn]] void DataError(const std::string& file, const std::string& field, const std::string& why) {
    throw System::FormatException(System::String::FromUTF8(file + ": " + field + ": " + why));
}

// The file of table `name` in folder `kind` ("Stage/"), named as errors name it.
std::string FileOf(const char* kind, const std::string& name) {
    return std::string(kind) + name + ".bytes";
}

// A table name that becomes part of an asset path: refused unless it is a plain name. The empty name names no
// file (LoadTable finds none for it), so it is no danger and reads as a missing table.
void CheckName(const std::string& name, const std::string& file, const std::string& field) {
    if (!name.empty() && !ChaseStageFile::IsPlainName(name))
        DataError(file, field, "\"" + name + "\" is no table name");
}

// The table of that kind and name; null when the file is missing (the empty name has none). A file that is there
// but malformed throws.
template <class T> Ref<T> LoadTable(const char* kind, const std::string& name) {
    CheckName(name, FileOf(kind, name), "name");
    if (name.empty())
        return nullptr;
    std::vector<uint8_t> bytes;
    if (!ChaseStageFile::LoadBytes(std::string(ROAD) + FileOf(kind, name), bytes))
        return nullptr;
    return ChaseStageFile::Read<T>(bytes, FileOf(kind, name));
}

// Element 0 of a name array the stage reads, checked as a table name.
std::string FirstName(const Ref<System::Array<System::String>>& names, const std::string& file, const char* field) {
    if (names == nullptr || names->Length() == 0)
        DataError(file, field, "names no table");
    const std::string name = (*names)[0].ToUTF8();
    CheckName(name, file, std::string(field) + "[0]");
    return name;
}

} // namespace

int32_t cMakeMap::readMission(Obj<TavroEngine::GameObject> go) {
    using Method = cMissionStartBridge::eReadMethod;
    switch (cMissionStartBridge::s_ReadMethod) {
    case Method::Local:
        return readMissionFromLocal();
    case Method::MasterDB:
        readStageParamFromMasterDB(go);
        return 0;
    }
    return 0;
}

void cMakeMap::readStage(int32_t idx) {
    if (cMissionStartBridge::s_ReadMethod == cMissionStartBridge::eReadMethod::Local)
        readStageFromLocal(idx);
}

void cMakeMap::readEntry() {
    if (cMissionStartBridge::s_ReadMethod == cMissionStartBridge::eReadMethod::Local)
        readEntryFromLocal();
}

void cMakeMap::readBossAI() {
    if (cMissionStartBridge::s_ReadMethod == cMissionStartBridge::eReadMethod::Local)
        readBossAIFromLocal();
}

void cMakeMap::readCourse() {
    using Method = cMissionStartBridge::eReadMethod;
    switch (cMissionStartBridge::s_ReadMethod) {
    case Method::Local:
        readCourseFromLocal();
        break;
    case Method::MasterDB:
        readCourseFromMasterDB();
        break;
    }
}

void cMakeMap::readStageParam(Obj<TavroEngine::GameObject> go) {
    if (cMissionStartBridge::s_ReadMethod == cMissionStartBridge::eReadMethod::Local)
        readStageParamFromLocal(go);
}

void cMakeMap::readStageParam(Obj<TavroEngine::GameObject> go, const std::string& fileName) {
    auto stage = MakeRef<cChaseStageBinary>();
    stage->m_StageParam = System::String::FromUTF8(fileName);
    m_StageBinary = stage;
    try {
        readStageParam(go);
    } catch (...) {
        m_StageBinary = nullptr;
        throw;
    }
    m_StageBinary = nullptr;
}

int32_t cMakeMap::readMissionFromLocal() {
    const int32_t turn = Tovrin1::GM::cBattleParam::GetTurn();
    if (m_MissionBinary == nullptr) {
        Ref<cChaseMissionBinary> mission = LoadTable<cChaseMissionBinary>("Mission/", m_MissionName);
        if (mission == nullptr) {
            Logger::info("========= mission tables null");
        } else {
            // A mission without stages cannot start any stage: refused here rather than indexed later.
            const std::string file = FileOf("Mission/", m_MissionName);
            if (mission->m_StageNames == nullptr || mission->m_StageNames->Length() == 0)
                DataError(file, "m_StageNames", "the mission lists no stage");
            for (int32_t i = 0; i < mission->m_StageNames->Length(); ++i)
                CheckName((*mission->m_StageNames)[i].ToUTF8(), file, "m_StageNames[" + std::to_string(i) + "]");
            m_MissionBinary = mission;
            Logger::info("readMission:" + m_MissionName);
        }
    }
    // The duel asks the battle model whether this stage is the mission's last.
    if (m_MissionBinary != nullptr)
        Tovrin1::GM::cBattleParam::instance()->stageCount = m_MissionBinary->m_StageNames->Length();
    return turn > 0 ? turn - 1 : 0;
}

void cMakeMap::readStageFromLocal(int32_t idx) {
    if (m_StageBinary != nullptr || m_MissionBinary == nullptr)
        return;
    const auto& names = m_MissionBinary->m_StageNames;
    const int32_t i = std::clamp(idx, 0, names->Length() - 1);
    const std::string name = (*names)[i].ToUTF8();
    Ref<cChaseStageBinary> stage = LoadTable<cChaseStageBinary>("Stage/", name);
    if (stage == nullptr) {
        Logger::info("========= mission tables null");
        return;
    }
    // Every name the later readers index or turn into a path is checked now, so a bad stage never half-starts.
    const std::string file = FileOf("Stage/", name);
    FirstName(stage->m_EntryNames, file, "m_EntryNames");
    FirstName(stage->m_MapNames, file, "m_MapNames");
    if (stage->m_BossaiNames != nullptr && stage->m_BossaiNames->Length() > 0)
        FirstName(stage->m_BossaiNames, file, "m_BossaiNames");
    CheckName(stage->m_StageParam.ToUTF8(), file, "m_StageParam");
    m_StageBinary = stage;
    Logger::info("readStage:" + name);
}

void cMakeMap::readEntryFromLocal() {
    std::string name = m_DefaultEntryName;
    if (m_StageBinary != nullptr) {
        name = (*m_StageBinary->m_EntryNames)[0].ToUTF8();
        if (m_StageBinary->m_BossaiNames != nullptr && m_StageBinary->m_BossaiNames->Length() > 0)
            m_DefaultBossAI = (*m_StageBinary->m_BossaiNames)[0].ToUTF8();
    }
    if (name.empty()) {
        m_BossKind = cChaseItem::GetData(Tovrin1::Chase::eEntryKind::NORMAL, 1, 0)->m_ItemKind;
        cChaseItem::VersionUp(cChaseItem::_data()[1]);
    } else if (Ref<cChaseMapEntryBinary> table = LoadTable<cChaseMapEntryBinary>("Entry/", name); table == nullptr) {
        Logger::info("========= entry null ========");
    } else if (table->m_Data != nullptr) {
        // Built whole first: an entry the stage cannot place leaves the previous list and boss as they were.
        const std::string file = FileOf("Entry/", name);
        auto list = MakeRef<System::Array<Ref<cChaseItem>>>(table->m_Data->Length());
        eItemKind bossKind = m_BossKind;
        // The course entries are placed in one pass along the course, which passes over an entry that comes after a
        // later step: the list is read as it stands and the stage runs, but such an entry is named in a warning, as
        // it will never enter. The boss's entry (placed by the boss, wherever it stands) and the gimmick and
        // second-group ranges (skipped whole by the pass, with steps of their own) are not in the course order.
        int32_t lastStep = 0;
        eItemKind rangeEnd = eItemKind::NONE;
        for (int32_t i = 0; i < table->m_Data->Length(); ++i) {
            const Ref<cChaseEntry>& entry = (*table->m_Data)[i];
            const std::string field = "m_Data[" + std::to_string(i) + "]";
            if (entry == nullptr)
                DataError(file, field, "no entry");
            const std::string kindName = entry->m_ItemKind.ToUTF8();
            const std::optional<eItemKind> parsed = Tovrin1::Chase::ParseItemKind(kindName);
            if (!parsed)
                DataError(file, field + ".m_ItemKind", "\"" + kindName + "\" is no item kind");
            const eItemKind kind = cChaseItem::GetItemKind(*parsed);
            const eItemGroup group = cChaseItem::GetItemGroup(kind);
            if (rangeEnd != eItemKind::NONE) {
                if (kind == rangeEnd)
                    rangeEnd = eItemKind::NONE;
            } else if (kind == eItemKind::GIMIC_START || kind == eItemKind::GROUP2_START) {
                rangeEnd = kind == eItemKind::GIMIC_START ? eItemKind::GIMIC_END : eItemKind::GROUP2_END;
            } else if (group != eItemGroup::BOSS_APPEAR && group != eItemGroup::ESCORT_APPEAR) {
                if (entry->m_Z < lastStep)
                    WarningString((file + ": " + field + ".m_Z: step " + std::to_string(entry->m_Z) + " after step " +
                                   std::to_string(lastStep) + ": the course pass passes over it")
                                      .c_str());
                else
                    lastStep = entry->m_Z;
            }
            if (group == eItemGroup::BOSS_APPEAR || group == eItemGroup::ESCORT_APPEAR) {
                (*list)[i] = MakeRef<cChaseItem>(eItemKind::NONE, 2, 0, 0, 0);
                bossKind = kind;
            } else {
                (*list)[i] = MakeRef<cChaseItem>(kind, entry->m_X, entry->m_Z, entry->m_Delay, entry->m_Target);
            }
        }
        cChaseItem::_data()[1] = list;
        m_BossKind = bossKind;
    }
    m_RaidBoss = cChaseItem::IsRaidBoss(cChaseItem::GetBossId(m_BossKind));
}

std::vector<std::vector<int32_t>> cMakeMap::readEntryTargets() {
    using Tovrin1::Chase::eEntryKind;
    std::vector<std::vector<int32_t>> lists(size_t(std::max(cChaseItem::GetDataLength(eEntryKind::NORMAL, 1), 0)));
    if (m_StageBinary == nullptr || m_StageBinary->m_EntryNames == nullptr || m_StageBinary->m_EntryNames->Length() < 2)
        return lists;
    const std::string name = (*m_StageBinary->m_EntryNames)[1].ToUTF8();
    const Ref<cChaseMapEntryBinary> table = LoadTable<cChaseMapEntryBinary>("Entry/", name);
    if (table == nullptr) {
        Logger::info("========= entry targets null ======== " + name);
        return lists;
    }
    if (table->m_Data == nullptr)
        return lists;
    // Checked whole: a value that names no enemy of the list, or comes out of its place, is a broken table.
    const std::string file = FileOf("Entry/", name);
    for (int32_t i = 0; i < table->m_Data->Length(); ++i) {
        const Ref<cChaseEntry>& row = (*table->m_Data)[i];
        const std::string field = "m_Data[" + std::to_string(i) + "]";
        if (row == nullptr)
            DataError(file, field, "no entry");
        if (row->m_X < 0 || size_t(row->m_X) >= lists.size())
            DataError(file, field + ".m_X", std::to_string(row->m_X) + " names no entry of the list");
        const Ref<cChaseItem> item = cChaseItem::GetData(eEntryKind::NORMAL, 1, row->m_X);
        const std::optional<eItemKind> parsed = Tovrin1::Chase::ParseItemKind(row->m_ItemKind.ToUTF8());
        if (item == nullptr || !parsed || cChaseItem::GetItemKind(*parsed) != item->m_ItemKind)
            DataError(file, field + ".m_ItemKind",
                      "\"" + row->m_ItemKind.ToUTF8() + "\" is not the kind of entry " + std::to_string(row->m_X));
        std::vector<int32_t>& values = lists[size_t(row->m_X)];
        if (row->m_Z != int32_t(values.size()))
            DataError(file, field + ".m_Z",
                      "value " + std::to_string(row->m_Z) + " of entry " + std::to_string(row->m_X) +
                          " comes as value " + std::to_string(values.size()));
        values.push_back(row->m_Target);
    }
    return lists;
}

eItemKind cMakeMap::StageBossKind(const std::string& mission, int32_t stageIndex) {
    try {
        const Ref<cChaseMissionBinary> table = LoadTable<cChaseMissionBinary>("Mission/", mission);
        if (table == nullptr || table->m_StageNames == nullptr || table->m_StageNames->Length() == 0)
            return eItemKind::NONE;
        const int32_t i = std::clamp(stageIndex, 0, table->m_StageNames->Length() - 1);
        const Ref<cChaseStageBinary> stage = LoadTable<cChaseStageBinary>("Stage/", (*table->m_StageNames)[i].ToUTF8());
        if (stage == nullptr || stage->m_EntryNames == nullptr || stage->m_EntryNames->Length() == 0)
            return eItemKind::NONE;
        const std::string entryName = (*stage->m_EntryNames)[0].ToUTF8();
        if (entryName.empty())
            return eItemKind::NONE;
        const Ref<cChaseMapEntryBinary> entry = LoadTable<cChaseMapEntryBinary>("Entry/", entryName);
        if (entry == nullptr || entry->m_Data == nullptr)
            return eItemKind::NONE;
        // The chase fields the last boss or escort line, so the duel takes the same.
        eItemKind boss = eItemKind::NONE;
        for (const Ref<cChaseEntry>& row : *entry->m_Data) {
            if (row == nullptr)
                continue;
            const std::optional<eItemKind> parsed = Tovrin1::Chase::ParseItemKind(row->m_ItemKind.ToUTF8());
            if (!parsed)
                continue;
            const eItemKind kind = cChaseItem::GetItemKind(*parsed);
            const eItemGroup group = cChaseItem::GetItemGroup(kind);
            if (group == eItemGroup::BOSS_APPEAR || group == eItemGroup::ESCORT_APPEAR)
                boss = kind;
        }
        return boss;
    } catch (const System::Exception& e) {
        Logger::info(std::string("cMakeMap: no boss read for the duel: ") + e.what());
    }
    return eItemKind::NONE;
}

void cMakeMap::readBossAIFromLocal() {
    if (m_DefaultBossAI.empty())
        return;
    Ref<cChaseBossEntryBinary> table = LoadTable<cChaseBossEntryBinary>("BossAI/", m_DefaultBossAI);
    if (table == nullptr) {
        Logger::info("========= entry null ========");
        return;
    }
    if (table->m_Data == nullptr)
        return;
    auto phases = MakeRef<System::Array<Ref<cChaseBossEntry>>>(table->m_Data->Length());
    for (int32_t i = 0; i < table->m_Data->Length(); ++i) {
        if ((*table->m_Data)[i] == nullptr)
            DataError(FileOf("BossAI/", m_DefaultBossAI), "m_Data[" + std::to_string(i) + "]", "no phase");
        (*phases)[i] = MakeRef<cChaseBossEntry>((*table->m_Data)[i]);
    }
    cChaseBossEntry::_data = phases;
}

void cMakeMap::readCourseFromLocal() {
    const std::string name =
        m_StageBinary != nullptr ? (*m_StageBinary->m_MapNames)[0].ToUTF8() : std::string(m_DefaultMapName);
    Ref<cChaseMapCourseBinary> course = LoadTable<cChaseMapCourseBinary>("Course/", name);
    if (course == nullptr) {
        Logger::info("========= course null =========");
        return;
    }
    // Kinds outside the 26 are the course building's to replace; a course without parts is nothing to build.
    if (course->m_PartsIdx == nullptr || course->m_PartsIdx->Length() == 0)
        DataError(FileOf("Course/", name), "m_PartsIdx", "the course lists no road part");
    m_CourseBinary = course;
}

void cMakeMap::readCourseFromMasterDB() {
    const gv* values = gv::Instance();
    if (values == nullptr || values->MissionData == nullptr || values->MissionData->CourseGroup == nullptr)
        return;
    const auto& rows = *values->MissionData->CourseGroup;
    auto course = MakeRef<cChaseMapCourseBinary>();
    course->m_PartsIdx = MakeRef<System::Array<eMAPID>>(int32_t(std::min<size_t>(rows.size(), INT32_MAX)));
    for (int32_t i = 0; i < course->m_PartsIdx->Length(); ++i) {
        // A unit beyond 32 bits cannot name a kind: it reaches the course building as an unknown kind.
        const int64_t unit = rows[size_t(i)].Unit;
        (*course->m_PartsIdx)[i] = unit >= INT32_MIN && unit <= INT32_MAX ? eMAPID(int32_t(unit)) : eMAPID(-1);
    }
    m_CourseBinary = course;
}

namespace {

// The old component gives up its records and stops being the stage's; it stays on its object.
void DropStageParams(Obj<cChaseStageParams>& params) {
    if (params == nullptr)
        return;
    if (params->m_Data != nullptr)
        for (Ref<cChaseStageParam>& record : *params->m_Data)
            record = nullptr;
    params->m_Data = nullptr;
    params = nullptr;
}

} // namespace

void cMakeMap::readStageParamFromLocal(Obj<TavroEngine::GameObject> go) {
    Logger::info("========= Load mission =========");
    const std::string name = m_StageBinary != nullptr ? m_StageBinary->m_StageParam.ToUTF8() : m_DefaultStageParam;
    Ref<cChaseStageParamsBinary> table = LoadTable<cChaseStageParamsBinary>("StageParam/", name);
    if (table == nullptr) {
        Logger::info("========= mission null ========= " + name);
        return;
    }
    Logger::info("mission " + name + " size " + std::to_string(table->m_Size));
    DropStageParams(m_StageParam);
    m_StageParam = go->AddComponent<cChaseStageParams>();
    m_StageParam->import(table);
}

void cMakeMap::readStageParamFromMasterDB(Obj<TavroEngine::GameObject> go) {
    Logger::info("========= Load mission =========");
    const std::string name = m_DefaultStageParam;
    Ref<cChaseStageParamsBinary> table = LoadTable<cChaseStageParamsBinary>("StageParam/", name);
    if (table == nullptr) {
        Logger::info("========= mission null ========= " + name);
        return;
    }
    Logger::info("mission " + name + " size " + std::to_string(table->m_Size));
    // The first four keys are taken without the import's check: each must be a kind name.
    const std::string file = FileOf("StageParam/", name);
    constexpr int32_t kFileKeys = 4;
    if (table->m_Data == nullptr || table->m_Data->Length() < kFileKeys)
        DataError(file, "m_Data", "fewer than 4 parameters");
    std::vector<Ref<cChaseStageParam>> records;
    records.reserve(size_t(eStageParamKind::PARAM_END));
    for (int32_t i = 0; i < int32_t(eStageParamKind::PARAM_END); ++i) {
        auto record = MakeRef<cChaseStageParam>();
        if (i < kFileKeys) {
            const Ref<cChaseStageParamBinary>& row = (*table->m_Data)[i];
            const std::string field = "m_Data[" + std::to_string(i) + "]";
            if (row == nullptr)
                DataError(file, field, "no parameter");
            const std::optional<eStageParamKind> kind = ParseStageParamKind(row->m_Kind.ToUTF8());
            if (!kind)
                DataError(file, field + ".m_Kind", "\"" + row->m_Kind.ToUTF8() + "\" is no parameter kind");
            record->m_Kind = cChaseStageParam::GetParamKind(*kind);
            record->m_Value = row->m_Value;
        } else {
            record->m_Kind = eStageParamKind(i);
        }
        records.push_back(record);
    }
    DropStageParams(m_StageParam);
    m_StageParam = go->AddComponent<cChaseStageParams>();
    m_StageParam->m_Size = int32_t(records.size());
    m_StageParam->m_Data = MakeRef<System::Array<Ref<cChaseStageParam>>>(records.begin(), records.end());
}

float cMakeMap::GetStageParam(eStageParamKind kind) {
    return m_StageParam != nullptr ? m_StageParam->GetValue(kind) : 0.0f;
}

void cMakeMap::SetStageParam(eStageParamKind kind, float value) {
    if (m_StageParam != nullptr)
        m_StageParam->SetValue(kind, value);
}

bool cMakeMap::ReadStageTables() {
    try {
        m_TurnIndex = readMission(gameObject());
        const int32_t stage = Tovrin1::GM::cBattleParam::GetStage();
        readStage(stage > 0 ? stage - 1 : 0);
        readEntry();
        readBossAI();
        readCourse();
        return true;
    } catch (const System::Exception& e) {
        Logger::error(std::string("cMakeMap: the stage does not start: ") + e.what());
        return false;
    }
}

bool cMakeMap::ReadStageParamTable() {
    try {
        readStageParam(gameObject());
    } catch (const System::Exception& e) {
        Logger::error(std::string("cMakeMap: the stage does not start: ") + e.what());
        return false;
    }
    // The limit outlives the stage (a static): a mission whose stage names none would keep the last mission's (the
    // prologue's 30 s ended the next boss mission at 30 s). A fresh start puts the default back first; a return
    // from a duel or a continue keeps what this stage set or raised.
    if (s_EntryReservation == eChaseEntry::None || s_EntryReservation == eChaseEntry::MissionStart)
        TIME_LIMIT = DEFAULT_TIME_LIMIT;
    const float limit = GetStageParam(eStageParamKind::STAGE_TIME_LIMIT);
    if (limit > 1)
        TIME_LIMIT = limit;
    const float fill = GetStageParam(eStageParamKind::BOSS_LB_TIME);
    m_BossPeakburstTime = fill > 0 ? fill : BOSS_LB_TIME;
    return true;
}
