/*
 * Finds two named scene cameras, cuts the picture and the listener between them, and plays clips
 * on both rigs by label. A clip starts with a cut to the main rig; while it runs, animation events
 * can reach relieveCamera, which goes through Common::DuelCamera to changeSub or changeMain. Time
 * and length queries ask whichever rig is live at that moment. The two pose behaviours write back,
 * in LateUpdate, a transform they captured earlier.
 */
#include "game/duel/mbDuelCamera.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/audio/api/Audio.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/duel/Common.h"
#include "game/menu/widgets/UI_Common.h"
#include "game/sys/cMisc.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_TYPE(FLAG, "", "FLAG", "Tovrin1.dll") {
    klass.EnumValue("TRUE", FLAG::TRUE);
    klass.EnumValue("FALSE", FLAG::FALSE);
}

namespace Tovrin1::Duel {

using TavroEngine::Animation;
using TavroEngine::AudioListener;
using TavroEngine::Camera;
using TavroEngine::GameObject;

TAVRO_REGISTER_SCRIPT_CLASS(mbDuelCamera, "Tovrin1.Duel", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbAnimationKeep, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Fields<&mbAnimationKeep::m_Enable>();
    klass.Methods<&mbAnimationKeep::setAnimationKeepEnable, &mbAnimationKeep::relieveCamera>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbLatchRotation, "Tovrin1.Duel", "Tovrin1.dll") {}

namespace duel_camera {

// The scene's first camera of that name, in the engine's listing of the scene's cameras; kept once found.
Obj<GameObject> Rig(Obj<GameObject>& cache, const char16_t* name) {
    // A name that no camera bears leaves the cache empty, so the next call scans the scene again;
    // once a rig is found, the scan is skipped.
    if (cache != nullptr)
        return cache;
    const System::String wanted(name);
    const auto cameras = TavroEngine::Object::FindObjectsOfType<Camera>();
    for (int32_t i = 0; cameras != nullptr && i < cameras->Length(); ++i)
        if ((*cameras)[i] != nullptr && (*cameras)[i]->gameObject()->name() == wanted) {
            cache = (*cameras)[i]->gameObject();
            break;
        }
    return cache;
}

Obj<Animation> AnimationOf(const Obj<GameObject>& obj) {
    return obj != nullptr ? obj->GetComponent<Animation>() : Obj<Animation>();
}

// One rig's camera and listener on or off.
void Switch(const Obj<GameObject>& rig, bool on, bool camera) {
    if (rig == nullptr)
        return;
    // The flag picks which of the two components is switched. A rig that lacks it is passed over.
    if (camera) {
        if (const Obj<Camera> c = rig->GetComponent<Camera>(); c != nullptr)
            c->set_enabled(on);
    } else if (const Obj<AudioListener> l = rig->GetComponent<AudioListener>(); l != nullptr) {
        l->set_enabled(on);
    }
}

} // namespace duel_camera

using namespace duel_camera;

Obj<GameObject> mbDuelCamera::MainCamera() {
    return Rig(m_MainCamera, u"MainCamera");
}
Obj<GameObject> mbDuelCamera::SubCamera() {
    return Rig(m_SubCamera, u"SubCamera");
}

void mbDuelCamera::changeMain() {
    Switch(MainCamera(), true, true);
    Switch(MainCamera(), true, false);
    Switch(SubCamera(), false, true);
    Switch(SubCamera(), false, false);
}

void mbDuelCamera::changeSub() {
    Switch(SubCamera(), true, true);
    Switch(SubCamera(), true, false);
    Switch(MainCamera(), false, true);
    Switch(MainCamera(), false, false);
}

void mbDuelCamera::Start() {
    UI_Common::EnableAudioListener(false);
    for (const Obj<GameObject>& rig : {MainCamera(), SubCamera()})
        if (rig != nullptr)
            Tovrin1::Sys::cMisc::enableFastBloom(rig);
    // Gives the pair a definite state whatever the scene had enabled; liveRig reads the main
    // camera's enabled flag to tell which rig is showing.
    changeMain();
}

bool mbDuelCamera::playIfHeld(const Obj<GameObject>& obj, const std::string& clip) {
    const Obj<Animation> animation = AnimationOf(obj);
    const System::String name = System::String::FromUTF8(clip);
    // Tested before Play so that the false return tells the caller the clip is absent: cBattler
    // logs it, while the camera ignores it because a clip may exist on one rig only.
    if (animation == nullptr || animation->GetClip(name) == nullptr)
        return false;
    animation->Play(name);
    return true;
}

void mbDuelCamera::playAnimationExtension(const std::string& anime_name) {
    // A cut to the sub rig left over from the previous clip must not carry into this one, so the
    // picture returns to the main rig before the clips start.
    changeMain();
    playIfHeld(MainCamera(), anime_name);
    playIfHeld(SubCamera(), anime_name);
    m_LastAnimationName = anime_name;
}

bool mbDuelCamera::isPlaying() {
    const Obj<Animation> animation = AnimationOf(MainCamera());
    return animation != nullptr && animation->isPlaying();
}

void mbDuelCamera::stop() {
    for (const Obj<GameObject>& rig : {MainCamera(), SubCamera()})
        if (const Obj<Animation> animation = AnimationOf(rig); animation != nullptr)
            animation->Stop();
    changeMain();
}

Obj<GameObject> mbDuelCamera::liveRig() {
    const Obj<GameObject> main = MainCamera();
    const Obj<Camera> camera = main != nullptr ? main->GetComponent<Camera>() : Obj<Camera>();
    // A main rig that is missing, has no Camera or is switched off gives the sub rig. That may be
    // empty too; AnimationOf passes the empty handle on and the queries answer 0.
    return camera != nullptr && camera->enabled() ? main : SubCamera();
}

float mbDuelCamera::getAnimationTime(const std::string& label) {
    const Obj<Animation> animation = AnimationOf(liveRig());
    const System::String name = System::String::FromUTF8(label);
    if (animation == nullptr || animation->GetClip(name) == nullptr)
        return 0;
    const Ref<TavroEngine::AnimationState> state = (*animation)[name];
    return state != nullptr ? state->time() : 0.0f;
}

float mbDuelCamera::getAnimationLength(const std::string& label) {
    const Obj<Animation> animation = AnimationOf(liveRig());
    const Obj<TavroEngine::AnimationClip> clip =
        animation != nullptr ? animation->GetClip(System::String::FromUTF8(label)) : nullptr;
    return clip != nullptr ? clip->length() : 0.0f;
}

// ---- holding and latching ----

void mbAnimationKeep::setAnimationKeepEnable(FLAG sw) {
    // TRUE is 0, so the flag has to be compared by name; a plain truth test would read it
    // backwards. A second TRUE while holding keeps the first pose.
    if (sw == FLAG::TRUE && m_Enable == FLAG::FALSE) {
        m_Rotation = transform()->localRotation();
        m_Position = transform()->position();
    }
    m_Enable = sw;
}

void mbAnimationKeep::LateUpdate() {
    if (m_Enable != FLAG::TRUE)
        return;
    // Rotation is held in the parent's space but position in world space: a parent that turns
    // still turns the object, while one that moves does not carry it along.
    transform()->set_localRotation(m_Rotation);
    transform()->set_position(m_Position);
}

void mbAnimationKeep::relieveCamera() {
    const Obj<mbDuelCamera>& camera = Common::DuelCamera;
    if (camera == nullptr)
        return;
    // The rig that received the event decides the direction: on the main rig it cuts to the sub
    // rig, on the sub rig it cuts back.
    if (gameObject() == camera->MainCamera())
        camera->changeSub();
    else if (gameObject() == camera->SubCamera())
        camera->changeMain();
}

void mbLatchRotation::OnEnable() {
    // Both parts are local, so the object follows its parent fully. Disabling and enabling again
    // captures a new pose.
    latchRotation = transform()->localRotation();
    latchPosition = transform()->localPosition();
}

void mbLatchRotation::LateUpdate() {
    transform()->set_localRotation(latchRotation);
    transform()->set_localPosition(latchPosition);
}

} // namespace Tovrin1::Duel
