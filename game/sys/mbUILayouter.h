#pragma once

// A debug overlay of the layout: on every immediate-mode GUI pass it takes the GUI matrix of its anchoring and
// draws a labelled box over each shown rectangle of its table (design units). Its fields are set on the scene
// object that carries it. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/sys/cLayout.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ScriptTraits.h"
#include "platform/runtime/String.h"

TAVRO_DECLARE_SCRIPT_TYPE(Tovrin1::Sys::eLayout)

// One named rectangle of the overlay's table.
class cLayoutRectTable : public System::Object {
    TAVRO_SCRIPT_CLASS(cLayoutRectTable, System::Object)
public:
    System::String name = System::String(u"");
    TavroEngine::Rect rect{0, 0, 10, 10};
    bool disp = true;
};

class mbUILayouter : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbUILayouter, TavroEngine::ScriptBehaviour)
public:
    System::String m_layoutName;
    Ref<System::Array<Ref<cLayoutRectTable>>> m_layoutRectTable;
    Tovrin1::Sys::eLayout m_layout = Tovrin1::Sys::eLayout::LEFT;

    // The boxes the next GUI pass draws, with their labels (shown entries in table order).
    std::vector<std::pair<TavroEngine::Rect, System::String>> Boxes() const;

private:
    void Start() {}
    void Update() {}
    void OnGUI();
};
