#pragma once

// The top of a UI hierarchy: decides the height of the virtual screen the UI is laid out in, scales its transform
// so that one virtual unit maps to the right number of pixels, and broadcasts messages to the whole UI.
// First declaration with the members the widget core uses; scaling and stretching grow here.

#include <cstdint>

#include "engine/script/api/ScriptBehaviour.h"
#include "game/uikit/BetterList.h"
#include "platform/runtime/ScriptTraits.h"
#include "platform/runtime/String.h"

class UIRoot : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIRoot, TavroEngine::ScriptBehaviour)
public:
    enum class Scaling : int32_t { PixelPerfect = 0, FixedSize = 1, FixedSizeOnMobiles = 2 };

    // Every enabled root.
    inline static BetterList<Obj<UIRoot>> list;

    Scaling scalingStyle = Scaling::PixelPerfect;
    int32_t manualHeight = 720;
    int32_t minimumHeight = 320;
    int32_t maximumHeight = 1536;
    bool adjustByDPI = false;
    bool shrinkPortraitUI = false;

    // The virtual screen height the UI is scaled to.
    int32_t activeHeight();
    // The factor that turns screen pixels into the root's virtual units for the current screen height.
    float pixelSizeAdjustment();
    float GetPixelSizeAdjustment(int32_t height);

    // Sends `funcName` to every root's game object and everything below it, in list order; no receiver required.
    static void Broadcast(System::String funcName);

    void OnEnable();
    void OnDisable();
};

TAVRO_DECLARE_SCRIPT_TYPE(UIRoot::Scaling)
