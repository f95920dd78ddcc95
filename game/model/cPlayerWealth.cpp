#include "game/model/cPlayerWealth.h"

#include "engine/script/api/Debug.h"
#include "game/data/model/OrbiumRows.h"
#include "game/model/cBattleParam.h"
#include "game/uikit/Localization.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <limits>

namespace Tovrin1::GM {

std::shared_ptr<cOrbium> cWeapon::getOrbium(int32_t pit) const {
    if (pit < 0 || size_t(pit) >= m_pits.size())
        return nullptr;
    return m_pits[size_t(pit)];
}

void cWeapon::setOrbium(int32_t pit, std::shared_ptr<cOrbium> orbium) {
    if (pit >= 0 && size_t(pit) < m_pits.size())
        m_pits[size_t(pit)] = std::move(orbium);
}

namespace {
void KeepPlayerModel(const cPlayerWealth* wealth) {
    // Only the holder in use is the player's equipment.
    if (wealth == cPlayerWealth::Instance().get())
        cBattleParam::instance()->setupPlayerModel();
}
} // namespace

void cPlayerWealth::setup() {
    s_inst = std::make_shared<cPlayerWealth>();
    KeepPlayerModel(s_inst.get());
}

void cPlayerWealth::remove() {
    s_inst = nullptr;
    KeepPlayerModel(nullptr);
}

void cPlayerWealth::equipChara(int32_t charaId) {
    CurrentCharaID = charaId;
    KeepPlayerModel(this);
}

void cPlayerWealth::equipBike(std::shared_ptr<cBike> bike) {
    CurrentBike = std::move(bike);
    KeepPlayerModel(this);
}

void cPlayerWealth::equipWeapon(std::shared_ptr<cWeapon> weapon) {
    CurrentWeapon = std::move(weapon);
    KeepPlayerModel(this);
}

const std::shared_ptr<cUserData>& cUserData::instance() {
    static const std::shared_ptr<cUserData> s_inst = std::make_shared<cUserData>();
    return s_inst;
}

} // namespace Tovrin1::GM

namespace Tovrin1::GM {

std::string cWeapon::NameOf(int32_t id) {
    const int32_t v = id < 0 ? 0 : id;
    char text[16];
    std::snprintf(text, sizeof text, "w%03d%03d", (v / 1000 + 1) % 1000, v % 1000);
    return text;
}

} // namespace Tovrin1::GM

namespace Tovrin1::GM {

// The local weapon table: five kinds to a rarity step, attack rising with rarity and level.
int32_t cWeapon::TableRarity(int32_t id) {
    const int32_t v = id < 1 || id >= int32_t(eWeapon::Max) ? 1 : id;
    const int32_t r = 1 + (v - 1) / 5;
    return r > 5 ? 5 : r;
}

int16_t cWeapon::TableMaxLevel(int32_t id) {
    return int16_t(10 + 5 * TableRarity(id));
}

int32_t cWeapon::TablePits(int32_t id) {
    const int32_t r = TableRarity(id);
    return r > 4 ? 4 : r;
}

int64_t cWeapon::TableAttack(int32_t id, int32_t level) {
    const int32_t maxLevel = TableMaxLevel(id);
    const int32_t l = level < 1 ? 1 : level > maxLevel ? maxLevel : level;
    const int64_t r = TableRarity(id);
    return 100 * r + (8 + 4 * r) * int64_t(l - 1);
}

void cWeapon::initialize(int32_t id, int32_t serial) {
    m_id = id;
    m_serial = serial;
    m_level = 1;
    m_rarity = TableRarity(id);
    m_maxLevel = TableMaxLevel(id);
    m_attack = TableAttack(id, 1);
    m_availablePits = TablePits(id);
    if (m_pits.size() < size_t(m_availablePits))
        m_pits.resize(size_t(m_availablePits));
}

void cWeapon::addLevel() {
    if (m_level >= m_maxLevel)
        return;
    m_attack += TableAttack(m_id, m_level + 1) - TableAttack(m_id, m_level);
    ++m_level;
}

void cIngredientBox::add(Tovrin1::Model::eIngredient id, int32_t num) {
    if (id == Tovrin1::Model::eIngredient::None)
        return;
    for (int32_t i = 0; i < num; ++i) {
        auto piece = std::make_shared<cIngredient>();
        piece->initialize(int32_t(id));
        add(std::move(piece));
    }
}

int32_t cIngredientBox::getNumber(Tovrin1::Model::eIngredient id) const {
    int32_t n = 0;
    for (const auto& piece : m_List)
        n += piece->getID() == int32_t(id) ? 1 : 0;
    return n;
}

void cIngredientBox::remove(Tovrin1::Model::eIngredient id, int32_t num) {
    if (num <= 0)
        return;
    const int32_t held = getNumber(id);
    if (held < num)
        TavroEngine::Debug::LogError(("cIngredientBox: " + std::to_string(num) + " of ingredient " +
                                      std::to_string(int32_t(id)) + " asked, " + std::to_string(held) + " held")
                                         .c_str());
    int32_t left = num;
    // Pieces go from the newest, so the older ones keep their place in the list.
    for (size_t i = m_List.size(); i > 0 && left > 0; --i)
        if (m_List[i - 1]->getID() == int32_t(id)) {
            m_List.erase(m_List.begin() + std::ptrdiff_t(i - 1));
            --left;
        }
}

} // namespace Tovrin1::GM

namespace Tovrin1::GM {

// The local orbium table: rarity steps through 1 to 5 with the kind, the top level grows with rarity, HP and attack
// at level 1 vary a little by kind and reach five times that at the top level. Level n needs 50 n (n - 1) in all.
int64_t cOrbium::getLevelUpTotalExp(int32_t level) {
    if (level < 1 || level > LEVEL_TABLE_SIZE)
        return 0;
    return 50 * int64_t(level) * int64_t(level - 1);
}

void cOrbium::initialize(int32_t id, int32_t serial) {
    m_id = id;
    m_serial = serial;
    const int32_t v = id < 1 ? 1 : id;
    m_rarity = 1 + (v - 1) % 5;
    m_maxLevel = 10 + 5 * m_rarity;
    m_cost = 2 * m_rarity + v % 3;
    m_element = v % 10;
    // Kinds above 100 exist only to be used up in a synthesis.
    setFlag(eOrbiumFlag::JustAsSynthesisIngredient, v > 100);
    m_initialHp = 80 + 5 * (v % 5);
    m_grownHp = 5 * m_initialHp;
    m_initialAttack = 20 + 2 * (v % 7);
    m_grownAttack = 5 * m_initialAttack;
    m_exp = 0;
    setLevel(1);
}

std::string cOrbium::getName() const {
    if (!m_name.empty())
        return m_name;
    // Read when asked: an orbium may be made (a debug grant at boot) before the texts are loaded.
    const System::String key = System::String::FromUTF8("Orbium_Name_" + std::to_string(m_id));
    return Localization::Exists(key) ? Localization::Get(key).ToUTF8() : std::string();
}

void cOrbium::initialize(const Tovrin1::Model::Orbium& row) {
    int32_t kind = 0;
    if (row.OrbiumId)
        std::from_chars(row.OrbiumId->data(), row.OrbiumId->data() + row.OrbiumId->size(), kind);
    initialize(kind, 0);
    if (row.Id)
        m_strId = *row.Id;
    // The row's own growth stands over the kind's table; a row without a top level (or rarity) keeps the table's,
    // since a top level of 0 would leave the orbium unable to grow.
    if (row.MaxLevel >= 1)
        m_maxLevel = int32_t(std::min<int64_t>(row.MaxLevel, std::numeric_limits<int32_t>::max()));
    if (row.Rarity != GameEnum::Rarity::None)
        m_rarity = int32_t(row.Rarity);
    m_element = int32_t(row.Element());
    m_exp = row.Exp;
    setLevel(int32_t(std::clamp<int64_t>(row.Level, 1, std::numeric_limits<int32_t>::max())));
    m_recoveryTime = row.RecoveryTime;
    m_limitPoint = row.LimitPoint;
    m_effectValue = row.EffectValue();
    for (int32_t i = 0; i < ElementCount; ++i)
        m_attackElement[size_t(i)] = row.AttackElement[i];
    m_probability = row.Probability;
    m_duration = row.Duration;
    m_value2 = row.Value2;
    m_value3 = row.Value3;
}

int64_t cOrbium::valueAt(int32_t initial, int32_t grown, int32_t level) const {
    if (m_maxLevel < 2)
        return initial;
    return int64_t(initial) + (int64_t(grown) - initial) * int64_t(level - 1) / int64_t(m_maxLevel - 1);
}

void cOrbium::setLevel(int32_t level) {
    m_level = level;
    m_hp = valueAt(m_initialHp, m_grownHp, level);
    m_attack = valueAt(m_initialAttack, m_grownAttack, level);
}

int32_t cOrbium::checkLevelUp(int64_t exp) const {
    if (m_level > m_maxLevel)
        return 0;
    const int64_t total = m_exp + exp;
    int32_t count = 0;
    // The entry at index level + count is what level + count + 1 needs; the count stops at the top level, so a
    // forecast never goes past it.
    while (m_level + count < m_maxLevel && m_level + count < LEVEL_TABLE_SIZE &&
           total > getLevelUpTotalExp(m_level + count + 1))
        ++count;
    return count;
}

int32_t cOrbium::addExp(int32_t exp) {
    m_exp += exp;
    if (m_level >= m_maxLevel)
        return 0;
    while (m_level < m_maxLevel && m_level < LEVEL_TABLE_SIZE && getLevelUpTotalExp(m_level + 1) < m_exp)
        setLevel(m_level + 1);
    if (m_level >= m_maxLevel)
        m_exp = getLevelUpTotalExp(m_level);
    return m_level;
}

} // namespace Tovrin1::GM
