#pragma once

// The collaboration ticket screen ("Menu_Home_CollaborationTicket"), stacked over home when a collaboration
// banner is tapped: it shows the shared collaboration window with the event's large picture; the window's close
// sends "onClick_Back" to this screen, which hides the window and goes back. Its three fields are the layout's
// and stay as the prefab holds them. Main thread only.

#include "game/data/model/EventRows.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>

class UI_Home_CollaborationTicket : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Home_CollaborationTicket, MenuContents)
public:
    std::shared_ptr<Tovrin1::Model::EventInfo> EventInfoData;
    Obj<TavroEngine::GameObject> Target;
    System::String Message;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void onClick_Back();
};
