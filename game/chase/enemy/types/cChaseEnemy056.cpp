/*
 * Prepares one flying enemy type from its course entry. The constructor runs preload, which does
 * its work once until unload lowers the static m_Loaded flag. SetupKind leaves the placing to
 * PlaceFromEntry and writes the attack's timing and speed into the behaviour.
 */
#include "game/chase/enemy/types/cChaseEnemy056.h"

#include "game/chase/bullet/cChaseBulletFirstFamily.h"
#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

using TavroEngine::GameObject;

cChaseEnemy056::cChaseEnemy056(const Obj<GameObject>& obj) : cChaseEnemyFlyerOf(obj) {
    BODY_ROOT = "mdl_all";
    preload();
    m_Anim = nullptr;
    m_EnemyId = 56;
    m_QuakeCancel = true;
    m_IllSize = 1;
}

void cChaseEnemy056::preload() {
    if (m_Loaded)
        return;
    LoadCommon();
    mbChaseEnemy056::preload();
    cChaseBulletE0561::preload();
    m_Loaded = true;
}

void cChaseEnemy056::unload() {
    ClearCommon();
    mbChaseEnemy056::unload();
    cChaseBulletE0561::unload();
    m_Loaded = false;
}

void cChaseEnemy056::SetupKind(const cChaseEnemyKindRow&, int32_t posX, std::span<const int32_t> target) {
    PlaceFromEntry(posX, target);
    m_Type = eAIType::AI_PATTERN1;
    // Hundredths without a floor: 50 gives 0.5 and 0 gives no wait at all, unlike the waits of
    // type 033, which stop at 0.01.
    m_Beh->ATK01_WAIT1 = float(target[1]) * 0.01f;
    // In tenths, so 80 gives 8.
    m_Beh->ATK01_ATK_SPEED = float(target[2]) * 0.1f;
    m_Beh->ATK01_WAIT2 = float(target[3]) * 0.01f;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy056, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy056::preload);
    klass.Method("unload", &cChaseEnemy056::unload);
}

} // namespace Tovrin1::Chase
