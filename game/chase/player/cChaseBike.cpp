#include "game/chase/player/cChasePlayer.h"

#include "engine/script/api/GameObject.h"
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
    // The 2D body: two circles capping a box on the stage's 2D plane (x across the lanes, y the course depth).
    const float scaleY = cMakeMap::GetCollision2DScaleY();
    if (m_MakeMap != nullptr) {
        Collision2D = m_MakeMap->AddCollision2D(m_PlayerRigidbody2D, m_PlayerCollider2D, m_PlayerMove2D,
                                                PLAYER_2D_RADIUS, PLAYER_2D_HEIGHT, "player_collision2D");
        Collision2D->set_layer(cMakeMap::LAYER_HIT2D_0);
        Collision2D->transform()->set_position(TavroEngine::Vector3(m_MakeMap->GetPlayerX() * cMakeMap::GetLaneSize(),
                                                                    m_MakeMap->GetPlayerZ() * scaleY, 0));
        m_PlayerMove2D->set_IsPlayer(true);
        m_PlayerMove2D->SetYRange(scaleY * (cMakeMap::GetPlayerOffset() + PLAYER_RANGE_MINZ),
                                  scaleY * (cMakeMap::GetPlayerOffset() + PLAYER_RANGE_MAXZ));
    }
    LaneNow = 0;
    return m_Bike;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseBike, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase
