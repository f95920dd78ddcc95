/*
 * Holds the running mission's battle state in one shared object that is replaced whole, beside
 * static coefficients and named steps that outlive it. MissionStart, StageStart and RoundStart
 * move the counters on, while MissionClear and MissionEnd run their own lists of steps. Reset
 * drops the object, the coefficients and the steps together; remove replaces only the object.
 * Lookups hand out pointers or references into the current object, so they must not be kept across
 * either call.
 */
#include "game/model/cBattleParam.h"

#include "game/data/session/SessionRecords.h"
#include "game/model/MapReflection.h"
#include "game/model/cBattleDuelParam.h"
#include "game/model/cPlayerWealth.h"

#include <algorithm>
#include <cstring>

namespace Tovrin1::GM {

namespace {
// Returns the holder itself by reference, so that Reset and remove can put a new object in it. It
// is created filled on first use, and the code here never empties it.
std::shared_ptr<cBattleParam>& TheBattleParam() {
    static std::shared_ptr<cBattleParam> s_inst = std::make_shared<cBattleParam>();
    return s_inst;
}
} // namespace

// The reference follows the holder: after a replacement it shows the new object. A caller that
// needs the old one to stay alive must copy the shared pointer.
const std::shared_ptr<cBattleParam>& cBattleParam::instance() {
    return TheBattleParam();
}

namespace {
// Whether the login's coefficients were copied: the speed bonus then steps by gear as they say; the defaults keep
// the least model's smooth curve, which the stage traces were taken with.
bool s_hasLoginCoefficients = false;
} // namespace

// Without login coefficients the bonus rises evenly, so a rate of 0.5 gives 1.1. With them it
// steps, tested from the top down: above 0.999 high, from 0.61 medium, from 0.31 low, and below
// that 1.0.
float cBattleParam::GetDmgCoefficientSpeedBonus(float speedRate) const {
    if (!s_hasLoginCoefficients)
        return 1.0f + 0.2f * std::clamp(speedRate, 0.0f, 1.0f);
    if (speedRate > 0.999f)
        return dmgCoefficientSpeedHigh;
    if (speedRate >= 0.61f)
        return dmgCoefficientSpeedMedium;
    if (speedRate >= 0.31f)
        return dmgCoefficientSpeedLow;
    return 1.0f;
}

// The three quick-time coefficients go to cBattleDuelParam, where the duel reads them; the rest
// stay here. Setting the flag switches the speed bonus from the smooth curve to the steps.
void cBattleParam::setupDamageCoefficient(const DamageCoefficient& data) {
    dmgCoefficientElementNormal = data.ElementNormal;
    dmgCoefficientElementWeak = data.ElementWeak;
    dmgCoefficientElementResist = data.ElementResist;
    dmgCoefficientElementInvalid = data.ElementInvalid;
    dmgCoefficientElementAbsorb = data.ElementAbsorb;
    dmgCoefficientAntiEnemyCategory = data.AntiEnemyCategoryElementMagnification;
    dmgCoefficientSpeedLow = data.SpeedBonusLow;
    dmgCoefficientSpeedMedium = data.SpeedBonusMedium;
    dmgCoefficientSpeedHigh = data.SpeedBonusHigh;
    dmgCoefficientWallAttack = data.WallAttack;
    cBattleDuelParam::dmgCoefficientQtePerfect = data.QuickTimeEventPerfect;
    cBattleDuelParam::dmgCoefficientQteGood = data.QuickTimeEventGood;
    cBattleDuelParam::dmgCoefficientQteGuard = data.QuickTimeEventGuard;
    dmgCoefficientAttackCount = data.AttackCountBonus;
    s_hasLoginCoefficients = true;
}

void cBattleParam::ResetDamageCoefficient() {
    dmgCoefficientElementNormal = 1.0f;
    dmgCoefficientElementWeak = 2.5f;
    dmgCoefficientElementResist = 0.5f;
    dmgCoefficientElementInvalid = 0.0f;
    dmgCoefficientElementAbsorb = -0.5f;
    dmgCoefficientAntiEnemyCategory = 1.0f;
    dmgCoefficientSpeedLow = dmgCoefficientSpeedMedium = dmgCoefficientSpeedHigh = 1.0f;
    dmgCoefficientWallAttack = 1.0f;
    dmgCoefficientAttackCount = 1.0f;
    cBattleDuelParam::dmgCoefficientQtePerfect = cBattleDuelParam::dmgCoefficientQteGood =
        cBattleDuelParam::dmgCoefficientQteGuard = 1.0f;
    // Clearing the flag brings the smooth curve back; otherwise the speed bonus would read the
    // three step values just set to 1.
    s_hasLoginCoefficients = false;
}

// None, and any reaction without a case of its own, takes the normal coefficient.
float cBattleParam::GetDmgCoefficientElementAttribute(GameEnum::ElementAttribute attr) {
    using A = GameEnum::ElementAttribute;
    switch (attr) {
    case A::Weak: return dmgCoefficientElementWeak;
    case A::Strong: return dmgCoefficientElementResist;
    case A::Invalid: return dmgCoefficientElementInvalid;
    case A::Absorption: return dmgCoefficientElementAbsorb;
    default: return dmgCoefficientElementNormal;
    }
}

// The key is the enemy id and the attack index together. The pointer refers into the map's own
// entry, and null means there is no such row.
const cAttackParam* cBattleParam::GetEnemyAttackParam(int32_t enemyId, int32_t idx) const {
    const auto it = enemyAttackParams.find({enemyId, idx});
    return it == enemyAttackParams.end() ? nullptr : &it->second;
}

const cAttackParam* cBattleParam::GetBossAttackParam(int32_t kind) {
    const auto& params = instance()->bossAttackParams;
    const auto it = params.find(kind);
    return it == params.end() ? nullptr : &it->second;
}

bool cBattleParam::FoundDropRare(int32_t enemyEntryIndex, int32_t lapCount) const {
    return std::find(takenRare.begin(), takenRare.end(), std::pair{enemyEntryIndex, lapCount}) != takenRare.end();
}

// An entry index and lap already recorded are not added again, so repeated calls leave one record.
void cBattleParam::AddTakeRare(int32_t enemyEntryIndex, int32_t lapCount) {
    if (!FoundDropRare(enemyEntryIndex, lapCount))
        takenRare.emplace_back(enemyEntryIndex, lapCount);
}

// The step lists are emptied as well, so steps must be registered again before the next
// MissionStart if they are to run.
void cBattleParam::Reset() {
    TheBattleParam() = std::make_shared<cBattleParam>();
    ResetDamageCoefficient();
    s_startSteps.clear();
    s_endSteps.clear();
    s_clearSteps.clear();
    s_releaseAssetBundle = nullptr;
}

void cBattleParam::MissionStart() {
    cBattleParam& self = *instance();
    self.m_isMission = true;
    // Both counters start at -1 so that the first StageStart and RoundStart bring them to 0.
    self.m_stage = -1;
    self.m_round = -1;
    // A copy: a step may add further steps for the next mission.
    const auto steps = s_startSteps;
    for (const auto& step : steps)
        step.second();
}

namespace {
// Names are compared by their text, and a known name keeps its place in the running order while
// its step is replaced. Only the pointer is stored, so the name must not be null and must outlive
// the list, as a string literal does.
void SetNamedStep(std::vector<std::pair<const char*, cBattleParam::Step>>& steps, const char* name,
                  cBattleParam::Step step) {
    for (auto& [stepName, existing] : steps)
        if (stepName != nullptr && std::strcmp(stepName, name) == 0) {
            existing = std::move(step);
            return;
        }
    steps.push_back({name, std::move(step)});
}
} // namespace

void cBattleParam::SetMissionStartStep(const char* name, Step step) {
    SetNamedStep(s_startSteps, name, std::move(step));
}

void cBattleParam::SetMissionEndStep(const char* name, Step step) {
    SetNamedStep(s_endSteps, name, std::move(step));
}

void cBattleParam::SetMissionClearStep(const char* name, Step step) {
    SetNamedStep(s_clearSteps, name, std::move(step));
}

// The flag is set before the steps run, so a step already sees the mission as cleared. The list is
// copied, so a step may register others without disturbing the loop.
void cBattleParam::MissionClear() {
    s_missionCleared = true;
    const auto steps = s_clearSteps;
    for (const auto& step : steps)
        step.second();
}

// The end steps run first, while the mission data and the mission flag are still in place for them
// to read.
void cBattleParam::MissionEnd() {
    const auto steps = s_endSteps;
    for (const auto& step : steps)
        step.second();
    // Fetched after the steps, so if one of them replaced the battle parameters, the new object is
    // the one cleared.
    cBattleParam& self = *instance();
    self.m_isMission = false;
    self.mission = nullptr;
    // The stage's map goes with the mission: models shown after it get no reflection of a map no longer played.
    Tovrin1::Map::cMap::Release();
}

// Damage taken is what earlier continues recorded, plus what was healed back, plus what is missing
// now, as a share of full hit points. With hpMax 1000, hp 700, 200 healed and 100 from before, the
// rate is 600 / 1000 = 0.6; healing can carry it above 1. An hpMax of 0 gives 0 instead of a
// division by zero. The escort's hit points are read from the enemy record, and without an escort
// targetDamagedRate is left as it was.
void cBattleParam::RecordMissionFigures(float chaseTime, int64_t playerHealed, bool escort, int64_t escortHealed) {
    clearTime = continuedChaseTime + chaseTime;
    const auto rate = [](int64_t before, int64_t healed, const cBattlePlayerParam& side) {
        return side.hpMax > 0 ? float(before + healed + side.hpMax - side.hp) / float(side.hpMax) : 0.0f;
    };
    damagedRate = rate(continuedPlayerDamage, playerHealed, player);
    if (escort)
        targetDamagedRate = rate(continuedTargetDamage, escortHealed, enemy);
}

void cBattleParam::remove() {
    TheBattleParam() = std::make_shared<cBattleParam>();
    // The player's model is that of the equipment held, in a new set of parameters too.
    TheBattleParam()->setupPlayerModel();
}

// A huge boss gives 0. Otherwise the weapon's pattern counts only from 1 to 3, and a missing
// weapon or another value gives 1. The choice is also stored in peakburstAttack.
int32_t cBattleParam::GetPeakburstPattern(bool isHugeBoss) {
    int32_t pattern = 1;
    if (isHugeBoss) {
        pattern = 0;
    } else if (const auto& wealth = cPlayerWealth::Instance(); wealth != nullptr && wealth->CurrentWeapon != nullptr) {
        if (const int32_t p = wealth->CurrentWeapon->getPeakburstPattern(); p >= 1 && p <= 3)
            pattern = p;
    }
    peakburstAttack = pattern;
    return pattern;
}

// Timing 1 needs a support skill with id 1 and timing 2 one with id 9; any other timing answers
// false.
bool cBattleParam::checkSupportDemo(int32_t timing) const {
    for (const cSupportSkill& skill : supportSkill)
        if ((timing == 1 && skill.id == 1) || (timing == 2 && skill.id == 9))
            return true;
    return false;
}

void cBattleParam::setupPlayerModel() {
    const std::shared_ptr<cPlayerWealth>& wealth = cPlayerWealth::Instance();
    // Cleared first, so a missing bike or weapon leaves the default and not the previous
    // equipment.
    player.ModelParam = cModelParam();
    if (wealth == nullptr)
        return;
    player.ModelParam.chara = eCharaId(wealth->CurrentCharaID);
    if (wealth->CurrentBike != nullptr)
        player.ModelParam.bike = eBike(wealth->CurrentBike->getID());
    if (wealth->CurrentWeapon != nullptr)
        player.ModelParam.weapon = eWeapon(wealth->CurrentWeapon->getID());
}

// Rounds count afresh in each stage, so RoundStart has to come after this call.
void cBattleParam::StageStart() {
    ++m_stage;
    m_round = -1;
}

void cBattleParam::RoundStart() {
    ++m_round;
}

// Turns count from 1 for callers. Both -1 (no round started) and 0 (first round) give 1, and a
// stored 1 gives 2.
int32_t cBattleParam::GetTurn() {
    return instance()->m_round < 0 ? 1 : instance()->m_round + 1;
}

int32_t cBattleParam::GetStage() {
    return instance()->m_stage < 0 ? 1 : instance()->m_stage + 1;
}

bool cBattleParam::IsTutorialForce() {
    return instance()->tutorialForce;
}

const std::array<int32_t, cBattleResult::MISSION_SCORE_COUNT>& cBattleParamSub::getMissionScore() {
    return cBattleParam::instance()->result.missionScore;
}

void cBattleParamSub::SetMission(const std::string& missionName) {
    s_mission = missionName;
}

// Gives the filled share of the slot, capped at 1; half of ENERGY_SLOT_BORDER gives 0.5.
float cBattlePlayerParam::GetSlot(int32_t energy) {
    if (energy >= ENERGY_SLOT_BORDER)
        return 1.0f;
    return float(energy) / float(ENERGY_SLOT_BORDER);
}

// Only the exact counts earn a grade, so a chain is graded as it reaches the number: 10 gives
// GREAT and 11 gives NONE. From 50 on every tenth kill gives INCREDIBLE.
eChainKill cBattlePlayerParam::getChainKill(int32_t count) {
    switch (count) {
    case 3:
        return eChainKill::GOOD;
    case 10:
        return eChainKill::GREAT;
    case 20:
        return eChainKill::AMAZING;
    case 30:
        return eChainKill::FANTASTIC;
    case 40:
        return eChainKill::AWESOME;
    default:
        return count >= 50 && count % 10 == 0 ? eChainKill::INCREDIBLE : eChainKill::NONE;
    }
}

std::shared_ptr<cMissionData> cMissionData::Create(int32_t mission) {
    auto data = std::make_shared<cMissionData>();
    cMissionDataAccess::Adopt(data, mission);
    return data;
}

// Makes the data current in two places, the class's own pointer and the battle parameters current
// at this moment. MissionEnd clears only the second. The data must not be null.
void cMissionDataAccess::Adopt(const std::shared_ptr<cMissionData>& data, int32_t id) {
    data->m_missionId = id;
    cMissionData::s_inst = data;
    cBattleParam::instance()->mission = data;
}

} // namespace Tovrin1::GM

