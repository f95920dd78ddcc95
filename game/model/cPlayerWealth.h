#pragma once

// What the player owns, as far as the system layer asks: the current weapon with its orbium slots, and the user
// data singleton. The wealth holder is made by the game manager's service set-up (setup); the menus fill it from
// the player's records as they land. Main thread only.

#include "game/model/cGM.h"

#include "game/model/cSelectionList.h"
#include "game/model/eIconKinds.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Tovrin1::Model {
class Orbium;
class Supporter;
class SupporterSkill;
} // namespace Tovrin1::Model

namespace Tovrin1::GM {

// The marks an orbium or a weapon of the 2D-layer mode carries, one bit each.
enum class eOrbiumFlag : int32_t {
    New = 0,
    Equip = 1,
    Favorite = 2,
    JustAsSynthesisIngredient = 3,
    JustAsEvolutionIngredient = 4,
    Specific = 5,
};

class cOrbium {
public:
    cOrbium() = default;
    explicit cOrbium(int32_t id) : m_id(id) {}
    int32_t getID() const { return m_id; }
    // The orbium's id text, which the growth records of a mission name.
    const std::string& getStrId() const { return m_strId; }
    void setStrId(std::string id) { m_strId = std::move(id); }
    // The orbium's shown name (localised): its row's, else its kind's from the type table (the texts'
    // "Orbium_Name_<id>"), as an orbium made from its kind alone (a grant, a prize) has no row; empty when the texts
    // name neither.
    std::string getName() const;
    void setName(std::string name) { m_name = std::move(name); }
    int32_t serial() const { return m_serial; }
    // A kind at level 1 with the local orbium table's rarity, top level, HP and attack.
    void initialize(int32_t id, int32_t serial);
    // The player's own orbium: its kind (the row's OrbiumId, whose table growth gives HP and attack) at the row's
    // level, top level, experience, rarity and main element, with the row's skill values. The shown name is the
    // caller's: it needs the localisation.
    void initialize(const Tovrin1::Model::Orbium& row);
    // The skill values of the orbium's row (0 for an orbium made from its kind alone).
    int64_t getRecoveryTime() const { return m_recoveryTime; }
    int64_t getLimitPoint() const { return m_limitPoint; }
    int64_t getEffectValue() const { return m_effectValue; }
    int64_t getAttackElement(int32_t element) const {
        return element >= 0 && element < ElementCount ? m_attackElement[size_t(element)] : 0;
    }
    int64_t getProbability() const { return m_probability; }
    int64_t getDuration() const { return m_duration; }
    int64_t getValue2() const { return m_value2; }
    int64_t getValue3() const { return m_value3; }

    // The 2D-layer mode's growth: a level table shared by every kind (entry n - 1 is the total experience level n
    // needs), HP and attack rising linearly from the kind's level-1 values to its top-level values.
    static constexpr int32_t LEVEL_TABLE_SIZE = 40;
    static int64_t getLevelUpTotalExp(int32_t level);
    int32_t getRarity() const { return m_rarity; }
    int32_t getLevel() const { return m_level; }
    int32_t getMaxLevel() const { return m_maxLevel; }
    int64_t getExp() const { return m_exp; }
    int64_t getHp() const { return m_hp; }
    int64_t getAttack() const { return m_attack; }
    // The cost an orbium takes in a weapon and its element (a GameEnum.Element value, 0 none to 9 holy).
    int32_t getCost() const { return m_cost; }
    void setCost(int32_t cost) { m_cost = cost; }
    int32_t getElement() const { return m_element; }
    void setElement(int32_t element) { m_element = element; }
    int32_t getInitialHp() const { return m_initialHp; }
    int32_t getGrownHp() const { return m_grownHp; }
    int32_t getInitialAttack() const { return m_initialAttack; }
    int32_t getGrownAttack() const { return m_grownAttack; }
    // The HP or attack of this kind at `level` minus the orbium's current value.
    int64_t getGrowHp(int32_t level) const { return valueAt(m_initialHp, m_grownHp, level) - m_hp; }
    int64_t getGrowAttack(int32_t level) const { return valueAt(m_initialAttack, m_grownAttack, level) - m_attack; }
    // How many levels `exp` more experience would bring (stopping past the top level); the orbium is unchanged.
    int32_t checkLevelUp(int64_t exp) const;
    // Adds the experience and raises the level along the table (HP and attack follow); at the top level the
    // experience stays at the table's entry below it. 0 when the orbium was already at its top level.
    int32_t addExp(int32_t exp);
    bool checkFlag(eOrbiumFlag flag) const { return (m_flags >> uint32_t(flag) & 1u) != 0; }
    void setFlag(eOrbiumFlag flag, bool value) {
        m_flags = value ? m_flags | 1u << uint32_t(flag) : m_flags & ~(1u << uint32_t(flag));
    }

private:
    int64_t valueAt(int32_t initial, int32_t grown, int32_t level) const;
    void setLevel(int32_t level);

    int32_t m_id = 0;
    int32_t m_serial = 0;
    uint32_t m_flags = 0;
    std::string m_strId;
    std::string m_name;
    int32_t m_rarity = 1;
    int32_t m_cost = 0;
    int32_t m_element = 0;
    int32_t m_level = 1;
    int32_t m_maxLevel = 1;
    int64_t m_exp = 0;
    int64_t m_hp = 0;
    int64_t m_attack = 0;
    int32_t m_initialHp = 0, m_grownHp = 0, m_initialAttack = 0, m_grownAttack = 0;
    static constexpr int32_t ElementCount = 10;
    int64_t m_recoveryTime = 0, m_limitPoint = 0, m_effectValue = 0, m_probability = 0, m_duration = 0;
    int64_t m_value2 = 0, m_value3 = 0;
    std::array<int64_t, ElementCount> m_attackElement{};
};

class cWeapon {
public:
    // An empty weapon; initialize() makes it a weapon kind at level 1.
    cWeapon() = default;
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
    // The localisation key of the weapon's special attack's name (its row's peakburst name), empty when none.
    const std::string& getPeakburstNameKey() const { return m_peakburstNameKey; }
    void setPeakburstNameKey(std::string key) { m_peakburstNameKey = std::move(key); }
    // The special attack's pattern: 1, 2 and 3 choose the attack's level; anything else leaves the level to the
    // duel (the attacker's slot). The weapon's row names its special attack by a name key only, and no table maps
    // a key to a pattern, so the mission start sets none: the world holds the level-3 attack alone.
    int32_t getPeakburstPattern() const { return m_peakburstPattern; }
    void setPeakburstPattern(int32_t pattern) { m_peakburstPattern = pattern; }
    // The 2D-layer mode's weapon: a kind at level 1 with the local weapon table's attack, rarity and open pits;
    // serial grows with the order in which weapons were obtained.
    void initialize(int32_t id, int32_t serial);
    std::string getName() const { return NameOf(m_id); }
    int32_t getRarity() const { return m_rarity; }
    int64_t getAttack() const { return m_attack; }
    int32_t getSerial() const { return m_serial; }
    int32_t getLevel() const { return m_level; }
    int16_t getMaxLevel() const { return m_maxLevel; }
    float getOrbiumPower() const { return m_orbiumPower; }
    // One level up: the attack grows by the table's step from this level to the next; nothing at the maximum.
    void addLevel();
    void addAttack(int64_t at) { m_attack += at; }
    void addSpeed(float value) { m_speed += value; }
    void addOrbiumPower(float value) { m_orbiumPower += value; }
    int32_t getAvailablePitNumber() const { return m_availablePits; }
    // Pits 0 to n - 1 are open; no more than the weapon has pits, none below 0.
    void setAvailablePitNumber(int32_t n) {
        m_availablePits = n < 0 ? 0 : n > getMaxPitNumber() ? getMaxPitNumber() : n;
    }
    bool checkFlag(eOrbiumFlag flag) const { return (m_flags >> uint32_t(flag) & 1u) != 0; }
    void setFlag(eOrbiumFlag flag, bool value) {
        m_flags = value ? m_flags | 1u << uint32_t(flag) : m_flags & ~(1u << uint32_t(flag));
    }
    // The local weapon table: the attack of a kind at a level, its rarity (1 to 5), its top level and its open
    // pits (at most four). Unknown kinds read as kind 1.
    static int64_t TableAttack(int32_t id, int32_t level);
    static int32_t TableRarity(int32_t id);
    static int16_t TableMaxLevel(int32_t id);
    static int32_t TablePits(int32_t id);
    // How the slots pair up (an eOrbiumConnect value of the HUD: 0 none, 1 slots 0-1, 2 slots 2-3, 3 both) and
    // whether each pairing is open on this weapon.
    int32_t orbiumConnect = 0;
    bool connectA = true, connectB = true;
    int32_t getConnect() const { return orbiumConnect; }
    // The share a pit gives its orbium's power (0 or less: the pit shows no ratio); 0 outside the weapon.
    float getOrbiumRatio(int32_t pit) const {
        return pit < 0 || size_t(pit) >= m_ratios.size() ? 0.0f : m_ratios[size_t(pit)];
    }
    void setOrbiumRatio(int32_t pit, float ratio) {
        if (pit >= 0 && size_t(pit) < m_pits.size()) {
            m_ratios.resize(m_pits.size());
            m_ratios[size_t(pit)] = ratio;
        }
    }
    // The orbium in slot `pit`, or null (an empty slot or one outside the weapon).
    std::shared_ptr<cOrbium> getOrbium(int32_t pit) const;
    void setOrbium(int32_t pit, std::shared_ptr<cOrbium> orbium);

private:
    std::vector<std::shared_ptr<cOrbium>> m_pits;
    std::vector<float> m_ratios;
    int32_t m_id = 1;
    int32_t m_maxCombo = 1;
    float m_speed = 1.0f;
    std::string m_peakburstNameKey;
    int32_t m_peakburstPattern = 0;
    int32_t m_serial = 0;
    int32_t m_level = 1;
    int16_t m_maxLevel = 1;
    int32_t m_rarity = 1;
    int64_t m_attack = 0;
    float m_orbiumPower = 0.0f;
    int32_t m_availablePits = 0;
    uint32_t m_flags = 0;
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
    int32_t getNumber() const { return int32_t(m_Orbiums.size()); }
    // Null for an index outside the box.
    std::shared_ptr<cOrbium> getOrbium(int32_t index) const {
        return index < 0 || size_t(index) >= m_Orbiums.size() ? nullptr : m_Orbiums[size_t(index)];
    }
    // Removes that orbium (by identity); later entries move up. False for null or one not in the box.
    bool removeOrbium(const std::shared_ptr<cOrbium>& orbium) {
        for (auto it = m_Orbiums.begin(); orbium != nullptr && it != m_Orbiums.end(); ++it)
            if (*it == orbium) {
                m_Orbiums.erase(it);
                return true;
            }
        return false;
    }
    // Something came into the box that the player has not looked at yet (the older menu bar's "NEW" badge).
    bool NewSign = false;

private:
    std::vector<std::shared_ptr<cOrbium>> m_Orbiums;
};

// The player's materials, one entry per piece, with the ids ever obtained and the recipes ever used.
// The held ingredients, one entry per piece, as a selection list (add, remove, the list and its current entry).
class cIngredientBox : public Custom::cSelectionList<std::shared_ptr<cIngredient>> {
public:
    using cSelectionList::add;
    using cSelectionList::remove;
    void add(const std::shared_ptr<cIngredient>& ingredient) override {
        if (ingredient == nullptr)
            return;
        m_Gotten.insert(ingredient->getID());
        m_List.push_back(ingredient);
    }
    // num pieces of id (nothing for None or a count under one).
    void add(Tovrin1::Model::eIngredient id, int32_t num);
    const std::vector<std::shared_ptr<cIngredient>>& ingredients() const { return m_List; }
    bool isGotten(Tovrin1::Model::eIngredient id) const { return m_Gotten.count(int32_t(id)) != 0; }
    // Recipe ids (eWeaponRecipe values) that made a weapon once.
    bool isCreated(int32_t recipe) const { return m_Created.count(recipe) != 0; }
    void notifyCreated(int32_t recipe) { m_Created.insert(recipe); }
    int32_t getNumber(Tovrin1::Model::eIngredient id) const;
    // Takes num pieces; when fewer are held it takes what there is and logs an error, so a count never goes
    // below zero.
    void remove(Tovrin1::Model::eIngredient id, int32_t num);
    bool NewSign = false;

private:
    std::set<int32_t> m_Gotten;
    std::set<int32_t> m_Created;
};

// The weapons of the older screens' local model. The box's size (100) is what the screens call full; the
// storage holds up to CAPACITY so the debug item page can fill it past that.
class cWeaponBox {
public:
    static constexpr size_t CAPACITY = 1024;
    static constexpr int32_t SIZE = 100;
    // Stores the weapon itself; the first weapon of a kind never held before gets its New flag and sets the
    // box's NewSign. False (nothing added) for a null weapon or full storage.
    bool addWeapon(std::shared_ptr<cWeapon> weapon) {
        if (weapon == nullptr || m_Weapons.size() >= CAPACITY)
            return false;
        if (m_Obtained.insert(weapon->getID()).second) {
            weapon->setFlag(eOrbiumFlag::New, true);
            NewSign = true;
        }
        m_Weapons.push_back(std::move(weapon));
        return true;
    }
    const std::vector<std::shared_ptr<cWeapon>>& weapons() const { return m_Weapons; }
    bool isFull() const { return int32_t(m_Weapons.size()) >= SIZE; }
    int32_t getNumber() const { return int32_t(m_Weapons.size()); }
    std::shared_ptr<cWeapon> getWeapon(int32_t index) const {
        return index < 0 || size_t(index) >= m_Weapons.size() ? nullptr : m_Weapons[size_t(index)];
    }
    // The next serial for a weapon obtained now.
    int32_t nextSerial() { return ++m_LastSerial; }
    bool NewSign = false;

private:
    std::vector<std::shared_ptr<cWeapon>> m_Weapons;
    std::set<int32_t> m_Obtained;
    int32_t m_LastSerial = 0;
};

class cPlayerWealth {
public:
    static const std::shared_ptr<cPlayerWealth>& Instance() { return s_inst; }
    // A new, empty holder (the previous one is dropped). Loading, dropping and every equip below keep the battle
    // parameters' player model (`cBattleParam::player.ModelParam`) that of the equipment held, so a preload reads
    // it as it stands, before any mission as after a change in the menus.
    static void setup();
    static void remove();
    void equipChara(int32_t charaId);
    void equipBike(std::shared_ptr<cBike> bike);
    void equipWeapon(std::shared_ptr<cWeapon> weapon);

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

    // The player's gems and Kor as a signed-in session holds them. This layer knows no session, so the layer that
    // does installs the reader (Gui3DServicesInstall): it answers only while the game runs the title's road with a
    // record in hand, and then the getters give the record's figures; otherwise (the older screens' local road) they
    // give the values kept here.
    struct Record {
        int64_t crystal = 0, kor = 0;
    };
    static inline std::function<std::optional<Record>()> s_record;

    // The gems: the session's record while one answers, else those kept locally (the offline allowance, 999 at
    // first). The setter keeps the local value, always within 0 to 999; what a purchase adds shows at once wherever
    // the local value is read.
    int64_t crystal() const {
        const std::optional<Record> r = record();
        return r ? r->crystal : m_Crystal;
    }
    void set_crystal(int64_t value) { m_Crystal = value < 0 ? 0 : value > 999 ? 999 : value; }
    int64_t kor() const {
        const std::optional<Record> r = record();
        return r ? r->kor : m_Kor;
    }
    void set_kor(int64_t value) { m_Kor = value; }

    int64_t userId = 0;
    // What the older screens' status panel shows of the player (their own clamps are the panel's). The record
    // starts with test values, as the older screens run on the local model only.
    std::string name = "TestUser01";
    int32_t level = 0;
    int32_t stamina = 30;
    int32_t staminaMax = 60;

private:
    static std::optional<Record> record() { return s_record ? s_record() : std::nullopt; }

    int64_t m_Crystal = 999;
    int64_t m_Kor = 0;
};

} // namespace Tovrin1::GM
