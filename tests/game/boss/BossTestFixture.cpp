/*
 * Builds small boss prefabs, effect prefabs and recording shots in code, so that a boss can run in
 * a test stage without its shipped content. A test sets the fixture's fields such as bossNumber
 * first, registers what its boss needs, then calls StartBossStage, which registers the rider
 * bosses itself and leaves the other bosses' prefab to an earlier RegisterFlyerPrefab. From then
 * on the stage is reached through mm, with helpers to hold the boss at a distance and to strike
 * it. Much of the state is static (loaded templates, shot makers, boss tables, stage parameters),
 * so SetUp and TearDown clear what the boss classes hold around each test.
 */
#include "tests/game/boss/BossTestFixture.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBoss001Behaviour.h"
#include "game/boss/cChaseBoss001.h"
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
#include "game/boss/types/cChaseBoss002.h"
#include "game/boss/types/cChaseBoss003.h"
#include "game/boss/types/cChaseBoss004.h"
#include "game/boss/types/cChaseBoss005.h"
#include "game/boss/types/cChaseBoss006.h"
#include "game/boss/types/cChaseBoss007.h"
#include "game/boss/types/cChaseBoss008.h"
#include "game/boss/types/cChaseBoss009.h"
#include "game/boss/types/cChaseBoss010.h"
#include "game/boss/types/cChaseBossBikeTypes.h"
#include "game/boss/types/cChaseBossPlainTypes.h"
#include "game/chase/bullet/cChaseBulletBoss004.h"
#include "game/chase/bullet/cChaseBulletBoss005.h"
#include "game/chase/bullet/cChaseBulletBoss007.h"
#include "game/chase/bullet/cChaseBulletBoss009.h"
#include "game/chase/bullet/cChaseBulletBoss020.h"
#include "game/chase/bullet/cChaseBulletBoss057.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/player/cPlayerBehaviour.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseShadow.h"
#include "game/chase/runtime/eItemKind.h"
#include "game/chase/stage/cChaseStageParams.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/Eff_EnemyFade2.h"
#include "game/effects/FallingEffects.h"
#include "game/sys/cResources.h"

#include <cstdio>
#include <string>

