/*
 * Sends a continue request and holds a coroutine until a reply or a confirmed raid error settles
 * it. Sequence reads the boss damage and continueMission sends it; the handlers then set s_done,
 * which ends the wait. The outcome stays in s_error for the caller, while other failures lead to
 * the title or to a resend.
 */
#include "game/mission/cMissionContinueBridge.h"

#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/model/cBattleParam.h"
#include "game/network/MissionResponses.h"
#include "game/network/RequestHelper.h"
#include "game/screens/mission/cMissionFlowErrors.h"
#include "game/uikit/Localization.h"

using Tovrin1::GM::cBattleParam;

const std::shared_ptr<cMissionContinueBridge>& cMissionContinueBridge::instance() {
    if (s_inst == nullptr)
        s_inst = std::make_shared<cMissionContinueBridge>();
    return s_inst;
}

void cMissionContinueBridge::Reset() {
    s_done = false;
    s_inst = nullptr;
    s_BossDamage = 0;
    s_error = 0;
}

const char* cMissionContinueBridge::getRaidErrorKey(int32_t errorCode) {
    switch (errorCode) {
    case 260:
        return "Error_Raid_Not_Exist";
    case 261:
        return "Error_Raid_Already_Dead";
    case 262:
        return "Error_Raid_Already_Lost";
    case 263:
        return "Error_Raid_Rescue_Count_Limit_Over";
    default:
        return nullptr;
    }
}

IEnumerator cMissionContinueBridge::Sequence() {
    // Read once, before the first send, so every resend reports the same damage.
    s_BossDamage = cBattleParam::instance()->GetBossDamage();
    continueMission();
    co_yield nullptr;
    while (!s_done)
        co_yield nullptr;
    // Dropping the instance is what makes IsBusy false; s_error is left for the caller to read
    // afterwards.
    s_inst = nullptr;
}

void cMissionContinueBridge::continueMission() {
    s_done = false;
    Tovrin1::Network::RequestHelper::continueMission(instance(), s_BossDamage);
}

// A null reply still counts as a continue: no hit points change, but the error is reset and the
// wait ends.
void cMissionContinueBridge::onContinueMission(Tovrin1::Network::ContinueMissionResponse* res) {
    Logger::info("===onContinueMission===");
    if (const auto& data = Tovrin1::GM::cMissionData::instance(); data != nullptr && res != nullptr)
        data->raidBossNowHp = res->RaidBossNowHp;
    // The continue has reported the damage so far: a raid's boss fights on from the hit points the server now holds,
    // counted as the new start, so the end reports only what came after (not the continue's damage twice).
    if (const auto& battle = cBattleParam::instance();
        battle != nullptr && res != nullptr && res->RaidBossNowHp > 0 && cMissionStartBridge::isRaid())
        battle->enemy.hp = battle->enemy.hpMax = res->RaidBossNowHp;
    s_error = 0;
    s_done = true;
}

void cMissionContinueBridge::onContinueMissionFailed(int errorCode) {
    Logger::info("===onContinueMissionFailed=== err=" + std::to_string(errorCode));
    if (const char* key = getRaidErrorKey(errorCode); key != nullptr) {
        // The code and the done flag are set in the message's callback, not here, so Sequence goes
        // on only after that callback has run.
        cMissionFlowErrors::Ok(key, [errorCode] {
            s_error = errorCode;
            s_done = true;
        });
        return;
    }
    cMissionFlowErrors::Menu(errorCode, [](cMissionFlowErrors::Type type) {
        if (type == cMissionFlowErrors::Type::Title) {
            cBattleParam::MissionEnd();
            cMissionStartBridge::resetUICommonCameraDepth();
            cMissionFlowErrors::Title();
            return;
        }
        continueMission();
    });
}
