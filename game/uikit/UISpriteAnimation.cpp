/*
 * Steps through a list of sprite names on the real-time clock and writes the current name to a
 * sprite component. RebuildSpriteList fills the list from the sprite's atlas, at Start and when
 * the prefix changes; Update and Reset then read it by mIndex. Nothing here watches the atlas, so
 * RebuildSpriteList has to be called after the atlas changes.
 */
#include "game/uikit/UISpriteAnimation.h"

#include "engine/script/api/Application.h"
#include "game/uikit/RealTime.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

void UISpriteAnimation::set_namePrefix(const System::String& value) {
    if (mPrefix == value)
        return;
    mPrefix = value;
    RebuildSpriteList();
}

void UISpriteAnimation::Start() {
    RebuildSpriteList();
}

void UISpriteAnimation::Update() {
    if (!mActive || mSpriteNames->Count() < 2 || !TavroEngine::Application::isPlaying() || mFPS <= 0)
        return;
    mDelta += RealTime::deltaTime();
    const float rate = 1.0f / float(mFPS);
    if (!(rate < mDelta))
        return;
    // At 20 frames per second rate is 0.05 s: an mDelta of 0.07 advances one frame and keeps 0.02
    // for the next.
    mDelta = rate > 0 ? mDelta - rate : 0;
    // A rebuild leaves mIndex alone, so this test also brings back an index left past the end of a
    // shorter list.
    if (++mIndex >= mSpriteNames->Count()) {
        mIndex = 0;
        mActive = mLoop;
    }
    if (mActive && mSprite != nullptr) {
        mSprite->set_spriteName((*mSpriteNames)[mIndex]);
        if (mSnap)
            mSprite->MakePixelPerfect();
    }
}

void UISpriteAnimation::RebuildSpriteList() {
    if (mSprite == nullptr)
        mSprite = GetComponent<UISprite>();
    // Cleared before the early returns, so without a sprite or atlas the list is empty and Update
    // stays idle.
    mSpriteNames->Clear();
    if (mSprite == nullptr || mSprite->atlas() == nullptr)
        return;
    const Ref<UIAtlas::SpriteList> sprites = mSprite->atlas()->spriteList();
    if (sprites == nullptr)
        return;
    const bool all = System::String::IsNullOrEmpty(mPrefix);
    for (const Ref<UISpriteData>& sd : *sprites)
        if (sd != nullptr && !sd->name.IsNull() && (all || sd->name.StartsWith(mPrefix)))
            mSpriteNames->Add(sd->name);
    mSpriteNames->Sort([](const System::String& a, const System::String& b) { return System::String::Compare(a, b); });
}

void UISpriteAnimation::Reset() {
    mActive = true;
    mIndex = 0;
    if (mSprite != nullptr && mSpriteNames->Count() > 0) {
        mSprite->set_spriteName((*mSpriteNames)[mIndex]);
        if (mSnap)
            mSprite->MakePixelPerfect();
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(UISpriteAnimation, "", "Tovrin1.dll") {
    klass.Field<&UISpriteAnimation::mFPS>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UISpriteAnimation::mPrefix>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UISpriteAnimation::mLoop>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UISpriteAnimation::mSnap>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
}
