#pragma once

// The battle set-up of a mission, as far as the system layer needs it: the player's model parameters (which
// model, bike and weapon the duel shows), the preparation of a mission, a stage and a round, and the two mission
// brackets. MissionStart and MissionEnd run the steps other subsystems hang on them (the pause service starts
// and ends there, the mission's bundles are registered and released) in the order they were added; the stage,
// duel and HUD steps join as those subsystems land. Plain class with one instance. Main thread only.

#include "game/model/cBattleDamage.h"
#include "game/model/cBattleResult.h"
#include "game/model/cGM.h"
#include "game/model/eDuelBoss.h"
#include "game/model/eMissionGoal.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class DamageCoefficient;

namespace Tovrin1::GM {

// What the duel shows of a side: the equipped character (costume), bike and weapon. None stands for the first of
// its kind, as the duel's descriptor reads it.
struct cModelParam {
    eCharaId chara = eCharaId::None;
    eBike bike = eBike::None;
    eWeapon weapon = eWeapon::None;
};

class cOrbiumAction;

// One side of a battle: the player, or the boss (the escorted vehicle in a convoy mission). Hit points, the damage
// the duel booked for the chase, energy and its slots, and the special-attack gauge.
class cBattlePlayerParam {
public:
    // Energy that fills one slot of the special-attack gauge.
    static constexpr int32_t ENERGY_SLOT_BORDER = 360;

    cModelParam ModelParam;

    // The fighter's display name (the rider's from the player's record, the boss's from the mission's boss row),
    // shown on the duel's HP panels.
    std::string name;
    int64_t hp = 0;
    int64_t hpMax = 0;
    int64_t limitDamageReserve = 0;
    int32_t energy = 0;
    // The attack-level slot the duel's special attack is chosen by (1, 2, 3: L3, L5, L7; 0: the large attack). It
    // starts at the first level, as the duel's battlers do: nothing records another for the boss, whose special
    // therefore is its first-level attack, and at 0 every boss would have asked for the large attack's clips. The
    // chase records the player's as the player's special fires.
    int32_t slot = 1;
    float peakburst = 0;
    // The side is knocked down (a boss pinned by the player's wall attack).
    bool isDown = false;
    // The boss's HP-down points, shares of the bar (the gauges draw a mark at each); empty for none.
    std::vector<float> hpDown;

    // The equipped skill actions.
    std::vector<std::shared_ptr<cOrbiumAction>> orbiumAction;

    const std::string& get_name() const { return name; }
    void addPeakburst(float delta) { peakburst += delta; }
    // Adds to the hit points, never below 0 nor above the maximum; answers the new value.
    int64_t addHp(int64_t add) {
        const int64_t next = hp + add;
        hp = next < 0 ? 0 : next > hpMax ? hpMax : next;
        return hp;
    }

    // energy / ENERGY_SLOT_BORDER, or 1 from the border on.
    static float GetSlot(int32_t energy);
    // 1 at 3 kills, 2 at 10, 3 at 20, 4 at 30, 5 at 40, 6 at 50 and every further multiple of 10; 0 otherwise.
    static eChainKill getChainKill(int32_t count);
    // Glowtide particles and gauge energy a chain kill of that level awards (0 for no chain).
    static int32_t getChainKillEffect(int32_t chain);
    static int32_t getChainKillEnergy(int32_t chain);
};

class cMissionData;
class cEnemy;
class cRouletteData;
class cOrbium;

// The power of an attack: physical, and per element (the first entry is the non-elemental power).
class cAttackParam {
public:
    float physicPow = 0;
    std::vector<float> elementPow;
    // The attack's own factor on its power (1 = as given).
    float anti = 1.0f;
};

// One skill action on the skill panel: the orbium pair and their rates, its slot (negative for a supporter's
// skill without one), its charge, and the power of its attack.
class cOrbiumAction {
public:
    cOrbiumAction(std::shared_ptr<cOrbium> m1, std::shared_ptr<cOrbium> m2, float rate1, float rate2, int32_t idx)
        : orbium1(std::move(m1)), orbium2(std::move(m2)), rate1(rate1), rate2(rate2), index(idx) {}

