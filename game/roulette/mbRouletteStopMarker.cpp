/*
 * Shows a cursor sprite that fades in or out and otherwise sways up and down. The two factories
 * share initialize and differ in the sprite and the direction of the sway. open and close only set
 * up a fade; Update carries it out frame by frame and sways the sprite once no fade is running.
 */
#include "game/roulette/mbRouletteStopMarker.h"

#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/duel/cAssist.h"
#include "game/roulette/RouletteAtlas.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

namespace Tovrin1::Duel {

TAVRO_REGISTER_SCRIPT_CLASS(mbRouletteStopMarker, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Fields<&mbRouletteStopMarker::m_Cycle, &mbRouletteStopMarker::m_Range, &mbRouletteStopMarker::m_Reverse>();
}

Obj<mbRouletteStopMarker> mbRouletteStopMarker::createObj() {
    Obj<mbRouletteStopMarker> marker =
        TavroEngine::GameObject::Create(System::String(u"mbRouletteStopMarker"))->AddComponent<mbRouletteStopMarker>();
    marker->initialize("stoppoint");
    return marker;
}

Obj<mbRouletteStopMarker> mbRouletteStopMarker::createRareArrow() {
    Obj<mbRouletteStopMarker> marker =
        TavroEngine::GameObject::Create(System::String(u"mbRouletteStopMarker"))->AddComponent<mbRouletteStopMarker>();
    marker->initialize("cursor_osusume");
    marker->m_Reverse = true;
    return marker;
}

// Without a sprite m_Cursor stays null: fades still run their course, but Update skips the sway.
void mbRouletteStopMarker::initialize(const std::string& atlas_name) {
    m_Cursor = RouletteSprites::sprite(atlas_name, Tovrin1::Sys::eOriginIs::CENTER);
    if (m_Cursor != nullptr) {
        const Obj<TavroEngine::Transform> t = m_Cursor->transform();
        t->set_parent(transform());
        t->set_localPosition(TavroEngine::Vector3(0, 0, 0));
        t->set_localScale(TavroEngine::Vector3(1, 1, 1));
        // Invisible until open.
        cAssist::changeColor(m_Cursor, TavroEngine::Color(0, 0, 0, 0));
    }
    m_Alpha = 0;
}

void mbRouletteStopMarker::setAlpha(float a) {
    m_Alpha = a;
    cAssist::changeColor(gameObject(), TavroEngine::Color(1, 1, 1, a));
}

void mbRouletteStopMarker::open() {
    m_OpenCloseTime = m_OpenCloseEnd = FADE_TIME;
    m_IsOpen = true;
    m_Alpha = 0;
    cAssist::changeColor(gameObject(), TavroEngine::Color(0, 0, 0, 0));
}

// The fade starts from full alpha, even if an opening fade was only partly done.
void mbRouletteStopMarker::close() {
    m_OpenCloseTime = m_OpenCloseEnd = FADE_TIME;
    m_IsOpen = false;
    setAlpha(1);
}

// One m_Cycle is a full trip out and back, so it must not be 0: the offset is 0 at the start,
// m_Range after half a cycle and 0 again after a whole one.
float mbRouletteStopMarker::swayOffset(float swayTime) const {
    const float c = std::fabs(std::cos(swayTime * 3.1415927f / m_Cycle));
    const float y = m_Range - c * m_Range;
    return m_Reverse ? -y : y;
}

void mbRouletteStopMarker::Update() {
    if (m_OpenCloseTime > 0) {
        // Stopping at exactly 0 makes the last step of a fade land on alpha 1 or 0.
        m_OpenCloseTime = std::max(m_OpenCloseTime - TavroEngine::Time::deltaTime(), 0.0f);
        // The share of time left runs from 1 to 0, which is the alpha for closing; opening turns
        // it round, so with a quarter left it is 0.75.
        float a = m_OpenCloseTime / m_OpenCloseEnd;
        if (m_IsOpen)
            a = 1 - a;
        setAlpha(a);
        return;
    }
    if (m_Cursor == nullptr)
        return;
    // Advances only between fades and is not reset by open, so the sway goes on from where it
    // paused.
    m_SwayTime += TavroEngine::Time::deltaTime();
    m_Cursor->transform()->set_localPosition(TavroEngine::Vector3(0, swayOffset(m_SwayTime), 0));
}

} // namespace Tovrin1::Duel
