#pragma once

// The darkening of the pause: the 2D layer's pause fade (cFade3DForPause), a colour plane over the stage whose
// alpha moves on real time, so it runs while game time stands. Tests and other front ends may install their own
// through cPauseManager::SetFadeFactory. Main thread only.

#include "engine/script/api/Color.h"
#include "platform/runtime/Object.h"

namespace Tovrin1::Sys {

class iPauseFade : public System::Object {
public:
    // Towards `alpha` over `span` seconds of real time, from the current level.
    virtual void fadeStart(const TavroEngine::Color& color, float alpha, float span) = 0;
    // At `alpha` at once.
    virtual void fadeSet(const TavroEngine::Color& color, float alpha) = 0;
    // The plane shows anything (its alpha is above 0).
    virtual bool isFade() = 0;
    virtual float alpha() = 0;
    // One step; called once a frame.
    virtual void Update() = 0;
    virtual void Destroy() = 0;
};

class cFade3DForPause;

// The 2D layer's pause fade behind the pause service's interface. The plane is made on the first visible step (and
// only while the 2D layer's quad service is set up); the level is kept either way.
class cPauseFade3D : public iPauseFade {
public:
    explicit cPauseFade3D(float z);
    void fadeStart(const TavroEngine::Color& color, float alpha, float span) override;
    void fadeSet(const TavroEngine::Color& color, float alpha) override;
    bool isFade() override;
    float alpha() override;
    void Update() override;
    void Destroy() override;
    const Ref<cFade3DForPause>& fade() const { return m_fade; }

private:
    Ref<cFade3DForPause> m_fade;
};

} // namespace Tovrin1::Sys
