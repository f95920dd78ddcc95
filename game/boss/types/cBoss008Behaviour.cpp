/*
 * Runs the ice boss's attacks as timed events on top of the flyer frame's movement. Each attack
 * routine hands the frame its distances, waits and one check function, and that function compares
 * the attack's clock with set moments to show a guide, fire lasers or start a spell. The pillar
 * and ice-fall spells are coroutines of their own: they spawn projectiles over several frames,
 * wait for the last to finish and then grade the dodge. Both share m_DistanceMin, which each
 * resets before its first projectile. The effect prefabs are static, so preload has to run before
 * an attack uses them.
 */
#include "game/boss/types/cBoss008Behaviour.h"

#include "game/boss/cBossFlyerImpl.h"

#include "game/chase/bullet/cChaseBulletBoss007.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <string>

using A = cBossBehaviour::eAction;
using TavroEngine::GameObject;
using Tovrin1::Chase::eActionGuide;
using Tovrin1::Sys::cResources;
namespace C = Tovrin1::Chase;

// An explicit instantiation emits the template members whose definitions are visible at this
// point, which is why the Impl header is included above.
template class cBossFormsOf<cBoss008Behaviour>;
template class cBossFlyerOf<cBoss008Behaviour>;

void cBoss008Behaviour::preload() {
    // Without a map nothing is loaded and m_Loaded stays false, so a later call can still do the
    // whole load.
    if (m_MakeMap == nullptr)
        return;
    // Sits before the m_Loaded test because the path depends on this instance's SE_NAME:
    // "bo_004002" gives ".../Boss/SE/bo_004002.prefab". The slot is static, so the latest call
    // with a map decides what it holds.
    m_SeObjOrg = cResources::LoadGameObject("Assets/ABResources/Chase/Boss/SE/" + SE_NAME.ToUTF8() + ".prefab");
    if (m_Loaded)
        return;
    m_FireLaser_00Org = cResources::LoadGameObject(std::string(EFFPATH) + "Eff_Boss004_Type002_IceLaser_00.prefab");
    m_FireLaser_01LOrg = cResources::LoadGameObject(std::string(EFFPATH) + "Eff_Boss004_Type002_IceLaser_01_L.prefab");
    m_FireLaser_01ROrg = cResources::LoadGameObject(std::string(EFFPATH) + "Eff_Boss004_Type002_IceLaser_01_R.prefab");
    m_FireWall_01Org = cResources::LoadGameObject(std::string(EFFPATH) + "Eff_Boss004_Type002_IceWall_01.prefab");
    m_WarmingUp_00Org = cResources::LoadGameObject(std::string(EFFPATH) + "Eff_Boss004_Type002_WarmingUp_00.prefab");
    m_Aria_Demo_00Org =
        cResources::LoadGameObject(std::string(COMMON00) + "MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab");
    C::cChaseBullet0081::preload();
    C::cChaseBullet0082::preload();
    C::cChaseBullet0083::preload();
    C::cChaseBullet0084::preload();
    C::cChaseBullet0085::preload();
    m_Loaded = true;
}

// Drops the prefabs for every instance at once. Clearing m_Loaded belongs with it: left true, the
// next preload would return early and the effect slots would stay null.
void cBoss008Behaviour::unload() {
    m_FireLaser_00Org = m_FireLaser_01LOrg = m_FireLaser_01ROrg = m_FireWall_01Org = nullptr;
    m_WarmingUp_00Org = m_Aria_Demo_00Org = m_SeObjOrg = nullptr;
    C::cChaseBullet0081::unload();
    C::cChaseBullet0082::unload();
    C::cChaseBullet0083::unload();
    C::cChaseBullet0084::unload();
    C::cChaseBullet0085::unload();
    m_Loaded = false;
}

void cBoss008Behaviour::Update() {
    // The base frame runs even without a map; only the turn toward the player depends on one.
    cBossBehaviour::Update();
    if (m_MakeMap == nullptr)
        return;
    aimForKaeloDirection();
}