namespace BossTests {

using TavroEngine::GameObject;
using Tovrin1::Chase::cChaseBoss001;
using Tovrin1::Chase::cChaseEnemy;

namespace {

// A null parent leaves the object at the root of the scene, which is how RegisterBossPrefab makes
// a prefab's own root. Local positions set on the result are therefore relative to the parent
// given here.
Obj<GameObject> Node(const Obj<GameObject>& parent, const char16_t* name) {
    const Obj<GameObject> o = GameObject::Create(name);
    if (parent != nullptr)
        o->transform()->set_parent(parent->transform());
    return o;
}

// Returns the object so that the caller can finish it: the bodies are put on the enemy hit layer,
// and the press volume of bosses 053 and 054 has its collider switched off.
Obj<GameObject> Collision(const Obj<GameObject>& parent, const char16_t* name) {
    const Obj<GameObject> o = Node(parent, name);
    o->AddComponent<TavroEngine::BoxCollider>();
    o->AddComponent<cChaseCollision>();
    return o;
}

// A renderer with a material of its own, as a prefab's has (a renderer without one would take the engine's
// default material, which the engine's shut-down does not expect to find in use).
void Renderer(const Obj<GameObject>& o) {
    o->AddComponent<TavroEngine::MeshRenderer>()->set_sharedMaterial(TavroEngine::Material::Create(
        System::String(u"Shader \"Test/Boss\" { Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) } "
                       u"SubShader { Pass { Color [_Color] } } }")));
}

// Covers far more than the flyers: every boss class the fixture can build except 001 and 002,
// which SetUp and TearDown unload themselves. What a class has loaded is held statically and would
// outlive the test, so a boss class newly added to the prefab builders needs its unload call here
// as well.
void UnloadFlyers() {
    Tovrin1::Chase::cChaseBoss003::unload();
    cBoss003Behaviour::unload();
    Tovrin1::Chase::cChaseBoss004::unload();
    cBoss004Behaviour::unload();
    Tovrin1::Chase::cChaseBoss005::unload();
    cBoss005Behaviour::unload();
    Tovrin1::Chase::cChaseBoss006::unload();
    cBoss006Behaviour::unload();
    Tovrin1::Chase::cChaseBoss007::unload();
    cBoss007Behaviour::unload();
    Tovrin1::Chase::cChaseBullet0071::unload();
    Tovrin1::Chase::cChaseBullet0072::unload();
    Tovrin1::Chase::cChaseBullet0073::unload();
    Tovrin1::Chase::cChaseBoss008::unload();
    cBoss008Behaviour::unload();
    Tovrin1::Chase::cChaseBullet0081::unload();
    Tovrin1::Chase::cChaseBullet0082::unload();
    Tovrin1::Chase::cChaseBullet0083::unload();
    Tovrin1::Chase::cChaseBullet0084::unload();
    Tovrin1::Chase::cChaseBullet0085::unload();
    Tovrin1::Chase::cChaseBoss009::unload();
    cBoss009Behaviour::unload();
    Tovrin1::Chase::cChaseBullet0091::unload();
    Tovrin1::Chase::cChaseBullet0092::unload();
    Tovrin1::Chase::cChaseBullet0093::unload();
    Tovrin1::Chase::cChaseBullet0094::unload();
    // The robots, behemoths, runner and demon: a test that brought one without its templates leaves none loaded for
    // the next.
    cBoss010Behaviour::unload();
    cBoss011Behaviour::unload();
    cBoss012Behaviour::unload();
    cBoss013Behaviour::unload();
    cBoss014Behaviour::unload();
    cBoss015Behaviour::unload();
    // Bosses 019 to 032.
    Tovrin1::Chase::cChaseBoss019::unload();
    cBoss019Behaviour::unload();
    Tovrin1::Chase::cChaseBoss021::unload();
    cBoss021Behaviour::unload();
    Tovrin1::Chase::cChaseBoss020::unload();
    cBoss020Behaviour::unload();
    Tovrin1::Chase::cChaseBullet0201::unload();
    Tovrin1::Chase::cChaseBullet0202::unload();
    Tovrin1::Chase::cChaseBullet0203::unload();
    Tovrin1::Chase::cChaseBullet0204::unload();
    Tovrin1::Chase::cChaseBoss022::unload();
    cBoss022Behaviour::unload();
    Tovrin1::Chase::cChaseBoss023::unload();
    cBoss023Behaviour::unload();
    cBoss024Behaviour::unload();
    cBoss025Behaviour::unload();
    cBoss031Behaviour::unload();
    // Bosses 047 to 085.
    cBoss047Behaviour::unload();
    cBoss050Behaviour::unload();
    cBoss053Behaviour::unload();
    cBoss054Behaviour::unload();
    Tovrin1::Chase::cChaseBoss057::unload();
    cBoss057Behaviour::unload();
    Tovrin1::Chase::cChaseBoss085::unload();
    cBoss085Behaviour::unload();
    Tovrin1::Chase::cChaseBoss065::unload();
    cBoss065Behaviour::unload();
    Tovrin1::Chase::cChaseBoss032::unload();
    cBoss032Behaviour::unload();
    cBoss017Behaviour::unload();
    Tovrin1::Chase::cChaseBoss018::unload();
    cBoss018Behaviour::unload();
}

} // namespace

// The base stage is set up first. The unloading does not look at bossNumber, because a test body
// picks its boss only after SetUp has run, and because the previous test may have used another
// boss.
void BossTest::SetUp() {
    ChaseStageTest::SetUp();
    cChaseBoss001::unload();
    cBoss001Behaviour::unload();
    Tovrin1::Chase::cChaseBoss002::unload();
    cBoss002Behaviour::unload();
    UnloadFlyers();
    cBossBehaviour::unloadCommon();
    cBossShots::Clear();
    mbChaseBossAI::ResetParameter();
    shots.clear();
}

// Releases the boss side before the base class takes the stage down. The shot makers go first:
// those from RegisterTestShots hold a pointer to this fixture and must not stay registered once it
// is destroyed.
void BossTest::TearDown() {
    cBossShots::Clear();
    cChaseBoss001::unload();
    cBoss001Behaviour::unload();
    Tovrin1::Chase::cChaseBoss002::unload();
    cBoss002Behaviour::unload();
    UnloadFlyers();
    cBossBehaviour::unloadCommon();
    // Tests assign their own phase tables to this static, as the restart test does with its
    // moves-only table; left in place, they would drive the next test's boss.
    cChaseBossEntry::_data = nullptr;
    ChaseStageTest::TearDown();
}

// Prefab for the bosses made of a rider and a bike: 001 to 004, 019, 021 and 057. It reads
// bossNumber and frontTire when called, so both must be set before StartBossStage, which calls it.
void BossTest::RegisterBossPrefab() {
    std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> assets;
    // Bosses 003 and 004 have a second prefab for the copies of their split.
    for (int copy = 0; copy < (bossNumber == 3 || bossNumber == 4 ? 2 : 1); ++copy) {
        // Boss 3 gives "boss003" on the first pass and "boss003B" on the second; the same text
        // names the root object and the asset path below, so the two stay in step.
        char rootName[16];
        std::snprintf(rootName, sizeof rootName, "boss%03d%s", int(bossNumber), copy ? "B" : "");
        // The temporary string lives until the end of this statement, so the pointer from Data()
        // is valid throughout the call; keeping that pointer in a variable for later use would
        // leave it dangling.
        const Obj<GameObject> root = Node(nullptr, System::String(rootName).Data());
        const Obj<GameObject> control = Node(root, u"control_boss");
        if (bossNumber == 3) {
            const Obj<cBoss003Behaviour> b = control->AddComponent<cBoss003Behaviour>();
            // The same frontTire text names the tyre node made under the bike's body further down.
            // The behaviour's field and the node have to agree for a search by that name to
            // succeed.
            b->FRONT_TIRE = System::String(frontTire.c_str());
            // The apex of each bomb of far attack B: the prefab's data, five bombs.
            b->ATK_B_EF_TOP = MakeRef<System::Array<float>>(std::initializer_list<float>{3.0f, 3.5f, 4.0f, 4.5f, 5.0f});
        } else if (bossNumber == 4)
            control->AddComponent<cBoss004Behaviour>()->FRONT_TIRE = System::String(frontTire.c_str());
        else if (bossNumber == 19) // bosses 019 to 032
            control->AddComponent<cBoss019Behaviour>();
        else if (bossNumber == 21)
            control->AddComponent<cBoss021Behaviour>();
        else if (bossNumber == 57) // bosses 047 to 085
            control->AddComponent<cBoss057Behaviour>();
        else if (bossNumber == 2)
            control->AddComponent<cBoss002Behaviour>()->FRONT_TIRE = System::String(frontTire.c_str());
        else
            control->AddComponent<cBoss001Behaviour>()->FRONT_TIRE = System::String(frontTire.c_str());
        // The body the player's weapon touches: on the enemy layer, where the collision dispatch takes weapon hits.
        Collision(control, u"bodycollision")->set_layer(cMakeMap::LAYER_HIT_ENEMY);
        // Rider and bike each get an animator and a cPlayerBehaviour; m_IsHuman, set on the rider
        // alone, is what tells the two apart. The single-bodied bosses have one animator on the
        // control object instead.
        const Obj<GameObject> rider = Node(control, u"rider");
        rider->AddComponent<TavroEngine::Animator>();
        rider->AddComponent<cPlayerBehaviour>()->m_IsHuman = true;
        const Obj<GameObject> hand = Node(rider, u"RightHand");
        hand->transform()->set_localPosition(TavroEngine::Vector3(0.3f, 1.2f, 0.3f));
        const Obj<GameObject> bike = Node(control, u"bike");
        bike->AddComponent<TavroEngine::Animator>();
        bike->AddComponent<cPlayerBehaviour>();
        // Boss 002's bike body has a node name of its own; the other riders share one. Tyres and
        // muzzle hang below this node, so a wrong name here would hide them from a lookup by path.
        const Obj<GameObject> body = Node(bike, bossNumber == 2 ? u"bi_002_005_body" : u"bi_002_004_body");
        Node(body, frontTire.c_str());
        Node(body, u"rear_tire");
        Node(body, u"muzzle")->transform()->set_localPosition(TavroEngine::Vector3(0, 1.5f, 1));
        // Boss 057's gun hand: its muzzle marker in front of the hand, its up axis pointing back at the player.
        if (bossNumber == 57) {
            // The marker is a child of the hand, so its offset adds to the hand's: (0.3, 1.2, 0.3)
            // plus (0, 0, -0.5) puts it at (0.3, 1.2, -0.2) relative to the rider. The -90 degree
            // turn about X is what lays its up axis along -Z.
            const Obj<GameObject> mp = Node(hand, u"MuzzlePos");
            mp->transform()->set_localPosition(TavroEngine::Vector3(0, 0, -0.5f));
            mp->transform()->set_localRotation(TavroEngine::Quaternion::Euler(-90.0f, 0, 0));
        }
        Node(control, u"emitter");
        Node(control, u"signal");
        Node(control, u"effect")->transform()->set_localPosition(TavroEngine::Vector3(0, 1.0f, 0.5f));
        const Obj<GameObject> model = Node(control, u"model");
        Renderer(model);
        model->AddComponent<Eff_EnemyFade2>();
        const Obj<GameObject> shadow = Node(root, u"shadow");
        shadow->AddComponent<cChaseShadow>();
        Renderer(Node(shadow, u"shadowMesh"));
        Collision(bike, u"bikecollisionU");
        Collision(bike, u"bikecollisionD");
        // The template is itself an object in the test scene, so it is parked 2000 units down,
        // away from the action. Moving the root last carries the whole finished tree along.
        root->transform()->set_position(TavroEngine::Vector3(0, -2000, 0));
        assets.emplace_back(std::string("Assets/ABResources/Chase/Boss/") + rootName + ".prefab", root);
    }
    // One call registers everything collected, so for bosses 003 and 004 the main body and the
    // split copy become available together.
    Tovrin1::Sys::cResources::RegistLoadedAssets("test_boss", assets);
}

// Effect prefabs for tests whose boss prefab comes from RegisterBossPrefab, which takes no effect
// list. Each gets a bare control object with "bomb" and "col" nodes below it, enough for lookups
// by name, without renderers or colliders.
void BossTest::RegisterEffects(const std::vector<std::string>& effects) {
    std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> assets;
    for (const std::string& path : effects) {
        // The object is named after the last part of the path: "a/b/Eff.prefab" gives
        // "Eff.prefab". A path with no slash is kept whole, since rfind returns npos and adding 1
        // wraps it round to 0.
        const Obj<GameObject> e = GameObject::Create(System::String(path.substr(path.rfind('/') + 1).c_str()));
        const Obj<GameObject> c = Node(e, u"control");
        Node(c, u"bomb");
        Node(c, u"col");
        // Boss 021's helicopter carries its muzzles, hull and animator; its pyramid its three stages.
        if (path.ends_with("_Heli.prefab")) {
            // The animator sits on the effect's root, while the muzzles and the hull hang on the
            // control object below it.
            e->AddComponent<TavroEngine::Animator>();
            Node(c, u"muzzleR1")->transform()->set_localPosition(TavroEngine::Vector3(1.0f, 3.0f, 2.0f));
            Node(c, u"muzzleL1")->transform()->set_localPosition(TavroEngine::Vector3(-1.0f, 3.0f, 2.0f));
            Node(c, u"body")->transform()->set_localPosition(TavroEngine::Vector3(0, 3.0f, 0));
        }
        if (path.ends_with("_Pyramid_00.prefab"))
            for (const char16_t* part : {u"Eff_Boss010_Type001_Pyramid_00_start",
                                         u"Eff_Boss010_Type001_Pyramid_01_loop", u"Eff_Boss010_Type001_Pyramid_02_end"})
                Node(c, part);
        e->transform()->set_position(TavroEngine::Vector3(0, -2000, 0));
        assets.emplace_back(path, e);
    }
    // Registered under a name different from the "test_boss" of the boss prefabs, as a rider test
    // has both sets in use.
    Tovrin1::Sys::cResources::RegistLoadedAssets("test_boss_effects", assets);
}

// Prefab for the bosses with a single animated body, flyers or not, along with the effects the
// test names. A test must call it after setting bossNumber and missingParts and before
// StartBossStage, which builds nothing for these bosses.
void BossTest::RegisterFlyerPrefab(const std::vector<std::string>& effects) {
    char name[16];
    std::snprintf(name, sizeof name, "boss%03d", int(bossNumber));
    const Obj<GameObject> root = GameObject::Create(System::String(name));
    const Obj<GameObject> control = Node(root, u"control_boss");
    control->AddComponent<TavroEngine::Animator>();
    // The number alone picks the behaviour, and the branches are not in numerical order. A number
    // with no branch gets a control object without a behaviour, so a new boss has to be added
    // here, and in the emitter choice below if its emitter is not called "Hips".
    if (bossNumber == 5)
        control->AddComponent<cBoss005Behaviour>();
    else if (bossNumber == 6)
        control->AddComponent<cBoss006Behaviour>();
    else if (bossNumber == 7)
        control->AddComponent<cBoss007Behaviour>();
    else if (bossNumber == 8)
        control->AddComponent<cBoss008Behaviour>();
    else if (bossNumber == 9)
        control->AddComponent<cBoss009Behaviour>();
    else if (bossNumber == 10)
        control->AddComponent<cBoss010Behaviour>();
    else if (bossNumber == 11)
        control->AddComponent<cBoss011Behaviour>();
    else if (bossNumber == 14)
        control->AddComponent<cBoss014Behaviour>();
    else if (bossNumber == 12)
        control->AddComponent<cBoss012Behaviour>();
    else if (bossNumber == 13)
        control->AddComponent<cBoss013Behaviour>();
    else if (bossNumber == 15)
        control->AddComponent<cBoss015Behaviour>();
    // Bosses 019 to 032.
    else if (bossNumber == 20)
        control->AddComponent<cBoss020Behaviour>();
    else if (bossNumber == 22)
        control->AddComponent<cBoss022Behaviour>();
    else if (bossNumber == 23)
        // Its far attack B's holds long enough for the pillars (the shipped 1.3 s never reach them).
        control->AddComponent<cBoss023Behaviour>()->ATK_B_WAIT2 = 4.0f;
    else if (bossNumber == 47)
        control->AddComponent<cBoss047Behaviour>();
    else if (bossNumber == 50)
        control->AddComponent<cBoss050Behaviour>();
    // Bosses 053 and 054: the press's hit volume is the control object's "bomb" collision, off until armed.
    else if (bossNumber == 53 || bossNumber == 54) {
        if (bossNumber == 53)
            control->AddComponent<cBoss053Behaviour>();
        else
            control->AddComponent<cBoss054Behaviour>();
        // Looking the collider up by its base type finds the box that Collision has just added.
        // Only the collider is disabled; the object and its cChaseCollision stay active.
        Collision(control, u"bomb")->GetComponent<TavroEngine::Collider>()->set_enabled(false);
    } else if (bossNumber == 65) { // bosses 057 to 085
        control->AddComponent<cBoss065Behaviour>();
        Node(control, u"headPos")->transform()->set_localPosition(TavroEngine::Vector3(0, 2.0f, 0.8f));
    } else if (bossNumber == 85) {
        control->AddComponent<cBoss085Behaviour>();
        // The two hand points mirror each other across the body at x 0.5 and -0.5, so a test can
        // tell from the side which one a shot left from.
        Node(control, u"RightHand")->transform()->set_localPosition(TavroEngine::Vector3(0.5f, 1.4f, 0.3f));
        Node(control, u"handPos")->transform()->set_localPosition(TavroEngine::Vector3(-0.5f, 1.4f, 0.3f));
    } else if (bossNumber == 32)
        control->AddComponent<cBoss032Behaviour>();
    else if (bossNumber == 17)
        control->AddComponent<cBoss017Behaviour>();
    else if (bossNumber == 18) {
        // Its four anchors: the belly, the two hands (their midpoint the muzzle of attacks B, C and E), the muzzle.
        control->AddComponent<cBoss018Behaviour>();
        // The hands average to (0, 1.6, 0.6), while the muzzle is at (0, 1.8, 1.2). The two firing
        // points differ in height and depth, so using one for the other shows in a shot's
        // position.
        const struct {
            const char16_t* name;
            TavroEngine::Vector3 at;
        } anchors[] = {{u"posBelly", {0, 1.0f, 0}},
                       {u"posHandR", {-0.8f, 1.6f, 0.6f}},
                       {u"posHandL", {0.8f, 1.6f, 0.6f}},
                       {u"Muzzle", {0, 1.8f, 1.2f}}};
        for (const auto& a : anchors)
            Node(control, a.name)->transform()->set_localPosition(a.at);
    } else if (bossNumber == 24)
        control->AddComponent<cBoss024Behaviour>();
    else if (bossNumber == 25)
        control->AddComponent<cBoss025Behaviour>();
    else if (bossNumber == 31)
        // Its far attack B's hold long enough for the tornado (the shipped 1.3 s never reach it).
        control->AddComponent<cBoss031Behaviour>()->ATK_B_WAIT2 = 4.0f;
    // ArmSword finds the body by this exact name, and the enemy layer is what lets the dispatch
    // accept a weapon hit, so a change to either stops Strike from telling.
    Collision(control, u"bodycollision")->set_layer(cMakeMap::LAYER_HIT_ENEMY);
    // The emitter is "Hips" on the flyers, "hip" on boss 009, whose tail and hands carry its fire points, "body" on
    // the tanks, whose batteries, tyre-smoke place and support-machine holes are parts of their own.
    const bool tank = bossNumber == 5 || bossNumber == 6;
    const bool scorpion = bossNumber == 9 || bossNumber == 20;
    // The first condition that holds wins, and every number not listed, such as 7 or 47, gets
    // "Hips". Bosses 009, 020 and 022 use "hip" and boss 065 "Hip": the names differ only in a
    // capital or a final s, so keep the spelling exact.
    const Obj<GameObject> hips =
        Node(control, scorpion || bossNumber == 22                                                   ? u"hip"
                      : tank                                                                         ? u"body"
                      : bossNumber == 14 || bossNumber == 12 || bossNumber == 13 || bossNumber == 32 ? u"Emitter"
                      : bossNumber == 65                                                             ? u"Hip"
                                                                                                     : u"Hips");
    if (tank) {
        Node(control, u"Battery_B")->transform()->set_localPosition(TavroEngine::Vector3(0.6f, 2.0f, -0.5f));
        Node(control, u"Battery_C")->transform()->set_localPosition(TavroEngine::Vector3(0, 2.2f, 1.0f));
        Node(control, u"shadowB");
        Node(control, u"SMHole1");
        Node(control, u"SMHole9");
    }
    // The scorpions' tail and hands below are placed relative to this height: the tail's (0, 1.0,
    // -1.5) comes out at (0, 2.5, -1.5) from the control object.
    hips->transform()->set_localPosition(TavroEngine::Vector3(0, 1.5f, 0));
    if (scorpion) {
        Node(hips, bossNumber == 9 ? u"tail_A" : u"tail1")
            ->transform()
            ->set_localPosition(TavroEngine::Vector3(0, 1.0f, -1.5f));
        Node(hips, u"L_hand")->transform()->set_localPosition(TavroEngine::Vector3(0.8f, 0, 1.0f));
        Node(hips, u"R_hand")->transform()->set_localPosition(TavroEngine::Vector3(-0.8f, 0, 1.0f));
    }
    Node(control, u"signal");
    const Obj<GameObject> model = Node(control, u"model");
    Renderer(model);
    model->AddComponent<Eff_EnemyFade2>();
    const Obj<GameObject> shadow = Node(root, u"shadow");
    shadow->AddComponent<cChaseShadow>();
    Renderer(Node(shadow, u"shadowMesh"));
    root->transform()->set_position(TavroEngine::Vector3(0, -2000, 0));
    // The renaming runs after the last part has been added, since a part made later would escape
    // it. Passing true takes in inactive parts too.
    const auto parts = root->GetComponentsInChildren<TavroEngine::Transform>(true);
    // A part is hidden by changing its name, not by destroying it, so its components and children
    // stay in the tree and only a lookup by name fails. With missingParts {"signal"}, as in the
    // guard test for boss 047, the signal node becomes "missing". Every part bearing a listed name
    // is renamed.
    for (int32_t i = 0; i < parts->Length(); ++i)
        for (const std::u16string& missing : missingParts)
            if ((*parts)[i]->gameObject()->name() == System::String(missing.c_str()))
                (*parts)[i]->gameObject()->set_name(u"missing");
    std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> assets;
    assets.emplace_back(std::string("Assets/ABResources/Chase/Boss/") + name + ".prefab", root);
    // The effects go into the same list as the boss, so one registration covers both. They are
    // built after the renaming pass, so missingParts never touches their nodes.
    for (const std::string& path : effects) {
        const Obj<GameObject> e = GameObject::Create(System::String(path.substr(path.rfind('/') + 1).c_str()));
        const Obj<GameObject> c = Node(e, u"control");
        Node(c, u"bomb");
        Node(c, u"col");
        // Boss 018's bit muzzle carries its six light-bit attach points, three a side.
        if (path.ends_with("_BitMuzzle_00.prefab"))
            for (int32_t i = 0; i < 3; ++i)
                for (const char16_t* side : {u"R", u"L"}) {
                    // For i = 2 on the left this gives "Attach_RayBall_L_02". The digit is made by
                    // adding i to the character 0, which holds for single digits only. This name
                    // hides the boss's name buffer from the outer scope, which has already been
                    // used for the asset path.
                    const std::u16string name = std::u16string(u"Attach_RayBall_") + side + u"_0" + char16_t(u'0' + i);
                    // The distance from the centre grows by 0.4 a step: 1.0, 1.4 and 1.8 on the
                    // left, and the same values negated on the right. No two points coincide, so
                    // each bit can be told by its place.
                    const float x = (side[0] == u'R' ? -1.0f : 1.0f) * (1.0f + 0.4f * float(i));
                    Node(e, name.c_str())->transform()->set_localPosition(TavroEngine::Vector3(x, 1.5f, 0.5f));
                }
        e->transform()->set_position(TavroEngine::Vector3(0, -2000, 0));
        assets.emplace_back(path, e);
    }
    Tovrin1::Sys::cResources::RegistLoadedAssets("test_boss", assets);
}

// Order matters here: the prefab must be registered and the boss kind set before BuildStage. At
// least one frame is run whatever the argument; frames = 1 runs just that one, and 30 runs it and
// 29 more.
void BossTest::StartBossStage(int frames) {
    // These are the numbers whose prefab RegisterBossPrefab can build. The list has to match the
    // branches there, and tests of any other boss call RegisterFlyerPrefab themselves.
    if (bossNumber <= 4 || bossNumber == 19 || bossNumber == 21 || bossNumber == 57)
        RegisterBossPrefab();
    // The stage enters the boss of the kind named by its number ("BOSS012").
    char kind[16];
    std::snprintf(kind, sizeof kind, "BOSS%03d", int(bossNumber));
    // If the text is not a known kind, the stage is built with BOSS001 and no error is raised, so
    // a mistyped bossNumber shows up as the wrong boss or an absent prefab.
    cMakeMap::m_BossKind = Tovrin1::Chase::ParseItemKind(kind).value_or(Tovrin1::Chase::eItemKind::BOSS001);
    BuildStage();
    Step();
    // The race state is forced once the stage has run its first frame, so the frames after it
    // start from the race without waiting for the stage to get there by itself.
    mm->m_raceStat = eRaceStat::RACE;
    for (int i = 1; i < frames; ++i)
        Step();
}

// Gives the stage's boss as a cChaseBoss001, for tests that need that class's own members;
// BossEntity returns the same boss by its base type, whatever its number.
Ref<cChaseBoss001> BossTest::Boss() const {
    return RefAs<cChaseBoss001>(mm->GetBoss());
}
Obj<cBoss001Behaviour> BossTest::Behaviour() const {
    return mm->GetBossBehaviour().As<cBoss001Behaviour>();
}
Ref<cChaseEnemy> BossTest::BossEntity() const {
    return mm->GetBoss();
}

// Turns a wanted distance in metres into the offset the stage keeps. The metres are divided into
// stage units, the player's resting Z is added, and the boss's own m_Z is taken off. A boss
// already at the wanted Z gets 0. As m_Z may change from frame to frame, tests that hold a
// distance call this before each Step.
void BossTest::SetBossDistance(float distance) {
    const float boss = distance / cMakeMap::FRAME_2_METER + cMakeMap::PLAYER_DEFAULT_Z - BossEntity()->m_Z;
    // The current and the previous value are set alike, so the jump does not look like movement
    // between two frames.
    mm->m_DuelBossDistance = mm->m_DuelBossDistanceOld = boss;
}

// Makes the weapon object and finds the body it will hit. The stage must already be running,
// because the search goes through the boss's live object, not the template. Returns false when the
// boss has no "bodycollision"; Strike must not be called then.
bool BossTest::ArmSword() {
    swordWeapon = GameObject::Create(u"playerBombR");
    swordWeapon->set_layer(cMakeMap::LAYER_HIT_PLAYER_WEP);
    swordWeapon->AddComponent<cChaseAttackInfo>()->m_Kind = eStageParamKind::PLAYER_WEAPON;
    // Cleared before the search, so that a second call cannot pass on the strength of a target
    // found earlier.
    swordTarget = nullptr;
    const auto collisions = BossEntity()->GetObject()->GetComponentsInChildren<cChaseCollision>(true);
    for (int32_t i = 0; i < collisions->Length(); ++i)
        if ((*collisions)[i]->gameObject()->name() == u"bodycollision")
            swordTarget = (*collisions)[i]->gameObject();
    return swordTarget != nullptr;
}

// Hands the body's collision a contact directly, so a hit needs neither physics nor overlapping
// colliders. It relies on ArmSword having returned true, as it uses swordTarget without a check.
// The contact point is the body's current position, and the direction runs along -Z.
void BossTest::Strike() {
    swordTarget->GetComponent<cChaseCollision>()->Dispatch(
        {{swordTarget, swordWeapon, swordTarget->transform()->position(), TavroEngine::Vector3(0, 0, -1)}}, true);
}

// Replaces the makers of the named shot classes with ones that record each request in shots and
// return a plain enemy. An empty list means all of boss 001's bullet classes; the list is taken by
// value so that it can be filled in here. With placed false the shot is still recorded but gets no
// object.
void BossTest::RegisterTestShots(bool placed, std::vector<std::string> classes) {
    if (classes.empty())
        for (const char* name : cBoss001Behaviour::BULLET_CLASSES)
            classes.emplace_back(name);
    for (const std::string& className : classes) {
        cBossShots::Maker maker;
        // The maker is called long after this loop has moved on, so it keeps copies of the class
        // name and the flag. It holds the fixture by pointer, which is why TearDown empties the
        // registry.
        maker.enter = [this, className, placed](const Obj<GameObject>& stage, const Obj<TavroEngine::Transform>& parent,
                                                const cBossShotArgs& args, Obj<GameObject>& object) {
            shots.push_back({className, args, placed});
            const Ref<cChaseEnemy> shot = MakeRef<cChaseEnemy>(stage);
            if (placed) {
                shot->m_Object = GameObject::Create(System::String(("shot " + className).c_str()));
                shot->m_Object->transform()->set_parent(parent);
                // One object serves as both the shot's root and its control. The position from the
                // arguments goes into m_X, m_Y and m_Z only; the transform is not moved here.
                shot->m_ObjControl = shot->m_Object;
                shot->m_X = args.x;
                shot->m_Y = args.y;
                shot->m_Z = args.z;
                // Written only for placed shots; otherwise the caller's variable keeps the value
                // it came in with.
                object = shot->m_Object;
            }
            return shot;
        };
        // The wait becomes a count of 1 or 0, so a test can read from m_WaitCount whether a shot
        // is being held or has been let go.
        maker.setWait = [](const Ref<cChaseEnemy>& shot, bool wait) { shot->m_WaitCount = wait ? 1.0f : 0.0f; };
        cBossShots::Register(className, maker);
    }
}

// Builds templates from a set of part names: "animator" and "rock" add components to the control
// object, while "anim" and "bomb" add child nodes. A name other than these four is ignored without
// a message, so a misspelt part simply does not appear.
void RegisterPartTemplates(const std::vector<PartTemplate>& templates) {
    std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> assets;
    for (const PartTemplate& t : templates) {
        const Obj<GameObject> org = GameObject::Create(u"template");
        const Obj<GameObject> control = Node(org, u"control");
        if (t.parts.count("animator"))
            control->AddComponent<TavroEngine::Animator>();
        if (t.parts.count("rock"))
            control->AddComponent<Eff_RockFall>();
        if (t.parts.count("anim"))
            Node(control, u"anim");
        if (t.parts.count("bomb")) {
            const Obj<GameObject> b = Node(control, u"bomb");
            b->AddComponent<TavroEngine::BoxCollider>();
            b->AddComponent<cChaseCollision>();
        }
        org->transform()->set_position(TavroEngine::Vector3(0, -2000, 0));
        assets.emplace_back(t.path, org);
    }
    Tovrin1::Sys::cResources::RegistLoadedAssets("part_templates", assets);
}

// Installs a fresh stage parameter table with count consecutive kinds starting at BOSSVAR_001,
// replacing the one in use. With count 3 the slots 0, 1 and 2 hold BOSSVAR_001 and the next two
// enum values. A kind passed in values needs a count large enough to reach it, or the table has no
// entry for it.
void InstallBossVariables(int32_t count, std::initializer_list<std::pair<eStageParamKind, float>> values) {
    cMakeMap::m_StageParam = GameObject::Create(u"stageParams")->AddComponent<cChaseStageParams>();
    cMakeMap::m_StageParam->m_Data = MakeRef<System::Array<Ref<cChaseStageParam>>>(count);
    for (int32_t i = 0; i < count; ++i) {
        (*cMakeMap::m_StageParam->m_Data)[i] = MakeRef<cChaseStageParam>();
        (*cMakeMap::m_StageParam->m_Data)[i]->m_Kind = eStageParamKind(int32_t(eStageParamKind::BOSSVAR_001) + i);
    }
    // The array is filled directly, so the size has to be set by hand, and before the values go in
    // through SetStageParam.
    cMakeMap::m_StageParam->m_Size = count;
    for (const auto& [kind, value] : values)
        cMakeMap::SetStageParam(kind, value);
}

} // namespace BossTests
