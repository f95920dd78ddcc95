/*
 * Looks up a prefab's clips and textures by name and hands them to the sound and textured-plane
 * services, and keeps a background on the layer its own camera draws. Both stores share one lookup
 * that logs its failures, so their callers only test for null. For the background, Awake chooses
 * the layer and camera depth, Start applies them, and LateUpdate repeats the layer.
 */
#include "game/gui3d/parts/mbAudioStore.h"

#include "engine/audio/api/Audio.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "game/data/util/Logger.h"
#include "game/sys/Layers.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cMisc.h"
#include "game/sys/cSe.h"
#include "game/sys/cTexObj.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Common {

using TavroEngine::AudioClip;
using TavroEngine::GameObject;
using TavroEngine::Texture;

namespace {
// The first entry of that exact name; the lookup's failures go to the error log.
template <class T>
Obj<T> FindByName(const Ref<System::Array<Obj<T>>>& list, const System::String& name, const char* noList) {
    // A missing list gets its own message. An empty list passes this test and ends in the
    // missing-name error below.
    if (list == nullptr) {
        Logger::error(noList);
        return nullptr;
    }
    for (const Obj<T>& entry : *list)
        if (entry != nullptr && entry->name() == name)
            return entry;
    Logger::error("This prefab does't have [" + name.ToUTF8() + "].");
    return nullptr;
}
} // namespace

Obj<AudioClip> mbAudioStore::getAudioClip(const System::String& file_name) {
    return FindByName(m_AudioClips, file_name, "This prefab has no AudioClips.");
}

void mbAudioStore::playOneShot(const System::String& file_name) {
    // A failed lookup plays nothing; the log entry is the one sign of it.
    if (Obj<AudioClip> clip = getAudioClip(file_name))
        Sys::cSe::PlayOneShot(clip);
}

Ref<Sys::cSePlayer> mbAudioStore::playSlot(const System::String& file_name, bool loop) {
    Obj<AudioClip> clip = getAudioClip(file_name);
    if (clip == nullptr)
        return nullptr;
    return Sys::cSe::PlaySlot(clip, loop, 1.0f);
}

Obj<Texture> mbTextureStore::getTexture(const System::String& file_name) {
    return FindByName(m_Textures, file_name, "This prefab has no Textures.");
}

Obj<GameObject> mbTextureStore::createTexObj(const System::String& file_name, Sys::eOriginIs origin) {
    // This lookup serves to read the size, and the sized overload looks the texture up again.
    // Returning here on failure keeps a missing name to one log entry. A 256 by 128 texture gives
    // a 256 by 128 plane.
    Obj<Texture> tex = getTexture(file_name);
    if (tex == nullptr)
        return nullptr;
    return createTexObj(file_name, origin, TavroEngine::Vector2(float(tex->width()), float(tex->height())));
}

Obj<GameObject> mbTextureStore::createTexObj(const System::String& file_name, Sys::eOriginIs origin,
                                             TavroEngine::Vector2 size) {
    Obj<Texture> tex = getTexture(file_name);
    if (tex == nullptr)
        return nullptr;
    return Sys::cTexObj::Generate(tex, size.x, size.y, TavroEngine::Color(1, 1, 1, 1), origin);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbAudioStore, "Tovrin1.Common", "Tovrin1.dll") {
    klass.Field<&mbAudioStore::m_AudioClips>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbTextureStore, "Tovrin1.Common", "Tovrin1.dll") {
    klass.Field<&mbTextureStore::m_Textures>();
}

} // namespace Tovrin1::Common

void mbCommonBg::Awake() {
    // Set in Awake so that both values are ready when Start applies them. Neither is a registered
    // field of the class.
    m_layer = Tovrin1::Sys::eLayer::mdl_enemy;
    m_cameraDepth = 60;
}

void mbCommonBg::Start() {
    if (m_obj != nullptr)
        Tovrin1::Sys::cMisc::SetLayerRecursively(m_obj, m_layer);
    if (m_camera != nullptr) {
        // The camera draws this one layer and no other: layer 10, for instance, gives the mask 1
        // << 10 = 1024. The & 31 keeps the shift within the 32 bits of the mask.
        m_camera->set_cullingMask(1 << (m_layer & 31));
        m_camera->set_depth(m_cameraDepth);
    }
    if (Tovrin1_Debug::cDebugSetting::isMenuDebug())
        setVisible(false);
}

void mbCommonBg::LateUpdate() {
    // Objects added under the background later follow its layer.
    if (m_obj != nullptr)
        Tovrin1::Sys::cMisc::SetLayerRecursively(m_obj, m_layer);
}

// Object and camera are switched together, so a hidden background does not leave its camera
// rendering. Either may be absent.
void mbCommonBg::setVisible(bool f) {
    m_visible = f;
    if (m_obj != nullptr)
        m_obj->SetActive(f);
    if (m_camera != nullptr)
        m_camera->set_enabled(f);
}

void mbAnimSupport::PlayeSe(Tovrin1::Sys::eSeId id) { Tovrin1::Sys::cSe::PlayOneShot(id); }

TAVRO_REGISTER_SCRIPT_CLASS(mbCommonBg, "", "Tovrin1.dll") {
    klass.Fields<&mbCommonBg::m_obj, &mbCommonBg::m_camera, &mbCommonBg::m_visible>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbCommonLine, "", "Tovrin1.dll") {
    klass.Field<&mbCommonLine::m_line>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbAnimSupport, "", "Tovrin1.dll") {
    // Animation events find the method by this name, so its spelling must stay in step with the
    // prefabs' clips.
    klass.Method<&mbAnimSupport::PlayeSe>();
}
