#pragma once

// The raid announcements of a chase: the mission-start reply of a raid may carry a list of news (another player
// started a raid, attacked or defeated a raid boss). They are shown one after another, each 3 to 10 s (a whole
// number, drawn at random) after the previous one finished, as a ticker (mbChaseAnnounceMessage). The chain
// survives the chase's scenes: entering the chase again (back from a duel, a continue) goes on with the one after the
// last one started; one cut off by the race closing is not repeated, and the chain stops there until the chase is
// entered again. The stage starts it from its start-up. Main thread only.

#include "engine/script/Obj.h"
#include "game/network/MissionResponses.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

#include <cstdint>
#include <memory>

namespace TavroEngine {
class GameObject;
}
class cMakeMap;

namespace Tovrin1::Chase {

enum class eChaseAnnounceMessageType : int32_t { NONE = 0, RAID_ENCOUNT = 1, RAID_REPORT = 2, ENUM_END = 3 };

// Told when an announcement has finished normally (not when the race closing cut it off).
class cPostFinishedAnnounceReciever : public System::Object {
    TAVRO_SCRIPT_CLASS(cPostFinishedAnnounceReciever, System::Object)
public:
    virtual void FinishAnnounce() {}
};

} // namespace Tovrin1::Chase

class cRaidAnnounceMessage : public Tovrin1::Chase::cPostFinishedAnnounceReciever {
    TAVRO_SCRIPT_CLASS(cRaidAnnounceMessage, Tovrin1::Chase::cPostFinishedAnnounceReciever)
public:
    static constexpr int32_t ANNOUNCE_DELAY_MIN_SEC = 3, ANNOUNCE_DELAY_MAX_SEC = 10;

    explicit cRaidAnnounceMessage(const Obj<cMakeMap>& makeMap) : m_makeMap(makeMap) {}

    // A mission start makes a new chain; any other entry hands the existing one the new stage. Then the next
    // announcement of the chain (if any) is started.
    static void CreateRaidAnnounce(const Obj<cMakeMap>& makeMap);
    void FinishAnnounce() override;
    // The kept mission-start reply when it carries announcements; null otherwise (logged).
    static std::shared_ptr<Tovrin1::Network::StartMissionResponse> getRaidAnnounce();
    void createRaidAnnounce(const Tovrin1::Network::StartMissionResponse::RaidAnnounce& announce);
    static Tovrin1::Chase::eChaseAnnounceMessageType getAnnounceType(GameEnum::RaidAnnounceType type);

    int32_t m_announceID = -1;
    Obj<cMakeMap> m_makeMap;
    static inline Ref<cRaidAnnounceMessage> s_instance;

    // The announcement object started last (null before the first).
    Obj<TavroEngine::GameObject> m_lastAnnounce;
};
