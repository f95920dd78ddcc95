#pragma once

// The list mechanics the older select's three list steps share (categories, themes, missions): the panels slide in
// from the right, the touch probe follows a held finger and is parked off screen on release (so a press and release
// on one panel is a tap through its collider), a tap is read once per frame, and a left list fades out under
// "EndObject" and is destroyed. One frame of a step is one call of Frame. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Vector3.h"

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
    // One frame; Tapped gives the tapped panel collider's first id in `tapped`.
    Event Frame(cMissionSelect& ms, float dt, int32_t& tapped);
    // Leaves the list: colliders off and cleared, the panels under "EndObject" (a child of `owner`), fading.
    void Leave(cMissionSelect& ms, const Obj<TavroEngine::Transform>& owner);
    Phase phase() const { return m_Phase; }
    const std::vector<Obj<TavroEngine::GameObject>>& panels() const { return m_Panels; }

    // A panel's renderers and box colliders on or off.
    static void Show(const Obj<TavroEngine::GameObject>& panel, bool renderers, bool boxes);

private:
    std::vector<Obj<TavroEngine::GameObject>> m_Panels;
    Obj<TavroEngine::GameObject> m_EndObj;
    Phase m_Phase = Phase::Idle;
    float m_XOfs = 0;
    float m_Fade = 1;
    bool m_LastDown = false;
    std::array<TavroEngine::Vector3, 2> m_LastInput{};
};
