#pragma once

// The top of a UI hierarchy: scales its transform so that the screen shows `activeHeight` virtual pixels vertically
// (with the usual orthographic UI camera of size 1, a scale of 2 / height), whatever the screen's resolution. Every
// panel and widget below it works in those virtual pixels; `GetPixelSizeAdjustment` converts screen pixels into
// them. `PixelPerfect` keeps screen pixels while the screen height lies between `minimumHeight` and `maximumHeight`
// and scales outside; `FixedSize` (and `FixedSizeOnMobiles`, the same here) always shows `manualHeight`.
// `LoomUtilScalableUIRoot` beside a root switches it to a fixed height chosen from a design size.
//
// Enabled roots are listed in `list` (enable order); `Broadcast` sends a message to every listed root's object and
// everything below it (the localisation sends "OnLocalize" this way). Main thread only: Awake, OnEnable, Start, then
// Update every frame.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/uikit/BetterList.h"
#include "platform/runtime/ScriptTraits.h"
#include "platform/runtime/String.h"

#include <cstdint>

namespace TavroEngine {
class GameObject;
class Transform;
} // namespace TavroEngine

class UIRoot : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIRoot, TavroEngine::ScriptBehaviour)
public:
    enum class Scaling : int32_t { PixelPerfect = 0, FixedSize = 1, FixedSizeOnMobiles = 2 };

    // Every enabled root, in the order they were enabled.
    inline static BetterList<Obj<UIRoot>> list;

    // The virtual screen height the root scales to (see the header comment), through LoomMath::AdjustByDPI when
    // `adjustByDPI` is set.
    int32_t activeHeight();
    // Virtual pixels per screen pixel at the present screen height.
    float pixelSizeAdjustment();
    // Virtual pixels per screen pixel for a screen `height` pixels high (heights below 2 count as 2).
    float GetPixelSizeAdjustment(int32_t height) const;
    // The adjustment of the first root on `go` or above it; 1 without one.
    static float GetPixelSizeAdjustment(const Obj<TavroEngine::GameObject>& go);

    // Sends `funcName` to every listed root's game object and all below it; no receiver is required.
    static void Broadcast(System::String funcName);
    // The same with one parameter; a missing parameter sends nothing and is reported.
    static void Broadcast(System::String funcName, const Ref<System::Object>& param);

    Scaling scalingStyle = Scaling::PixelPerfect;
    int32_t manualHeight = 720;
    int32_t minimumHeight = 320;
    int32_t maximumHeight = 1536;
    bool adjustByDPI = false;
    bool shrinkPortraitUI = false;

protected:
    virtual void Awake();
    virtual void OnEnable();
    virtual void OnDisable();
    virtual void Start();
    void Update();

    Obj<TavroEngine::Transform> mTrans;
};

TAVRO_DECLARE_SCRIPT_TYPE(UIRoot::Scaling)
