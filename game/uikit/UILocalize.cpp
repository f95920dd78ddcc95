/*
 * Shows the translation of a key on the widget of the same object. OnEnable, Start and the table's
 * broadcast all lead to OnLocalize, which settles the key and passes the looked-up text to
 * set_value, where the widget's type decides what is written.
 */
#include "game/uikit/UILocalize.h"

#include "engine/script/api/GameObject.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/UIInput.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

void UILocalize::set_value(const System::String& value) {
    if (System::String::IsNullOrEmpty(value))
        return;
    Obj<UIWidget> w = GetComponent<UIWidget>();
    if (Obj<UILabel> label = w.As<UILabel>(); label != nullptr) {
        // The label of a text field shows the field's placeholder.
        Obj<UIInput> input = LoomTools::FindInParents<UIInput>(gameObject());
        if (input != nullptr && input->label == label)
            input->set_defaultText(value);
        else
            label->set_text(value);
    } else if (Obj<UISprite> sprite = w.As<UISprite>(); sprite != nullptr) {
        sprite->set_spriteName(value);
        sprite->MakePixelPerfect();
    }
}

void UILocalize::OnEnable() {
    // The first enable runs before Start, so that first write is left to Start.
    if (mStarted)
        OnLocalize();
}

void UILocalize::Start() {
    mStarted = true;
    OnLocalize();
}

void UILocalize::OnLocalize() {
    // The label's text must be taken as the key before set_value overwrites it; once filled, the
    // key is kept, so a translation is not mistaken for one.
    if (System::String::IsNullOrEmpty(key))
        if (Obj<UILabel> label = GetComponent<UILabel>(); label != nullptr)
            key = label->text();
    if (!System::String::IsNullOrEmpty(key))
        set_value(Localization::Get(key));
}

TAVRO_REGISTER_SCRIPT_CLASS(UILocalize, "", "Tovrin1.dll") {
    klass.Field<&UILocalize::key>();
    // Reached by the localisation table's broadcast.
    klass.Method<&UILocalize::OnLocalize>();
}
