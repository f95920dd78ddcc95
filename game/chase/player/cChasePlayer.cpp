#include "game/chase/player/cChasePlayer.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/runtime/cChaseInput.h"
#include "game/chase/runtime/mbChaseBuff.h"
#include "game/chase/runtime/mbChaseIll.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

void cChasePlayer::Init(const Obj<TavroEngine::GameObject>& stage) {
    m_MakeMapObject = stage;
    m_MakeMap = stage->GetComponentInChildren<cMakeMap>();
    m_Player = nullptr;
    m_Body = nullptr;
    m_Control = nullptr;
}

Obj<TavroEngine::GameObject> cChasePlayer::EntryPlayer(const Obj<TavroEngine::Transform>& parent) {
    m_Player = TavroEngine::GameObject::Create("Player");
    m_Player->set_layer(cMakeMap::LAYER_MDL_PLAYER);
    m_Player->transform()->set_parent(parent);
    m_Player->transform()->set_localPosition(TavroEngine::Vector3());
    m_Control = TavroEngine::GameObject::Create("control");
    m_Control->transform()->set_parent(m_Player->transform());
    m_Control->transform()->set_localPosition(TavroEngine::Vector3());
    m_Body = TavroEngine::GameObject::Create("body");
    m_Body->set_layer(cMakeMap::LAYER_MDL_PLAYER);
    m_Body->transform()->set_parent(m_Control->transform());
    m_Body->transform()->set_localPosition(TavroEngine::Vector3(0, 1.0f, 0));
    m_Behaviour = m_Body->AddComponent<cPlayer01Behaviour>();
    // The 2D body: a kinematic circle on lane 0 of the course plane (x lateral, y along the course).
    Collision2D = TavroEngine::GameObject::Create("Collision2D");
    Collision2D->set_layer(cMakeMap::LAYER_HIT2D_0);
    Collision2D->transform()->set_parent(parent);
    Collision2D->transform()->set_localPosition(TavroEngine::Vector3(0, cMakeMap::PLAYER_DEFAULT_Z * cMakeMap::FRAME_2_METER, 0));
    const Obj<TavroEngine::Rigidbody2D> body = Collision2D->AddComponent<TavroEngine::Rigidbody2D>();
    body->set_isKinematic(true);
    body->set_gravityScale(0);
    Collision2D->AddComponent<TavroEngine::CircleCollider2D>()->set_radius(cMakeMap::PLAYER_2D_RADIUS);
    LaneNow = 0;
    return m_Player;
}

float cChasePlayer::UpdatePlayerAction(float) {
    const Obj<TavroEngine::GameObject> main = cChaseCamera::get_MainCamera();
    const Obj<TavroEngine::GameObject> sub = cChaseCamera::get_SubCamera();
    if (main == nullptr || sub == nullptr)
        return 0;
    return TavroEngine::Vector3::Distance(main->transform()->position(), sub->transform()->position());
}

void cChasePlayer::UpdatePlayer(float) {
    ++m_UpdateCount;
    DamageWaitCount = cMakeMap::DecreaseTime(DamageWaitCount, 1.0f);
    InvincibleCount = cMakeMap::DecreaseTime(InvincibleCount, 1.0f);
}

void cChasePlayer::setAccel(int32_t value) {
    cChaseCamera::GEAR_TIME_LIMIT = std::clamp(float(1200 - value) / 20.0f, 3.0f, 60.0f);
}

void cChasePlayer::DirectReducePlayerHP(int64_t damage, float scale) {
    auto& player = Tovrin1::GM::cBattleParam::instance()->player;
    if (player.hp <= 0)
        return;
    const int64_t taken = int64_t(double(damage) * double(scale));
    player.hp = std::max<int64_t>(0, player.hp - taken);
}

TAVRO_REGISTER_SCRIPT_CLASS(cChasePlayer, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cPlayer01Behaviour, "", "Tovrin1.dll") {}

namespace Tovrin1::Chase {

TAVRO_REGISTER_SCRIPT_CLASS(cChaseBike, "Tovrin1.Chase", "Tovrin1.dll") {}

void cChaseTimer::StartMission() {
    s_TimeScale = 1.0f;
    s_SlowTime = 0;
}

void cChaseTimer::StartChase(const Obj<cMakeMap>&) { s_Running = true; }

void cChaseTimer::EndChase() {
    s_Running = false;
    s_SlowTime = 0;
    s_TimeScale = 1.0f;
}

void cChaseTimer::SetSlow(float scale, float seconds) {
    s_TimeScale = scale;
    s_SlowTime = seconds;
    TavroEngine::Time::set_timeScale(scale);
}

void cChaseTimer::Update() {
    if (s_SlowTime <= 0)
        return;
    s_SlowTime -= TavroEngine::Time::unscaledDeltaTime();
    if (s_SlowTime <= 0) {
        s_SlowTime = 0;
        s_TimeScale = 1.0f;
        TavroEngine::Time::set_timeScale(1.0f);
    }
}

void cChaseTimer::EndPause() { TavroEngine::Time::set_timeScale(s_SlowTime > 0 ? s_TimeScale : 1.0f); }

} // namespace Tovrin1::Chase
