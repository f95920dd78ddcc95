#pragma once

// The kind behaviours' shared base: a kind behaviour holds the tapped action and the spell orbium's id (every kind
// derives its behaviour from cChaseOrbiumKindBeh, each in its own file pair, and fires from its own Start; the base's
// Start, for a behaviour without one, removes it without firing). The assist objects' shared form is here too, each
// assist kind in its own file pair. The firing and the bullet list are cChaseOrbiumMisc's. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/chase/enemy/cChaseEnemy.h"

#include <cstdint>
#include <memory>

class cChaseAudioClip;
namespace Tovrin1::GM {
class cOrbiumAction;
}

class cChaseOrbiumKindBeh : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cChaseOrbiumKindBeh, TavroEngine::ScriptBehaviour)

public:
    std::shared_ptr<Tovrin1::GM::cOrbiumAction> m_OrbiumAction;
    // The spell orbium's id (an eOrbium value); 0 for the kinds that take the action only.
    int32_t m_ID = 0;
    // Set by a kind's object when it has ended.
    bool m_Done = false;

    void Start();
};

namespace Tovrin1::Chase {

// An assist skill object (slow, barrier, protect, haste): its kind's effect shown 5 s where it was entered (it ends
// early beyond a side wall), with the sound component of its prefab kept. Each kind gives its template and what its
// entry starts (a slow, a haste); without the template the entry answers null (logged), so nothing is registered,
// no attack record is added and no time effect starts.
class cChaseOrbiumAssist : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbiumAssist, cChaseEnemy)

public:
    static constexpr float LIFE_TIME = 5.0f;
    static constexpr float WALL_LIMIT = 2.7f;

    float BULLET_SCALE_X = 2.6f;
    float BULLET_SCALE_Y = 1.0f;
    float BULLET_SCALE_Z = 0.3f;
    Obj<cChaseAudioClip> m_AudioClip;
    // Set by the firing for the slow and the haste: its attack lengthens them.
    std::shared_ptr<GM::cOrbiumAction> m_OrbiumAction;

    cChaseOrbiumAssist() = default;
    explicit cChaseOrbiumAssist(const Obj<TavroEngine::GameObject>& obj);
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
    // 5 s, plus a hundredth of the action's attack.
    float EffectTime() const;

protected:
    virtual Obj<TavroEngine::GameObject> Template() const { return nullptr; }
    virtual void OnEntered() {}
};

} // namespace Tovrin1::Chase