void cBoss008Behaviour::PlayBulletSe(std::string_view seField, const Obj<GameObject>& targetObj) {
    // Pairs names with the addresses of the fields, so the sound played is the field's present
    // value, not its default. A name outside this table plays nothing.
    const std::pair<std::string_view, const System::String*> fields[] = {{"SE_BOMB_EXPLOSION", &SE_BOMB_EXPLOSION},
                                                                         {"SE_PILLAR", &SE_PILLAR},
                                                                         {"SE_DESTROY_ICE", &SE_DESTROY_ICE},
                                                                         {"SE_FALL_ICE", &SE_FALL_ICE},
                                                                         {"SE_CRASH_ICE", &SE_CRASH_ICE}};
    for (const auto& [name, sound] : fields)
        if (name == seField) {
            PlayAudio(*sound, targetObj);
            return;
        }
}

// ---- attacks: boss 007's routines on this boss's slots and fields ----

IEnumerator cBoss008Behaviour::ActionTypeAtkA() {
    return FarHold(A::ACTION_ATTACK_A, ATK_A_POS_Z, ATK_A_WAIT1, ATK_A_WAIT2, &cBoss008Behaviour::CheckAtkA);
}

IEnumerator cBoss008Behaviour::ActionTypeAtkB() {
    // The hold at the bottom is not among these arguments; it comes from PhasedBottom, which grows
    // with the pillar count. The defaults give 5 + 0.5 * 1 = 5.5 seconds, and four pillars would
    // give 7.
    return Phased(A::ACTION_ATTACK_B, ATK_B_POS_Z1, ATK_B_POS_Z2, ATK_B_WAIT1, ATK_B_WAIT1W, ATK_B_WAIT2, ATK_B_Y2,
                  ATK_B_WAIT2W, ATK_B_WAIT3, &cBoss008Behaviour::CheckAtkB);
}

IEnumerator cBoss008Behaviour::ActionTypeNAtkA() {
    // EasedOpening applies the stage's ice values, so the spell does not read them itself.
    // EasedHold uses the same count and interval: 0.1 + 0.5 * 1 = 0.6 seconds by default.
    return Eased(A::ACTION_NEAR_ATTACK_A, ATK_NA_POS_Z1, ATK_NA_POS_Z2, ATK_NA_WAIT1, ATK_NA_WAIT2,
                 &cBoss008Behaviour::CheckAtkNA);
}

IEnumerator cBoss008Behaviour::ActionTypeNAtkB() {
    return Laser(A::ACTION_NEAR_ATTACK_B, ATK_NB_POS_Z, ATK_NB_WAIT1, &cBoss008Behaviour::CheckAtkNB);
}

IEnumerator cBoss008Behaviour::ActionTypeDead() {
    return cBossForms::StandardDeath(*this, m_FadeInM_00Org, m_ControlObject, m_LastZ, false);
}

// ---- events ----

void cBoss008Behaviour::CheckAtkA(float& curTime, float deltaTime) {
    FarAEvents<C::cChaseBullet0081>(curTime, deltaTime);
    // The clock moves after the events, so they are tested against the time at which this frame
    // began. Adding first would shift each test by one frame.
    curTime += deltaTime;
}

void cBoss008Behaviour::CheckAtkB(float& curTime, float deltaTime) {
    if (Passes(curTime, deltaTime, ATK_B_TUTORIAL))
        ShowGuide(eActionGuide::MOVE);
    // Started as a separate coroutine so that the spell's waits do not hold up the boss's approach
    // or this clock.
    if (Passes(curTime, deltaTime, ATK_B_EF1_WAIT))
        StartCoroutine(ActionTypeAtkB1());
    curTime += deltaTime;
}

void cBoss008Behaviour::CheckAtkNA(float& curTime, float deltaTime) {
    // Cast, guide and spell each have their own moment, but all three default to 1.0, so they
    // normally fall in the same frame, in the order written here.
    if (Passes(curTime, deltaTime, ATK_NA_CAST)) {
        Effect(m_Aria_Demo_00Org, gameObject());
        PlayAudio(SE_MAGIC_CAST, nullptr);
    }
    if (Passes(curTime, deltaTime, ATK_NA_TUTORIAL))
        ShowGuide(eActionGuide::MOVE);
    if (Passes(curTime, deltaTime, ATK_NA_EF_WAIT))
        StartCoroutine(ActionTypeAtkNA1());
    curTime += deltaTime;
}

void cBoss008Behaviour::CheckAtkNB(float& curTime, float deltaTime) {
    // Both pairs of start and end moments default to 1.2 and 3.2, two seconds of laser. The NB
    // keys give this attack its own damage and slowdown.
    LaserEvents(curTime, deltaTime, ATK_NB_TUTORIAL, ATK_NB_EF_WAIT, ATK_NB_EF_END, ATK_NB_EF2_WAIT, ATK_NB_EF2_END,
                eStageParamKind::BOSS_ATTACK_NB, eStageParamKind::BOSS_DECELERATION_NB);
    curTime += deltaTime;
}

// ---- the spells ----

int32_t cBoss008Behaviour::PillarLane(int32_t lastX) {
    using TavroEngine::Random;
    // Range leaves out its upper bound and the lanes run from -2 to 2. After lane 2 the draw is
    // therefore -2, -1 or 0, and after lane -1 it is 1 or 2.
    switch (lastX) {
    case 0:
        // From the middle only the two outer lanes are far enough away, and they are not
        // neighbours, so a coin toss replaces a single range.
        return Random::Range(0, 2) == 0 ? -2 : 2;
    case 1:
        return Random::Range(-2, 0);
    case 2:
        return Random::Range(-2, 1);
    case -2:
        return Random::Range(0, 3);
    case -1:
        return Random::Range(1, 3);
    default:
        return Random::Range(-2, 3);
    }
}

void cBoss008Behaviour::CreditDodge(float limit) {
    // With a limit of 2, a nearest distance of 1.5 earns a close dodge and 3 a plain one. If no
    // projectile lowered the starting 10,000,000, the result is also a plain dodge.
    cBossForms::GradeDodge(*this, m_DistanceMin, limit, {&m_Dodges, &m_CoolDodges});
}

void cBoss008Behaviour::ApplyPillarVars() {
    const float val1 = cMakeMap::GetStageParam(eStageParamKind::BOSSVAR_001);
    const float val2 = cMakeMap::GetStageParam(eStageParamKind::BOSSVAR_002);
    // The count decides for both values: below 1 the interval is ignored too and the present pair
    // stays. A count of 2.7 is cut to 2.
    if (val1 >= 1) {
        ATK_B_PILLAR_NUM = int32_t(val1);
        ATK_B_PILLAR_INT = val2;
    }
}

void cBoss008Behaviour::ApplyIceVars() {
    // Cut to a whole number before the test, so 0.9 becomes 0 and leaves the present settings
    // alone.
    const int32_t times = int32_t(cMakeMap::GetStageParam(eStageParamKind::BOSSVAR_003));
    if (times < 1)
        return;
    // From here the other four values are taken as they are, so a stage that sets BOSSVAR_003 has
    // to supply 004 to 007 as well.
    ATK_NA_ICE_TIME = times;
    ATK_NA_ICE_INT = cMakeMap::GetStageParam(eStageParamKind::BOSSVAR_004);
    ATK_NA_ICE_NUM = int32_t(cMakeMap::GetStageParam(eStageParamKind::BOSSVAR_005));
    ATK_NA_ICE_GAP = cMakeMap::GetStageParam(eStageParamKind::BOSSVAR_006);
    ATK_NA_ICE_FALL = cMakeMap::GetStageParam(eStageParamKind::BOSSVAR_007);
}

IEnumerator cBoss008Behaviour::ActionTypeAtkB1() {
    ++m_Spells;
    ApplyPillarVars();
    // Forgets the distance left by an earlier spell, which would otherwise count toward this one's
    // grade.
    m_DistanceMin = LARGE_NUM;
    int32_t lastX = -10;
    for (int32_t i = 0; i < ATK_B_PILLAR_NUM; ++i) {
        const Ref<C::cChaseBullet0082> ball = MakeRef<C::cChaseBullet0082>(m_MakeMap->gameObject());
        // Read again for each ball, because the boss keeps moving while the spell runs.
        const TavroEngine::Vector3 p = EmitterInBody();
        // The ball's settings are filled in before EntryDirect, so it enters play with them.
        ball->TOP_Y = p.y + ATK_B_EF1_TOPY;
        ball->LIFE_SPAN1 = ATK_B_EF1_LIFE1;
        ball->LIFE_SPAN2 = ATK_B_EF1_LIFE2;
        ball->PILLAR_Y = ATK_B_PILLAR_Y;
        ball->BULLET_SPEED = ATK_B_PILLAR_SPD;
        const float z1 = m_MakeMap->GetBossZ() + m_Z;
        const int32_t x1 = PillarLane(lastX);
        lastX = x1;
        // The ball starts at the boss and aims for the lane at z1 - 10 by default: from 60 it
        // heads for 50. The flash appears at the same starting point, and only if the ball was
        // registered.
        if (Register(ball,
                     ball->EntryDirect(m_MakeMap->transform(), m_X, p.y + m_Y, z1, float(x1), z1 + ATK_B_EF1_OFSZ))) {
            const Ref<C::cChaseBullet0084> flash = MakeRef<C::cChaseBullet0084>(m_MakeMap->gameObject());
            Register(flash, flash->EntryDirect(m_MakeMap->transform(), m_X, p.y + m_Y, z1));
        }
        // Also waits after the last ball, so judging comes 0.5 + 2.0 = 2.5 seconds after it by
        // default. PhasedBottom allows one such interval per ball.
        co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_B_PILLAR_INT);
    }
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_B_JUDGE_TIME);
    CreditDodge(ATK_B_COOL);
}

