/*
 * Shows a skip icon and remembers a tap on it until the owner asks. The constructor builds the
 * sprite, places it and registers a button handler that sets m_Tapped; the owner polls isClicked,
 * which reads and clears it. A behaviour on the same object loads the sound and hides the icon
 * during a pause. Destroy releases the handler before the object goes.
 */
#include "game/gui3d/parts/cSkipIcon.h"

#include "engine/audio/api/Audio.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cMisc.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cResources.h"
#include "game/sys/cSe.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Common {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

cSkipIcon::cSkipIcon(Sys::eLayout layout, Vector3 pos2d) {
    const Ref<cChaseDuelAtlas> atlas = cChaseDuelAtlas::instance();
    if (atlas == nullptr || atlas->GetInfo(SPRITE) == nullptr)
        return;
    m_GameObject = atlas->GenerateObj(std::string(SPRITE), Sys::eOriginIs::CENTER, WIDTH, HEIGHT, false);
    if (m_GameObject == nullptr)
        return;
    m_script = m_GameObject->AddComponent<mbSkipIcon>();
    if (Sys::cLayout::instance() != nullptr) {
        Sys::cLayout::SetPosition(m_GameObject->transform(), layout, pos2d.x, pos2d.y, pos2d.z);
        Sys::cLayout::SetScale(m_GameObject->transform());
    }
    // Runs after SetScale because it stores the current scale as the one to restore; called
    // earlier, it would bring the icon back from a pause at the wrong size.
    m_script->Setup();
    // The receiver holds the icon weakly: an icon dropped without Destroy answers nothing.
    System::WeakReference<cSkipIcon> self(this);
    Sys::cButtonReceiver::Regist(m_GameObject, [self](Sys::cButtonInfo& info) {
        Ref<System::Object> keep;
        cSkipIcon* icon = self.Lock(keep);
        return icon != nullptr && icon->tapped(info);
    });
}

bool cSkipIcon::tapped(Sys::cButtonInfo&) {
    m_Tapped = true;
    return true;
}

// m_Tapped is a flag and not a count, so several taps between two calls are reported once. The
// sound plays at this call, not at the tap.
bool cSkipIcon::isClicked() {
    if (!m_Tapped)
        return false;
    if (m_script != nullptr)
        Sys::cSe::PlayOneShot(m_script->m_Se);
    m_Tapped = false;
    return true;
}

void cSkipIcon::Destroy() {
    if (m_GameObject != nullptr)
        Sys::cButtonReceiver::Release(m_GameObject);
    Sys::cMisc::DestroyObj(m_GameObject);
}

void mbSkipIcon::Setup() {
    m_scale = transform()->localScale();
    m_visible = true;
    // The skip sound is an asset of the registered bundles, found by its path like any other.
    if (Sys::cResources::instance() != nullptr)
        m_Se = Sys::cResources::Load(cSkipIcon::SE_PATH).As<TavroEngine::AudioClip>();
}

void mbSkipIcon::Update() {
    const bool paused = Sys::cPauseManager::isPause();
    // m_visible holds the state last applied, so the scale is written just when the pause state
    // changes. Hiding by zero scale keeps the object active, and Update still runs to show it
    // again.
    if (paused && m_visible) {
        transform()->set_localScale(Vector3(0, 0, 0));
        m_visible = false;
    } else if (!paused && !m_visible) {
        transform()->set_localScale(m_scale);
        m_visible = true;
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(mbSkipIcon, "Tovrin1.Common", "Tovrin1.dll") {
    klass.Fields<&mbSkipIcon::m_Se, &mbSkipIcon::m_visible, &mbSkipIcon::m_scale>();
}

} // namespace Tovrin1::Common
