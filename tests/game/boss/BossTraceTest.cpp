// The rider bosses' fights as golden traces, one row of the table per boss: a fixed seed, a virtual clock at 1/30 s,
// a three-phase boss table, and a director that holds the boss far or near and lands weapon hits through the
// stage's collision dispatch, until the boss has run far attacks A and B and near attacks A, B and C, dies, fades
// out and the stage asks for "Duel". Every frame writes a line (action, request, position, hit points, scheduler
// phase, projectiles by class, guides; called enemies where the boss calls them) that is compared with the row's
// golden file in tests/support/boss; TAVRO_UPDATE_GOLDEN=1 rewrites it instead. Each row also checks what its boss's
// description fixes, so a golden cannot bless a wrong run.

#include <gtest/gtest.h>

#include "engine/animation/animator/AnimatorManager.h"
#include "engine/core/math/Rand.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBoss001Behaviour.h"
#include "game/boss/cBossCameraHook.h"
#include "game/boss/cChaseBoss001.h"
#include "game/boss/mbChaseBossAI.h"
#include "game/boss/types/cBoss002Behaviour.h"
#include "game/boss/types/cBoss003Behaviour.h"
#include "game/boss/types/cBoss004Behaviour.h"
#include "game/boss/types/cBoss005Behaviour.h"
#include "game/boss/types/cBoss006Behaviour.h"
#include "game/boss/types/cBoss007Behaviour.h"
#include "game/boss/types/cBoss008Behaviour.h"
#include "game/boss/types/cBoss009Behaviour.h"
#include "game/boss/types/cBoss010Behaviour.h"
#include "game/boss/types/cBoss012Behaviour.h"
#include "game/boss/types/cBoss013Behaviour.h"
#include "game/boss/types/cBoss014Behaviour.h"
#include "game/boss/types/cBoss015Behaviour.h"
#include "game/boss/types/cBoss017Behaviour.h"
#include "game/boss/types/cBoss018Behaviour.h"
#include "game/boss/types/cBoss019Behaviour.h"
#include "game/boss/types/cBoss020Behaviour.h"
#include "game/boss/types/cBoss021Behaviour.h"
#include "game/boss/types/cBoss022Behaviour.h"
#include "game/boss/types/cBoss023Behaviour.h"
#include "game/boss/types/cBoss024Behaviour.h"
#include "game/boss/types/cBoss031Behaviour.h"
#include "game/boss/types/cBoss032Behaviour.h"
#include "game/boss/types/cBoss047Behaviour.h"
#include "game/boss/types/cBoss053Behaviour.h"
#include "game/boss/types/cBoss057Behaviour.h"
#include "game/boss/types/cBoss065Behaviour.h"
#include "game/boss/types/cBoss085Behaviour.h"
#include "game/chase/bullet/cChaseBullet.h"
#include "game/chase/bullet/cChaseBulletBoss001.h"
#include "game/chase/bullet/cChaseBulletBoss003.h"
#include "game/chase/bullet/cChaseBulletBoss004.h"
#include "game/chase/bullet/cChaseBulletBoss005.h"
#include "game/chase/bullet/cChaseBulletBoss007.h"
#include "game/chase/bullet/cChaseBulletBoss009.h"
#include "game/chase/bullet/cChaseBulletBoss012.h"
#include "game/chase/bullet/cChaseBulletBoss015.h"
#include "game/chase/bullet/cChaseBulletBoss017.h"
#include "game/chase/bullet/cChaseBulletBoss018.h"
#include "game/chase/bullet/cChaseBulletBoss020.h"
#include "game/chase/bullet/cChaseBulletBoss021.h"
#include "game/chase/bullet/cChaseBulletBoss022.h"
#include "game/chase/bullet/cChaseBulletBoss023.h"
#include "game/chase/bullet/cChaseBulletBoss024.h"
#include "game/chase/bullet/cChaseBulletBoss031.h"
#include "game/chase/bullet/cChaseBulletBoss032.h"
#include "game/chase/bullet/cChaseBulletBoss047.h"
#include "game/chase/bullet/cChaseBulletBoss053.h"
#include "game/chase/bullet/cChaseBulletBoss057.h"
#include "game/chase/bullet/cChaseBulletBoss065.h"
#include "game/chase/bullet/cChaseBulletBoss085.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/hud/cBossGaugePanel.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/stage/ChaseStageRecords.h"
#include "game/chase/stage/cChaseAutoKill.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cChaseStageParams.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/Eff_EnemyFade2.h"
#include "game/model/cBattleParam.h"
#include "tests/game/boss/BossTestFixture.h"
#include "tests/game/chase/enemy/EnemyAnimators.h"

#include "tests/game/chase/enemy/CasterPrefabs.h"
#include "tests/game/chase/enemy/RiderPrefabs.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace BossTests {

using A = cBossBehaviour::eAction;
using K = eStageParamKind;
using TavroEngine::GameObject;
using Tovrin1::GM::cBattleParam;

namespace {

Ref<System::Array<Ref<cChaseBossOne>>> Table(std::initializer_list<K> kinds) {
    auto table = MakeRef<System::Array<Ref<cChaseBossOne>>>(int32_t(kinds.size()));
    int32_t i = 0;
    for (K kind : kinds) {
        auto one = MakeRef<cChaseBossOne>();
        one->kind = kind;
        one->rate = 100;
        (*table)[i++] = one;
    }
    return table;
}

Ref<cChaseBossEntry> Phase(float hpRate, std::initializer_list<K> far, std::initializer_list<K> near) {
    auto e = MakeRef<cChaseBossEntry>();
    e->hpRate = hpRate;
    e->farInterval = e->nearInterval = 0.5f;
    e->farDuration = e->nearDuration = 1000;
    e->farTable = Table(far);
    e->nearTable = Table(near);
    return e;
}

std::string GoldenPath(const std::string& file) {
    return std::string(TAVRO_SOURCE_DIR) + "/tests/support/boss/" + file;
}

// What one fight ran: the boss's projectile entries (from the test makers) and the behaviour's counters.
// A real projectile the stage registered (the flyers fire the family's own classes): its class number, where it
// entered, and the attack record it carries.
struct SeenShot {
    std::string className;
    float x, y, z;
    eStageParamKind kind;
    float angle;       // the thunder ring's and the explosive's direction, degrees
    int32_t frame = 0; // the frame it was first seen
};

struct FightView {
    const std::vector<ShotRecord>* shots = nullptr;
    const std::vector<SeenShot>* seen = nullptr;
    std::function<int32_t()> guides, calls;
    const std::vector<int32_t>* restarts = nullptr; // frames at which a restart ended
    int32_t mostBodies = 0;                         // the most boss copies in slots 1 to 4 at once
    bool stunned = false;                           // the boss entity was seen stunned
    int32_t bodies = 0;                             // the copies in slots 1 to 4 this frame
};

// The class number of a flyer's projectile ("0071" ...); empty for another object.
std::string ShotClass(const Ref<Tovrin1::Chase::cChaseEnemy>& e) {
    using namespace Tovrin1::Chase;
    if (dynamic_cast<cChaseBullet0031*>(e.Get()))
        return "0031";
    if (dynamic_cast<cChaseBullet0032*>(e.Get()))
        return "0032";
    if (dynamic_cast<cChaseBullet0033*>(e.Get()))
        return "0033";
    if (dynamic_cast<cChaseBullet0034*>(e.Get()))
        return "0034";
    if (dynamic_cast<cChaseBullet0035*>(e.Get()))
        return "0035";
    if (dynamic_cast<cChaseBullet0041*>(e.Get()))
        return "0041";
    if (dynamic_cast<cChaseBullet0042*>(e.Get()))
        return "0042";
    if (dynamic_cast<cChaseBullet0043*>(e.Get()))
        return "0043";
    if (dynamic_cast<cChaseBullet0044*>(e.Get()))
        return "0044";
    if (dynamic_cast<cChaseBullet0045*>(e.Get()))
        return "0045";
    if (dynamic_cast<cChaseBullet0051*>(e.Get()))
        return "0051";
    if (dynamic_cast<cChaseBullet0052*>(e.Get()))
        return "0052";
    if (dynamic_cast<cChaseBullet0053*>(e.Get()))
        return "0053";
    if (dynamic_cast<cChaseBullet0054*>(e.Get()))
        return "0054";
    if (dynamic_cast<cChaseBullet0055*>(e.Get()))
        return "0055";
    if (dynamic_cast<cChaseBullet0056*>(e.Get()))
        return "0056";
    if (dynamic_cast<cChaseBullet0057*>(e.Get()))
        return "0057";
    if (dynamic_cast<cChaseBullet0071*>(e.Get()))
        return "0071";
    if (dynamic_cast<cChaseBullet0571*>(e.Get()))
        return "0571";
    if (dynamic_cast<cChaseBullet0572*>(e.Get()))
        return "0572";
    if (dynamic_cast<cChaseBullet0573*>(e.Get()))
        return "0573";
    if (dynamic_cast<cChaseBullet0651*>(e.Get()))
        return "0651";
    if (dynamic_cast<cChaseBullet0652*>(e.Get()))
        return "0652";
    if (dynamic_cast<cChaseBullet0653*>(e.Get()))
        return "0653";
    if (dynamic_cast<cChaseBullet0654*>(e.Get()))
        return "0654";
    if (dynamic_cast<cChaseBullet0851*>(e.Get()))
        return "0851";
    if (dynamic_cast<cChaseBullet0852*>(e.Get()))
        return "0852";
    if (dynamic_cast<cChaseBullet0853*>(e.Get()))
        return "0853";
    if (dynamic_cast<cChaseBullet0854*>(e.Get()))
        return "0854";
    if (dynamic_cast<cChaseBullet0072*>(e.Get()))
        return "0072";
    if (dynamic_cast<cChaseBullet0073*>(e.Get()))
        return "0073";
    if (dynamic_cast<cChaseBullet0081*>(e.Get()))
        return "0081";
    if (dynamic_cast<cChaseBullet0082*>(e.Get()))
        return "0082";
    if (dynamic_cast<cChaseBullet0083*>(e.Get()))
        return "0083";
    if (dynamic_cast<cChaseBullet0084*>(e.Get()))
        return "0084";
    if (dynamic_cast<cChaseBullet0085*>(e.Get()))
        return "0085";
    if (dynamic_cast<cChaseBullet0091*>(e.Get()))
        return "0091";
    if (dynamic_cast<cChaseBullet0092*>(e.Get()))
        return "0092";
    if (dynamic_cast<cChaseBullet0093*>(e.Get()))
        return "0093";
    if (dynamic_cast<cChaseBullet0094*>(e.Get()))
        return "0094";
    if (dynamic_cast<cChaseBullet0120*>(e.Get()))
        return "0120";
    if (dynamic_cast<cChaseBullet0121*>(e.Get()))
        return "0121";
    if (dynamic_cast<cChaseBullet0122*>(e.Get()))
        return "0122";
    if (dynamic_cast<cChaseBullet0131*>(e.Get()))
        return "0131";
    if (dynamic_cast<cChaseBullet0152*>(e.Get()))
        return "0152";
    if (dynamic_cast<cChaseBullet0153*>(e.Get()))
        return "0153";
    if (dynamic_cast<cChaseBullet0154*>(e.Get()))
        return "0154";
    if (dynamic_cast<cChaseBullet0155*>(e.Get()))
        return "0155";
    if (dynamic_cast<cChaseBullet0156*>(e.Get()))
        return "0156";
    if (dynamic_cast<cChaseBullet0157*>(e.Get()))
        return "0157";
    if (dynamic_cast<cChaseBullet0132*>(e.Get()))
        return "0132";
    // Bosses 019 to 032.
    if (dynamic_cast<cChaseBullet0011*>(e.Get()))
        return "0011";
    static const std::pair<bool (*)(cChaseEnemy*), const char*> k021[] = {
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0211*>(x) != nullptr; }, "0211"},
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet02111*>(x) != nullptr; }, "02111"},
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet02112*>(x) != nullptr; }, "02112"},
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0212*>(x) != nullptr; }, "0212"},
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0213*>(x) != nullptr; }, "0213"},
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0214*>(x) != nullptr; }, "0214"},
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0215*>(x) != nullptr; }, "0215"},
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0216*>(x) != nullptr; }, "0216"},
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0217*>(x) != nullptr; }, "0217"},
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0218*>(x) != nullptr; }, "0218"},
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0219*>(x) != nullptr; }, "0219"},
    };
    static const std::pair<bool (*)(cChaseEnemy*), const char*> k022[] = {
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0220*>(x) != nullptr; }, "0220"},
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0221*>(x) != nullptr; }, "0221"},
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0222*>(x) != nullptr; }, "0222"},
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0223*>(x) != nullptr; }, "0223"},
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0224*>(x) != nullptr; }, "0224"},
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0225*>(x) != nullptr; }, "0225"},
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0226*>(x) != nullptr; }, "0226"},
    };
    // Bosses 047 to 054.
    static const std::pair<bool (*)(cChaseEnemy*), const char*> k047[] = {
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0471*>(x) != nullptr; }, "0471"},
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0472*>(x) != nullptr; }, "0472"},
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0473*>(x) != nullptr; }, "0473"},
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0474*>(x) != nullptr; }, "0474"},
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0475*>(x) != nullptr; }, "0475"},
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0476*>(x) != nullptr; }, "0476"},
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0501*>(x) != nullptr; }, "0501"},
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0502*>(x) != nullptr; }, "0502"},
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0503*>(x) != nullptr; }, "0503"},
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0504*>(x) != nullptr; }, "0504"},
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0505*>(x) != nullptr; }, "0505"},
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0506*>(x) != nullptr; }, "0506"},
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0531*>(x) != nullptr; }, "0531"},
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0532*>(x) != nullptr; }, "0532"},
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0541*>(x) != nullptr; }, "0541"},
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0542*>(x) != nullptr; }, "0542"},
        {[](cChaseEnemy* x) { return dynamic_cast<cChaseBullet0543*>(x) != nullptr; }, "0543"},
    };
    for (const auto& [is, name] : k047)
        if (is(e.Get()))
            return name;
    if (dynamic_cast<cChaseBullet0232*>(e.Get()))
        return "0232";
    if (dynamic_cast<cChaseBullet0233*>(e.Get()))
        return "0233";
    if (dynamic_cast<cChaseBullet0172*>(e.Get()))
        return "0172";
    if (dynamic_cast<cChaseBullet0181*>(e.Get()))
        return "0181";
    if (dynamic_cast<cChaseBullet0182*>(e.Get()))
        return "0182";
    if (dynamic_cast<cChaseBullet0183*>(e.Get()))
        return "0183";
    if (dynamic_cast<cChaseBullet0184*>(e.Get()))
        return "0184";
    if (dynamic_cast<cChaseBullet0185*>(e.Get()))
        return "0185";
    if (dynamic_cast<cChaseBullet0186*>(e.Get()))
        return "0186";
    if (dynamic_cast<cChaseBullet0187*>(e.Get()))
        return "0187";
    if (dynamic_cast<cChaseBullet0188*>(e.Get()))
        return "0188";
    if (dynamic_cast<cChaseBullet0173*>(e.Get()))
        return "0173";
    if (dynamic_cast<cChaseBullet0174*>(e.Get()))
        return "0174";
    if (dynamic_cast<cChaseBullet0175*>(e.Get()))
        return "0175";
    if (dynamic_cast<cChaseBullet0178*>(e.Get()))
        return "0178";
    if (dynamic_cast<cChaseBullet0321*>(e.Get()))
        return "0321";
    if (dynamic_cast<cChaseBullet0241*>(e.Get()))
        return "0241";
    if (dynamic_cast<cChaseBullet0311*>(e.Get()))
        return "0311";
    if (dynamic_cast<cChaseBullet0312*>(e.Get()))
        return "0312";
    if (dynamic_cast<cChaseBullet0251*>(e.Get()))
        return "0251";
    if (dynamic_cast<cChaseBullet0252*>(e.Get()))
        return "0252";
    if (dynamic_cast<cChaseBullet0322*>(e.Get()))
        return "0322";
    for (const auto& [is, name] : k022)
        if (is(e.Get()))
            return name;
    for (const auto& [is, name] : k021)
        if (is(e.Get()))
            return name;
    if (dynamic_cast<cChaseBullet0201*>(e.Get()))
        return "0201";
    if (dynamic_cast<cChaseBullet0202*>(e.Get()))
        return "0202";
    if (dynamic_cast<cChaseBullet0203*>(e.Get()))
        return "0203";
    if (dynamic_cast<cChaseBullet0204*>(e.Get()))
        return "0204";
    return "";
}

// A row of the table: which boss, its projectile classes, its golden file, and the checkpoints its description
// fixes, run on every frame (`each`, with the frame's shot count before it) and at the end (`after`).
struct TraceRow {
    const char* name;
    int32_t boss;
    std::vector<std::string> shotClasses;
    const char* golden;
    bool printCalls;
    // The director leaves the stage's boss distance alone while an attack runs: a boss that keeps its distance to
    // the player sets its offset from that distance, and a director correcting it each frame would chase it away.
    bool freeDuringActions;
    // A flyer's effect templates (registered in code; a rider's row has none) and whether the boss has a near
    // attack C (without one, the last phase's near table repeats near attack A and the hits end the fight at once).
    std::vector<std::string> effects;
    bool nearC;
    // The boss is driven off once (the stage's restart request) after its first far attack A.
    bool restart;
    std::function<void(cBossBehaviour&, cMakeMap&, size_t shotsBefore, const FightView&, int32_t frame)> each;
    std::function<void(const FightView&)> after;
    // The last hits wait until the boss is in its formation with its copies: the first of them stuns it.
    bool stunInSplit = false;
    // The death runs the body's fades backwards (006 only places its fade effect).
    bool fadesOut = true;
    // The first phase's far attacks when the boss has more than A and B; the fight goes near once all have run.
    std::vector<K> farKinds = {};
    // The boss heals itself (013's regeneration): its hit points may rise.
    bool heals = false;
    // The boss has a far attack C (021's spin dash): the far tables carry it and the fight waits for it.
    bool farC = false;
    // The last hits wait for this (021: its helicopter actions have ended).
    std::function<bool(cBossBehaviour&)> readyToDie = nullptr;
    // Projectile templates with the parts their classes look for (047 to 054), registered after the effects.
    std::function<std::vector<PartTemplate>()> parts = nullptr;
};

std::vector<std::string> Classes(const char* const (&names)[5]) {
    return std::vector<std::string>(std::begin(names), std::end(names));
}

