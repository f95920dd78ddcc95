#include "game/mission/cMissionStartBridge.h"

#include "engine/core/log/Log.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/PlayerPrefs.h"
#include "engine/script/api/Resources.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseItem.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/model/BikeRows.h"
#include "game/data/model/EnemyRows.h"
#include "game/data/model/EventRows.h"
#include "game/data/model/Mission.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/model/ProfileRows.h"
#include "game/data/model/StoreRows.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/duel/Common.h"
#include "game/duel/cAssetBundler.h"
#include "game/duel/cDuelPrefabUnion.h"
#include "game/duel/mbDuelMode.h"
#include "game/gui3d/parts/cNowLoading2.h"
#include "game/gui3d/skit/mbSkit.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/widgets/UI_Common.h"
#include "game/mission/cMissionEndBridge.h"
#include "game/mission/cMissionTable.h"
#include "game/mission/cPrologueKeepAlive.h"
#include "game/mission/cRouletteRestart.h"
#include "game/model/cBattleDamage.h"
#include "game/model/cBattleDuelParam.h"
#include "game/model/cBattleParam.h"
#include "game/model/cDuelBossDB.h"
#include "game/model/cOrbiumActionTable.h"
#include "game/model/cPlayerWealth.h"
#include "game/network/MissionResponses.h"
#include "game/network/RequestHelper.h"
#include "game/roulette/mbRouletteManager.h"
#include "game/screens/TitleLinks.h"
#include "game/screens/mission/MissionStartHooks.h"
#include "game/screens/mission/cMissionFlowErrors.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/sys/Layers.h"
#include "game/sys/cAssetBundleAccessTable.h"
#include "game/sys/cCommonError.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cFade.h"
#include "game/sys/cIconManager.h"
#include "game/sys/cMisc.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cResources.h"
#include "game/sys/cVersion.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cSysServices.h"
#include "game/sys/mbGameManager.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UISprite.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <span>

using Tovrin1::GM::cBattleParam;
using Tovrin1::GM::cMissionData;
using Tovrin1::GM::cPlayerWealth;
using Tovrin1::Network::RequestHelper;
using Tovrin1::Sys::cResources;

namespace {

// A decimal text as a whole number: the default for an absent, empty or malformed text.
int32_t ParseOr(const std::optional<std::string>& text, int32_t def) {
    if (!text || text->empty())
        return def;
    int32_t value = 0;
    const char* end = text->data() + text->size();
    const auto [p, ec] = std::from_chars(text->data(), end, value);
    return ec == std::errc() && p == end ? value : def;
}

// What each weapon slot's orbium row gave: its attack value, element and milliseconds to recharge (the row's
// recovery time, which the orbium screens show as seconds with two decimals).
struct SlotValues {
    int64_t attack = 0;
    int32_t element = 0;
    int64_t recovery = 0;
    int64_t duration = 0;
};
SlotValues s_slotValues[4];

Obj<mbGameManager> Runner() {
    return mbGameManager::get_instance();
}

// The mission screens start missions through these slots (their library lies below this one).
const bool s_ScreensHooked = [] {
    MissionStartHooks::Setup = [] { cMissionStartBridge::Setup(); };
    MissionStartHooks::Run = [](std::shared_ptr<cMissionStartBridge::Response> res) {
        if (const Obj<mbGameManager> manager = mbGameManager::get_instance(); manager != nullptr)
            manager->StartCoroutine(cMissionStartBridge::Sequence(std::move(res)));
    };
    MissionStartHooks::SetRaid = [](bool raid) { cMissionStartBridge::set_isRaid(raid); };
    MissionStartHooks::SetUserRaidId = [](std::string id) { cMissionStartBridge::set_userRaidId(std::move(id)); };
    MissionStartHooks::RaidRoulette = [] { return Tovrin1::Duel::cRaidRoulette::Sequence(); };
    // The title's prologue start and interrupted-roulette restart (its library lies below this one too).
    TitleLinks::Set({[] { return cMissionStartBridge::IsBusy(); },
                     [] {
                         if (const Obj<mbGameManager> manager = mbGameManager::get_instance(); manager != nullptr)
                             manager->StartCoroutine(cMissionStartBridge::Sequence(nullptr));
                     },
                     [] {
                         if (const Obj<mbGameManager> manager = mbGameManager::get_instance(); manager != nullptr)
                             manager->StartCoroutine(cRouletteRestart::Sequence());
                     }});
    return true;
}();

} // namespace

const std::shared_ptr<cMissionStartBridge>& cMissionStartBridge::instance() {
    // Every return to the title leaves the bridge idle, whatever start was under way.
    static const bool cleared = [] {
        Tovrin1::Sys::cCommonError::AddSessionResetStep(&cMissionStartBridge::ClearOnTitle);
        return true;
    }();
    (void)cleared;
    if (s_inst == nullptr)
        s_inst = std::make_shared<cMissionStartBridge>();
    return s_inst;
}

void cMissionStartBridge::ClearOnTitle() {
    s_inst = nullptr;
    s_done = false;
}

void cMissionStartBridge::Reset() {
    ClearOnTitle();
    s_ReadMethod = eReadMethod::Local;
    s_isRaid = false;
    s_startMissionRes = nullptr;
    m_MissionInfo = nullptr;
    s_mission = nullptr;
    s_supporter = nullptr;
    s_weapon = nullptr;
    s_orbium = nullptr;
    s_orbiumSid.reset();
    std::fill(std::begin(s_slotValues), std::end(s_slotValues), SlotValues{});
    s_userRaidId.clear();
    s_bikeHitPoint = 0;
    w_cullingMask = -1;
}

eRaidType cMissionStartBridge::raidType() {
    if (!s_isRaid)
        return eRaidType::NONE;
    const gv* g = gv::Instance();
    if (g == nullptr)
        return eRaidType::NONE;
    if (g->SelectedRunningRaidData != nullptr)
        return eRaidType::RUNNING;
    if (g->SelectedRescueRaidData != nullptr)
        return eRaidType::RESCUE;
    return eRaidType::NONE;
}

cMissionInformationPtr cMissionStartBridge::getLocalMission(int32_t id) {
    return cMissionTable::getLocalMission(id);
}

std::string cMissionStartBridge::GetMenuSceneToBack() {
    return Tovrin1_Debug::cDebugSetting::isQRTMenu() ? "QRT_MainMenu" : "MissionSelect";
}

void cMissionStartBridge::Setup() {
    cBattleParam::remove();
    gv* g = gv::Instance();
    s_mission = g != nullptr ? g->MissionData : nullptr;
    s_supporter = g != nullptr ? g->SupporterData : nullptr;
    if (g != nullptr)
        g->IsMissionFailed = false;
    const Tovrin1::Model::Mission row = s_mission != nullptr ? *s_mission : Tovrin1::Model::Mission();
    markForcedTutorial(&row);
    switch (s_ReadMethod) {
    case eReadMethod::MasterDB:
        m_MissionInfo = nullptr;
        cMissionData::Create(row, nullptr);
        break;
    case eReadMethod::Local: {
        const int32_t id = ParseOr(row.Id, 1);
        m_MissionInfo = getLocalMission(id);
        // An id the table lacks: the mission is built from its row alone.
        if (m_MissionInfo == nullptr)
            PrintfConsoleWarning("cMissionStartBridge: mission %d is not in the mission table; its row alone is used\n",
                                 id);
        cMissionData::Create(row, m_MissionInfo);
        break;
    }
    }
}

void cMissionStartBridge::markForcedTutorial(const Tovrin1::Model::Mission* mission) {
    // The chase, the duel and the roulette play their tutorial on these two.
    const gv* g = gv::Instance();
    cBattleParam& battle = *cBattleParam::instance();
    battle.tutorialForce = Tovrin1_Debug::cDebugSetting::isQRTMenu() && g != nullptr && g->My != nullptr &&
                           g->My->Tutorial != nullptr && g->My->Tutorial->IsForce;
    battle.prologueMission = g != nullptr && mission != nullptr && g->FirstMissionId && !g->FirstMissionId->empty() &&
                             mission->Id && *mission->Id == *g->FirstMissionId;
    // An event mission of a ranking event counts towards the ranking: its result shows the ranking panel.
    battle.rankingMission = g != nullptr && mission != nullptr &&
                            mission->Category == GameEnum::MissionCategory::Event &&
                            g->EventInfoData != nullptr && g->EventInfoData->IsRanking;
}

void cMissionStartBridge::startMission() {
    s_done = false;
    const Tovrin1::Model::Mission row = s_mission != nullptr ? *s_mission : Tovrin1::Model::Mission();
    RequestHelper::startMission(instance(), row, s_supporter.get());
}

void cMissionStartBridge::onStartMission(Response* res) {
    Logger::info("===onStartMission===");
    s_startMissionRes = res != nullptr ? std::make_shared<Response>(*res) : nullptr;
    s_done = true;
}

void cMissionStartBridge::onStartMissionFailed(int errorCode) {
    Logger::info("===onStartMissionFailed=== err=" + std::to_string(errorCode));
    cMissionFlowErrors::Common(errorCode, [](cMissionFlowErrors::Type type) {
        if (type == cMissionFlowErrors::Type::Title) {
            resetUICommonCameraDepth();
            ClearOnTitle();
            cMissionFlowErrors::Title();
            return;
        }
        startMission();
    });
}

void cMissionStartBridge::readFailed(const char* line) {
    PrintfConsoleError("%s\n", line);
    cMissionFlowErrors::Common(218, [](cMissionFlowErrors::Type type) {
        if (type == cMissionFlowErrors::Type::Title) {
            resetUICommonCameraDepth();
            ClearOnTitle();
            cMissionFlowErrors::Title();
        }
    });
}

void cMissionStartBridge::onGetSupporterSkillListFailed() {
    readFailed("===call onGetSupporterSkillListFailed===");
}
void cMissionStartBridge::onGetWeaponFailed() {
    readFailed("===onGetWaponFailed===");
}
void cMissionStartBridge::onGetBikeFailed() {
    readFailed("===onGetBikeFailed===");
}
void cMissionStartBridge::onGetUserCostumeFailed() {
    readFailed("===onGetUserCostumeFailed===");
}

void cMissionStartBridge::getEnemyList() {
    s_done = false;
    instance();
    const NString id = s_mission != nullptr ? s_mission->Id : NString();
    RequestHelper::getMissionBossList(
        [id](std::vector<Tovrin1::Model::Boss> bosses) {
            std::vector<std::shared_ptr<Tovrin1::Model::Boss>> list;
            for (auto& b : bosses)
                list.push_back(std::make_shared<Tovrin1::Model::Boss>(std::move(b)));
            if (cMissionData::instance() != nullptr)
                cMissionData::instance()->setMissionBoss(std::move(list));
            RequestHelper::getMissionEnemyList(
                [](std::vector<Tovrin1::Model::Enemy> enemies) {
                    setEnemyLimitPoints(enemies);
                    setEnemyDefenceParams(enemies);
                    std::vector<std::shared_ptr<Tovrin1::Model::Enemy>> list;
                    for (auto& e : enemies)
                        list.push_back(std::make_shared<Tovrin1::Model::Enemy>(std::move(e)));
                    if (cMissionData::instance() != nullptr)
                        cMissionData::instance()->setMissionEnemy(std::move(list));
                    s_done = true;
                },
                id);
        },
        id);
}

void cMissionStartBridge::setEnemyLimitPoints(const std::vector<Tovrin1::Model::Enemy>& rows) {
    auto& points = cBattleParam::instance()->enemyDeadLimitPoints;
    points.clear();
    for (const Tovrin1::Model::Enemy& row : rows)
        if (const int32_t type = ParseOr(row.Id, 0); type > 0)
            points[type] = float(row.LimitPoint);
}

void cMissionStartBridge::setEnemyDefenceParams(const std::vector<Tovrin1::Model::Enemy>& rows) {
    auto& defence = cBattleParam::instance()->enemyDefenceParams;
    defence.clear();
    for (const Tovrin1::Model::Enemy& row : rows)
        if (const int32_t type = ParseOr(row.Id, 0); type > 0)
            defence[type] = Tovrin1::GM::cDefenceParam::FromRow(
                float(row.DefencePower),
                std::span<const GameEnum::ElementAttribute>(row.ElementAttribute, Tovrin1::Model::Enemy::ElementCount));
}

void cMissionStartBridge::getSupporterSkillList() {
    s_done = false;
    instance();
    RequestHelper::getSupporterSkillList({[](std::vector<Tovrin1::Model::SupporterSkill> skills) {
                                              Logger::info("===onGetSupporterSkillList===");
                                              std::vector<std::shared_ptr<const Tovrin1::Model::SupporterSkill>> list;
                                              for (auto& s : skills)
                                                  list.push_back(
                                                      std::make_shared<Tovrin1::Model::SupporterSkill>(std::move(s)));
                                              if (cPlayerWealth::Instance() != nullptr)
                                                  cPlayerWealth::Instance()->setSupportSkill(std::move(list));
                                              s_done = true;
                                          },
                                          [] { onGetSupporterSkillListFailed(); }},
                                         s_supporter != nullptr ? s_supporter->SupporterId : NString());
}

void cMissionStartBridge::setBattleSupportSkills() {
    std::vector<Tovrin1::GM::cSupportSkill>& out = cBattleParam::instance()->supportSkill;
    out.clear();
    const auto& wealth = cPlayerWealth::Instance();
    if (wealth == nullptr || wealth->Supporter == nullptr)
        return;
    for (const auto& row : wealth->SupportSkill) {
        // A skill the supporter has not learned yet is shown on its card but does nothing in the mission.
        if (row == nullptr || !row->IsLearned)
            continue;
        Tovrin1::GM::cSupportSkill skill;
        skill.id = int32_t(row->SkillType);
        skill.values = {row->EffectValue, row->EffectValue2, row->EffectValue3, row->EffectValue4};
        skill.assetName = row->AssetName().value_or(std::string());
        if (row->Description && !row->Description->empty())
            skill.instruction = Localization::Get(System::String::FromUTF8(*row->Description)).ToUTF8();
        PrintfConsoleTrace("cMissionStartBridge: support skill %d (%lld, %lld, %lld, %lld) from supporter %s\n",
                           skill.id, (long long)skill.values[0], (long long)skill.values[1], (long long)skill.values[2],
                           (long long)skill.values[3], wealth->Supporter->SupporterId.value_or("").c_str());
        // The chase's support view and panel show the skill's icon: it comes with the mission's bundles.
        if (!skill.assetName.empty())
            Tovrin1::Sys::cIconManager::RegistLoad(skill.assetName);
        out.push_back(std::move(skill));
    }
    // And the supporter's own icon beside the skills.
    if (!out.empty())
        Tovrin1::Sys::cIconManager::RegistLoad(Tovrin1::Sys::eIcon::SUPPORTERa,
                                               ParseOr(wealth->Supporter->SupporterId.value_or(std::string()), 0));
}

std::shared_ptr<Tovrin1::GM::cWeapon> cMissionStartBridge::battleWeapon(const Tovrin1::Model::Weapon& row) {
    auto weapon = std::make_shared<Tovrin1::GM::cWeapon>(4, int32_t(Tovrin1::GM::cWeapon::wep2ID(&row)));
    // The duel's caption of the player's special attack names it by this key.
    weapon->setPeakburstNameKey(row.PeakburstName.value_or(std::string()));
    // The skill panel shows as many slots as the slot screen shows open.
    weapon->setAvailablePitNumber(row.getNowOrbiumSlot());
    weapon->orbiumConnect = (row.IsJoin1 ? 1 : 0) | (row.IsJoin3 ? 2 : 0);
    weapon->connectA = row.OrbiumRelease1 && row.OrbiumRelease2;
    weapon->connectB = row.OrbiumRelease3 && row.OrbiumRelease4;
    return weapon;
}

void cMissionStartBridge::getWeapon() {
    s_done = false;
    instance();
    const gv* g = gv::Instance();
    RequestHelper::getWeapon({[](std::optional<Tovrin1::Model::Weapon> w) {
                                  // A missing equipped weapon is a data read failure, not a wait without end.
                                  if (!w) {
                                      onGetWeaponFailed();
                                      return;
                                  }
                                  Logger::info("===onGetWeapon===");
                                  s_weapon = std::make_shared<Tovrin1::Model::Weapon>(std::move(*w));
                                  if (cPlayerWealth::Instance() != nullptr)
                                      cPlayerWealth::Instance()->equipWeapon(battleWeapon(*s_weapon));
                                  s_done = true;
                              },
                              [] { onGetWeaponFailed(); }},
                             g != nullptr && g->My != nullptr ? g->My->EquipWeaponId : NString());
}

void cMissionStartBridge::getOrbium() {
    s_done = false;
    instance();
    RequestHelper::getOrbium(
        [](std::optional<Tovrin1::Model::Orbium> m) {
            Logger::info("===onGetOrbium===");
            s_orbium = m ? std::make_shared<Tovrin1::Model::Orbium>(std::move(*m)) : nullptr;
            s_done = true;
        },
        s_orbiumSid);
}

