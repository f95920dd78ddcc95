#include "game/duel/mbDuelMode.h"

#include "game/chase/stage/cMakeMap.h"
#include "game/sys/cDebugSetting.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Duel {

Ref<mbPeakburstCaption> mbPeakburstCaption::createPeakburstCaption(bool isPlayer) {
    Ref<mbPeakburstCaption> caption = MakeRef<mbPeakburstCaption>();
    caption->m_isPlayer = isPlayer;
    return caption;
}

void mbDuelMode::preloadChaseScene(int32_t entry) {
    if (Tovrin1_Debug::cDebugSetting::isEntryDuel())
        return;
    if (entry != 0)
        ::cMakeMap::set_EntryReservation(Tovrin1::Chase::eChaseEntry(entry));
    s_goChaseScene = true;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbPeakburstCaption, "Tovrin1.Duel", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cDuelSettingParam, "Tovrin1.Duel", "Tovrin1.dll") {}

} // namespace Tovrin1::Duel
