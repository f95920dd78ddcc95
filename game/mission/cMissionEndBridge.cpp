/*
 * Reports a finished mission to the server and turns the reply into the data the roulette and the
 * result display read. Start sends the request and Sequence waits for s_done, then stores the
 * converted roulette data in cBattleParam. onEndMission keeps the reply and fills the battle
 * result, while onEndMissionFailed ends at the title or sends again. The conversion methods bring
 * pockets, gifts, rewards and equipment to one entry type through ToRewardItem, which gives null
 * for a prize it cannot represent.
 */
#include "game/mission/cMissionEndBridge.h"

#include "engine/core/log/Log.h"
#include "engine/script/api/GameObject.h"
#include "game/data/model/Gift.h"
#include "game/data/model/Mission.h"
#include "game/data/model/Reward.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/mission/cMissionContinueBridge.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/mission/cRouletteRestart.h"
#include "game/model/cBattleParam.h"
#include "game/network/RequestHelper.h"
#include "game/screens/mission/cMissionFlowErrors.h"
#include "game/sys/NowLoading.h"
#include "game/sys/cIconManager.h"
#include "game/sys/cMisc.h"
#include "game/sys/cSysServices.h"
#include "game/uikit/Localization.h"

#include <algorithm>

using Tovrin1::GM::cBattleParam;
using Tovrin1::GM::cRewardItem;
using Tovrin1::GM::cRouletteData;
using Tovrin1::Network::RequestHelper;

namespace {

// A reward's id text as the game parses numbers (white space and a sign allowed); the default for an absent, empty
// or malformed text.
int32_t IdOf(const NString& text, int32_t def) {
    return text ? Tovrin1::Sys::cMisc::intParse(System::String::FromUTF8(*text), def) : def;
}

// Counts and levels of the server are 64-bit; the entries hold 32 (the values in play fit).
int32_t Narrow(int64_t v) {
    return int32_t(v);
}

} // namespace

// The end request's battle result, from the battle parameters' counters.
::EndMissionRequest::MissionResultBase cMissionEndBridge::BattleResult() {
    ::EndMissionRequest::MissionResultBase r;
    const cBattleParam& p = *cBattleParam::instance();
    r.ClearTime = p.clearTime;
    r.DamagedRate = p.damagedRate;
    r.TargetDamagedRate = p.targetDamagedRate;
    r.SurvivalDistance = p.survivalDistance;
    r.NiceActionCount = p.niceActionCount;
    r.CoolActionCount = p.coolActionCount;
    r.DefeatEnemyCount = p.defeatEnemyCount;
    r.DefeatBossCount = p.defeatBossCount;
    r.MaxDamage = p.maxDamage;
    r.BossCauseOfDeath = int32_t(p.bossCauseOfDeath);
    r.OdoMeter = int64_t(p.odoMeter);
    r.GimicJumpCount = p.gimicJumpCount;
    r.GimicSlideCount = p.gimicSlideCount;
    r.PeakburstCount = p.peakburstCount;
    r.LimitBurstCount = p.limitBurstCount;
    r.LimitBurstDefeatCount = p.limitBurstDefeatCount;
    r.UseOrbiumCount = p.useOrbiumCount;
    r.TotalDamageCount = p.totalDamageCount;
    r.DeathblowCount = p.deathblowCount;
    for (const auto& [enemy, lap] : p.takenRare)
        r.TakeRareData.push_back({enemy, lap});
    r.BossDamage = p.GetBossDamage();
    return r;
}

// Made again on the next call after Sequence or Reset has dropped it. The request state is static,
// so a new instance carries on with the same flags and reply.
const std::shared_ptr<cMissionEndBridge>& cMissionEndBridge::instance() {
    if (s_inst == nullptr)
        s_inst = std::make_shared<cMissionEndBridge>();
    return s_inst;
}

void cMissionEndBridge::Reset() {
    s_done = s_isStart = s_isRaidFail = false;
    s_inst = nullptr;
    s_rewardList = nullptr;
    endMissionRes = nullptr;
}

