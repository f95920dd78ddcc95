#include "tests/game/chase/enemy/CasterPrefabs.h"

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
#include "game/chase/enemy/types/cChaseEnemy052.h"
#include "game/chase/enemy/types/cChaseEnemy056.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseShadow.h"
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

Obj<GameObject> Node(const Obj<GameObject>& parent, const char16_t* name) {
    const Obj<GameObject> o = GameObject::Create(name);
    if (parent != nullptr) {
        o->transform()->set_parent(parent->transform());
        o->transform()->set_localPosition(Vector3());
    }
    return o;
}

void Renderer(const Obj<GameObject>& o) {
    o->AddComponent<TavroEngine::MeshRenderer>()->set_sharedMaterial(TavroEngine::Material::Create(
        System::String(u"Shader \"Test/Caster\" { Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) } "
                       u"SubShader { Pass { Color [_Color] } } }")));
}

void Persist(const Obj<GameObject>& root, std::vector<Obj<GameObject>>& templates, const std::string& path) {
    const auto all = root->GetComponentsInChildren<TavroEngine::Transform>(true);
    for (int32_t i = 0; i < all->Length(); ++i)
        if (auto* native =
                dynamic_object_cast<::GameObject>(::Object::IDToPointer((*all)[i]->gameObject()->GetInstanceID())))
            native->SetIsPersistent(true);
    root->SetActive(true);
    templates.push_back(root);
    Tovrin1::Sys::cResources::RegistLoadedAssets(path, {{path, root}});
}

Obj<GameObject> Hidden(const char16_t* name) {
    const Obj<GameObject> root = Node(nullptr, name);
    root->SetActive(false);
    root->transform()->set_position(Vector3(0, -2000, 0));
    return root;
}

template <class B> void Caster(std::vector<Obj<GameObject>>& templates, const char* path, const char16_t* name) {
    const Obj<GameObject> root = Hidden(name);
    root->AddComponent<B>();
    const Obj<GameObject> control = Node(root, u"control");
    const Obj<GameObject> model = Node(control, u"model");
    model->AddComponent<TavroEngine::Animator>();
    Node(model, u"Hips");
    Renderer(Node(model, u"mdl_all"));
    Node(control, u"scale");
    Node(control, u"gaugeAttackPoint");
    const Obj<GameObject> hitBody = Node(control, u"bodycollision");
    hitBody->set_layer(cMakeMap::LAYER_HIT_ENEMY);
    hitBody->AddComponent<TavroEngine::SphereCollider>()->set_isTrigger(true);
    hitBody->AddComponent<cChaseCollision>();
    Renderer(Node(Node(root, u"dummy"), u"mdl_all"));
    Node(root, u"shadow");
    Persist(root, templates, path);
}

void Sounds(std::vector<Obj<GameObject>>& templates, const char16_t* name, std::initializer_list<const char16_t*> ids) {
    const Obj<GameObject> se = Hidden(name);
    for (const char16_t* id : ids)
        Node(se, id)->AddComponent<TavroEngine::AudioSource>();
    Persist(se, templates, "Assets/ABResources/Chase/Enemy/SE/" + System::String(name).ToUTF8() + ".prefab");
}

// An effect or projectile template: a root with a "control" child, a trigger collision when it hurts, and the
// parts named.
Obj<GameObject> Effect(const std::string& path, bool hurts = false, const char16_t* part = nullptr) {
    const std::string name = path.substr(path.rfind('/') + 1, path.rfind('.') - path.rfind('/') - 1);
    const Obj<GameObject> root = Hidden(System::String::FromUTF8(name).Data());
    const Obj<GameObject> c = Node(root, u"control");
    if (hurts) {
        const Obj<GameObject> col = Node(c, u"col");
        col->AddComponent<TavroEngine::SphereCollider>()->set_isTrigger(true);
        col->AddComponent<cChaseCollision>();
    }
    if (part != nullptr)
        Node(root, part);
    root->AddComponent<Eff_EnemyEffFade>();
    return root;
}

} // namespace CasterDetail

