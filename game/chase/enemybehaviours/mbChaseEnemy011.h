#pragma once

// The behaviour on the prefab of enemy type 011, the flying searchlight: for kind ENEMY_011_01 one attack (hover
// facing the player, turn aside, sweep the searchlight across 180 degrees, flash the eye when the beam crosses the
// player, the laser carrying the type's attack, turn back, leave). The effects sit at hip height on the turning
// body. The logic object (cChaseEnemy011) sets m_Enemy, m_MakeMap and the tuning before Start. Main thread only.

#include "game/chase/enemybehaviours/mbChaseEnemySearchlight.h"

namespace Tovrin1::Chase {
class cChaseEnemy011;
}

class mbChaseEnemy011 : public mbChaseEnemySearchlightOf<mbChaseEnemy011, Tovrin1::Chase::cChaseEnemy011> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy011, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* SE_NAME = "en_011001";
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne004_001/";
    static constexpr const char* EFFTAG = "ne004_001";
    static constexpr Tovrin1::Chase::eItemKind kAttackKind = Tovrin1::Chase::eItemKind::ENEMY_011_01;

    System::String SE_APPEAR = u"se_appear";
    System::String SE_FLY_LOOP = u"se_chase_oculith_flap_loop";
    System::String SE_SEARCH_LOOP = u"se_chase_oculith_seach_loop";
    System::String SE_FLASHEYE = u"se_chase_oculith_flasheye";
    System::String SE_LASER_LOOP = u"se_chase_oculith_laser_loop";
    System::String SE_CRY = u"se_chase_oculith_cry";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String STATE_DEATH = u"death";
    System::String STATE_DAMAGE = u"damage";
    System::String STATE_ATTACK1 = u"attack001";
    System::String STATE_LOOP_OFF = u"Loop_Off";
    float LOCKON_POS_Z = 15.0f;
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 0;
    float ATK01_POS_Z0 = 30.0f;
    float ATK01_POS_Z1 = 27.0f;
    float ATK01_POS_ZE = 0;
    float ATK01_POS_Y = 0.6f;
    float ATK01_WAIT1 = 9.0f;
    float ATK01_SEARCH_SPD = 1.0f;
    float ATK01_SEARCH_TIME = 1.0f;
    float ATK01_MOVE_SPD2 = 1.0f;
    float ATK01_WAIT2 = 1.0f;
    float ATK01_WAIT2B = 1.0f;
    float ATK01_WAIT3 = 1.0f;
    float ATK01_WAIT4 = 2.0f;
    float ATK01_WAIT5 = 0.5f;
    float ATK01_LASER_ANG = 60.0f;
    float ATK01_DECELERATION = 10.0f;
    float DEAD_MOVE_SPD = -0.4f;
    float POS_Z_LIMIT = -10.0f;

    void Start() { SearchlightStart(); }
    void Update() { SearchlightUpdate(); }
    IEnumerator ActionAttack1();
};