IEnumerator cBoss008Behaviour::ActionTypeAtkNA1() {
    ++m_Spells;
    m_DistanceMin = LARGE_NUM;
    for (int32_t i = 0; i < ATK_NA_ICE_TIME; ++i) {
        // Finds the row's left end so that the row is centred on the player. Three pieces with a
        // gap of 1 stand at -1, 0 and 1 from the player, four at -1.5, -0.5, 0.5 and 1.5. The
        // position is read anew for each row, so later rows follow the player.
        float xp = m_MakeMap->GetPlayerX() + ATK_NA_ICE_GAP * (float(ATK_NA_ICE_NUM - 1) * -0.5f);
        const float zp = m_MakeMap->GetPlayerZ();
        // Whole-number division: index 1 of three, index 2 of four. With an even count the marked
        // piece is the one just right of the true middle.
        const int32_t center = ATK_NA_ICE_NUM / 2;
        for (int32_t x = 0; x < ATK_NA_ICE_NUM; ++x) {
            const Ref<C::cChaseBullet0085> ice = MakeRef<C::cChaseBullet0085>(m_MakeMap->gameObject());
            ice->IS_CENTER = x == center;
            ice->FALL_TIME = ATK_NA_ICE_FALL;
            ice->CRASH_TIME = ATK_NA_CRASH_TIME;
            ice->JUDGE_TIME = ATK_NA_JUDGE_TIME;
            if (const Obj<GameObject> obj = ice->EntryDirect(m_MakeMap->transform(), xp, 0, zp); obj != nullptr) {
                // Only the centre piece makes the sound, so a row is heard once however many
                // pieces it has.
                if (x == center)
                    PlayAudio(SE_MAKE_ICE, obj);
                TagAttack(obj, eStageParamKind::BOSS_ATTACK_NA, eStageParamKind::BOSS_DECELERATION_NA);
                Register(ice, obj);
            }
            // Advances even when a piece failed to enter, so the rest of the row keeps its places.
            xp += ATK_NA_ICE_GAP;
        }
        // No interval follows the last row, so the wait below is measured from that row's start.
        if (i == ATK_NA_ICE_TIME - 1)
            break;
        co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_NA_ICE_INT);
    }
    // Covers the last row's fall and its judging time, 0.5 + 0.7 = 1.2 seconds by default. Grading
    // sooner could miss its closest approach.
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_NA_ICE_FALL + ATK_NA_JUDGE_TIME);
    CreditDodge(ATK_NA_ICE_COOL);
}

