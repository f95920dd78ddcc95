/*
 * Builds and animates the text banners shared by two components. Create assembles label and bar
 * under one root, the component flattens that root in Start, and Step then runs the delay and
 * display timers, which the component owns and passes by reference.
 */
#include "game/duel/mbAbilityInfo.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/duel/cHorizontalBar.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/sys/cLayout.h"
#include "game/sys/cTextObj.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

namespace Tovrin1::Duel {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace ability_banner {

Obj<GameObject> Create(const System::String& text, const char* left, const char* centre, const char* right,
                       const char16_t* name, float x, float y, float z) {
    Sys::cTextObjParam param;
    param.fontSize = 32;
    Sys::cTextObj gen(param);
    // The label is generated before textWid is read, because the bar's width follows from it: 32
    // units to spare on either side.
    const Obj<GameObject> label = gen.GenerateObj(text, Sys::eOriginIs::CENTER);
    const Ref<Tovrin1::Common::cChaseDuelAtlas> atlas = Tovrin1::Common::cChaseDuelAtlas::instance();
    const Obj<GameObject> bar =
        atlas != nullptr ? cHorizontalBar::createHorizontalBar(atlas, left, centre, right, gen.textWid() + 64, 0,
                                                                Sys::eOriginIs::CENTER, 0)
                         : nullptr;
    const Obj<GameObject> root = GameObject::Create(System::String(name));
    if (bar != nullptr) {
        // The bar lies one unit behind the text. Both are placed while the root is still unplaced,
        // and positioning the root last moves them together.
        bar->transform()->set_position(Vector3(0, 0, 1));
        bar->transform()->set_parent(root->transform());
        bar->transform()->set_localScale(Vector3(1, 1.25f, 1));
    }
    if (label != nullptr) {
        label->transform()->set_position(Vector3(0, 0, 0));
        label->transform()->set_parent(root->transform());
    }
    Sys::cLayout::SetPosition(root->transform(), Sys::eLayout::CENTER, x, y, z);
    return root;
}

float HeightFactor(float time, float dispTime, float fadeTime) {
    // With dispTime 2.25 and fadeTime 0.0825, the height is 0.5 at 0.04125 s, 1 from 0.0825 s, and
    // 0.5 again at 2.20875 s. Past 2.25 s the value turns negative and the clamp holds it at 0.
    const float y = time < dispTime - fadeTime ? (time >= fadeTime ? 1.0f : time / fadeTime)
                                               : (dispTime - time) / fadeTime;
    return std::clamp(y, 0.0f, 1.0f);
}

void Step(TavroEngine::ScriptBehaviour& banner, float& delay, float& time, float delayTime, float dispTime,
          float fadeTime) {
    // Display time starts on the frame after the delay is used up. With a delay of 0 this is
    // skipped from the first frame.
    if (delay < delayTime) {
        delay += TavroEngine::Time::deltaTime();
        return;
    }
    time += TavroEngine::Time::deltaTime();
    // The whole scale is rewritten every frame before SetScale, so nothing accumulates.
    banner.transform()->set_localScale(Vector3(1, HeightFactor(time, dispTime, fadeTime), 1));
    Sys::cLayout::SetScale(banner.transform());
}

} // namespace ability_banner

Obj<GameObject> mbAbilityInfo::create(const System::String& text) {
    const Obj<GameObject> root = ability_banner::Create(text, "demo_skill1", "demo_skill2", "demo_skill3",
                                                        u"AbilityInfo", 426, 512, -100);
    root->AddComponent<mbAbilityInfo>();
    return root;
}

void mbAbilityInfo::Start() {
    // Flat until the first Step, so the banner does not flash at full height.
    transform()->set_localScale(Vector3(1, 0, 1));
    m_Time = 0;
}

void mbAbilityInfo::Update() {
    ability_banner::Step(*this, m_Delay, m_Time, DELAY_TIME, DISP_TIME, FADE_TIME);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbAbilityInfo, "Tovrin1.Duel", "Tovrin1.dll") {}

} // namespace Tovrin1::Duel