    std::shared_ptr<cOrbium> orbium1;
    std::shared_ptr<cOrbium> orbium2;
    float rate1 = 0;
    float rate2 = 0;
    int32_t index = -1;
    float charge = 0;
    // Charge gained per second while the chase runs (0: the action does not charge, as one without a first action).
    float chargeRate = 0;
    void addCharge(float seconds) {
        if (charge < 1)
            charge = std::min(1.0f, charge + seconds * chargeRate);
    }
    int32_t element = 0;
    cAttackParam attackParam;

    // The action's parameters as the chase objects read them: chance 0-1, seconds, milliseconds, damage; and the
    // gauge points of a hit by effect type (index = eEffectType; 0 past the table).
    float probability = 0;
    float duration = 0;
    float value2 = 0;
    float value3 = 0;
    std::vector<float> limitPoint;
    float get_Probability() const { return probability; }
    float get_Duration() const { return duration; }
    float get_Value2() const { return value2; }
    float get_Value3() const { return value3; }
    float GetLimitPoint(eEffectType type) const {
        const size_t i = size_t(type);
        return i < limitPoint.size() ? limitPoint[i] : 0.0f;
    }

    // What the skill firing reads: the spell and the connected support, the spell orbium's id (an eOrbium value),
    // the attack value (a barrier's hit points, a slow's or haste's bonus in hundredths of a second), whether the
    // spell is a burst orbium, and whether the charge is full.
    eOrbiumAction action1 = eOrbiumAction::NONE;
    eOrbiumAction action2 = eOrbiumAction::NONE;
    int32_t action1ID = 0;
    int64_t attack = 0;
    bool burst = false;
    eOrbiumAction get_action1() const { return action1; }
    eOrbiumAction get_action2() const { return action2; }
    bool get_isConnect() const { return action2 != eOrbiumAction::NONE; }
    int32_t get_action1ID() const { return action1ID; }
    int32_t get_element() const { return element; }
    int64_t get_attack() const { return attack; }
    bool isBurst() const { return burst; }
    bool isFullCharge() const { return charge >= 1.0f; }
    void set_charge(float value) { charge = value; }
    const cAttackParam& get_attackParam() const { return attackParam; }
};

// A supporter's skill: its id (9: AutoRegene) and values.
class cSupportSkill {
public:
    static constexpr int32_t AutoRegene = 9;
    int32_t id = 0;
    std::vector<int64_t> values;
    // The skill's icon asset and its instruction text, as the stage start shows them.
    std::string assetName;
    std::string instruction;
    const std::string& getInstruction() const { return instruction; }
};

// Makes a mission the current one of the battle parameters, by its table name.
class cBattleParamSub {
public:
    static void SetMission(const std::string& missionName);
    static const std::string& Mission() { return s_mission; }
    // The running mission's score array (cBattleResult::missionScore: 15 entries, entry 14 the evaluation); all 0
    // until the end-mission reply fills it.
    static const std::array<int32_t, cBattleResult::MISSION_SCORE_COUNT>& getMissionScore();

private:
    static inline std::string s_mission;
};

class cBattleParam {
public:
    using Step = std::function<void()>;

    static const std::shared_ptr<cBattleParam>& instance();
    // Forgets the instance and every step (tests).
    static void Reset();

    // Each step runs in the order added; a step that throws stops the bracket (the exception reaches the caller).
    static void AddMissionStartStep(Step step) { s_startSteps.push_back({nullptr, std::move(step)}); }
    static void AddMissionEndStep(Step step) { s_endSteps.push_back({nullptr, std::move(step)}); }
    // The step of that name (a static string) replaced, or added at the end: installers that run again (after a
    // Reset, or once per mission) keep one step each.
    static void SetMissionStartStep(const char* name, Step step);
    static void SetMissionEndStep(const char* name, Step step);
    static void MissionStart();
    static void MissionEnd();
    // Lets the bundles only this mission needs go before the mission ends (a small device's win frees them before
    // the roulette loads); the mission flow installs what that means. Releasing twice releases nothing more.
    static void SetAssetBundleRelease(Step release) { s_releaseAssetBundle = std::move(release); }
    static void ReleaseAssetBundle() {
        if (s_releaseAssetBundle)
            s_releaseAssetBundle();
    }
    static inline Step s_releaseAssetBundle;
    // The mission was cleared (the roulette records it before the end when its run is over); the clear steps run
    // then, in the order set (the mission flow's: without the menus the built-in mission table keeps the clear).
    static void MissionClear();
    static void SetMissionClearStep(const char* name, Step step);
    static bool IsMissionCleared() { return s_missionCleared; }
    static inline bool s_missionCleared = false;

