/*
 * Switches the cover object on and off and tints its sprite; the object's active flag is the whole
 * showing state.
 */
#include "game/menu/framework/GlobalFilter.h"

#include "game/data/util/Logger.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(GlobalFilter, "", "Tovrin1.dll") {
    klass.Fields<&GlobalFilter::filter, &GlobalFilter::spriteGlay>();
}

void GlobalFilter::initialize() {
    if (filter != nullptr)
        filter->SetActive(false);
}

void GlobalFilter::show(bool enableSprite) {
    Logger::info("<color=blue>GlobalFilter::show</color>");
    if (filter != nullptr)
        filter->SetActive(true);
    // Set on each call, so show(true) darkens a cover that an earlier show(false) has already put
    // up.
    if (spriteGlay != nullptr)
        spriteGlay->set_color(TavroEngine::Color(0, 0, 0, enableSprite ? 0.8f : 0.005f));
}

void GlobalFilter::hide() {
    Logger::info("<color=blue>GlobalFilter::hide</color>");
    if (filter != nullptr)
        filter->SetActive(false);
}
