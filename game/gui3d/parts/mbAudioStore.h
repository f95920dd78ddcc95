#pragma once

// Behaviours 2D-layer prefabs carry so presentations reach their assets by name, and three small ones:
// - Tovrin1::Common::mbAudioStore: clips on the prefab, played by clip name through the sound-effect service.
// - Tovrin1::Common::mbTextureStore: textures on the prefab, made into textured planes by name.
// - mbCommonBg: a background with its own camera, kept on one render layer, hidden in the menu debug mode.
// - mbCommonLine: holds a line prefab's line object; mbAnimSupport: plays a sound effect by id for the prefab's
//   animation events.
// Names match exactly (case-sensitive), the first match wins; a missing list or name is written to the error log
// and yields nothing. Empty entries of either list are skipped. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"
#include "game/sys/cSeTables.h"
#include "game/sys/eOriginIs.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class AudioClip;
class Camera;
class GameObject;
class Texture;
} // namespace TavroEngine
namespace Tovrin1::Sys {
class cSePlayer;
}

namespace Tovrin1::Common {

class mbAudioStore : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbAudioStore, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::AudioClip> getAudioClip(const System::String& file_name);
    void playOneShot(const System::String& file_name);
    // The player of the started sound (an iAudioPlayer), or null.
    Ref<Sys::cSePlayer> playSlot(const System::String& file_name, bool loop);

    Ref<System::Array<Obj<TavroEngine::AudioClip>>> m_AudioClips;
};

class mbTextureStore : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbTextureStore, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::Texture> getTexture(const System::String& file_name);
    // A white plane of the texture's pixel size (or `size`), or null.
    Obj<TavroEngine::GameObject> createTexObj(const System::String& file_name, Sys::eOriginIs origin);
    Obj<TavroEngine::GameObject> createTexObj(const System::String& file_name, Sys::eOriginIs origin,
                                              TavroEngine::Vector2 size);

    Ref<System::Array<Obj<TavroEngine::Texture>>> m_Textures;
};

} // namespace Tovrin1::Common

class mbCommonBg : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbCommonBg, TavroEngine::ScriptBehaviour)
public:
    bool visible() const { return m_visible; }
    void set_visible(bool f) { setVisible(f); }
    void Awake();
    void Start();
    void LateUpdate();

    Obj<TavroEngine::GameObject> m_obj;
    Obj<TavroEngine::Camera> m_camera;
    bool m_visible = true;
    int32_t m_layer = 0;
    float m_cameraDepth = 0;

private:
    void setVisible(bool f);
};

class mbCommonLine : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbCommonLine, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> m_line;
};

class mbAnimSupport : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbAnimSupport, TavroEngine::ScriptBehaviour)
public:
    // Reached by name from the prefab's animation events.
    void PlayeSe(Tovrin1::Sys::eSeId id);
};
