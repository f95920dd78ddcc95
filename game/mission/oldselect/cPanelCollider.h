#pragma once

// The older mission select's behaviours on its generated objects: cMissionPanel (a framed panel's builder, its
// wanted size and colours, rebuilt at most once a frame and its 2D box refitted), cMissionPlane (a plane mesh's
// builder, its colours and its "off" and "on" texture areas), cPanelCollider (the "WALL" child of a panel: the
// highlight while the touch probe is on it and the Enter and Exit flags from which the lists read a tap, with the
// two ids of what the panel stands for) and cMissionHistory (the touch probe's last two positions more than one unit
// apart, from which a panel tells whether a touch began on it). Main thread only.

#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"
#include "game/mission/oldselect/OldSelectRules.h"

#include <array>
#include <memory>
#include <vector>

namespace TavroEngine {
class Collision2D;
}
namespace Tovrin1::Sys {
class cMissionPanelObj;
class cMissionPlaneObj;
} // namespace Tovrin1::Sys

class cMissionPanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cMissionPanel, TavroEngine::ScriptBehaviour)
public:
    void Start();
    void Update();
    void SetSize(float width, float height);
    void SetInnerColor(TavroEngine::Color c1, TavroEngine::Color c2, TavroEngine::Color c3, TavroEngine::Color c4);
    void SetOuterColor(TavroEngine::Color c1, TavroEngine::Color c2, TavroEngine::Color c3, TavroEngine::Color c4);
    void SetShadowColor(TavroEngine::Color c2, TavroEngine::Color c3, TavroEngine::Color c4);
    // The builder's colours (all 36, the centre's first, the frame's first); the builder must be set.
    const std::array<TavroEngine::Color, 36>& colors() const;
    TavroEngine::Color InnerColor() const;
    TavroEngine::Color OuterColor() const;

    std::shared_ptr<Tovrin1::Sys::cMissionPanelObj> m_Panel;
    bool m_SizeDirty = false;
    bool m_ColorDirty = false;
    float m_Width = 0;
    float m_Height = 0;
};

class cMissionPlane : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cMissionPlane, TavroEngine::ScriptBehaviour)
public:
    void Start() { m_ColorDirty = false; }
    void Update();
    void SetColor(TavroEngine::Color c1, TavroEngine::Color c2, TavroEngine::Color c3, TavroEngine::Color c4);
    void SetId(int32_t offId, int32_t onId) {
        m_OffId = offId;
        m_OnId = onId;
    }
    void SetUvOn();
    void SetUvOff();
    // The builder's vertex colours; the builder must be set.
    const std::vector<TavroEngine::Color>& colors() const;

    std::shared_ptr<Tovrin1::Sys::cMissionPlaneObj> m_Plane;
    bool m_ColorDirty = false;
    bool m_UvDirty = false;
    bool m_IsOn = false;
    int32_t m_OnId = 0;
    int32_t m_OffId = 0;
};

class cMissionHistory : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cMissionHistory, TavroEngine::ScriptBehaviour)
public:
    void Start() { m_LastPos = {}; }
    void Update();

    std::array<TavroEngine::Vector2, 2> m_LastPos{};
};

class cPanelCollider : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cPanelCollider, TavroEngine::ScriptBehaviour)
public:
    void Start();
    void Update() {}
    void ClearFlag() { m_Enter1st = m_Enter = m_Exit = false; }
    void OnCollisionEnter2D(Ref<TavroEngine::Collision2D> collision);
    void OnCollisionExit2D(Ref<TavroEngine::Collision2D> collision);

    bool Enter() const { return m_Enter; }
    bool Exit() const { return m_Exit; }
    int32_t id() const { return m_ID; }
    void set_id(int32_t v) { m_ID = v; }
    int32_t id2() const { return m_ID2; }
    void set_id2(int32_t v) { m_ID2 = v; }

    TavroEngine::Color m_AddColor = TavroEngine::Color(0.2f, 0.2f, 0.2f, 0);
    bool m_Enter1st = false; // the first entry since Start or ClearFlag has been taken
    bool m_Enter = false;    // the probe counts as on this panel
    bool m_Exit = false;     // the probe left this panel by being lifted
    int32_t m_ID = -1;
    int32_t m_ID2 = -1;
    std::array<TavroEngine::Color, 4> m_ColInner{};
    std::array<TavroEngine::Color, 4> m_ColOuter{};

private:
    void highlight();
    void restore();
    // The three flags as the rules of OldSelectRules.h take them, and back.
    OldSelect::ColliderFlags flags() const { return {m_Enter1st, m_Enter, m_Exit}; }
    void setFlags(const OldSelect::ColliderFlags& f) {
        m_Enter1st = f.enter1st;
        m_Enter = f.enter;
        m_Exit = f.exit;
    }
};
