/*
 * Keeps an ailment effect's "pos" object at the right spot on an enemy model. Start searches the
 * hierarchy, records the starting scales and settles on an offset, taken from a table by the
 * enemy's name or else measured from its capsule colliders. Update then reads the current scales
 * and sets "pos" from the head, the hips or a plain local offset, so the effect follows a model
 * that moves or changes size.
 */
#include "game/effects/AilmentPlacement.h"

#include "engine/script/api/Collider.h"
#include "engine/script/api/Debug.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/effects/GuiEffects.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;

TAVRO_REGISTER_SCRIPT_CLASS(sAppointEnemyID, "", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&sAppointEnemyID::m_enemyMame, &sAppointEnemyID::m_pos>();
}
TAVRO_REGISTER_SCRIPT_CLASS(sAppointBossEnemyID, "", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&sAppointBossEnemyID::m_bossEnemyMame, &sAppointBossEnemyID::m_pos>();
}
TAVRO_REGISTER_SCRIPT_CLASS(Eff_Ailments_AppointEnemyPos_00, "", "Tovrin1.dll") {
    klass.Fields<&Eff_Ailments_AppointEnemyPos_00::m_appointsEnemy, &Eff_Ailments_AppointEnemyPos_00::m_appointsBoss>();
}
TAVRO_REGISTER_SCRIPT_CLASS(Eff_Ailments_EnemyPos, "", "Tovrin1.dll") {
    klass.Fields<&Eff_Ailments_EnemyPos::AppointEnemyID, &Eff_Ailments_EnemyPos::m_zeroPos,
                 &Eff_Ailments_EnemyPos::m_headPos, &Eff_Ailments_EnemyPos::m_headPosXYZ,
                 &Eff_Ailments_EnemyPos::m_enemyHipsY>();
}

// Multiplies the whole vector by current over starting scale, once for the body and once for the
// hips. An offset of y 2 with the body grown from 1 to 1.5 and unchanged hips becomes 3. A
// starting scale of 0 skips its factor, which avoids a division by zero.
Vector3 Eff_Ailments_EnemyPos::Scaled(const Vector3& v, float scaleY, float startS, float hipsY, float startHipsS) {
    Vector3 out = v;
    if (startS != 0)
        out = out * scaleY / startS;
    if (startHipsS != 0)
        out = out * hipsY / startHipsS;
    return out;
}

