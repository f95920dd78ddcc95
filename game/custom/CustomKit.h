#pragma once

// Small helpers the customisation screens share (one definition for the whole folder, which a unity build compiles
// together): null-safe showing, labels and menu switches, the tutorial's next step, texts of rows and the server
// clock. Main thread only.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/data/model/ReplyValue.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/popups/MenuPopups.h"
#include "game/menu/tutorial/UI_Tutorial.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIButtonScale.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"

#include <string>

namespace Tovrin1::Custom::Kit {

inline void Show(const Obj<TavroEngine::GameObject>& go, bool on) {
    if (go != nullptr)
        go->SetActive(on);
}

inline void SetLabel(const Obj<TavroEngine::GameObject>& go, const System::String& text) {
    if (go == nullptr)
        return;
    if (Obj<UILabel> l = go->GetComponent<UILabel>())
        l->set_text(text);
}

// The menu pushed on the stack (the screen it leaves comes back with back()).
inline void Select(const char16_t* menu) {
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->select(System::String(menu), true);
}

inline void NextTutorialStep() {
    if (Obj<UI_Tutorial> tutorial = UI_Tutorial::Instance())
        tutorial->nextStepCount(1);
}

inline bool ExplanationShowing() {
    Obj<UI_Tutorial> tutorial = UI_Tutorial::Instance();
    return tutorial != nullptr && tutorial->isExplanationStep();
}

// A button the screen turns on and off with its press scaling (a disabled button does not swell under the finger).
inline void EnableWithScale(const Obj<UIButton>& b, bool on) {
    if (b == nullptr)
        return;
    b->set_isEnabled(on);
    if (Obj<UIButtonScale> scale = b->gameObject()->GetComponent<UIButtonScale>())
        scale->set_enabled(on);
}

inline void SetText(const Obj<UILabel>& l, const System::String& text) {
    if (l != nullptr)
        l->set_text(text);
}

inline void SetSprite(const Obj<UISprite>& s, const System::String& name) {
    if (s != nullptr)
        s->set_spriteName(name);
}

// A prefab array's element, none past its end.
template <class T> Obj<T> At(const Ref<System::Array<Obj<T>>>& array, int32_t i) {
    return array != nullptr && i >= 0 && i < array->Length() ? (*array)[i] : Obj<T>();
}
template <class T> int32_t Count(const Ref<System::Array<Obj<T>>>& array) {
    return array != nullptr ? array->Length() : 0;
}

// The icon bundle named by a row's asset name, into `target`.
inline void LoadIcon(const Obj<TavroEngine::GameObject>& target, const NString& assetName) {
    if (Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance())
        helper->loadIcon(target, assetName.value_or(""));
}

inline System::String Text(const NString& s) {
    return System::String::FromUTF8(s.value_or(""));
}
inline System::String Decimal(int64_t v) {
    return System::String::FromUTF8(std::to_string(v));
}

// An element's attack or defence on a status panel: its number outlined, or the zero text plain.
inline void ElementValue(const Obj<UILabel>& l, int64_t value) {
    if (l == nullptr)
        return;
    if (value != 0) {
        l->set_text(Decimal(value));
        l->set_effectStyle(UILabel::Effect::Outline);
    } else {
        l->set_text(Localization::Get(u"Label_Menu_Custom_Weapon_Element_Zero"));
        l->set_effectStyle(UILabel::Effect::None);
    }
}
inline System::DateTime ServerTime() {
    const gv* g = gv::Instance();
    return g != nullptr && g->Now != nullptr ? g->Now->ServerTime() : System::DateTime();
}

// Destroys the children of `parent`, taken out of it at once (a grid lays out only the new ones).
inline void ClearChildren(const Obj<TavroEngine::GameObject>& parent) {
    if (parent == nullptr)
        return;
    const Obj<TavroEngine::Transform> t = parent->transform();
    for (int32_t i = t->childCount() - 1; i >= 0; --i) {
        Obj<TavroEngine::GameObject> child = t->GetChild(i)->gameObject();
        child->transform()->set_parent(nullptr);
        TavroEngine::Object::Destroy(child);
    }
}

// The header's back button shown and running the screen's own onClick_Back.
template <class Screen> void BindHeaderBack(Screen* screen) {
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setCommonBackActive();
        header->setClickBackHandler(
            CommonInformation::ClickBackHandler(Obj<Screen>(screen), [](Screen& s) { s.onClick_Back(); }));
    }
}

// The header's back button shown and confirming the screen (result screens: leaving them is confirming them).
template <class Screen> void BindHeaderConfirm(Screen* screen) {
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setCommonBackActive();
        header->setClickBackHandler(
            CommonInformation::ClickBackHandler(Obj<Screen>(screen), [](Screen& s) { s.onClick_Confirm(); }));
    }
}

// A screen's click line: "Click => " and the screen's class name without its "UI_", then what was clicked.
inline std::string ClickLine(const char* screen, const char* what) {
    return std::string("Click => ") + (screen + 3) + "_" + what;
}

inline const User* My() {
    const gv* g = gv::Instance();
    return g != nullptr ? g->My.get() : nullptr;
}

// Achievements the operation just cleared (the reply's user record says so), announced over the screen.
inline void AnnounceAchievements() {
    const User* my = My();
    if (my != nullptr && my->IsAchievementClear)
        if (Obj<AchievementBar> bar = AchievementBar::Instance())
            bar->open(my->AchievementClearCount);
}

} // namespace Tovrin1::Custom::Kit
