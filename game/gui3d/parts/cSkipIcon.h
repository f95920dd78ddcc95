#pragma once

// The skip icon: a tappable "ic_skip" sprite of the chase/duel atlas that a presentation polls once per frame.
// Any report of the button receiver on it (a held touch, one sliding off, a tap) marks it; isClicked answers the
// mark once, playing the skip sound. mbSkipIcon hides the icon (scale 0) while the game is paused and restores its
// scale afterwards. Without the atlas (or its sprite) there is no icon and isClicked stays false. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Vector3.h"
#include "game/data/util/GameObjectUtils.h"
#include "game/sys/cLayout.h"
#include "platform/runtime/Object.h"

namespace TavroEngine {
class AudioClip;
class GameObject;
} // namespace TavroEngine

namespace Tovrin1::Sys {
class cButtonInfo;
}

namespace Tovrin1::Common {

class mbSkipIcon;

class cSkipIcon : public System::Object {
public:
    static constexpr const char* SPRITE = "ic_skip";
    static constexpr float WIDTH = 124, HEIGHT = 64;
    static constexpr const char* SE_PATH = "Assets/ABResources/Sound/Se/ui/se_ui_skip.wav";

    cSkipIcon(Sys::eLayout layout, TavroEngine::Vector3 pos2d);
    bool isClicked();
    void Destroy();

    Obj<TavroEngine::GameObject> gameObject() const { return m_GameObject; }
    Obj<mbSkipIcon> script() const { return m_script; }

private:
    bool tapped(Sys::cButtonInfo& info);

    Obj<TavroEngine::GameObject> m_GameObject;
    bool m_Tapped = false;
    Obj<mbSkipIcon> m_script;
};

class mbSkipIcon : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbSkipIcon, MyScriptBehaviour)
public:
    Obj<TavroEngine::AudioClip> m_Se;
    bool m_visible = false;
    TavroEngine::Vector3 m_scale{1, 1, 1};

    void Setup();

private:
    void Start() {}
    void Update();
};

} // namespace Tovrin1::Common
