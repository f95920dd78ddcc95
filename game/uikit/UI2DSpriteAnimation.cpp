/*
 * Steps through a list of sprites at a fixed rate and hands each picture to a sprite renderer or,
 * without one, to a UI2DSprite. Start finds the targets; Update waits until mUpdate has passed,
 * then advances mIndex. A negative frame rate plays backwards and 0 holds the picture.
 */
#include "game/uikit/UI2DSpriteAnimation.h"

#include <cmath>

#include "engine/script/api/Time.h"
#include "engine/sprites/api/SpriteScripting.h"
#include "game/uikit/RealTime.h"
#include "game/uikit/UI2DSprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

float UI2DSpriteAnimation::Now() const {
    return ignoreTimeScale ? RealTime::time() : TavroEngine::Time::time();
}

void UI2DSpriteAnimation::Start() {
    mTavroSprite = GetComponent<TavroEngine::SpriteRenderer>();
    mLoomSprite = GetComponent<UI2DSprite>();
    if (framerate > 0)
        mUpdate = Now() + 1.0f / float(framerate);
}

void UI2DSpriteAnimation::Update() {
    if (framerate == 0 || frames == nullptr || frames->Length() == 0)
        return;
    const float now = Now();
    if (!(mUpdate < now))
        return;
    const int32_t count = frames->Length();
    mIndex = framerate < 0 ? mIndex - 1 : mIndex + 1;
    // Wraps in both directions, since the remainder of a negative number is negative: with 4
    // frames, stepping back from 0 gives -1, then 3.
    mIndex = ((mIndex % count) + count) % count;
    // Counted from now and not from the missed time, so a slow frame delays the animation without
    // skipping pictures.
    mUpdate = now + std::fabs(1.0f / float(framerate));
    if (mTavroSprite != nullptr)
        mTavroSprite->set_sprite((*frames)[mIndex]);
    else if (mLoomSprite != nullptr)
        mLoomSprite->nextSprite = (*frames)[mIndex];
}

TAVRO_REGISTER_SCRIPT_CLASS(UI2DSpriteAnimation, "", "Tovrin1.dll") {
    klass.Field<&UI2DSpriteAnimation::framerate>();
    klass.Field<&UI2DSpriteAnimation::ignoreTimeScale>();
    klass.Field<&UI2DSpriteAnimation::frames>();
}
