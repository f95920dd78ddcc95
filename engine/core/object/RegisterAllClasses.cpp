/*
 * Hands Object one entry per core class: a pointer to its register function and, for some classes,
 * set-up and cleanup callbacks. The register functions are passed on, not called here.
 */
#include "engine/core/object/RegisterAllClasses.h"

#include "engine/core/object/Behaviour.h"
#include "engine/core/object/ClassRegistration.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/DelayedCallManager.h"
#include "engine/core/object/EditorExtension.h"
#include "engine/core/object/GameManager.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/NamedObject.h"
#include "engine/core/object/TagManager.h"
#include "engine/core/object/TextAsset.h"
#include "engine/core/transform/Transform.h"

void RegisterAllClasses() {
    RegisterClassCallbacksFor<Object>();
    // The null fills the post-initialize parameter, which stands before cleanup; the graphics
    // callback keeps its null default.
    RegisterClassCallbacksFor<GameObject>(&GameObject::InitializeClass, nullptr, &GameObject::CleanupClass);
    RegisterClassCallbacksFor<Component>();
    RegisterClassCallbacksFor<LevelGameManager>();
    RegisterClassCallbacksFor<Behaviour>(&Behaviour::InitializeClass, nullptr, &Behaviour::CleanupClass);
    RegisterClassCallbacksFor<Transform>();
    RegisterClassCallbacksFor<GameManager>();
    // Coming after classes that derive from it does no harm: RegisterObjectClass registers an
    // unknown base before the class itself.
    RegisterClassCallbacksFor<EditorExtension>();
    RegisterClassCallbacksFor<NamedObject>();
    RegisterClassCallbacksFor<TextAsset>();
    RegisterClassCallbacksFor<TagManager>();
    RegisterClassCallbacksFor<DelayedCallManager>();
}
