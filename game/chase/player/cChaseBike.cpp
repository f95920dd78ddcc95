/*
 * Loads the player's bike, character, weapon and effect templates and assembles the rider from
 * them. preload fetches the templates and EntryPlayer uses them: it resets the tuning values,
 * copies the models, hangs the weapon on the character and the character on the seat, adds the 2D
 * collision body and finally lets FindParts record the objects that are looked up by name. Without
 * a bike template EntryBare builds a plain substitute that fills the main part fields instead.
 * unload drops the templates so that a later preload starts again.
 */
#include "game/chase/player/cChasePlayer.h"

#include "engine/core/log/Log.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Rigidbody.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/runtime/cChaseSe.h"
#include "game/chase/runtime/cChaseShadow.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/model/MapReflection.h"
#include "game/model/cGM.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cstdlib>
#include <functional>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;

namespace {

constexpr const char* kChase = "Assets/ABResources/Chase/";

Obj<GameObject> Load(const std::string& path) {
    return Sys::cResources::Load(kChase + path).As<GameObject>();
}

// The copy starts at the template's own position and rotation. A missing template gives null,
// which lets the caller carry on without a character or weapon. The new name matters, because
// FindParts later finds the weapon as "sword001".
Obj<GameObject> Copy(const Obj<GameObject>& prefab, const char* name) {
    if (prefab == nullptr)
        return nullptr;
    const Obj<GameObject> obj =
        TavroEngine::Object::Instantiate(prefab, prefab->transform()->position(), prefab->transform()->rotation());
    if (obj != nullptr)
        obj->set_name(name);
    return obj;
}

// Every transform under `root` (itself first), depth first.
void Walk(const Obj<Transform>& root, const std::function<void(const Obj<Transform>&)>& visit) {
    if (root == nullptr)
        return;
    visit(root);
    // The child count is read again on every pass, after the visit. An object attached during the
    // visit is therefore walked too, as happens with the character hung on "seat".
    for (int32_t i = 0; i < root->childCount(); ++i)
        Walk(root->GetChild(i), visit);
}

// The local pose is reset after the parent is set, so the child sits exactly on the parent
// whatever pose it had before.
void Attach(const Obj<Transform>& child, const Obj<Transform>& parent) {
    child->set_parent(parent);
    child->set_localPosition(Vector3());
    child->set_localRotation(TavroEngine::Quaternion::identity());
    child->set_localScale(Vector3(1, 1, 1));
}

} // namespace

// The family is the three characters after a leading 'b': a name such as "b0021" gives "002" and
// so 2. Names that are shorter than four characters, start otherwise or have no digits there give
// 0.
int32_t cChaseBike::BikeFamily(int32_t bikeID) {
    const std::string name = GM::cGM::Name(GM::eBike(bikeID));
    return name.size() >= 4 && name[0] == 'b' ? std::atoi(name.substr(1, 3).c_str()) : 0;
}

void cChaseBike::preload(int32_t bikeID) {
    m_BikeID = bikeID;
    const std::string name = GM::cGM::Name(GM::eBike(bikeID));
    // The model is looked up by the name without its first letter, "b0021" becoming "0021". This
    // runs on every call because the bike may differ, while the effects below do not depend on the
    // bike and are loaded once until unload.
    PreloadModel(name.size() > 1 ? name.substr(1) : name);
    if (m_Loaded)
        return;
    m_Eff_AfterFire_Jump_Demo_Org = Load("Effect/AfterFire/Eff_AfterFire_Jump_Demo_00.prefab");
    m_Eff_Jump_out_Demo_00_Org = Load("Effect/Jump/Eff_Jump_out_Demo_00.prefab");
    m_Eff_Slide_00_Org = Load("Effect/Slide/Eff_Slide_00.prefab");
    m_Eff_Slide_01_Org = Load("Effect/Slide/Eff_Slide_01.prefab");
    m_Eff_Wheelmark_00_Org = Load("Effect/WheelSmoke/Eff_Wheelmark_00.prefab");
    m_Eff_WheelSmoke_Move_00_Demo_00_Org = Load("Effect/WheelSmoke/Eff_WheelSmoke_Move_00_Demo_00.prefab");
    m_Eff_WallSlideHit_L_00_Org = Load("Effect/Hit/Eff_WallSlideHit_L_00.prefab");
    m_Eff_WallSlideHit_R_00_Org = Load("Effect/Hit/Eff_WallSlideHit_R_00.prefab");
    m_Eff_WallHit_Org = Load("Effect/Hit/Eff_WallHit_00.prefab");
    m_Loaded = true;
}

