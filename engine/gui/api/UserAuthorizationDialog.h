#pragma once

#include "engine/gui/api/GUISkin.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/Obj.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/ScriptBehaviour.h"

// The window that asks whether content may use the camera and the microphone. The engine makes it (on a hidden
// game object) while an authorisation request is pending; the GUI manager then sends it every event and nothing
// else gets any. Its skin is made once, at Start, and destroyed with the dialog.
namespace TavroEngine {

class UserAuthorizationDialog : public ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UserAuthorizationDialog, ScriptBehaviour)

    static constexpr int32_t width = 385;
    static constexpr int32_t height = 155;

    void Start();
    void OnGUI();
    void OnDestroy();
    void DoUserAuthorizationDialog(int32_t windowID);

    Rect windowRect;
    Obj<Texture> warningIcon;
    Obj<GUISkin> skin;
};

} // namespace TavroEngine
