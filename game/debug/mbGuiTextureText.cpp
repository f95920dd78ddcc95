/*
 * Shows one texture piece at a time, picked by name from a scrolling menu and tinted with m_Color.
 * The menu holds one entry per eTexScrap value, labelled with its key name; Update polls it, and
 * showPiece turns the picked name back into the value and replaces the displayed object. m_Target
 * is the single object on show, first made from the scene's texture if there is one. Awake fills
 * the menu and loads the modules before Start and Update use them.
 */
#include "game/debug/mbGuiTextureText.h"

#include "engine/core/log/Log.h"
#include "engine/gui/api/GUI.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/debug/cResourceTree.h"
#include "game/debug/cViewerSelect.h"
#include "game/duel/c2dResourceManager.h"
#include "game/duel/cAssist.h"
#include "game/sys/cLayout.h"
#include "game/sys/cTexObj.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::GUI;
using TavroEngine::Rect;
using Tovrin1::Duel::eTexScrap;
using Tovrin1::GM::cResourceTreeNode;
using Tovrin1::GM::cViewerItemData;
using Tovrin1::Sys::cLayout;
using Tovrin1::Sys::eLayout;

mbGuiTextureText::mbGuiTextureText() : m_VerticalMenu(MakeRef<Tovrin1::GM::cViewerSelectItem>()) {}

// A linear search over the same key names that createList puts in the menu, so a picked label
// leads back to its value. The first match wins, and an unknown name gives None.
eTexScrap mbGuiTextureText::PieceNamed(const std::string& name) {
    for (int32_t i = 0; i < int32_t(eTexScrap::Max); ++i)
        if (Tovrin1::Duel::KeyName(eTexScrap(i)) == name)
            return eTexScrap(i);
    return eTexScrap::None;
}

void mbGuiTextureText::Awake() {
    m_VerticalMenu->set_Layout(eLayout::RIGHT);
    createList();
    for (int32_t module = 0; module <= 3; ++module)
        Tovrin1::Duel::c2dResourceManager::load4Module(module);
}

void mbGuiTextureText::createList() {
    // Max serves as the count, so entry i of the menu stands for eTexScrap(i).
    const int32_t count = int32_t(eTexScrap::Max);
    auto list = MakeRef<System::Array<Ref<cViewerItemData>>>(count);
    for (int32_t i = 0; i < count; ++i) {
        auto item = MakeRef<cViewerItemData>();
        item->set_Size(TavroEngine::Vector2(256, 80));
        auto node = MakeRef<cResourceTreeNode>();
        node->Name = System::String::FromUTF8(Tovrin1::Duel::KeyName(eTexScrap(i)));
        item->set_Node(node);
        (*list)[i] = item;
    }
    m_VerticalMenu->setup(list, Rect(553, 116, 304, 376));
}

void mbGuiTextureText::Start() {
    // The scene may give no texture: then nothing shows until a piece is chosen.
    if (m_Texture != nullptr)
        m_Target = Tovrin1::Sys::cTexObj::Generate(m_Texture, 100, 100, TavroEngine::Color(1, 1, 1, 1),
                                                   Tovrin1::Sys::eOriginIs::LEFT_TOP);
}

void mbGuiTextureText::showPiece(const std::string& name) {
    const eTexScrap piece = PieceNamed(name);
    // The old object goes first: m_Target is its only handle here, and overwriting it would leave
    // the old piece on screen.
    if (m_Target != nullptr)
        TavroEngine::Object::Destroy(m_Target);
    m_Target = Tovrin1::Duel::c2dResourceManager::createTexObj(piece);
    // m_Target is now null, so Update skips the tint until another piece is picked.
    if (m_Target == nullptr)
        return; // the resource manager has logged the texture it lacks
    cLayout::SetPosition(m_Target->transform(), eLayout::LEFT, 256, 256, -100);
    m_Target->transform()->set_localScale(TavroEngine::Vector3(1, 1, 1));
    cLayout::SetScale(m_Target->transform());
    PrintfConsole("mbGuiTextureText: showing %s\n", Tovrin1::Duel::KeyName(piece).c_str());
}

void mbGuiTextureText::Update() {
    m_VerticalMenu->update();
    if (const Ref<cViewerItemData> picked = m_VerticalMenu->getSelectedItem(); picked != nullptr)
        showPiece(picked->Name().ToUTF8());
    // Runs after the pick, so a new piece is tinted in the frame it appears. It is repeated every
    // frame, which lets a change to m_Color show at once; alpha stays 1.
    if (m_Target != nullptr)
        Tovrin1::Duel::cAssist::changeColor(m_Target, TavroEngine::Color(m_Color.x, m_Color.y, m_Color.z, 1));
}

void mbGuiTextureText::OnGUI() {
    // "00Entry" as the boot scene is named: the names of levels are case-sensitive here.
    if (GUI::Button(Rect(0, 576, 64, 64), System::String(u"Exit"))) {
        TavroEngine::Application::LoadLevel(System::String(u"00Entry"));
        // Leaves the pass without drawing the menu once the level change is requested.
        return;
    }
    m_VerticalMenu->draw();
}

TAVRO_REGISTER_SCRIPT_CLASS(mbGuiTextureText, "", "Tovrin1.dll") {
    klass.Field<&mbGuiTextureText::m_Texture>();
    klass.Field<&mbGuiTextureText::m_Color>();
}