void cMissionStartBridge::getBike() {
    s_done = false;
    instance();
    const gv* g = gv::Instance();
    RequestHelper::getBike({[](std::optional<Tovrin1::Model::Bike> b) {
                                if (!b) {
                                    onGetBikeFailed();
                                    return;
                                }
                                Logger::info("===onGetBike===");
                                s_bikeHitPoint = b->HitPoint;
                                if (cPlayerWealth::Instance() != nullptr)
                                    cPlayerWealth::Instance()->equipBike(
                                        std::make_shared<Tovrin1::GM::cBike>(int32_t(Tovrin1::GM::cBike::bike2ID(&*b))));
                                s_done = true;
                            },
                            [] { onGetBikeFailed(); }},
                           g != nullptr && g->My != nullptr ? g->My->EquipBikeId : NString());
}

void cMissionStartBridge::getUserCostume() {
    s_done = false;
    instance();
    const gv* g = gv::Instance();
    RequestHelper::getUserCostume({[](std::optional<Tovrin1::Model::Costume> c) {
                                       Logger::info("===onGetUserCostume===");
                                       int32_t chara = 1;
                                       if (c && c->CostumeId)
                                           chara = int32_t(
                                               Tovrin1::GM::cGM::intParse(*c->CostumeId, Tovrin1::GM::eCharaId(1)));
                                       if (cPlayerWealth::Instance() != nullptr)
                                           cPlayerWealth::Instance()->equipChara(chara);
                                       s_done = true;
                                   },
                                   [] { onGetUserCostumeFailed(); }},
                                  g != nullptr && g->My != nullptr ? g->My->EquipCostumeId : NString());
}

IEnumerator cMissionStartBridge::OrbiumSeq(std::optional<std::string> sid, int32_t idx) {
    co_yield nullptr;
    if (!sid)
        co_return;
    s_orbiumSid = sid;
    getOrbium();
    co_yield nullptr;
    while (!s_done)
        co_yield nullptr;
    if (s_orbium == nullptr || !s_orbium->OrbiumId)
        co_return;
    const int32_t num = ParseOr(s_orbium->OrbiumId, 0);
    if (num < 1 || num > 124)
        co_return;
    auto orbium = std::make_shared<Tovrin1::GM::cOrbium>();
    orbium->initialize(*s_orbium);
    orbium->setStrId(*sid);
    // Named by the row's name key; a key the texts lack falls back to the kind's name, as the duel's result names
    // orbiums, and an orbium with neither shows none.
    if (s_orbium->Name && Localization::Exists(System::String::FromUTF8(*s_orbium->Name)))
        orbium->setName(Localization::Get(System::String::FromUTF8(*s_orbium->Name)).ToUTF8());
    else if (const System::String key = System::String::FromUTF8("Orbium_Name_" + std::to_string(num));
             Localization::Exists(key))
        orbium->setName(Localization::Get(key).ToUTF8());
    if (idx >= 0 && idx < 4)
        s_slotValues[idx] = {s_orbium->EffectValue(), int32_t(s_orbium->Element()), s_orbium->RecoveryTime,
                             s_orbium->Duration};
    if (cPlayerWealth::Instance() != nullptr && cPlayerWealth::Instance()->CurrentWeapon != nullptr)
        cPlayerWealth::Instance()->CurrentWeapon->setOrbium(idx, orbium);
}

void cMissionStartBridge::setOrbiumActions() {
    using Tovrin1::GM::cOrbiumActionTable;
    auto& actions = cBattleParam::instance()->player.orbiumAction;
    actions.clear();
    const auto& wealth = cPlayerWealth::Instance();
    const std::shared_ptr<Tovrin1::GM::cWeapon> weapon = wealth != nullptr ? wealth->CurrentWeapon : nullptr;
    if (weapon == nullptr)
        return;
    std::vector<cOrbiumActionTable::Slot> slots;
    for (int32_t i = 0; i < std::min(weapon->getMaxPitNumber(), 4); ++i) {
        cOrbiumActionTable::Slot slot;
        slot.orbium = weapon->getOrbium(i);
        if (slot.orbium != nullptr) {
            slot.attack = s_slotValues[i].attack;
            slot.element = s_slotValues[i].element;
            slot.recoverySeconds = float(s_slotValues[i].recovery) / 1000.0f;
            slot.duration = s_slotValues[i].duration;
        }
        slots.push_back(std::move(slot));
    }
    actions = cOrbiumActionTable::MakeActions(slots, weapon->orbiumConnect);
    // The skill panel shows each equipped orbium's icon: they come with the mission's bundles.
    for (const auto& slot : slots)
        if (slot.orbium != nullptr)
            Tovrin1::Sys::cIconManager::RegistLoad(Tovrin1::Sys::eIcon::ORBIUM, slot.orbium->getID());
    for (size_t i = 0; i < actions.size(); ++i)
        if (actions[i] != nullptr)
            PrintfConsoleTrace("cMissionStartBridge: slot %d orbium %d, action %d with %d, attack %lld\n", int32_t(i),
                               actions[i]->action1ID, int32_t(actions[i]->action1), int32_t(actions[i]->action2),
                               (long long)actions[i]->attack);
}

Tovrin1::Model::eDuelBoss cMissionStartBridge::missionDuelBoss(const std::string& missionName) {
    using Tovrin1::Model::eDuelBoss;
    // The first duel boss whose chase bundle the mission's access row names; the world's chase bundles are named
    // by the chase boss ("Chase_Boss017") and name none, so then the boss the mission's first stage fields (the
    // chase item's boss number is its duel boss); else the first duel boss.
    const std::vector<eDuelBoss> bosses = Tovrin1::Sys::cAssetBundleAccessTable::GetMissionBoss(missionName);
    if (!bosses.empty())
        return bosses.front();
    const eDuelBoss staged = Tovrin1::Chase::cChaseItem::GetDuelBoss(cMakeMap::StageBossKind(missionName, 0));
    return Tovrin1::GM::cDuelBossDB::IsBoss(staged) ? staged : eDuelBoss::e001001;
}

void cMissionStartBridge::setDuelParticipants(const std::string& missionName) {
    using Tovrin1::GM::cBattleDuelParam;
    const std::shared_ptr<cBattleParam>& battle = cBattleParam::instance();
    if (battle == nullptr)
        return;
    // The duel's default settings take both sides from these: the player as the equipped character, bike and weapon
    // (the nearest listed union when that exact one has none), the boss as the mission's duel boss.
    battle->duelBoss = missionDuelBoss(missionName);
    PrintfConsoleTrace("cMissionStartBridge: the duel boss of %s is %s\n", missionName.c_str(),
                       std::string(Tovrin1::Model::ToString(battle->duelBoss)).c_str());
    cBattleDuelParam::EnemyModelUnion = int32_t(Tovrin1::Duel::Common::eDuelBoss2eDuelEnemyUnion(battle->duelBoss));
    battle->setupPlayerModel();
    cBattleDuelParam::PlayerModelUnion =
        int32_t(Tovrin1::Duel::cAssetBundler::playerModelUnion()->getPlayerUnion());
}

void cMissionStartBridge::setupDamageCoefficient() {
    // With the menus the login's coefficients stand; without them (a stage run on its own) the defaults do.
    const gv* g = gv::Instance();
    if (!Tovrin1_Debug::cDebugSetting::isQRTMenu() || g == nullptr || g->DamageCoefficientData == nullptr)
        return;
    Tovrin1::GM::cBattleParam::setupDamageCoefficient(*g->DamageCoefficientData);
}

std::string cMissionStartBridge::getNextScene() {
    using Tovrin1::Duel::mbDuelMode;
    setDuelParticipants(cMissionData::instance() != nullptr ? cMissionData::instance()->assetName : std::string());
    if (mbDuelMode::Settings == nullptr)
        mbDuelMode::Settings = MakeRef<Tovrin1::Duel::cDuelSettingParam>();
    mbDuelMode::Settings->prepareDefault();
    mbDuelMode::Settings->MapID = int32_t(cMakeMap::m_MapID);
    mbDuelMode::Settings->MiddleBackGroundOn = cBattleParam::instance()->stageData.MiddleBackGroundOn;
    std::string next;
    if (cBattleParam::IsMissionDemoStart()) {
        next = "Duel";
    } else if (cBattleParam::instance()->checkSupportDemo(2)) {
        // The supporter's demo after the mission start, alone: its duel model comes with the duel's bundles (the
        // battle model gives such a supporter its duel union).
        mbDuelMode::Settings->SkipMissionStart = true;
        next = "Duel";
    } else {
        cMakeMap::s_EntryReservation = Tovrin1::Chase::eChaseEntry::MissionStart;
        next = "Chase";
    }
    if (m_MissionInfo != nullptr && m_MissionInfo->m_SkitID != 0) {
        // The story chat plays the skit left for it; without one it would open its own chooser.
        Tovrin1::Skit::mbSkit::SkitData =
            MakeRef<Tovrin1::Skit::cSkitData>(m_MissionInfo->m_SkitID, m_MissionInfo->m_MapID);
        Tovrin1::Skit::mbSkit::NextScene = next;
        next = "SimpleChat";
    }
    return next;
}

std::vector<Ref<cChaseGoalEnemy>> cMissionStartBridge::GoalEnemies(const std::vector<int32_t>& enemies) {
    // The mission record lists its goal as pairs of enemy id and count; a last id without its count is one kill.
    // Each goal is a fresh record, so no count of an earlier mission carries over.
    std::vector<Ref<cChaseGoalEnemy>> goals;
    for (size_t i = 0; i < enemies.size(); i += 2)
        goals.push_back(MakeRef<cChaseGoalEnemy>(enemies[i], i + 1 < enemies.size() ? enemies[i + 1] : 1));
    return goals;
}

void cMissionStartBridge::setupMakeMap() {
    // The last mission's course and stage statics go first: its templates (enemies, bosses, skills, the player's)
    // stay marked loaded while the bundles under them are gone, so the next mission that fields the same types
    // entered none of them (Harbour 2 after the prologue fielded no enemy).
    cMakeMap::DestroyAll();
    const auto& data = cMissionData::instance();
    cMakeMap::m_NextMission = data != nullptr ? data->assetName : std::string();
    cMakeMap::m_MissionGoal = data != nullptr ? data->goal : Tovrin1::GM::eMissionGoal::NONE;
    cMakeMap::m_MapID = data != nullptr ? data->mapID : Tovrin1::Map::eMap::None;
    cMakeMap::m_CircuitCource = false;
    cMakeMap::s_EntryReservation = Tovrin1::Chase::eChaseEntry::MissionStart;
    cMakeMap::m_GoalEnemy = GoalEnemies(data != nullptr ? data->chaseGoalEnemy : std::vector<int32_t>());
    TavroEngine::Physics2D::IgnoreLayerCollision(19, 17, true);
    TavroEngine::Physics2D::IgnoreLayerCollision(17, 19, true);
    cMakeMap::MissionInit();
    cMakeMap::StageInit();
    recordBossRareDrop();
}

namespace {

// The pause menu's neighbours on the mission road: the mission it retires (a raid by its user raid id), the scene a
// retire goes back to and the change to it, the common error box of a failed retire and the way back to the title.
void InstallPauseLinks() {
    using Tovrin1::Sys::cPauseManager;
    cPauseManager::Links& links = cPauseManager::links();
    links.mission = [] { return cMissionStartBridge::mission().get(); };
    links.isRaid = [] { return cMissionStartBridge::isRaid(); };
    links.userRaidId = [] { return cMissionStartBridge::userRaidId(); };
    links.menuSceneToBack = [] { return cMissionStartBridge::GetMenuSceneToBack(); };
    // Without a fade or the loading indicator: the retire leaves game time frozen (the next scene's
    // pause reset restores it) and the screen fade runs on game time, so a fading change never ended and a retire
    // stood on the black cover for good.
    links.changeScene = [](const std::string& scene) {
        if (!scene.empty())
            Tovrin1::Sys::cSceneManager::ChangeScene(scene, false, false);
    };
    links.resetUICommonCameraDepth = [] { cMissionStartBridge::resetUICommonCameraDepth(); };
    links.isScenePreload = [] { return Tovrin1::Sys::cSceneManager::IsPreload(); };
    // The icon waits while the screen fade shows anything, moving or held.
    links.isScreenFade = [] { return Tovrin1::Sys::cScreen::IsFade(); };
    // A retire ends the mission, whose end step ends the pause service with its panels.
    links.missionEnd = [] { cBattleParam::MissionEnd(); };
    cBattleParam::SetMissionEndStep("pause service", [] { cPauseManager::End(); });
    links.processCommonError = [](int32_t code, std::function<void(int32_t)> done) {
        MenuHelper::processCommonError(code, [done = std::move(done)](Tovrin1::Sys::cCommonError::Type kind) {
            if (done)
                done(int32_t(kind));
        });
    };
    links.changeSceneTitle = [] { MenuHelper::changeSceneTitle(); };
    // The retire question shows the rare drops taken so far in this chase.
    links.rareDropValues = [] { return std::make_pair(cMakeMap::RareDropVal1, cMakeMap::RareDropVal2); };
}

const bool s_pauseLinksAdded = (Tovrin1::Sys::AddSysServicesInstaller(&InstallPauseLinks), true);

// The touch effect belongs to the menus: a mission's start ends it (no effects over a chase or a duel), its end,
// whichever road leaves the mission, starts it again.
void InstallTouchEffectSteps() {
    using Tovrin1::Sys::CallService;
    using Tovrin1::Sys::SysServices;
    cBattleParam::SetMissionStartStep("touch effect", [] { CallService(SysServices().touchEffectEnd); });
    cBattleParam::SetMissionEndStep("touch effect", [] { CallService(SysServices().touchEffectStart); });
}

const bool s_touchEffectStepsAdded = (Tovrin1::Sys::AddSysServicesInstaller(&InstallTouchEffectSteps), true);

// Without the menus no server keeps a clear: the mission's record in the built-in table is marked cleared as the
// clear is recorded (the roulette's end), which opens the next mission of the older select's list and leaves its
// hint for the select's return. The menus' road leaves the table as it is (the end request is the clear there).
void InstallMissionClearStep() {
    cBattleParam::SetMissionClearStep("mission table", [] {
        const auto& battle = cBattleParam::instance();
        if (!Tovrin1_Debug::cDebugSetting::isQRTMenu() && battle != nullptr && battle->mission != nullptr)
            battle->mission->clear();
    });
}

const bool s_missionClearStepAdded = (Tovrin1::Sys::AddSysServicesInstaller(&InstallMissionClearStep), true);

} // namespace

void cMissionStartBridge::registMissionBundles(const std::string& missionName) {
    // The bundles only some missions need (a boss's prefab, effects and tables; that mission's own stage tables)
    // are the mission access table's row for the mission: listed in the scene table, every chase would load them.
    // They stay registered through the mission's scenes (the duel's unload list is the scene table's) and go when
    // the mission ends.
    const auto release = [] {
        cResources::RemoveAssetBundle(s_missionBundles);
        s_missionBundles.clear();
    };
    cBattleParam::SetMissionEndStep("mission bundles", release);
    cBattleParam::SetAssetBundleRelease(release);
    s_comingBundles = {missionName};
    const auto list = Tovrin1::Sys::cAssetBundleAccessTable::GetMissionLoadList(missionName);
    if (!list || list->empty())
        return;
    s_comingBundles.insert(s_comingBundles.end(), list->begin(), list->end());
    for (const std::string& name : *list) {
        if (std::find(s_missionBundles.begin(), s_missionBundles.end(), name) == s_missionBundles.end())
            s_missionBundles.push_back(name);
        PrintfConsoleTrace("cMissionStartBridge: mission %s brings bundle %s\n", missionName.c_str(), name.c_str());
    }
    cResources::RegistAssetBundleLoad(*list);
}

void cMissionStartBridge::registDuelAndSceneBundles(const std::string& next) {
    // The mission's duels: both sides' models, situations and effects, as far as the asset server has them.
    std::string duelBundles;
    for (const std::string& name : Tovrin1::Duel::cAssetBundler::getAssetBundleItems()) {
        cResources::RegistAssetBundleLoad(name);
        s_comingBundles.push_back(name);
        duelBundles += (duelBundles.empty() ? "" : ", ") + name;
    }
    PrintfConsoleTrace("cMissionStartBridge: duel bundles %s\n", duelBundles.c_str());
    if (Tovrin1_Debug::cDebugSetting::assetBundleFrom() != Tovrin1_Debug::eAssetBundleFrom::INCLUSION) {
        // The story chat changes to the mission's scene without loading anything: that scene's bundles come now.
        std::vector<std::string> scenes{next};
        if (next == "SimpleChat" && !Tovrin1::Skit::mbSkit::NextScene.empty())
            scenes.push_back(Tovrin1::Skit::mbSkit::NextScene);
        for (const std::string& scene : scenes)
            if (const auto list = Tovrin1::Sys::cAssetBundleAccessTable::GetLoadList(scene); list && !list->empty()) {
                cResources::RegistAssetBundleLoad(*list);
                s_comingBundles.insert(s_comingBundles.end(), list->begin(), list->end());
            }
    }
    // Only the chase and duel bundles of the coming mission stay loaded: those of earlier missions and screens go.
    cResources::RemoveAssetBundle(Tovrin1::Sys::cVersion::GetChaseUnloadList(s_comingBundles));
    cResources::RemoveAssetBundle(Tovrin1::Sys::cVersion::GetDuelUnloadList(s_comingBundles));
    s_comingBundles.clear();
}

