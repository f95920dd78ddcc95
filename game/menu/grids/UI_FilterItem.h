#pragma once

// One clickable cell of the sort and filter windows: a sort key, a per-element sort key, an item-kind, rarity or
// material-kind filter. A window makes the cells from a prefab into a grid; each shows the localised name (or the
// element pictures) of its value, and a click sends a named message with the value to the window that made it.
// The class also holds the tables that turn the sort and filter enumerations into localisation keys and sprite names;
// a value outside a table gives the empty text and is never used as an index. Main thread only.

#include "engine/script/api/GameObject.h"
#include "game/data/util/GameObjectUtils.h"
#include "game/menu/grids/GridBase.h"
#include "platform/runtime/Delegate.h"

class UILabel;
class UISprite;

class UI_FilterItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_FilterItem, MyScriptBehaviour)
public:
    using SortType = GridBase::SortType;
    using ItemFilterType = GridBase::ItemFilterType;
    using RarityFilterType = GridBase::RarityFilterType;
    using MaterialFilterType = GridBase::MaterialFilterType;
    using ClickEventHandler = System::Delegate<void()>;

    Obj<UILabel> label;
    Obj<UISprite> elementIcon;
    Obj<UISprite> elementTextIcon;
    ItemFilterType itemType = ItemFilterType::None;
    RarityFilterType rarity = RarityFilterType::None;
    SortType sort = SortType::None;
    MaterialFilterType materialType = MaterialFilterType::None;
    Obj<TavroEngine::GameObject> Target; // receiver of the click message
    ClickEventHandler handler;

    static Obj<UI_FilterItem> createItem(const Obj<TavroEngine::GameObject>& target,
                                         const Obj<TavroEngine::GameObject>& parent, const System::String& prefabPath,
                                         const System::String& onClickEventName, ItemFilterType type);
    static Obj<UI_FilterItem> createItem(const Obj<TavroEngine::GameObject>& target,
                                         const Obj<TavroEngine::GameObject>& parent, const System::String& prefabPath,
                                         const System::String& onClickEventName, RarityFilterType type);
    static Obj<UI_FilterItem> createItem(const Obj<TavroEngine::GameObject>& target,
                                         const Obj<TavroEngine::GameObject>& parent, const System::String& prefabPath,
                                         const System::String& onClickEventName, SortType type);
    static Obj<UI_FilterItem> createItem(const Obj<TavroEngine::GameObject>& target,
                                         const Obj<TavroEngine::GameObject>& parent, const System::String& prefabPath,
                                         const System::String& onClickEventName, MaterialFilterType type);
    static Obj<UI_FilterItem> createElementItem(const Obj<TavroEngine::GameObject>& target,
                                                const Obj<TavroEngine::GameObject>& parent,
                                                const System::String& prefabPath,
                                                const System::String& onClickEventName, SortType type);

    // Localised names; the localisation key alone (without lookup) from labelKey.
    static System::String getLabel(SortType type);
    static System::String getLabel(ItemFilterType type);
    static System::String getLabel(RarityFilterType type);
    static System::String getLabel(MaterialFilterType type);
    static System::String labelKey(SortType type);
    static System::String labelKey(ItemFilterType type);
    static System::String labelKey(RarityFilterType type);
    static System::String labelKey(MaterialFilterType type);
    // Sprite names of an element key's symbol and name picture; empty for any other key.
    static System::String getElementSprite(SortType type);
    static System::String getElementTextSprite(SortType type);

    // The cell's button event, bound by name.
    void onClick_Filter();
};
