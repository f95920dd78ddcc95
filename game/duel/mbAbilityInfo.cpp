#include "game/duel/mbAbilityInfo.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/duel/cHorizontalBar.h"
#include "game/sys/cTextObj.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Duel {

Obj<TavroEngine::GameObject> mbAbilityInfo::create(const System::String& text) {
    const Obj<TavroEngine::GameObject> root = TavroEngine::GameObject::Create(System::String(u"AbilityInfo"));
    Sys::cTextObj gen{Sys::cTextObjParam()};
    const Obj<TavroEngine::GameObject> label = gen.GenerateObj(text, Sys::eOriginIs::CENTER);
    const Ref<Tovrin1::Common::cChaseDuelAtlas> atlas = Tovrin1::Common::cChaseDuelAtlas::instance();
    const Ref<Sys::cAtlasInfo> centre = atlas != nullptr ? atlas->GetInfo("demo_skill2") : nullptr;
    const Obj<TavroEngine::GameObject> plate =
        centre != nullptr ? cHorizontalBar::createHorizontalBar(atlas, "demo_skill1", "demo_skill2", "demo_skill3",
                                                                gen.textWid() + MARGIN, float(centre->texHei),
                                                                Sys::eOriginIs::CENTER, 0)
                          : nullptr;
    for (const auto& [part, z] : {std::pair{plate, 0.0f}, std::pair{label, -1.0f}}) {
        if (part == nullptr)
            continue;
        part->transform()->set_parent(root->transform());
        part->transform()->set_localPosition(TavroEngine::Vector3(0, 0, z));
    }
    root->AddComponent<mbAbilityInfo>()->m_Text = text.ToUTF8();
    return root;
}

void mbAbilityInfo::Update() {
    m_Delay += TavroEngine::Time::deltaTime();
    if (m_Delay < DELAY_TIME)
        return;
    m_Time += TavroEngine::Time::deltaTime();
    if (m_Time >= DISP_TIME)
        TavroEngine::Object::Destroy(gameObject());
}

TAVRO_REGISTER_SCRIPT_CLASS(mbAbilityInfo, "Tovrin1.Duel", "Tovrin1.dll") {}

} // namespace Tovrin1::Duel
