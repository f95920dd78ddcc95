/*
 * Registers the row holders with the script runtime, all under one namespace and assembly name, so
 * each is a script object an engine message can carry; C++ code reads the wrapped row through
 * row().
 */
#include "game/screens/mission/MissionRowRefs.h"

#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(MissionRef, "Tovrin1.Menu", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(ChapterRef, "Tovrin1.Menu", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(DailyChapterRef, "Tovrin1.Menu", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(EventInfoRef, "Tovrin1.Menu", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(EventMissionRef, "Tovrin1.Menu", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(SupporterRef, "Tovrin1.Menu", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(ShopItemRef, "Tovrin1.Menu", "Tovrin1.dll") {}
