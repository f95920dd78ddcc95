#pragma once

// The game's own static helpers over the UI kit, which the menu screens use instead of reaching into the kit: put a
// text into a label, put a sprite (and an atlas) into a sprite widget found by name, scale a sprite, hook a method to
// a button's click, lay a grid out again, scroll a list back to its start once its grid is laid out, and make an
// atlas from a prefab. Names of children are paths for Transform.Find ("Frame/Icon" finds a grandchild).
//
// Preconditions as the screens rely on them: the objects passed, the components looked up and the named children
// exist; a missing one ends with the runtime's null-reference error at its first use.
//
// makeAtlas(prefab) makes a new instance at every call and leaves it in the scene as a root object, so each caller
// has an atlas of its own for as long as the scene lives. makeAtlas(path) destroys its instance after the frame: its
// atlas is usable until then. The class keeps nothing between calls. The informational log lines are built but
// discarded (Logger.info). Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/String.h"

class UIAtlas;
class UIGrid;
class UILabel;
class UIScrollView;
class UISprite;

namespace TavroLibs {

class LoomUtils {
public:
    LoomUtils() = default;

    // The UILabel on `parent` (or on its child `gameObjectName`) gets the text; the label is returned.
    static Obj<UILabel> setText(const Obj<TavroEngine::GameObject>& parent, const System::String& text);
    static Obj<UILabel> setText(const Obj<TavroEngine::Transform>& parent, const System::String& text);
    static Obj<UILabel> setText(const Obj<TavroEngine::GameObject>& parent, const System::String& gameObjectName,
                                const System::String& text);

    // The UISprite of the child `gameObjectName` of `parent`.
    static Obj<UISprite> findSprite(const Obj<TavroEngine::GameObject>& parent, const System::String& gameObjectName);

    static Obj<UISprite> setSprite(const Obj<UISprite>& sprite, const System::String& spriteName);
    static Obj<UISprite> setSprite(const Obj<TavroEngine::GameObject>& parent, const System::String& gameObjectName,
                                   const System::String& spriteName);
    static Obj<UISprite> setSprite(const Obj<TavroEngine::GameObject>& parent, const System::String& spriteName);
    // The atlas first, then the name (so a nameless sprite ends with the name given, not the atlas's first sprite).
    static void setSprite(const Obj<UISprite>& sprite, const Obj<UIAtlas>& atlas, const System::String& spriteName);
    // The atlas on `parent`.
    static void setSprite(const Obj<UISprite>& sprite, const Obj<TavroEngine::GameObject>& parent,
                          const System::String& spriteName);
    // The atlas of makeAtlas(path).
    static void setSprite(const Obj<UISprite>& sprite, const System::String& path, const System::String& spriteName);
    static void setSprite(const Obj<TavroEngine::GameObject>& parent, const System::String& gameObjectName,
                          const Obj<UIAtlas>& atlas, const System::String& spriteName);

    static void setAtlas(const Obj<UISprite>& sprite, const Obj<UIAtlas>& atlas);
    static void setAtlas(const Obj<TavroEngine::GameObject>& parent, const System::String& gameObjectName,
                         const Obj<UIAtlas>& atlas);

    // Multiplies the sprite's local scale component by component.
    static void setLocalScale(const Obj<UISprite>& sprite, const TavroEngine::Vector3& scale);

    // Appends a callback of `target`'s method to the button's click list (a second call adds a second one).
    static void setButtonEvent(const Obj<TavroEngine::GameObject>& parent,
                               const Obj<TavroEngine::ScriptBehaviour>& target, const System::String& methodName);

    // The grid's own (overridable) layout, at once.
    static void reposition(const Obj<UIGrid>& parent);
    static void reposition(const Obj<TavroEngine::GameObject>& parent);
    // Drag amount 0, 0 without updating the scroll bars.
    static void resetScroll(const Obj<UIScrollView>& parent);
    static void resetScroll(const Obj<TavroEngine::GameObject>& parent);
    // From now on every layout of the grid (at once, again at its next update, and later) resets the scroll view on
    // `scrollView` and updates its scroll bars with recalculated bounds. Replaces the grid's reposition callback.
    static void resetScroll(const Obj<TavroEngine::GameObject>& scrollView, const Obj<TavroEngine::GameObject>& grid);

    static Obj<UIAtlas> makeAtlas(const System::String& path);
    static Obj<UIAtlas> makeAtlas(const Obj<TavroEngine::GameObject>& prefab);
};

} // namespace TavroLibs