void cChaseBike::unload() {
    m_BikeOrg = nullptr;
    m_CharOrg = nullptr;
    m_WeaponOrg = nullptr;
    m_CharOrgName.clear();
    m_WeaponOrgName.clear();
    for (Obj<GameObject>* t :
         {&m_Eff_WallHit_Org, &m_Eff_Jump_out_Demo_00_Org, &m_Eff_WallSlideHit_L_00_Org, &m_Eff_WallSlideHit_R_00_Org,
          &m_Eff_Slide_00_Org, &m_Eff_Slide_01_Org, &m_Eff_WheelSmoke_Move_00_Demo_00_Org,
          &m_Eff_AfterFire_Jump_Demo_Org, &m_Eff_Wheelmark_00_Org})
        *t = nullptr;
    // Cleared together with the templates; if it stayed set, the next preload would return early
    // and leave the effects null.
    m_Loaded = false;
    baseUnload();
}

// Order matters here: the parts are joined into one hierarchy under m_Bike before the later steps
// search that hierarchy for shadows, behaviours, bodies and named objects.
Obj<GameObject> cChaseBike::EntryPlayer(const Obj<Transform>& parent) {
    auto& kmh = cChaseCameraSpeedTable::_1jisoku;
    // The entries are changed in the shared table itself, so they keep these values after the
    // call. A table with fewer than two entries is left alone.
    if (kmh.size() >= 2) {
        kmh[0] = 98;
        kmh[1] = 150;
    }
    if (m_MakeMap != nullptr)
        m_MakeMap->UpdateSpeedRate();
    // These are assigned on every entry and before the model check, so both the full and the bare
    // rider start from the player's own tuning, whatever the fields held before.
    m_ImpactResistance = MY_IMPACT_RESISTANCE;
    ATTACK_LANE = MY_ATTACK_LANE;
    ATTACK_MOVE_SPEED = MY_ATTACK_MOVE_SPEED;
    ATTACK_BANK_RATE = MY_ATTACK_BANK_RATE;
    X_SPEED_RATE = MY_X_SPEED_RATE;
    Z_SPEED_RATE = MY_Z_SPEED_RATE;
    STEER_UP_SPEED = MY_STEER_UP_SPEED;
    STEER_DOWN_SPEED = MY_STEER_DOWN_SPEED;
    m_WallAttackSkill = true;
    // With no bike template the substitute still gets its collision body and lane, but everything
    // that needs real model parts is skipped.
    if (m_BikeOrg == nullptr) {
        EntryBare(parent);
        MakeCollision2D();
        LaneNow = 0;
        return m_Bike;
    }

    m_Bike = Copy(m_BikeOrg, "player001");
    Tovrin1::Map::cMap::SetReflection(m_Bike);
    m_Bike->transform()->set_parent(parent);
    m_Bike->transform()->set_localScale(Vector3(1, 1, 1));
    m_AudioClip = m_Bike->GetComponentInChildren<cChaseAudioClip>();
    m_Char = Copy(m_CharOrg, "char001");
    if (m_Char != nullptr && BikeFamily(m_BikeID) == 2)
        ChangeController2();
    m_Weapon = Copy(m_WeaponOrg, "sword001");
    Obj<GameObject> hips;
    // The character is walked before the bike because the bike's walk needs the "Hips" object
    // found here. The weapon goes on "wpn_body"; without a weapon this walk is skipped and hips
    // stays null.
    if (m_Weapon != nullptr && m_Char != nullptr)
        Walk(m_Char->transform(), [&](const Obj<Transform>& t) {
            const System::String name = t->gameObject()->name();
            if (name == System::String(u"wpn_body"))
                Attach(m_Weapon->transform(), t);
            else if (name == System::String(u"Hips"))
                hips = t->gameObject();
        });
    Walk(m_Bike->transform(), [&](const Obj<Transform>& t) {
        const System::String name = t->gameObject()->name();
        if (name == System::String(u"seat") && m_Char != nullptr) {
            Attach(m_Char->transform(), t);
        } else if (name == System::String(u"energy_hole") && hips != nullptr) {
            // The shadow at "energy_hole" is made to refer to the character's hips for both of its
            // references. Without hips it keeps those it came with.
            if (const Obj<cChaseShadow> shadow = t->GetComponent<cChaseShadow>(); shadow != nullptr)
                shadow->m_ReferObject = shadow->m_PosReferObject = hips;
        }
    });
    m_BikeVisible = true;
    m_BikeShadow = m_Bike->GetComponentInChildren<cChaseShadow>();
    if (m_BikeShadow != nullptr) {
        m_BikeShadowRate0 = m_BikeShadow->m_RateYmin;
        m_BikeShadowRate1 = m_BikeShadow->m_RateYmax;
    }
    m_PlayerBehaviour = nullptr;
    // The character already hangs under the bike if a seat was found, so its behaviours can be in
    // this list as well. The first one not marked m_IsHuman is taken; passing true includes
    // inactive objects.
    if (const auto behaviours = m_Bike->GetComponentsInChildren<cPlayer01Behaviour>(true); behaviours != nullptr)
        for (int32_t i = 0; i < behaviours->Length() && m_PlayerBehaviour == nullptr; ++i)
            if (!(*behaviours)[i]->m_IsHuman)
                m_PlayerBehaviour = (*behaviours)[i];
    if (const auto bodies = m_Bike->GetComponentsInChildren<TavroEngine::Rigidbody>(true); bodies != nullptr)
        for (int32_t i = 0; i < bodies->Length(); ++i) {
            (*bodies)[i]->set_interpolation(TavroEngine::RigidbodyInterpolation::Interpolate);
            (*bodies)[i]->set_collisionDetectionMode(TavroEngine::CollisionDetectionMode::Continuous);
        }
    MakeCollision2D();
    // FindParts assigns these fields only when it meets a match, so they are cleared first to keep
    // parts of an earlier bike from lingering.
    m_BikeControl = m_Player_hd_body = m_Player_body = m_Player_bike001 = nullptr;
    if (m_MakeMap != nullptr)
        m_MakeMap->SetCollisionLayer(m_Bike, -1, TavroEngine::RigidbodyInterpolation::Interpolate,
                                     TavroEngine::CollisionDetectionMode::Continuous);
    cMakeMap::SetModelLayer(m_Bike, cMakeMap::LAYER_MDL_PLAYER);
    FindParts();
    LaneNow = 0;
    Logger::info("EntryPlayer OK");
    const auto nameOf = [](const Obj<GameObject>& o) { return o != nullptr ? o->name().ToUTF8() : std::string("-"); };
    PrintfConsole("cChaseBike: rider on %s, %s with %s\n", nameOf(m_BikeOrg).c_str(), nameOf(m_CharOrg).c_str(),
                  nameOf(m_WeaponOrg).c_str());
    return m_Bike;
}

