#pragma once

// The debug viewers' input widgets. cViewerSelectItem: a scrolling list of immediate-mode GUI buttons in a
// rectangle of one of the three layouts, a column when the area is at least as high as wide, else a row; a scroll
// bar when the entries do not fit, the wheel (desktop) or a one-finger drag (phones) scrolls it; the entry pressed
// last is kept until its owner collects it. cViewerModelController: moves and turns the viewer's one model, with
// one- and two-finger gestures on phones and the mouse and wheel elsewhere. The gesture arithmetic is in pure
// functions (the tables the tests walk). Main thread only: update in the owner's frame, draw in its GUI pass.

#include "engine/gui/api/GUIStyleScripting.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/Vector3.h"
#include "game/debug/cResourceTree.h"
#include "game/sys/cLayout.h"
#include "game/sys/mbGuiScrollBar.h"

#include <array>

namespace Tovrin1::GM {

class cViewerSelectItem : public System::Object {
public:
    static constexpr float ScrollBarClipMin = 128, ScrollBarWidth = 14, ScrollBarMargin = 4, ScrollBarSumWidth = 18;
    enum class eDirection : int32_t { Invalid = 0, Vertical = 1, Horizontal = 2 };

    cViewerSelectItem();
    virtual void update();
    virtual void draw();
    virtual Ref<cViewerItemData> getSelectedItem();
    virtual void setup(Ref<System::Array<Ref<cViewerItemData>>> list, TavroEngine::Rect area);
    void calcScrollBarLength();
    // The offset kept within 0 .. the scroll range (0 when everything fits).
    float clampScroll(float scroll) const;

    Sys::eLayout Layout() const { return m_Layout; }
    void set_Layout(Sys::eLayout l) { m_Layout = l; }
    eDirection Direction() const { return m_Direction; }
    float Margin() const { return m_Margin; }
    void set_Margin(float m) { m_Margin = m; }
    float ScrollPoint() const { return m_Scroll; }
    void set_ScrollPoint(float v) { m_Scroll = v; }
    // The wheel's step on a column: one unit moves ten entries of the first one's height and margin, upwards.
    float wheelStep(float axis) const;

    float m_ScrollBarClipLength = 32;
    float m_ScrollBarLength = 0;
    Ref<TavroEngine::GUIStyle> m_GuiStyle;

private:
    Ref<System::Array<Ref<cViewerItemData>>> m_List;
    Ref<cViewerItemData> m_Selected;
    float m_Scroll = 0;
    float m_Margin = 8;
    TavroEngine::Rect m_Area;
    eDirection m_Direction = eDirection::Invalid;
    Sys::eLayout m_Layout = Sys::eLayout::LEFT;
    std::array<Ref<cControllData>, 16> m_Datas;
};

class cViewerModelController : public System::Object {
public:
    static constexpr int32_t DataNum = 16;
    enum class eMode : int32_t { Move = 0, Rotate = 1 };

    // A drag component: under 10 in magnitude is none, the rest held within -100 .. 100.
    static float DeadZone(float v);
    // The one-finger turn from the displacement since touch-down: the larger component only (dy when equal),
    // rx = dy x -0.15, ry = dx x 0.15.
    static TavroEngine::Vector3 TouchRotation(float dx, float dy);
    // The mouse turn: the larger component only (dx when equal), ry = dx x -0.075, rx = dy x 0.075.
    static TavroEngine::Vector3 MouseRotation(float dx, float dy);
    // The twist about z between two finger angles (radians): the change folded into one turn, in degrees x 2.5.
    static float TwistRotation(float aPrev, float aCur);
    // The pinch: the depth when the distance changed by 15 or more since the gesture began, else `z`.
    static float PinchDepth(float z, float prevScale, float startDist, float prevDist, float curDist);

    cViewerModelController();
    const Obj<TavroEngine::GameObject>& Target() const { return m_Target; }
    void set_Target(Obj<TavroEngine::GameObject> target);
    eMode Mode() const { return m_Mode; }
    void set_Mode(eMode m) { m_Mode = m; }
    void update();
    void draw() {}
    void resetPosition();
    void resetRotation();

private:
    Obj<TavroEngine::GameObject> m_Target;
    std::array<Ref<cControllData>, DataNum> m_Datas;
    float m_PrevScale = 0;
    eMode m_Mode = eMode::Move;
};

} // namespace Tovrin1::GM
