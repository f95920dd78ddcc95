#pragma once

// A full-screen white quad for screen fades (the mission-clear presentation uses it): fadeSet gives the colour and
// alpha, and the quad is drawn only while the alpha is above 0. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"

#include <cstdint>

namespace TavroEngine {
class GameObject;
class Texture2D;
} // namespace TavroEngine

class cChaseWhite : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cChaseWhite, TavroEngine::ScriptBehaviour)

public:
    static constexpr const char* OBJ_NAME = "WhiteFade";

    Obj<TavroEngine::Texture2D> m_tex;
    TavroEngine::Color m_color;
    float m_Z = 0;
    TavroEngine::Color m_FadeColor{1, 1, 1, 1};
    int32_t m_Size = 2;
    Obj<TavroEngine::GameObject> m_obj;

    // The colour's red, green and blue with `alpha` (the colour's own alpha is ignored).
    void fadeSet(TavroEngine::Color color, float alpha);

private:
    void Start();
    void Update();
};
