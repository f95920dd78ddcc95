/*
 * Builds a pointing finger from its prefab and configures the copy: create places it under the
 * parent, then initialize switches the tap tweens on or off and leaves active the image whose
 * index matches the direction. Finger images without a position tween get one the first time a tap
 * is wanted.
 */
#include "game/menu/tutorial/UI_TutorialIconFingerItem.h"

#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector3.h"
#include "game/uikit/TweenPosition.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(UI_TutorialIconFingerItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_TutorialIconFingerItem::iconFingers, &UI_TutorialIconFingerItem::directionObjects>();
}

Obj<TavroEngine::GameObject> UI_TutorialIconFingerItem::create(const Obj<TavroEngine::GameObject>& parent, bool isTween,
                                                               Direction direction) {
    Obj<TavroEngine::GameObject> go =
        PrefabFactory::create(System::String::FromUTF8(PrefabPath), System::String(), parent, true);
    // The tap tween swings towards the item's origin, so that origin has to coincide with the
    // parent's; an offset kept from the prefab would shift the target.
    go->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
    if (Obj<UI_TutorialIconFingerItem> item = go->GetComponent<UI_TutorialIconFingerItem>(); item != nullptr)
        item->initialize(isTween, direction);
    return go;
}

namespace {
// The tap of a finger that has no position tween of its own (the content builder cannot make the kit's tweens): it
// moves a third of the way towards the button it points at, which lies at the item's origin, and back.
Obj<TweenPosition> AddTapTween(const Obj<TavroEngine::GameObject>& finger) {
    Obj<TweenPosition> tween = finger->AddComponent<TweenPosition>();
    const TavroEngine::Vector3 at = finger->transform()->localPosition();
    tween->from = at;
    // An image at (90, -30) swings to (60, -20) and back; depth stays the same.
    tween->to = TavroEngine::Vector3(at.x * (2.0f / 3.0f), at.y * (2.0f / 3.0f), at.z);
    tween->duration = 0.4f;
    tween->style = UITweener::Style::PingPong;
    return tween;
}
} // namespace

void UI_TutorialIconFingerItem::initialize(bool isTween, Direction direction) {
    if (iconFingers != nullptr)
        for (int32_t i = 0; i < iconFingers->Count(); ++i)
            if (const Obj<TavroEngine::GameObject>& finger = (*iconFingers)[i]; finger != nullptr) {
                Obj<TweenPosition> tween = finger->GetComponent<TweenPosition>();
                // The added tween is found again by a later call, so the resting position is
                // measured once and not in mid-swing.
                if (tween == nullptr && isTween)
                    tween = AddTapTween(finger);
                if (tween != nullptr)
                    tween->set_enabled(isTween);
            }
    // The direction's value is the list index: Lower (3) shows entry 3 and hides the others.
    if (directionObjects != nullptr)
        for (int32_t i = 0; i < directionObjects->Count(); ++i)
            if (const Obj<TavroEngine::GameObject>& image = (*directionObjects)[i]; image != nullptr)
                image->SetActive(i == int32_t(direction));
}