// ---- The chase objects' lines ----

namespace Tovrin1::GM {

// A chain of 1 gives 3 and a chain of 3 gives 5; zero or less gives 0.
int32_t cBattlePlayerParam::getChainKillEffect(int32_t chain) {
    return chain > 0 ? 2 + chain : 0;
}

int32_t cBattlePlayerParam::getChainKillEnergy(int32_t chain) {
    return chain > 0 ? 10 * chain : 0;
}

// The row stays owned by the battle parameters; null means the id has no row.
const cDefenceParam* cBattleParam::GetEnemyDefenceParam(int32_t id) {
    const auto& rows = instance()->enemyDefenceParams;
    const auto it = rows.find(id);
    return it != rows.end() ? it->second.get() : nullptr;
}

// Null when no boss row is set; the damage formulas then use a default defence.
const cDefenceParam* cBattleParam::GetBossDefenceParam() {
    return instance()->bossDefenceParam.get();
}

// An enemy without a row of its own is worth 0.1.
float cBattleParam::GetLimitPointOfEnemyDead(int32_t enemyId) {
    const auto& rows = instance()->enemyDeadLimitPoints;
    const auto it = rows.find(enemyId);
    return it != rows.end() ? it->second : 0.1f;
}

float cBattleParam::GetLimitPointOfWeaponAttack(eEffectType type) {
    if (limitPointOfDamage.empty())
        return 0.0f;
    // The table's order is 0 for any other effect, 1 for resist, 2 for weak. A table too short for
    // the index gives 0.
    const size_t i = type == eEffectType::RESIST ? 1 : type == eEffectType::WEAK ? 2 : 0;
    return i < limitPointOfDamage.size() ? limitPointOfDamage[i] : 0.0f;
}

// One particle, plus one for each doubling the points exceed: up to 2 points give 1, 5 points pass
// 2 and 4 and give 3, and exactly 8 also give 3.
int32_t cBattleParam::GetLimitParticleNum(float points) {
    int32_t num = 1;
    for (float step = 2.0f; step < points; step *= 2.0f)
        ++num;
    return num;
}

} // namespace Tovrin1::GM
