#pragma once

// The screen tint of the chase: a screen-sized quad ("DamageFade") kept as a child of this object at local depth
// m_Z, its colour faded in or out. The chase timer tints the screen while time is slowed and clears it afterwards.
// fadeIn goes from alpha 0 to the full rate, fadeOut from the full rate to 0, each linearly over the given time; a
// time of 0 or less sets the goal at once. The quad's renderer is on only while the colour's alpha is above 0.
// Main thread only.

#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/Obj.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/Ref.h"

namespace TavroEngine {
class GameObject;
class Texture2D;
} // namespace TavroEngine
namespace Tovrin1::Sys {
class cMesh;
}

class cChaseDamage : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cChaseDamage, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* OBJ_NAME = "DamageFade";

    Obj<TavroEngine::Texture2D> m_tex;
    TavroEngine::Color m_color = TavroEngine::Color::clear();
    float m_Z = 0;
    float m_FadeRate = 0.5f;
    float m_FadeOutTime = 0.1f;
    float m_FadeInTime = 0.5f;
    TavroEngine::Color m_FadeColor = TavroEngine::Color(1, 0, 0, 1);
    bool m_IsFading = false;
    Obj<TavroEngine::GameObject> m_obj;
    Ref<Tovrin1::Sys::cMesh> m_mesh;

    bool get_IsFading() const { return m_IsFading; }

    void Start();
    void Update();
    // The colour's red, green and blue with alpha x m_FadeRate (the colour's own alpha is ignored).
    void fadeSet(TavroEngine::Color color, float alpha);
    void fadeIn(TavroEngine::Color color, float time);
    void fadeOut(TavroEngine::Color color, float time);

private:
    IEnumerator coroutineFade(TavroEngine::Color color, float direction, float time);
};
