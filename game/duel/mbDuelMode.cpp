#include "game/duel/mbDuelMode.h"

#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Duel {

Ref<mbPeakburstCaption> mbPeakburstCaption::createPeakburstCaption(bool isPlayer) {
    Ref<mbPeakburstCaption> caption = MakeRef<mbPeakburstCaption>();
    caption->m_isPlayer = isPlayer;
    return caption;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbPeakburstCaption, "Tovrin1.Duel", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cDuelSettingParam, "Tovrin1.Duel", "Tovrin1.dll") {}

} // namespace Tovrin1::Duel
