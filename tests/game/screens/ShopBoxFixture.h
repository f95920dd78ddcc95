#pragma once

// The gem-spending box as the menus' common UI carries it, built in code for the in-process tests: every text field
// an object with a label, the Yes/No and OK groups, the arrows and the bar. `group(name, parent)` makes one object
// (the fixture's MakeGroup). Text reads the label of a field.

#include <string>

#include "engine/script/api/GameObject.h"
#include "game/screens/ShopMessageBox.h"
#include "game/uikit/UILabel.h"

namespace ShopBoxFixture {

template <class Group> Obj<ShopMessageBox> Build(Group group) {
    Obj<TavroEngine::GameObject> root = group("ShopMessageBox", Obj<TavroEngine::GameObject>());
    auto text = [&](const char* name, const Obj<TavroEngine::GameObject>& parent) {
        Obj<TavroEngine::GameObject> go = group(name, parent);
        go->template AddComponent<UILabel>();
        return go;
    };
    Obj<TavroEngine::GameObject> yesNo = group("YesNo", root), confirm = group("Confirm", root);
    Obj<TavroEngine::GameObject> yes = group("Yes", yesNo);
    Obj<ShopMessageBox> box = root->template AddComponent<ShopMessageBox>();
    box->yesNo = yesNo;
    box->confirm = confirm;
    box->yesButton = yes;
    box->NoButton = group("No", yesNo);
    box->ConfirmationButton = group("Ok", confirm);
    box->yesButtonMessage = text("YesLabel", yes);
    box->shopMessage = text("Heading", root);
    box->message = text("Message", root);
    box->addMessage = text("ValueCaption", root);
    box->addMessageValue = text("Value", root);
    box->addMessageAddValue = text("ValueAfter", root);
    box->possessionJem = text("GemsCaption", root);
    box->possessionJemValue = text("Gems", root);
    box->possessionJemAddValue = text("GemsAfter", root);
    box->ShortageJem = text("Shortage", root);
    box->NeedShortage = text("NeedShortage", root);
    box->arrow1 = group("ValueArrow", root);
    box->arrow2 = group("GemsArrow", root);
    box->SpriteBar2 = group("Bar", root);
    return box;
}

inline std::string Text(const Obj<TavroEngine::GameObject>& field) {
    const Obj<UILabel> label = field != nullptr ? field->GetComponent<UILabel>() : Obj<UILabel>();
    return label != nullptr ? label->text().ToUTF8() : std::string("<none>");
}

} // namespace ShopBoxFixture
