#pragma once

// A veyl composition campaign's page ("Menu_Custom_VeylCompose_Campaign", from the home screen's banner of the
// campaign, gv.EventInfoData): the banner, the description in a scrolled block whose touch area follows the text,
// the web page's button (only with a URL), and the two ways to the veyl composition of the weapon or the bike in
// hand: the row is read locally and becomes the one selection of gv (the other cleared), and its hub opens
// stacked. A failed read is the data-read error (218). Main thread only.

#include "game/data/model/EventRows.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>

class UILabel;
class UISprite;
namespace TavroEngine {
class BoxCollider;
}

class UI_Custom_VeylCompose_Campaign : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_VeylCompose_Campaign, MenuContents)
public:
    Obj<TavroEngine::GameObject> scrollView;
    Obj<UISprite> banner;
    Obj<UILabel> detail;
    Obj<TavroEngine::BoxCollider> detailCollider;
    Obj<TavroEngine::GameObject> detailButton;
    std::shared_ptr<Tovrin1::Model::EventInfo> EventInfoData;

    void onEnter(CompleteEventHandler handler) override;
    void onClick_Detail();
    void onClick_ComposeWeapon();
    void onClick_ComposeBike();
    void onClick_Back();

private:
    void setData(const Tovrin1::Model::EventInfo& info);
    uint32_t m_ReadSerial = 0;
};
