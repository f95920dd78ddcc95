/*
 * Creates a participant's extra models and shows or hides them as labels start and stop.
 * mbDuelOptionModelUser::Awake makes the hidden instances and attaches them; the label calls then
 * go to each instance's mbDuelOptionModel, which looks the label up in its own settings and
 * switches its object. Until Awake has filled m_Children, label calls do nothing.
 */
#include "game/duel/mbDuelOptionModel.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/script/api/Transform.h"
#include "game/duel/Common.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Duel {

using TavroEngine::Animation;
using TavroEngine::GameObject;

TAVRO_REGISTER_SCRIPT_CLASS(cOptionModelData, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&cOptionModelData::Label, &cOptionModelData::AnimationName>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbDuelOptionModel, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Fields<&mbDuelOptionModel::m_AttachNodeName, &mbDuelOptionModel::m_Settings>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbDuelOptionModelUser, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Fields<&mbDuelOptionModelUser::options>();
}

void mbDuelOptionModel::attach(const Obj<GameObject>& owner) {
    if (owner == nullptr)
        return;
    Obj<GameObject> target = Common::FindOffspring(owner, m_AttachNodeName);
    if (target == nullptr)
        target = owner;
    const Obj<TavroEngine::Transform> t = transform();
    // The option's own position is the offset, added along the world axes whatever the node's
    // rotation: a node at (2, 1, 0) and an offset of (0, 0.5, 0) give (2, 1.5, 0). Each further
    // call would add the node's position again, so attach is meant to run once per instance.
    t->set_position(t->position() + target->transform()->position());
    t->SetParent(target->transform(), true);
}

Ref<cOptionModelData> mbDuelOptionModel::find(const System::String& label) const {
    // The null test sits in the loop condition, so an option without settings matches no label;
    // null entries are passed over.
    for (int32_t i = 0; m_Settings != nullptr && i < m_Settings->Length(); ++i)
        if ((*m_Settings)[i] != nullptr && (*m_Settings)[i]->Label == label)
            return (*m_Settings)[i];
    return nullptr;
}

void mbDuelOptionModel::startLabel(const System::String& label) {
    if (m_Settings == nullptr)
        return;
    const Obj<Animation> animation = GetComponent<Animation>();
    if (const Ref<cOptionModelData> setting = find(label); setting != nullptr) {
        // Activated before Play, because an animation doesn't play on an inactive object.
        gameObject()->SetActive(true);
        if (animation != nullptr)
            animation->Play(setting->AnimationName);
        return;
    }
    if (animation != nullptr)
        animation->Stop();
    gameObject()->SetActive(false);
}

void mbDuelOptionModel::stopLabel(const System::String& label) {
    const Ref<cOptionModelData> setting = find(label);
    if (setting == nullptr)
        return;
    gameObject()->SetActive(false);
    if (const Obj<Animation> animation = GetComponent<Animation>(); animation != nullptr)
        animation->Stop(setting->AnimationName);
}

void mbDuelOptionModelUser::Awake() {
    if (options == nullptr)
        return;
    m_Children = MakeRef<System::Array<Obj<GameObject>>>(options->Length());
    for (int32_t i = 0; i < options->Length(); ++i) {
        // The slot in m_Children stays null, so its indices keep matching those of `options`.
        if ((*options)[i] == nullptr)
            continue;
        const Obj<GameObject> instance = TavroEngine::Object::Instantiate((*options)[i]);
        // Keeping the world position leaves the prefab's position unchanged, which attach then
        // reads as the offset from the node.
        instance->transform()->SetParent(transform(), true);
        instance->SetActive(false);
        if (const Obj<mbDuelOptionModel> option = instance->GetComponent<mbDuelOptionModel>(); option != nullptr)
            option->attach(gameObject());
        (*m_Children)[i] = instance;
    }
}

void mbDuelOptionModelUser::startLabelExtension(const System::String& label) {
    for (int32_t i = 0; m_Children != nullptr && i < m_Children->Length(); ++i) {
        const Obj<GameObject> child = (*m_Children)[i];
        const Obj<mbDuelOptionModel> option = child != nullptr ? child->GetComponent<mbDuelOptionModel>() : nullptr;
        if (option == nullptr)
            return;
        option->startLabel(label);
    }
}

void mbDuelOptionModelUser::stopLabelExtension(const System::String& label) {
    for (int32_t i = 0; m_Children != nullptr && i < m_Children->Length(); ++i) {
        const Obj<GameObject> child = (*m_Children)[i];
        const Obj<mbDuelOptionModel> option = child != nullptr ? child->GetComponent<mbDuelOptionModel>() : nullptr;
        if (option == nullptr)
            return;
        option->stopLabel(label);
    }
}

} // namespace Tovrin1::Duel
