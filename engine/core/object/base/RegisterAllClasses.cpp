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

void RegisterAllClasses() {
    RegisterClassCallbacksFor<Object>();
    RegisterClassCallbacksFor<GameObject>(&GameObject::InitializeClass, nullptr, &GameObject::CleanupClass);
    RegisterClassCallbacksFor<Component>();
    RegisterClassCallbacksFor<LevelGameManager>();
    RegisterClassCallbacksFor<Behaviour>(&Behaviour::InitializeClass, nullptr, &Behaviour::CleanupClass);
    RegisterClassCallbacksFor<Transform>();
    RegisterClassCallbacksFor<GameManager>();
    RegisterClassCallbacksFor<EditorExtension>();
    RegisterClassCallbacksFor<NamedObject>();
    RegisterClassCallbacksFor<TextAsset>();
    RegisterClassCallbacksFor<TagManager>();
    RegisterClassCallbacksFor<DelayedCallManager>();
}
