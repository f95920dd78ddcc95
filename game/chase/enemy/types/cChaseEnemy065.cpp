/*
 * Sets up enemy 065, whose two kinds share one pattern and one set of values. The constructor runs
 * preload, which does its work once until unload clears m_Loaded. SetupKind computes the position
 * and feeds the behaviour through its setters, and EntryTail finds the model's scale node.
 */
#include "game/chase/enemy/types/cChaseEnemy065.h"

#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

using TavroEngine::GameObject;

cChaseEnemy065::cChaseEnemy065(const Obj<GameObject>& obj) : cChaseEnemyFlyerOf(obj) {
    BODY_ROOT = "mdl_all";
    preload();
    m_Anim = nullptr;
    m_EnemyId = 65;
    m_IllSize = 1;
}

void cChaseEnemy065::preload() {
    if (m_Loaded)
        return;
    LoadCommon();
    mbChaseEnemy065::preload();
    m_Loaded = true;
}

void cChaseEnemy065::unload() {
    ClearCommon();
    mbChaseEnemy065::unload();
    m_Loaded = false;
}

// The row is ignored because both kinds take the same values; target must hold eleven, the count
// kKinds gives for each.
void cChaseEnemy065::SetupKind(const cChaseEnemyKindRow&, int32_t posX, std::span<const int32_t> target) {
    // Column 20 is the centre, one column being 0.1 wide: posX 12 gives -0.8.
    m_X = float(posX - 20) * 0.1f;
    // Tenths divided by 0.3, measured from the player's offset: target[0] of 45 gives 15 ahead.
    m_Z = cMakeMap::GetPlayerOffset() + float(target[0]) * 0.1f / 0.3f;
    m_Type = eAIType::AI_PATTERN1;
    mbChaseEnemy065& b = *m_Beh;
    b.set_ATK01_MOVE_TIME1(float(target[1]) * 0.01f);
    b.set_ATK01_MOVE_SPD1(float(target[2]) * 0.1f);
    b.set_ATK01_MOVE_TIME2(float(target[3]) * 0.01f);
    b.set_ATK01_MOVE_SPD2(float(target[4]) * 0.1f);
    b.set_ATK01_ACID_DISTANCE(float(target[5]) * 0.1f);
    b.set_ATK01_ATKED_WAIT(float(target[6]) * 0.01f);
    b.set_ATK01_POISON_RATE(float(target[7]) * 0.1f);
    b.set_ATK01_POISON_SLIP_TIME(float(target[8]) * 0.01f);
    b.set_ATK01_POISON_SLIP_INTERVAL(float(target[9]) * 0.01f);
    // The floor keeps slip damage at 1 or more: 0 becomes 1, 4 stays 4.
    b.set_ATK01_POISON_SLIP_DAMAGE(target[10] >= 1 ? float(target[10]) : 1.0f);
}

void cChaseEnemy065::EntryTail(int32_t delay) {
    cChaseEnemyFlyerOf::EntryTail(delay);
    // Cleared before the search, so a model without the node leaves null rather than an earlier
    // object.
    m_ScaleObj = nullptr;
    if (m_ObjControl != nullptr) {
        const Obj<TavroEngine::Transform> c = m_ObjControl->transform();
        // Looks at direct children of the control object and takes the first one named "scale"; a
        // node nested deeper is not found.
        for (int32_t i = 0; i < c->childCount(); ++i)
            if (c->GetChild(i)->gameObject()->name() == System::String(u"scale")) {
                m_ScaleObj = c->GetChild(i)->gameObject();
                break;
            }
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy065, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy065::preload);
    klass.Method("unload", &cChaseEnemy065::unload);
}

} // namespace Tovrin1::Chase
