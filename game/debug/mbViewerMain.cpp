/*
 * Runs two debug viewers that share one pattern: Update polls button menus for a picked entry, the
 * entry becomes an instantiated prefab, and a model controller is given that object as its target.
 * cPrefabViewer browses a folder tree, with m_Sub, m_Depth and the saved scroll positions moving
 * together as folders are entered and left; mbViewerMain owns it and forwards Update and OnGUI.
 * mbViewerTargetManager instead picks from a fixed table of ranks and types. In both, the previous
 * object is destroyed before its replacement is made, and the controller's target is changed along
 * with it.
 */
#include "game/debug/mbViewerMain.h"

#include "engine/core/log/Log.h"
#include "engine/gui/api/GUI.h"
#include "engine/gui/api/GUISkin.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Resources.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/duel/Common.h"
#include "game/sys/cLayout.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace Tovrin1::GM {

using TavroEngine::GUI;
using TavroEngine::Rect;
using Tovrin1::Sys::cLayout;

cPrefabViewer::cPrefabViewer() {
    // The authoring tool scans its resource folder; the player reads the tree file written from such a scan (shift
    // and S in the tool) or by the content build.
    if (TavroEngine::Application::isEditor()) {
        m_Tree = MakeRef<cResourceTree>();
        if (!m_Tree->scan(m_Root, {".prefab"}))
            m_Tree = nullptr;
    } else if (const Obj<TavroEngine::TextAsset> asset =
                   TavroEngine::Resources::Load(System::String::FromUTF8(TREE_XML_INPUT_PATH))
                       .As<TavroEngine::TextAsset>();
               asset != nullptr) {
        const Ref<System::Array<uint8_t>> bytes = asset->bytes();
        if (bytes != nullptr)
            m_Tree = cResourceTree::fromXml(reinterpret_cast<const char*>(bytes->begin()), size_t(bytes->Length()));
    } else {
        PrintfConsole("cPrefabViewer: no tree file %s\n", TREE_XML_INPUT_PATH);
    }
    // A scan that failed or a tree file that gave nothing is replaced by an empty tree, so the
    // methods below can use m_Tree without a null test.
    if (m_Tree == nullptr)
        m_Tree = MakeRef<cResourceTree>();
    const std::string files = m_Tree->dumpText();
    PrintfConsole("cPrefabViewer: a tree of %zu prefabs\n", size_t(std::count(files.begin(), files.end(), '\n')));
    m_VerticalMenu->set_Layout(Sys::eLayout::LEFT);
    m_HorizontalMenu->set_Layout(Sys::eLayout::LEFT);
    changeDirectory("");
}

void cPrefabViewer::changeDirectory(const std::string& path) {
    // m_Sub is either empty for the root or ends in a slash, so that names can be appended
    // directly; path itself comes without the closing slash. From "UI/", entering "Common" passes
    // "UI/Common" and leaves m_Sub as "UI/Common/".
    m_Sub = path.empty() ? std::string() : path + "/";
    m_HorizontalMenu->setup(m_Tree->getDirectories(path), Rect(144, 16, 693, 128));
    m_VerticalMenu->setup(m_Tree->getFiles(path), Rect(8, 116, 170, 376));
}

bool cPrefabViewer::changeDirectoryChild(const std::string& name) {
    if (m_Depth >= cResourceTree::MAX_DEPTH) {
        PrintfConsole("cPrefabViewer: %s%s is deeper than %d folders\n", m_Sub.c_str(), name.c_str(),
                      cResourceTree::MAX_DEPTH);
        return false;
    }
    // Saved before the menu is refilled and before the depth grows, so slot n holds the position
    // of the folder at depth n.
    m_ScrollBarMemories[size_t(m_Depth)] = m_HorizontalMenu->ScrollPoint();
    ++m_Depth;
    changeDirectory(m_Sub + name);
    PrintfConsole("cPrefabViewer: folder %s\n", m_Sub.c_str());
    return true;
}

