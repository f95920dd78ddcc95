#pragma once

// The prefab viewer scene ("PrefabViewer", from the boot's debug entry): a row of directory buttons, a column of
// prefab buttons, the path as a caption, mode, reset and hide buttons and "Exit". Its folders come from the tree
// file "Viewer/PrefabTreeXml" of the resources (in the authoring tool, from a scan of "Assets/Resources"); a picked
// prefab is loaded by its path, placed at the origin and moved or turned by the model controller. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "game/debug/cResourceTree.h"
#include "game/debug/cViewerSelect.h"

#include <array>
#include <string>

namespace Tovrin1::GM {

class cViewerBase : public System::Object {
public:
    virtual void update() {}
    virtual void draw() {}
};

class cPrefabViewer : public cViewerBase {
public:
    static constexpr const char* TREE_XML_OUTPUT_PATH = "Assets/Resources/Viewer/PrefabTreeXml.bytes";
    static constexpr const char* TREE_XML_INPUT_PATH = "Viewer/PrefabTreeXml";

    cPrefabViewer();
    void update() override;
    void draw() override;
    void changeDirectory(const std::string& path);
    // False (logged) past the deepest level the directory stack holds.
    bool changeDirectoryChild(const std::string& name);
    void changeDirectoryParent();
    static std::string getParentPath(const std::string& path);
    // Writes the tree to `path` in its XML form, replacing the file; false (logged) when it cannot be written.
    // The authoring tool calls it for shift and S with TREE_XML_OUTPUT_PATH.
    bool outputXML(const std::string& path);
    bool Disp() const { return m_Disp; }
    const std::string& sub() const { return m_Sub; }
    const Ref<cResourceTree>& tree() const { return m_Tree; }

private:
    Ref<cViewerSelectItem> m_VerticalMenu = MakeRef<cViewerSelectItem>();
    Ref<cViewerSelectItem> m_HorizontalMenu = MakeRef<cViewerSelectItem>();
    bool m_Disp = true;
    float m_InvisibleTime = 0;
    int32_t m_Depth = 0;
    std::array<float, cResourceTree::MAX_DEPTH> m_ScrollBarMemories{};
    Ref<cViewerModelController> m_Controller = MakeRef<cViewerModelController>();
    Obj<TavroEngine::GameObject> m_TargetObject;
    std::string m_Target;
    std::string m_Root = "Assets/Resources";
    std::string m_Sub;
    Ref<cResourceTree> m_Tree;
};

// The model viewer (scene "ModelViewer"): one of 33 prefabs, three ranks times eleven types, picked by the rank
// buttons and the type list, shown 1.7 units before the origin and moved or turned by the model controller.
class mbViewerTargetManager : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbViewerTargetManager, TavroEngine::ScriptBehaviour)
public:
    static constexpr int32_t RANK_COUNT = 3, TYPE_COUNT = 11;
    static const std::array<const char*, RANK_COUNT> ranks;
    static const std::array<const char*, TYPE_COUNT> types;
    // The prefab of rank r and type t is element r + 3 x t.
    static int32_t PrefabIndex(int32_t rank, int32_t type) { return rank + RANK_COUNT * type; }

    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_Prefabs =
        MakeRef<System::Array<Obj<TavroEngine::GameObject>>>(0);

    void Awake();
    void Start();
    void Update();
    void OnGUI();
    void createList();
    // Replaces the shown model by the prefab of the current rank and type; a slot left empty shows nothing (logged).
    void loadModel();

    int32_t Rank() const { return m_Rank; }
    int32_t Type() const { return m_Type; }

private:
    Ref<cViewerModelController> m_Controller = MakeRef<cViewerModelController>();
    int32_t m_Rank = 0;
    int32_t m_Type = 0;
    Ref<cViewerSelectItem> m_VerticalMenu = MakeRef<cViewerSelectItem>();
};

} // namespace Tovrin1::GM

class mbViewerMain : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbViewerMain, TavroEngine::ScriptBehaviour)
public:
    void Awake();
    void Start() {}
    void Update();
    void OnGUI();

private:
    Ref<Tovrin1::GM::cPrefabViewer> m_PrefabViewer;
};
