#pragma once

// The duel's built-in ability table (attack bonuses: name, type, value, ratio), read through an instance bound to
// one ability or by id, and the item record of the game model's anti-enemy item list. An id outside None..Max
// throws IndexOutOfRangeException. Any thread (the table is built once, on first use).

#include <cstdint>
#include <string>
#include <vector>

namespace Tovrin1::Duel {

enum class eAbility : int32_t { None = 0, AttackPlus5 = 1, AttackPlus15 = 2, Max = 3 };
enum class eAbilityType : int32_t { None = 0, AttackPlus = 1, Max = 2 };

struct cAbilityData {
    std::string Name;
    int32_t Type = 0;
    float Value = 0;
    float Ratio = 0;
};

class cAbilityDB {
public:
    explicit cAbilityDB(eAbility id) : m_ID(id) {}
    static const std::vector<cAbilityData>& s_Data();
    static std::string getName(eAbility id) { return row(id).Name; }
    static eAbilityType getType(eAbility id) { return eAbilityType(row(id).Type); }
    static float getValue(eAbility id) { return row(id).Value; }
    static float getRatio(eAbility id) { return row(id).Ratio; }
    std::string getName() const { return getName(m_ID); }
    eAbilityType getType() const { return getType(m_ID); }
    float getValue() const { return getValue(m_ID); }
    float getRatio() const { return getRatio(m_ID); }

    eAbility m_ID;

private:
    static const cAbilityData& row(eAbility id);
};

// One anti-enemy item: a boss item (icon kind 0), its icon id and its amount / 100.
class cItem {
public:
    bool isBoss() const { return m_isBoss; }
    void set_isBoss(bool value) { m_isBoss = value; }
    int32_t id() const { return m_id; }
    void set_id(int32_t value) { m_id = value; }
    float value() const { return m_value; }
    void set_value(float value) { m_value = value; }

private:
    bool m_isBoss = false;
    int32_t m_id = 0;
    float m_value = 0;
};

} // namespace Tovrin1::Duel