void cMissionEndBridge::endMission() {
    s_done = false;
    // A restart is tested first because its request carries neither a mission nor a battle result,
    // so the counters are not read for it.
    if (cRouletteRestart::isRestart()) {
        RequestHelper::endMission(instance());
        return;
    }
    const auto& mission = cMissionStartBridge::mission();
    gv* g = gv::Instance();
    const auto result = BattleResult();
    // The order of the cases decides the request. A selected event mission goes before a raid, and
    // a raid before the plain mission, so a raid that also has a mission set is still reported as
    // a raid.
    if (g != nullptr && g->SelectedEventMissionData != nullptr && mission != nullptr) {
        RequestHelper::endMission(instance(), *mission, *g->SelectedEventMissionData, {}, result);
    } else if (cMissionStartBridge::isRaid()) {
        // The flag is kept as a failure and sent inverted: Start(true) passes false here.
        RequestHelper::endMission(instance(), NString(cMissionStartBridge::userRaidId()), {}, result, !s_isRaidFail);
    } else if (mission != nullptr) {
        RequestHelper::endMission(instance(), *mission, {}, result);
    } else {
        // Nothing names the mission (a stage run without the menus): there is nothing the server could record.
        PrintfConsoleError("cMissionEndBridge: no mission to end\n");
    }
}

// Lets a caller send the request ahead of Sequence. The first call sends and sets s_isStart; the
// Start inside Sequence then finds the flag set and sends nothing. In that case the raidFail of
// the first call counts and the later one is ignored. s_Started counts every call, including those
// that send nothing.
void cMissionEndBridge::Start(bool raidFail) {
    ++s_Started;
    if (s_isStart)
        return;
    s_isRaidFail = raidFail;
    endMission();
    s_isStart = true;
}

IEnumerator cMissionEndBridge::Sequence(bool raidFail) {
    Start(raidFail);
    // Uses up the early start, so the next mission's Start sends again. If the reply is already
    // in, s_done is true and the wait below ends after the single yield.
    s_isStart = false;
    co_yield nullptr;
    while (!s_done)
        co_yield nullptr;
    // A lost raid or a missing reply builds no roulette data and leaves cBattleParam's
    // rouletteData as it was.
    if (!(cMissionStartBridge::isRaid() && s_isRaidFail) && endMissionRes != nullptr) {
        auto data = makeRouletteData(*endMissionRes);
        if (cMissionStartBridge::isRaid())
            data->RaidResponse = endMissionRes;
        cBattleParam::instance()->rouletteData = std::move(data);
    }
    s_rewardList = nullptr;
    // Only the listener goes. endMissionRes is kept because cAddRewardBridge::Sequence later looks
    // the picked pockets up in it.
    s_inst = nullptr;
    // The mission has ended: its hit-point panels go with it, so the next mission makes its own from the HUD bundle
    // it loads (this mission's may be released by then, and a panel kept would draw with its freed materials).
    Tovrin1::Sys::CallService(Tovrin1::Sys::SysServices().hpGaugeRemove);
}

void cMissionEndBridge::onEndMission(EndMissionResponse* res) {
    Logger::info("===onEndMission==");
    // Copied because Sequence and the reward claim read the reply on later frames, after this call
    // has returned.
    endMissionRes = res != nullptr ? std::make_shared<EndMissionResponse>(*res) : nullptr;
    // The battle's record takes the clear rank the server gave: the result's total-rank badge and the rank sound
    // read it there (left unset, every clear showed C while the mission list showed the server's rank). The gains
    // go there too: a roulette restart runs this end again and shows them after the roulette with no duel before.
    // The score panel's evaluations and the mission score array (whose evaluation entry follows the clear rank)
    // come with it too; a reply without them leaves none, never the figures of an earlier end.
    if (const auto& battle = cBattleParam::instance(); battle != nullptr) {
        auto& result = battle->result;
        result.scoreDetails.clear();
        result.missionScore.fill(0);
        if (res != nullptr) {
            // Clamped before the cast so that the enum only receives 0 to 4: a rank of 7 becomes 4
            // and -1 becomes 0.
            result.clearRank = Tovrin1::GM::ClearRank(std::clamp<int64_t>(res->ClearRank, 0, 4));
            result.addExp = res->AddExperience;
            result.addOrbiumExp = res->AddOrbiumExperience;
            result.addKor = res->AddKor;
            for (const auto& e : res->ScoreDetails)
                result.scoreDetails.push_back(Tovrin1::GM::cEvalParam{e.Type, e.Score, e.MaxScore});
            // Derived from the clear rank just stored, so it has to come after that assignment and
            // after the array was filled with zeros.
            result.missionScore[Tovrin1::GM::cBattleResult::MISSION_EVALUATION] =
                int32_t(Tovrin1::GM::EvaluationOf(result.clearRank));
        }
    }
    // Set last, when the reply and the battle result are both in place. A null reply ends the wait
    // too, and Sequence then has nothing to convert.
    s_done = true;
}

