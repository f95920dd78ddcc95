#pragma once

// The serial code screen ("Menu_Others_SerialCode"): a promotional code typed, checked here (not blank, ASCII only),
// redeemed at the server ("/input_serial_code"), and on success the result panel listing the presents it granted
// in reply order (UI_SerialCodeItem rows; they wait in the gift box) with the gift box and a second entry. Main
// thread only.

#include <memory>
#include <vector>

#include "game/data/model/Gift.h"
#include "game/menu/framework/MenuContents.h"

class UIInput;
class UILabel;
class UISprite;
class UIAtlas;

class UI_Others_SerialCode : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Others_SerialCode, MenuContents)
public:
    Obj<UIInput> serialCode;
    Obj<TavroEngine::GameObject> input;
    Obj<TavroEngine::GameObject> result;
    Obj<TavroEngine::GameObject> scrollView;
    Obj<TavroEngine::GameObject> giftParent;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void onSubmit_InputSerialCode();
    void onClick_SerialCode();
    void onInputSerialCode(std::vector<Tovrin1::Model::Gift> gifts);
    void showGifts(std::vector<Tovrin1::Model::Gift> gifts);
    void onInputSerialCodeFailed(int errorCode);
    void onClick_ReEnter();
    void onClick_GiftBox();
    void onClick_Back();

    // The local refusal of a code (its message key), null for a code to send: blank (spaces, ideographic spaces,
    // tabs) or holding a character outside ASCII.
    static const char16_t* LocalRefusal(const System::String& code);
    // The message key of the screen's own failure codes (219, 220, 231), null for the common dialog's.
    static const char16_t* FailureKey(int errorCode);

private:
    class Listener;
    void send();
    std::shared_ptr<Listener> m_Listener;
    System::String m_LastCode;
};

// One present a serial code granted.
class UI_SerialCodeItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_SerialCodeItem, MyScriptBehaviour)
public:
    Obj<UISprite> icon;
    Obj<UISprite> iconBg;
    Obj<UISprite> rarity;
    Obj<UILabel> name;
    Obj<UILabel> count;
    Obj<TavroEngine::GameObject> countObject;
    Obj<UIAtlas> iconAtlas; // the fixed currency pictures
    Obj<TavroEngine::GameObject> Target;
    std::shared_ptr<Tovrin1::Model::Gift> GiftData;

    // A copy of "Prefabs/UI/UI_SerialCodeItem" under `parent`, filled from the gift (`target` is not kept).
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& parent,
                                               const Obj<TavroEngine::GameObject>& target,
                                               const Tovrin1::Model::Gift& gift);
    // Kor, gems and achievement points show their fixed picture and "{kind}×{count}" with no count of their own;
    // any other kind its own icon, its name and "×{count}".
    void setData(const Tovrin1::Model::Gift& gift);
};
