/*
 * Runs the announcements as a chain in which FinishAnnounce is both the starter and the callback:
 * each call moves the index on and creates one ticker, which gets this object as its receiver and
 * calls back when done. The chain lives in s_instance, and the list is read from the kept reply at
 * each step.
 */
#include "game/chase/hud/cRaidAnnounceMessage.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Random.h"
#include "game/chase/hud/mbChaseAnnounceMessage.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/mission/cMissionStartBridge.h"
#include "platform/runtime/ScriptClassBuilder.h"

using Tovrin1::Chase::eChaseAnnounceMessageType;
using Tovrin1::Network::StartMissionResponse;

void cRaidAnnounceMessage::CreateRaidAnnounce(const Obj<cMakeMap>& makeMap) {
    // A new chain begins again at index -1. In the other case the stage is swapped before
    // FinishAnnounce runs, so the next ticker is created with the new map.
    if (cMakeMap::get_EntryReservation() == Tovrin1::Chase::eChaseEntry::MissionStart)
        s_instance = MakeRef<cRaidAnnounceMessage>(makeMap);
    else if (s_instance != nullptr)
        s_instance->m_makeMap = makeMap;
    if (s_instance != nullptr)
        s_instance->FinishAnnounce();
}

void cRaidAnnounceMessage::FinishAnnounce() {
    const std::shared_ptr<StartMissionResponse> res = getRaidAnnounce();
    if (res == nullptr)
        return;
    // The index is raised before use: from -1 the first call shows entry 0. With two entries the
    // third call reaches 2 and creates nothing, which ends the chain.
    ++m_announceID;
    if (m_announceID < int32_t(res->RaidAnnounces->size()))
        createRaidAnnounce((*res->RaidAnnounces)[size_t(m_announceID)]);
}

std::shared_ptr<StartMissionResponse> cRaidAnnounceMessage::getRaidAnnounce() {
    const std::shared_ptr<StartMissionResponse>& res = cMissionStartBridge::s_startMissionRes;
    if (res == nullptr || res->RaidAnnounces == nullptr) {
        Logger::error("RaidAnnounce is null.");
        return nullptr;
    }
    // An empty list is an ordinary case, logged as information only, yet it also gives null so
    // that the caller needs a single check.
    if (res->RaidAnnounces->empty()) {
        Logger::info("RaidAnnounce Count = 0");
        return nullptr;
    }
    return res;
}

void cRaidAnnounceMessage::createRaidAnnounce(const StartMissionResponse::RaidAnnounce& announce) {
    // Whole seconds from 3 to 10, both included.
    const int32_t delay = TavroEngine::Random::Range(ANNOUNCE_DELAY_MIN_SEC, ANNOUNCE_DELAY_MAX_SEC + 1);
    // A missing message text becomes an empty string. The reference to this object is what carries
    // the chain to its next entry.
    m_lastAnnounce = Tovrin1::Chase::mbChaseAnnounceMessage::CreateObj(
        System::String::FromUTF8(announce.RaidAnnounceMessage.value_or("")), float(delay), m_makeMap,
        getAnnounceType(announce.RaidAnnounceType), Ref<cPostFinishedAnnounceReciever>(this));
}

eChaseAnnounceMessageType cRaidAnnounceMessage::getAnnounceType(GameEnum::RaidAnnounceType type) {
    // Every type other than StartRaid is shown as a report, so a newly added type would be too.
    return type == GameEnum::RaidAnnounceType::StartRaid ? eChaseAnnounceMessageType::RAID_ENCOUNT
                                                         : eChaseAnnounceMessageType::RAID_REPORT;
}

TAVRO_REGISTER_SCRIPT_CLASS(Tovrin1::Chase::cPostFinishedAnnounceReciever, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cRaidAnnounceMessage, "", "Tovrin1.dll") {}
