#pragma once

// The darkening of the pause: a colour plane over the stage whose alpha moves on real time, so it runs while game
// time stands. The 2D layer's pause fade draws the plane; until it is installed (cPauseManager::SetFadeFactory)
// the service uses cPauseFadeLevel, which keeps the level without drawing, so pause and resume behave the same.
// Main thread only.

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

class cPauseFadeLevel : public iPauseFade {
public:
    void fadeStart(const TavroEngine::Color& color, float alpha, float span) override;
    void fadeSet(const TavroEngine::Color& color, float alpha) override;
    bool isFade() override { return m_alpha > 0; }
    float alpha() override { return m_alpha; }
    void Update() override;
    void Destroy() override {}

private:
    float m_alpha = 0;
    float m_from = 0;
    float m_to = 0;
    float m_span = 0;
    float m_start = 0;
};

} // namespace Tovrin1::Sys