// Shared by the errors with a message of their own and by the common dialog's Title choice. The
// battle is ended and the camera depth reset before the title is asked for.
void cMissionEndBridge::failToTitle() {
    cBattleParam::MissionEnd();
    cMissionStartBridge::resetUICommonCameraDepth();
    cMissionFlowErrors::Title();
}

void cMissionEndBridge::onEndMissionFailed(int errorCode) {
    Logger::info("===onEndMissionFailed=== err=" + std::to_string(errorCode));
    if (const Obj<NowLoading> loading = NowLoading::Instance(); loading != nullptr)
        for (int guard = 0; guard < 64 && loading->isShowing(); ++guard)
            loading->hide();
    // Code 226 and the raid codes 260 to 263 have their own message, and here that message leads
    // to the title. Any other code gives a null key and goes to the common dialog.
    const char* key = errorCode == 226 ? "Error_Event_Time_Over" : cMissionContinueBridge::getRaidErrorKey(errorCode);
    if (key != nullptr) {
        cMissionFlowErrors::Ok(key, [] { failToTitle(); });
        return;
    }
    cMissionFlowErrors::Common(errorCode, [](cMissionFlowErrors::Type type) {
        if (type == cMissionFlowErrors::Type::Title) {
            failToTitle();
            return;
        }
        // The indicator was hidden for the dialog, so it is shown again for the resend. endMission
        // picks the request case and reads the battle counters afresh; s_isRaidFail still holds
        // the value from Start.
        if (const Obj<NowLoading> loading = NowLoading::Instance(); loading != nullptr)
            loading->show();
        endMission();
    });
}

// ---- Reward conversions ----

cMissionEndBridge::cRewardItemPtr cMissionEndBridge::ToRewardItem(int32_t id, GameEnum::Item type,
                                                                  GameEnum::ItemUseType useType,
                                                                  GameEnum::Rarity rarity, int64_t count, int64_t level,
                                                                  int64_t compositionCount, bool isAntiEnemy,
                                                                  GameEnum::IconBackground iconBackground) {
    using GameEnum::Item;
    // Id 0 is accepted only for Kor and Crystal. Kor with id 0 and count 500 passes, a weapon with
    // id 0 gives null, and a count of 0 gives null for every kind.
    if (count == 0 || (id == 0 && type != Item::Kor && type != Item::Crystal))
        return nullptr;
    auto item = std::make_shared<cRewardItem>();
    switch (type) {
    case Item::Kor:
    case Item::Crystal:
    case Item::Bike:
        item->setParam(type, id, rarity, Narrow(count));
        break;
    case Item::Orbium:
        // This setter and the two below take no rarity, so it is assigned separately after each of
        // them.
        item->setOrbium(id);
        item->ItemRarity = rarity;
        break;
    case Item::Weapon:
        item->setWeapon(id);
        item->ItemRarity = rarity;
        break;
    case Item::Consume:
        item->setIngredient(id, 1);
        item->ItemRarity = rarity;
        break;
    // Kinds without a case, such as Icon and AchievementPoint, give null, so callers have to
    // expect it.
    default:
        return nullptr;
    }
    item->ItemUseType = useType;
    item->Level = Narrow(level);
    item->CompositionCount = Narrow(compositionCount);
    // Written after the switch, so the count given by the caller is the one that stands: a Consume
    // with count 3 is set up with 1 and ends with Number 3.
    item->Number = Narrow(count);
    item->IsAntiEnemy = isAntiEnemy;
    item->IconBackground = iconBackground;
    return item;
}

cMissionEndBridge::cRewardItemPtr cMissionEndBridge::ToRewardItem(const NString& itemId, GameEnum::Item type,
                                                                  GameEnum::ItemUseType useType,
                                                                  GameEnum::Rarity rarity, int64_t count, int64_t level,
                                                                  int64_t compositionCount, bool isAntiEnemy,
                                                                  GameEnum::IconBackground iconBackground) {
    // An absent or malformed id text becomes 0, which the numeric overload accepts only for Kor
    // and Crystal.
    return ToRewardItem(IdOf(itemId, 0), type, useType, rarity, count, level, compositionCount, isAntiEnemy,
                        iconBackground);
}

cMissionEndBridge::cRewardItemPtr cMissionEndBridge::RoulettePocket2RewardItem(const RoulettePocket& p) {
    return ToRewardItem(p.ItemId, p.Type, p.ItemUseType, p.Rarity, p.Count, p.Level, p.CompositionCount, false,
                        p.IconBackground);
}