    // The player's model from the wealth record's equipped character, bike and weapon (None for what it lacks):
    // the duel shows it, and the home and mission-select screens preload its duel bundles from it as it stands.
    // The wealth record calls it whenever it is loaded or its equipment changes.
    void setupPlayerModel();

    // The stage and round counters the chase stage reads; a mission starts at stage 0.
    void StageStart();
    // The round a duel left both sides standing in is over (the duel's Continue or TimeUp end, before RoundStart
    // begins the next). The round's number is RoundStart's to advance (the mission start and a continue start rounds
    // without this step), and the model keeps nothing else per round, so the step changes nothing yet.
    void RoundNext() {}
    void RoundStart();
    // The state for continuing after a loss (least form: the player's hit points back to their maximum). The
    // damage the lost duel left pending goes too: the chase takes pending damage off the hit points it starts with.
    // The continued chase starts its clock at 0, and the boss's special gauge, which fills with that clock, starts
    // over with it: kept, a gauge the lost chase had nearly filled brought the boss's duel a moment after the
    // continue. The lost ride still counts: its chase time and the hit points the rider lost on it (`healed`: what
    // the rider was healed on it) go into the mission's, so the result's clear time and damage are the whole
    // mission's, not the last ride's.
    void Continue(float lostChaseTime, int64_t healed) {
        continuedChaseTime += lostChaseTime;
        continuedPlayerDamage += healed + player.hpMax - std::max<int64_t>(0, player.hp - player.limitDamageReserve);
        player.hp = player.hpMax;
        player.limitDamageReserve = 0;
        enemy.peakburst = 0;
    }
    // The escorted vehicle of a convoy comes back whole on a continue; the hit points it had lost stay the
    // mission's.
    void ContinueEscort() {
        continuedTargetDamage += enemy.hpMax - std::max<int64_t>(0, enemy.hp - enemy.limitDamageReserve);
        enemy.hp = enemy.hpMax;
        enemy.limitDamageReserve = 0;
    }
    // The mission's clear time and damage rates when a ride of `chaseTime` seconds ends it (a win, or the special
    // that may end it): the rides before a continue added, the rider's and (`escort`) the escorted vehicle's hit
    // points lost over all of them, healing counted as damage undone (`playerHealed`, `escortHealed`: this ride's).
    void RecordMissionFigures(float chaseTime, int64_t playerHealed, bool escort, int64_t escortHealed);
    int32_t stage() const { return m_stage; }
    // The number of stages of the running mission (the chase stage records it as it reads the mission's table;
    // one until then). Outside a mission every stage is both the first and the last.
    int32_t stageCount = 1;
    bool IsStage1st() const { return !m_isMission || m_stage <= 0; }
    bool IsStageLast() const { return !m_isMission || m_stage + 1 >= stageCount; }
    // The level (1, 2, 3) of the player's special attack in this duel from the current weapon's pattern, 1 when
    // the weapon gives none; 0, the large attack, against a large boss. The choice is kept in `peakburstAttack`.
    int32_t GetPeakburstPattern(bool isHugeBoss);
    int32_t peakburstAttack = 0;
    // The factor of the unison supporter's follow-up damage. The supporter's records give none (the unison skill's
    // values are not a damage share), so the follow-up deals the player's attack's damage.
    float getUnisonDamageRatio() const { return 1.0f; }
    int32_t round() const { return m_round; }
    bool isMission() const { return m_isMission; }

    cBattlePlayerParam player;
    // The boss's side, or the escorted vehicle's in a convoy mission.
    cBattlePlayerParam enemy;
    // The two sides under the names the boss behaviours read them by.
    cBattlePlayerParam& get_player() { return player; }
    cBattlePlayerParam& get_enemy() { return enemy; }
    std::shared_ptr<cMissionData> mission;
    // The running mission as the chase's course marks read it: how often it was cleared.
    struct MissionRecord {
        int32_t clearCount = 0;
    } missionData;

