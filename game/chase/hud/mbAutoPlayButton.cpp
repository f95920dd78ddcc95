/*
 * Shows the auto-play switch as two sprites in the same place, one for each state, and keeps the
 * setting itself in cMakeMap's static flag. createObj makes and places the object, setup adds the
 * sprites and their tap handlers, and a tap ends in set_Activity, which updates flag, sprites and
 * saved setting together. Both sprites stay active until set_Activity is first called, so the
 * creator has to call it once with the starting state.
 */
#include "game/chase/hud/mbAutoPlayButton.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/session/GameSetting.h"
#include "game/data/session/gv.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/sys/Layers.h"
#include "game/sys/cAtlas.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cLayout.h"
#include "game/sys/cPauseManager.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

Obj<mbAutoPlayButton> mbAutoPlayButton::createObj() {
    const Obj<GameObject> obj = GameObject::Create(System::String(u"mbAutoPlayButton"));
    // Set before setup, which copies this layer to both sprites.
    obj->set_layer(Sys::eLayer::GUI3D);
    if (Sys::cLayout::instance() != nullptr) {
        Sys::cLayout::SetScale(obj->transform());
        Sys::cLayout::SetPosition(obj->transform(), Sys::eLayout::RIGHT, POS_X, POS_Y, POS_Z);
    }
    const Obj<mbAutoPlayButton> button = obj->AddComponent<mbAutoPlayButton>();
    button->setup();
    return button;
}

void mbAutoPlayButton::setup() {
    const auto& atlas = Common::cChaseDuelAtlas::instance();
    const auto sprite = [&](const char* name, bool value) {
        Obj<GameObject> o =
            atlas != nullptr
                ? atlas->GenerateObj(MakeRef<Sys::cAtlasMeshSpec>(name, Sys::eOriginIs::CENTER, 0.0f, 0.0f, false))
                : nullptr;
        // Without the atlas or the sprite an empty object takes its place, so the handler and the
        // on/off switching still have something to work on.
        if (o == nullptr)
            o = GameObject::Create(System::String::FromUTF8(name));
        o->set_layer(gameObject()->layer());
        o->transform()->set_parent(transform());
        o->transform()->set_localPosition(Vector3(0, 0, 0));
        o->transform()->set_localScale(Vector3(1, 1, 1));
        // The handler holds an object handle and tests it, so a tap that comes after the button is
        // gone is ignored.
        const Obj<mbAutoPlayButton> self(this);
        Sys::cButtonReceiver::Regist(
            o, [self, value](Sys::cButtonInfo& info) { return self != nullptr && self->OnTap(info, value); });
        return o;
    };
    // The value is what a tap sets, not what the sprite shows: the "on" sprite is visible while
    // auto-play runs, so tapping it passes false.
    m_OnButton = sprite(ON_SPRITE, false);
    m_OffButton = sprite(OFF_SPRITE, true);
}

bool mbAutoPlayButton::OnTap(Sys::cButtonInfo& info, bool value) {
    if (info.m_stat != Sys::eButtonStat::TAP)
        return false;
    set_Activity(value);
    return true;
}

bool mbAutoPlayButton::get_Activity() const {
    return cMakeMap::m_IsAutoPlay;
}

void mbAutoPlayButton::set_Activity(bool value) {
    // The first call always goes through and makes no sound, so the sprites get set even when the
    // value equals the flag. Later an equal value returns early, and a change plays the toggle
    // sound.
    if (m_AtFirst) {
        m_AtFirst = false;
    } else {
        if (value == cMakeMap::m_IsAutoPlay)
            return;
        ++toggleSounds;
        if (const auto& pause = Sys::cPauseManager::instance(); pause != nullptr)
            pause->playToggleSe();
    }
    cMakeMap::m_IsAutoPlay = value;
    if (m_OnButton != nullptr)
        m_OnButton->SetActive(value);
    if (m_OffButton != nullptr)
        m_OffButton->SetActive(!value);
    // Saved only when mission data exists; otherwise the change lives in the static flag alone.
    if (gv* g = gv::Instance(); g != nullptr && g->MissionData != nullptr)
        GameSetting::AutoPlay.set(g->MissionData.get(), value);
}

void mbAutoPlayButton::destroy() {
    for (Obj<GameObject>* o : {&m_OnButton, &m_OffButton}) {
        if (*o == nullptr)
            continue;
        // Unregistered while the object still exists, then destroyed. Clearing the handle lets
        // destroy be called twice; the button's own object is left to the caller.
        Sys::cButtonReceiver::Release(*o);
        TavroEngine::Object::Destroy(*o);
        *o = nullptr;
    }
}

// Built at run time (no prefab): nothing of it is stored.
TAVRO_REGISTER_SCRIPT_CLASS(mbAutoPlayButton, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase
