#pragma once

// The facade of the menus' 3D model displays, on the one persistent scene object "CommonModel2". A screen picks a
// mode (which display shows), requests a weapon, bike or character by id or by database id, and waits while
// isLoading(); the facade registers the model's asset bundle ("Duel_" + id), hands the id to the displays when the
// bundle is registered, releases the bundle of the model it replaces, and releases bundles whose request was
// replaced meanwhile without showing them. setEquip* ask the local database for the equipped items.
//
// Per kind a request goes: nothing pending -> pending (m_next*, name in m_load) -> shown (m_now*, display told).
// Requesting the shown id drops a pending one. Update serves m_load once per frame, in request order. Main thread
// only; the local reads answer on the main thread in a later frame.

#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/data/model/ReplyValue.h"
#include "game/model/cGM.h"

#include <string>
#include <vector>

namespace TavroEngine {
class Camera;
class GameObject;
} // namespace TavroEngine
namespace Tovrin1::Common {
class iCommonModel2;
}
namespace Tovrin1::Model {
class Bike;
class Costume;
class Weapon;
} // namespace Tovrin1::Model
class mbCommonModelBase;
class mbCommonModelBike;
class mbCommonModelChara;
class mbCommonModelDiorama;
class mbCommonModelWeapon;

enum class eCommonModel2 : int32_t { NONE = 0, DIORAMA = 1, WEAPON = 2, BIKE = 3, CHARA = 4 };

class mbCommonModel2 : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbCommonModel2, TavroEngine::ScriptBehaviour)
public:
    Obj<mbCommonModelDiorama> m_diorama;
    Obj<mbCommonModelWeapon> m_weapon;
    Obj<mbCommonModelBike> m_bike;
    Obj<mbCommonModelChara> m_chara;
    eCommonModel2 m_mode = eCommonModel2::NONE;
    Tovrin1::GM::eCharaId m_nowChara = Tovrin1::GM::eCharaId::None;
    Tovrin1::GM::eWeapon m_nowWeapon = Tovrin1::GM::eWeapon::None;
    Tovrin1::GM::eBike m_nowBike = Tovrin1::GM::eBike::None;
    Tovrin1::GM::eCharaId m_nextChara = Tovrin1::GM::eCharaId::None;
    Tovrin1::GM::eWeapon m_nextWeapon = Tovrin1::GM::eWeapon::None;
    Tovrin1::GM::eBike m_nextBike = Tovrin1::GM::eBike::None;
    // Run-time state, made on awake: bundle names requested and not yet served, and those served this frame.
    std::vector<std::string> m_load;
    std::vector<std::string> m_remove;
    int32_t DuelAssetBundlePrefixLength = 0;
    std::string m_nowWeaponIDStr, m_nowBikeIDStr, m_nowCharaIDStr;

    void setMode(eCommonModel2 mode);
    eCommonModel2 getMode() const { return m_mode; }

    void setChara(Tovrin1::GM::eCharaId id, bool clrPrev);
    void setWeapon(Tovrin1::GM::eWeapon id, bool clrPrev);
    void setBike(Tovrin1::GM::eBike id, bool clrPrev);
    // By database id: the decimal value, the first model for an empty or out-of-range text.
    void setChara(const std::string& CostumeId, bool clrPrev);
    void setWeapon(const std::string& WeaponId, bool clrPrev);
    void setBike(const std::string& BikeId, bool clrPrev);
    bool isLoading() const;

    void setEquipWeapon();
    void setEquipBike();
    void setEquipChara();

    Obj<TavroEngine::Camera> getLocalCamera();
    Obj<TavroEngine::GameObject> getLocalObj();
    Obj<TavroEngine::GameObject> getLocalRotObj();
    // The display of the current mode; null in NONE. Valid while that display lives.
    Tovrin1::Common::iCommonModel2* getScript();
    void setDioramaCameraTargetOffset(const TavroEngine::Vector3& offset);
    void setDioramaCameraSize(float size);

    // Answers of the local reads (null: no such row).
    virtual void onGetWeapon(const Tovrin1::Model::Weapon* data);
    virtual void onGetWeaponFailed();
    virtual void onGetBike(const Tovrin1::Model::Bike* data);
    virtual void onGetBikeFailed();
    virtual void onGetUserCostume(const Tovrin1::Model::Costume* data);
    virtual void onGetUserCostumeFailed();

private:
    void Awake();
    void Start();
    void Update();

    mbCommonModelBase* display(eCommonModel2 mode) const;
    void changeWeapon();
    void changeBike();
    void changeChara();
    void removeStrayShadows();
};

TAVRO_DECLARE_SCRIPT_TYPE(eCommonModel2)
