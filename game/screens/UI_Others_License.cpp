/*
 * Fills the licence labels and stacks them on entry, before the scroll is reset and the fade
 * starts, so that the reset works on labels already at their final heights.
 */
#include "game/screens/UI_Others_License.h"

#include <string>

#include "engine/script/api/Transform.h"
#include "game/screens/OthersPageBack.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UILabel.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Others_License, "", "Tovrin1.dll") {
    klass.Fields<&UI_Others_License::parent, &UI_Others_License::licenseLabel>();
    klass.Method<&UI_Others_License::onClick_Back>();
}

void UI_Others_License::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    PagesHeaderBack(this);
    layOutLabels();
    if (parent != nullptr)
        TavroLibs::LoomUtils::resetScroll(parent);
    startFadeIn();
}

void UI_Others_License::layOutLabels() {
    if (licenseLabel == nullptr)
        return;
    float y = 0, h = 0;
    for (int32_t i = 0; i < int32_t(licenseLabel->Length()); ++i) {
        const Obj<UILabel>& label = (*licenseLabel)[i];
        // An empty slot takes no room, since y and h stay as they were, but its number is used up:
        // the next label still reads the text of its own index.
        if (label == nullptr)
            continue;
        // y and h belong to the label before and are known only once its text is set and
        // MakePixelPerfect has run. Heights of 300 and 200 put the first three labels at 0, -300
        // and -500.
        label->transform()->set_localPosition(TavroEngine::Vector3(0, y - h, 0));
        label->set_text(
            Localization::Get(String::FromUTF8("Label_Menu_Others_License_License_Message_iOS_" + std::to_string(i))));
        label->MakePixelPerfect();
        h = label->localSize().y;
        y = label->transform()->localPosition().y;
    }
}

void UI_Others_License::onClick_Back() {
    PagesBack();
}
