#pragma once

// The action caption panel of a boss attack: a boss behaviour shows the attack's caption text (and the indices of
// the attack's stage values) through create. The least form keeps the text and the table on a panel object of its
// own under no parent; the HUD's issue draws it in place. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Chase {

class mbActionPanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbActionPanel, TavroEngine::ScriptBehaviour)

public:
    // The panel's object; `table` may be null.
    static Obj<TavroEngine::GameObject> create(const System::String& text, const Ref<System::Array<int32_t>>& table);
    // Panels made since the program started, for tests of who shows captions.
    static inline int32_t s_Created = 0;

    System::String m_Text;
    Ref<System::Array<int32_t>> m_Table;
};

} // namespace Tovrin1::Chase