// One walk over the assembled bike fills the part fields. When several objects match the same
// field, the last one in depth-first order is kept. It must run after the character and weapon are
// attached, or "Hips" and "sword001" would not be reached.
void cChaseBike::FindParts() {
    m_BikeFrontTire = m_BikeRearTire = nullptr;
    const System::String front = System::String::FromUTF8(FRONT_TIRE), rear = System::String::FromUTF8(REAR_TIRE);
    const System::String attach = System::String::FromUTF8(BARRICADE_BREAK_ATTACH);
    Walk(m_Bike->transform(), [&](const Obj<Transform>& t) {
        const Obj<GameObject> o = t->gameObject();
        const System::String name = o->name();
        const std::string text = name.ToUTF8();
        if (text == "Hips")
            m_Player_body = o;
        else if (text == "energy_hole")
            m_Player_hd_hole = o;
        else if (text == "scale")
            m_SwingObj = o;
        else if (text == "body_core")
            m_Player_hd_body = o;
        else if (text == "sword001")
            m_SwordRoot = o;
        else if (name == attach)
            m_BarricadeBreakAttach = o;
        else if (name == front)
            m_BikeFrontTire = o;
        else if (name == rear)
            m_BikeRearTire = o;
        // Matched by prefix, so "control" and longer names such as "control01" both count. The
        // bike's first clip is started on that object, which is why EntryPlayer sets m_AudioClip
        // before calling FindParts.
        if (text.size() >= 7 && text.starts_with("control")) {
            m_BikeControl = o;
            if (m_AudioClip != nullptr && m_AudioClip->m_AudioClip != nullptr && m_AudioClip->m_AudioClip->Length() > 0)
                m_BikeSePlayer = cChaseSe::PlayAtObj(o, (*m_AudioClip->m_AudioClip)[0], true, 1.0f);
        }
        // Tested apart from the names, so an object that has already filled another field can also
        // be taken here if it has an Animator.
        if (o->GetComponent<TavroEngine::Animator>() != nullptr)
            m_Player_bike001 = o;
    });
}

