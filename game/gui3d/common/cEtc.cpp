#include "game/gui3d/common/cEtc.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "game/sys/cIconManager.h"

#include <cmath>

namespace Tovrin1::Common {

float cEtc::CalcBlinkAlpha(float& timer, float blinkTime, float alphaMin, float alphaMax) {
    // A period of none (or not a number) would divide by zero: the alpha stays half way.
    if (!(blinkTime > 0))
        return TavroEngine::Mathf::Lerp(alphaMin, alphaMax, 0.5f);
    if (timer >= blinkTime)
        timer -= blinkTime;
    const float t = (std::sin(timer * 6.2831855f / blinkTime) + 1) * 0.5f;
    return TavroEngine::Mathf::Lerp(alphaMin, alphaMax, t);
}

Obj<TavroEngine::GameObject> cEtc::CreateIcon(Model::eOrbium id, Sys::eOriginIs originIs) {
    return Sys::cIconManager::GenerateObj(Sys::eIcon::ORBIUM, int32_t(id), originIs);
}

Obj<TavroEngine::GameObject> cEtc::CreateIcon(Model::eIngredient id, Sys::eOriginIs originIs) {
    return Sys::cIconManager::GenerateObj(Sys::eIcon::INGREDIENT, int32_t(id), originIs);
}

} // namespace Tovrin1::Common
