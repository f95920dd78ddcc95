/*
 * Turns a game object, a child's name or an asset path into the UI component meant, then changes
 * that component through its own setters. The overloads feed into each other: the forms taking a
 * name or an object look the widget up and mostly hand it to the form that takes the component.
 * Nothing is checked on the way, so each lookup has to succeed.
 */
#include "game/uikit/LoomUtils.h"

#include "engine/script/api/Transform.h"
#include "game/data/util/GameObjectUtils.h"
#include "game/data/util/Logger.h"
#include "game/uikit/EventDelegate.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIScrollView.h"
#include "game/uikit/UISprite.h"

namespace TavroLibs {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {

// A name that matches no child fails here, because the result of Find is used at once. A child
// without a UISprite gets past this point and fails only where the caller first uses the result.
Obj<UISprite> SpriteOf(const Obj<GameObject>& parent, const System::String& gameObjectName) {
    return parent->transform()->Find(gameObjectName)->GetComponent<UISprite>();
}

} // namespace

Obj<UILabel> LoomUtils::setText(const Obj<GameObject>& parent, const System::String& text) {
    Obj<UILabel> label = parent->GetComponent<UILabel>();
    label->set_text(text);
    return label;
}

Obj<UILabel> LoomUtils::setText(const Obj<TavroEngine::Transform>& parent, const System::String& text) {
    Obj<UILabel> label = parent->GetComponent<UILabel>();
    label->set_text(text);
    return label;
}

// Find returns a transform, so this goes through the Transform overload; the label has to sit on
// the named child itself.
Obj<UILabel> LoomUtils::setText(const Obj<GameObject>& parent, const System::String& gameObjectName,
                                const System::String& text) {
    return setText(parent->transform()->Find(gameObjectName), text);
}

Obj<UISprite> LoomUtils::findSprite(const Obj<GameObject>& parent, const System::String& gameObjectName) {
    return SpriteOf(parent, gameObjectName);
}

// The overloads that set a sprite name all end here, so the log line and the assignment stay in
// one place.
Obj<UISprite> LoomUtils::setSprite(const Obj<UISprite>& sprite, const System::String& spriteName) {
    Logger::info("[LoomUtils] Name; " + spriteName.ToUTF8());
    sprite->set_spriteName(spriteName);
    return sprite;
}

Obj<UISprite> LoomUtils::setSprite(const Obj<GameObject>& parent, const System::String& gameObjectName,
                                   const System::String& spriteName) {
    return setSprite(SpriteOf(parent, gameObjectName), spriteName);
}

Obj<UISprite> LoomUtils::setSprite(const Obj<GameObject>& parent, const System::String& spriteName) {
    return setSprite(parent->GetComponent<UISprite>(), spriteName);
}

void LoomUtils::setSprite(const Obj<UISprite>& sprite, const Obj<UIAtlas>& atlas, const System::String& spriteName) {
    sprite->set_atlas(atlas);
    setSprite(sprite, spriteName);
}

void LoomUtils::setSprite(const Obj<UISprite>& sprite, const Obj<GameObject>& parent,
                          const System::String& spriteName) {
    setSprite(sprite, parent->GetComponent<UIAtlas>(), spriteName);
}

// Text after a sprite widget is an asset path here, while text after a GameObject names a child or
// a sprite: the type of the first argument decides how the strings are read.
void LoomUtils::setSprite(const Obj<UISprite>& sprite, const System::String& path, const System::String& spriteName) {
    setSprite(sprite, makeAtlas(path), spriteName);
}

void LoomUtils::setSprite(const Obj<GameObject>& parent, const System::String& gameObjectName,
                          const Obj<UIAtlas>& atlas, const System::String& spriteName) {
    setSprite(SpriteOf(parent, gameObjectName), atlas, spriteName);
}

void LoomUtils::setAtlas(const Obj<UISprite>& sprite, const Obj<UIAtlas>& atlas) {
    sprite->set_atlas(atlas);
}

void LoomUtils::setAtlas(const Obj<GameObject>& parent, const System::String& gameObjectName,
                         const Obj<UIAtlas>& atlas) {
    SpriteOf(parent, gameObjectName)->set_atlas(atlas);
}

// The factor applies to the current scale, so repeated calls compound: starting from (1, 1, 1), a
// scale of (2, 2, 1) gives (2, 2, 1) and then (4, 4, 1). A component that has become 0 stays 0
// under any later finite factor.
void LoomUtils::setLocalScale(const Obj<UISprite>& sprite, const Vector3& scale) {
    const Obj<TavroEngine::Transform> t = sprite->transform();
    const Vector3 s = t->localScale();
    t->set_localScale(Vector3(s.x * scale.x, s.y * scale.y, s.z * scale.z));
}

// The method is given by its name as text, so renaming it in the target's class means changing the
// callers' strings too.
void LoomUtils::setButtonEvent(const Obj<GameObject>& parent, const Obj<TavroEngine::ScriptBehaviour>& target,
                               const System::String& methodName) {
    parent->GetComponent<UIButton>()->onClick->Add(MakeRef<EventDelegate>(target, methodName));
}

void LoomUtils::reposition(const Obj<UIGrid>& parent) {
    parent->Reposition();
}

void LoomUtils::reposition(const Obj<GameObject>& parent) {
    reposition(parent->GetComponent<UIGrid>());
}

void LoomUtils::resetScroll(const Obj<UIScrollView>& parent) {
    parent->SetDragAmount(0, 0, false);
}

void LoomUtils::resetScroll(const Obj<GameObject>& parent) {
    resetScroll(parent->GetComponent<UIScrollView>());
}

void LoomUtils::resetScroll(const Obj<GameObject>& scrollView, const Obj<GameObject>& grid) {
    const Obj<UIGrid> g = grid->GetComponent<UIGrid>();
    // Bound to the grid that holds it, with the scroll view's object as its value; the scroll view is looked up
    // afresh at each layout.
    g->onReposition = UIGrid::OnReposition(
        g.Get(),
        [](UIGrid&, Obj<GameObject> view) {
            const Obj<UIScrollView> sv = view->GetComponent<UIScrollView>();
            resetScroll(sv);
            // The reset above leaves the scroll bars alone, so they are brought up to date here,
            // once the new position is in place.
            sv->UpdateScrollbars(true);
        },
        scrollView);
    // The callback has to be assigned before this call, so that the immediate layout already runs
    // it; the other way round, the list would keep its old position until the following layout.
    reposition(g);
    g->set_repositionNow(true);
}

// The atlas is a component of the instance and goes away with it, so it is fetched before the
// destruction is requested. An atlas that has to last needs the prefab overload.
Obj<UIAtlas> LoomUtils::makeAtlas(const System::String& path) {
    Logger::info("[LoomUtils] Path => " + path.ToUTF8());
    const Obj<GameObject> instance = PrefabFactory::create(path, System::String(), nullptr, true);
    const Obj<UIAtlas> atlas = instance->GetComponent<UIAtlas>();
    DelayedDestroy::destroy(instance, 0);
    return atlas;
}

// The prefab's name is read for the log line first, so a null prefab fails before any instance is
// made.
Obj<UIAtlas> LoomUtils::makeAtlas(const Obj<GameObject>& prefab) {
    Logger::info("[LoomUtils] GameObject => " + prefab->name().ToUTF8());
    // Each call has an atlas of its own, which lives on as a root object of the scene.
    const Obj<GameObject> instance = PrefabFactory::create(prefab, System::String(), nullptr, true);
    return instance->GetComponent<UIAtlas>();
}

} // namespace TavroLibs