// Inside this body C means the behaviour class and hides the file's namespace alias of the same
// name.
TAVRO_REGISTER_SCRIPT_CLASS(cBoss008Behaviour, "", "Tovrin1.dll") {
    using C = cBoss008Behaviour;
    // The private flag is given per Field call, which is why STATE_ATTACK101 interrupts the long
    // list instead of standing in it. The spell and dodge counters are not registered.
    klass
        .Fields<&C::SE_NAME, &C::STATE_ATTACK001, &C::STATE_ATTACK002, &C::STATE_ATTACK003, &C::STATE_ATTACK004,
                &C::STATE_ATTACK005, &C::STATE_ATTACK003M, &C::STATE_LOOP_OFF, &C::SE_FIREWALL_LOOP, &C::SE_FLY_LOOP,
                &C::SE_LASER_LOOP, &C::SE_BOMB_EXPLOSION, &C::SE_PILLAR, &C::SE_SWORD_HIT, &C::SE_DESTROY_ICE,
                &C::SE_MAGIC_CAST, &C::SE_MAKE_ICE, &C::SE_FALL_ICE, &C::SE_CRASH_ICE, &C::ACTION_WAIT>()
        .Field<&C::STATE_ATTACK101>(kFieldPrivate)
        .Fields<&C::STATE_DEATH, &C::STATE_RESTART, &C::STATE_DAMAGE, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT,
                &C::ATK_A_KEY_WAIT, &C::ATK_A_WAIT1, &C::ATK_A_WAIT2, &C::ATK_A_EF_SCALE, &C::ATK_A_EF_WAIT,
                &C::ATK_A_EF2_WAIT, &C::ATK_A_POS_Z, &C::ATK_A_TUTORIAL, &C::ATK_B_KEY_WAIT, &C::ATK_B_WAIT1,
                &C::ATK_B_WAIT1W, &C::ATK_B_WAIT2, &C::ATK_B_Y2, &C::ATK_B_WAIT2W, &C::ATK_B_WAIT3, &C::ATK_B_WAIT3W,
                &C::ATK_B_POS_Z1, &C::ATK_B_POS_Z2, &C::ATK_B_EF1_WAIT, &C::ATK_B_EF1_OFSZ, &C::ATK_B_EF1_TOPY,
                &C::ATK_B_EF1_LIFE1, &C::ATK_B_EF1_LIFE2, &C::ATK_B_PILLAR_Y, &C::ATK_B_PILLAR_SPD, &C::ATK_B_SE3_WAIT,
                &C::ATK_B_PILLAR_NUM, &C::ATK_B_PILLAR_INT, &C::ATK_B_JUDGE_TIME, &C::ATK_B_COOL, &C::ATK_B_TUTORIAL,
                &C::ATK_NA_KEY_WAIT, &C::ATK_NA_WAIT1, &C::ATK_NA_WAIT1W, &C::ATK_NA_WAIT2, &C::ATK_NA_POS_Z1,
                &C::ATK_NA_POS_Z2, &C::ATK_NA_EF_WAIT, &C::ATK_NA_ICE_TIME, &C::ATK_NA_ICE_INT, &C::ATK_NA_ICE_NUM,
                &C::ATK_NA_ICE_GAP, &C::ATK_NA_ICE_FALL, &C::ATK_NA_CRASH_TIME, &C::ATK_NA_JUDGE_TIME,
                &C::ATK_NA_ICE_COOL, &C::ATK_NA_TUTORIAL, &C::ATK_NA_CAST, &C::m_DistanceMin, &C::ATK_NB_KEY_WAIT,
                &C::ATK_NB_FIRE_INTERVAL, &C::ATK_NB_EF_SCALE, &C::ATK_NB_WAIT1, &C::ATK_NB_EF_WAIT, &C::ATK_NB_EF_END,
                &C::ATK_NB_EF2_WAIT, &C::ATK_NB_EF2_END, &C::ATK_NB_POS_Z, &C::ATK_NB_TUTORIAL, &C::AIM_WAIT>()
        .Field<&C::m_ControlObject>(kFieldPrivate)
        .Field<&C::m_LastZ>(kFieldPrivate)
        .Field<&C::m_LastYDeg>(kFieldPrivate)
        .Field<&C::m_AimRate>(kFieldPrivate)
        .Field<&C::m_AimWait>(kFieldPrivate)
        .Field<&C::atkATime>(kFieldPrivate)
        .Field<&C::atkAphase>(kFieldPrivate)
        .Field<&C::atkAeffect1>(kFieldPrivate)
        .Field<&C::m_oldName>(kFieldPrivate)
        .Field<&C::m_oldLayer>(kFieldPrivate)
        .Field<&C::m_NAside>(kFieldPrivate)
        .Field<&C::atkB_side>(kFieldPrivate)
        .Field<&C::FireLaser00>(kFieldPrivate)
        .Field<&C::FireLaser01>(kFieldPrivate)
        .Field<&C::ATK_RS_AIMON_TIME>();
    klass.Method<&cBoss008Behaviour::unload>();
}
