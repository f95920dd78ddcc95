/*
 * Declares one callback interface per local read, so that a screen receives each reply as a named
 * call. Two shapes are used: some reads nest an IEventListener that pairs a success operation with
 * a Failed one, the others are a plain interface with the success operation alone. Lists arrive by
 * value, so the receiver may keep or move them. Operation names differ from read to read, which
 * lets one screen implement several interfaces side by side.
 */
#pragma once

// The listener interfaces of the request facade's local reads, for screens that take the replies as named
// operations. The facade itself delivers a local read to a callback; a screen implements these operations and has
// its callbacks call them, holding the screen by handle so that a reply after the screen is gone calls nothing.
// Main thread only (the replies arrive there).

#include <optional>
#include <vector>

namespace Tovrin1::Model {
// Forward declarations are enough for the signatures below, even where std::optional or
// std::vector is taken by value, because nothing here defines or calls an operation. A source that
// does either needs the model's full definition.
class Item;
class Orbium;
class Weapon;
class Bike;
class ClearCondition;
class Boss;
class Enemy;
class SupporterSkill;
class Reward;
class Mission;
class RunningRaid;
class RescueRaid;
class EndRaid;
class UnlockBike;
class UnlockWeapon;
} // namespace Tovrin1::Model

namespace Tovrin1::Network {

class GetItemListener {
public:
    class IEventListener {
    public:
        virtual ~IEventListener() = default;
        // An absent item and a failed read are separate outcomes: the first comes here as an empty
        // optional, the second goes to onGetItemFailed without data.
        virtual void onGetItem(std::optional<Tovrin1::Model::Item> item) = 0;
        virtual void onGetItemFailed() = 0;
    };
};

// Success is the only operation in this shape, so a screen that must react to a failed read has to
// do it in the callback it gives the facade.
class IGetOrbiumListListener {
public:
    virtual ~IGetOrbiumListListener() = default;
    virtual void onGetOrbiumList(std::vector<Tovrin1::Model::Orbium> list) = 0;
};

class GetWeaponListListener {
public:
    class IEventListener {
    public:
        virtual ~IEventListener() = default;
        virtual void onGetWeaponList(std::vector<Tovrin1::Model::Weapon> list) = 0;
        virtual void onGetWeaponListFailed() = 0;
    };
};

class GetBikeListListener {
public:
    class IEventListener {
    public:
        virtual ~IEventListener() = default;
        virtual void onGetBikeList(std::vector<Tovrin1::Model::Bike> list) = 0;
        virtual void onGetBikeListFailed() = 0;
    };
};

class GetUnlockBikeListListener {
public:
    class IEventListener {
    public:
        virtual ~IEventListener() = default;
        virtual void onGetUnlockBikeList(std::vector<Tovrin1::Model::UnlockBike> list) = 0;
        virtual void onGetUnlockBikeListFailed() = 0;
    };
};

class GetUnlockWeaponListListener {
public:
    class IEventListener {
    public:
        virtual ~IEventListener() = default;
        virtual void onGetUnlockWeaponList(std::vector<Tovrin1::Model::UnlockWeapon> list) = 0;
        virtual void onGetUnlockWeaponListFailed() = 0;
    };
};

class IGetClearConditionListener {
public:
    virtual ~IGetClearConditionListener() = default;
    virtual void onGetClearConditionList(std::vector<Tovrin1::Model::ClearCondition> list) = 0;
};

class IGetClearRewardListener {
public:
    virtual ~IGetClearRewardListener() = default;
    virtual void onGetClearRewardList(std::vector<Tovrin1::Model::Reward> list) = 0;
};

// Same element type as IGetClearRewardListener; only the operation's name tells the two lists
// apart, so a screen that shows both can implement both.
class IGetFirstRankRewardListener {
public:
    virtual ~IGetFirstRankRewardListener() = default;
    virtual void onGetFirstRankRewardList(std::vector<Tovrin1::Model::Reward> list) = 0;
};

// The reply is a pointer and not a value, so the screen is given no ownership and should copy what
// it needs beyond the call.
class IGetMissionListener {
public:
    virtual ~IGetMissionListener() = default;
    // The mission's row, or null when the table has none.
    virtual void onGetMission(const Tovrin1::Model::Mission* mission) = 0;
};

class IGetRunningRaidListListener {
public:
    virtual ~IGetRunningRaidListListener() = default;
    virtual void onGetRunningRaidList(std::vector<Tovrin1::Model::RunningRaid> list) = 0;
};

class IGetRescueRaidListListener {
public:
    virtual ~IGetRescueRaidListListener() = default;
    virtual void onGetRescueRaidList(std::vector<Tovrin1::Model::RescueRaid> list) = 0;
};

class IGetEndRaidListListener {
public:
    virtual ~IGetEndRaidListListener() = default;
    virtual void onGetEndRaidList(std::vector<Tovrin1::Model::EndRaid> list) = 0;
};

class IGetMissionBossListListener {
public:
    virtual ~IGetMissionBossListListener() = default;
    virtual void onGetMissionBossList(std::vector<Tovrin1::Model::Boss> list) = 0;
};

class IGetMissionEnemyListListener {
public:
    virtual ~IGetMissionEnemyListListener() = default;
    virtual void onGetMissionEnemyList(std::vector<Tovrin1::Model::Enemy> list) = 0;
};

class GetSupporterSkillListListener {
public:
    class IEventListener {
    public:
        virtual ~IEventListener() = default;
        virtual void onGetSupporterSkillList(std::vector<Tovrin1::Model::SupporterSkill> list) = 0;
        virtual void onGetSupporterSkillListFailed() = 0;
    };
};

} // namespace Tovrin1::Network
