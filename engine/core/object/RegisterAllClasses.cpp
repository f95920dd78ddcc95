#include "engine/core/object/RegisterAllClasses.h"

#include "engine/core/object/ClassRegistration.h"
#include "engine/core/object/EditorExtension.h"
#include "engine/core/object/NamedObject.h"
#include "engine/core/object/TextAsset.h"

void RegisterAllClasses() {
    RegisterClassCallbacksFor<Object>();
    RegisterClassCallbacksFor<EditorExtension>();
    RegisterClassCallbacksFor<NamedObject>();
    RegisterClassCallbacksFor<TextAsset>();
}
