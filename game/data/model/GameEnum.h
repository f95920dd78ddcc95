#pragma once

#include <cstdint>

// The game's domain enumerations (all 32-bit); values are what the server sends and the database stores.
namespace GameEnum {
enum class Element : int32_t { None = 0, Fire, Thunder, Freeze, Water, Air, Earth, Gravity, Poison, Holy };
// The number of names Element declares (None included); counted from its last name, so a new element moves it.
inline constexpr int ElementCount = int(Element::Holy) + 1;
enum class Rarity : int32_t { None = 0, N, Np, R, Rp, Sr, Srp, Ssr, Ssrp };
enum class Item : int32_t {
    None = 0, Kor, Crystal, Costume, Orbium, Bike, Weapon, Consume, Icon, Material, Supporter, AchievementPoint
};
enum class IconBackground : int32_t {
    KorAndGem = 0, NormalRarity1, NormalRarity2, NormalRarity3, NormalRarity4, NormalRarity5, VeylStoneRank1,
    VeylStoneRank2, VeylStoneRank3, VeylStoneRank4, VeylStoneRank5, VeylStoneCrumbRank1, VeylStoneCrumbRank2,
    VeylStoneCrumbRank3, VeylStoneCrumbRank4, VeylStoneCrumbRank5
};
// The tutorial whose end "/update_tutorial_progress" reports.
enum class TutorialType : int32_t { Custom = 0, MissionSelect = 1 };
enum class MissionCategory : int32_t { Normal = 0, Dayly = 1, Event = 2, Raid = 3 };
enum class MissionTheme : int32_t { None = 0, Vostrel = 1 };
enum class ClearRank : int32_t { None = 0, C, B, A, S };
enum class MissionConditionType : int32_t { Enemy = 0, Boss, Escort, ClearTime, Range, Sweep, RaidBoss };
enum class RaidBossRewardState : int32_t { None = 0, NotReceive = 1, Received = 2 };
// What gems are spent on ("/use_crystal" purpose).
enum class Shop : int32_t {
    None = 0, ContinueMission, RecoverStamina, ExtendOrbium, ExtendWeaponMaterial, ExtendFriend, ChargeFeverGauge,
    ExtendWeapon, RecoverSupport, ExtendBike, ExtendMaterial
};
} // namespace GameEnum

namespace GameEnum {
enum class ItemUseType : int32_t {
    None = 0, MaterialGeneral, MaterialWeapon, MaterialBike, OrbiumMaterial, Custom, ConsumptionItem, VeylStone,
    VeylStoneCrumb
};
enum class MaterialType : int32_t {
    General = 0, AddEffect, Weapon, Bike, StrengthenMaterialTicket, WeaponStrengthenTicket, BikeStrengthenTicket,
    StrengthenTicket, WeaponOverLimitTicket, BikeOverLimitTicket, OverLimitTicket, OrbiumEvoutionTicket, Emberplume,
    DoubleUpTicket, RouletteTicket, VeylProbabilityUpTicket, VeylReleaseTool, SpecialRouletteTicket,
    SupporterRecoveryItem
};
enum class VeylCatalystType : int32_t { None = 0, VeylStone, VeylStoneCrumb, Orbium };
} // namespace GameEnum

namespace GameEnum {
enum class AchievementType : int32_t {
    None = 0, ClearMission, DefeatEnemy, DefeatBoss, JumpGimmick, SlidingGimmick, PeakburstCount, LimitBurstCount,
    DefeatEnemiesWithOneLimitBurst, ClearMissionWithNotUseOrbium, ClearMissionWithNoDamage, TotalDamage,
    ClearMissionWithAbsorbDeathblow, FinishBlowWithOrbium, FinishBlowWithPeakburst, FinishBlowWithLimitBurst,
    DefeatBossWithNotUsePeakburst, EvolveOrbium, StrengthenOrbium, StrengthenOrbiumToMaxLevel, CreateWeapon,
    StrengthenWeapon, StrengthenWeaponToMaxLevel, OverLimitWeapon, CreateBike, StrengthenBike,
    StrengthenBikeToMaxLevel, GetKor, RunningDistance, AchieveAll
};
} // namespace GameEnum

namespace GameEnum {
enum class AddEffectType : int32_t { Attack = 0, Speed, OrbiumSlot };
enum class OrbiumType : int32_t { Attack = 0, Recovery, Support, Experience, Debuff };
enum class SupporterSkillType : int32_t {
    None = 0, Unison, Attack, Defense, Magic, Kor, Experience, ArmorProtection, OrbiumExperience
};
enum class SupporterTalkState : int32_t { None = 0, TalkCan, TalkCannot, TalkResult, TalkAfter };
enum class VeylCompositionRank : int32_t { None = 0, RankF, RankE, RankD, RankC, RankB, RankA };
} // namespace GameEnum

namespace GameEnum {
enum class EventMenuType : int32_t {
    None = 0, EventMission_BossDefeat, Campaign_Normal, Campaign_Web, Campaign_Invite, EventMission_Ranking,
    EventMission_RankingResult, Campaign_VeylCompose, Campaign_CollaborationTicket
};
} // namespace GameEnum

namespace GameEnum {
enum class EnemyType : int32_t { None = 0, Normal, Boss, Gimmick };
enum class RouletteType : int32_t { Weapon = 0, Bike, Kor, Veyl };
// The kind of an event mission (its "category" column).
enum class EventCategory : int32_t { None = 0, Raid, Versus, Challenge, Dayly, Guerrilla };
} // namespace GameEnum

namespace GameEnum {
enum class ElementAttribute : int32_t { None = 0, Weak, Strong, Invalid, Absorption };
// 0 is no family; 1 to 6 are the six monster families (the server's numbering).
enum class EnemyCategory : int32_t { None = 0 };
} // namespace GameEnum

namespace GameEnum {
enum class OrbiumEffectType : int32_t {
    None = 0, Damage, Absorption, Heal, OrbiumStrengthen, DebuffParalysis, DebuffDark, DebuffAnger, DebuffSadness,
    DebuffSlience, DebuffMinimum
};
} // namespace GameEnum
