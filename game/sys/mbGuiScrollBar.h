#pragma once

// A vertical scroll bar of the 2D layer: a track of three prefab parts (top, stretched middle, bottom) with a knob,
// a value between a minimum and a maximum, and a touch area (design units of a layout) in which a vertical drag of
// the first touch changes the value by swipe ratio per design unit. Lists read the value and the held time every
// frame. Parameters are repaired before use (cScrollBarParameter::checkParameter). Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/sys/cLayout.h"
#include "platform/runtime/Object.h"

#include <array>

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::GM {

// One tracked touch: start and previous position, active flag, held time.
class cControllData : public System::Object {
public:
    TavroEngine::Vector3 Start() const { return m_StartPosition; }
    void set_Start(TavroEngine::Vector3 value) { m_StartPosition = m_PrevPosition = value; }
    TavroEngine::Vector3 Prev() const { return m_PrevPosition; }
    void set_Prev(TavroEngine::Vector3 value) { m_PrevPosition = value; }
    bool Active() const { return m_Active; }
    void set_Active(bool value) { m_Active = value; }
    float Time() const { return m_Time; }
    void set_Time(float value) { m_Time = value; }
    void reset() { m_StartPosition = m_PrevPosition = TavroEngine::Vector3(0, 0, 0); }

private:
    TavroEngine::Vector3 m_StartPosition;
    TavroEngine::Vector3 m_PrevPosition;
    bool m_Active = false;
    float m_Time = 0;
};

} // namespace Tovrin1::GM

namespace Tovrin1::Sys {

class cScrollBarParameter : public System::Object {
public:
    // Swaps an inverted range, brings the default into it, and bounds the lengths; false when anything changed.
    bool checkParameter();

    float default_scroll = 0;
    float scroll_min = 0;
    float scroll_max = 200;
    float swipe_ratio = 1;
    bool knob_reverse = true;
    eLayout touch_layout = eLayout::LEFT;
    TavroEngine::Rect touch_area{0, 0, 500, 500};
    eLayout visual_layout = eLayout::LEFT;
    TavroEngine::Vector3 visual_pos{0, 0, -100};
    float visual_length = 320;
    float knob_length = 128;
};

class mbGuiScrollBar : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbGuiScrollBar, TavroEngine::ScriptBehaviour)
public:
    static constexpr float BAR_WIDTH = 24, BAR_TOP_HEIGHT = 24, BAR_MIDDLE_HEIGHT = 24, BAR_BOTTOM_HEIGHT = 24,
                           KNOB_WIDTH = 11, KNOB_HEIGHT = 22, KNOB_OFFSET_X = 6, KNOB_OFFSET_Y = 25;
    static constexpr const char* ASSET_PATH = "Assets/ABResources/Home/scrollbar/";

    mbGuiScrollBar();
    static Obj<mbGuiScrollBar> create(Ref<cScrollBarParameter> param);
    void createObject();
    void setup(const Ref<cScrollBarParameter>& param);

    float ScrollPoint() const { return m_ScrollPoint; }
    // Stores the value only; the knob follows at the next drag or wheel step.
    void set_ScrollPoint(float value) { m_ScrollPoint = value; }
    bool Activation() const { return m_Active; }
    void set_Activation(bool value) { m_Active = value; }
    float ScrollRange() const { return m_ScrollMax - m_ScrollMin; }
    float getHoldTime() const { return m_Datas[0]->Time(); }
    void updateKnob();
    void Update();

    Obj<TavroEngine::GameObject> part(int32_t index) const;
    float scrollBarLength() const { return m_ScrollBarLength; }

private:
    void placePart(const Obj<TavroEngine::GameObject>& part, float y, TavroEngine::Vector3 ownScale);
    void clampAndPlace();

    bool m_Active = true;
    float m_ScrollPoint = 0;
    float m_ScrollMin = 0, m_ScrollMax = 0;
    bool m_KnobReverse = false;
    float m_SwipeRatio = 1;
    eLayout m_TouchLayout = eLayout::LEFT;
    TavroEngine::Rect m_TouchArea;
    float m_KnobLength = 32;
    float m_VisualLength = 0;
    float m_ScrollBarLength = 0;
    eLayout m_VisualLayout = eLayout::LEFT;
    TavroEngine::Vector3 m_VisualPosition;
    std::array<Ref<GM::cControllData>, 16> m_Datas;
    Obj<TavroEngine::GameObject> m_TopPart, m_MiddlePart, m_BottomPart, m_KnobPart;
};

} // namespace Tovrin1::Sys