    // The chase's view of the mission: its goal and the counters the result screens read.
    eMissionGoal missionGoal = eMissionGoal::NONE;
    int32_t chainKill = 0;
    int32_t peakburstCount = 0;
    int32_t limitBurstCount = 0;
    int32_t useOrbiumCount = 0;
    int32_t coolActionCount = 0;
    int32_t niceActionCount = 0;
    int32_t deathblowCount = 0;
    int32_t gimicJumpCount = 0;
    int32_t gimicSlideCount = 0;
    int32_t itemBoxN = 0;
    int32_t itemBoxR = 0;
    int64_t totalDamageCount = 0;
    int64_t maxDamage = 0;
    eCauseOfDeath bossCauseOfDeath = eCauseOfDeath::NOTHING;
    float clearTime = 0;
    float damagedRate = 0;
    // The escorted vehicle's damage rate in a convoy (1.0 = 100 %).
    float targetDamagedRate = 0;
    // What the rides lost before each continue added to the mission: chase time, and the hit points the rider and
    // the escorted vehicle lost on them.
    float continuedChaseTime = 0;
    int64_t continuedPlayerDamage = 0;
    int64_t continuedTargetDamage = 0;
    // Metres run in the stage, recorded at a win; a survival mission's result shows them as its distance.
    float odoMeter = 0;
    float survivalDistance = 0;
    // The mission counts towards an event's ranking (the result then shows the ranking panel).
    bool rankingMission = false;
    bool IsRankingMission() const { return rankingMission; }
    int32_t AttackCount = 0;
    // The chase's damage and rare-drop rules, least form: attack powers of the enemies by (enemy number, attack
    // index), the rare drops taken by (enemy entry index, lap), a speed bonus of up to 20 % at top gear, no
    // supporter bonus. The taken drops stay in the order they were taken (the end request reports them so), each
    // pair once.
    std::map<std::pair<int32_t, int32_t>, cAttackParam> enemyAttackParams;
    std::vector<std::pair<int32_t, int32_t>> takenRare;
    float GetDmgCoefficientSpeedBonus(float speedRate) const;

    // The damage coefficients of the battle formulas, as factors. Outside the menu flow the model keeps its own
    // defaults (the least model's factors: weak 2.5, resist 0.5, nullified 0, absorbed -0.5, normal 1, a speed bonus
    // growing to 20 % at top gear, no wall or third-attack bonus); with the menus (debug setting isQRTMenu on) the
    // mission start copies the login reply's fourteen over them (setupDamageCoefficient).
    static inline float dmgCoefficientElementNormal = 1.0f;
    static inline float dmgCoefficientElementWeak = 2.5f;
    static inline float dmgCoefficientElementResist = 0.5f;
    static inline float dmgCoefficientElementInvalid = 0.0f;
    static inline float dmgCoefficientElementAbsorb = -0.5f;
    static inline float dmgCoefficientAntiEnemyCategory = 1.0f; // no formula of the least model reads it yet
    static inline float dmgCoefficientSpeedLow = 1.0f;
    static inline float dmgCoefficientSpeedMedium = 1.0f;
    static inline float dmgCoefficientSpeedHigh = 1.0f;
    static inline float dmgCoefficientWallAttack = 1.0f;
    static inline float dmgCoefficientAttackCount = 1.0f;
    // The three timed-prompt coefficients live in cBattleDuelParam, where the duel reads them.
    static void setupDamageCoefficient(const DamageCoefficient& data);
    static void ResetDamageCoefficient();
    // Weak, Strong, Invalid and Absorption take their coefficients; any other attribute the normal one.
    static float GetDmgCoefficientElementAttribute(GameEnum::ElementAttribute attr);
    float getSupportAttackRatio() const { return 1.0f; }
    // Null when the enemy has no such attack.
    const cAttackParam* GetEnemyAttackParam(int32_t enemyId, int32_t idx) const;
    // The boss attacks of the current stage by attack kind (the stage parameter kind's number); null when none.
    std::map<int32_t, cAttackParam> bossAttackParams;
    static const cAttackParam* GetBossAttackParam(int32_t kind);
    // The player's defence against enemy and course attacks: physical defence, and per element the effect of an
    // attack of that element (GameEnum element numbers; unlisted elements land normally).
    float playerPhysicDef = 0;
    std::vector<int32_t> playerElementEffect;
    bool FoundDropRare(int32_t enemyEntryIndex, int32_t lapCount) const;
    void AddTakeRare(int32_t enemyEntryIndex, int32_t lapCount);
    // The boss's rare drop the mission start granted: the place (0 or more) of the first granted drop among the
    // reply's boss drops, -1 when none. The mission start records it (cMissionStartBridge::recordBossRareDrop).
    int32_t bossRareDrop = -1;
    int32_t IsBossRareDrop() const { return bossRareDrop; }
    // The supporter's skills (empty when there is none).
    std::vector<cSupportSkill> supportSkill;
    // The bike's skill flags, handling and acceleration the chase player takes on.
    int32_t bikeSkillFlag = 0;
    int32_t bikeHandling = 0;
    int32_t bikeAccel = 0;
    // The mission's closing presentation was seen to its end (the duel then plays the full win).
    bool missionDemoComplete = false;
    // The forced tutorial mission is running.
    bool tutorialForce = false;
    // The boss the stage's duel is fought against (the mission-goal banner shows it).
    Model::eDuelBoss duelBoss = Model::eDuelBoss::None;
    Model::eDuelBoss GetDuelBoss() const { return duelBoss; }