void cChaseBike::EntryBare(const Obj<Transform>& parent) {
    // The bike object ("Player") carries its control object; the rider's body hangs under the control.
    m_Bike = GameObject::Create("Player");
    m_Bike->set_layer(cMakeMap::LAYER_MDL_PLAYER);
    m_Bike->transform()->set_parent(parent);
    m_Bike->transform()->set_localPosition(Vector3());
    m_BikeControl = GameObject::Create("control");
    m_BikeControl->transform()->set_parent(m_Bike->transform());
    m_BikeControl->transform()->set_localPosition(Vector3());
    m_Player_body = GameObject::Create("body");
    m_Player_body->set_layer(cMakeMap::LAYER_MDL_PLAYER);
    m_Player_body->transform()->set_parent(m_BikeControl->transform());
    m_Player_body->transform()->set_localPosition(Vector3(0, 1.0f, 0));
    // One object stands in for several parts: the body also serves as the inner body and the
    // energy hole, and the control object as the animated bike and the sword root. Code that reads
    // these fields thus finds an object on the bare rider too.
    m_Player_hd_body = m_Player_body;
    m_Player_hd_hole = m_Player_body;
    m_Player_bike001 = m_BikeControl;
    m_SwordRoot = m_BikeControl;
    m_PlayerBehaviour = m_Player_body->AddComponent<cPlayer01Behaviour>();
}

void cChaseBike::MakeCollision2D() {
    // The 2D body: two circles capping a box on the stage's 2D plane (x across the lanes, y the course depth).
    if (m_MakeMap == nullptr)
        return;
    // Depth along the course is multiplied by this scale for the 2D plane, both for the start
    // position and for the allowed range. With a scale of 0.5, a depth of 20 would lie at y 10.
    const float scaleY = cMakeMap::GetCollision2DScaleY();
    Collision2D = m_MakeMap->AddCollision2D(m_PlayerRigidbody2D, m_PlayerCollider2D, m_PlayerMove2D, PLAYER_2D_RADIUS,
                                            PLAYER_2D_HEIGHT, "player_collision2D");
    Collision2D->set_layer(cMakeMap::LAYER_HIT2D_0);
    Collision2D->transform()->set_position(
        Vector3(m_MakeMap->GetPlayerX() * cMakeMap::GetLaneSize(), m_MakeMap->GetPlayerZ() * scaleY, 0));
    // A kinematic body ignores forces and collision response, so that mode is switched off for the
    // player.
    if (m_PlayerRigidbody2D != nullptr)
        m_PlayerRigidbody2D->set_isKinematic(false);
    m_PlayerMove2D->set_IsPlayer(true);
    // The limits are the player offset plus the minimum and maximum range, scaled like the
    // position above so that both are in the same units.
    m_PlayerMove2D->SetYRange(scaleY * (cMakeMap::GetPlayerOffset() + PLAYER_RANGE_MINZ),
                              scaleY * (cMakeMap::GetPlayerOffset() + PLAYER_RANGE_MAXZ));
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseBike, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase
