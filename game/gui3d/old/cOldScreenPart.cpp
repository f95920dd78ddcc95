#include "game/gui3d/old/cOldScreenPart.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "game/sys/cDebug.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"
#include "game/sys/mbGameManager.h"
#include "platform/runtime/IEnumerator.h"

namespace Tovrin1::Common {

using TavroEngine::Animation;
using TavroEngine::GameObject;

namespace {

// Waits while the object lives and its animation plays, then hides it unless it was opened again meanwhile. The
// part is held weakly: a part removed meanwhile ends the sequence.
IEnumerator CloseSeq(System::WeakReference<cOldScreenPart> weak) {
    for (;;) {
        Ref<System::Object> keep;
        cOldScreenPart* part = weak.Lock(keep);
        if (part == nullptr)
            co_return;
        const Obj<GameObject>& obj = part->obj();
        const Obj<Animation> anim = obj != nullptr ? obj->GetComponent<Animation>() : Obj<Animation>();
        if (obj == nullptr || anim == nullptr || !anim->isPlaying()) {
            if (!part->isOpen() && obj != nullptr)
                obj->SetActive(false);
            co_return;
        }
        co_yield nullptr;
    }
}

} // namespace

bool cOldScreenPart::instantiate(const std::string& path, const char* noPrefab, const char* noObj) {
    const Obj<GameObject> prefab = Sys::cResources::Load(path).As<GameObject>();
    Tovrin1_Debug::cDebug::Assert(prefab != nullptr, noPrefab);
    if (prefab == nullptr)
        return false;
    m_obj =
        TavroEngine::Object::Instantiate(prefab, TavroEngine::Vector3(0, 0, 0), TavroEngine::Quaternion::identity());
    Tovrin1_Debug::cDebug::Assert(m_obj != nullptr, noObj);
    // Active while the part is assembled (tap areas are taken from active meshes); the part hides it after.
    if (m_obj != nullptr)
        m_obj->SetActive(true);
    return m_obj != nullptr;
}

void cOldScreenPart::setVisible(bool f) {
    m_visible = f;
    if (m_obj != nullptr)
        m_obj->SetActive(f);
}

void cOldScreenPart::open() {
    setVisible(true);
    if (m_isOpen)
        return;
    m_isOpen = true;
    playAnim(m_openClip);
}

void cOldScreenPart::close() {
    if (!m_isOpen)
        return;
    m_isOpen = false;
    playAnim(m_closeClip);
    const Obj<mbGameManager> host = mbGameManager::get_instance();
    if (host != nullptr)
        host->StartCoroutine(CloseSeq(System::WeakReference<cOldScreenPart>(this)));
    else if (m_obj != nullptr)
        m_obj->SetActive(false);
}

void cOldScreenPart::playAnim(const std::string& name) {
    if (m_obj == nullptr)
        return;
    if (const Obj<Animation> anim = m_obj->GetComponent<Animation>())
        anim->Play(System::String::FromUTF8(name));
}

void cOldScreenPart::destroy() {
    Sys::cMisc::DestroyObj(m_obj);
}

} // namespace Tovrin1::Common
