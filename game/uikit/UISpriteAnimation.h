#pragma once

// A flip-book over the atlas sprite (UISprite) on the same game object: it collects every sprite of the atlas whose
// name starts with `namePrefix` (all of them for an empty prefix), sorts the names as texts (run10 comes before
// run2: frame names need leading zeros), and steps through them at `framesPerSecond` on the kit's real-time clock,
// at most one frame per engine frame (time beyond a frame carries over). A non-looping animation stops after its
// last frame, showing it, with the index back at 0; Reset plays it again from the first frame. With `mSnap` the
// sprite is made pixel perfect after every change.
//
// Engine messages Start and Update; only while the application plays. Main thread only.

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/List.h"
#include "platform/runtime/String.h"

class UISprite;

class UISpriteAnimation : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UISpriteAnimation, TavroEngine::ScriptBehaviour)
public:
    using NameList = System::Collections::Generic::List<System::String>;

    // Serialized.
    int32_t mFPS = 30;
    System::String mPrefix = System::String(u"");
    bool mLoop = true;
    bool mSnap = true;

    // Run-time state.
    Obj<UISprite> mSprite;
    float mDelta = 0;
    int32_t mIndex = 0;
    bool mActive = true;
    Ref<NameList> mSpriteNames = MakeRef<NameList>();

    int32_t frames() const { return mSpriteNames->Count(); }
    int32_t framesPerSecond() const { return mFPS; }
    void set_framesPerSecond(int32_t value) { mFPS = value; }
    System::String namePrefix() const { return mPrefix; }
    void set_namePrefix(const System::String& value);
    bool loop() const { return mLoop; }
    void set_loop(bool value) { mLoop = value; }
    bool isPlaying() const { return mActive; }

    void RebuildSpriteList();
    void Reset();

    virtual void Start();
    virtual void Update();
};
