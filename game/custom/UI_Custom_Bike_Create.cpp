/*
 * Supplies the bike-specific steps of the shared creation screen: which design is chosen, its
 * status panel, the request, the presentation and where the result is kept. The design is read
 * from gv and sent by sendCreate; the answer comes back through CreateListener to the frame's
 * onCreated or onCreateFailed.
 */
#include "game/custom/UI_Custom_Bike_Create.h"

#include "game/custom/CreationScreenImpl.h"
#include "game/custom/DirectionCreateBike.h"
#include "game/custom/UI_BikeStatus.h"

using TavroEngine::GameObject;
using Tovrin1::Model::Bike;
using Tovrin1::Model::UnlockBike;

// Instantiates the frame's members for bikes in this source file, which is why
// CreationScreenImpl.h is included here.
template class Tovrin1::Custom::CreationScreenOf<UI_Custom_Bike_Create, UnlockBike, Bike>;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Bike_Create, "", "Tovrin1.dll") {
    using S = UI_Custom_Bike_Create;
    klass.Fields<&S::bikeStatusParent, &S::successValue, &S::costValue, &S::materialParent, &S::feverParent,
                 &S::feverPosition, &S::direction, &S::directionSecond, &S::voiceClips, &S::voiceStartSec>();
    Tovrin1::Custom::DescribeCreationMethods(klass);
}

class UI_Custom_Bike_Create::CreateListener : public Tovrin1::Network::CreateBikeListener::IEventListener {
public:
    explicit CreateListener(Obj<UI_Custom_Bike_Create> screen) : m_Screen(std::move(screen)) {}
    void onCreateBike(Tovrin1::Network::CreateBikeResponse* response) override {
        // A missing response is passed on as a null bike, so onCreated has to cope with null.
        if (m_Screen != nullptr)
            m_Screen->onCreated(response != nullptr ? response->newBike : nullptr);
    }
    void onCreateBikeFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onCreateFailed(code);
    }

private:
    Obj<UI_Custom_Bike_Create> m_Screen;
};

std::shared_ptr<UnlockBike> UI_Custom_Bike_Create::SelectedDesign(const gv& g) {
    return g.UnlockSelectBike;
}

void UI_Custom_Bike_Create::KeepResult(gv& g, std::shared_ptr<Bike> result) {
    g.CreateBikeResult = std::move(result);
}

void UI_Custom_Bike_Create::makeStatus(const UnlockBike& design) {
    // Clearing first keeps a repeated call from stacking a second panel on the old one.
    Tovrin1::Custom::Kit::ClearChildren(bikeStatusParent);
    Obj<GameObject> panel = UI_BikeStatus::create(gameObject(), bikeStatusParent, Bike::createBike(design), nullptr,
                                                  false, UI_BikeStatus::DefaultTab::BaseStatus, 0, 0);
    // Set on both paths, so bikeStatus never keeps pointing at the panel just cleared.
    bikeStatus = panel != nullptr ? panel->GetComponent<UI_BikeStatus>() : Obj<UI_BikeStatus>();
    if (panel != nullptr)
        panel->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
}

void UI_Custom_Bike_Create::sendCreate(const UnlockBike& design) {
    // The listener is made on the first send and reused for later ones.
    if (!m_CreateListener)
        m_CreateListener = std::make_shared<CreateListener>(Obj<UI_Custom_Bike_Create>(this));
    Tovrin1::Network::RequestHelper::createNewBike(m_CreateListener, design);
}

Obj<GameObject> UI_Custom_Bike_Create::presentation(const std::shared_ptr<Bike>& created) {
    return DirectionCreateBike::create(direction, created.get());
}
