#include "engine/core/object/RegisterAllClasses.h"

#include "engine/core/object/ClassRegistration.h"
#include "engine/core/object/EditorExtension.h"
#include "engine/core/object/GameManager.h"

void RegisterAllClasses() {
    RegisterClassCallbacksFor<Object>();
    RegisterClassCallbacksFor<LevelGameManager>();
    RegisterClassCallbacksFor<GameManager>();
    RegisterClassCallbacksFor<EditorExtension>();
}
