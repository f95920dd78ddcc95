#pragma once

// The list mechanics the older select's three list steps share (categories, themes, missions): the panels slide in
// from the right, the touch probe follows a held finger and is parked off screen on release (so a press and release
// on one panel is a tap through its collider), a tap is read once per frame, and a left list fades out under
// "EndObject" and is destroyed. One frame of a step is one call of Frame. A list given a scroll window (five panels
// or more) draws its panels through a clipping camera over the window of four, with a scroll bar beside it: a drag
// in the window scrolls the list and, once it has moved the list more than 2 units, cancels any tap for the rest of
// that touch; after the release the list snaps to a whole panel at the top and only the four panels then in the
// window take taps. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Vector3.h"
#include "game/sys/cDivideCamera.h"
#include "game/sys/mbGuiScrollBar.h"

#include <array>
#include <cstdint>
#include <vector>

namespace TavroEngine {
class GameObject;
class Transform;
} // namespace TavroEngine
class cMissionSelect;

class OldSelectList {
public:
    enum class Phase : int32_t { Idle = 0, SlideIn = 1, Select = 2, FadeOut = 3 };
    enum class Event : int32_t { None = 0, Ready = 1, Tapped = 2, Gone = 3 };

    // A new list of `panels` (under the controller's panel root) sliding in.
    void Start(cMissionSelect& ms, std::vector<Obj<TavroEngine::GameObject>> panels);
    struct Window {
        float x, y, W, visH, total;
        const char* cameraName; // the clipping camera's object ("DIV Camera Cat", "DIV Camera Theme", ...)
    };
    // A list of five panels or more given `window` scrolls: the window of four panels at (x, y), W wide and `visH`
    // high, of lists `total` high. The bar and the clipping camera are made before the list slides in (the bar
    // rides on the panel root until the list is in).
    void Start(cMissionSelect& ms, std::vector<Obj<TavroEngine::GameObject>> panels, const Window& window);
    // While the start panel is up: the scroll bar takes no drag, the panels leave the clipped layer (only the
    // window's four are drawn); resuming brings them back.
    void Suspend();
    void Resume();
    int32_t topNum() const { return m_TopNum; }
    float scrollPoint() const;
    bool scrolls() const { return m_ScrollBar != nullptr; }
    // One frame; Tapped gives the tapped panel collider's first id in `tapped`.
    Event Frame(cMissionSelect& ms, float dt, int32_t& tapped);
    // Leaves the list: colliders off and cleared, the panels under "EndObject" (a child of `owner`), fading.
    void Leave(cMissionSelect& ms, const Obj<TavroEngine::Transform>& owner);
    Phase phase() const { return m_Phase; }
    const std::vector<Obj<TavroEngine::GameObject>>& panels() const { return m_Panels; }

    // A panel's renderers and box colliders on or off.
    static void Show(const Obj<TavroEngine::GameObject>& panel, bool renderers, bool boxes);

private:
    void placeRoot(cMissionSelect& ms) const;
    void windowColliders() const;
    void destroyScroll();

public:
    // The clipping camera goes with the screen (it is an object of its own; the bar is the screen's child).
    void Release();

private:
    std::vector<Obj<TavroEngine::GameObject>> m_Panels;
    Obj<TavroEngine::GameObject> m_EndObj;
    Phase m_Phase = Phase::Idle;
    float m_XOfs = 0;
    float m_Fade = 1;
    bool m_LastDown = false;
    std::array<TavroEngine::Vector3, 2> m_LastInput{};
    // Scrolling.
    Obj<Tovrin1::Sys::mbGuiScrollBar> m_ScrollBar;
    Ref<Tovrin1::Sys::cDivideCamera> m_DivCamera;
    float m_Range = 0;
    float m_Sp1 = 0;       // the scroll point when the touch began
    bool m_Swiped = false; // this touch has scrolled the list: no tap
    bool m_Snapping = false;
    float m_SnapWait = 0; // time left to the next snap step (one a 1/30-second tick)
    int32_t m_TopNum = 0;
};