cMissionEndBridge::cRewardItemPtr cMissionEndBridge::Gift2RewardItem(const Tovrin1::Model::Gift& gift) {
    bool anti = false;
    if (gv* g = gv::Instance(); g != nullptr && g->Now != nullptr) {
        const System::DateTime now = g->Now->DateTimeNow();
        // Both ends of the period are included. Without a gv instance or its clock the gift counts
        // as not anti-enemy.
        anti = now >= gift.AntiEnemyStartDate && now <= gift.AntiEnemyEndDate;
    }
    return ToRewardItem(gift.ItemId, gift.ItemType, GameEnum::ItemUseType::None, gift.Rarity, gift.Count, 1, 0, anti,
                        gift.IconBackground);
}

cMissionEndBridge::cRewardItemPtr cMissionEndBridge::Reward2RewardItem(const Tovrin1::Model::Reward& r) {
    return ToRewardItem(r.ItemId, r.Type, GameEnum::ItemUseType::None, r.Rarity, r.Count, 1, 0, false,
                        r.IconBackground);
}

cMissionEndBridge::cRewardItemPtr cMissionEndBridge::Equipment2RewardItem(const NString& assetName,
                                                                          GameEnum::Rarity rarity, int64_t level,
                                                                          int64_t count,
                                                                          GameEnum::IconBackground iconBackground) {
    using Tovrin1::Sys::eIcon;
    eIcon icon = eIcon::NONE;
    int32_t id = 0;
    // The caller gives no item kind: the icon category and the id both come from the asset name.
    // An absent name, or one the icon manager does not resolve, gives null.
    if (!assetName || !Tovrin1::Sys::cIconManager::GetIconId(*assetName, icon, id))
        return nullptr;
    GameEnum::Item type;
    switch (icon) {
    case eIcon::ORBIUM:
        type = GameEnum::Item::Orbium;
        break;
    case eIcon::INGREDIENT:
        type = GameEnum::Item::Consume;
        break;
    case eIcon::WEAPON:
        type = GameEnum::Item::Weapon;
        break;
    case eIcon::USERICON:
        type = GameEnum::Item::Icon;
        break;
    case eIcon::BIKE:
        type = GameEnum::Item::Bike;
        break;
    case eIcon::KOR:
        type = GameEnum::Item::Kor;
        break;
    case eIcon::GEM:
        type = GameEnum::Item::Crystal;
        break;
    case eIcon::AP:
        type = GameEnum::Item::AchievementPoint;
        break;
    default:
        return nullptr;
    }
    // The count goes before the level here, the reverse of this method's own parameter order. Both
    // are int64_t, so the compiler would not notice them swapped.
    return ToRewardItem(id, type, GameEnum::ItemUseType::None, rarity, count, level, 0, false, iconBackground);
}

