#include "game/custom/RarityFade.h"

#include "engine/script/api/Transform.h"
#include "game/menu/widgets/LinkedWidgets.h"
#include "game/uikit/TweenAlpha.h"
#include "game/uikit/UISprite.h"

namespace Tovrin1::Custom {

void ShowRarityRise(const Obj<UISprite>& rarity, bool raised) {
    if (rarity == nullptr)
        return;
    const Obj<LinkedTweenAlpha_Child> fade = rarity->GetComponent<LinkedTweenAlpha_Child>();
    if (fade == nullptr)
        return;
    if (fade->tweenAlpha == nullptr && raised)
        if (const Obj<TavroEngine::Transform> t = rarity->transform()->Find(u"Fade"); t != nullptr) {
            fade->tweenAlpha = t->gameObject()->AddComponent<TweenAlpha>();
            fade->tweenAlpha->from = 1.0f;
            fade->tweenAlpha->to = 0.0f;
            fade->tweenAlpha->duration = 0.8f;
            fade->tweenAlpha->style = UITweener::Style::PingPong;
        }
    if (fade->tweenAlpha != nullptr)
        fade->tweenAlpha->set_enabled(raised);
    fade->set_enabled(raised);
    // A fade stopped midway would leave the stars dimmed on a panel refilled without a preview.
    if (!raised)
        rarity->set_alpha(1.0f);
}

} // namespace Tovrin1::Custom
