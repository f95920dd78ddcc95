#pragma once

// The in-game help ("Menu_Others_Help"): a two-level tree of topics whose titles and texts are all localisation
// texts under one key pattern ("Help_Category_i", "Help_Category_i_j", "Help_Message_i_j"); the tree's shape is found
// on entry by probing which keys have a text, a gap ending a level. The category list leads to a category's topics,
// a topic to its text in a scrolling view (draggable only when taller than the view); back steps one level up and
// leaves from the category list. UI_HelpCategory is the list button; UI_HelpItem and UI_HelpWindow are two small
// help widgets of the same key pattern. Main thread only.

#include <cstdint>
#include <vector>

#include "game/data/util/GameObjectUtils.h"
#include "game/menu/framework/MenuContents.h"

class UILabel;

class UI_Others_Help : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Others_Help, MenuContents)
public:
    Obj<TavroEngine::GameObject> largeCategory;
    Obj<TavroEngine::GameObject> largeCategoryParent;
    Obj<TavroEngine::GameObject> smallCategory;
    Obj<TavroEngine::GameObject> smallCategoryParent;
    Obj<TavroEngine::GameObject> message;
    Obj<TavroEngine::GameObject> messageParent;
    Obj<UILabel> messageValue;
    std::vector<int32_t> CategoryCountList;
    int32_t SelectedLargeCategoryIndex = 0;
    int32_t SelectedSmallCategoryIndex = 0;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    // The number of consecutive keys prefix + "1", prefix + "2", ... that have a text.
    static int32_t getHelpCount(const System::String& prefix);
    void createHelpCategoryList();
    void createHelpCategoryNode(int32_t index);
    void setCommonTitle();
    void onClick_HelpCategory(int32_t index);
    void onClick_Back();
    // The header title's key for the chosen category and topic (0: none chosen).
    static System::String TitleKey(int32_t category, int32_t topic);
};

class UI_HelpCategory : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_HelpCategory, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> label;
    Obj<TavroEngine::GameObject> targets;
    int32_t HelpCategoryIndex = 0;

    // A copy of "Prefabs/UI/UI_HelpCategory" named "HelpCategory" + the index in two digits, showing prefix + index.
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& parent,
                                               const Obj<TavroEngine::GameObject>& target, const System::String& prefix,
                                               int32_t index);
    void setHelpCategoryInfo(const System::String& key);
    void onClick_HelpCategory();
};

class UI_HelpItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_HelpItem, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> label;
    Obj<TavroEngine::GameObject> sprite;
    Obj<TavroEngine::GameObject> targets;
    int32_t helpIndex = 0;

    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& parent,
                                               const Obj<TavroEngine::GameObject>& target, int32_t index);
    void setHelpInfo(int32_t index);
    void onClick_HelpItem();
};

class UI_HelpWindow : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_HelpWindow, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> label;
    void setHelpWindowInfo(int32_t index);
};
