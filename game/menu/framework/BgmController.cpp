/*
 * Chooses the menu's music from the menu name and plays the click sound of a control. setBgm()
 * takes the name through bgmFor() and groupOf() to the music service; the event piece is read from
 * the session on each call, so one menu can give different music at different times. ButtonSound
 * asks the control on its own object at each click whether it may sound.
 */
#include "game/menu/framework/BgmController.h"

#include "engine/audio/api/Audio.h"
#include "game/data/session/gv.h"
#include "game/sys/cSe.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIFont.h"
#include "game/uikit/UIPopupList.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <string_view>
#include <unordered_map>

TAVRO_REGISTER_SCRIPT_CLASS(BgmController, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(ButtonSound, "", "Tovrin1.dll") {
    klass.Fields<&ButtonSound::clip>();
    // The kit's click reaches it by name (UICamera::Notify), as it reaches the kit's own controls.
    klass.Method<&ButtonSound::OnClick>();
    klass.Method<&ButtonSound::canPlay>();
}

using Tovrin1::Sys::eBgmId;

int32_t BgmController::groupOf(const System::String& menuName) {
    static const std::unordered_map<std::string_view, int32_t> s_groups = {
        {"Menu_Mission", 0},
        {"Menu_MissionSelect", 1},
        {"Menu_Mission_EnemyInfo", 1},
        {"Menu_Mission_ClearInfo", 1},
        {"Menu_Mission_SupportSelect", 1},
        {"Menu_Home_BossEventDetail", 2},
        {"Menu_Home_EventDetail", 2},
        {"Menu_Mission_EventMissionList", 2},
        {"Menu_Mission_EventMissionSelect", 2},
        {"Menu_Mission_EventMissionReward", 2},
        {"Menu_Home_EventDetailRanking", 2},
        {"Menu_Home_RankingEventDetail", 2},
        {"Menu_Home_RankingEventFinalDetail", 2},
        {"Menu_Mission_RankingEventRankingList", 2},
        {"Menu_Mission_RankingEventReward", 2},
        {"Menu_Mission_RaidHistory", 2},
        {"Menu_Roulette", 3},
    };
    // Names are compared whole, so Menu_MissionSelect is group 1 and does not fall under
    // Menu_Mission.
    if (menuName.IsNull())
        return -1;
    const auto found = s_groups.find(menuName.ToUTF8());
    return found != s_groups.end() ? found->second : -1;
}

eBgmId BgmController::bgmFor(const System::String& menuName) {
    const gv* g = gv::Instance();
    const eBgmId eventBgm = g != nullptr ? eBgmId(g->BgmId) : eBgmId::NONE;
    // Group 1 takes the event piece while EventInfoData is set and the mission music otherwise.
    // Group 2 takes it unconditionally, which without a session means eBgmId::NONE.
    switch (groupOf(menuName)) {
    case 0:
        return eBgmId::BGM_MISSION_SELECT;
    case 1:
        return g != nullptr && g->EventInfoData != nullptr ? eventBgm : eBgmId::BGM_MISSION_SELECT;
    case 2:
        return eventBgm;
    case 3:
        return eBgmId::BGM_ROULETTE;
    default:
        return eBgmId::BGM_HOME;
    }
}

void BgmController::setBgm(const System::String& menuName) {
    Tovrin1::Sys::cBgm::Play(bgmFor(menuName));
}

// The button is asked first and decides alone if the object carries both controls. With neither,
// the click stays silent.
bool ButtonSound::canPlay() {
    if (Obj<UIButton> button = GetComponent<UIButton>())
        return button->isEnabled();
    if (Obj<UIPopupList> list = GetComponent<UIPopupList>())
        return list->isActiveAndEnabled();
    return false;
}

void ButtonSound::OnClick() {
    if (canPlay())
        Tovrin1::Sys::cSe::PlayOneShot(clip);
}
