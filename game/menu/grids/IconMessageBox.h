#pragma once

// The menus' confirmation box for an action on one item: caption, message and an OK or a Yes and a No button, as
// the plain MessageBox, plus the item's icon with its background, rarity frame and equipped (or preset), protected
// and new marks. The usual order is open, setIcon, setIconInfo, then optionally setTopMessage (open clears the top
// line). One instance (UniqueComponent) on a persistent object, hidden from Start on. Main thread only.

#include <cstdint>
#include <functional>

#include "game/data/model/GameEnum.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/data/util/UniqueComponent.h"

class UILabel;
class UISprite;
class UIAtlas;
namespace Tovrin1::Model {
class IAssetBundleIcon;
}

class IconMessageBox : public UniqueComponent<IconMessageBox> {
    TAVRO_SCRIPT_CLASS(IconMessageBox, MyScriptBehaviour)
public:
    // The plain box's kinds, answers and callback: one vocabulary for both boxes.
    using Kind = MessageBox::Kind;
    using Selected = MessageBox::Selected;
    using ClickEventHandler = MessageBox::ClickEventHandler;

    static constexpr const char16_t* Default_Ok_Text = u"Label_MessageBox_Ok";
    static constexpr const char16_t* Default_Yes_Text = u"Label_MessageBox_Yes";
    static constexpr const char16_t* Default_No_Text = u"Label_MessageBox_No";
    static constexpr const char16_t* Default_Cancel_Text = u"Label_Menu_Cancel";

    Obj<UILabel> topMessage; // may be absent
    Obj<UILabel> message;
    Obj<UILabel> okLabel;
    Obj<UILabel> yesLabel;
    Obj<UILabel> noLabel;
    Obj<UILabel> caption;
    Obj<TavroEngine::GameObject> yesNoObject;
    Obj<TavroEngine::GameObject> confirmObject;
    Obj<UISprite> iconBg;
    Obj<TavroEngine::GameObject> icon;
    Obj<TavroEngine::GameObject> isEquip;
    Obj<TavroEngine::GameObject> isProtect;
    Obj<TavroEngine::GameObject> isNew;
    Obj<UISprite> rarity;
    Obj<UIAtlas> iconAtlas;
    Selected defaultSelect = Selected::Yes;

    ClickEventHandler Handler;
    Kind BoxKind = Kind::YesNo;
    bool IsTutorialNotHide = false;

    System::String Caption() const;
    void set_Caption(const System::String& value);
    System::String Message() const;
    void set_Message(const System::String& value);

    // Unlike the plain box, caption and message are keys here too: every text is looked up.
    void open(const System::String& caption, const System::String& message, Kind kind, ClickEventHandler handler,
              Selected defaultSelect, const System::String& okText, const System::String& yesText,
              const System::String& noText);
    // The caption and message shown (and logged) as given, as the plain box takes them: for a message already
    // formatted from its key's text, which looked up again would be a missing key. The button texts are keys.
    void openText(const System::String& caption, const System::String& message, Kind kind, ClickEventHandler handler,
                  Selected defaultSelect, const System::String& okText, const System::String& yesText,
                  const System::String& noText);
    void yesNo(const System::String& caption, const System::String& message, const System::String& yesText,
               const System::String& noText, ClickEventHandler handler, Selected defaultSelect);
    // Kor, crystal and achievement points come from iconAtlas; every other item's icon is loaded by the icon
    // loader.
    void setIcon(GameEnum::Item itemType, const Tovrin1::Model::IAssetBundleIcon& iconData, GameEnum::Rarity rarity,
                 GameEnum::IconBackground iconBackground);
    void setIconInfo(bool is_equip, bool is_protected, bool is_new, bool is_preseted);
    // The top line as given (no lookup); nothing when the box has no top line.
    void setTopMessage(const System::String& message);

    // Ok for an OK box, otherwise No.
    void close();
    void onClick_Ok();
    void onClick_Yes();
    void onClick_No();
    void onClick_Default();

    bool isShowing();
    static bool IsShowing() {
        Obj<IconMessageBox> box = Instance();
        return box != nullptr && box->isShowing();
    }

    void close(Selected selected);

private:
    void Awake() { UniqueAwake(); }
    void Start();
    void OnEnable() { m_keys.shown(); }
    void Update();

    BoxKeys m_keys;
};
