/*
 * Builds enemy, escort, effect and sound templates as object trees in code and registers them
 * under asset paths, so that game code can look them up as loaded assets. Each tree starts as an
 * inactive root, receives its children and components, and then goes through Persist, which marks
 * its nodes, activates it, adds it to the caller's list and registers it. Additions made after
 * Persist miss the marking, so the tree should be complete by then. Each register function has an
 * unload function that resets the class-level state of the same types.
 */
#include "tests/game/chase/enemy/CasterPrefabs.h"
#include "tests/game/chase/enemy/EnemyAnimators.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/audio/api/Audio.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/boss/escort/cChaseEscort.h"
#include "game/boss/escort/mbChaseEscort.h"
#include "game/chase/enemy/types/cChaseEnemy030.h"
#include "game/chase/enemy/types/cChaseEnemy031.h"
#include "game/chase/enemy/types/cChaseEnemy032.h"
#include "game/chase/enemy/types/cChaseEnemy033.h"
#include "game/chase/enemy/types/cChaseEnemy052.h"
#include "game/chase/enemy/types/cChaseEnemy056.h"
#include "game/chase/enemy/types/cChaseEnemy057.h"
#include "game/chase/enemy/types/cChaseEnemy058.h"
#include "game/chase/enemy/types/cChaseEnemy060.h"
#include "game/chase/enemy/types/cChaseEnemy065.h"
#include "game/chase/enemy/types/cChaseEnemy068.h"
#include "game/chase/enemy/types/cChaseEnemy084.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseShadow.h"
#include "game/chase/runtime/mbChaseCourseBehaviours.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/ChaseEffects.h"
#include "game/effects/MaterialEffects.h"
#include "game/sys/cResources.h"

#include <initializer_list>
#include <string>

