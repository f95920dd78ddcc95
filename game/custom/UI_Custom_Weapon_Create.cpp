/*
 * Supplies the weapon-specific steps of the shared creation frame: which design is chosen, the
 * status preview, the create request, the presentation and where the result is kept. The answer to
 * the request comes back through a listener, which passes the created weapon or the error code on
 * to the frame. The whole reply is lent to the screen just while a success is being answered,
 * because the presentation is built from it.
 */
#include "game/custom/UI_Custom_Weapon_Create.h"

#include "engine/audio/api/Audio.h"
#include "game/custom/CreationScreenImpl.h"
#include "game/custom/DirectionCreateWeapon.h"
#include "game/custom/UI_WeaponStatus.h"
#include "game/custom/WeaponCreateShared.h"

using TavroEngine::GameObject;
using Tovrin1::Model::UnlockWeapon;
using Tovrin1::Model::Weapon;

template class Tovrin1::Custom::CreationScreenOf<UI_Custom_Weapon_Create, UnlockWeapon, Weapon>;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Weapon_Create, "", "Tovrin1.dll") {
    using S = UI_Custom_Weapon_Create;
    klass.Fields<&S::successValue, &S::costValue, &S::materialParent, &S::feverParent, &S::feverPosition, &S::direction,
                 &S::directionSecond, &S::voiceClips, &S::voiceStartSec, &S::weaponStatusParent>();
    Tovrin1::Custom::DescribeCreationMethods(klass);
}

class UI_Custom_Weapon_Create::CreateListener : public Tovrin1::Network::CreateWeaponListener::IEventListener {
public:
    explicit CreateListener(Obj<UI_Custom_Weapon_Create> screen) : m_Screen(std::move(screen)) {}
    void onCreateWeapon(Tovrin1::Network::CreateWeaponResponse* response) override {
        if (m_Screen == nullptr)
            return;
        // Set before onCreated, so that presentation() finds the reply when the frame asks for it
        // during that call. The pointer is borrowed, so it is dropped again straight afterwards.
        m_Screen->m_CreateResponse = response;
        m_Screen->onCreated(response != nullptr ? response->DecomposeWeaopn : nullptr);
        // Tested a second time because onCreated runs screen code, after which the screen may be
        // gone.
        if (m_Screen != nullptr)
            m_Screen->m_CreateResponse = nullptr;
    }
    void onCreateWeaponFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onCreateFailed(code);
    }

private:
    Obj<UI_Custom_Weapon_Create> m_Screen;
};

std::shared_ptr<UnlockWeapon> UI_Custom_Weapon_Create::SelectedDesign(const gv& g) {
    return g.UnlockSelectWeapon;
}

void UI_Custom_Weapon_Create::KeepResult(gv& g, std::shared_ptr<Weapon> result) {
    g.CreateWeaponResult = std::move(result);
}

void UI_Custom_Weapon_Create::makeStatus(const UnlockWeapon& design) {
    // The status panel shows a weapon, not a design, so the design is first turned into the weapon
    // it would give.
    weaponStatus = Tovrin1::Custom::MakeWeaponStatus(gameObject(), weaponStatusParent, Weapon::createWeapon(design));
}

void UI_Custom_Weapon_Create::sendCreate(const UnlockWeapon& design) {
    if (!m_CreateListener)
        m_CreateListener = std::make_shared<CreateListener>(Obj<UI_Custom_Weapon_Create>(this));
    Tovrin1::Network::RequestHelper::createWeapon(m_CreateListener, design);
}

Obj<GameObject> UI_Custom_Weapon_Create::presentation(const std::shared_ptr<Weapon>&) {
    // The presentation shows the recipe's weapon and materials (a reply without a design still ends in the result).
    return SelectedData != nullptr ? DirectionCreateWeapon::create(direction, *SelectedData, m_CreateResponse)
                                   : Obj<GameObject>();
}