void cMissionStartBridge::setBattleHitPoints() {
    const std::shared_ptr<cBattleParam>& battle = cBattleParam::instance();
    if (battle == nullptr)
        return;
    // The rider rides on the equipped bike's hit points; the other side has the mission's boss row's, or the
    // built-in record's when the tables name no boss. A side left at 0 would lose (or win) on the chase's first
    // goal test.
    battle->player.hp = battle->player.hpMax = s_bikeHitPoint > 0 ? s_bikeHitPoint : kDefaultHitPoint;
    // The duel's HP panels name both fighters: the rider by the player's record, the boss by its row's text key.
    const gv* g = gv::Instance();
    battle->player.name = g != nullptr && g->My != nullptr ? g->My->Name.value_or(std::string()) : std::string();
    battle->enemy.name.clear();
    int64_t boss = 0;
    // The boss's defence comes from the same row: without it every hit of the chase (sword, skill, limit burst) took
    // the least damage, 1, and only the special could bring a boss down. No row: a boss without defence.
    battle->bossDefenceParam = std::make_shared<Tovrin1::GM::cDefenceParam>();
    if (cMissionData::instance() != nullptr)
        for (const auto& row : cMissionData::instance()->bosses)
            if (row != nullptr && row->Hp > 0) {
                boss = row->Hp;
                if (row->Name.has_value()) {
                    const System::String key = System::String::FromUTF8(*row->Name);
                    battle->enemy.name = Localization::Exists(key) ? Localization::Get(key).ToUTF8() : *row->Name;
                }
                battle->bossDefenceParam = Tovrin1::GM::cDefenceParam::FromRow(
                    float(row->DefencePower), std::span<const GameEnum::ElementAttribute>(
                                                  row->ElementAttribute, Tovrin1::Model::Boss::ElementCount));
                break;
            }
    if (boss <= 0 && m_MissionInfo != nullptr)
        boss = m_MissionInfo->m_BossMaxHP;
    // A raid's boss is the one the raid lists: it fights on with the hit points the raid has left (the start reply's),
    // not the mission boss's full ones, so the damage the end reports is what this battle took off the raid. A reply
    // without them keeps the row's.
    if (const auto& data = cMissionData::instance(); isRaid() && data != nullptr && data->raidBossNowHp > 0)
        boss = data->raidBossNowHp;
    battle->enemy.hp = battle->enemy.hpMax = boss > 0 ? boss : kDefaultHitPoint;
    battle->player.limitDamageReserve = battle->enemy.limitDamageReserve = 0;
    PrintfConsole("cMissionStartBridge: player hp %lld, boss hp %lld\n", (long long)battle->player.hp,
                  (long long)battle->enemy.hp);
}

void cMissionStartBridge::recordBossRareDrop() {
    const std::shared_ptr<cBattleParam>& battle = cBattleParam::instance();
    if (battle == nullptr)
        return;
    battle->bossRareDrop = -1;
    if (s_startMissionRes == nullptr)
        return;
    // The boss kinds are the drop types from DefiniteBoss on (the boss's and the raid boss's).
    int32_t place = 0;
    for (const auto& drop : s_startMissionRes->RareDrops) {
        if (int32_t(drop.DropType) < int32_t(GameEnum::DropType::DefiniteBoss))
            continue;
        if (drop.IsDrop) {
            battle->bossRareDrop = place;
            return;
        }
        ++place;
    }
}

void cMissionStartBridge::HandOverToChase(const std::string& missionName, Tovrin1::GM::eMissionGoal goal,
                                          Tovrin1::Map::eMap map, bool circuit) {
    cMakeMap::m_NextMission = missionName;
    cMakeMap::m_MissionGoal = goal;
    cMakeMap::m_MapID = map;
    cMakeMap::m_CircuitCource = circuit;
    cMakeMap::s_EntryReservation = Tovrin1::Chase::eChaseEntry::MissionStart;
    cMakeMap::MissionInit();
    cMakeMap::StageInit();
}

void cMissionStartBridge::InActiveMainMenu() {
    using TavroEngine::GameObject;
    Obj<GameObject> menu = GameObject::Find(System::String(u"UI_MainMenu"));
    if (menu == nullptr)
        menu = GameObject::Find(System::String(u"UI_Title"));
    if (menu != nullptr) {
        menu->SetActive(false);
        std::vector<Obj<TavroEngine::Texture>> textures;
        std::set<int32_t> seen;
        const auto sprites = menu->GetComponentsInChildren<UISprite>(true);
        for (int32_t i = 0; sprites != nullptr && i < sprites->Length(); ++i) {
            const Obj<UISprite> sprite = (*sprites)[i];
            const Obj<TavroEngine::Material> material = sprite != nullptr ? sprite->material() : nullptr;
            if (material == nullptr)
                continue;
            const std::string name = material->name().ToUTF8();
            if (name != "menu_atlas_home" && name != "menu_event")
                continue;
            const Obj<TavroEngine::Texture> texture = material->mainTexture();
            if (texture != nullptr && seen.insert(texture->GetInstanceID()).second)
                textures.push_back(texture);
        }
        for (const auto& t : textures)
            TavroEngine::Resources::UnloadAsset(t);
    }
    if (const Obj<GameObject> tutorial = GameObject::Find(System::String(u"UI_Tutorial")); tutorial != nullptr)
        tutorial->SetActive(false);
    AssetBundleHelper::ClearAtlasCaches();
}

