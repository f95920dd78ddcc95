/*
 * Prepares a beast that comes in three kinds and loads its three bullet types along with it. The
 * constructor runs preload, where a static flag makes later instances skip the loading until
 * unload clears it. On entry, SetupKind picks the tuning table for the kind and then makes the
 * signal points.
 */
#include "game/chase/enemy/types/cChaseEnemy028.h"

#include "game/chase/bullet/cChaseBulletBeasts.h"
#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseEnemyFrameOf<cChaseEnemy028, mbChaseEnemy028>;

cChaseEnemy028::cChaseEnemy028(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyCasterBeastOf(obj) {
    preload();
    m_Anim = nullptr;
    m_EnemyId = 28;
    m_IllSize = 1;
}

void cChaseEnemy028::preload() {
    if (m_Loaded)
        return;
    LoadCommon();
    mbChaseEnemy028::preload();
    cChaseBulletE0281::preload();
    cChaseBulletE0282::preload();
    cChaseBulletE0283::preload();
    m_Loaded = true;
}

void cChaseEnemy028::unload() {
    ClearCommon();
    mbChaseEnemy028::unload();
    cChaseBulletE0281::unload();
    cChaseBulletE0282::unload();
    cChaseBulletE0283::unload();
    m_Loaded = false;
}

// The last branch stands for kind 03, as kKinds lists three kinds. Kind 01's table stops at index
// 3 because its row declares four values; the other two read up to index 6 of seven.
void cChaseEnemy028::SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target) {
    if (row.kind == eItemKind::ENEMY_028_01)
        Tune(posX, target, kTuning01, &mbChaseEnemy028::ATK01_MOVE_SPD2, 1);
    else if (row.kind == eItemKind::ENEMY_028_02)
        Tune(posX, target, kTuning02, &mbChaseEnemy028::ATK02_MOVE_SPD1, 1);
    else
        Tune(posX, target, kTuning03, &mbChaseEnemy028::ATK03_MOVE_SPD2, 1);
    MakeSignals();
}

// A foreign kind gets its signal points here, since it does not go through SetupKind.
void cChaseEnemy028::ForeignKindHead() {
    cChaseEnemyCasterBeastOf::ForeignKindHead();
    MakeSignals();
}

// Foreign kinds also enter, so the default names them like kind 01.
System::String cChaseEnemy028::ObjectName(eItemKind kind) {
    switch (kind) {
    case eItemKind::ENEMY_028_02:
        return System::String(u"enemy028_02");
    case eItemKind::ENEMY_028_03:
        return System::String(u"enemy028_03");
    default:
        return System::String(u"enemy028_01");
    }
}

void cChaseEnemy028::OutEffect() {
    if (m_Beh != nullptr)
        m_Beh->FadeOutEffect();
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy028, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy028::preload);
    klass.Method("unload", &cChaseEnemy028::unload);
    klass.Method("SetFadeIn", &cChaseEnemy028::SetFadeIn);
}

} // namespace Tovrin1::Chase
