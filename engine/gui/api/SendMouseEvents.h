#pragma once

#include <cstdint>

#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"

// Sends the mouse messages ("OnMouseDown", "OnMouseDrag", "OnMouseUp", "OnMouseUpAsButton", "OnMouseEnter",
// "OnMouseOver", "OnMouseExit") to the object under the pointer, found once per frame in three channels of their
// own: GUI elements (through each camera's GUILayer), 3D colliders and 2D colliders; a later camera overrides an
// earlier one. Press messages go to the object pressed, wherever the pointer is at release. The player loop calls
// DoSendMouseEvents after the GUI had the frame's events (the GUI module installs the hook). Main thread only.
namespace TavroEngine {

class SendMouseEvents : public System::Object {
    TAVRO_SCRIPT_CLASS(SendMouseEvents, System::Object)

    struct HitInfo {
        Obj<GameObject> target;
        Obj<Camera> camera;
        // Both the target and the camera are live.
        explicit operator bool() const { return target && camera; }
        static bool Compare(const HitInfo& lhs, const HitInfo& rhs);
        void SendMessage(const char16_t* name) const;
    };

    static constexpr int32_t m_HitIndexGUI = 0;
    static constexpr int32_t m_HitIndexPhysics3D = 1;
    static constexpr int32_t m_HitIndexPhysics2D = 2;

    static void DoSendMouseEvents(int32_t mouseUsed, int32_t skipRTCameras);
    // Forgets every stored hit (tests, and a new world).
    static void Reset();

private:
    static void SendEvents(int32_t i, const HitInfo& hit);
};

} // namespace TavroEngine
