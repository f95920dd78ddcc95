#include "engine/core/object/RegisterAllClasses.h"

#include "engine/core/object/ClassRegistration.h"
#include "engine/core/object/EditorExtension.h"

void RegisterAllClasses() {
    RegisterClassCallbacksFor<Object>();
    RegisterClassCallbacksFor<EditorExtension>();
}
