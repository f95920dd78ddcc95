#include "game/chase/player/cChasePlayer.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/stage/cMakeMap.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

void cChaseBike::unload() {
    m_BikeOrg = nullptr;
    m_CharOrg = nullptr;
    m_WeaponOrg = nullptr;
    m_CharOrgName.clear();
    m_WeaponOrgName.clear();
    baseUnload();
}

Obj<TavroEngine::GameObject> cChaseBike::EntryPlayer(const Obj<TavroEngine::Transform>& parent) {
    ATTACK_LANE = 1.5f;
    ATTACK_MOVE_SPEED = 5.0f;
    ATTACK_BANK_RATE = 9.0f;
    X_SPEED_RATE = 0.6f;
    Z_SPEED_RATE = 0.6f;
    m_ImpactResistance = 0.5f;
    m_WallAttackSkill = true;
    // The bike object ("Player") carries its control object; the rider's body hangs under the control.
    m_Bike = TavroEngine::GameObject::Create("Player");
    m_Bike->set_layer(cMakeMap::LAYER_MDL_PLAYER);
    m_Bike->transform()->set_parent(parent);
    m_Bike->transform()->set_localPosition(TavroEngine::Vector3());
    m_BikeControl = TavroEngine::GameObject::Create("control");
    m_BikeControl->transform()->set_parent(m_Bike->transform());
    m_BikeControl->transform()->set_localPosition(TavroEngine::Vector3());
    m_Player_body = TavroEngine::GameObject::Create("body");
    m_Player_body->set_layer(cMakeMap::LAYER_MDL_PLAYER);
    m_Player_body->transform()->set_parent(m_BikeControl->transform());
    m_Player_body->transform()->set_localPosition(TavroEngine::Vector3(0, 1.0f, 0));
    m_Player_hd_body = m_Player_body;
    m_Player_hd_hole = m_Player_body;
    m_Player_bike001 = m_BikeControl;
    m_SwordRoot = m_BikeControl;
    m_PlayerBehaviour = m_Player_body->AddComponent<cPlayer01Behaviour>();
    // The 2D body: a kinematic circle on lane 0 of the course plane (x lateral, y along the course).
    Collision2D = TavroEngine::GameObject::Create("Collision2D");
    Collision2D->set_layer(cMakeMap::LAYER_HIT2D_0);
    Collision2D->transform()->set_parent(parent);
    const float scaleY = cMakeMap::GetCollision2DScaleY();
    Collision2D->transform()->set_localPosition(TavroEngine::Vector3(0, cMakeMap::GetPlayerOffset() * scaleY, 0));
    m_PlayerRigidbody2D = Collision2D->AddComponent<TavroEngine::Rigidbody2D>();
    m_PlayerRigidbody2D->set_isKinematic(true);
    m_PlayerRigidbody2D->set_gravityScale(0);
    const Obj<TavroEngine::CircleCollider2D> circle = Collision2D->AddComponent<TavroEngine::CircleCollider2D>();
    circle->set_radius(cMakeMap::PLAYER_2D_RADIUS);
    m_PlayerCollider2D = {circle.As<TavroEngine::Collider2D>()};
    // The mover the steering sets a direction on; the depth stays within the player's range.
    m_PlayerMove2D = Collision2D->AddComponent<cChaseMove2D>();
    m_PlayerMove2D->m_MakeMap = m_MakeMap;
    m_PlayerMove2D->set_IsPlayer(true);
    m_PlayerMove2D->SetYRange(scaleY * (cMakeMap::GetPlayerOffset() + PLAYER_RANGE_MINZ),
                              scaleY * (cMakeMap::GetPlayerOffset() + PLAYER_RANGE_MAXZ));
    LaneNow = 0;
    return m_Bike;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseBike, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase
