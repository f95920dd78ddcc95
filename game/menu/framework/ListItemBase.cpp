/*
 * Registers the list item base and its cover field.
 */
#include "game/menu/framework/ListItemBase.h"

#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(ListItemBase, "", "Tovrin1.dll") {
    klass.Fields<&ListItemBase::filterObject>();
}