    // ---- What the chase objects read and count: defence rows, gauge points of hits, glowtide counts ----
    // Defence rows by enemy type, and the boss's; null where the mission gives none.
    std::map<int32_t, std::shared_ptr<cDefenceParam>> enemyDefenceParams;
    std::shared_ptr<cDefenceParam> bossDefenceParam;
    static const cDefenceParam* GetEnemyDefenceParam(int32_t id);
    static const cDefenceParam* GetBossDefenceParam();
    int32_t defeatEnemyCount = 0;
    // Bosses defeated in the mission.
    int32_t defeatBossCount = 0;
    // Gauge points the kill of an enemy type sends to the player's gauge, by type number (the mission's enemy
    // records); 0.1 for a type the mission has no record of.
    std::map<int32_t, float> enemyDeadLimitPoints;
    static float GetLimitPointOfEnemyDead(int32_t enemyId);
    // The peakburst points of a nice dodge of a boss attack or a gimmick, plain or cool.
    static inline float limitPointOfBossAttackNice = 1.0f;
    static inline float limitPointOfBossAttackCool = 2.0f;
    static inline float limitPointOfGimmickNice = 1.0f;
    static inline float limitPointOfGimmickCool = 2.0f;
    static float GetLimitPointOfNice(bool isCool, bool isGimmick) {
        return isGimmick ? (isCool ? limitPointOfGimmickCool : limitPointOfGimmickNice)
                         : (isCool ? limitPointOfBossAttackCool : limitPointOfBossAttackNice);
    }
    int32_t limitBurstDefeatCount = 0;
    // Gauge points of a wall attack tick (and of an ailment tick on the boss), and of a weapon or limit burst hit by
    // effect: [0] normal and the others, [1] resist, [2] weak; an empty table gives none.
    static inline float limitPointOfWallAttack = 1.0f;
    static inline std::vector<float> limitPointOfDamage = {1.0f, 0.5f, 2.0f};
    static float GetLimitPointOfWeaponAttack(eEffectType type);
    // 1, plus 1 for each doubling of 2 that stays below `points`.
    static int32_t GetLimitParticleNum(float points);
    // Multipliers of glowtide amounts by the camera's gear band (below 0.31, from 0.31, from 0.61, above 0.999);
    // empty disables the scaling.
    static inline std::vector<float> speedLimitRate;

    void addMaxDamage(int64_t damage) {
        if (damage > maxDamage)
            maxDamage = damage;
    }
    bool IsMissionDemoComplete() const { return missionDemoComplete; }

    // The turn of the mission (1 for the first: a round not yet started counts as the first) and the stage number
    // (1-based), of the current instance.
    static int32_t GetTurn();
    static int32_t GetStage();
    static bool IsTutorialForce();
    // The weapon's and the bike's special abilities against the stage's enemies; null for none.
    std::shared_ptr<std::string> antiEnemyDescriptionOfWeapon, antiEnemyDescriptionOfBike;
    const std::shared_ptr<std::string>& GetAntiEnemyDescriptionOfWeapon() const { return antiEnemyDescriptionOfWeapon; }
    const std::shared_ptr<std::string>& GetAntiEnemyDescriptionOfBike() const { return antiEnemyDescriptionOfBike; }