void cPrefabViewer::changeDirectoryParent() {
    changeDirectory(getParentPath(m_Sub));
    if (m_Depth > 0)
        --m_Depth;
    // Comes after changeDirectory has refilled the menu and after the depth has dropped, so the
    // slot read is the one changeDirectoryChild wrote when it left this folder.
    m_HorizontalMenu->set_ScrollPoint(m_ScrollBarMemories[size_t(m_Depth)]);
}

std::string cPrefabViewer::getParentPath(const std::string& path) {
    // The parts at every "/" (an empty last part after a closing one), joined up to the second-to-last.
    std::vector<std::string> parts(1);
    for (const char c : path) {
        if (c == '/')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    // "UI/Common/" splits into "UI", "Common" and an empty part, and joining all but the last two
    // gives "UI". "UI/" has only two parts and gives the empty root path, as does an empty input.
    std::string out;
    for (size_t i = 0; i + 2 < parts.size(); ++i)
        out += (i == 0 ? "" : "/") + parts[i];
    return out;
}

void cPrefabViewer::update() {
    if (m_Disp) {
        m_VerticalMenu->update();
        m_HorizontalMenu->update();
        m_Controller->update();
    } else {
        m_InvisibleTime += TavroEngine::Time::deltaTime();
        // Clicks in the first 0.75 seconds are ignored; without the delay the click on UI OFF
        // could itself bring the interface back.
        if (m_InvisibleTime > 0.75f && Duel::Common::anywhereClick())
            m_Disp = true;
    }
    // Handled before the folder menu, because the prefab's path is built from m_Sub, which
    // entering a folder changes.
    if (const Ref<cViewerItemData> file = m_VerticalMenu->getSelectedItem(); file != nullptr) {
        m_Target = file->Name().ToUTF8();
        if (m_TargetObject != nullptr)
            TavroEngine::Object::Destroy(m_TargetObject);
        m_TargetObject = nullptr;
        // The load path is relative to the resources, so m_Root is left out: folder "UI/" and file
        // "Button" load "UI/Button".
        const Obj<TavroEngine::GameObject> prefab =
            TavroEngine::Resources::Load(System::String::FromUTF8(m_Sub + m_Target)).As<TavroEngine::GameObject>();
        if (prefab != nullptr) {
            m_TargetObject = TavroEngine::Object::Instantiate(prefab);
            m_TargetObject->transform()->set_position(TavroEngine::Vector3(0, 0, 0));
            PrintfConsole("cPrefabViewer: showing %s%s\n", m_Sub.c_str(), m_Target.c_str());
        } else {
            PrintfConsole("cPrefabViewer: no prefab %s%s\n", m_Sub.c_str(), m_Target.c_str());
        }
        // Set even when nothing was loaded, so the controller does not keep the object destroyed
        // above.
        m_Controller->set_Target(m_TargetObject);
    }
    if (const Ref<cViewerItemData> dir = m_HorizontalMenu->getSelectedItem(); dir != nullptr)
        changeDirectoryChild(dir->Name().ToUTF8());
    using TavroEngine::Input;
    using TavroEngine::KeyCode;
    if (TavroEngine::Application::isEditor() &&
        (Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift)) && Input::GetKeyDown(KeyCode::S))
        outputXML(TREE_XML_OUTPUT_PATH);
}

bool cPrefabViewer::outputXML(const std::string& path) {
    // toXml forgets the parent links for the write and remembers them after.
    const std::string xml = m_Tree->toXml();
    bool written = false;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (out) {
            out.write(xml.data(), std::streamsize(xml.size()));
            // Flushing before the stream is tested brings out write errors that would otherwise
            // surface only when the stream closes, after the result is taken.
            out.flush();
            written = bool(out);
        }
    }
    if (!written)
        PrintfConsole("cPrefabViewer: cannot write the tree to %s\n", path.c_str());
    else
        PrintfConsole("cPrefabViewer: the tree written to %s\n", path.c_str());
    return written;
}

