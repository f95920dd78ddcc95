/*
 * Runs the shared body of the two list screens: Awake builds the menu, Update acts on its choice
 * and OnGUI draws it. The menu's entries come from m_MenuItems, and a picked entry's name is
 * looked up again in that list to find the scene at the same index of m_NextScenes. Drawing and
 * choosing are separate steps, so a choice made in the menu takes effect when Update next asks for
 * it.
 */
#include "game/custom/legacy/mbCustomListTops.h"

#include "engine/gui/api/GUI.h"
#include "engine/gui/api/GUISkin.h"
#include "engine/script/api/Application.h"
#include "game/debug/cResourceTree.h"
#include "game/debug/cViewerSelect.h"
#include "game/sys/cLayout.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Custom {

using TavroEngine::Rect;

mbCustomListTop::mbCustomListTop() : m_VerticalMenu(MakeRef<GM::cViewerSelectItem>()) {}

void mbCustomListTop::Awake() {
    m_VerticalMenu->set_Layout(Sys::eLayout::RIGHT);
    createList();
    Sys::cLayout::GUILayoutLeft();
}

void mbCustomListTop::createList() {
    auto list = MakeRef<System::Array<Ref<GM::cViewerItemData>>>(int32_t(m_MenuItems.size()));
    for (size_t i = 0; i < m_MenuItems.size(); ++i) {
        auto item = MakeRef<GM::cViewerItemData>();
        item->set_Size(TavroEngine::Vector2(280, 80));
        auto node = MakeRef<GM::cResourceTreeNode>();
        node->Name = System::String::FromUTF8(m_MenuItems[i]);
        item->set_Node(node);
        (*list)[int32_t(i)] = item;
    }
    m_VerticalMenu->setup(list, Rect(509, 116, 344, 376));
}

std::string mbCustomListTop::nextSceneOf(const std::string& item) const {
    // Both sizes bound the search, so an entry without a scene at its index yields "" and Update
    // stays on this screen.
    for (size_t i = 0; i < m_MenuItems.size() && i < m_NextScenes.size(); ++i)
        if (m_MenuItems[i] == item)
            return m_NextScenes[i];
    return "";
}

void mbCustomListTop::Update() {
    m_VerticalMenu->update();
    if (const Ref<GM::cViewerItemData> picked = m_VerticalMenu->getSelectedItem(); picked != nullptr)
        if (const std::string next = nextSceneOf(picked->Name().ToUTF8()); !next.empty())
            TavroEngine::Application::LoadLevel(System::String::FromUTF8(next));
}

void mbCustomListTop::OnGUI() {
    // The style is made once, in the first OnGUI, and shared with the menu, so it must be set
    // before draw() below. Without a skin a default style takes its place.
    if (m_ButtonStyle == nullptr) {
        const Obj<TavroEngine::GUISkin> skin = TavroEngine::GUI::skin();
        m_ButtonStyle = skin != nullptr ? MakeRef<TavroEngine::GUIStyle>(skin->button().Get())
                                       : MakeRef<TavroEngine::GUIStyle>();
        m_ButtonStyle->set_fontSize(24);
        m_VerticalMenu->m_GuiStyle = m_ButtonStyle;
    }
    Sys::cLayout::GUILayoutRight();
    if (TavroEngine::GUI::Button(Rect(725, 16, 128, 80), System::String(u"戻る"))) {
        TavroEngine::Application::LoadLevel(System::String::FromUTF8(m_PrevScene));
        // The menu is not drawn in the pass that asks for the previous scene.
        return;
    }
    m_VerticalMenu->draw();
}

TAVRO_REGISTER_SCRIPT_CLASS(mbCustomListTop, "Tovrin1.Custom", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbCustomBikeTop, "Tovrin1.Custom", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbCustomRevolverTop, "Tovrin1.Custom", "Tovrin1.dll") {}

} // namespace Tovrin1::Custom
