#pragma once

// The shared small widgets of the menu screens: the empty grid cell (UI_DummyItem, also the light placeholder the
// item grids add their item component to later), the sign that a list scrolls further (UI_ScrollSign), the item
// icon with its marks and stars (UI_Icon), the main-menu scene behaviour (UI_MainMenu), the close frame over the web
// view (WebViewMenu) and an empty marker behaviour (WithoutLocalization). Main thread only.

#include <vector>

#include "game/data/model/GameEnum.h"
#include "game/data/util/UniqueComponent.h"

class UISprite;
class UIScrollBar;
namespace Tovrin1::Model {
class IAssetBundleIcon;
class Weapon;
class Bike;
class Orbium;
class Material;
class Costume;
} // namespace Tovrin1::Model

class UI_DummyItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_DummyItem, MyScriptBehaviour)
public:
    Obj<UISprite> dummyRect;

    // A copy of "Prefabs/UI/UI_DummyItem" named `name` under `parent`, active, sized to the parent's grid cell.
    // `target` is not used.
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& target,
                                               const Obj<TavroEngine::GameObject>& parent, const System::String& name);
    // The rectangle takes the cell size of the parent's UIGrid (fractions dropped); without a grid nothing changes.
    void setSpriteSize(const Obj<TavroEngine::GameObject>& parent);
};

class UI_ScrollSign : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_ScrollSign, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> target;
    Obj<UIScrollBar> verticalScrollBar;
    bool isCanStart = false;

    // A copy of "Prefabs/UI/UI_ScrollSign" named "sprite_ScrollSign" under `parent`, at its origin, stored as the
    // target of the parent's UI_ScrollSign.
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& parent);
    // The list is still at its start and longer than its view.
    bool isSignDisp() const;
    // The next frame decides afresh whether the sign shows.
    void startDisp() { isCanStart = false; }

private:
    void Awake();
    void Update();
    void OnDisable() { isCanStart = false; }
};

class UI_Icon : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_Icon, TavroEngine::ScriptBehaviour)
public:
    Obj<UISprite> frame;
    Obj<TavroEngine::GameObject> icon;
    Obj<TavroEngine::GameObject> newIcon;
    Obj<TavroEngine::GameObject> equipIcon;
    Obj<TavroEngine::GameObject> protectIcon;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> rarityIcon; // one star per element, set on the prefab

    void setData(const Tovrin1::Model::IAssetBundleIcon& iconModel, GameEnum::Rarity rarity, bool isNew,
                 bool isEquipped, bool isProtected);
    void setData(const Tovrin1::Model::Weapon& weapon);
    void setData(const Tovrin1::Model::Bike& bike);
    void setData(const Tovrin1::Model::Orbium& orbium);
    void setData(const Tovrin1::Model::Material& material);
    // A costume has no icon of this kind: nothing changes.
    void setData(const Tovrin1::Model::Costume&) {}
};

class UI_MainMenu : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_MainMenu, MyScriptBehaviour)
private:
    // 60 frames a second; the keep-alive sender may send while the main menu lives.
    void Awake();
    void OnDestroy();
    // Draws an empty 1 x 1 button off screen at (-100, 0) in every GUI pass; its answer is not used.
    void OnGUI();
};

class WebViewMenu : public UniqueComponent<WebViewMenu> {
    TAVRO_SCRIPT_CLASS(WebViewMenu, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> Target;
    System::String Message;

    void show(const Obj<TavroEngine::GameObject>& target, const System::String& message);
    void hide() { activate(false); }
    // Tells the target (when it still exists) to close; the target hides this frame.
    void onClick_Close();

private:
    void Awake() { UniqueAwake(); }
    void Start() { activate(false); }
};

class WithoutLocalization : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(WithoutLocalization, TavroEngine::ScriptBehaviour)
};
