#include "tools/datagen/game/DemoHousekeeper.h"

#include "engine/core/gfx/ScreenManager.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/Object.h"
#include "engine/player/QualitySettings.h"
#include "engine/script/api/AsyncOperation.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Resources.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/List.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace DemoGame {

namespace {

Obj<TavroEngine::Object> s_Kept;

// Asks the engine's object registry directly: looking through a handle would load the asset again.
const char* LoadedText(int32_t instanceID) {
    return ::Object::IDToPointer(instanceID) != nullptr ? "loaded" : "unloaded";
}

} // namespace

void DemoHousekeeper::Start() {
    StartCoroutine(Run());
}

IEnumerator DemoHousekeeper::Run() {
    // Quality: "Good" to "Beautiful" turns multisampling on, so the display buffers are rebuilt.
    // The start-up's own resolution request is applied first, so only the quality change can leave one pending.
    auto pending = [] { return GetScreenManager() != nullptr && GetScreenManager()->HasPendingResolution(); };
    for (int frame = 0; frame < 10 && pending(); ++frame)
        co_yield nullptr;
    if (QualitySettings* quality = GetQualitySettings()) {
        quality->SetCurrentIndex(3, false);
        const bool before = pending();
        quality->SetCurrentIndex(4, true);
        const bool after = pending();
        PrintfConsole("DemoHousekeeper: quality %d, resolution %s\n", int(quality->GetCurrentIndex()),
                      !before && after ? "re-requested" : "left alone");
    }

    // Script holds on an asset across unloading unused assets.
    Obj<TavroEngine::Object> local = TavroEngine::Resources::Load(System::String(u"credits"));
    const int32_t id = local.GetInstanceID();
    PrintfConsole("DemoHousekeeper: credits %s\n", LoadedText(id));
    co_yield TavroEngine::Resources::UnloadUnusedAssets();
    PrintfConsole("DemoHousekeeper: held by a coroutine local, credits %s\n", LoadedText(id));

    s_Kept = local;
    local = nullptr;
    co_yield TavroEngine::Resources::UnloadUnusedAssets();
    PrintfConsole("DemoHousekeeper: held by a static, credits %s\n", LoadedText(id));

    auto list = MakeRef<System::Collections::Generic::List<Obj<TavroEngine::Object>>>();
    list->Add(s_Kept);
    s_Kept = nullptr;
    co_yield TavroEngine::Resources::UnloadUnusedAssets();
    PrintfConsole("DemoHousekeeper: held by a list, credits %s\n", LoadedText(id));

    Obj<TavroEngine::Object> captured = (*list)[0];
    // The handle in the capture is what keeps the asset: the demo's point, so the capture is meant.
    System::Action<> action(System::Unbound([captured] { (void)captured; }));
    captured = nullptr;
    list = nullptr;
    co_yield TavroEngine::Resources::UnloadUnusedAssets();
    PrintfConsole("DemoHousekeeper: held by a delegate, credits %s\n", LoadedText(id));

    action = System::Action<>();
    co_yield TavroEngine::Resources::UnloadUnusedAssets();
    PrintfConsole("DemoHousekeeper: no longer held, credits %s\n", LoadedText(id));

    // Activating a hierarchy wakes its behaviours in their scripts' execution order. The script API has no way to
    // activate a game object yet, so the engine's own call is used.
    if (TavroEngine::GameObject* wrapper = risers.Get()) {
        PrintfConsole("DemoHousekeeper: activating the risers\n");
        static_cast<::GameObject*>(wrapper->GetCachedPtr())->SetActive(true);
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(DemoHousekeeper, "DemoGame", "Tovrin1.dll") {
    klass.Field<&DemoHousekeeper::risers>();
}

} // namespace DemoGame
