// The mission data's operations that read the mission table (declared with the game model's cMissionData).

#include "game/data/model/Mission.h"
#include "game/mission/cMissionTable.h"
#include "game/mission/select/cMissionSelect.h"
#include "game/model/cBattleParam.h"
#include "game/model/cMissionData.h"
#include "game/sys/cSysServices.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

namespace Tovrin1::GM {

std::shared_ptr<cMissionData> cMissionData::Create(const Tovrin1::Model::Mission& row,
                                                   std::shared_ptr<cMissionInformation> record) {
    auto data = std::make_shared<cMissionData>();
    data->row = std::make_shared<Tovrin1::Model::Mission>(row);
    int32_t id = 0;
    if (row.Id)
        std::from_chars(row.Id->data(), row.Id->data() + row.Id->size(), id);
    if (record != nullptr) {
        data->assetName = record->m_MissionFile;
        data->goal = record->m_Goal;
        data->mapID = record->m_MapID;
        if (record->m_Enemies)
            data->chaseGoalEnemy = *record->m_Enemies;
    } else {
        // From the row alone: its bundle names the stage tables; the goal and map come with the stage files.
        data->assetName = row.AssetName().value_or(std::string());
    }
    data->info = std::move(record);
    cMissionDataAccess::Adopt(data, id);
    cBattleParam::instance()->missionDemoStart =
        (row.DemoOnStart & 1) != 0 || (data->info != nullptr && (int32_t(data->info->m_DemoFlag) & 1) != 0);
    // The chase builds its tutorial boxes and finger marks only while the mission has never been cleared; a count
    // past the int range still means "cleared".
    cBattleParam::instance()->missionData.clearCount =
        int32_t(std::clamp<int64_t>(row.ClearCount, 0, std::numeric_limits<int32_t>::max()));
    return data;
}

std::shared_ptr<cMissionData> cMissionData::Create(const std::shared_ptr<cMissionInformation>& mission) {
    std::shared_ptr<cMissionInformation> record = mission;
    if (record == nullptr) {
        const auto& list = cMissionSelect::m_MissionTable;
        if (!list.empty())
            record = list[size_t(std::clamp<int32_t>(cMissionSelect::m_SelectId, 0, int32_t(list.size()) - 1))];
        if (record == nullptr) {
            std::printf("cMissionData: no mission to create\n");
            return nullptr;
        }
    }
    auto data = std::make_shared<cMissionData>();
    data->assetName = record->m_MissionFile;
    data->goal = record->m_Goal;
    data->mapID = record->m_MapID;
    if (record->m_Enemies)
        data->chaseGoalEnemy = *record->m_Enemies;
    int32_t id = 0;
    for (int32_t key : cMissionTable::LocalMissionIds()) {
        const auto known = cMissionTable::getLocalMission(key);
        if (known != nullptr && known->m_MissionFile == record->m_MissionFile) {
            id = key;
            break;
        }
    }
    data->info = record;
    cMissionDataAccess::Adopt(data, id);
    cBattleParam::instance()->missionDemoStart = (int32_t(record->m_DemoFlag) & 1) != 0;
    // A table mission without a row has no clear count of its own: the chase treats it as never cleared.
    cBattleParam::instance()->missionData.clearCount = 0;
    return data;
}

void cMissionData::clear() {
    if (info == nullptr)
        return;
    std::printf("cMissionData: %s cleared\n", info->m_MissionFile.c_str());
    cMissionTable::ClearMission(info);
}

} // namespace Tovrin1::GM

namespace {
// The system layer is built below the mission flow: its boot scene's debug battle preparation asks for the default
// mission's data through its slot.
const bool s_defaultMissionSlot = (Tovrin1::Sys::AddSysServicesInstaller([] {
                                       Tovrin1::Sys::FillSlot(Tovrin1::Sys::SysServices().defaultMissionData, [] {
                                           Tovrin1::GM::cMissionData::Create(cMissionTable::GetDefault());
                                       });
                                   }),
                                   true);
} // namespace