namespace ChaseStageTests {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace CasterDetail {

// A null parent makes a root, which is how Hidden uses it. The returned handle lets calls be
// nested to build a path, as in Node(Node(root, u"dummy"), u"mdl_all").
Obj<GameObject> Node(const Obj<GameObject>& parent, const char16_t* name) {
    const Obj<GameObject> o = GameObject::Create(name);
    if (parent != nullptr) {
        o->transform()->set_parent(parent->transform());
        // Done after parenting, so the child sits exactly on its parent wherever that is. Hidden
        // roots lie at y = -2000, and a child must not keep an offset from the world origin.
        o->transform()->set_localPosition(Vector3());
    }
    return o;
}

void Renderer(const Obj<GameObject>& o) {
    // A new material is created on each call, so a colour written to one renderer's material does
    // not show on another template. The shader exposes _Color, the property through which the
    // colour can be changed.
    o->AddComponent<TavroEngine::MeshRenderer>()->set_sharedMaterial(TavroEngine::Material::Create(
        System::String(u"Shader \"Test/Caster\" { Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) } "
                       u"SubShader { Pass { Color [_Color] } } }")));
}

// Takes a finished tree whose root is still inactive. The path is used twice, as the name of the
// registered set and as the key of its single entry, so callers must pass the exact path the game
// code asks for.
void Persist(const Obj<GameObject>& root, std::vector<Obj<GameObject>>& templates, const std::string& path) {
    // The argument true includes inactive objects. Without it the walk would miss the tree,
    // because its root is inactive at this point. Walking the transforms reaches each node, as
    // every object has one.
    const auto all = root->GetComponentsInChildren<TavroEngine::Transform>(true);
    // The script-side handle is turned into the engine's own object through its instance ID,
    // because the persistent flag is set there. A node whose cast fails is skipped.
    for (int32_t i = 0; i < all->Length(); ++i)
        if (auto* native =
                dynamic_object_cast<::GameObject>(::Object::IDToPointer((*all)[i]->gameObject()->GetInstanceID())))
            native->SetIsPersistent(true);
    // Activation waits until the loop has marked the nodes, so the tree does not go live with
    // unmarked parts. The template is registered active, so it is not switched off when game code
    // copies it.
    root->SetActive(true);
    templates.push_back(root);
    Tovrin1::Sys::cResources::RegistLoadedAssets(path, {{path, root}});
}

// The root is switched off before any component is added, so components do not start on a
// half-built tree. The depth of -2000 matters later: once Persist activates the template, its
// colliders are far from objects near the origin.
Obj<GameObject> Hidden(const char16_t* name) {
    const Obj<GameObject> root = Node(nullptr, name);
    root->SetActive(false);
    root->transform()->set_position(Vector3(0, -2000, 0));
    return root;
}

// B is the behaviour placed on the root. It is added before the children exist, which works
// because the root is inactive. The tree is root/control/model/Hips, with the extra nodes hanging
// below Hips and the hit body beside the model under control.
template <class B>
void Caster(std::vector<Obj<GameObject>>& templates, const char* path, const char16_t* name,
            std::initializer_list<const char16_t*> extraNodes = {}) {
    const Obj<GameObject> root = Hidden(name);
    root->AddComponent<B>();
    const Obj<GameObject> control = Node(root, u"control");
    const Obj<GameObject> model = Node(control, u"model");
    model->AddComponent<TavroEngine::Animator>();
    const Obj<GameObject> hips = Node(model, u"Hips");
    // The nodes a type looks up besides these (a second hips, a head, its body root).
    for (const char16_t* n : extraNodes)
        Node(hips, n);
    // Two nodes are named mdl_all, this one under model and another under dummy. A search must
    // start from the right branch to tell them apart.
    Renderer(Node(model, u"mdl_all"));
    Node(control, u"scale");
    Node(control, u"gaugeAttackPoint");
    const Obj<GameObject> hitBody = Node(control, u"bodycollision");
    // The layer, the trigger flag and the cChaseCollision belong together on this one node: the
    // collider gives the shape, and the layer sorts it as an enemy's body for hit tests.
    hitBody->set_layer(cMakeMap::LAYER_HIT_ENEMY);
    hitBody->AddComponent<TavroEngine::SphereCollider>()->set_isTrigger(true);
    hitBody->AddComponent<cChaseCollision>();
    Renderer(Node(Node(root, u"dummy"), u"mdl_all"));
    Node(root, u"shadow");
    Persist(root, templates, path);
}

// Each id becomes a child with an AudioSource, found by its name. The set's own name also makes
// the path: en_052001 is registered as Assets/ABResources/Chase/Enemy/SE/en_052001.prefab.
void Sounds(std::vector<Obj<GameObject>>& templates, const char16_t* name, std::initializer_list<const char16_t*> ids) {
    const Obj<GameObject> se = Hidden(name);
    for (const char16_t* id : ids)
        Node(se, id)->AddComponent<TavroEngine::AudioSource>();
    Persist(se, templates, "Assets/ABResources/Chase/Enemy/SE/" + System::String(name).ToUTF8() + ".prefab");
}

// An effect or projectile template: a root with a "control" child, a trigger collision when it hurts, and the
// parts named.
Obj<GameObject> Effect(const std::string& path, bool hurts = false, const char16_t* part = nullptr) {
    // Takes the text between the last slash and the last dot, so ".../Hit/Eff_Hit_Demo_00.prefab"
    // gives "Eff_Hit_Demo_00". A path with no slash also works: npos + 1 wraps to 0, so the name
    // starts at the first character.
    const std::string name = path.substr(path.rfind('/') + 1, path.rfind('.') - path.rfind('/') - 1);
    const Obj<GameObject> root = Hidden(System::String::FromUTF8(name).Data());
    const Obj<GameObject> c = Node(root, u"control");
    // The collision hangs under control, while a named part goes directly under the root. A search
    // for the part must therefore start at the root, and moving either node would change its path.
    if (hurts) {
        const Obj<GameObject> col = Node(c, u"col");
        col->AddComponent<TavroEngine::SphereCollider>()->set_isTrigger(true);
        col->AddComponent<cChaseCollision>();
    }
    // The part is a bare node. A caller that needs a collider on it adds one before calling
    // Persist.
    if (part != nullptr)
        Node(root, part);
    root->AddComponent<Eff_EnemyEffFade>();
    // Returned without being persisted, so callers can still add nodes and components. Each caller
    // must pass the result to Persist, or it stays inactive and unregistered.
    return root;
}

} // namespace CasterDetail

// Registers four enemy types with three sound sets; there is no en_057001 among them. Each
// effect's path is passed both to Effect, which takes the name from it, and to Persist, so the two
// cannot drift apart.
void RegisterCasterPrefabs(std::vector<Obj<GameObject>>& templates) {
    const std::string ch = "Assets/ABResources/Chase/";
    const std::string ne = ch + "Effect/Enemy/NormalEnemy/";
    CasterDetail::Caster<mbChaseEnemy052>(templates, "Assets/ABResources/Chase/Enemy/enemy052.prefab", u"enemy052");
    CasterDetail::Caster<mbChaseEnemy056>(templates, "Assets/ABResources/Chase/Enemy/enemy056.prefab", u"enemy056");
    CasterDetail::Caster<mbChaseEnemy057>(templates, "Assets/ABResources/Chase/Enemy/enemy057.prefab", u"enemy057");
    CasterDetail::Caster<mbChaseEnemy060>(templates, "Assets/ABResources/Chase/Enemy/enemy060.prefab", u"enemy060");
    CasterDetail::Sounds(templates, u"en_052001",
                         {u"se_chase_thornvane_cross_light", u"se_appear", u"se_chase_thornvane_move_loop",
                          u"se_magic_cast", u"se_chase_thornvane_blizzard_loop", u"se_sword_hit_02"});
    CasterDetail::Sounds(templates, u"en_056001",
                         {u"se_appear", u"se_chase_garuda_flap", u"se_chase_thunderbird_rush", u"se_sword_hit_02",
                          u"se_magic_cast", u"se_chase_thunderbird_spark_loop"});
    CasterDetail::Sounds(templates, u"en_060001",
                         {u"se_appear", u"se_chase_kaikichuu_wing", u"se_chase_kaikichuu_charge",
                          u"se_chase_kaikichuu_rush", u"se_sword_hit_02"});
    for (const std::string& path :
         {ch + "Effect/Enemy/Eff_Enemy_in_00.prefab", ne + "ne013_001/Eff_ne013_001_FadeIn_00.prefab",
          ch + "Effect/Enemy/Boss/Common000/MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_01.prefab",
          ne + "ne013_001/Eff_ne013_001_Blizzard_00_hit.prefab", ne + "ne014_001/Eff_ne014_001_dust_00.prefab",
          ne + "ne014_001/Eff_ne014_001_Rush_01.prefab", ch + "Effect/Hit/Eff_Hit_Demo_00.prefab",
          ch + "Effect/Hit/Eff_KnockHit_Demo_00.prefab",
          ch + "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab",
          ch + "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeOut_S_00.prefab",
          ch + "Effect/Enemy/Boss/Common000/MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab",
          ne + "ne014_002/Eff_ne014_Type002_beakstrike_00.prefab", ne + "ne014_002/Eff_ne014_002_ThunderLine_01.prefab",
          ne + "ne014_002/Eff_ne014_Type002_beakstrike_02.prefab", ne + "ne014_002/Eff_ne014_002_Thunder_00_hit.prefab",
          ne + "ne015_001/Eff_ne015_001_ShotOut_01.prefab", ne + "ne015_001/Eff_ne015_001_ShotOut_00.prefab",
          ne + "ne015_001/Eff_ne015_001_Rush_01.prefab"})
        CasterDetail::Persist(CasterDetail::Effect(path), templates, path);
    // 057's beak strike and 060's rush hurt through their collision; 057's thunder line and 060's acid through "bomb".
    for (const std::string& path :
         {ne + "ne014_002/Eff_ne014_Type002_beakstrike_01.prefab", ne + "ne015_001/Eff_ne015_001_Rush_00.prefab"})
        CasterDetail::Persist(CasterDetail::Effect(path, true), templates, path);
    // These pass hurts as false, so no col node is made and "bomb" stays an empty node without a
    // collider.
    for (const std::string& path :
         {ne + "ne014_002/Eff_ne014_002_Thunder_00.prefab", ne + "ne015_001/Eff_ne015_001_Acid_00.prefab"})
        CasterDetail::Persist(CasterDetail::Effect(path, false, u"bomb"), templates, path);
    const std::string rush = ne + "ne014_001/Eff_ne014_001_Rush_00.prefab";
    CasterDetail::Persist(CasterDetail::Effect(rush, true), templates, rush);
    // The blizzard hurts through its "bomb" ring and fades by its Eff_MagicGrade.
    const std::string blizzard = ne + "ne013_001/Eff_ne013_001_Blizzard_00.prefab";
    const Obj<GameObject> b = CasterDetail::Effect(blizzard, true, u"bomb");
    // Added between Effect and Persist, while the root is still inactive, so the component is in
    // place before the template goes live.
    b->AddComponent<Eff_MagicGrade>();
    CasterDetail::Persist(b, templates, blizzard);
}

// Covers the same four types that RegisterCasterPrefabs sets up; a type added there needs its line
// here. The list of templates is not touched and stays with the caller.
void UnloadCasters() {
    Tovrin1::Chase::cChaseEnemy052::unload();
    Tovrin1::Chase::cChaseEnemy056::unload();
    Tovrin1::Chase::cChaseEnemy057::unload();
    Tovrin1::Chase::cChaseEnemy060::unload();
}

void RegisterBombPrefabs(std::vector<Obj<GameObject>>& templates) {
    const std::string ch = "Assets/ABResources/Chase/";
    const std::string ne = ch + "Effect/Enemy/NormalEnemy/";
    CasterDetail::Caster<mbChaseEnemy030>(templates, "Assets/ABResources/Chase/Enemy/enemy030.prefab", u"enemy030");
    CasterDetail::Caster<mbChaseEnemy031>(templates, "Assets/ABResources/Chase/Enemy/enemy031.prefab", u"enemy031");
    CasterDetail::Caster<mbChaseEnemy032>(templates, "Assets/ABResources/Chase/Enemy/enemy032.prefab", u"enemy032");
    CasterDetail::Caster<mbChaseEnemy033>(templates, "Assets/ABResources/Chase/Enemy/enemy033.prefab", u"enemy033");
    // One list of twelve ids is registered under all four names, so each set holds the sounds of
    // the other bomb types too. A test cannot tell from a found sound that it belongs to that
    // type.
    for (const char16_t* se : {u"en_030001", u"en_031001", u"en_032001", u"en_033001"})
        CasterDetail::Sounds(templates, se,
                             {u"se_appear", u"se_chase_bomb_fly_loop", u"se_chase_bomb_swell", u"se_chase_bomb_charge",
                              u"se_chase_bomb_explosion", u"se_chase_fvolcano_explosion", u"se_chase_fvolcano_make_ice",
                              u"se_chase_fvolcano_crash_ice", u"se_chase_evolcano_spark_loop",
                              u"se_chase_evolcano_shock_loop", u"se_chase_avolcano_tornado_loop", u"se_sword_hit_02"});
    std::vector<std::string> plain = {ch + "Effect/Enemy/Eff_Enemy_in_00.prefab",
                                      ch + "Effect/Hit/Eff_Hit_Demo_00.prefab",
                                      ch + "Effect/Hit/Eff_KnockHit_Demo_00.prefab",
                                      ch + "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab",
                                      ne + "ne005_005/Eff_ne005_005_NearFireWallCrash_00.prefab",
                                      ne + "ne005_006/Eff_ne005_006_Destruct_03.prefab"};
    // Four folders times two names add 8 paths to the 6 above, 14 in all. The folder appears twice
    // in each path: ne005_003 with Destruct_00 gives ne005_003/Eff_ne005_003_Destruct_00.prefab.
    for (const char* folder : {"ne005_003", "ne005_005", "ne005_006", "ne005_004"})
        for (const char* f : {"Destruct_00", "Destruct_01"})
            plain.push_back(ne + folder + "/Eff_" + folder + "_" + f + ".prefab");
    for (const std::string& path : plain)
        CasterDetail::Persist(CasterDetail::Effect(path), templates, path);
    // These have both a sphere collision under control and a separate "bomb" node on the root.
    for (const std::string& path :
         {ne + "ne005_003/Eff_ne005_003_Destruct_02.prefab", ne + "ne005_005/Eff_ne005_005_Destruct_02.prefab",
          ne + "ne005_005/Eff_ne005_005_NearFireWall_00.prefab", ne + "ne005_006/Eff_ne005_006_Destruct_02.prefab",
          ne + "ne005_006/Eff_ne005_006_Destruct_04.prefab", ne + "ne005_004/Eff_ne005_004_Tornado_00.prefab"})
        CasterDetail::Persist(CasterDetail::Effect(path, true, u"bomb"), templates, path);
    for (const char* f : {"ThunderLine_00", "ThunderLine_01"}) {
        const std::string path = ne + "ne005_006/Eff_ne005_006_" + f + ".prefab";
        const Obj<GameObject> line = CasterDetail::Effect(path, false, u"bomb");
        // The result of Find is used without a null check because Effect makes a "control" child
        // for every effect. The same holds for "bomb" below, which was passed as the part.
        CasterDetail::Node(line->transform()->Find(u"control")->gameObject(), u"ThunderControl")
            ->AddComponent<mbChaseResize>();
        const Obj<GameObject> bomb = line->transform()->Find(u"bomb")->gameObject();
        // The thunder lines get a box on the "bomb" node itself, not the sphere Effect would put
        // under control. With hurts left false, this is the only collision in the tree.
        bomb->AddComponent<TavroEngine::BoxCollider>()->set_isTrigger(true);
        bomb->AddComponent<cChaseCollision>();
        CasterDetail::Persist(line, templates, path);
    }
}

// Matches the four types of RegisterBombPrefabs and has to be kept in step with it.
void UnloadBombs() {
    Tovrin1::Chase::cChaseEnemy030::unload();
    Tovrin1::Chase::cChaseEnemy031::unload();
    Tovrin1::Chase::cChaseEnemy032::unload();
    Tovrin1::Chase::cChaseEnemy033::unload();
}

void RegisterFireRusherPrefabs(std::vector<Obj<GameObject>>& templates) {
    const std::string ch = "Assets/ABResources/Chase/";
    const std::string ne = ch + "Effect/Enemy/NormalEnemy/ne014_003/";
    // This must stay directly before the animator is attached: templates.back() is the enemy058
    // root only until the next template is pushed, and Sounds pushes one. Index 0 is enough
    // because Caster adds a single Animator.
    CasterDetail::Caster<mbChaseEnemy058>(templates, "Assets/ABResources/Chase/Enemy/enemy058.prefab", u"enemy058");
    // Its rush waits for the content animator's attack state.
    AttachContentAnimator(templates.back()->GetComponentsInChildren<TavroEngine::Animator>(true)->operator[](0),
                          "enemies/models/enemy058.gltf", "enemies/enemy058_animator.json");
    // The set is registered under en_056001, the same path RegisterCasterPrefabs uses, but with
    // four ids instead of six. The two functions therefore offer different contents for one path.
    CasterDetail::Sounds(templates, u"en_056001",
                         {u"se_appear", u"se_chase_garuda_flap", u"se_chase_thunderbird_rush", u"se_sword_hit_02"});
    for (const std::string& path :
         {ch + "Effect/Enemy/Eff_Enemy_in_00.prefab", ch + "Effect/Hit/Eff_Hit_Demo_00.prefab",
          ch + "Effect/Hit/Eff_KnockHit_Demo_00.prefab",
          ch + "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab",
          ne + "Eff_ne014_003_dust_00.prefab", ne + "Eff_ne014_003_Rush_01.prefab"})
        CasterDetail::Persist(CasterDetail::Effect(path), templates, path);
    const std::string rush = ne + "Eff_ne014_003_Rush_00.prefab";
    // The rush is the one effect here with a collision, so it is kept out of the plain list above.
    CasterDetail::Persist(CasterDetail::Effect(rush, true), templates, rush);
}

void UnloadFireRushers() {
    Tovrin1::Chase::cChaseEnemy058::unload();
}

void RegisterLaterTypePrefabs(std::vector<Obj<GameObject>>& templates) {
    const std::string ch = "Assets/ABResources/Chase/";
    const std::string ne = ch + "Effect/Enemy/NormalEnemy/";
    const std::string common = ch + "Effect/Enemy/Boss/Common000/";
    CasterDetail::Caster<mbChaseEnemy065>(templates, "Assets/ABResources/Chase/Enemy/enemy065.prefab", u"enemy065");
    // The extra "hips" is a child of "Hips" and differs from it only in case, so a lookup has to
    // match case to reach the right one.
    CasterDetail::Caster<mbChaseEnemy068>(templates, "Assets/ABResources/Chase/Enemy/enemy068.prefab", u"enemy068",
                                          {u"hips", u"bi_002_013_body"});
    CasterDetail::Caster<mbChaseEnemy084>(templates, "Assets/ABResources/Chase/Enemy/enemy084.prefab", u"enemy084",
                                          {u"Head", u"en_021_001_body"});
    CasterDetail::Sounds(
        templates, u"en_065001",
        {u"se_appear", u"se_chase_sennai_engine_loop", u"se_chase_aepyornis_smoke", u"se_sword_hit_02"});
    // Unlike the other sound sets in this file, this one has no se_appear, so a lookup of that id
    // in it finds no child.
    CasterDetail::Sounds(templates, u"en_068001",
                         {u"se_chase_bandit_engine_loop", u"se_chase_bandit_throw", u"se_chase_bandit_steal_energy",
                          u"se_chase_bandit_explosion", u"se_chase_bandit_fire", u"se_chase_bandit_ice",
                          u"se_sword_hit_02"});
    CasterDetail::Sounds(templates, u"en_084001",
                         {u"se_appear", u"se_chase_footstep_loop", u"se_chase_thornvale_magic_cast",
                          u"se_chase_nightmare_make_ice", u"se_chase_nightmare_fall_ice",
                          u"se_chase_nightmare_crash_ice", u"se_sword_hit_02"});
    for (const std::string& path :
         {ne + "ne016_002/Eff_ne016_002_ShotOut_00_L.prefab", ne + "ne016_002/Eff_ne016_002_ShotOut_00_R.prefab",
          ne + "ne017_001/Eff_ne017_001_Grenadel_00.prefab", ne + "ne017_001/Eff_ne017_001_NearIceWallCrash_00.prefab",
          ne + "ne017_001/Eff_ne017_001_EnergyDown_00.prefab", ne + "ne017_001/Eff_ne017_001_EnergyDown_01.prefab",
          common + "Eff_Fade_00/Eff_AnimalEnemyFadeIn_M_00.prefab",
          ne + "ne021_001/Eff_ne021_001_ScratchAttack_01.prefab"})
        CasterDetail::Persist(CasterDetail::Effect(path), templates, path);
    // The pillars and the scratch hurt through their collision; the acid and the ice through their "bomb".
    for (const char* f : {"NearFireWall_00", "NearIceWall_00", "ThunderPillar_00", "Tornado_00"}) {
        // The short name is expanded to a full path: Tornado_00 becomes
        // ne017_001/Eff_ne017_001_Tornado_00.prefab.
        const std::string path = ne + "ne017_001/Eff_ne017_001_" + f + ".prefab";
        CasterDetail::Persist(CasterDetail::Effect(path, true), templates, path);
    }
    const std::string scratch = ne + "ne021_001/Eff_ne021_001_ScratchAttack_00.prefab";
    CasterDetail::Persist(CasterDetail::Effect(scratch, true), templates, scratch);
    for (const std::string& path :
         {ne + "ne016_002/Eff_ne016_002_Acid_00.prefab", ne + "ne021_001/Eff_ne021_001_Rimefall_00.prefab"})
        CasterDetail::Persist(CasterDetail::Effect(path, false, u"bomb"), templates, path);
    const std::string shadow = ne + "ne021_001/Eff_ne021_001_Rimefall_01.prefab";
    // Rimefall_01 gets no collision and no part, while Rimefall_02 below gets a collision and a
    // node named "pos". The three Rimefall effects are built differently, so they cannot share one
    // loop.
    CasterDetail::Persist(CasterDetail::Effect(shadow), templates, shadow);
    const std::string splinters = ne + "ne021_001/Eff_ne021_001_Rimefall_02.prefab";
    CasterDetail::Persist(CasterDetail::Effect(splinters, true, u"pos"), templates, splinters);
}

// Resets the three types of RegisterLaterTypePrefabs.
void UnloadLaterTypes() {
    Tovrin1::Chase::cChaseEnemy065::unload();
    Tovrin1::Chase::cChaseEnemy068::unload();
    Tovrin1::Chase::cChaseEnemy084::unload();
}

// The escort behaviour sits on control_escort, not on the root as in Caster, so a search for it
// must include children. The root itself carries no behaviour.
void RegisterEscortPrefabs(std::vector<Obj<GameObject>>& templates) {
    const std::string esc = "Assets/ABResources/Chase/Escort/";
    for (const char* name : {"vehicle001", "vehicle001_01", "vehicle002"}) {
        // Compares text, not pointers, by way of std::string. Only "vehicle002" gets
        // mbChaseEscort002; "vehicle001" and "vehicle001_01" both get mbChaseEscort001.
        const bool second = std::string(name) == "vehicle002";
        const Obj<GameObject> root = CasterDetail::Hidden(System::String(name).Data());
        const Obj<GameObject> control = CasterDetail::Node(root, u"control_escort");
        if (second)
            control->AddComponent<mbChaseEscort002>();
        else
            control->AddComponent<mbChaseEscort001>();
        const Obj<GameObject> body = CasterDetail::Node(control, u"bodycollision");
        // The escort's body uses the same hit layer as the enemies' bodies in Caster, so hit tests
        // that filter by this layer find both. Its shape is a box instead of a sphere.
        body->set_layer(cMakeMap::LAYER_HIT_ENEMY);
        body->AddComponent<TavroEngine::BoxCollider>()->set_isTrigger(true);
        body->AddComponent<cChaseCollision>();
        CasterDetail::Node(control, u"signal");
        CasterDetail::Renderer(CasterDetail::Node(control, u"model"));
        const Obj<GameObject> bike = CasterDetail::Node(control, u"bi_002_004_body");
        CasterDetail::Node(bike, u"front_tire");
        CasterDetail::Node(bike, u"rear_tire");
        CasterDetail::Node(bike, u"body_core");
        // Here the shadow node carries a cChaseShadow; Caster leaves its shadow node bare.
        CasterDetail::Node(root, u"shadow")->AddComponent<cChaseShadow>();
        CasterDetail::Persist(root, templates, esc + name + ".prefab");
    }
    for (const std::string& path :
         {std::string("Assets/ABResources/Chase/Effect/Escort/Vehicle/Eff_VehicleCrash_LV1_00.prefab"),
          std::string("Assets/ABResources/Chase/Effect/Escort/Vehicle/Eff_VehicleCrash_LV2_00.prefab"),
          std::string("Assets/ABResources/Chase/Effect/Escort/Vehicle/Eff_VehicleCrash_LV3_00.prefab"),
          std::string("Assets/ABResources/Chase/Effect/EnemyBikeLight/Eff_Enemy_TailLamp_00.prefab")})
        CasterDetail::Persist(CasterDetail::Effect(path), templates, path);
}

// For the first escort type both the game class and the behaviour have an unload, and both are
// called. The second type is reset field by field, so a further static template handle in it would
// need its own line here.
void UnloadEscorts() {
    Tovrin1::Chase::cChaseEscort001::unload();
    mbChaseEscort001::unload();
    Tovrin1::Chase::cChaseEscort002::m_Enemy01Org = nullptr;
    Tovrin1::Chase::cChaseEscort002::m_Eff_Enemy_TailLamp_00Org = nullptr;
    // Cleared together with the two handles, so the flag does not stay true while they are null.
    Tovrin1::Chase::cChaseEscort002::m_Loaded = false;
}

} // namespace ChaseStageTests