Tovrin1::GM::cRouletteDataPtr cMissionEndBridge::makeRouletteData(const EndMissionResponse& res) {
    auto data = std::make_shared<cRouletteData>();
    // One entry shared by every slot that no pocket fills, so NormalItems holds no null. Changing
    // it through one slot would change it in all the others.
    auto placeholder = std::make_shared<cRewardItem>();
    placeholder->setIngredient(1, 1);
    // A reply without hit pockets has nowhere to stop: -1 and no candidates, which the roulette repairs.
    data->LotteryIndex = res.HitPockets.empty() ? -1 : Narrow(res.HitPockets.front());
    // The first hit pocket is where the roulette stops and the whole list is where it may stop:
    // hits 5 and 2 give LotteryIndex 5 and StoppableIndexes 5, 2.
    data->StoppableIndexes = res.HitPockets;
    if (res.HitPockets.empty()) {
        PrintfConsoleError("StoppableIndexes is null.\n");
    } else {
        std::string hits = "HitPockets:";
        for (int64_t h : res.HitPockets)
            hits += " " + std::to_string(h);
        PrintfConsoleWarning("%s\n", hits.c_str());
        // The first 11 characters are the "HitPockets:" prefix, so for hits 5 and 2 the text left
        // is " 5 2".
        PrintfConsoleWarning("StoppableIndexes:%s\n", hits.substr(11).c_str());
    }
    data->NormalItems.assign(ITEM_NUM, placeholder);
    // The prizes carry the name key the reply gives them, localised, for the roulette's texts and the reward
    // details (the client has no item tables to name them by yet); a pocket without one keeps no name.
    const auto named = [](cRewardItemPtr item, const RoulettePocket& p) {
        // A null item passes through unchanged, so the callers can test the result after naming.
        if (item != nullptr && p.Name && !p.Name->empty()) {
            item->NameKey = *p.Name;
            item->Name = Localization::Get(System::String::FromUTF8(item->NameKey)).ToUTF8();
        }
        return item;
    };
    for (const RoulettePocket& p : res.RoulettePockets) {
        auto item = named(RoulettePocket2RewardItem(p), p);
        // An unusable pocket leaves the placeholder in its slot, and a later pocket with the same
        // number replaces an earlier one. The range test has to come before the cast, which would
        // turn a negative number into a huge index.
        if (item != nullptr && p.Pocket >= 0 && p.Pocket < ITEM_NUM)
            data->NormalItems[size_t(p.Pocket)] = std::move(item);
    }
    // Items and indexes grow together, so entry i of one belongs to entry i of the other. Rejected
    // pockets are left out of both, without a placeholder.
    const auto collect = [&named](const std::vector<RoulettePocket>& list, std::vector<cRewardItemPtr>& items,
                                  std::vector<int32_t>& indexes) {
        for (const RoulettePocket& p : list) {
            auto item = named(RoulettePocket2RewardItem(p), p);
            if (item != nullptr && p.Pocket >= 0 && p.Pocket < ITEM_NUM) {
                items.push_back(std::move(item));
                indexes.push_back(int32_t(p.Pocket));
            }
        }
    };
    if (res.IsItemBonus && res.ItemBonus != nullptr)
        collect(*res.ItemBonus, data->Treasures, data->TreasureIndexes);
    if (res.Equipment != nullptr) {
        const auto& eq = *res.Equipment;
        // The equipment's own level is passed with a count of 1.
        data->ProductItem =
            Equipment2RewardItem(eq.AssetName, eq.Rarity, eq.Level, 1, GameEnum::IconBackground::KorAndGem);
        // If several materials are recommended, the last one wins. A recommended material with
        // count 3 gives a RarestItem of Number 1 and a RestRarestItem of 3.
        for (const auto& m : eq.Materials)
            if (m.IsRecommend) {
                data->RarestItem = Equipment2RewardItem(m.AssetName, m.Rarity, 1, 1, m.IconBackground);
                data->RestRarestItem = Narrow(m.Count);
            }
        // Bit 1 stands for strengthening and bit 2 for needing others, so both together give 3.
        data->Flag = (eq.IsStrengthen ? 1 : 0) | (eq.IsRequireOther ? 2 : 0);
    }
    data->AdditionBonusPoint = Narrow(res.AddMissionPoint);
    data->CurrentBonusPoint = Narrow(res.MissionPoint);
    data->MaxBonusPoint = 100;
    // The threshold of the started mission replaces the 100, which remains only when no mission is
    // set.
    if (const auto& mission = cMissionStartBridge::mission(); mission != nullptr)
        data->MaxBonusPoint = Narrow(mission->MissionThresholdPoint);
    // The flag alone creates both lists, so a rare drop without usable pockets leaves them empty
    // rather than unset.
    if (res.IsRareDrop) {
        data->RareDrops = std::make_shared<std::vector<cRewardItemPtr>>();
        data->RareDropIndexes = std::make_shared<std::vector<int32_t>>();
        if (res.RareDrops != nullptr)
            collect(*res.RareDrops, *data->RareDrops, *data->RareDropIndexes);
    }
    return data;
}

std::shared_ptr<std::vector<cMissionEndBridge::cRewardItemPtr>>
cMissionEndBridge::extractDefiniteReward(const EndMissionResponse* res) {
    // Both the flag and a non-empty list are needed; otherwise the result is null, never an empty
    // list.
    if (res == nullptr || !res->IsDefiniteRareDrop || res->DefiniteRareDrops == nullptr ||
        res->DefiniteRareDrops->empty())
        return nullptr;
    // Keeps one entry per reward in the reply's order, including a null where ToRewardItem rejects
    // one, so the positions still match the reply.
    auto list = std::make_shared<std::vector<cRewardItemPtr>>();
    for (const DefiniteReward& d : *res->DefiniteRareDrops)
        list->push_back(ToRewardItem(d.ItemId, d.Type, GameEnum::ItemUseType::None, d.Rarity, d.Count, 1, 0, false,
                                     d.IconBackground));
    return list;
}