void Eff_Ailments_EnemyPos::Start() {
    const Obj<Transform> parent = transform()->parent();
    // The model is expected two levels above the effect. With fewer ancestors it stays null, and
    // the offset search below is skipped.
    const Obj<Transform> modelT = parent != nullptr ? parent->parent() : nullptr;
    const Obj<GameObject> model = modelT != nullptr ? modelT->gameObject() : nullptr;
    if (model != nullptr) {
        m_HipsObj = FindDeep(model, System::String(u"Hips"));
        if (m_HipsObj == nullptr)
            m_HipsObj = FindDeep(model, System::String(u"Hip"));
        if (m_HipsObj != nullptr)
            m_startHipsS = m_HipsObj->transform()->localScale().y;
    }
    m_posObj = FindDeep(gameObject(), System::String(u"pos"));
    if (m_posObj == nullptr)
        TavroEngine::Debug::Log(
            System::String(u"！エフェクトプレハブの中に pos の名前が付いたオブジェクトがいません！"));
    // With m_zeroPos the table, the head and the colliders are not consulted, so m_posMax keeps
    // the value it came with. The hips and "pos" are looked up before this because Update uses
    // them in either case.
    if (m_zeroPos || model == nullptr)
        return;
    // The model's parent carries the name compared with the table and holds the colliders measured
    // below.
    m_Obj = modelT->parent() != nullptr ? modelT->parent()->gameObject() : nullptr;
    m_scaleObj = FindDeep(model, System::String(u"scale"));
    if (m_scaleObj != nullptr) {
        m_startS = m_scaleObj->transform()->localScale().y;
    } else if (const Obj<GameObject> control = FindDeep(model, System::String(u"control")); control != nullptr) {
        const Obj<Transform> c = control->transform();
        // Checks the direct children of "control" and does not break, so with several "bo_" names
        // the last one supplies the scale.
        for (int32_t i = 0; i < c->childCount(); ++i) {
            const Obj<GameObject> child = c->GetChild(i)->gameObject();
            if (child->name().ToUTF8().rfind("bo_", 0) == 0) {
                m_scaleObj = child;
                m_startS = child->transform()->localScale().y;
            }
        }
    }
    if (AppointEnemyID != nullptr && m_Obj != nullptr) {
        if (const Obj<Eff_Ailments_AppointEnemyPos_00> table =
                AppointEnemyID->GetComponent<Eff_Ailments_AppointEnemyPos_00>();
            table != nullptr) {
            const System::String name = m_Obj->name();
            // Names must match exactly. Both lists are read to the end, bosses second, so a later
            // match replaces an earlier one and a boss entry overrides an ordinary one.
            if (table->m_appointsEnemy != nullptr)
                for (const Ref<sAppointEnemyID>& e : *table->m_appointsEnemy)
                    if (e != nullptr && name == e->m_enemyMame) {
                        m_posMax = e->m_pos;
                        m_appoOn = true;
                    }
            if (table->m_appointsBoss != nullptr)
                for (const Ref<sAppointBossEnemyID>& e : *table->m_appointsBoss)
                    if (e != nullptr && name == e->m_bossEnemyMame) {
                        m_posMax = e->m_pos;
                        m_appoOn = true;
                    }
        }
    }
    // A table offset replaces the measurements. The head is not looked up either, so Update works
    // from the hips even if m_headPos is set.
    if (m_appoOn)
        return;
    if (m_headPos)
        m_headObj = FindDeep(model, System::String(u"Head"));
    if (m_Obj == nullptr)
        return;
    col = m_Obj->GetComponentsInChildren<TavroEngine::CapsuleCollider>(false);
    const int32_t count = col != nullptr ? col->Length() : 0;
    h = MakeRef<System::Array<float>>(count);
    r = MakeRef<System::Array<float>>(count);
    for (int32_t i = 0; i < count; ++i) {
        const Obj<TavroEngine::CapsuleCollider>& c = (*col)[i];
        const Obj<Transform> t = c->transform();
        const float sy = t->localScale().y, ly = t->localPosition().y, cy = c->center().y;
        (*h)[i] = c->height() * 0.5f * sy + ly + cy;
        (*r)[i] = (c->radius() + c->radius()) * sy + ly + cy;
    }
    // Raises m_posMax.y to the largest value in either array and never lowers it; x and z stay as
    // they are. Starting from 0, h of 1.2 and 2.6 with r of 2.3 and 1.0 gives 2.6. Without
    // colliders both arrays are empty and nothing changes.
    for (const float v : *h)
        if (v > m_posMax.y)
            m_posMax.y = v;
    for (const float v : *r)
        if (v > m_posMax.y)
            m_posMax.y = v;
}

void Eff_Ailments_EnemyPos::Update() {
    if (m_scaleObj != nullptr && !m_zeroPos)
        m_scaleY = m_scaleObj->transform()->localScale().y;
    // Despite its name, m_startHipsY holds the hips' current scale; the starting one is
    // m_startHipsS. Scaled() needs them in that order.
    if (m_HipsObj != nullptr && !m_zeroPos)
        m_startHipsY = m_HipsObj->transform()->localScale().y;
    if (m_posObj == nullptr)
        return;
    // The head goes first, with its own offset m_headPosXYZ, which m_enemyHipsY does not affect.
    // Otherwise the hips serve as anchor, and m_enemyHipsY multiplies all three axes of m_posMax.
    if (m_headObj != nullptr) {
        m_posObj->transform()->set_position(m_headObj->transform()->position() +
                                            Scaled(m_headPosXYZ, m_scaleY, m_startS, m_startHipsY, m_startHipsS));
    } else if (m_HipsObj != nullptr) {
        m_posObj->transform()->set_position(m_HipsObj->transform()->position() + Scaled(m_posMax * m_enemyHipsY,
                                                                                        m_scaleY, m_startS,
                                                                                        m_startHipsY, m_startHipsS));
    } else if (!m_zeroPos) {
        // With neither head nor hips there is no world anchor, so the offset is set relative to
        // the parent of "pos".
        m_posObj->transform()->set_localPosition(
            Scaled(m_posMax * m_enemyHipsY, m_scaleY, m_startS, m_startHipsY, m_startHipsS));
    }
}
