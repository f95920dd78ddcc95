/*
 * Builds a sprite under a given object and drives its height and alpha from one progress value.
 * createObject makes the object and runs setup, which leaves the sprite down and opaque. eject and
 * enter just arm a timer and a direction; Update turns the elapsed time into progress and hands it
 * to place. A direction of 0 means idle.
 */
#include "game/roulette/mbChargeRouletteAnonymous.h"

#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/duel/cAssist.h"
#include "game/roulette/RouletteAtlas.h"
#include "game/sys/Layers.h"
#include "game/sys/cMisc.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Duel {

using TavroEngine::Vector3;

TAVRO_REGISTER_SCRIPT_CLASS(mbChargeRouletteAnonymous, "Tovrin1.Duel", "Tovrin1.dll") {}

Obj<mbChargeRouletteAnonymous> mbChargeRouletteAnonymous::createObject(const Obj<TavroEngine::GameObject>& parent) {
    if (parent == nullptr)
        return nullptr;
    const Obj<TavroEngine::GameObject> obj =
        TavroEngine::GameObject::Create(System::String(u"mbChargeRouletteAnonymous"));
    const Obj<TavroEngine::Transform> t = obj->transform();
    t->set_parent(parent->transform());
    t->set_localScale(Vector3(0.0015f, 0.0015f, 0.00025f));
    t->set_localPosition(Vector3(0, 0.1f, 0.135f));
    Obj<mbChargeRouletteAnonymous> cover = obj->AddComponent<mbChargeRouletteAnonymous>();
    cover->setup();
    return cover;
}

void mbChargeRouletteAnonymous::setup() {
    m_Icon = RouletteSprites::sprite("icon_anonymous", Tovrin1::Sys::eOriginIs::CENTER);
    if (m_Icon != nullptr) {
        m_Icon->transform()->set_parent(transform());
        m_Icon->transform()->set_localScale(Vector3(1, 1, 1));
        // The cover sits on the stage among the pockets, so the stage's camera draws it (the atlas makes its
        // sprites on the 2D layer, whose camera would never show it there).
        Tovrin1::Sys::cMisc::SetLayerRecursively(m_Icon, Tovrin1::Sys::eLayer::Default);
    }
    place(0);
}

void mbChargeRouletteAnonymous::eject() {
    // Time restarts from zero, so a call during a move jumps to the new move's beginning instead
    // of continuing from the current height.
    m_Time = 0;
    m_EndTime = 0.25f;
    m_Direction = 1;
}

void mbChargeRouletteAnonymous::enter() {
    m_Time = 0;
    m_EndTime = 0.25f;
    m_Direction = -1;
}

void mbChargeRouletteAnonymous::place(float a) {
    m_Height = a * 70;
    m_Alpha = 1 - a;
    if (m_Icon != nullptr) {
        m_Icon->transform()->set_localPosition(Vector3(0, m_Height, 0));
        cAssist::changeColor(m_Icon, TavroEngine::Color(1, 1, 1, m_Alpha));
    }
}

void mbChargeRouletteAnonymous::Update() {
    if (m_Direction == 0)
        return;
    m_Time += TavroEngine::Time::deltaTime();
    float a = m_EndTime > 0 ? m_Time / m_EndTime : 1;
    // Kept before the end of the move clears m_Direction; otherwise the last frame of an enter
    // would not be inverted and the cover would finish raised and invisible.
    const int32_t direction = m_Direction;
    if (a > 1) {
        a = 1;
        m_Direction = 0;
    }
    // At 0.1 s an eject has progress 0.4, so height 28 and alpha 0.6; an enter inverts it to 0.6,
    // so height 42 and alpha 0.4.
    if (direction < 0)
        a = 1 - a;
    place(a);
}

} // namespace Tovrin1::Duel
