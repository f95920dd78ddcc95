#pragma once

// The least of the duel model's shadow behaviour that the menus' model displays use: the mark of a shadow that
// belongs to a menu model display. The duel's issue completes the class in place. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"

namespace Tovrin1::Duel {

class mbDuelShadow : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDuelShadow, TavroEngine::ScriptBehaviour)
public:
    bool isCommonModel() const { return m_isCommonModel; }
    void set_isCommonModel(bool value) { m_isCommonModel = value; }

    bool m_isCommonModel = false;
};

} // namespace Tovrin1::Duel