void cPrefabViewer::draw() {
    if (!m_Disp)
        return;
    m_VerticalMenu->draw();
    m_HorizontalMenu->draw();
    cLayout::GUILayoutRight();
    m_Controller->draw();
    cLayout::GUILayoutLeft();
    if (!m_Sub.empty() && GUI::Button(Rect(8, 32, 100, 80), System::String(u"UpDir")))
        changeDirectoryParent();
    GUI::Label(Rect(140, 4, 853, 32), System::String::FromUTF8(m_Root + "/" + m_Sub));
    cLayout::GUILayoutRight();
    const bool rotate = m_Controller->Mode() == cViewerModelController::eMode::Rotate;
    if (GUI::Button(Rect(749, 180, 100, 100), System::String(rotate ? u"Rotate Mode" : u"Move Mode")))
        m_Controller->set_Mode(rotate ? cViewerModelController::eMode::Move : cViewerModelController::eMode::Rotate);
    if (GUI::Button(Rect(749, 288, 100, 100), System::String(u"Reset Position")))
        m_Controller->resetPosition();
    if (GUI::Button(Rect(749, 396, 100, 100), System::String(u"Reset Rotation")))
        m_Controller->resetRotation();
    if (GUI::Button(Rect(749, 536, 100, 100), System::String(u"UI OFF"))) {
        m_Disp = false;
        m_InvisibleTime = 0;
    }
}

const std::array<const char*, mbViewerTargetManager::RANK_COUNT> mbViewerTargetManager::ranks = {"Normal", "High",
                                                                                                 "Rare"};
// The position in this table is the type number that PrefabIndex turns into a slot, and Update
// finds it again by comparing names, so the order must match the prefab array and the names must
// stay distinct.
const std::array<const char*, mbViewerTargetManager::TYPE_COUNT> mbViewerTargetManager::types = {
    "Fire", "ModelFire", "SceneFire", "Ice",    "ModelIce",          "SceneIce",
    "Bolt", "SceneBolt", "蒼牙閃",    "紅月刃", "ハルドールビル脱出"};

void mbViewerTargetManager::Awake() {
    m_VerticalMenu->set_Layout(Sys::eLayout::RIGHT);
    createList();
}

void mbViewerTargetManager::createList() {
    auto list = MakeRef<System::Array<Ref<cViewerItemData>>>(TYPE_COUNT);
    for (int32_t i = 0; i < TYPE_COUNT; ++i) {
        auto item = MakeRef<cViewerItemData>();
        item->set_Size(TavroEngine::Vector2(128, 64));
        // The menu's items take tree nodes, so each type is wrapped in a node that is given just
        // its name.
        auto node = MakeRef<cResourceTreeNode>();
        node->Name = System::String::FromUTF8(types[size_t(i)]);
        item->set_Node(node);
        (*list)[i] = item;
    }
    m_VerticalMenu->setup(list, Rect(661, 132, 160, 480));
}

void mbViewerTargetManager::Start() {
    loadModel();
    m_Controller->set_Mode(cViewerModelController::eMode::Move);
}

