#pragma once

// Plays an array of engine sprites at a frame rate, on the engine's sprite renderer of the same game object, or
// else on its UI2DSprite (through `nextSprite`, taken at the widget's next update). A negative rate plays
// backwards, 0 stops. At most one frame advances per update, so after a long pause the animation goes on from the
// next frame rather than skipping ahead. Runs on the kit's real-time clock when `ignoreTimeScale`, else on the
// engine's scaled time. Engine messages Start and Update; main thread only.

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/Array.h"

namespace TavroEngine {
class Sprite;
class SpriteRenderer;
} // namespace TavroEngine

class UI2DSprite;

class UI2DSpriteAnimation : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI2DSpriteAnimation, TavroEngine::ScriptBehaviour)
public:
    // Serialized.
    int32_t framerate = 20;
    bool ignoreTimeScale = true;
    Ref<System::Array<Obj<TavroEngine::Sprite>>> frames;

    // Run-time state.
    Obj<TavroEngine::SpriteRenderer> mTavroSprite;
    Obj<UI2DSprite> mLoomSprite;
    int32_t mIndex = 0;
    float mUpdate = 0;

    void Start();
    void Update();

private:
    float Now() const;
};
