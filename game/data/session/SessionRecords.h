#pragma once

// Small records the session store holds beside the player record: the server clock (TimeNow), the battle damage
// coefficients, a peakburst setting, a customisation target and another player's profile. Built from reply maps;
// main thread only.

#include "game/data/model/GameEnum.h"
#include "game/data/model/ReplyValue.h"
#include "game/data/session/User.h"
#include "platform/runtime/DateTime.h"

#include <memory>
#include <optional>
#include <string>

namespace GameEnum {
enum class CustomExecuteType : int32_t {
    None = 0,
    Create,
    Strengthen,
    Decomposition,
    OverLimit,
    Evolve,
    VeylComposition
};
} // namespace GameEnum

// The server clock of one reply: its server time plus the time elapsed since it was set.
class TimeNow {
public:
    TimeNow() = default;
    explicit TimeNow(const std::string& serverTime);

    System::DateTime ServerTime() const { return serverDateTime; }
    void set_ServerTime(const System::DateTime& value);
    // The current server time (the zero date-time stays zero).
    System::DateTime DateTimeNow() const;
    // "yyyy/MM/dd HH-mm-ss" of the server time as set.
    std::string ServerTimeString() const;

    System::DateTime serverDateTime;
    // The stopwatch restarted with every set: the engine's real clock (seconds) at that moment. It is the clock the
    // frames run on, so a headless run's virtual clock moves the server time with its frames, not with the machine.
    std::optional<double> differenceTime;
};

class DamageCoefficient {
public:
    DamageCoefficient() = default;
    explicit DamageCoefficient(const ReplyMap& dic);
    float ElementNormal = 0, ElementWeak = 0, ElementResist = 0, ElementInvalid = 0, ElementAbsorb = 0,
          AntiEnemyCategoryElementMagnification = 0, SpeedBonusLow = 0, SpeedBonusMedium = 0, SpeedBonusHigh = 0,
          WallAttack = 0, QuickTimeEventPerfect = 0, QuickTimeEventGood = 0, QuickTimeEventGuard = 0,
          AttackCountBonus = 0;
};

class Peakburst {
public:
    Peakburst() = default;
    explicit Peakburst(const ReplyMap& dic);
    NString PeakburstName;
    int64_t PeakburstLevel1 = 0;
};

class CustomEquipment {
public:
    CustomEquipment() = default;
    explicit CustomEquipment(const ReplyMap& dic);
    GameEnum::Item ItemType = GameEnum::Item::None;
    NString Id;
    GameEnum::CustomExecuteType CustomType = GameEnum::CustomExecuteType::None;
    bool KorShortage = false;
};

// Another player as the user search returns it; not the local-table row Tovrin1::Model::OtherUser of friends.
class OtherUser {
public:
    OtherUser() = default;
    explicit OtherUser(const ReplyMap& response);
    NString UserId, Name;
    int32_t Level = 0;
    NString Description;
    System::DateTime LastLogin;
    std::shared_ptr<UserIconData> UserIcon;
};
