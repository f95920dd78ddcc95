/*
 * Registers the value-holding behaviours with the script runtime, so that their fields and static
 * methods are known to it by class. Each pair passes its own class to the same field macro, which
 * keeps the two layouts alike; a value added to a macro reaches both.
 */
#include "game/chase/enemybehaviours/mbChaseEnemyHolders.h"

#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy005, "", "Tovrin1.dll") {
    klass.Fields<TAVRO_DRILL_VALUE_FIELDS(mbChaseEnemy005)>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy006, "", "Tovrin1.dll") {
    klass.Fields<TAVRO_DRILL_VALUE_FIELDS(mbChaseEnemy006)>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy010, "", "Tovrin1.dll") {
    klass.Fields<TAVRO_RUNNER_VALUE_FIELDS(mbChaseEnemy010)>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy015, "", "Tovrin1.dll") {
    klass.Fields<TAVRO_BOMB_VALUE_FIELDS(mbChaseEnemy015)>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy016, "", "Tovrin1.dll") {
    klass.Fields<TAVRO_BOMB_VALUE_FIELDS(mbChaseEnemy016)>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy018, "", "Tovrin1.dll") {
    klass.Fields<TAVRO_SPIN_VALUE_FIELDS(mbChaseEnemy018)>();
    // The bodies are empty, but registering them gives both names something to resolve to.
    klass.Method("preload", &mbChaseEnemy018::preload);
    klass.Method("unload", &mbChaseEnemy018::unload);
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy019, "", "Tovrin1.dll") {
    klass.Fields<TAVRO_SPIN_VALUE_FIELDS(mbChaseEnemy019)>();
    klass.Method("preload", &mbChaseEnemy019::preload);
    klass.Method("unload", &mbChaseEnemy019::unload);
}
