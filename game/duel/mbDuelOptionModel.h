#pragma once

// Option models: extra models on a duel participant shown only while certain labels play. A participant model
// lists its option prefabs on mbDuelOptionModelUser; each option prefab's mbDuelOptionModel knows the node it
// attaches to and which of its own clips to play for which label (cOptionModelData, first match wins). The duel's
// battlers forward every played label to the user, which starts (shows and plays) or hides each option. Main
// thread.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/duel/mbDuelMotionSet.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"

#include <string>

namespace Tovrin1::Duel {

class cOptionModelData : public System::Object {
    TAVRO_SCRIPT_CLASS(cOptionModelData, System::Object)
public:
    cOptionModelData() = default;
    cOptionModelData(System::String label, System::String animation)
        : Label(std::move(label)), AnimationName(std::move(animation)) {}
    System::String Label;
    System::String AnimationName;
};

class mbDuelOptionModel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDuelOptionModel, TavroEngine::ScriptBehaviour)
public:
    // Moves the option onto the owner's attach node (the owner itself without one), its prefab position taken as
    // the offset from the node.
    void attach(const Obj<TavroEngine::GameObject>& owner);
    // A label with a setting shows the option and plays its clip; any other stops and hides it.
    void startLabel(const System::String& label);
    // A label with a setting hides the option and stops its clip; any other changes nothing.
    void stopLabel(const System::String& label);

    System::String m_AttachNodeName;
    Ref<System::Array<Ref<cOptionModelData>>> m_Settings;

private:
    Ref<cOptionModelData> find(const System::String& label) const;
};

class mbDuelOptionModelUser : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDuelOptionModelUser, TavroEngine::ScriptBehaviour)
public:
    // Creates one hidden instance per option prefab under this object and attaches each.
    void Awake();
    void startLabel(eDemoLabel label) { startLabelExtension(System::String::FromUTF8(DemoLabelName(label))); }
    void stopLabel(eDemoLabel label) { stopLabelExtension(System::String::FromUTF8(DemoLabelName(label))); }
    // Every option in order; the walk ends at the first entry that is missing or has no option component.
    void startLabelExtension(const System::String& label);
    void stopLabelExtension(const System::String& label);

    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_Children;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> options;
};

} // namespace Tovrin1::Duel