void Boss001Checks(const FightView& v) {
    std::vector<float> grenades;
    int32_t mines = 0;
    for (const ShotRecord& s : *v.shots) {
        if (s.className.ends_with("0013") && grenades.size() < 6)
            grenades.push_back(s.args.tx);
        if (s.className.ends_with("0015")) {
            ++mines;
            EXPECT_EQ(s.args.tz, 40.0f);
            EXPECT_EQ(s.args.LIFE_SPAN3, 1.6f);
        }
    }
    ASSERT_EQ(grenades.size(), 6u) << "near attack A throws six grenades";
    const float expectX[] = {-2.25f, -1.35f, -0.45f, 0.45f, 1.35f, 2.25f};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(grenades[i], expectX[i], 1e-4f) << i;
    EXPECT_EQ(mines, 1) << "near attack B shoots one mine";
    EXPECT_GE(v.guides(), 3) << "the attacks' guides";
}

// Boss 002: each new projectile and each near-attack frame checked as it comes.
void Boss002Each(cBossBehaviour& beh, cMakeMap& mm, size_t before, const FightView& v, int32_t f) {
    for (size_t i = before; i < v.shots->size(); ++i) {
        const ShotRecord& s = (*v.shots)[i];
        if (s.className.ends_with("0021")) {
            // Near attack A's mine goes to the road's middle, 55 ahead, while the boss keeps 70 ahead.
            EXPECT_EQ(s.args.tx, 0.0f) << f;
            EXPECT_EQ(s.args.tz, 55.0f) << f;
            EXPECT_EQ(s.args.BOMB_SPEED, 30.0f) << f;
            EXPECT_EQ(s.args.BULLET_SPEED, 0.0f) << f;
            EXPECT_NEAR(beh.m_Z, cMakeMap::GetPlayerOffset() + 70.0f - mm.GetBossZ(), 1e-3f) << f;
        }
        if (s.className.ends_with("0022")) {
            EXPECT_EQ(s.args.x, 0.0f) << f;
            EXPECT_NEAR(s.args.z, mm.GetBossZ() + beh.m_Z - 3.0f, 1e-3f) << "the drum 3 behind the boss: " << f;
        }
    }
}

void Boss002Checks(const FightView& v) {
    std::vector<const ShotRecord*> mines;
    int32_t drums = 0, centreMines = 0;
    for (const ShotRecord& s : *v.shots) {
        if (s.className.ends_with("0024"))
            mines.push_back(&s);
        drums += s.className.ends_with("0022");
        centreMines += s.className.ends_with("0021");
        EXPECT_FALSE(s.className.ends_with("0023") || s.className.ends_with("0025"))
            << "the shock wave and the sparks are the mines' own";
    }
    // Every far attack A throws six mines landing at -2.5 to 2.5, each later one flying 0.1 s less, so all land
    // together; the first one's are checked.
    ASSERT_FALSE(mines.empty());
    ASSERT_EQ(mines.size() % 6, 0u) << "far attack A throws six mines";
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(mines[i]->args.tx, -2.5f + float(i), 1e-4f) << i;
        EXPECT_EQ(mines[i]->args.tz, 40.0f) << i;
        EXPECT_NEAR(mines[i]->args.LIFE_SPAN1, 1.5f - 0.1f * float(i), 1e-4f) << i;
        EXPECT_NEAR(mines[i]->args.LIFE_SPAN2, 1.6f - 0.1f * float(i), 1e-4f) << i;
        EXPECT_EQ(mines[i]->args.TOP_Y, 3.0f) << i;
        EXPECT_EQ(mines[i]->args.y, 1.2f) << i;
    }
    EXPECT_GE(drums, 1) << "far attack B's double drum";
    EXPECT_EQ(centreMines, 1) << "near attack A throws one mine";
    EXPECT_EQ(v.calls(), 8) << "near attack B calls two riders, near attack C six";
    // Far attack A's jump guide at exactly 2.0 s closes its two holds of 1.0 s: at 30 frames a second the clock's
    // float sum stays a hair below 2.0, so it does not show (as boss 001's guides at 2.0 s); the other four do.
    EXPECT_GE(v.guides(), 4) << "a guide in far attack B and in every near attack";
}

std::vector<std::string> Boss003Effects() {
    const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss002_Type001/Eff_Boss002_Type001_";
    std::vector<std::string> files = {
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab"};
    for (const char* f :
         {"Rush_ConfuMark_00", "Rush_smoke_00", "Rush_01", "Smoke_00", "Gun_01", "NearRollingAttack_00",
          "NearRollingAttack_01", "Gun_00", "Mine_00", "Explosives_Burst_00", "WarningArea_00", "Rush_00"})
        files.push_back(path + f + ".prefab");
    return files;
}

// Boss 003: far attack A's blade with record A; far attack B's five bombs, each with its mark and its burst; near
// attack A's split fills slots 1 to 4 and every body rushes with its wave; the dodges are credited.
void Boss003Checks(const FightView& v) {
    int32_t blades = 0, bombs = 0, bursts = 0, marks = 0, waves = 0;
    for (const SeenShot& s : *v.seen) {
        if (s.className == "0031") {
            ++blades;
            EXPECT_EQ(s.kind, K::BOSS_ATTACK_A);
        }
        bombs += s.className == "0032";
        if (s.className == "0033") {
            ++bursts;
            EXPECT_EQ(s.kind, K::BOSS_ATTACK_B);
            EXPECT_EQ(s.y, 0.0f) << "a burst stands on the road";
        }
        marks += s.className == "0034";
        waves += s.className == "0035";
    }
    EXPECT_GE(blades, 1) << "far attack A's blade";
    ASSERT_GE(bombs, 5) << "far attack B's five bombs";
    EXPECT_EQ(bombs % 5, 0) << "every far attack B throws one bomb per apex";
    EXPECT_EQ(bursts, bombs) << "every bomb bursts where it lands";
    EXPECT_EQ(marks, bombs) << "every bomb's landing place is marked";
    EXPECT_GE(waves, 5) << "the five bodies of near attack A rush, each with its wave";
    EXPECT_EQ(v.mostBodies, 4) << "the split fills slots 1 to 4";
    // The first volley at the default interval I = 0.3: bomb i bursts I x (i + 1) after its throw, and its mark shows
    // I x i x 0.5 after it (the first at once); at 30 frames a second, to a frame.
    std::vector<int32_t> thrown, burst, marked;
    for (const SeenShot& s : *v.seen) {
        if (s.className == "0032" && thrown.size() < 5)
            thrown.push_back(s.frame);
        if (s.className == "0033" && burst.size() < 5)
            burst.push_back(s.frame);
        if (s.className == "0034" && marked.size() < 5)
            marked.push_back(s.frame);
    }
    ASSERT_EQ(burst.size(), 5u);
    ASSERT_EQ(marked.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(float(burst[i] - thrown[i]), 0.3f * float(i + 1) * 30.0f, 1.0f) << i;
        EXPECT_NEAR(float(marked[i] - thrown[i]), 0.3f * float(i) * 0.5f * 30.0f, 1.0f) << i;
    }
    EXPECT_GT(v.calls(), 0) << "the dodges are credited";
    EXPECT_GE(v.guides(), 3);
}

std::vector<std::string> Boss004Effects() {
    const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss002_Type002/Eff_Boss002_Type002_";
    std::vector<std::string> files = {
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab"};
    for (const char* f : {"Gun_01", "Rush_ConfuMark_00", "SpinAttack_00", "SpinAttack_01", "Smoke_00", "Gun_00",
                          "Makibishi_00", "Rush_smoke_00", "Mine_00", "ThunderPillar_00"})
        files.push_back(path + f + ".prefab");
    return files;
}

// What boss 004's run showed frame by frame: where and when each of the first row's caltrops landed, the formation
// steps of the first split, the frames the copies were gone after the stun.
struct Boss004Seen {
    std::map<const void*, std::pair<int32_t, float>> landed; // caltrop: frame, lane
    std::vector<const void*> order;
    int32_t firstSplitSteps = -1;
    int32_t stunFrame = -1, copiesGoneFrame = -1;
    bool inSplit = false;
    int32_t splitFrames = 0, fourCorners = 0;
};
Boss004Seen g004;

void Boss004Each(cBossBehaviour& beh, cMakeMap& mm, size_t, const FightView& v, int32_t f) {
    auto& b = static_cast<cBoss004Behaviour&>(beh);
    if (f == 0)
        g004 = Boss004Seen{};
    for (const Ref<Tovrin1::Chase::cChaseEnemy>& e : mm.GetBullets())
        if (const auto* c = dynamic_cast<Tovrin1::Chase::cChaseBullet0042*>(e.Get())) {
            if (std::find(g004.order.begin(), g004.order.end(), c) == g004.order.end())
                g004.order.push_back(c);
            if (c->m_State == Tovrin1::Chase::cChaseEnemy::eAIState::AI_STATE_ACCEL2 && !g004.landed.count(c))
                g004.landed[c] = {f, c->m_X};
        }
    // The formation keeps every body to its corner lanes; the copies hold four different corners.
    const bool split = b.m_ActionRunning && b.m_Action == cBossBehaviour::eAction::ACTION_NEAR_ATTACK_A;
    if (g004.inSplit && !split && g004.firstSplitSteps < 0)
        g004.firstSplitSteps = b.m_Steps;
    if (split && !g004.inSplit)
        b.m_Steps = 0;
    g004.inSplit = split;
    if (v.bodies == 3) {
        std::set<int32_t> corners;
        for (size_t i = 0; i <= 3; ++i)
            if (const Ref<Tovrin1::Chase::cChaseEnemy> e = mm.get_ChaseBosses()[i]; e != nullptr && e->GetObject())
                if (const auto c = e->GetObject()->GetComponentInChildren<cBoss004Behaviour>(); c != nullptr)
                    corners.insert(c->m_BodyX);
        // A body whose first step ends a frame before the others' (the float countdowns of the lag-shortened
        // moves) heads for its next corner a frame early: most frames show four corners.
        ++g004.splitFrames;
        g004.fourCorners += corners.size() == 4;
        EXPECT_GE(corners.size(), 3u) << f;
    }
    if (v.stunned && g004.stunFrame < 0)
        g004.stunFrame = f;
    if (g004.stunFrame >= 0 && g004.copiesGoneFrame < 0 && v.bodies == 0)
        g004.copiesGoneFrame = f;
}

// Boss 004: far attack A's weapon with record A; far attack B's row of three caltrops (the stage has no BOSSVAR_002:
// range 1, gap 5) landing together at least a gap apart on the road; the split fills slots 1 to 3, walks 1 + 95
// formation steps at the defaults, its bodies' bombs each leave a thunder pillar; the hit on the real body in the
// last split stuns it and the copies vanish within their fade; the dodges are credited.
void Boss004Checks(const FightView& v) {
    int32_t weapons = 0, caltrops = 0, smokes = 0, bombs = 0, pillars = 0;
    for (const SeenShot& s : *v.seen) {
        if (s.className == "0041") {
            ++weapons;
            EXPECT_EQ(s.kind, K::BOSS_ATTACK_A);
        }
        if (s.className == "0042") {
            ++caltrops;
            EXPECT_EQ(s.kind, K::BOSS_ATTACK_B);
        }
        smokes += s.className == "0043";
        if (s.className == "0044") {
            ++bombs;
            EXPECT_EQ(s.kind, K::BOSS_ATTACK_NA);
        }
        if (s.className == "0045") {
            ++pillars;
            EXPECT_EQ(s.y, 0.0f) << "a pillar stands on the road";
        }
    }
    EXPECT_GE(weapons, 1) << "far attack A's weapon";
    ASSERT_GE(caltrops, 3) << "far attack B's row";
    EXPECT_EQ(caltrops % 3, 0) << "every row of the defaults has three caltrops";
    ASSERT_GE(g004.order.size(), 3u);
    std::vector<std::pair<int32_t, float>> row;
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(g004.landed.count(g004.order[i])) << i;
        row.push_back(g004.landed[g004.order[i]]);
    }
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_LE(std::abs(row[i].first - row[0].first), 1) << "the row lands together: " << i;
        EXPECT_GE(row[i].second - row[i - 1].second, 5.0f * 0.3846154f - 0.05f) << "a gap at least: " << i;
    }
    EXPECT_GE(row[0].second, (1.0f - 7.5f) * 0.3846154f - 0.05f) << "the row starts on the road";
    EXPECT_LE(row[2].second, (7.5f - 1.0f) * 0.3846154f + 0.05f) << "and ends on it";
    EXPECT_GE(smokes, 1) << "the split's smoke";
    EXPECT_EQ(v.mostBodies, 3) << "the split fills slots 1 to 3";
    EXPECT_GE(g004.fourCorners * 3, g004.splitFrames * 2) << "four bodies, four corners";
    EXPECT_EQ(g004.firstSplitSteps, 96) << "the first step, then 95 more of 0.1 s in 10 s";
    EXPECT_GE(bombs, 4) << "the bodies throw at the player";
    EXPECT_EQ(pillars, bombs) << "every bomb leaves a thunder pillar";
    ASSERT_GE(g004.stunFrame, 0) << "the hit on the real body stunned it";
    ASSERT_GE(g004.copiesGoneFrame, 0) << "and dispelled the copies";
    EXPECT_LE(g004.copiesGoneFrame - g004.stunFrame, 40) << "within their fade of 1 s";
    EXPECT_GT(v.calls(), 0) << "the dodges are credited";
    EXPECT_GE(v.guides(), 3);
}

std::vector<std::string> TankEffects() {
    const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss003_Type001/Eff_Boss003_Type001_";
    std::vector<std::string> files;
    for (const char* f :
         {"MuzzleSmoke_00", "SupportMachine_MuzzleSmoke_00", "TireSmoke_00", "TireTurnSmoke_00", "Explosives_Signal_00",
          "Explosives_00", "Explosives_Burst_00", "SupportMachine_01", "NearExplosives_00", "GroundFire_00", "aim_00"})
        files.push_back(path + f + ".prefab");
    return files;
}

struct TankSeen {
    int32_t shells = 0, bursts = 0, machines = 0, machines2 = 0, nearShells = 0, fires = 0, marks = 0;
};
TankSeen Tally(const FightView& v) {
    TankSeen t;
    for (const SeenShot& s : *v.seen) {
        t.shells += s.className == "0051";
        t.bursts += s.className == "0052";
        t.machines += s.className == "0053";
        t.machines2 += s.className == "0054";
        t.nearShells += s.className == "0055";
        t.marks += s.className == "0057";
        if (s.className == "0056") {
            ++t.fires;
            EXPECT_EQ(s.x, 0.0f) << "the ground fire burns in the middle lane";
            EXPECT_NEAR(s.y, 0.1f, 1e-6f);
            EXPECT_EQ(s.kind, K::BOSS_ATTACK_NA);
        }
        if (s.className == "0052") {
            EXPECT_EQ(s.y, 0.0f) << "a burst stands on the road";
            EXPECT_EQ(s.kind, K::BOSS_ATTACK_A);
        }
        if (s.className == "0053") {
            EXPECT_EQ(s.kind, K::BOSS_ATTACK_B);
        }
        if (s.className == "0054") {
            EXPECT_EQ(s.kind, K::BOSS_ATTACK_NB);
        }
    }
    return t;
}

// Boss 005: every far attack A marks the player and fires one shell that bursts where the mark stood, with its
// signal twice; far attack B's machine, near attack A's shell and its ground fire, near attack B's second machine.
void Boss005Checks(const FightView& v) {
    const TankSeen t = Tally(v);
    ASSERT_GE(t.shells, 1) << "far attack A's shell";
    EXPECT_EQ(t.marks, t.shells) << "one aim mark per shell";
    EXPECT_EQ(t.bursts, t.shells) << "every shell bursts";
    EXPECT_GE(t.machines, 1) << "far attack B's support machine";
    EXPECT_GE(t.machines2, 1) << "near attack B's support machine";
    ASSERT_GE(t.nearShells, 1) << "near attack A's shell";
    EXPECT_EQ(t.fires, t.nearShells) << "every near shell leaves a ground fire";
    EXPECT_EQ(v.calls(), 2 * t.shells) << "the signal shows twice in every far attack A";
    EXPECT_GE(v.guides(), 3);
}

// Boss 006: far attack A's shell at the player with its one signal; far attack B's machine; near attack A's shell and
// its ground fire; no aim mark, no second machine, no guide.
void Boss006Checks(const FightView& v) {
    const TankSeen t = Tally(v);
    ASSERT_GE(t.shells, 1) << "far attack A's shell";
    EXPECT_EQ(t.bursts, t.shells) << "every shell bursts";
    EXPECT_GE(t.machines, 1) << "far attack B's support machine";
    ASSERT_GE(t.nearShells, 1);
    EXPECT_EQ(t.fires, t.nearShells);
    EXPECT_EQ(t.marks, 0);
    EXPECT_EQ(t.machines2, 0);
    EXPECT_EQ(v.calls(), t.shells) << "one signal in every far attack A";
    EXPECT_EQ(v.guides(), 0) << "boss 006 shows no guides";
}

std::vector<std::string> Boss007Effects() {
    const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss004_Type001/Eff_Boss004_Type001_";
    std::vector<std::string> files;
    for (const char* f : {"GrandFire_Loop_00", "FireLaser_00", "FireLaser_01_L", "FireLaser_01_R", "NearEnemyBall_00",
                          "FireWall_01", "WarmingUp_00", "FireWall_00", "NearFireWall_00"})
        files.push_back(path + f + ".prefab");
    return files;
}

// Boss 007: far attack A's wall at the boss's lane with record A; near attack A's fire wave one lane to a side;
// near attack B's two walls, the first with record NB; far attack B's phase of 1.0 s ends before its lasers at 1.2 s.
void Boss007Checks(const FightView& v) {
    int32_t wallsA = 0, wallsNB = 0, stands = 0, waves = 0;
    for (const SeenShot& s : *v.seen) {
        if (s.className == "0071" && s.kind == K::BOSS_ATTACK_A)
            ++wallsA;
        if (s.className == "0071" && s.kind == K::BOSS_ATTACK_NB)
            ++wallsNB;
        stands += s.className == "0072";
        if (s.className == "0073") {
            ++waves;
            EXPECT_NEAR(std::fabs(s.x), 1.0f, 1e-4f) << "the wave starts one lane to the chosen side";
            EXPECT_EQ(s.kind, K::BOSS_ATTACK_NA);
        }
    }
    EXPECT_GE(wallsA, 1) << "far attack A's fire wall";
    EXPECT_GE(waves, 1) << "near attack A's fire wave";
    EXPECT_GE(wallsNB, 1) << "near attack B's first wall";
    EXPECT_EQ(stands, wallsNB) << "near attack B's second wall with every first";
    EXPECT_EQ(cBoss007Behaviour::m_FireLaser_00Org != nullptr, true);
    EXPECT_GE(v.guides(), 2);
}

