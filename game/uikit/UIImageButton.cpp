/*
 * Chooses a button's picture from its collider's enabled flag and the pointer state. The choices
 * go through SetSprite, which ignores a name the atlas lacks and so leaves the previous picture
 * showing.
 */
#include "game/uikit/UIImageButton.h"

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(UIImageButton, "", "Tovrin1.dll") {
    klass.Fields<&UIImageButton::target, &UIImageButton::normalSprite, &UIImageButton::hoverSprite,
                 &UIImageButton::pressedSprite, &UIImageButton::disabledSprite, &UIImageButton::pixelSnap>();
    klass.Method<&UIImageButton::OnHover>();
    klass.Method<&UIImageButton::OnPress>();
}

bool UIImageButton::isEnabled() {
    Obj<TavroEngine::Collider> col = GetComponent<TavroEngine::Collider>();
    return col != nullptr && col->enabled();
}

void UIImageButton::set_isEnabled(bool value) {
    Obj<TavroEngine::Collider> col = GetComponent<TavroEngine::Collider>();
    // Without a collider there is no flag to store, and isEnabled keeps answering false.
    if (col == nullptr || col->enabled() == value)
        return;
    col->set_enabled(value);
    UpdateImage();
}

void UIImageButton::OnEnable() {
    if (target == nullptr)
        target = GetComponentInChildren<UISprite>();
    UpdateImage();
}

void UIImageButton::OnValidate() {
    if (target == nullptr)
        return;
    // Empty names take the sprite shown now, so that each state has a picture to switch to.
    const System::String current = target->spriteName();
    for (System::String* name : {&normalSprite, &hoverSprite, &pressedSprite, &disabledSprite})
        if (System::String::IsNullOrEmpty(*name))
            *name = current;
}

void UIImageButton::UpdateImage() {
    if (target == nullptr)
        return;
    if (isEnabled())
        SetSprite(UICamera::IsHighlighted(gameObject()) ? hoverSprite : normalSprite);
    else
        SetSprite(disabledSprite);
}

void UIImageButton::OnHover(bool isOver) {
    if (isEnabled() && target != nullptr)
        SetSprite(isOver ? hoverSprite : normalSprite);
}

void UIImageButton::OnPress(bool isPressed) {
    if (isPressed)
        SetSprite(pressedSprite);
    else
        UpdateImage();
}

void UIImageButton::SetSprite(const System::String& name) {
    if (target == nullptr)
        return;
    Obj<UIAtlas> atlas = target->atlas();
    if (atlas == nullptr || atlas->GetSprite(name) == nullptr)
        return;
    target->set_spriteName(name);
    // Has to follow the name change so that it acts on the new sprite.
    if (pixelSnap)
        target->MakePixelPerfect();
}
