#pragma once

// The duel scene's registry of named 2D objects on "UI Root" (Common reads it when the scene is set up):
// Awake hides every listed object; getObject(name) is the first listed object of that name, or null. The panels themselves come with the duel's
// buttons and panels. Main thread.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/Array.h"

namespace Tovrin1::Duel {

class mbLoomObjects : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbLoomObjects, TavroEngine::ScriptBehaviour)
public:
    // The listed panels start hidden, whatever state the scene left them in; their owners show them.
    void Awake() {
        for (int32_t i = 0; m_Objects != nullptr && i < m_Objects->Length(); ++i)
            if ((*m_Objects)[i] != nullptr)
                (*m_Objects)[i]->SetActive(false);
    }
    Obj<TavroEngine::GameObject> getObject(const System::String& name) const {
        for (int32_t i = 0; m_Objects != nullptr && i < m_Objects->Length(); ++i)
            if ((*m_Objects)[i] != nullptr && (*m_Objects)[i]->name() == name)
                return (*m_Objects)[i];
        return nullptr;
    }

    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_Objects;
};

} // namespace Tovrin1::Duel