void mbViewerTargetManager::loadModel() {
    // The controller's target is the only record of the shown object, so the object is destroyed
    // through it and the target then cleared; an empty slot below therefore leaves nothing shown.
    if (m_Controller->Target() != nullptr) {
        TavroEngine::Object::Destroy(m_Controller->Target());
        m_Controller->set_Target(nullptr);
    }
    // Rank 2 and type 4 give 2 + 3 x 4 = slot 14. Rank and type stay within their tables, so only
    // the upper end is checked, for an array that holds fewer than 33 prefabs.
    const int32_t index = PrefabIndex(m_Rank, m_Type);
    const Obj<TavroEngine::GameObject> prefab =
        m_Prefabs != nullptr && index < m_Prefabs->Length() ? (*m_Prefabs)[index] : nullptr;
    if (prefab == nullptr) {
        PrintfConsole("mbViewerTargetManager: no prefab in slot %d\n", int(index));
        return;
    }
    const Obj<TavroEngine::GameObject> shown = TavroEngine::Object::Instantiate(prefab);
    shown->transform()->set_position(TavroEngine::Vector3(0, 0, 1.7f));
    m_Controller->set_Target(shown);
    PrintfConsole("mbViewerTargetManager: showing %s %s (slot %d)\n", ranks[size_t(m_Rank)], types[size_t(m_Type)],
                  int(index));
}

void mbViewerTargetManager::Update() {
    m_Controller->update();
    m_VerticalMenu->update();
    if (const Ref<cViewerItemData> picked = m_VerticalMenu->getSelectedItem(); picked != nullptr) {
        const std::string name = picked->Name().ToUTF8();
        for (int32_t i = 0; i < TYPE_COUNT; ++i)
            if (name == types[size_t(i)]) {
                m_Type = i;
                break;
            }
        loadModel();
    }
}

void mbViewerTargetManager::OnGUI() {
    m_Controller->draw();
    cLayout::GUILayoutLeft();
    if (GUI::Button(Rect(4, 508, 128, 128), System::String(u"Exit"))) {
        TavroEngine::Application::LoadLevel(System::String(u"00Entry"));
        return;
    }
    GUI::Label(Rect(16, 16, 256, 32), System::String::FromUTF8(std::string("Rank:") + ranks[size_t(m_Rank)]));
    GUI::Label(Rect(16, 48, 256, 32), System::String::FromUTF8(std::string("Type:") + types[size_t(m_Type)]));
    GUI::Label(Rect(16, 80, 256, 32), System::String::FromUTF8("Index:" + std::to_string(PrefabIndex(m_Rank, m_Type))));
    cLayout::GUILayoutRight();
    GUI::Label(Rect(341, 16, 128, 64), System::String(u"Select Rank"));
    for (int32_t i = 0; i < RANK_COUNT; ++i) {
        // Laid out from right to left: Normal at x 721, High at 571, Rare at 421. The rank test
        // follows the button so that the current rank's button is still drawn.
        if (GUI::Button(Rect(721 - 150 * float(i), 16, 128, 64), System::String::FromUTF8(ranks[size_t(i)])) &&
            i != m_Rank) {
            m_Rank = i;
            loadModel();
        }
    }
    GUI::Label(Rect(721, 116, 128, 64), System::String(u"Select Type"));
    m_VerticalMenu->draw();
}

TAVRO_REGISTER_SCRIPT_CLASS(mbViewerTargetManager, "Tovrin1.GM", "Tovrin1.dll") {
    klass.Field<&mbViewerTargetManager::m_Prefabs>();
}

} // namespace Tovrin1::GM

void mbViewerMain::Awake() {
    m_PrefabViewer = MakeRef<Tovrin1::GM::cPrefabViewer>();
}

void mbViewerMain::Update() {
    if (m_PrefabViewer != nullptr)
        m_PrefabViewer->update();
}

void mbViewerMain::OnGUI() {
    Tovrin1::Sys::cLayout::GUILayoutLeft();
    if (m_PrefabViewer == nullptr)
        return;
    // Goes away with the rest of the interface while it is hidden. Once the level load is
    // requested, the viewer is not drawn again in this pass.
    if (m_PrefabViewer->Disp() && GUI::Button(Rect(4, 508, 128, 128), System::String(u"Exit"))) {
        TavroEngine::Application::LoadLevel(System::String(u"00Entry"));
        return;
    }
    m_PrefabViewer->draw();
}

TAVRO_REGISTER_SCRIPT_CLASS(mbViewerMain, "", "Tovrin1.dll") {}
