/*
 * Forwards the pause service's fade calls to one 2D-layer plane, whose clock is chosen at
 * construction.
 */
#include "game/sys/cPauseFade.h"

#include "game/sys/cFade.h"

namespace Tovrin1::Sys {

// The explicit Ref gives both branches one type, the base handle.
cPauseFade3D::cPauseFade3D(float z, bool realTime)
    : m_fade(realTime ? Ref<cFade3D>(MakeRef<cFade3DForPause>(z)) : MakeRef<cFade3D>(z)) {}

// The 2D layer's fade already treats a negative span as none.
void cPauseFade3D::fadeStart(const TavroEngine::Color& color, float alpha, float span) {
    m_fade->fadeStart(color, alpha, span);
}

void cPauseFade3D::fadeSet(const TavroEngine::Color& color, float alpha) {
    m_fade->fadeSet(color, alpha);
    // Stepped here, so the new level takes effect within this call, not at the next frame's
    // update.
    m_fade->Update();
}

// While true, cPauseManager keeps game time frozen.
bool cPauseFade3D::isFade() { return m_fade->isFade(); }
float cPauseFade3D::alpha() { return m_fade->nowAlpha(); }
void cPauseFade3D::Update() { m_fade->Update(); }
void cPauseFade3D::Destroy() { m_fade->Destroy(); }
Obj<TavroEngine::GameObject> cPauseFade3D::obj() { return m_fade->obj(); }

} // namespace Tovrin1::Sys