std::vector<std::string> Boss008Effects() {
    const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss004_Type002/Eff_Boss004_Type002_";
    std::vector<std::string> files = {
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab"};
    for (const char* f :
         {"IceLaser_00", "IceLaser_01_L", "IceLaser_01_R", "IceWall_01", "WarmingUp_00", "IceWall_00",
          "NearEnemyBall_00", "NearIceWall_00", "NearIceWallCrash_00", "NearEnemyBall_01", "IceFall_00"})
        files.push_back(path + f + ".prefab");
    return files;
}

// Boss 008: far attack A's ice wall with record A; far attack B's pillar spell (a ball, its flash and the pillar it
// raises among the stage's enemies); near attack A's ice fall at the player's lane with record NA; each spell judged
// once; the restart after being driven off ends and the boss fights on.
void Boss008Checks(const FightView& v) {
    int32_t wallsA = 0, balls = 0, flashes = 0, pillars = 0, ices = 0;
    for (const SeenShot& s : *v.seen) {
        wallsA += s.className == "0081" && s.kind == K::BOSS_ATTACK_A;
        balls += s.className == "0082";
        flashes += s.className == "0084";
        pillars += s.className == "0083" && s.kind == K::BOSS_ATTACK_B;
        if (s.className == "0085") {
            ++ices;
            EXPECT_EQ(s.kind, K::BOSS_ATTACK_NA);
        }
    }
    EXPECT_GE(wallsA, 1) << "far attack A's ice wall";
    EXPECT_GE(balls, 1) << "far attack B's ice ball";
    EXPECT_EQ(flashes, balls) << "a launch flash with every ball";
    EXPECT_EQ(pillars, balls) << "every ball raises its pillar";
    EXPECT_GE(ices, 1) << "near attack A's falling ice";
    EXPECT_EQ(cBoss008Behaviour::m_FireLaser_00Org != nullptr, true);
    ASSERT_EQ(v.restarts->size(), 1u) << "the restart ran once and ended";
}

std::vector<std::string> ScorpionEffects(const std::string& path) {
    std::vector<std::string> files;
    for (const char* f : {"98LaserGun_R_00", "98LaserGun_L_00", "MachineGun_MuzzleFlash_00", "MuzzleSmoke_00",
                          "MachineGun_00", "ThunderRing_00", "Explosives_00", "GroundFire_00"})
        files.push_back(path + f + ".prefab");
    return files;
}
std::vector<std::string> Boss009Effects() {
    return ScorpionEffects("Assets/ABResources/Chase/Effect/Enemy/Boss/Boss005_Type001/Eff_Boss005_Type001_");
}
std::vector<std::string> Boss020Effects() {
    return ScorpionEffects("Assets/ABResources/Chase/Effect/Enemy/Boss/Boss005_Type004/Eff_Boss005_Type004_");
}

// The scorpion machines (009 and 020, classes numbered from `first`): far attack A's volleys of two impacts, the first
// pair 2.0 apart, 15 volleys a run; far attack B's ring of eight nodes at their angles; near attack B's four explosives
// at 178.8, 181.2, 179.8, 180.2 degrees, each leaving a ground fire; a restart after being driven off.
void ScorpionChecks(const FightView& v, int32_t first) {
    const auto name = [first](int32_t i) {
        char n[8];
        std::snprintf(n, sizeof n, "%04d", first + i);
        return std::string(n);
    };
    std::vector<const SeenShot*> impacts, rings, bombs;
    int32_t fires = 0;
    for (const SeenShot& s : *v.seen) {
        if (s.className == name(0))
            impacts.push_back(&s);
        if (s.className == name(1))
            rings.push_back(&s);
        if (s.className == name(2))
            bombs.push_back(&s);
        fires += s.className == name(3);
    }
    ASSERT_GE(impacts.size(), 30u) << "far attack A: 15 volleys of two";
    EXPECT_EQ(impacts.size() % 30, 0u) << "every far attack A fires 15 volleys";
    EXPECT_NEAR(std::fabs(impacts[1]->x - impacts[0]->x), 2.0f, 1e-3f) << "the first volley's pair, r = 1";
    EXPECT_EQ(impacts[0]->y, 0.5f) << "an impact sits at 0.5, whatever its height argument";
    ASSERT_GE(rings.size(), 8u);
    const float angles[8] = {292.5f, 337.5f, 22.5f, 67.5f, 112.5f, 157.5f, 202.5f, 247.5f};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(rings[i]->angle, angles[i], 1e-3f) << i;
    ASSERT_GE(bombs.size(), 4u);
    const float throws[4] = {178.8f, 181.2f, 179.8f, 180.2f};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(bombs[i]->angle, throws[i], 1e-3f) << i;
    EXPECT_EQ(size_t(fires), bombs.size()) << "each explosive leaves a ground fire";
    ASSERT_EQ(v.restarts->size(), 1u) << "the restart ran once and ended";
}
void Boss009Checks(const FightView& v) {
    ScorpionChecks(v, 91);
    EXPECT_EQ(cBoss009Behaviour::m_LaserGun_98ROrg != nullptr, true);
}
void Boss020Checks(const FightView& v) {
    ScorpionChecks(v, 201);
    EXPECT_EQ(cBoss020Behaviour::m_LaserGun_98ROrg != nullptr, true);
    EXPECT_EQ(cBoss009Behaviour::m_LaserGun_98ROrg, nullptr) << "boss 020 loads its own folder, not 009's";
}

// Boss 019: the magic circle's three bullets of every far attack A at heights 6, 4, 4 (centre, a lane left, a lane
// right), held, then released 0.5 s apart, centre first; far attack B (the feint) fires nothing.
std::vector<std::string> Boss019Effects() {
    return {"Assets/ABResources/Chase/Effect/Enemy/Boss/Boss001_Type001/Thunder/"
            "Eff_Boss001_Type001_Thunder_Bullet_00.prefab",
            cBoss019Behaviour::ARIA_PATH};
}
struct Boss019Seen {
    std::vector<int32_t> releaseFrames; // frames at which a held bullet left
    std::vector<const void*> held;
} g_boss019;
void Boss019Each(cBossBehaviour&, cMakeMap& mm, size_t, const FightView&, int32_t frame) {
    for (const Ref<Tovrin1::Chase::cChaseEnemy>& b : mm.GetBullets()) {
        const auto* shot = dynamic_cast<Tovrin1::Chase::cChaseBullet0011*>(b.Get());
        if (shot == nullptr)
            continue;
        auto it = std::find(g_boss019.held.begin(), g_boss019.held.end(), shot);
        if (shot->m_Wait && it == g_boss019.held.end())
            g_boss019.held.push_back(shot);
        else if (!shot->m_Wait && it != g_boss019.held.end()) {
            g_boss019.held.erase(it);
            g_boss019.releaseFrames.push_back(frame);
        }
    }
}
void Boss019Checks(const FightView& v) {
    std::vector<const SeenShot*> bullets;
    for (const SeenShot& s : *v.seen)
        if (s.className == "0011")
            bullets.push_back(&s);
    ASSERT_GE(bullets.size(), 3u) << "far attack A's three bullets";
    ASSERT_EQ(bullets.size() % 3, 0u) << "three a far attack A, none for the feint";
    for (size_t i = 0; i + 2 < bullets.size(); i += 3) {
        EXPECT_EQ(bullets[i]->y, 6.0f);
        EXPECT_EQ(bullets[i + 1]->y, 4.0f);
        EXPECT_EQ(bullets[i + 2]->y, 4.0f);
        EXPECT_NEAR(bullets[i + 1]->x - bullets[i]->x, -1.0f, 1e-4f);
        EXPECT_NEAR(bullets[i + 2]->x - bullets[i]->x, 1.0f, 1e-4f);
        EXPECT_EQ(bullets[i]->frame, bullets[i + 2]->frame) << "placed together";
    }
    ASSERT_EQ(g_boss019.releaseFrames.size(), bullets.size()) << "every bullet released";
    for (size_t i = 0; i + 2 < g_boss019.releaseFrames.size(); i += 3) {
        // 0.5 s apart at 30 frames a second, a frame either way for the count-down's rounding.
        EXPECT_NEAR(g_boss019.releaseFrames[i + 1] - g_boss019.releaseFrames[i], 15, 1);
        EXPECT_NEAR(g_boss019.releaseFrames[i + 2] - g_boss019.releaseFrames[i + 1], 15, 1);
        // 1.5 s of hanging before the first release.
        EXPECT_NEAR(g_boss019.releaseFrames[i] - bullets[i]->frame, 45, 2);
    }
    EXPECT_NE(cBoss019Behaviour::m_Eff_Aria_Demo_00Org, nullptr);
}

// Boss 021: far attack A's helicopter with three rockets parked and fired at -1.9, 1.9 and 0 (BULLET_Z -10, -13,
// -16), each leaving its burst; far attack B's five ray balls; the spin dash; near attack A's six mines across the
// road at -2.25 to 2.25, all landing together, each leaving a grenade; near attack B's hover point; near attack C's
// six pairs of markers and the strafes fired at them. Every helicopter action ends its objects, after its attack.
std::vector<std::string> Boss021Effects() {
    const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss010_Type001/Eff_Boss010_Type001_";
    std::vector<std::string> files = {
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab"};
    for (const char* f :
         {"MuzzleSmoke_00", "NearRushAttack_00", "MachineGun_MuzzleFlash_00", "SpinAttack_00", "SpinAttack_01",
          "RayBall_00", "Bomb", "RayBallHit_00", "Pyramid_00", "Mine_00", "PlasmaGrenade_01", "Heli", "Rocket_00",
          "RocketBurst_00", "Hovering_00", "DangerMarker_00", "MachineGun_00"})
        files.push_back(path + f + ".prefab");
    return files;
}
struct Boss021Seen {
    std::vector<float> rocketTargets, rocketZ;
    std::set<const void*> rockets;
    int32_t liveAfterHeli = 0;
} g_boss021;
void Boss021Each(cBossBehaviour& beh, cMakeMap& mm, size_t, const FightView&, int32_t) {
    const auto& b = static_cast<cBoss021Behaviour&>(beh);
    int32_t live = 0;
    for (const Ref<Tovrin1::Chase::cChaseEnemy>& e : mm.GetBullets()) {
        if (const auto* r = dynamic_cast<Tovrin1::Chase::cChaseBullet0215*>(e.Get());
            r != nullptr && g_boss021.rockets.insert(r).second) {
            g_boss021.rocketTargets.push_back(r->m_TargetX);
            g_boss021.rocketZ.push_back(r->BULLET_Z);
        }
        live += dynamic_cast<Tovrin1::Chase::cChaseBullet0214*>(e.Get()) != nullptr ||
                dynamic_cast<Tovrin1::Chase::cChaseBullet0217*>(e.Get()) != nullptr ||
                dynamic_cast<Tovrin1::Chase::cChaseBullet0218*>(e.Get()) != nullptr;
    }
    // Every helicopter action ended: its helicopter, hover point and markers are gone within a few frames.
    if (b.m_HeliStarted == b.m_HeliEnded && live > 0)
        ++g_boss021.liveAfterHeli;
    else if (b.m_HeliStarted != b.m_HeliEnded)
        g_boss021.liveAfterHeli = 0;
}
void Boss021Checks(const FightView& v) {
    std::vector<const SeenShot*> mines, grenades, balls, strafes, marks, helis, bursts;
    for (const SeenShot& s : *v.seen) {
        if (s.className == "0212")
            mines.push_back(&s);
        grenades.push_back(s.className == "0213" ? &s : nullptr);
        if (s.className == "0211")
            balls.push_back(&s);
        if (s.className == "0219")
            strafes.push_back(&s);
        if (s.className == "0218")
            marks.push_back(&s);
        if (s.className == "0214")
            helis.push_back(&s);
        if (s.className == "0216")
            bursts.push_back(&s);
    }
    std::erase(grenades, nullptr);
    ASSERT_GE(mines.size(), 6u) << "near attack A: six mines";
    EXPECT_EQ(mines.size() % 6, 0u);
    ASSERT_EQ(grenades.size(), mines.size()) << "each mine leaves a grenade";
    std::vector<const SeenShot*> row(grenades.begin(), grenades.begin() + 6);
    std::sort(row.begin(), row.end(), [](const SeenShot* a, const SeenShot* b) { return a->x < b->x; });
    for (size_t i = 0; i < 6; ++i) {
        // Where it lands, less the frame it flies past its flight time.
        EXPECT_NEAR(row[i]->x, -2.25f + 0.9f * float(i), 0.06f) << "landing across the road " << i;
        EXPECT_NEAR(row[i]->frame, row[0]->frame, 1) << "the row lands together " << i;
    }
    ASSERT_GE(g_boss021.rocketTargets.size(), 3u) << "far attack A: three rockets";
    const float targets[3] = {-1.9f, 1.9f, 0.0f}, zs[3] = {-10.0f, -13.0f, -16.0f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(g_boss021.rocketTargets[i], targets[i]);
        EXPECT_NEAR(g_boss021.rocketZ[i], zs[i], 1e-4f);
    }
    EXPECT_GE(bursts.size(), 3u) << "every rocket bursts where it lands";
    ASSERT_GE(balls.size(), 5u) << "far attack B: five ray balls";
    ASSERT_GE(marks.size(), 12u) << "near attack C: six pairs of markers";
    EXPECT_EQ(strafes.size(), marks.size()) << "a strafe at every marker";
    EXPECT_GE(helis.size(), 3u) << "the helicopter of each action";
    EXPECT_GT(g_boss021.liveAfterHeli, 0) << "objects outlive no ended helicopter action for long";
    EXPECT_LT(g_boss021.liveAfterHeli, 5);
}

// Boss 022: every attack's projectile (the crack, the slash, the aimed shot, the ice wave, five dark balls a near
// attack B, the black spot and its tornado on a stage whose BOSSVAR_010 to _013 bring the tornado inside the
// attack); the dark balls' lateral targets 2.4 to -2.4; the slow-motion window opened and the time scale back at 1
// in every frame outside it and at the end; the tunings read from the stage (BOSSVAR_001 left at 0: the fallback
// speed 4 x 10).
std::vector<std::string> Boss022Effects() {
    const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss011_Type001/Eff_Boss011_Type001_";
    std::vector<std::string> files;
    for (const char* f : {"Attack_SwordLine_01", "Attack_Swordshine_00", "FarAttack2_Dash_00", "FarAttack2_Kick_00",
                          "FarAttack3_Charge_00", "FarAttack3_Shot_00", "BackStep_00", "Earth_Hand_00", "Warp_00",
                          "FarAttack1_CrackFire_00", "FarAttack2_Slash_00", "FarAttack3_Bullet_00", "Attack_Blizzadrd",
                          "ball_00", "Stain_00", "Tornado_00"})
        files.push_back(path + f + ".prefab");
    return files;
}
// The stage's parameter records BOSSVAR_001 to _018 (0 unless given), as a stage file brings them.
void StageVariables(std::initializer_list<std::pair<K, float>> values) {
    InstallBossVariables(18, values);
}
struct Boss022Seen {
    int32_t slowFrames = 0, framesOffScale = 0;
} g_boss022;
void Boss022Each(cBossBehaviour& beh, cMakeMap&, size_t, const FightView&, int32_t frame) {
    if (frame == 0) {
        g_boss022 = {};
        // The stage's BOSSVAR rows: near attack C's block brings the spot inside the attack; the others at 0 fall
        // back.
        StageVariables(
            {{K::BOSSVAR_010, 0.5f}, {K::BOSSVAR_011, 1.0f}, {K::BOSSVAR_012, 1.0f}, {K::BOSSVAR_013, 1.0f}});
    }
    const float scale = TavroEngine::Time::timeScale();
    if (scale < 1.0f)
        ++g_boss022.slowFrames;
    // Outside far attack B's window the game runs at its own pace (the stage slows it itself for the defeat).
    if (!static_cast<cBoss022Behaviour&>(beh).SlowWindowOpen() && beh.m_Action != A::ACTION_DEAD && scale != 1.0f)
        ++g_boss022.framesOffScale;
}
void Boss022Checks(const FightView& v) {
    std::map<std::string, int32_t> count;
    std::vector<float> ballTargets;
    for (const SeenShot& s : *v.seen)
        ++count[s.className];
    for (const char* c : {"0220", "0221", "0222", "0223", "0225", "0226"})
        EXPECT_GE(count[c], 1) << c;
    EXPECT_GE(count["0224"], 5) << "five dark balls";
    EXPECT_EQ(count["0224"] % 5, 0);
    EXPECT_EQ(count["0226"], count["0225"]) << "every spot raised its tornado";
    EXPECT_GT(g_boss022.slowFrames, 0) << "far attack B's slow-motion window";
    EXPECT_EQ(g_boss022.framesOffScale, 0) << "the time scale is back outside the window";
    EXPECT_EQ(TavroEngine::Time::timeScale(), 1.0f);
    cMakeMap::m_StageParam = nullptr;
}

// Boss 023 (its prefab's far attack B held 4 s so that the pillars come; the stage's BOSSVAR_002 2 gives three of
// them, _005 2 two servants): far attack B's pillars on three different lanes among -2.2 to 2.2; near attack A's
// servants called through the enemy factory; near attack B's ring of eight nodes at their headings, each far attack
// and near attack B judged.
std::vector<std::string> Boss023Effects() {
    const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss004_Type003/Eff_Boss004_Type003_";
    return {
        path + "ThunderLaser_00.prefab", path + "ThunderLaser_01.prefab", path + "ThunderRing_00.prefab",
        path + "ThunderPillar_00.prefab",
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab"};
}
void Boss023Each(cBossBehaviour&, cMakeMap&, size_t, const FightView&, int32_t frame) {
    if (frame == 0)
        StageVariables({{K::BOSSVAR_002, 2.0f}, {K::BOSSVAR_003, 1.5f}, {K::BOSSVAR_005, 2.0f}});
}
void Boss023Checks(const FightView& v) {
    std::vector<const SeenShot*> pillars, nodes;
    for (const SeenShot& s : *v.seen) {
        if (s.className == "0233")
            pillars.push_back(&s);
        if (s.className == "0232")
            nodes.push_back(&s);
    }
    ASSERT_GE(pillars.size(), 3u) << "three pillars a far attack B";
    EXPECT_EQ(pillars.size() % 3, 0u);
    std::set<float> lanes;
    for (size_t i = 0; i < 3; ++i) {
        lanes.insert(pillars[i]->x);
        EXPECT_NEAR(std::fmod(std::fabs(pillars[i]->x) + 1e-4f, 1.1f), 0.0f, 1e-3f) << "on a lane";
    }
    EXPECT_EQ(lanes.size(), 3u) << "each on its own lane";
    ASSERT_GE(nodes.size(), 8u);
    const float angles[8] = {292.5f, 337.5f, 22.5f, 67.5f, 112.5f, 157.5f, 202.5f, 247.5f};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(nodes[i]->angle, angles[i], 1e-3f) << i;
    EXPECT_GE(v.calls() / 10000, 2) << "near attack A's two servants called";
    EXPECT_GE(v.calls() % 10000, 1) << "the ring or the pillars judged";
    cMakeMap::m_StageParam = nullptr;
}

std::vector<std::string> RobotEffects() {
    const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss005_Type001/Eff_Boss005_Type001_";
    std::vector<std::string> files;
    for (const char* f :
         {"Electrified_00", "Electromagnetic_00", "Landing_00", "LaserGun_00", "98LaserGun_R_00", "98LaserGun_L_00",
          "NearLaser_00", "MachineGun_MuzzleFlash_00", "MachineGun_00", "ThunderRing_00"})
        files.push_back(path + f + ".prefab");
    return files;
}

// Bosses 010 and 011, frame by frame: a laser left standing by its attack's end is let go by the boss and ends by
// its own lifetime (the content's, 4 s for the sweeping laser and 3 s for the others, given to each laser as it comes
// up: the row's templates are code-built), the field's forced slide ends with the field, and the boss stands at the
// road's centre through the field.
template <class B> void RobotEach(cBossBehaviour& beh, cMakeMap& mm, size_t, const FightView&, int32_t f) {
    auto& b = static_cast<B&>(beh);
    static Obj<GameObject> laser;
    static int32_t madeAt = 0;
    if (b.m_LaserGunObj != nullptr && b.m_LaserGunObj != laser) {
        laser = b.m_LaserGunObj;
        madeAt = f;
        laser->template AddComponent<cChaseAutoKill>()->m_KillTime = b.m_Action == A::ACTION_ATTACK_D ? 4.0f : 3.0f;
    }
    if (laser != nullptr) {
        EXPECT_LE(f - madeAt, 4 * 30 + 2) << "a laser outlived its lifetime: " << f;
    }
    if (!(b.m_ActionRunning && b.m_Action == A::ACTION_ATTACK_C) && mm.get_ChasePlayer() != nullptr) {
        EXPECT_FALSE(mm.get_ChasePlayer()->get_ForceSlide()) << f;
    }
}

// Far attack A: 15 volleys of two impacts a run, the pair of a volley 2.0 apart; far attack B: 20 rings a run within
// +-20 degrees; far attack C shocks the rider at the centre; every laser attack puts its laser up.
template <class B> void RobotChecks(const FightView& v) {
    std::vector<const SeenShot*> impacts;
    int32_t rings = 0;
    for (const SeenShot& s : *v.seen) {
        if (s.className == "0091")
            impacts.push_back(&s);
        if (s.className == "0092") {
            ++rings;
            EXPECT_LE(std::fabs(s.angle), 20.0f + 1e-3f) << "a ring's angle within the fire range";
        }
    }
    ASSERT_GE(impacts.size(), 30u) << "far attack A: 15 volleys of two";
    EXPECT_EQ(impacts.size() % 30, 0u) << "every far attack A fires 15 volleys";
    for (size_t i = 0; i + 1 < impacts.size(); i += 2)
        EXPECT_NEAR(impacts[i + 1]->x - impacts[i]->x, 2.0f, 1e-3f) << "a volley's pair: " << i;
    ASSERT_GE(rings, 20);
    EXPECT_EQ(rings % 20, 0) << "every far attack B throws 20 rings";
    EXPECT_GE(v.calls() / 1000, 1) << "far attack C's field shocked the rider";
    EXPECT_GE(v.calls() % 1000, 3) << "attack D and near attacks A and B each put up a laser";
    EXPECT_GE(v.guides(), 6);
    EXPECT_NE(B::m_LaserGun_00Org, nullptr);
}

std::vector<std::string> Boss012Effects() {
    const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss006_Type001/";
    std::vector<std::string> files = {
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab"};
    for (const char* f :
         {"Eff_Boss012_GrandShock_00", "Eff_Boss012_RollingAttack_00", "Eff_Boss012_NearRollingAttack_00",
          "Eff_Boss006_Type001_NearMaelstrom_00", "Eff_Boss006_Type001_NearMaelstrom_01",
          "Eff_Boss006_Type001_Restart_00", "Eff_Boss006_Type001_Whirlwind_00", "Eff_Boss006_Type001_Comet00",
          "Eff_Enemy_Gravemaw_Attack_00"})
        files.push_back(path + f + ".prefab");
    return files;
}

// Boss 012: attack A's shock wave and attack C's whirlwind, both with record A; near attack C's four comets, one in
// each quarter about the player, the dodge judged once a volley; the restart ends.
void Boss012Checks(const FightView& v) {
    int32_t waves = 0, winds = 0;
    std::vector<const SeenShot*> comets;
    for (const SeenShot& s : *v.seen) {
        if (s.className == "0122") {
            ++waves;
            EXPECT_EQ(s.kind, K::BOSS_ATTACK_A);
        }
        if (s.className == "0120") {
            ++winds;
            EXPECT_EQ(s.kind, K::BOSS_ATTACK_A);
        }
        if (s.className == "0121") {
            comets.push_back(&s);
            EXPECT_EQ(s.kind, K::BOSS_ATTACK_NC);
        }
    }
    EXPECT_GE(waves, 1) << "attack A's shock wave";
    EXPECT_GE(winds, 1) << "attack C's whirlwind";
    ASSERT_GE(comets.size(), 4u) << "near attack C's comets";
    EXPECT_EQ(comets.size() % 4, 0u);
    const float mid = (cMakeMap::GetPlayerOffset() - 2.5f + cMakeMap::GetPlayerOffset() + 10.0f) * 0.5f;
    std::set<int32_t> quarters;
    for (size_t i = 0; i < 4; ++i) {
        const SeenShot& c = *comets[i];
        EXPECT_GE(std::fabs(c.x), 0.5f - 1e-4f);
        EXPECT_LE(std::fabs(c.x), 2.0f + 1e-4f);
        quarters.insert((c.x > 0 ? 1 : 0) + (c.z >= mid ? 2 : 0));
    }
    EXPECT_EQ(quarters.size(), 4u) << "one comet in each quarter";
    EXPECT_EQ(v.calls(), int32_t(comets.size() / 4)) << "one dodge judged a volley";
    EXPECT_GE(v.guides(), 4);
    ASSERT_EQ(v.restarts->size(), 1u) << "the restart ran once and ended";
}

std::vector<std::string> Boss013Effects() {
    const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss006_Type002/Eff_Boss006_Type002_";
    std::vector<std::string> files = {
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab"};
    for (const char* f : {"NearRollingAttack_00", "NearMaelstrom_00", "NearMaelstrom_01", "Restart_00", "Counter_00",
                          "Regen_00", "Comet_00", "Attack_00"})
        files.push_back(path + f + ".prefab");
    return files;
}

// Boss 013: attack A's shock wave with record A; attack B's four comets, one in each quarter about the player, the
// dodge judged once a volley; near attack C heals three times at the defaults; the restart ends.
void Boss013Checks(const FightView& v) {
    int32_t waves = 0;
    std::vector<const SeenShot*> comets;
    for (const SeenShot& s : *v.seen) {
        if (s.className == "0132") {
            ++waves;
            EXPECT_EQ(s.kind, K::BOSS_ATTACK_A);
        }
        if (s.className == "0131") {
            comets.push_back(&s);
            EXPECT_EQ(s.kind, K::BOSS_ATTACK_B);
        }
    }
    EXPECT_GE(waves, 1) << "attack A's shock wave";
    ASSERT_GE(comets.size(), 4u) << "attack B's comets";
    EXPECT_EQ(comets.size() % 4, 0u);
    const float mid = cMakeMap::GetPlayerOffset() + 3.75f;
    std::set<int32_t> quarters;
    for (size_t i = 0; i < 4; ++i)
        quarters.insert((comets[i]->x > 0 ? 1 : 0) + (comets[i]->z >= mid ? 2 : 0));
    EXPECT_EQ(quarters.size(), 4u) << "one comet in each quarter";
    EXPECT_EQ(v.calls() / 100, int32_t(comets.size() / 4)) << "one dodge judged a volley";
    EXPECT_EQ(v.calls() % 100 % 3, 0) << "three heals a regeneration";
    EXPECT_GE(v.calls() % 100, 3);
    ASSERT_EQ(v.restarts->size(), 1u) << "the restart ran once and ended";
}

std::vector<std::string> Boss015Effects() {
    const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss008_Type001/Eff_Boss008_Type001_";
    std::vector<std::string> files;
    for (const char* f :
         {"Boost_00", "NearRollingAttack_00", "FireLaser_00", "FireLaser_01", "FireWall_00", "FireWall_03", "Attack_00",
          "FirePoint_00", "DashAttack_00", "FireBall_00", "FireWall_01", "GrandIn_00", "BigFireBall_00"})
        files.push_back(path + f + ".prefab");
    return files;
}

// Boss 015's prefab turns its laser at 90 degrees a second (the class's 1.0 would take 90 s each way).
void Boss015Each(cBossBehaviour& beh, cMakeMap&, size_t, const FightView&, int32_t f) {
    if (f == 0) {
        auto& b = static_cast<cBoss015Behaviour&>(beh);
        b.ATK_G_ROT1 = b.ATK_G_ROT2 = 90.0f;
    }
}

// Boss 015: attack B's rising mark; attack E's five big fireballs a run, 0.1 s apart from 0.1 s (at 30 frames a
// second, three frames apart), each leaving one fire point with record E; near attack A's fire wall with record NA;
// attack C's events lie past its 0.4 s and fire nothing; attack G's spin reaches two turns; the restart ends.
void Boss015Checks(const FightView& v) {
    int32_t marks = 0, walls = 0, balls = 0, points = 0, falling = 0;
    std::vector<int32_t> ballFrames;
    for (const SeenShot& s : *v.seen) {
        marks += s.className == "0156";
        falling += s.className == "0154";
        if (s.className == "0155") {
            ++walls;
            EXPECT_EQ(s.kind, K::BOSS_ATTACK_NA);
        }
        if (s.className == "0157") {
            ++balls;
            ballFrames.push_back(s.frame);
            EXPECT_EQ(s.kind, K::BOSS_ATTACK_E);
        }
        if (s.className == "0152") {
            ++points;
            EXPECT_EQ(s.kind, K::BOSS_ATTACK_E);
        }
    }
    EXPECT_GE(marks, 1) << "attack B rises out of its mark";
    EXPECT_EQ(falling, 0) << "attack C's fireball at 2.0 s lies past its 0.4 s";
    ASSERT_GE(balls, 5);
    EXPECT_EQ(balls % 5, 0) << "five fireballs a fan";
    EXPECT_EQ(points, balls) << "each fireball leaves one fire point";
    for (size_t i = 1; i < 5; ++i)
        EXPECT_NEAR(float(ballFrames[i] - ballFrames[i - 1]), 3.0f, 1.0f) << i;
    EXPECT_GE(walls, 1) << "near attack A's fire wall";
    EXPECT_GE(v.calls(), 720) << "attack G spins two turns";
    EXPECT_GE(v.guides(), 4);
    ASSERT_EQ(v.restarts->size(), 1u) << "the restart ran once and ended";
}

// Boss 014: nothing fired, no guide; its attacks are pauses and the restart ends.
void Boss014Checks(const FightView& v) {
    EXPECT_TRUE(v.seen->empty());
    EXPECT_EQ(v.guides(), 0);
    ASSERT_EQ(v.restarts->size(), 1u) << "the restart ran once and ended";
}

// Boss 017 (its ray effect without attach points here: attack B fires no ball and ends on its own): attack C's six
// tornadoes in the side lanes under the orbit camera (12 s of boss camera), the steering turned with the view and
// straight again with the hook gone after it; attack D's five bolts on the five lanes released together; attack E's
// laser gun; near attack B's tail sweep.
std::vector<std::string> Boss017Effects() {
    const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss009_Type001/Eff_Boss009_Type001_";
    std::vector<std::string> files;
    for (const char* f : {"Ray_00", "RayBall_00", "RayBurst_00", "Tornado_00", "Thunder_00", "LaserGun_L_00",
                          "LaserGun_R_00", "NearRushAttack_00", "NearTailAttack_wait_00", "NearTailAttack_00"})
        files.push_back(path + f + ".prefab");
    return files;
}
struct Boss017Seen {
    float bossCamera = 0, rotateDuringC = 1;
    bool hookInC = false;
    int32_t afterC = -1;
};
Boss017Seen g_Boss017;
void Boss017Each(cBossBehaviour& b, cMakeMap& mm, size_t, const FightView&, int32_t frame) {
    if (frame == 0)
        g_Boss017 = {};
    if (b.m_Action == A::ACTION_ATTACK_C && b.m_ActionRunning) {
        g_Boss017.bossCamera = std::max(g_Boss017.bossCamera, mm.get_BossCamera());
        g_Boss017.hookInC = g_Boss017.hookInC || cBossCameraHook::IsInstalled(mm, b);
        if (mm.get_ChasePlayer() != nullptr)
            g_Boss017.rotateDuringC = std::min(g_Boss017.rotateDuringC, mm.get_ChasePlayer()->SteerInputRotateX.x);
    }
    if (g_Boss017.hookInC && g_Boss017.afterC < 0 && b.m_Action != A::ACTION_ATTACK_C && mm.get_BossCamera() <= 0) {
        const bool straight =
            mm.get_ChasePlayer() == nullptr || std::fabs(mm.get_ChasePlayer()->SteerInputRotateX.x - 1.0f) < 1e-4f;
        g_Boss017.afterC = !cBossCameraHook::IsInstalled(mm, b) && straight ? 1 : 0;
    }
}
void Boss017Checks(const FightView& v) {
    std::vector<const SeenShot*> tornadoes, bolts;
    for (const SeenShot& s : *v.seen) {
        if (s.className == "0174")
            tornadoes.push_back(&s);
        if (s.className == "0175")
            bolts.push_back(&s);
    }
    ASSERT_GE(tornadoes.size(), 6u) << "attack C's tornadoes";
    EXPECT_EQ(tornadoes.size() % 6, 0u);
    std::set<float> lanes;
    for (size_t i = 0; i < 6; ++i) {
        lanes.insert(tornadoes[i]->x);
        EXPECT_GE(std::fabs(tornadoes[i]->x), 5.0f - 1e-4f) << "a side lane";
        EXPECT_EQ(tornadoes[i]->kind, K::BOSS_ATTACK_C);
    }
    EXPECT_EQ(lanes.size(), 6u) << "each in its own lane";
    ASSERT_GE(bolts.size(), 5u) << "attack D's wall";
    std::set<float> boltLanes;
    for (size_t i = 0; i < 5; ++i)
        boltLanes.insert(bolts[i]->x);
    EXPECT_EQ(boltLanes.size(), 5u) << "one bolt a lane";
    EXPECT_NEAR(g_Boss017.bossCamera, 12.0f, 1.0f / 30 + 1e-3f) << "attack C's boss camera";
    EXPECT_TRUE(g_Boss017.hookInC);
    EXPECT_LT(g_Boss017.rotateDuringC, -0.99f) << "the steering turned with the view";
    EXPECT_EQ(g_Boss017.afterC, 1) << "after attack C: the hook gone, the steering straight";
    EXPECT_GE(v.calls() / 10 % 10, 1) << "attack E's laser gun";
    EXPECT_GE(v.calls() % 10, 1) << "near attack B's tail";
    ASSERT_EQ(v.restarts->size(), 1u) << "the restart ran once and ended";
}

// Boss 018 (the stage's boss variables at 0: every attack at its defaults): attack A's six bits, each with its
// sign standing before it in the stage's list, bursting where they pass through the road; attack B's fan of three
// shots 60 degrees apart thrown from the hands; attack C's ball leaving one ring; attack D's pass under the side
// camera (8 s of boss camera) with the steering damped, its ground wave, and after it the hook gone and the
// steering whole; attack E's three sparks; attack F's laser; every count back at 0 and every graded attack graded.
std::vector<std::string> Boss018Effects() {
    const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss009_Type002/Eff_Boss009_Type002_";
    std::vector<std::string> files;
    for (const char* f : {"BitMuzzle_00", "BitMuzzle_01", "Attack02_01", "Attack02_02", "Attack03_03", "Attack04_02",
                          "SaveLaserGun_00", "LaserGun_00", "Bit_00", "BitBurst_00", "Attack02_03", "Attack03_01",
                          "Attack03_02", "Bomb", "Attack04_01", "Attack05_01", "BitBurstSign_00"})
        files.push_back(path + f + ".prefab");
    return files;
}
struct Boss018Seen {
    float bossCamera = 0, scaleDuringD = 1;
    bool hookInD = false, slidingOffInD = false;
    int32_t afterD = -1, lastCount = 0;
} g_Boss018;
void Boss018Each(cBossBehaviour& beh, cMakeMap& mm, size_t, const FightView&, int32_t frame) {
    auto& b = static_cast<cBoss018Behaviour&>(beh);
    if (frame == 0)
        g_Boss018 = {};
    const Obj<cChasePlayer> player = mm.get_ChasePlayer();
    if (b.m_Action == A::ACTION_ATTACK_D && b.m_ActionRunning && b.m_InPass) {
        g_Boss018.bossCamera = std::max(g_Boss018.bossCamera, mm.get_BossCamera());
        g_Boss018.hookInD = g_Boss018.hookInD || cBossCameraHook::IsInstalled(mm, b);
        if (player != nullptr) {
            g_Boss018.scaleDuringD = std::min(g_Boss018.scaleDuringD, player->SteerLaneScale);
            g_Boss018.slidingOffInD = g_Boss018.slidingOffInD || !player->ExecGoodSlidingOk;
        }
    }
    if (g_Boss018.hookInD && g_Boss018.afterD < 0 && b.m_Action != A::ACTION_ATTACK_D && mm.get_BossCamera() <= 0) {
        const bool whole =
            player == nullptr || (std::fabs(player->SteerLaneScale - 1.0f) < 1e-4f &&
                                  std::fabs(player->SteerInputScale.x - 1.0f) < 1e-4f && player->ExecGoodSlidingOk);
        g_Boss018.afterD = !cBossCameraHook::IsInstalled(mm, b) && whole ? 1 : 0;
    }
    g_Boss018.lastCount = b.m_BulletNum;
}
void Boss018Checks(const FightView& v) {
    std::map<std::string, std::vector<const SeenShot*>> by;
    for (const SeenShot& s : *v.seen)
        by[s.className].push_back(&s);
    ASSERT_GE(by["0181"].size(), 6u) << "attack A's six bits";
    EXPECT_EQ(by["0181"].size() % 6, 0u);
    EXPECT_EQ(by["0188"].size(), by["0181"].size()) << "a sign with every bit";
    EXPECT_EQ(by["0182"].size(), by["0181"].size()) << "every bit bursts on the road";
    for (const SeenShot* s : by["0182"])
        EXPECT_EQ(s->kind, K::BOSS_ATTACK_A);
    const auto& fan = by["0183"];
    ASSERT_GE(fan.size(), 3u) << "attack B's fan";
    EXPECT_EQ(fan.size() % 3, 0u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(fan[i]->kind, K::BOSS_ATTACK_B);
        EXPECT_NEAR(fan[i]->angle - fan[1]->angle, 60.0f * (float(i) - 1), 1e-3f) << "yaws -60, 0, 60 about the body";
        EXPECT_EQ(fan[i]->frame - fan[0]->frame, int32_t(i)) << "one a frame";
    }
    EXPECT_GE(by["0184"].size(), 1u) << "attack C's ball";
    EXPECT_EQ(by["0185"].size(), by["0184"].size()) << "one ring a ball";
    ASSERT_GE(by["0186"].size(), 1u) << "attack D's ground wave";
    EXPECT_EQ(by["0186"][0]->kind, K::BOSS_ATTACK_D);
    const auto& sparks = by["0187"];
    ASSERT_GE(sparks.size(), 3u) << "attack E's sparks";
    EXPECT_EQ(sparks.size() % 3, 0u);
    EXPECT_EQ(sparks[0]->kind, K::BOSS_ATTACK_E);
    EXPECT_NEAR(g_Boss018.bossCamera, 8.0f, 1.0f / 30 + 1e-3f) << "attack D's boss camera: the 8 s pass";
    EXPECT_TRUE(g_Boss018.hookInD);
    EXPECT_TRUE(g_Boss018.slidingOffInD);
    EXPECT_LT(g_Boss018.scaleDuringD, 0.01f) << "the steering damped out with the side view";
    EXPECT_EQ(g_Boss018.afterD, 1) << "after attack D: the hook gone, the steering whole";
    EXPECT_EQ(g_Boss018.lastCount, 0) << "every count back at 0";
    EXPECT_GE(v.calls() / 100000, 1) << "attack F's laser";
    EXPECT_GE(v.calls() % 100, 5) << "A, B, C, E and F graded";
    // Not driven off: the camera restart it shares with boss 017 is pinned by 017's row.
    EXPECT_TRUE(v.restarts->empty());
}

// Boss 032 (the stage's BOSSVAR_002 3: rings of three pillars; BOSSVAR_005 0: the rushes at their defaults): attack
// A's wave down the middle of the road, attack B's pillars on the ring about the boss (the first straight ahead on
// its line), attack C's close combat with 3 rushes under a boss camera of 2 + 3 x (2 + 2) = 14 s whose hook is gone
// and the steering straight again once it has run out, the barrier once (attack F finds attack E's still up), one jump.
std::vector<std::string> Boss032Effects() {
    const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss006_Type003/Eff_Boss006_Type003_";
    std::vector<std::string> files;
    for (const char* f : {"NearRollingAttack_00", "Restart_00", "HeadAttack_00", "HeadAttack_01", "Barrier_00",
                          "MBarrier_00", "Attack_00", "ThunderPillar_00"})
        files.push_back(path + f + ".prefab");
    return files;
}
struct Boss032Seen {
    float bossCamera = 0;
    bool hookInC = false, jumpAsked = false, jumped = false;
    float rotateDuringC = 1; // the steering's x weight (1 straight, -1 turned back)
    int32_t afterC = -1;     // once the close combat and its camera time are over: 1 hook gone and steering straight
};
Boss032Seen g_Boss032;
void Boss032Each(cBossBehaviour& b, cMakeMap& mm, size_t, const FightView&, int32_t frame) {
    if (frame == 0) {
        g_Boss032 = {};
        StageVariables({{K::BOSSVAR_002, 3.0f}});
    }
    if (b.m_Action == A::ACTION_ATTACK_C && b.m_ActionRunning) {
        g_Boss032.bossCamera = std::max(g_Boss032.bossCamera, mm.get_BossCamera());
        g_Boss032.hookInC = g_Boss032.hookInC || cBossCameraHook::IsInstalled(mm, b);
        if (mm.get_ChasePlayer() != nullptr)
            g_Boss032.rotateDuringC = std::min(g_Boss032.rotateDuringC, mm.get_ChasePlayer()->SteerInputRotateX.x);
    }
    if (g_Boss032.hookInC && g_Boss032.afterC < 0 && b.m_Action != A::ACTION_ATTACK_C && mm.get_BossCamera() <= 0) {
        const bool straight =
            mm.get_ChasePlayer() == nullptr || std::fabs(mm.get_ChasePlayer()->SteerInputRotateX.x - 1.0f) < 1e-4f;
        g_Boss032.afterC = !cBossCameraHook::IsInstalled(mm, b) && straight ? 1 : 0;
    }
    // The jump the entity orders at a wall, asked while the boss moves (after the restart and the close combat)
    // until it comes.
    if (!g_Boss032.jumped && g_Boss032.hookInC && b.IsActionMove()) {
        b.SetAction(A::ACTION_JUMP);
        g_Boss032.jumpAsked = true;
    }
    g_Boss032.jumped = g_Boss032.jumped || (b.m_Action == A::ACTION_JUMP && b.m_ActionRunning);
}
void Boss032Checks(const FightView& v) {
    std::vector<const SeenShot*> waves, pillars;
    for (const SeenShot& s : *v.seen) {
        if (s.className == "0321")
            waves.push_back(&s);
        if (s.className == "0322")
            pillars.push_back(&s);
    }
    ASSERT_GE(waves.size(), 1u) << "attack A's shock wave";
    for (const SeenShot* w : waves) {
        EXPECT_EQ(w->x, 0.0f);
        EXPECT_EQ(w->y, 0.0f) << "the wave runs on the road";
        EXPECT_EQ(w->kind, K::BOSS_ATTACK_A);
    }
    ASSERT_GE(pillars.size(), 3u) << "attack B's ring";
    EXPECT_EQ(pillars.size() % 3, 0u) << "three pillars a ring";
    EXPECT_GT(pillars[0]->z, pillars[1]->z) << "the first pillar straight ahead of the boss";
    EXPECT_NEAR(pillars[1]->x, -pillars[2]->x + 2 * pillars[0]->x, 0.05f) << "the others either side of it";
    EXPECT_EQ(pillars[0]->kind, K::BOSS_ATTACK_B);
    EXPECT_GE(v.calls() / 10000, 3) << "attack C's three rushes";
    EXPECT_EQ(v.calls() / 10000 % 3, 0);
    EXPECT_NEAR(g_Boss032.bossCamera, 14.0f, 1.0f / 30 + 1e-3f) << "the close combat's boss camera";
    EXPECT_TRUE(g_Boss032.hookInC) << "the close combat's camera hook";
    EXPECT_LT(g_Boss032.rotateDuringC, -0.9f) << "the steering turned with the view";
    EXPECT_EQ(g_Boss032.afterC, 1) << "after the close combat: the hook gone, the steering straight";
    EXPECT_EQ(v.calls() / 1000 % 10, 1) << "one barrier: attack F found attack E's up";
    EXPECT_GE(v.calls() % 1000, 1) << "a ring or a rush judged";
    EXPECT_TRUE(g_Boss032.jumped);
    ASSERT_EQ(v.restarts->size(), 1u) << "the restart ran once and ended";
    cMakeMap::m_StageParam = nullptr;
}

// The winged bosses 024 and 025: near attack A's mark lies on the road with no hit of its own, and every swoop
// that rose to its height lands on the place the mark was put down.
struct WingedSeen {
    float maxY = 0;
    int32_t landed = 0, onMark = 0;
};
WingedSeen g_Winged;
template <class B> void WingedEach(cBossBehaviour& beh, cMakeMap&, size_t, const FightView&, int32_t frame) {
    auto& b = static_cast<B&>(beh);
    if (frame == 0)
        g_Winged = {};
    if (b.m_Action != A::ACTION_NEAR_ATTACK_A || !b.m_ActionRunning)
        return;
    g_Winged.maxY = std::max(g_Winged.maxY, b.m_Y);
    if (g_Winged.maxY >= b.ATK_NA_POS_Y2 - 1e-3f && b.m_Y < 1e-4f) {
        ++g_Winged.landed;
        g_Winged.onMark += std::fabs(b.m_X - b.m_TargetX) < 1e-3f;
        g_Winged.maxY = 0;
    }
}
void WingedMarks(const FightView& v, const char* markClass) {
    std::vector<const SeenShot*> marks;
    for (const SeenShot& s : *v.seen)
        if (s.className == markClass)
            marks.push_back(&s);
    ASSERT_GE(marks.size(), 1u) << "near attack A's mark";
    for (const SeenShot* m : marks) {
        EXPECT_NEAR(m->y, 0.1f, 1e-5f) << "the mark lies on the road";
        EXPECT_EQ(m->kind, K::NONE) << "the mark is a warning with no hit of its own";
    }
    EXPECT_GE(g_Winged.landed, 1) << "a swoop came down";
    EXPECT_EQ(g_Winged.onMark, g_Winged.landed) << "every swoop lands on its mark";
}
void Boss024Checks(const FightView& v) {
    WingedMarks(v, "0241");
    EXPECT_GE(v.calls() / 10000, 1) << "far attack B's laser swept";
    EXPECT_GE(v.calls() / 100 % 100, 1) << "far attack A's bomb";
    EXPECT_GE(v.calls() % 100, 1) << "a sweep or a slash judged";
    cMakeMap::m_StageParam = nullptr;
}
void Boss025Checks(const FightView& v) {
    WingedMarks(v, "0252");
    std::vector<const SeenShot*> walls;
    for (const SeenShot& s : *v.seen)
        if (s.className == "0251")
            walls.push_back(&s);
    ASSERT_GE(walls.size(), 1u) << "far attack A's wind wall";
    for (const SeenShot* w : walls) {
        EXPECT_EQ(w->x, 0.0f) << "the wall runs down the middle";
        EXPECT_EQ(w->kind, K::BOSS_ATTACK_A);
    }
    const int32_t waves = v.calls() / 10000, lines = v.calls() / 100 % 100;
    EXPECT_GE(waves, 2) << "near attack B's two waves at the defaults";
    EXPECT_EQ(waves % 2, 0);
    EXPECT_EQ(lines, waves * 3) << "three striking lines a wave, one a fan";
    // The player holds the centre lane, on the middle fan's striking line and under the swoop: every wave and slash
    // finds it hit (or at no distance), and none is graded as a dodge.
    EXPECT_EQ(v.calls() % 100, 0) << "no dodge graded for a player who was hit";
    cMakeMap::m_StageParam = nullptr;
}
std::vector<std::string> Boss024Effects() {
    const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss012_Type001/";
    std::vector<std::string> files;
    for (const char* f : {"Eff_boss012_Type001_FarAttack1_wing_L_00", "Eff_boss012_Type001_FarAttack1_bomb",
                          "Eff_boss012_Type001_FarAttack1_wind_00", "Eff_boss012_Type001_NearAttack1_wind_00",
                          "Eff_boss012_Type001_Searchlight_00", "Eff_boss012_Type001_Searchlight_01",
                          "Eff_boss012_Type001_Laser_00", "Eff_boss012_Type001_NearAttack1_Slash_00",
                          "Eff_Boss012_Type001_NearRushAttack_00", "Eff_boss012_Type001_NearAttack1_AttackMark_00"})
        files.push_back(path + f + ".prefab");
    return files;
}
std::vector<std::string> Boss025Effects() {
    const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss013_Type001/";
    std::vector<std::string> files;
    for (const char* f : {"Eff_boss013_Type001_NearAttack1_wind_00", "Eff_Boss013_Type001_ThunderLine_00",
                          "Eff_Boss013_Type001_ThunderLine_01", "Eff_Boss013_Type001_ThunderLine_02",
                          "Eff_Boss013_Type001_ThunderLine_03", "Eff_Boss013_Type001_NearRushAttack_00",
                          "Eff_boss013_Type001_NearAttack1_Slash_00", "Eff_Boss013_Type001_FarAttack2_00",
                          "Eff_boss013_Type001_NearAttack1_AttackMark_00"})
        files.push_back(path + f + ".prefab");
    files.push_back(
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab");
    return files;
}

// Boss 031 (its prefab's far attack B held 4 s so that the tornado comes): the tornado down the boss's lane, the ring
// about the boss, the wind of far attack C pushing the player while it blows and gone once the boss is dead, near
// attack A's three servants called at the defaults.
std::vector<std::string> Boss031Effects() {
    const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss004_Type004/Eff_Boss004_Type004_";
    const std::string magic = "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/MagicSet/MagicAria/";
    return {path + "wind_00.prefab",
            path + "Laser_00.prefab",
            path + "Laser_01.prefab",
            path + "Tornado_00.prefab",
            path + "whirlwind_00.prefab",
            path + "Bomb.prefab",
            magic + "Eff_EnemyMagicAria_Demo_00.prefab",
            magic + "Eff_EnemyMagicAria_Loop_00.prefab"};
}
struct Boss031Seen {
    bool windBlew = false;
    int32_t windAfterDeath = -1; // 1 once the boss is dead and the player's wind is 0
};
Boss031Seen g_Boss031;
void Boss031Each(cBossBehaviour& b, cMakeMap& mm, size_t, const FightView&, int32_t frame) {
    if (frame == 0)
        g_Boss031 = {};
    const Obj<cChasePlayer> player = mm.get_ChasePlayer();
    if (player == nullptr)
        return;
    const bool blowing = player->WindX != 0 || player->WindZ != 0;
    g_Boss031.windBlew = g_Boss031.windBlew || blowing;
    if (b.m_Action == A::ACTION_DEAD && g_Boss031.windAfterDeath < 0)
        g_Boss031.windAfterDeath = blowing ? 0 : 1;
}
void Boss031Checks(const FightView& v) {
    std::vector<const SeenShot*> tornadoes, rings;
    for (const SeenShot& s : *v.seen) {
        if (s.className == "0311")
            tornadoes.push_back(&s);
        if (s.className == "0312")
            rings.push_back(&s);
    }
    ASSERT_GE(tornadoes.size(), 1u) << "far attack B's tornado";
    for (const SeenShot* t : tornadoes) {
        EXPECT_EQ(t->y, 0.0f);
        EXPECT_EQ(t->kind, K::BOSS_ATTACK_B);
    }
    ASSERT_GE(rings.size(), 1u) << "near attack B's ring";
    EXPECT_EQ(rings[0]->kind, K::NONE) << "the ring does its own hit test";
    EXPECT_GE(v.calls() / 100000, 1) << "far attack C's wind";
    EXPECT_TRUE(g_Boss031.windBlew) << "the wind pushed the player";
    EXPECT_EQ(g_Boss031.windAfterDeath, 1) << "no wind once the boss is dead";
    EXPECT_GE(v.calls() / 100 % 10, 3) << "near attack A's three servants called";
    cMakeMap::m_StageParam = nullptr;
}

void PrintTo(const TraceRow& row, std::ostream* os) {
    *os << row.name;
}

} // namespace

class BossTraceTest : public BossTest, public ::testing::WithParamInterface<TraceRow> {
protected:
    void TearDown() override {
        if (!m_Templates.empty()) {
            ChaseStageTests::UnloadFireRushers();
            ChaseStageTests::ReleaseTemplates(m_Templates);
        }
        BossTest::TearDown();
    }
    // The enemies a boss summons (065's type 058), registered for its row.
    std::vector<Obj<GameObject>> m_Templates;
};

TEST_P(BossTraceTest, FarAndNearAttacksByTheTableThenDeathAndOneDuel) {
    const TraceRow& row = GetParam();
    bossNumber = row.boss;
    cChaseBossEntry::_data = MakeRef<System::Array<Ref<cChaseBossEntry>>>(3);
    (*cChaseBossEntry::_data)[0] =
        row.farC ? Phase(0.66f, {K::BOSS_ATTACK_A, K::BOSS_ATTACK_B, K::BOSS_ATTACK_C}, {K::BOSS_ATTACK_NA})
                 : Phase(0.66f, {K::BOSS_ATTACK_A, K::BOSS_ATTACK_B}, {K::BOSS_ATTACK_NA});
    if (!row.farKinds.empty()) {
        auto table = MakeRef<System::Array<Ref<cChaseBossOne>>>(int32_t(row.farKinds.size()));
        for (size_t i = 0; i < row.farKinds.size(); ++i) {
            (*table)[int32_t(i)] = MakeRef<cChaseBossOne>();
            (*table)[int32_t(i)]->kind = row.farKinds[i];
            (*table)[int32_t(i)]->rate = 100;
        }
        (*cChaseBossEntry::_data)[0]->farTable = table;
    }
    (*cChaseBossEntry::_data)[1] = Phase(0.33f, {K::BOSS_ATTACK_B}, {K::BOSS_ATTACK_NB});
    (*cChaseBossEntry::_data)[2] = Phase(0.0f, {K::BOSS_ATTACK_A}, {row.nearC ? K::BOSS_ATTACK_NC : K::BOSS_ATTACK_NA});
    auto& enemy = cBattleParam::instance()->enemy;
    enemy.hp = enemy.hpMax = 30;
    if (row.effects.empty())
        RegisterTestShots(true, row.shotClasses);
    else if (row.boss <= 4 || row.boss == 19 || row.boss == 21 || row.boss == 57)
        RegisterEffects(row.effects);
    else
        RegisterFlyerPrefab(row.effects);
    if (row.parts)
        RegisterPartTemplates(row.parts());
    if (row.boss == 65)
        ChaseStageTests::RegisterFireRusherPrefabs(m_Templates);
    GetScriptingRand().SetSeed(1234);
    StartBossStage(1);
    const Obj<cBossBehaviour> beh = mm->GetBossBehaviour();
    const Ref<Tovrin1::Chase::cChaseEnemy> boss = BossEntity();
    // Boss 017's restart waits for the body to run again: it plays the content's controller, as in the game.
    static const std::map<int32_t, std::pair<const char*, const char*>> kControllers = {
        {17, {"models/bosses/Boss017Dragon.gltf", "boss/animators/boss017_dragon.json"}},
    };
    const auto controller = kControllers.find(row.boss);
    if (controller != kControllers.end()) {
        ASSERT_NE(beh->m_Anim, nullptr);
        ASSERT_TRUE(
            ChaseStageTests::AttachContentAnimator(beh->m_Anim, controller->second.first, controller->second.second));
    }
    FightView view;
    view.shots = &shots;
    std::vector<SeenShot> seen;
    std::vector<int32_t> restarts;
    bool restartAsked = false;
    // Held, so that a freed projectile's address is not taken for a new one.
    std::vector<Ref<Tovrin1::Chase::cChaseEnemy>> seenObjects;
    view.seen = &seen;
    if (const auto b1 = beh.As<cBoss001Behaviour>(); b1 != nullptr) {
        view.guides = [b1] { return b1->m_Guides; };
        view.calls = [b1] { return b1->m_Calls; };
    } else if (const auto b2 = beh.As<cBoss002Behaviour>(); b2 != nullptr) {
        view.guides = [b2] { return b2->m_Guides; };
        view.calls = [b2] { return b2->m_Calls; };
    } else if (const auto b3 = beh.As<cBoss003Behaviour>(); b3 != nullptr) {
        view.guides = [b3] { return b3->m_Guides; };
        view.calls = [b3] { return b3->m_Dodges * 100 + b3->m_CoolDodges; };
    } else if (const auto b4 = beh.As<cBoss004Behaviour>(); b4 != nullptr) {
        view.guides = [b4] { return b4->m_Guides; };
        view.calls = [b4] { return b4->m_Dodges * 100 + b4->m_CoolDodges; };
    } else if (const auto b5 = beh.As<cBoss005Behaviour>(); b5 != nullptr) {
        view.guides = [b5] { return b5->m_Guides; };
        view.calls = [b5] { return b5->m_Signals; };
    } else if (const auto b6 = beh.As<cBoss006Behaviour>(); b6 != nullptr) {
        view.guides = [b6] { return b6->m_Guides; };
        view.calls = [b6] { return b6->m_Signals; };
    } else if (const auto b7 = beh.As<cBoss007Behaviour>(); b7 != nullptr) {
        view.guides = [b7] { return b7->m_Guides; };
        view.calls = [] { return 0; };
    } else if (const auto b9 = beh.As<cBoss009Behaviour>(); b9 != nullptr) {
        view.guides = [b9] { return b9->m_Guides; };
        view.calls = [b9] { return b9->m_Dodges * 100 + b9->m_CoolDodges; };
    } else if (const auto b10 = beh.As<cBoss010Behaviour>(); b10 != nullptr) {
        view.guides = [b10] { return b10->m_Guides; };
        view.calls = [b10] { return std::min(b10->m_Shocks, 1) * 1000 + b10->m_Lasers; };
    } else if (const auto b11 = beh.As<cBoss011Behaviour>(); b11 != nullptr) {
        view.guides = [b11] { return b11->m_Guides; };
        view.calls = [b11] { return std::min(b11->m_Shocks, 1) * 1000 + b11->m_Lasers; };
    } else if (const auto b12 = beh.As<cBoss012Behaviour>(); b12 != nullptr) {
        view.guides = [b12] { return b12->m_Guides; };
        view.calls = [b12] { return b12->m_Dodges + b12->m_CoolDodges; };
    } else if (const auto b13 = beh.As<cBoss013Behaviour>(); b13 != nullptr) {
        view.guides = [b13] { return b13->m_Guides; };
        view.calls = [b13] { return (b13->m_Dodges + b13->m_CoolDodges) * 100 + b13->m_Heals; };
    } else if (const auto b15 = beh.As<cBoss015Behaviour>(); b15 != nullptr) {
        view.guides = [b15] { return b15->m_Guides; };
        view.calls = [b15] { return int32_t(b15->m_SpinSum); };
    } else if (const auto b14 = beh.As<cBoss014Behaviour>(); b14 != nullptr) {
        view.guides = [b14] { return b14->m_Guides; };
        view.calls = [] { return 0; };
    } else if (const auto b19 = beh.As<cBoss019Behaviour>(); b19 != nullptr) {
        view.guides = [b19] { return b19->m_Guides; };
        view.calls = [b19] { return b19->m_Shots; };
    } else if (const auto b21 = beh.As<cBoss021Behaviour>(); b21 != nullptr) {
        view.guides = [b21] { return b21->m_Guides; };
        view.calls = [b21] {
            return b21->m_HeliStarted * 1000 + b21->m_HeliEnded * 100 + b21->m_Dodges * 10 + b21->m_CoolDodges;
        };
    } else if (const auto b17 = beh.As<cBoss017Behaviour>(); b17 != nullptr) {
        view.guides = [b17] { return b17->m_Guides; };
        view.calls = [b17] {
            return b17->m_Tornadoes * 10000 + b17->m_Bolts * 100 + b17->m_LaserGuns * 10 + b17->m_Tails;
        };
    } else if (const auto b18 = beh.As<cBoss018Behaviour>(); b18 != nullptr) {
        view.guides = [b18] { return b18->m_Guides; };
        view.calls = [b18] {
            return b18->m_Lasers * 100000 + b18->m_Waves * 10000 + b18->m_Balls * 1000 +
                   std::min(b18->m_Dodges + b18->m_CoolDodges, 99);
        };
    } else if (const auto b32 = beh.As<cBoss032Behaviour>(); b32 != nullptr) {
        view.guides = [b32] { return b32->m_Guides; };
        view.calls = [b32] {
            return b32->m_Rushes * 10000 + b32->m_Barriers * 1000 + b32->m_Dodges * 10 + b32->m_CoolDodges;
        };
    } else if (const auto b23 = beh.As<cBoss023Behaviour>(); b23 != nullptr) {
        view.guides = [b23] { return b23->m_Guides; };
        view.calls = [b23] { return b23->m_Servants * 10000 + b23->m_Dodges * 100 + b23->m_CoolDodges; };
    } else if (const auto b47 = beh.As<cBoss047Behaviour>(); b47 != nullptr) {
        view.guides = [b47] { return b47->m_Guides; };
        view.calls = [b47] {
            return b47->m_Lasers * 1000000 + b47->m_Lights * 100000 + b47->m_Rushes * 10000 +
                   (b47->m_Drains + b47->m_Misses) * 1000 + b47->m_FeatherJudged * 100 +
                   std::min(b47->m_SweepJudged + b47->m_SlashJudged + b47->m_Waves, 99);
        };
    } else if (const auto b50 = beh.As<cBoss050Behaviour>(); b50 != nullptr) {
        view.guides = [b50] { return b50->m_Guides; };
        view.calls = [b50] {
            return b50->m_Waves * 100000 + (b50->m_Drains + b50->m_Misses) * 10000 + b50->m_SlashJudged * 1000 +
                   std::min(b50->m_Dodges * 10 + b50->m_CoolDodges, 999);
        };
    } else if (const auto b53 = beh.As<cBoss053Behaviour>(); b53 != nullptr) {
        view.guides = [b53] { return b53->m_Guides; };
        view.calls = [b53] {
            return b53->m_Rams * 100000 + b53->m_Presses * 10000 + b53->m_Counters * 1000 +
                   std::min(b53->m_Judged, 999);
        };
    } else if (const auto b54 = beh.As<cBoss054Behaviour>(); b54 != nullptr) {
        view.guides = [b54] { return b54->m_Guides; };
        view.calls = [b54] {
            return b54->m_Rocks * 100000 + b54->m_Rams * 10000 + b54->m_Presses * 1000 + std::min(b54->m_Judged, 999);
        };
    } else if (const auto b57 = beh.As<cBoss057Behaviour>(); b57 != nullptr) {
        view.guides = [b57] { return b57->m_Guides; };
        view.calls = [b57] {
            return b57->m_Stuns * 100000 + b57->m_Hits * 10000 + b57->m_Dodges * 100 + b57->m_CoolDodges;
        };
    } else if (const auto b65 = beh.As<cBoss065Behaviour>(); b65 != nullptr) {
        view.guides = [b65] { return b65->m_Guides; };
        view.calls = [b65] {
            return b65->m_Summons * 1000000 + b65->m_Sweeps * 100000 + b65->m_Lasers * 10000 + b65->m_Dodges * 100 +
                   b65->m_CoolDodges;
        };
    } else if (const auto b85 = beh.As<cBoss085Behaviour>(); b85 != nullptr) {
        view.guides = [b85] { return b85->m_Guides; };
        view.calls = [b85] { return b85->m_Restarts * 10000 + b85->m_Dodges * 100 + b85->m_CoolDodges; };
    } else if (const auto b31 = beh.As<cBoss031Behaviour>(); b31 != nullptr) {
        view.guides = [b31] { return b31->m_Guides; };
        view.calls = [b31] {
            return b31->m_Winds * 100000 + b31->m_Tornadoes * 10000 + b31->m_Rings * 1000 +
                   std::min(b31->m_Servants, 9) * 100 + std::min(b31->m_Dodges + b31->m_CoolDodges, 99);
        };
    } else if (const auto b24 = beh.As<cBoss024Behaviour>(); b24 != nullptr) {
        view.guides = [b24] { return b24->m_Guides; };
        view.calls = [b24] {
            return b24->m_Sweeps * 10000 + b24->m_Bombs * 100 + std::min(b24->m_Dodges + b24->m_CoolDodges, 99);
        };
    } else if (const auto b25 = beh.As<cBoss025Behaviour>(); b25 != nullptr) {
        view.guides = [b25] { return b25->m_Guides; };
        view.calls = [b25] {
            return b25->m_Waves * 10000 + b25->m_Lines * 100 + std::min(b25->m_Dodges + b25->m_CoolDodges, 99);
        };
    } else if (const auto b22 = beh.As<cBoss022Behaviour>(); b22 != nullptr) {
        view.guides = [b22] { return b22->m_Guides; };
        view.calls = [b22] { return b22->m_SlowWindows * 10000 + b22->m_Dodges * 100 + b22->m_CoolDodges; };
    } else if (const auto b20 = beh.As<cBoss020Behaviour>(); b20 != nullptr) {
        view.guides = [b20] { return b20->m_Guides; };
        view.calls = [b20] { return b20->m_Dodges * 100 + b20->m_CoolDodges; };
    } else if (const auto b8 = beh.As<cBoss008Behaviour>(); b8 != nullptr) {
        view.guides = [b8] { return b8->m_Guides; };
        // The spells' dodge credit in place of calls: plain and close dodges.
        view.calls = [b8] { return b8->m_Dodges * 100 + b8->m_CoolDodges; };
    }
    view.restarts = &restarts;
    ASSERT_NE(beh, nullptr);
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(mm->m_BossAI, nullptr);
    mm->m_BossAI->Setup();
    const Obj<GameObject> trueCamera = GameObject::Create(u"trueCamera");
    trueCamera->AddComponent<TavroEngine::Camera>();

    ASSERT_TRUE(ArmSword());

    // The director: far until far attacks A and B are done, then near; after near attack A the hits take the boss
    // into phase 1, after near B into phase 2, after near C to 0.
    std::set<A> done;
    int32_t stage = 0;
    int64_t hitsTo = enemy.hp;
    // The flyers measure their distance with an offset of 10: they are held further out to count as far.
    const float farDistance = row.effects.empty() || row.boss <= 4 || row.boss == 6 ||
                                      (row.boss >= 10 && row.boss <= 15) || row.boss == 19 || row.boss == 21
                                  ? 40.0f
                                  : 80.0f;
    A lastAction = beh->m_Action;
    bool lastRunning = beh->m_ActionRunning;
    std::vector<A> attacks = {A::ACTION_ATTACK_A, A::ACTION_ATTACK_B, A::ACTION_NEAR_ATTACK_A, A::ACTION_NEAR_ATTACK_B};
    if (row.nearC)
        attacks.push_back(A::ACTION_NEAR_ATTACK_C);
    std::vector<A> farAttacks = {A::ACTION_ATTACK_A, A::ACTION_ATTACK_B};
    for (K kind : row.farKinds)
        if (const A a = cBossBehaviour::GetAction(kind); a != A::ACTION_ATTACK_A && a != A::ACTION_ATTACK_B) {
            attacks.push_back(a);
            farAttacks.push_back(a);
        }
    if (row.farC)
        attacks.push_back(A::ACTION_ATTACK_C);
    std::ostringstream trace;
    int64_t lastHp = enemy.hp;
    int32_t deathFrame = -1;
    size_t shotsBeforeNA = 0;
    const float frame = 1.0f / 30.0f;
    int32_t f = 0;
    for (; f < 5400; ++f) {
        const size_t shotsBefore = shots.size();
        const bool near = std::all_of(farAttacks.begin(), farAttacks.end(), [&](A a) { return done.count(a) > 0; }) &&
                          (!row.farC || done.count(A::ACTION_ATTACK_C));
        if (!row.freeDuringActions || !beh->m_ActionRunning || beh->IsActionMove())
            SetBossDistance(near ? 10.0f : farDistance);
        cChaseCamera::m_TrueCamera = trueCamera;
        if (enemy.hp > hitsTo) {
            const int64_t before = enemy.hp;
            Strike();
            ASSERT_LE(enemy.hp, before) << f;
        }
        Step(frame);
        // A boss with the content's controller, or summons that play theirs (065's 058s wait for their rush motion).
        if (controller != kControllers.end() || !m_Templates.empty())
            if (AnimatorManager* animators = GetAnimatorManager(); animators != nullptr)
                animators->Update(false, float(frame));

        if (row.restart && !restartAsked && done.count(A::ACTION_ATTACK_A) && beh->IsActionMove()) {
            beh->SetAction(A::ACTION_RESTART);
            restartAsked = true;
        }
        if (lastAction == A::ACTION_RESTART && lastRunning && !beh->m_ActionRunning)
            restarts.push_back(f);
        // Attacks that ended this frame.
        if (lastRunning && (!beh->m_ActionRunning || beh->m_Action != lastAction))
            for (A a : attacks)
                if (lastAction == a)
                    done.insert(a);
        if (beh->m_Action == A::ACTION_NEAR_ATTACK_A && shotsBeforeNA == 0)
            shotsBeforeNA = shots.size() + 1;
        lastAction = beh->m_Action;
        lastRunning = beh->m_ActionRunning;
        if (stage == 0 && done.count(A::ACTION_NEAR_ATTACK_A)) {
            hitsTo = 18; // 60 %: phase 1
            stage = 1;
        } else if (stage == 1 && done.count(A::ACTION_NEAR_ATTACK_B)) {
            hitsTo = 9; // 30 %: phase 2
            stage = 2;
        } else if (stage == 2 && (!row.nearC || done.count(A::ACTION_NEAR_ATTACK_C)) &&
                   (!row.readyToDie || row.readyToDie(*beh)) &&
                   (!row.stunInSplit || (view.bodies == 3 && beh.As<cBoss004Behaviour>()->m_AcceptPiyo &&
                                         beh.As<cBoss004Behaviour>()->m_Steps >= 3))) {
            // One hit in the formation first; the rest once the stun shows.
            hitsTo = row.stunInSplit ? enemy.hp - 1 : 0;
            stage = 3;
        } else if (stage == 3 && hitsTo > 0 && view.stunned) {
            hitsTo = 0;
        }

        std::map<std::string, int32_t> byClass;
        for (const ShotRecord& s : shots)
            ++byClass[s.className.substr(s.className.size() - 4)];
        // A flyer's projectiles are the stage's: each new one is recorded, the live ones counted by class.
        std::vector<Ref<Tovrin1::Chase::cChaseEnemy>> objects = mm->GetBullets();
        objects.insert(objects.end(), mm->get_ChaseEnemies().begin(), mm->get_ChaseEnemies().end());
        for (const Ref<Tovrin1::Chase::cChaseEnemy>& b : objects) {
            const std::string cls = ShotClass(b);
            if (cls.empty())
                continue;
            ++byClass[cls];
            if (std::find(seenObjects.begin(), seenObjects.end(), b) == seenObjects.end()) {
                seenObjects.push_back(b);
                const Obj<cChaseAttackInfo> info =
                    b->GetObject() != nullptr ? b->GetObject()->GetComponent<cChaseAttackInfo>() : nullptr;
                float angle = 0;
                if (const auto* ring = dynamic_cast<Tovrin1::Chase::cChaseBullet0092*>(b.Get()))
                    angle = ring->m_Angle * 57.29578f;
                if (const auto* bomb = dynamic_cast<Tovrin1::Chase::cChaseBullet0093*>(b.Get()))
                    angle = bomb->m_Angle * 57.29578f;
                if (const auto* ring = dynamic_cast<Tovrin1::Chase::cChaseBullet0202*>(b.Get()))
                    angle = ring->m_Angle * 57.29578f;
                if (const auto* bomb = dynamic_cast<Tovrin1::Chase::cChaseBullet0203*>(b.Get()))
                    angle = bomb->m_Angle * 57.29578f;
                if (const auto* node = dynamic_cast<Tovrin1::Chase::cChaseBullet0232*>(b.Get()))
                    angle = node->m_Angle * 57.29578f;
                if (const auto* fan = dynamic_cast<Tovrin1::Chase::cChaseBullet0183*>(b.Get()))
                    angle = fan->m_Angle * 57.29578f;
                seen.push_back({cls, b->m_X, b->m_Y, b->m_Z, info != nullptr ? info->m_Kind : K::NONE, angle, f});
            }
        }
        char line[256];
        std::snprintf(line, sizeof line, "%d %s %s %d x=%.3f z=%.3f ex=%.3f ez=%.3f hp=%lld ai=%d/%d shots=", f,
                      cBossBehaviour::ToString(beh->m_Action), cBossBehaviour::ToString(beh->m_NextAction),
                      int(beh->m_ActionRunning), beh->m_X, beh->m_Z, boss->m_X, boss->m_Z, (long long)enemy.hp,
                      mm->m_BossAI->m_Index, mm->m_BossAI->m_Phase);
        trace << line;
        for (const auto& [k, n] : byClass)
            trace << k << ":" << n << ",";
        const Ref<Tovrin1::Chase::cBossGaugePanel> gauge =
            mm->get_raceView() != nullptr ? mm->get_raceView()->get_bossGauge() : nullptr;
        char gaugeText[32];
        std::snprintf(gaugeText, sizeof gaugeText, " gauge=%.3f", gauge != nullptr ? gauge->hpGauge : -1.0f);
        trace << " guides=" << view.guides() << gaugeText;
        if (row.printCalls)
            trace << " calls=" << view.calls();
        if (row.boss == 3 || row.boss == 4) {
            int32_t bodies = 0;
            for (size_t i = 1; i < mm->get_ChaseBosses().size(); ++i)
                bodies += mm->get_ChaseBosses()[i] != nullptr;
            view.bodies = bodies;
            view.mostBodies = std::max(view.mostBodies, bodies);
            view.stunned = view.stunned || boss->m_Unconscious;
            trace << " bodies=" << bodies << " stun=" << int(boss->m_Unconscious);
        }
        trace << "\n";
        if (row.each)
            row.each(*beh, *mm, shotsBefore, view, f);
        if (gauge != nullptr && enemy.hp < enemy.hpMax) {
            ASSERT_NEAR(gauge->hpGauge, float(enemy.hp) / float(enemy.hpMax), 1e-4f)
                << "the gauge shows the hit: " << f;
        }

        // Checkpoints of every row.
        ASSERT_TRUE(std::isfinite(beh->m_X) && std::isfinite(beh->m_Z)) << f;
        if (!row.heals) {
            ASSERT_LE(enemy.hp, lastHp) << "hit points only fall: " << f;
        }
        lastHp = enemy.hp;
        // Boss 065's swooping passes (attack E) fly out to x +-5 beside the road, and boss 018's side pass (attack
        // D) to +-3, as described.
        if (beh->m_ActionRunning && beh->m_Action != A::ACTION_DEAD && beh->m_Action != A::ACTION_RESTART &&
            !(row.boss == 65 && beh->m_Action == A::ACTION_ATTACK_E) &&
            !(row.boss == 18 && beh->m_Action == A::ACTION_ATTACK_D)) {
            ASSERT_LE(std::fabs(beh->m_X), 2.5f + 1e-3f) << "the boss keeps to the road: " << f;
        }
        if (enemy.hp == 0 && deathFrame < 0)
            deathFrame = f;
        // The death sequence steers the boss for its 10 s of fading (the stage has changed scene by then).
        if (deathFrame >= 0 && f > deathFrame + 1 && f < deathFrame + 10 * 30) {
            ASSERT_EQ(beh->m_Action, A::ACTION_DEAD) << f;
        }
        if (deathFrame >= 0 && f > deathFrame + 11 * 30)
            break;
    }
    const std::string text = trace.str();
    // The rewrite (asked for explicitly) comes first, so that a failing run leaves its trace to read.
    const char* update = std::getenv("TAVRO_UPDATE_GOLDEN");
    const bool rewrite = update != nullptr && std::string(update) == "1";
    if (rewrite)
        std::ofstream(GoldenPath(row.golden)) << text;

    // What the fight must have shown. No effect template is loaded in this run: every attack went on without them.
    EXPECT_EQ(cBoss001Behaviour::m_SpinAttack_00Org, nullptr);
    EXPECT_EQ(cBoss001Behaviour::m_Aria_Demo_00Org, nullptr);
    EXPECT_EQ(cBoss002Behaviour::m_WheelieSmoke_00Org, nullptr);
    for (A a : attacks)
        EXPECT_TRUE(done.count(a)) << cBossBehaviour::ToString(a);
    row.after(view);
    ASSERT_GE(deathFrame, 0) << "the boss died";
    EXPECT_EQ(cBattleParam::instance()->defeatBossCount, 1);
    const auto fades = boss->GetObject()->GetComponentsInChildren<Eff_EnemyFade2>(true);
    ASSERT_GT(fades->Length(), 0);
    EXPECT_EQ((*fades)[0]->reverse, row.fadesOut) << "the boss fades out";
    int32_t duels = 0;
    for (const std::string& s : loadedScenes)
        duels += s == "Duel";
    EXPECT_EQ(duels, 1) << "the stage asks for the duel once";

    // The golden comparison (or its rewrite, asked for explicitly).
    if (rewrite)
        return;
    std::ifstream in(GoldenPath(row.golden));
    ASSERT_TRUE(in.good()) << "no golden at " << GoldenPath(row.golden) << " (TAVRO_UPDATE_GOLDEN=1 writes it)";
    std::stringstream golden;
    golden << in.rdbuf();
    std::istringstream a(golden.str()), b(text);
    std::string la, lb;
    int32_t line = 0;
    while (true) {
        const bool ha = bool(std::getline(a, la)), hb = bool(std::getline(b, lb));
        ++line;
        if (!ha && !hb)
            break;
        ASSERT_EQ(ha ? la : "<end>", hb ? lb : "<end>") << "trace line " << line;
    }
}

// Boss 057 (far attacks A to E; its near tables run the base's default attacks): every explosive lands once and
// its ring spreads from where it landed and, listed twice on the stage, spends its 5 s of steps in 2.5 s at the
// defaults; attack E's two fireballs a volley, the count back at 0 after each; the rush's stun once it ends at a side;
// dodges graded and the ring's bomb placed on the rider.
std::vector<std::string> Boss057Effects() {
    const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss015_Type001/Eff_Boss015_Type001_";
    std::vector<std::string> files;
    for (const char* f : {"Bomb", "MuzzleSmoke_00", "AttackRange_00", "MolotovCocktail_heap_00", "MolotovCocktail_00",
                          "NeedleGun_00", "NeedleGunSign_00", "RollingAttack_00", "RollingAttack_01",
                          "Rush_ConfuMark_00", "FireBall_ShootOut_00", "Explosives_00", "ShockWave_00", "FireBall_00"})
        files.push_back(path + f + ".prefab");
    return files;
}
struct Boss057Seen {
    std::map<const void*, int32_t> ringFirst, ringLast;
    std::vector<std::pair<float, float>> landings;
    int32_t reports = 0;
    int32_t countAfterVolley = 0;
    int32_t mostCounted = 0;
    bool stunned = false;
} g_boss057;
void Boss057Each(cBossBehaviour& beh, cMakeMap& mm, size_t, const FightView&, int32_t frame) {
    auto& b = static_cast<cBoss057Behaviour&>(beh);
    if (frame == 0)
        g_boss057 = {};
    for (const Ref<Tovrin1::Chase::cChaseEnemy>& e : mm.GetBullets())
        if (dynamic_cast<Tovrin1::Chase::cChaseBullet0572*>(e.Get()) != nullptr) {
            g_boss057.ringFirst.emplace(e.Get(), frame);
            g_boss057.ringLast[e.Get()] = frame;
        }
    // The landing report: the flag is the behaviour's until the next attack A clears it.
    static bool lastFlag = false;
    if (frame == 0)
        lastFlag = false;
    if (b.m_BombFlag && !lastFlag) {
        ++g_boss057.reports;
        g_boss057.landings.emplace_back(b.m_BombX, b.m_BombZ);
    }
    lastFlag = b.m_BombFlag;
    // The volley outlives attack E while its fireballs fly; they all leave the count.
    g_boss057.countAfterVolley = b.m_BulletNum;
    g_boss057.mostCounted = std::max(g_boss057.mostCounted, b.m_BulletNum);
    g_boss057.stunned = g_boss057.stunned || (mm.GetBoss() != nullptr && mm.GetBoss()->m_Unconscious);
}
void Boss057Checks(const FightView& v) {
    std::vector<const SeenShot*> shells, rings, balls;
    for (const SeenShot& s : *v.seen) {
        if (s.className == "0571")
            shells.push_back(&s);
        if (s.className == "0572")
            rings.push_back(&s);
        if (s.className == "0573")
            balls.push_back(&s);
    }
    ASSERT_GE(shells.size(), 1u) << "attack A throws its explosive";
    EXPECT_EQ(g_boss057.reports, int32_t(shells.size())) << "each explosive reports its landing once";
    ASSERT_EQ(rings.size(), shells.size()) << "a ring where each explosive landed";
    for (size_t i = 0; i < rings.size(); ++i) {
        EXPECT_NEAR(rings[i]->x, g_boss057.landings[i].first, 1e-4f);
        EXPECT_NEAR(rings[i]->z, g_boss057.landings[i].second, 1e-4f);
        EXPECT_EQ(rings[i]->y, 0.0f) << "on the road";
        EXPECT_NEAR(shells[i]->x, rings[i]->x, 1e-4f) << "thrown straight along the course";
    }
    for (const auto& [ring, first] : g_boss057.ringFirst)
        EXPECT_NEAR(float(g_boss057.ringLast[ring] - first + 1) / 30.0f, 2.5f, 0.1f) << "a ring lives 2.5 s";
    ASSERT_GE(balls.size(), 2u) << "attack E's fireballs";
    EXPECT_EQ(balls.size() % 2, 0u) << "two a volley";
    EXPECT_EQ(g_boss057.mostCounted, 2) << "both fireballs of a volley counted";
    EXPECT_EQ(g_boss057.countAfterVolley, 0) << "the fireballs' count is back at 0";
    EXPECT_GT(v.calls(), 0) << "dodges graded";
}

// Boss 065 (far attacks A to F at the stage defaults; its near tables run the base's default attacks): attack B's
// three fire pillars at (0, 0, 20) (the grid of one cell at the default range 5; each listed twice on the stage, so
// its start time and life run at double rate), attack C's mark at the player,
// attack D's two charging lasers and its sweep, attack E's two passes of two ground fires each, attack F's three
// summons of type 058 (made through the enemy factory, on the course together; the attack waits until none is
// left), winds at A, C and E; the counts back at 0.
std::vector<std::string> Boss065Effects() {
    const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss017_Type001/";
    std::vector<std::string> files;
    for (const char* f :
         {"Eff_Boss017_Type001_Attack_00", "Eff_Boss017_Type001_FireHole_00", "Eff_Boss017_Type001_FireHole_01",
          "Eff_boss017_Type001_ExplosionSlash_00", "Eff_Boss017_Type001_Explosion_00",
          "Eff_Boss017_Type001_FireLaser_00", "Eff_Boss017_Type001_FireLaser_01", "Eff_Boss017_Type001_FireLaser_02",
          "Eff_Boss017_Type001_GroundFire_00", "Eff_Boss017_Type001_FirePointHole_00",
          "Eff_Boss017_Type001_FirePoint_00", "Eff_boss017_Type001_AttackMark_00",
          "Eff_Boss017_Type001_GroundFirePoint_00", "Eff_boss017_Type001_AttackWind_00"})
        files.push_back(path + f + ".prefab");
    return files;
}
struct Boss065Seen {
    int32_t lastCount = 0;
    // Attack F's summons: those entered, the most alive at once, the last frame one was alive and the last frame of
    // attack F.
    std::set<const void*> summoned;
    size_t mostAlive = 0;
    int32_t lastAlive = -1, lastInF = -1, aliveOutsideF = 0;
} g_boss065;
void Boss065Each(cBossBehaviour& beh, cMakeMap& mm, size_t, const FightView&, int32_t frame) {
    if (frame == 0)
        g_boss065 = {};
    g_boss065.lastCount = static_cast<cBoss065Behaviour&>(beh).m_BulletNum;
    size_t alive = 0;
    for (const Ref<Tovrin1::Chase::cChaseEnemy>& e : mm.get_ChaseEnemies())
        if (e != nullptr && e->m_EnemyId == 58 && e->GetObject() != nullptr) {
            ++alive;
            g_boss065.summoned.insert(e.Get());
        }
    g_boss065.mostAlive = std::max(g_boss065.mostAlive, alive);
    const bool inF = beh.m_Action == A::ACTION_ATTACK_F;
    if (alive > 0)
        g_boss065.lastAlive = frame;
    if (inF)
        g_boss065.lastInF = frame;
    else if (alive > 0)
        ++g_boss065.aliveOutsideF;
}
void Boss065Checks(const FightView& v) {
    std::map<std::string, std::vector<const SeenShot*>> by;
    for (const SeenShot& s : *v.seen)
        by[s.className].push_back(&s);
    const auto& pillars = by["0651"];
    ASSERT_GE(pillars.size(), 3u) << "attack B's three pillars";
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(pillars[i]->x, 0.0f, 1e-5f);
        EXPECT_NEAR(pillars[i]->y, 0.0f, 1e-5f);
        EXPECT_NEAR(pillars[i]->z, 20.0f, 1e-5f);
        EXPECT_EQ(pillars[i]->kind, K::BOSS_ATTACK_B);
    }
    EXPECT_GE(by["0652"].size(), 1u) << "attack C's mark";
    EXPECT_GE(by["0653"].size(), 4u) << "attack E's ground fires, two a pass";
    EXPECT_GE(by["0654"].size(), 3u) << "winds of A, C and E";
    EXPECT_EQ(g_boss065.lastCount, 0) << "every count back at 0";
    EXPECT_GT(v.calls(), 0);
    EXPECT_EQ(g_boss065.summoned.size(), 3u) << "attack F's three 058s entered";
    EXPECT_GE(g_boss065.mostAlive, 2u) << "on the course together";
    ASSERT_GE(g_boss065.lastAlive, 0);
    EXPECT_GT(g_boss065.lastInF, g_boss065.lastAlive) << "attack F waits until none is left";
    EXPECT_EQ(g_boss065.aliveOutsideF, 0) << "none outlives the attack";
}

// Boss 085 (far attacks A to F at the stage defaults; its near tables run the base's default attacks, and it is
// driven off once): attack A's fan of up to 49 rings of 5 spikes, each ring's spikes 11.25 degrees apart and one
// frame apart, spikes only inside the road's bounds; attack B's four spears falling one after another; attack C's
// four ice falls in four different columns at z 17.5; attack E's one sword burst; every count back at 0 and each
// judged attack graded; the restart pins the boss and hands the aim back.
std::vector<std::string> Boss085Effects() {
    const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss022_Type001/Eff_Boss022_Type001_";
    std::vector<std::string> files = {
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab"};
    for (const char* f : {"ColdBreath_00", "IceSword_00", "Tornado_00", "FrozenNova_00", "IceSpear_00", "IceSpear_01",
                          "IceSpear_02", "IceSpear_03", "IceFall_00", "IceSwordBurst_00"})
        files.push_back(path + f + ".prefab");
    return files;
}
struct Boss085Seen {
    int32_t mostRings = 0;
    int32_t lastCount = 0;
    int32_t mostCount = 0;
    bool pinned = false;
} g_boss085;
void Boss085Each(cBossBehaviour& beh, cMakeMap&, size_t, const FightView&, int32_t frame) {
    const auto& b = static_cast<cBoss085Behaviour&>(beh);
    if (frame == 0)
        g_boss085 = {};
    g_boss085.mostRings = std::max(g_boss085.mostRings, b.m_Rings);
    g_boss085.lastCount = b.m_BulletNum + b.m_BulletCount;
    g_boss085.mostCount = std::max(g_boss085.mostCount, b.m_BulletNum);
    if (b.m_Action == cBossBehaviour::eAction::ACTION_RESTART && b.m_ActionRunning && b.m_X == 0.5f && b.m_Z == 0)
        g_boss085.pinned = true;
}
void Boss085Checks(const FightView& v) {
    std::map<std::string, std::vector<const SeenShot*>> by;
    for (const SeenShot& s : *v.seen)
        by[s.className].push_back(&s);
    const auto& spikes = by["0851"];
    ASSERT_GE(spikes.size(), 5u) << "attack A's spikes";
    EXPECT_LE(int32_t(spikes.size()), 5 * 49 * 2) << "at most 49 rings of 5 an attack";
    EXPECT_GT(g_boss085.mostRings, 1);
    EXPECT_LE(g_boss085.mostRings, 49);
    for (const SeenShot* s : spikes) {
        EXPECT_LT(std::fabs(s->x), 2.7f) << "inside the road";
        EXPECT_GT(s->z, 5.0f);
        EXPECT_EQ(s->kind, K::BOSS_ATTACK_A);
    }
    // The first ring: five spikes one frame apart, on radius 1 around the boss.
    for (size_t i = 1; i < 5; ++i)
        EXPECT_EQ(spikes[i]->frame - spikes[i - 1]->frame, 1) << i;
    const auto& spears = by["0852"];
    ASSERT_GE(spears.size(), 4u) << "attack B's four spears";
    EXPECT_EQ(spears.size() % 4, 0u);
    const auto& falls = by["0853"];
    ASSERT_GE(falls.size(), 4u) << "attack C's four ice falls";
    std::set<float> columns;
    for (size_t i = 0; i < 4; ++i) {
        columns.insert(falls[i]->x);
        EXPECT_NEAR(falls[i]->z, 17.5f, 1e-4f);
    }
    EXPECT_EQ(columns.size(), 4u) << "four different columns";
    for (float x : columns)
        EXPECT_NEAR(std::fabs(x - std::round(x)), 0.0f, 1e-4f) << "on a column of -2 to 2";
    EXPECT_GE(by["0854"].size(), 1u) << "attack E's burst";
    EXPECT_EQ(g_boss085.lastCount, 0) << "every count back at 0";
    EXPECT_TRUE(g_boss085.pinned) << "the restart pins the boss";
    EXPECT_GT(v.calls(), 0) << "dodges graded";
}

// Bosses 047 to 054: the effects each loads (the projectiles' templates with their parts are the row's `parts`).
std::vector<std::string> WingedEffects(const std::string& folder, std::initializer_list<const char*> files) {
    std::vector<std::string> paths = {
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab"};
    for (const char* f : files)
        paths.push_back("Assets/ABResources/Chase/Effect/Enemy/Boss/" + folder + f + ".prefab");
    return paths;
}
template <class T> std::string PartPath(size_t i = 0) {
    return T::EFFPATH + T::kFiles[i];
}
// Each frame of a 047 to 054 run: the life of every live projectile of the classes asked for (first and last frame
// seen, and its course z each frame), the boss's count, and the counted projectiles listed while the race ran (the
// won stage removes the rest without letting go of their counts).
struct DrainerBeastSeen {
    std::map<const void*, std::vector<std::pair<int32_t, float>>> life;
    std::map<const void*, std::string> className;
    int32_t lastCount = 0;
    int32_t countedAtWin = 0;
    float playerOffset = 0;
} g_drainerBeast;
void DrainerBeastEach(cBossBehaviour& beh, cMakeMap& mm, int32_t frame, std::initializer_list<const char*> classes) {
    if (frame == 0)
        g_drainerBeast = {};
    g_drainerBeast.playerOffset = cMakeMap::GetPlayerOffset();
    g_drainerBeast.lastCount = beh.m_BulletNum;
    if (!mm.IsRaceStatClosing()) {
        std::set<const void*> counted;
        for (const Ref<Tovrin1::Chase::cChaseEnemy>& e : mm.GetBullets())
            if (const auto* b = dynamic_cast<const Tovrin1::Chase::cChaseBullet*>(e.Get());
                b != nullptr && b->m_Counted)
                counted.insert(b);
        g_drainerBeast.countedAtWin = int32_t(counted.size());
    }
    for (const Ref<Tovrin1::Chase::cChaseEnemy>& e : mm.GetBullets()) {
        const std::string cls = ShotClass(e);
        for (const char* c : classes)
            if (cls == c && e->GetObject() != nullptr) {
                g_drainerBeast.life[e.Get()].emplace_back(frame, e->m_Z);
                g_drainerBeast.className[e.Get()] = cls;
            }
    }
}
// The lives, in frames, of the projectiles of class `cls`.
std::vector<const std::vector<std::pair<int32_t, float>>*> Lives(const char* cls) {
    std::vector<const std::vector<std::pair<int32_t, float>>*> lives;
    for (const auto& [object, samples] : g_drainerBeast.life)
        if (g_drainerBeast.className[object] == cls)
            lives.push_back(&samples);
    return lives;
}
std::map<std::string, std::vector<const SeenShot*>> ByClass(const FightView& v) {
    std::map<std::string, std::vector<const SeenShot*>> by;
    for (const SeenShot& s : *v.seen)
        by[s.className].push_back(&s);
    return by;
}

// Boss 047 (far attacks A to F; its near tables run the base's default attacks; one drain allowed a battle): the
// course wave from 70 ahead of the player (z 90 with the player's row at 20) at 3.5, -245 a second, reaching the
// player's row after 0.2857 s, on the centre lane at height 1 with attack E's record; three feathers an attack A;
// attack B's two searchlights and one laser, its sweep graded; the swoop's mark on the road; the rush; the drain
// taken or missed; the count back at 0.
void Boss047Each(cBossBehaviour& beh, cMakeMap& mm, size_t, const FightView&, int32_t frame) {
    if (frame == 0) {
        static_cast<cBoss047Behaviour&>(beh).ATK_F_DRAIN_NUM = 1;
        cBoss047Behaviour::m_DrainNum = 0;
    }
    DrainerBeastEach(beh, mm, frame, {"0472"});
}
void Boss047Checks(const FightView& v) {
    auto by = ByClass(v);
    ASSERT_GE(by["0472"].size(), 1u) << "attack E's course wave";
    for (const SeenShot* w : by["0472"]) {
        EXPECT_EQ(w->x, 0.0f) << "from the centre lane";
        EXPECT_EQ(w->kind, K::BOSS_ATTACK_E);
    }
    EXPECT_NEAR(g_drainerBeast.playerOffset, 20.0f, 1e-4f) << "the player's row";
    for (const auto* life : Lives("0472")) {
        ASSERT_GE(life->size(), 12u);
        // Entered at 90 (70 ahead of the player's row), held in its release frame, then -245 a second.
        EXPECT_NEAR((*life)[0].second, 90.0f, 1e-3f);
        EXPECT_NEAR((*life)[1].second, 90.0f, 1e-3f) << "no move in the release frame";
        const float speed = ((*life)[1].second - (*life)[2].second) * 30.0f;
        EXPECT_NEAR(speed, 245.0f, 0.05f) << "3.5 at the course's 70 a second";
        size_t k = 1;
        while (k < life->size() && (*life)[k].second > 20.0f)
            ++k;
        ASSERT_LT(k, life->size());
        const float reach =
            (float((*life)[k].first - (*life)[1].first) - (20.0f - (*life)[k].second) / (speed / 30.0f)) / 30.0f;
        EXPECT_NEAR(reach, 0.2857f, 1e-3f) << "the player's row after 0.2857 s";
        EXPECT_NEAR(float(life->back().first - (*life)[1].first + 1) / 30.0f, 0.7857f, 1.0f / 30.0f)
            << "lives 0.7857 s";
    }
    const auto& feathers = by["0476"];
    ASSERT_GE(feathers.size(), 3u) << "attack A's feathers";
    EXPECT_EQ(feathers.size() % 3, 0u) << "three an attack";
    const int32_t calls = v.calls();
    const int32_t lasers = calls / 1000000, lights = calls / 100000 % 10;
    EXPECT_GE(lasers, 1) << "attack B's laser";
    EXPECT_EQ(lights, 2 * lasers) << "two searchlights a laser";
    EXPECT_GE(calls / 10000 % 10, 1) << "attack D's rush";
    EXPECT_GE(calls / 1000 % 10, 1) << "attack F's drain, taken or missed";
    EXPECT_GE(calls / 100 % 10, 1) << "attack A's bombs judged";
    ASSERT_GE(by["0471"].size(), 1u) << "attack C's mark";
    EXPECT_NEAR(by["0471"][0]->y, 0.1f, 1e-5f) << "the mark lies on the road";
    EXPECT_EQ(g_drainerBeast.lastCount, 0) << "the count back at 0";
}
std::vector<PartTemplate> Boss047Parts() {
    using namespace Tovrin1::Chase;
    const std::string e = cChaseBullet0476::EFFPATH + "Eff_Boss012_Type002_";
    return {{PartPath<cChaseBullet0471>(), {"animator"}}, {PartPath<cChaseBullet0472>(), {}},
            {PartPath<cChaseBullet0473>(), {}},           {PartPath<cChaseBullet0474>(), {}},
            {PartPath<cChaseBullet0475>(), {}},           {PartPath<cChaseBullet0476>(), {}},
            {e + "FarAttack1_Bomb.prefab", {"bomb"}},     {e + "Laser_00.prefab", {"bomb"}}};
}

// Boss 050 (far attacks A and B, near A and B): two tornadoes an attack A down the centre lane, TornadeNum 1, 0, 1,
// 0 (each tornado gone before the next), the wind shot of attack B with its record, the swoop's mark and its slash
// judged, the drain taken or missed; the counts back at 0.
// The values TornadeNum takes, as the frames see them (each tornado lives far longer than a frame).
std::vector<int32_t> g_tornadeTrace;
int32_t g_tornadeSeen = 0;
void Boss050Each(cBossBehaviour& beh, cMakeMap& mm, size_t, const FightView&, int32_t frame) {
    DrainerBeastEach(beh, mm, frame, {});
    const int32_t now = static_cast<cBoss050Behaviour&>(beh).get_TornadeNum();
    if (frame == 0) {
        g_tornadeTrace.clear();
        g_tornadeSeen = 0;
    }
    if (now != g_tornadeSeen)
        g_tornadeTrace.push_back(g_tornadeSeen = now);
    g_drainerBeast.lastCount = now;
}
void Boss050Checks(const FightView& v) {
    auto by = ByClass(v);
    ASSERT_GE(by["0503"].size(), 2u) << "attack A's tornadoes";
    for (const SeenShot* t : by["0503"])
        EXPECT_EQ(t->x, 0.0f);
    ASSERT_GE(by["0501"].size(), 1u) << "attack B's wind shot";
    EXPECT_EQ(by["0501"][0]->kind, K::BOSS_ATTACK_B);
    EXPECT_GE(by["0502"].size(), 1u) << "near attack A's mark";
    const int32_t calls = v.calls();
    EXPECT_GE(calls / 10000 % 10, 1) << "near attack B's drain, taken or missed";
    EXPECT_GE(calls / 1000 % 10, 1) << "the slash judged";
    EXPECT_EQ(g_drainerBeast.lastCount, 0) << "TornadeNum back at 0";
    ASSERT_GE(g_tornadeTrace.size(), 4u);
    for (size_t i = 0; i < g_tornadeTrace.size(); ++i)
        EXPECT_EQ(g_tornadeTrace[i], i % 2 == 0 ? 1 : 0) << "TornadeNum 1, 0, 1, 0: " << i;
}
std::vector<PartTemplate> Boss050Parts() {
    using namespace Tovrin1::Chase;
    return {{PartPath<cChaseBullet0501>(), {}},       {PartPath<cChaseBullet0502>(), {"animator"}},
            {PartPath<cChaseBullet0503>(), {"bomb"}}, {PartPath<cChaseBullet0504>(), {}},
            {PartPath<cChaseBullet0505>(), {}},       {PartPath<cChaseBullet0506>(), {}}};
}

// Bosses 053 and 054 (far attack A the press, B the base's; near A to C): 053's ring lives 3.0 s, 054's four rocks
// fall in four different columns at z 17.5; the close combat's rams run and leave the steering straight; the press
// and the judgements; the counts back at 0.
float g_beastSteer = 0;
template <class B> void BeastEach(cBossBehaviour& beh, cMakeMap& mm, size_t, const FightView&, int32_t frame) {
    DrainerBeastEach(beh, mm, frame, {"0531", "0541"});
    g_beastSteer = static_cast<B&>(beh).m_SteerTurn;
}
void BeastChecks(const FightView& v, float steer) {
    const int32_t calls = v.calls();
    EXPECT_GE(calls % 1000, 1) << "judged";
    EXPECT_EQ(steer, 0.0f) << "the steering straight after the rams";
    EXPECT_EQ(g_drainerBeast.lastCount, g_drainerBeast.countedAtWin)
        << "the count back to the projectiles still flying at the win";
}
void Boss053Checks(const FightView& v) {
    const auto lives = Lives("0531");
    ASSERT_GE(lives.size(), 1u) << "near attack A's ring";
    for (const auto* life : lives)
        EXPECT_NEAR(float(life->back().first - life->front().first + 1) / 30.0f, 3.0f, 0.1f) << "a ring lives 3.0 s";
    const int32_t calls = v.calls();
    EXPECT_GE(calls / 100000, 1) << "the close combat's rams";
    EXPECT_GE(calls / 10000 % 10, 1) << "the press";
    BeastChecks(v, g_beastSteer);
}
void Boss054Checks(const FightView& v) {
    auto by = ByClass(v);
    const auto& rocks = by["0543"];
    ASSERT_GE(rocks.size(), 4u) << "near attack A's rocks";
    std::set<float> columns;
    for (size_t i = 0; i < 4; ++i) {
        columns.insert(rocks[i]->x);
        EXPECT_NEAR(rocks[i]->z, 17.5f, 1e-4f);
    }
    EXPECT_EQ(columns.size(), 4u) << "four different columns";
    EXPECT_GE(Lives("0541").size(), 1u) << "the ring shows";
    const int32_t calls = v.calls();
    EXPECT_GE(calls / 10000 % 10, 1) << "the close combat's rams";
    BeastChecks(v, g_beastSteer);
}
std::vector<PartTemplate> Boss053Parts() {
    using namespace Tovrin1::Chase;
    return {{PartPath<cChaseBullet0531>(0), {"anim"}},
            {PartPath<cChaseBullet0531>(1), {}},
            {PartPath<cChaseBullet0532>(), {"bomb"}}};
}
std::vector<PartTemplate> Boss054Parts() {
    using namespace Tovrin1::Chase;
    return {{PartPath<cChaseBullet0541>(0), {"anim"}},
            {PartPath<cChaseBullet0542>(), {"bomb"}},
            {PartPath<cChaseBullet0543>(), {"bomb", "rock"}}};
}

// The rows: name, boss, test projectile classes, golden, print calls, director free during attacks, flyer effects,
// near attack C, restart, per-frame checks, final checks.
INSTANTIATE_TEST_SUITE_P(
    Bosses, BossTraceTest,
    ::testing::Values(
        // clang-format off
        TraceRow{"Boss001", 1, Classes(cBoss001Behaviour::BULLET_CLASSES), "boss001.trace", false, false, {}, true,
                 false, nullptr, Boss001Checks},
        TraceRow{"Boss002", 2, Classes(cBoss002Behaviour::BULLET_CLASSES), "boss002.trace", true, true, {}, true,
                 false, Boss002Each, Boss002Checks},
        TraceRow{"Boss003", 3, {}, "boss003.trace", true, true, Boss003Effects(), false, false, nullptr,
                 Boss003Checks},
        TraceRow{"Boss004", 4, {}, "boss004.trace", true, true, Boss004Effects(), false, false, Boss004Each,
                 Boss004Checks, true},
        TraceRow{"Boss005", 5, {}, "boss005.trace", true, true, TankEffects(), false, false, nullptr,
                 Boss005Checks},
        TraceRow{"Boss006", 6, {}, "boss006.trace", true, true, TankEffects(), false, false, nullptr,
                 Boss006Checks, false, false},
        TraceRow{"Boss007", 7, {}, "boss007.trace", false, true, Boss007Effects(), false, false, nullptr,
                 Boss007Checks},
        TraceRow{"Boss008", 8, {}, "boss008.trace", true, true, Boss008Effects(), false, true, nullptr,
                 Boss008Checks},
        TraceRow{"Boss009", 9, {}, "boss009.trace", true, true, Boss009Effects(), false, true, nullptr,
                 Boss009Checks},
        TraceRow{"Boss010", 10, {}, "boss010.trace", true, true, RobotEffects(), false, true,
                 RobotEach<cBoss010Behaviour>, RobotChecks<cBoss010Behaviour>, false, true,
                 {K::BOSS_ATTACK_A, K::BOSS_ATTACK_B, K::BOSS_ATTACK_C, K::BOSS_ATTACK_D}},
        TraceRow{"Boss011", 11, {}, "boss011.trace", true, true, RobotEffects(), false, false,
                 RobotEach<cBoss011Behaviour>, RobotChecks<cBoss011Behaviour>, false, true,
                 {K::BOSS_ATTACK_A, K::BOSS_ATTACK_B, K::BOSS_ATTACK_C, K::BOSS_ATTACK_D}},
        TraceRow{"Boss012", 12, {}, "boss012.trace", true, true, Boss012Effects(), true, true, nullptr,
                 Boss012Checks, false, true, {K::BOSS_ATTACK_A, K::BOSS_ATTACK_B, K::BOSS_ATTACK_C}},
        TraceRow{"Boss013", 13, {}, "boss013.trace", true, true, Boss013Effects(), true, true, nullptr,
                 Boss013Checks, false, true, {K::BOSS_ATTACK_A, K::BOSS_ATTACK_B}, true},
        TraceRow{"Boss015", 15, {}, "boss015.trace", true, true, Boss015Effects(), false, true, Boss015Each,
                 Boss015Checks, false, true,
                 {K::BOSS_ATTACK_A, K::BOSS_ATTACK_B, K::BOSS_ATTACK_C, K::BOSS_ATTACK_E, K::BOSS_ATTACK_G}},
        TraceRow{"Boss014", 14, {}, "boss014.trace", false, true, {"none"}, false, true, nullptr, Boss014Checks},
        // Bosses 019 to 032.
        TraceRow{"Boss019", 19, {}, "boss019.trace", true, true, Boss019Effects(), false, false, Boss019Each,
                 Boss019Checks, false, false},
        TraceRow{"Boss021", 21, {}, "boss021.trace", true, true, Boss021Effects(), true, false, Boss021Each,
                 Boss021Checks, false, true, {}, false, true,
                 [](cBossBehaviour& b) {
                     const auto& b21 = static_cast<cBoss021Behaviour&>(b);
                     return b21.m_HeliStarted == b21.m_HeliEnded;
                 }},
        TraceRow{"Boss022", 22, {}, "boss022.trace", true, true, Boss022Effects(), true, false, Boss022Each,
                 Boss022Checks, false, true, {}, false, true},
        TraceRow{"Boss023", 23, {}, "boss023.trace", true, true, Boss023Effects(), false, true, Boss023Each,
                 Boss023Checks},
        TraceRow{"Boss017", 17, {}, "boss017.trace", true, true, Boss017Effects(), false, true, Boss017Each,
                 Boss017Checks, false, true, {K::BOSS_ATTACK_A, K::BOSS_ATTACK_B, K::BOSS_ATTACK_E, K::BOSS_ATTACK_C,
                 K::BOSS_ATTACK_D}},
        // Without its controller the drone's body never runs again after a restart, and with it the fight's pacing
        // of this row no longer reaches every attack: it is not driven off (017's row runs the same restart).
        TraceRow{"Boss018", 18, {}, "boss018.trace", true, true, Boss018Effects(), false, false, Boss018Each,
                 Boss018Checks, false, true, {K::BOSS_ATTACK_A, K::BOSS_ATTACK_B, K::BOSS_ATTACK_C, K::BOSS_ATTACK_E,
                 K::BOSS_ATTACK_F, K::BOSS_ATTACK_D}},
        TraceRow{"Boss032", 32, {}, "boss032.trace", true, true, Boss032Effects(), false, true, Boss032Each,
                 Boss032Checks, false, true, {K::BOSS_ATTACK_A, K::BOSS_ATTACK_B, K::BOSS_ATTACK_E, K::BOSS_ATTACK_F,
                 K::BOSS_ATTACK_C, K::BOSS_ATTACK_D}},
        TraceRow{"Boss020", 20, {}, "boss020.trace", true, true, Boss020Effects(), false, true, nullptr,
                 Boss020Checks},
        // Bosses 047 to 085.
        TraceRow{"Boss047", 47, {}, "boss047.trace", true, true,
                 WingedEffects("Boss012_Type002/", {"Eff_Boss012_Type002_Drain_Get_00",
                 "Eff_Boss012_Type002_NearAttack1_Wind_00", "Eff_Boss012_Type002_NearAttack1_Slash_00",
                 "Eff_Boss012_Type002_FarAttack1_Wind_00", "Eff_Boss012_Type002_NearRushAttack_00",
                 "Eff_Boss012_Type002_SearchLight_00", "Eff_Boss012_Type002_SearchLight_01"}), false, false,
                 Boss047Each, Boss047Checks, false, true,
                 {K::BOSS_ATTACK_A, K::BOSS_ATTACK_B, K::BOSS_ATTACK_C, K::BOSS_ATTACK_D, K::BOSS_ATTACK_E,
                  K::BOSS_ATTACK_F}, false, false, nullptr, Boss047Parts},
        TraceRow{"Boss050", 50, {}, "boss050.trace", true, true,
                 WingedEffects("Boss013_Type002/", {"Eff_Boss013_Type002_Drain_get_00",
                 "Eff_boss013_Type002_NearAttack1_wind_00", "Eff_boss013_Type002_NearAttack1_Slash_00"}), false,
                 false, Boss050Each, Boss050Checks, false, true, {}, false, false, nullptr, Boss050Parts},
        TraceRow{"Boss053", 53, {}, "boss053.trace", true, true,
                 WingedEffects("Boss014_Type001/", {"Eff_Boss014_Type001_HeadAttack_00",
                 "Eff_Boss014_Type001_HeadAttack_01", "Eff_Boss014_Type001_SidePress_L_00",
                 "Eff_Boss014_Type001_SidePress_R_00", "Eff_Boss014_Type001_Counter_00"}), true, false,
                 BeastEach<cBoss053Behaviour>, Boss053Checks, false, true, {}, false, false, nullptr, Boss053Parts},
        TraceRow{"Boss054", 54, {}, "boss054.trace", true, true,
                 WingedEffects("Boss014_Type002/", {"Eff_Boss014_Type002_HeadAttack_00",
                 "Eff_Boss014_Type002_HeadAttack_01", "Eff_Boss014_Type002_SidePress_L_00",
                 "Eff_Boss014_Type002_SidePress_R_00", "Eff_Boss014_Type002_Counter_00"}), true, false,
                 BeastEach<cBoss054Behaviour>, Boss054Checks, false, true, {}, false, false, nullptr, Boss054Parts},
        TraceRow{"Boss057", 57, {}, "boss057.trace", true, true, Boss057Effects(), false, false, Boss057Each,
                 Boss057Checks, false, true,
                 {K::BOSS_ATTACK_A, K::BOSS_ATTACK_B, K::BOSS_ATTACK_C, K::BOSS_ATTACK_D, K::BOSS_ATTACK_E}},
        TraceRow{"Boss065", 65, {}, "boss065.trace", true, true, Boss065Effects(), false, false, Boss065Each,
                 Boss065Checks, false, true,
                 {K::BOSS_ATTACK_A, K::BOSS_ATTACK_B, K::BOSS_ATTACK_C, K::BOSS_ATTACK_D, K::BOSS_ATTACK_E,
                  K::BOSS_ATTACK_F}},
        TraceRow{"Boss085", 85, {}, "boss085.trace", true, true, Boss085Effects(), false, true, Boss085Each,
                 Boss085Checks, false, true,
                 {K::BOSS_ATTACK_A, K::BOSS_ATTACK_B, K::BOSS_ATTACK_C, K::BOSS_ATTACK_D, K::BOSS_ATTACK_E,
                  K::BOSS_ATTACK_F}},
        TraceRow{"Boss031", 31, {}, "boss031.trace", true, true, Boss031Effects(), false, true, Boss031Each,
                 Boss031Checks, false, true, {K::BOSS_ATTACK_A, K::BOSS_ATTACK_B, K::BOSS_ATTACK_C}},
        TraceRow{"Boss024", 24, {}, "boss024.trace", true, true, Boss024Effects(), false, true,
                 WingedEach<cBoss024Behaviour>, Boss024Checks},
        TraceRow{"Boss025", 25, {}, "boss025.trace", true, true, Boss025Effects(), true, false,
                 WingedEach<cBoss025Behaviour>, Boss025Checks} // clang-format on
        ),
    [](const ::testing::TestParamInfo<TraceRow>& info) { return std::string(info.param.name); });

} // namespace BossTests