    // ---- The mission flow's lines ----
    // Drops the previous battle's parameters (a new instance replaces them).
    static void remove();
    // The finished battle's reward roulette (the end bridge sets it, the duel hands it to the roulette).
    std::shared_ptr<cRouletteData> rouletteData;
    const std::shared_ptr<cRouletteData>& getRouletteData() const { return rouletteData; }
    // The boss's hit points at the start minus its current ones, at least 0.
    int64_t GetBossDamage() const { return enemy.hpMax > enemy.hp ? enemy.hpMax - enemy.hp : 0; }
    // The mission's demo flag has the mission-start bit; the mission is the forced tutorial's prologue.
    bool missionDemoStart = false;
    bool prologueMission = false;
    // The current stage's record, read by the duel's settings at a mission's start: whether the stage shows its
    // middle backdrop. No stage row carries the flag yet, so it stays off and the duel's road takes its map's own
    // setting.
    struct cStageData {
        bool MiddleBackGroundOn = false;
    };
    cStageData stageData;
    static bool IsMissionDemoStart() { return instance()->missionDemoStart; }
    // The mission's data is ready: no bundle and no icon is loading. The loaders live above the model, which asks
    // them through s_Loading (set by the resource manager's setup); without it nothing is loading.
    static bool IsMissionReady() { return s_Loading == nullptr || !s_Loading(); }
    static inline bool (*s_Loading)() = nullptr;
    static bool IsPrologueMission() { return instance()->prologueMission; }
    // A support skill has a support demo at `timing` (1: after a player attack, skill type 1; 2: after the
    // player's mission start, skill type 9).
    bool checkSupportDemo(int32_t timing) const;
    // The duel union (an eDuelPlayerUnion value; 0: none) of the mission's supporter when it has a demo in the
    // duel: after the player's attack (the unison special-attack skill) or after the player's mission start (the
    // regeneration). No record maps a supporter to a duel character, so it is the one supporter union the duel's
    // bundles know (up002001000000000000), whose model, situations and demo parameters the world holds. A
    // supporter without either skill takes no part in the duel.
    static constexpr int32_t kUnisonSupporterUnion = 32;
    int32_t getUnisonCharacter() const {
        return checkSupportDemo(1) || checkSupportDemo(2) ? kUnisonSupporterUnion : 0;
    }

    // The mission's result for the player (cBattleResult.h) and the values it started from; the statics read the
    // current instance.
    cBattleResult result;
    cStartParams startParams;
    static int64_t getPreLevel() { return instance()->result.preLevel; }
    static int64_t getLevel() { return instance()->result.level; }
    static int64_t getPreExp() { return instance()->result.preExp; }
    static int64_t getPreNextExp() { return instance()->result.preNextExp; }
    static int64_t getPreNeedExp() { return instance()->result.preNeedExp; }
    static int64_t getExp() { return instance()->result.exp; }
    static int64_t getNextExp() { return instance()->result.nextExp; }
    static int64_t getCurrentNeedExp() { return instance()->result.currentNeedExp; }
    static ClearRank getMissionClearRank() { return instance()->result.clearRank; }
    // The mission's evaluations from the end-mission reply; empty until it arrives (a new mission starts empty).
    static const std::vector<cEvalParam>& getMissionScoreDetails() { return instance()->result.scoreDetails; }
    static int64_t getMissionAddExp() { return instance()->result.addExp; }
    static int64_t getMissionAddOrbiumExp() { return instance()->result.addOrbiumExp; }
    static int64_t getMissionAddKor() { return instance()->result.addKor; }
    static int32_t GetEventBannerId() { return instance()->result.eventBannerId; }
    static const std::vector<cOrbiumGrowParam>& getOrbiumParams() { return instance()->result.orbiumParams; }

private:
    int32_t m_stage = -1;
    int32_t m_round = -1;
    bool m_isMission = false;

    static inline std::vector<std::pair<const char*, Step>> s_startSteps;
    static inline std::vector<std::pair<const char*, Step>> s_endSteps;
    static inline std::vector<std::pair<const char*, Step>> s_clearSteps;
};

} // namespace Tovrin1::GM

#include "game/model/cMissionData.h"
