#include "tests/game/chase/enemy/RiderPrefabs.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/audio/api/Audio.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/bullet/cChaseBulletCaster.h"
#include "game/chase/enemy/mbChaseFlock.h"
#include "game/chase/enemy/types/cChaseEnemy024.h"
#include "game/chase/enemy/types/cChaseEnemy025.h"
#include "game/chase/enemybehaviours/mbChaseEnemy026.h"
#include "game/chase/enemybehaviours/mbChaseEnemy027.h"
#include "game/chase/enemybehaviours/mbChaseEnemy044.h"
#include "game/chase/enemybehaviours/mbChaseEnemyRiders.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseHoming.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/ChaseEffects.h"
#include "game/sys/cResources.h"

#include <string>

namespace ChaseStageTests {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {

// Creates a named object, under parent when one is given; a null parent yields a root and leaves
// its position as created.
Obj<GameObject> Node(const Obj<GameObject>& parent, const char16_t* name) {
    const Obj<GameObject> o = GameObject::Create(name);
    if (parent != nullptr) {
        o->transform()->set_parent(parent->transform());
        // Zeroed after the parent is set, so the child sits exactly on its parent whatever
        // position it had before. This matters because the rider and effect roots are already at y
        // = -2000 when their children are attached.
        o->transform()->set_localPosition(Vector3());
    }
    return o;
}

// Gives the object a mesh renderer with a material of its own, built from inline shader text whose
// single property, _Color, defaults to opaque white. No mesh is assigned here.
void Renderer(const Obj<GameObject>& o) {
    o->AddComponent<TavroEngine::MeshRenderer>()->set_sharedMaterial(TavroEngine::Material::Create(
        System::String(u"Shader \"Test/Rider\" { Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) } "
                       u"SubShader { Pass { Color [_Color] } } }")));
}

// Sets or clears the persistent flag on the whole hierarchy; Persist passes true and
// ReleaseTemplates passes false. The flag belongs to the native object, so each script-side object
// is resolved through its instance ID, and an ID that gives no native GameObject is skipped.
void MarkPersistent(const Obj<GameObject>& root, bool persistent) {
    // The true argument asks for inactive objects as well, which is needed because Persist calls
    // this while the root is still inactive.
    const auto all = root->GetComponentsInChildren<TavroEngine::Transform>(true);
    for (int32_t i = 0; i < all->Length(); ++i)
        if (auto* native =
                dynamic_object_cast<::GameObject>(::Object::IDToPointer((*all)[i]->gameObject()->GetInstanceID())))
            native->SetIsPersistent(persistent);
}

// Last step for every template. The caller must have finished the hierarchy, since this activates
// it and makes it available under path.
void Persist(const Obj<GameObject>& root, std::vector<Obj<GameObject>>& templates, const std::string& path) {
    // Marking comes before SetActive, so the objects are already persistent at the moment they
    // become active.
    MarkPersistent(root, true);
    root->SetActive(true);
    templates.push_back(root);
    // The asset is registered under the same string as its load path, so one key serves for both.
    Tovrin1::Sys::cResources::RegistLoadedAssets(path, {{path, root}});
}

// Builds a rider with separate "bike" and "human" branches under "control". B must be a component
// with m_BikeObject and m_HumanObject members, and callers have to name it explicitly because it
// appears in no parameter. The two flags decide independently whether each branch gets an
// Animator, so tests can cover riders with either one absent.
template <class B>
void Rider(std::vector<Obj<GameObject>>& templates, const char* path, const char16_t* name, const char16_t* bodyName,
           bool bikeAnimator, bool humanAnimator) {
    const Obj<GameObject> root = Node(nullptr, name);
    // Stays inactive while it is assembled, so the behaviour added below is not active before its
    // child nodes and object references exist; Persist switches it on.
    root->SetActive(false);
    root->transform()->set_position(Vector3(0, -2000, 0));
    const Obj<B> beh = root->AddComponent<B>();
    const Obj<GameObject> control = Node(root, u"control");
    const Obj<GameObject> bike = Node(control, u"bike");
    if (bikeAnimator)
        bike->AddComponent<TavroEngine::Animator>();
    Node(bike, u"front_tire");
    Node(bike, u"rear_tire");
    Renderer(Node(bike, bodyName));
    Node(bike, u"signal");
    const Obj<GameObject> human = Node(control, u"human");
    if (humanAnimator)
        human->AddComponent<TavroEngine::Animator>();
    Node(human, u"Hips");
    const Obj<GameObject> hitBody = Node(control, u"bodycollision");
    // The hit body carries the enemy hit layer, a trigger collider and cChaseCollision together on
    // one object.
    hitBody->set_layer(cMakeMap::LAYER_HIT_ENEMY);
    hitBody->AddComponent<TavroEngine::SphereCollider>()->set_isTrigger(true);
    hitBody->AddComponent<cChaseCollision>();
    // The inner Node creates "dummy" and the outer one puts the mesh node inside it, under the
    // same name as the body on the bike.
    Renderer(Node(Node(root, u"dummy"), bodyName));
    // The references are set by hand here, after both nodes exist and before Persist activates the
    // root.
    beh->m_BikeObject = bike;
    beh->m_HumanObject = human;
    Persist(root, templates, path);
}

// A bike rider: "enemyNNN" (the behaviour) / "control" / "model" (Animator) / "Hips", "mdl_all" and the type's own
// nodes; "control" / "scale", "bodycollision"; "dummy" / "mdl_all"; "shadow".
template <class B>
void Biker(std::vector<Obj<GameObject>>& templates, const char* path, const char16_t* name,
           std::initializer_list<const char16_t*> nodes) {
    // Unlike Rider, this sets no fields on the behaviour, so B only has to be a component, and the
    // Animator on "model" is unconditional.
    const Obj<GameObject> root = Node(nullptr, name);
    root->SetActive(false);
    root->transform()->set_position(Vector3(0, -2000, 0));
    root->AddComponent<B>();
    const Obj<GameObject> control = Node(root, u"control");
    const Obj<GameObject> model = Node(control, u"model");
    model->AddComponent<TavroEngine::Animator>();
    Node(model, u"Hips");
    Renderer(Node(model, u"mdl_all"));
    // The type's own nodes are bare: they get a name and a place under "model", but no renderer.
    for (const char16_t* n : nodes)
        Node(model, n);
    Node(control, u"scale");
    const Obj<GameObject> hitBody = Node(control, u"bodycollision");
    hitBody->set_layer(cMakeMap::LAYER_HIT_ENEMY);
    hitBody->AddComponent<TavroEngine::SphereCollider>()->set_isTrigger(true);
    hitBody->AddComponent<cChaseCollision>();
    Renderer(Node(Node(root, u"dummy"), u"mdl_all"));
    Node(root, u"shadow");
    Persist(root, templates, path);
}

// An effect or projectile template: a root with a "control" child (a trigger collision when it hurts).
void Effect(std::vector<Obj<GameObject>>& templates, const std::string& path, bool hurts = false) {
    // Takes the file name without folder or extension. For a path ending in
    // "/Eff_TackleHit_00.prefab" the last dot lies 17 places after the last slash, so 17 - 1 = 16
    // characters are kept: "Eff_TackleHit_00".
    const std::string name = path.substr(path.rfind('/') + 1, path.rfind('.') - path.rfind('/') - 1);
    const Obj<GameObject> root = Node(nullptr, System::String::FromUTF8(name).Data());
    // The converted string is a temporary that lives until the end of this statement, so its
    // Data() pointer is valid throughout the Node call.
    root->SetActive(false);
    root->transform()->set_position(Vector3(0, -2000, 0));
    const Obj<GameObject> c = Node(root, u"control");
    // Only a hurting effect gets the "col" child; the others have no collider at all.
    if (hurts) {
        const Obj<GameObject> col = Node(c, u"col");
        col->AddComponent<TavroEngine::SphereCollider>()->set_isTrigger(true);
        col->AddComponent<cChaseCollision>();
    }
    Node(c, u"pos_scale_control");
    root->AddComponent<Eff_EnemyEffFade>();
    Persist(root, templates, path);
}

} // namespace

// Appends to templates without clearing it first. The two flags reach only the Rider calls for 024
// and 025; the Biker types ignore them.
void RegisterRiderPrefabs(std::vector<Obj<GameObject>>& templates, bool bikeAnimator, bool humanAnimator) {
    Rider<mbChaseEnemy024>(templates, "Assets/ABResources/Chase/Enemy/enemy024.prefab", u"enemy024", u"bi_002_008_body",
                           bikeAnimator, humanAnimator);
    Rider<mbChaseEnemy025>(templates, "Assets/ABResources/Chase/Enemy/enemy025.prefab", u"enemy025", u"bi_002_009_body",
                           bikeAnimator, humanAnimator);
    // A sound prefab is a root with one child per sound id, named after the id and holding its own
    // AudioSource. No clip is assigned here.
    const Obj<GameObject> se = Node(nullptr, u"en_024001");
    se->SetActive(false);
    for (const char16_t* id : {u"se_chase_haldor_zako_engine_loop", u"se_chase_haldor_zako_explosion_grenade",
                               u"se_chase_haldor_zako_laser_loop", u"se_chase_haldor_zako_landing",
                               u"se_chase_haldor_shield_loop", u"se_sword_hit_02"})
        Node(se, id)->AddComponent<TavroEngine::AudioSource>();
    Persist(se, templates, "Assets/ABResources/Chase/Enemy/SE/en_024001.prefab");
    const std::string ch = "Assets/ABResources/Chase/Effect/Enemy/";
    // Two folders times four suffixes give eight effects, such as "ne009_001/Eff_ne009_001" +
    // "_Bomb" + ".prefab". Only the "_Bomb" ones hurt; f is wrapped in std::string so that the
    // text is compared and not the pointers.
    for (const char* folder : {"ne009_001/Eff_ne009_001", "ne009_002/Eff_ne009_002"})
        for (const char* f : {"_AttackRange_00", "_MuzzleFlare_L_00", "_MuzzleFlare_R_00", "_Bomb"})
            Effect(templates, ch + "NormalEnemy/" + folder + f + ".prefab", std::string(f) == "_Bomb");
    for (const char* f : {"ne009_001/Eff_ne009_001_LaserDrum_Demo_00", "ne009_001/Eff_ne009_001_Boss_Jump_out_00",
                          "ne009_002/Eff_ne009_002_BarrierAttack_00"})
        Effect(templates, ch + "NormalEnemy/" + f + ".prefab");
    // These all hurt. Some file names occur in both folders, for example
    // Eff_ne009_001_Boss_Mine_00, so their roots share a name and only the full path tells the two
    // templates apart.
    for (const char* f : {"ne009_001/Eff_ne009_001_Boss_Mine_00", "ne009_001/Eff_ne009_001_Explosives_Burst_00",
                          "ne009_001/Eff_ne009_001_Grenadel_01", "ne009_001/Eff_ne009_001_Boss_LaserDrum_00",
                          "ne009_002/Eff_ne009_001_Boss_Mine_00", "ne009_002/Eff_ne009_001_Explosives_Burst_00",
                          "ne009_002/Eff_ne009_001_Grenadel_01"})
        Effect(templates, ch + "NormalEnemy/" + f + ".prefab", true);
    Effect(templates, ch + "Boss/Common000/Eff_Attck_00/Eff_TackleHit_00.prefab", true);
    Effect(templates, ch + "Boss/Common000/Eff_Fade_00/Eff_RobotEnemyFadeIn_M_00.prefab");
    Effect(templates, ch + "Boss/Common000/MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab");
    // The bike riders 026 and 027 and their sound prefab, effects and the energy trail.
    Biker<mbChaseEnemy026>(templates, "Assets/ABResources/Chase/Enemy/enemy026.prefab", u"enemy026",
                           {u"bi_001_009_body"});
    Biker<mbChaseEnemy027>(templates, "Assets/ABResources/Chase/Enemy/enemy027.prefab", u"enemy027",
                           {u"S_body1", u"wpn_part_a"});
    const Obj<GameObject> se26 = Node(nullptr, u"en_026001");
    se26->SetActive(false);
    for (const char16_t* id : {u"se_chase_sennai_engine_loop", u"se_chase_sennai_steal_energy",
                               u"se_chase_sennai_standby", u"se_chase_sennai_shot", u"se_dead", u"se_sword_hit_02",
                               u"se_chase_sennai_rush", u"se_chase_sennai_speedup", u"se_chase_sennai_turn"})
        Node(se26, id)->AddComponent<TavroEngine::AudioSource>();
    Persist(se26, templates, "Assets/ABResources/Chase/Enemy/SE/en_026001.prefab");
    Effect(templates, ch + "NormalEnemy/ne010_002/Eff_ne010_002_Bomb.prefab", true);
    Effect(templates, ch + "NormalEnemy/ne010_002/Eff_ne010_002_MuzzleFlare_00.prefab");
    Effect(templates, ch + "NormalEnemy/ne010_002/Eff_ne010_002_AttackRange_00.prefab");
    Effect(templates, ch + "NormalEnemy/ne010_003/Eff_ne010_003_EnergyDown_00.prefab");
    Effect(templates, ch + "NormalEnemy/ne010_003/Eff_ne010_003_EnergyDown_01.prefab");
    // The rushing rider 044 (026's sound prefab): the turn's smoke, the rush that hurts and its shoot-out flash.
    Biker<mbChaseEnemy044>(templates, "Assets/ABResources/Chase/Enemy/enemy044.prefab", u"enemy044",
                           {u"bi_001_009_body"});
    Effect(templates, ch + "NormalEnemy/ne010_001/Eff_ne010_Type001_Rush_smoke_00.prefab");
    Effect(templates, ch + "NormalEnemy/ne010_001/Eff_ne010_Type001_Rush_00.prefab", true);
    Effect(templates, ch + "NormalEnemy/ne010_001/Eff_ne010_Type001_Rush_01.prefab");
    // Built directly instead of through Effect, because it needs cChaseHoming2D on its root and
    // neither a "control" child nor Eff_EnemyEffFade.
    const Obj<GameObject> trail = Node(nullptr, u"Eff_particle2D");
    trail->SetActive(false);
    trail->AddComponent<cChaseHoming2D>();
    Persist(trail, templates, "Assets/ABResources/Chase/Effect/Energy/Eff_particle2D.prefab");
}

// Takes the persistent mark off every stored hierarchy and then drops the references. The vector
// is emptied last, since the roots are reached through it; null entries are skipped, and a second
// call finds nothing to do.
void ReleaseTemplates(std::vector<Obj<GameObject>>& templates) {
    for (const Obj<GameObject>& t : templates)
        if (t != nullptr)
            MarkPersistent(t, false);
    templates.clear();
}

// Takes no arguments and calls only class-level functions, so it needs neither a rider instance
// nor the templates vector.
void UnloadRiders() {
    Tovrin1::Chase::cChaseEnemy024::unload();
    Tovrin1::Chase::cChaseEnemy025::unload();
    mbChaseEnemy026::unload();
    mbChaseEnemy027::unload();
    mbChaseFlock::ClearGroups();
}

} // namespace ChaseStageTests