void RegisterCasterPrefabs(std::vector<Obj<GameObject>>& templates) {
    const std::string ch = "Assets/ABResources/Chase/";
    const std::string ne = ch + "Effect/Enemy/NormalEnemy/";
    CasterDetail::Caster<mbChaseEnemy052>(templates, "Assets/ABResources/Chase/Enemy/enemy052.prefab", u"enemy052");
    CasterDetail::Caster<mbChaseEnemy056>(templates, "Assets/ABResources/Chase/Enemy/enemy056.prefab", u"enemy056");
    CasterDetail::Sounds(templates, u"en_052001",
                         {u"se_chase_thornvane_cross_light", u"se_appear", u"se_chase_thornvane_move_loop",
                          u"se_magic_cast", u"se_chase_thornvane_blizzard_loop", u"se_sword_hit_02"});
    CasterDetail::Sounds(templates, u"en_056001",
                         {u"se_appear", u"se_chase_garuda_flap", u"se_chase_thunderbird_rush", u"se_sword_hit_02"});
    for (const std::string& path :
         {ch + "Effect/Enemy/Eff_Enemy_in_00.prefab", ne + "ne013_001/Eff_ne013_001_FadeIn_00.prefab",
          ch + "Effect/Enemy/Boss/Common000/MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_01.prefab",
          ne + "ne013_001/Eff_ne013_001_Blizzard_00_hit.prefab", ne + "ne014_001/Eff_ne014_001_dust_00.prefab",
          ne + "ne014_001/Eff_ne014_001_Rush_01.prefab", ch + "Effect/Hit/Eff_Hit_Demo_00.prefab",
          ch + "Effect/Hit/Eff_KnockHit_Demo_00.prefab",
          ch + "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab"})
        CasterDetail::Persist(CasterDetail::Effect(path), templates, path);
    const std::string rush = ne + "ne014_001/Eff_ne014_001_Rush_00.prefab";
    CasterDetail::Persist(CasterDetail::Effect(rush, true), templates, rush);
    // The blizzard hurts through its "bomb" ring and fades by its Eff_MagicGrade.
    const std::string blizzard = ne + "ne013_001/Eff_ne013_001_Blizzard_00.prefab";
    const Obj<GameObject> b = CasterDetail::Effect(blizzard, true, u"bomb");
    b->AddComponent<Eff_MagicGrade>();
    CasterDetail::Persist(b, templates, blizzard);
}

void UnloadCasters() {
    Tovrin1::Chase::cChaseEnemy052::unload();
    Tovrin1::Chase::cChaseEnemy056::unload();
}

void RegisterEscortPrefabs(std::vector<Obj<GameObject>>& templates) {
    const std::string esc = "Assets/ABResources/Chase/Escort/";
    for (const char* name : {"vehicle001", "vehicle001_01", "vehicle002"}) {
        const bool second = std::string(name) == "vehicle002";
        const Obj<GameObject> root = CasterDetail::Hidden(System::String(name).Data());
        const Obj<GameObject> control = CasterDetail::Node(root, u"control_escort");
        if (second)
            control->AddComponent<mbChaseEscort002>();
        else
            control->AddComponent<mbChaseEscort001>();
        const Obj<GameObject> body = CasterDetail::Node(control, u"bodycollision");
        body->set_layer(cMakeMap::LAYER_HIT_ENEMY);
        body->AddComponent<TavroEngine::BoxCollider>()->set_isTrigger(true);
        body->AddComponent<cChaseCollision>();
        CasterDetail::Node(control, u"signal");
        CasterDetail::Renderer(CasterDetail::Node(control, u"model"));
        const Obj<GameObject> bike = CasterDetail::Node(control, u"bi_002_004_body");
        CasterDetail::Node(bike, u"front_tire");
        CasterDetail::Node(bike, u"rear_tire");
        CasterDetail::Node(bike, u"body_core");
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

void UnloadEscorts() {
    Tovrin1::Chase::cChaseEscort001::unload();
    mbChaseEscort001::unload();
    Tovrin1::Chase::cChaseEscort002::m_Enemy01Org = nullptr;
    Tovrin1::Chase::cChaseEscort002::m_Eff_Enemy_TailLamp_00Org = nullptr;
    Tovrin1::Chase::cChaseEscort002::m_Loaded = false;
}

} // namespace ChaseStageTests
