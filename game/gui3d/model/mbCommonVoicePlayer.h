#pragma once

// Tapping the 3D model a menu shows plays one of a set of voice lines. Each child object of the player carries an
// audio source whose clip is one line; a tap (a touch on the touch collider, seen through the camera, that ends or
// leaves it within 0.3 s of frame time) plays a randomly chosen line through the sound-effect service, never the
// line played last when there are two or more, and nothing while a line still plays. Touches are ignored under
// the login bonus and the menus' input cover. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/Array.h"

namespace TavroEngine {
class AudioSource;
class Camera;
class Transform;
} // namespace TavroEngine

class mbCommonVoicePlayer : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbCommonVoicePlayer, TavroEngine::ScriptBehaviour)
public:
    // The player's own transform, then its active descendants in hierarchy order (the voice objects).
    Ref<System::Array<Obj<TavroEngine::Transform>>> m_voiceTranses;
    Obj<TavroEngine::AudioSource> m_playingAudio;
    Obj<TavroEngine::GameObject> m_touch;
    Obj<TavroEngine::Camera> m_camera;
    float m_timer = 0;
    bool m_beforeTouchF = false;
    int32_t beforePlayNumber = -1;

    void Start();
    void Update() { updateTouch(); }
    void Play();

private:
    void updateTouch();
};