void cMissionStartBridge::setUICommonCameraDepth() {
    Tovrin1::Sys::cMisc::setUICommonCameraDepth();
    const Obj<UI_Common> common = UI_Common::Instance();
    const Obj<TavroEngine::Camera> camera = common != nullptr ? common->getCamera() : nullptr;
    if (camera != nullptr) {
        w_cullingMask = camera->cullingMask();
        camera->set_cullingMask(w_cullingMask & ~(1 << Tovrin1::Sys::eLayer::UI));
    }
}

void cMissionStartBridge::resetUICommonCameraDepth() {
    Tovrin1::Sys::cMisc::resetUICommonCameraDepth();
    const Obj<UI_Common> common = UI_Common::Instance();
    const Obj<TavroEngine::Camera> camera = common != nullptr ? common->getCamera() : nullptr;
    if (camera != nullptr && w_cullingMask != -1)
        camera->set_cullingMask(w_cullingMask);
}

IEnumerator cMissionStartBridge::Sequence(std::shared_ptr<Response> res) {
    using Tovrin1::Sys::cSceneManager;
    while (!mbGameManager::IsReady())
        co_yield nullptr;
    if (gv* g = gv::Instance(); g != nullptr)
        g->startMissionOrderliness();
    cMissionEndBridge::set_isStart(false);
    cRouletteRestart::set_isRestart(false);
    TavroEngine::PlayerPrefs::SetInt(System::String(u"RSTP_130"), -1);
    TavroEngine::PlayerPrefs::SetInt(System::String(u"LOGIN_NOTE"), 1);
    instance();
    if (res != nullptr) {
        s_startMissionRes = res;
    } else {
        Setup();
        startMission();
        co_yield nullptr;
        while (!s_done)
            co_yield nullptr;
        res = s_startMissionRes;
    }
    getEnemyList();
    co_yield nullptr;
    while (!s_done)
        co_yield nullptr;
    if (const auto& data = cMissionData::instance(); data != nullptr && res != nullptr) {
        std::vector<cMissionData::Condition> conditions;
        for (const auto& c : res->Conditions)
            conditions.push_back({c.TargetId.value_or(std::string()), c.NeedValue, int32_t(c.Type)});
        data->setConditions(std::move(conditions));
        data->raidBossParameters = res->RaidBossParameters;
        data->raidEnemyParameters = res->RaidEnemyParameters;
        data->raidBossNowHp = res->RaidBossNowHp;
    }
    if (cPlayerWealth::Instance() == nullptr)
        cPlayerWealth::setup();
    cPlayerWealth::Instance()->setSupporter(s_supporter);
    if (s_supporter != nullptr) {
        getSupporterSkillList();
        co_yield nullptr;
        while (!s_done)
            co_yield nullptr;
    } else if (cPlayerWealth::Instance() != nullptr) {
        cPlayerWealth::Instance()->setSupportSkill({});
    }
    setBattleSupportSkills();
    getWeapon();
    co_yield nullptr;
    while (!s_done)
        co_yield nullptr;
    if (s_weapon != nullptr) {
        std::fill(std::begin(s_slotValues), std::end(s_slotValues), SlotValues{});
        const std::optional<std::string> slots[4] = {s_weapon->EquippedOrbiumId1, s_weapon->EquippedOrbiumId2,
                                                     s_weapon->EquippedOrbiumId3, s_weapon->EquippedOrbiumId4};
        for (int32_t i = 0; i < 4; ++i)
            co_yield Runner()->StartCoroutine(OrbiumSeq(slots[i], i));
    }
    setOrbiumActions();
    getBike();
    co_yield nullptr;
    while (!s_done)
        co_yield nullptr;
    getUserCostume();
    co_yield nullptr;
    while (!s_done)
        co_yield nullptr;

    Tovrin1::Common::cNowLoading2::Open();
    auto fade = Ref<Tovrin1::Sys::cFade3D>(new Tovrin1::Sys::cFade3D(-98.0f));
    fade->fadeStart(TavroEngine::Color::black(), 1.0f, 0.5f);
    co_yield nullptr;
    do {
        fade->Update();
        if (!fade->isFadeExec())
            break;
        co_yield nullptr;
    } while (true);

    InActiveMainMenu();
    setupMakeMap();
    if (cMissionData::instance() != nullptr && !cMissionData::instance()->assetName.empty()) {
        cResources::RegistAssetBundleLoad(cMissionData::instance()->assetName);
        registMissionBundles(cMissionData::instance()->assetName);
    }
    cResources::RegistAssetBundleLoad(std::string("ChaseDuel"));
    while (cResources::IsLoading())
        co_yield nullptr;
    cBattleParam::MissionStart();
    setupDamageCoefficient();
    setBattleHitPoints();
    recordBossRareDrop();
    cBattleParam::instance()->StageStart();
    cBattleParam::instance()->RoundStart();
    const std::string next = getNextScene();
    registDuelAndSceneBundles(next);
    const float amount = cResources::GetLoadRemain();
    while (cResources::IsLoading() || Tovrin1::Sys::cIconManager::IsLoading()) {
        Tovrin1::Common::cNowLoading2::SetProgress(amount - cResources::GetLoadRemain(), amount);
        co_yield nullptr;
    }
    while (cResources::IsUnloadUnusedAssets())
        co_yield nullptr;
    cSceneManager::Preload1(next);
    while (cResources::IsLoading())
        co_yield nullptr;
    cSceneManager::Preload2(next);
    while (!cSceneManager::IsEndPreload())
        co_yield nullptr;
    cSceneManager::Go();
    Tovrin1::Common::cNowLoading2::Close();
    setUICommonCameraDepth();
    s_inst = nullptr;
    if (cBattleParam::IsTutorialForce() && cBattleParam::IsPrologueMission() && Runner() != nullptr)
        Runner()->StartCoroutine(cPrologueKeepAlive::Sequence());
}
