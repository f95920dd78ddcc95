#pragma once

// What the player owns, as far as the system layer asks: the current weapon with its orbium slots, and the user
// data singleton. The wealth holder is made by the game manager's service set-up (setup); the menus fill it from
// the player's records as they land. Main thread only.

#include "game/model/cGM.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tovrin1::Model {
class Supporter;
class SupporterSkill;
} // namespace Tovrin1::Model

namespace Tovrin1::GM {

class cOrbium {
public:
    cOrbium() = default;
    explicit cOrbium(int32_t id) : m_id(id) {}
    int32_t getID() const { return m_id; }
    // The orbium's id text, which the growth records of a mission name.
    const std::string& getStrId() const { return m_strId; }
    void setStrId(std::string id) { m_strId = std::move(id); }
    // The orbium's shown name (localised; empty when its row names none).
    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    int32_t serial() const { return m_serial; }
    void initialize(int32_t id, int32_t serial) {
        m_id = id;
        m_serial = serial;
    }

private:
    int32_t m_id = 0;
    int32_t m_serial = 0;
    std::string m_strId;
    std::string m_name;
};

class cWeapon {
public:
    explicit cWeapon(int32_t pitCount, int32_t id = 1, int32_t maxCombo = 1, float speed = 1.0f)
        : m_pits(size_t(pitCount < 0 ? 0 : pitCount)), m_id(id), m_maxCombo(maxCombo), m_speed(speed) {}
    // The weapon kind (an eWeapon value), its longest combo and its attack speed.
    int32_t getID() const { return m_id; }
    int32_t getMaxCombo() const { return m_maxCombo; }
    float getSpeed() const { return m_speed; }
    // The name of a weapon kind: "w" + the series in three digits + the number in three digits; kind 1 is
    // "w001001", kinds run 1000 to a series.
    static std::string NameOf(int32_t id);
    // The model of a weapon row (its WeaponId as a decimal value); the first weapon for a missing row or id.
    template <class Row> static eWeapon wep2ID(const Row* data) {
        return data != nullptr ? cGM::intParse(data->WeaponId, eWeapon(1)) : eWeapon(1);
    }
    int32_t getMaxPitNumber() const { return int32_t(m_pits.size()); }
    // How the slots pair up (an eOrbiumConnect value of the HUD: 0 none, 1 slots 0-1, 2 slots 2-3, 3 both) and
    // whether each pairing is open on this weapon.
    int32_t orbiumConnect = 0;
    bool connectA = true, connectB = true;
    // The orbium in slot `pit`, or null (an empty slot or one outside the weapon).
    std::shared_ptr<cOrbium> getOrbium(int32_t pit) const;
    void setOrbium(int32_t pit, std::shared_ptr<cOrbium> orbium);

private:
    std::vector<std::shared_ptr<cOrbium>> m_pits;
    int32_t m_id = 1;
    int32_t m_maxCombo = 1;
    float m_speed = 1.0f;
};

// The player's bike: its id (an eBike value).
class cBike {
public:
    explicit cBike(int32_t id) : m_id(id) {}
    // The model of a bike row (its BikeId as a decimal value); the first bike for a missing row or id.
    template <class Row> static eBike bike2ID(const Row* data) {
        return data != nullptr ? cGM::intParse(data->BikeId, eBike(1)) : eBike(1);
    }
    int32_t getID() const { return m_id; }

private:
    int32_t m_id;
};

// A battle-side ingredient: its id.
class cIngredient {
public:
    void initialize(int32_t id) { m_id = id; }
    int32_t getID() const { return m_id; }

private:
    int32_t m_id = 0;
};

// The orbiums and ingredients the player got in this run (the roulette's prizes), one entry per piece.
class cOrbiumBox {
public:
    // The most orbiums the box holds.
    static constexpr size_t CAPACITY = 1024;
    // False (nothing added) for a null orbium or a full box.
    bool addOrbium(std::shared_ptr<cOrbium> orbium) {
        if (orbium == nullptr || m_Orbiums.size() >= CAPACITY)
            return false;
        m_Orbiums.push_back(std::move(orbium));
        return true;
    }
    const std::vector<std::shared_ptr<cOrbium>>& orbiums() const { return m_Orbiums; }
    // Something came into the box that the player has not looked at yet (the older menu bar's "NEW" badge).
    bool NewSign = false;

private:
    std::vector<std::shared_ptr<cOrbium>> m_Orbiums;
};

class cIngredientBox {
public:
    void add(std::shared_ptr<cIngredient> ingredient) {
        if (ingredient != nullptr)
            m_Ingredients.push_back(std::move(ingredient));
    }
    const std::vector<std::shared_ptr<cIngredient>>& ingredients() const { return m_Ingredients; }
    bool NewSign = false;

private:
    std::vector<std::shared_ptr<cIngredient>> m_Ingredients;
};

// The weapons of the older screens' local model.
class cWeaponBox {
public:
    static constexpr size_t CAPACITY = 1024;
    // False (nothing added) for a null weapon or a full box.
    bool addWeapon(std::shared_ptr<cWeapon> weapon) {
        if (weapon == nullptr || m_Weapons.size() >= CAPACITY)
            return false;
        m_Weapons.push_back(std::move(weapon));
        return true;
    }
    const std::vector<std::shared_ptr<cWeapon>>& weapons() const { return m_Weapons; }
    bool NewSign = false;

private:
    std::vector<std::shared_ptr<cWeapon>> m_Weapons;
};

class cPlayerWealth {
public:
    static const std::shared_ptr<cPlayerWealth>& Instance() { return s_inst; }
    // A new, empty holder (the previous one is dropped).
    static void setup() { s_inst = std::make_shared<cPlayerWealth>(); }
    static void remove() { s_inst = nullptr; }

    std::shared_ptr<cWeapon> CurrentWeapon;
    std::shared_ptr<cBike> CurrentBike;
    // The supporter taken into the mission (null: none) and its skill rows; the costume's character id.
    void setSupporter(std::shared_ptr<const Tovrin1::Model::Supporter> supporter) { Supporter = std::move(supporter); }
    void setSupportSkill(std::vector<std::shared_ptr<const Tovrin1::Model::SupporterSkill>> list) {
        SupportSkill = std::move(list);
    }
    std::shared_ptr<const Tovrin1::Model::Supporter> Supporter;
    std::vector<std::shared_ptr<const Tovrin1::Model::SupporterSkill>> SupportSkill;
    int32_t CurrentCharaID = 1;
    cOrbiumBox OrbiumBox;
    cIngredientBox IngredientBox;
    cWeaponBox WeaponBox;

private:
    static inline std::shared_ptr<cPlayerWealth> s_inst;
};

class cUserData {
public:
    static const std::shared_ptr<cUserData>& instance();

    // The gems kept locally (the offline allowance, 999 at first): always within 0 to 999. The screens read the
    // player's record instead when the game runs the title's road (the caller decides; this layer knows no record).
    int64_t crystal() const { return m_Crystal; }
    void set_crystal(int64_t value) { m_Crystal = value < 0 ? 0 : value > 999 ? 999 : value; }
    int64_t kor() const { return m_Kor; }
    void set_kor(int64_t value) { m_Kor = value; }

    int64_t userId = 0;
    // What the older screens' status panel shows of the player (their own clamps are the panel's). The record
    // starts with test values, as the older screens run on the local model only.
    std::string name = "TestUser01";
    int32_t level = 0;
    int32_t stamina = 30;
    int32_t staminaMax = 60;

private:
    int64_t m_Crystal = 999;
    int64_t m_Kor = 0;
};

} // namespace Tovrin1::GM
