/*
 * Passes the stars, as a UIRect, to SwitchLinkedAlpha with the name of the child to follow.
 */
#include "game/custom/RarityFade.h"

#include "game/menu/widgets/LinkedWidgets.h"
#include "game/uikit/UISprite.h"

namespace Tovrin1::Custom {

void ShowRarityRise(const Obj<UISprite>& rarity, bool raised) {
    SwitchLinkedAlpha(Obj<UIRect>(rarity.Get()), raised, u"Fade", 1.0f, 0.0f, 0.8f);
}

} // namespace Tovrin1::Custom
