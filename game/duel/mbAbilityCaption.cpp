#include "game/duel/mbAbilityCaption.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/duel/cHorizontalBar.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/sys/cLayout.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cTextObj.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

namespace Tovrin1::Duel {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

Obj<GameObject> mbAbilityCaption::create(const System::String& text) {
    Sys::cTextObjParam param;
    param.fontSize = 32;
    Sys::cTextObj gen(param);
    const Obj<GameObject> label = gen.GenerateObj(text, Sys::eOriginIs::CENTER);
    const Ref<Tovrin1::Common::cChaseDuelAtlas> atlas = Tovrin1::Common::cChaseDuelAtlas::instance();
    const Obj<GameObject> bar =
        atlas != nullptr ? cHorizontalBar::createHorizontalBar(atlas, "demo_skilln1", "demo_skilln2", "demo_skilln3",
                                                    gen.textWid() + 64, 0, Sys::eOriginIs::CENTER, 0)
                         : nullptr;
    const Obj<GameObject> root = GameObject::Create(System::String(u"AbilityCaption"));
    if (bar != nullptr) {
        bar->transform()->set_position(Vector3(0, 0, 1));
        bar->transform()->set_parent(root->transform());
        bar->transform()->set_localScale(Vector3(1, 1.25f, 1));
    }
    if (label != nullptr) {
        label->transform()->set_position(Vector3(0, 0, 0));
        label->transform()->set_parent(root->transform());
    }
    Sys::cLayout::SetPosition(root->transform(), Sys::eLayout::CENTER, 426, 108, -1000);
    root->AddComponent<mbAbilityCaption>();
    return root;
}

float mbAbilityCaption::HeightFactor(float time, float dispTime, float fadeTime) {
    const float y = time < dispTime - fadeTime ? (time >= fadeTime ? 1.0f : time / fadeTime)
                                               : (dispTime - time) / fadeTime;
    return std::clamp(y, 0.0f, 1.0f);
}

void mbAbilityCaption::Start() {
    transform()->set_localScale(Vector3(1, 0, 1));
    m_Time = 0;
}

void mbAbilityCaption::Update() {
    if (Sys::cPauseManager::isPause()) {
        transform()->set_localScale(Vector3(0, 0, 0));
        return;
    }
    if (m_Delay < DELAY_TIME) {
        m_Delay += TavroEngine::Time::deltaTime();
        return;
    }
    m_Time += TavroEngine::Time::deltaTime();
    transform()->set_localScale(Vector3(1, HeightFactor(m_Time, DISP_TIME, FADE_TIME), 1));
    Sys::cLayout::SetScale(transform());
}

TAVRO_REGISTER_SCRIPT_CLASS(mbAbilityCaption, "Tovrin1.Duel", "Tovrin1.dll") {}

} // namespace Tovrin1::Duel
