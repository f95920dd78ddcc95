#include "engine/core/object/base/RegisterAllClasses.h"

#include "engine/core/object/messages/Behaviour.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/gameobject/Component.h"
#include "engine/core/object/messages/DelayedCallManager.h"
#include "engine/core/object/base/EditorExtension.h"
#include "engine/core/object/managers/GameManager.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/NamedObject.h"
#include "engine/core/object/managers/TagManager.h"
#include "engine/core/object/base/TextAsset.h"
#include "engine/core/transform/Transform.h"

// The core's lines of the player's class list, in the list's order. The root class Object has no line: each class
// registers its base first, so Object is registered under the first class that registers. The passes over the
// class-callback table walk it in ascending class ID, so the order of these lines only decides which of two lines
// of one class is reported as the second.
void RegisterAllClasses() {
    RegisterClassCallbacksFor<GameObject>(&GameObject::InitializeClass, nullptr, &GameObject::CleanupClass);
    RegisterClassCallbacksFor<TextAsset>();
    RegisterClassCallbacksFor<Behaviour>(&Behaviour::InitializeClass, nullptr, &Behaviour::CleanupClass);
    RegisterClassCallbacksFor<Component>();
    RegisterClassCallbacksFor<Transform>();
    RegisterClassCallbacksFor<LevelGameManager>();
    RegisterClassCallbacksFor<GameManager>();
    RegisterClassCallbacksFor<EditorExtension>();
    RegisterClassCallbacksFor<NamedObject>();
    RegisterClassCallbacksFor<TagManager>();
    RegisterClassCallbacksFor<DelayedCallManager>();
}
