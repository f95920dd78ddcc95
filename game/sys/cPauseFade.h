#pragma once

// The darkening of the pause: the 2D layer's pause fade (cFade3DForPause), a colour plane over the stage whose
// alpha moves on real time, so it runs while game time stands. Tests and other front ends may install their own
// through cPauseManager::SetFadeFactory. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "platform/runtime/Object.h"

namespace TavroEngine {
class GameObject;
}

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
    // The plane's object, made now when missing; null where nothing is drawn.
    virtual Obj<TavroEngine::GameObject> obj() { return nullptr; }
};

class cFade3D;

// The 2D layer's fade plane behind the pause service's interface: the pause's darkening runs on real time
// (cFade3DForPause), the retire's screen cover is a plain one (cFade3D). The plane is made on the first visible
// step or the first access to its object (and only while the 2D layer's quad service is set up); the level is kept
// either way.
class cPauseFade3D : public iPauseFade {
public:
    explicit cPauseFade3D(float z, bool realTime = true);
    void fadeStart(const TavroEngine::Color& color, float alpha, float span) override;
    void fadeSet(const TavroEngine::Color& color, float alpha) override;
    bool isFade() override;
    float alpha() override;
    void Update() override;
    void Destroy() override;
    Obj<TavroEngine::GameObject> obj() override;
    const Ref<cFade3D>& fade() const { return m_fade; }

private:
    Ref<cFade3D> m_fade;
};

} // namespace Tovrin1::Sys
