/*
 * Plays the scripted stretches of a duel: the introduction, each exchange of attacks and the
 * closing scenes. Every phase starts clips by label on the shared camera, rigs and effects, then
 * mostly waits for the camera to stop. The phases talk to each other through shared state in
 * Common: CalcData holds the current exchange and Result its outcome. The battle demo's end()
 * decides Result, so it has to run before getNextPhase(), which picks the successor from it. The
 * result phase then moves Result on itself, which gives a lost or completed mission a second,
 * looping scene before Finalize.
 */
#include "game/duel/cDuelPhases.h"

#include "engine/core/log/Log.h"
#include "engine/gui/api/GUIStyleScripting.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "game/data/util/Logger.h"
#include "game/duel/Common.h"
#include "game/duel/cCalcData.h"
#include "game/duel/cDuelPrefabUnion.h"
#include "game/duel/mbDuelCamera.h"
#include "game/duel/mbDuelDemoParameter.h"
#include "game/duel/mbDuelEffectManager.h"
#include "game/duel/mbDuelMode.h"
#include "game/duel/mbDuelMotionSet.h"
#include "game/duel/mbDuelDemoDebugger.h"
#include "game/duel/mbDuelRoadCreator.h"
#include "game/duel/mbQuickTimeEvent.h"
#include "game/chase/hud/cHpGaugePanel.h"
#include "game/chase/hud/mbActionPanel.h"
#include "game/chase/runtime/cRareDropParam.h"
#include "game/chase/stage/eStageParamKind.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/uikit/Localization.h"
#include "game/gui3d/parts/cSkipIcon.h"
#include "game/mission/cMissionEndBridge.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cLayout.h"
#include "engine/gui/api/GUI.h"
#include <cstdio>
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleDamage.h"
#include "game/model/cDuelBossDB.h"
#include "game/model/cBattleDuelParam.h"
#include "game/model/cBattleParam.h"
#include "game/model/cPlayerWealth.h"
#include "game/sys/cBgm.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cPauseManager.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Duel {

TAVRO_REGISTER_SCRIPT_CLASS(cPhaseBattleDemo, "Tovrin1.Duel", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cPhaseMissionStart, "Tovrin1.Duel", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cPhaseResult, "Tovrin1.Duel", "Tovrin1.dll") {}

using Tovrin1::GM::cBattleDuelParam;
using Tovrin1::Sys::cScreen;

namespace phases {

// A duel may have no supporter, and a battler may have no game object; both cases are ignored
// here, so callers pass Common's battlers without checking.
void SetActive(const Ref<cBattler>& battler, bool active) {
    if (battler != nullptr && battler->getGameObject() != nullptr)
        battler->getGameObject()->SetActive(active);
}

void Play(const Ref<cBattler>& battler, const std::string& label) {
    if (battler != nullptr)
        battler->playAnimationExtension(label);
}

void PlayCamera(const std::string& label) {
    if (Common::DuelCamera != nullptr)
        Common::DuelCamera->playAnimationExtension(label);
}

void PlayEffects(const std::string& label) {
    if (Common::EffectManager != nullptr)
        Common::EffectManager->playAnimationExtension(label);
}

// A missing camera counts as a camera that has stopped, so phases that wait for the clip's end
// finish instead of hanging.
bool CameraPlaying() {
    return Common::DuelCamera != nullptr && Common::DuelCamera->isPlaying();
}

// Camera, player, enemy and effects play the label (an escort scene's effects are the plain scene's); then the
// player and enemy are shown as asked and the supporter is hidden.
void PlayDemo(eDemoLabel label, bool player_show, bool enemy_show) {
    Common::playDemo(label, player_show, enemy_show);
}

bool EnemyIsVip() {
    return Common::Enemy != nullptr && Common::Enemy->isVip();
}

// The presence of the debugger object is the switch. With it the phases skip the chase preload and
// the supporter's follow-up, and write results straight into the defender's HP.
bool Debugging() {
    return Common::Debugger != nullptr;
}

// The chase HUD's caption panel with the localised text of `key`, centred at (426.5, y); none when the key has no
// text of its own (the localisation gives the key back).
Obj<GameObject> MakeCaption(const std::string& key, const std::vector<int32_t>& elements, float y) {
    if (key.empty())
        return nullptr;
    const System::String k = System::String::FromUTF8(key);
    const System::String text = Localization::Get(k);
    if (text == k)
        return nullptr;
    const Obj<GameObject> panel = Tovrin1::Chase::mbActionPanel::create(text, elements);
    PrintfConsoleTrace("cPhaseBattleDemo: the attack's caption \"%s\"\n", text.ToUTF8().c_str());
    if (panel != nullptr)
        Tovrin1::Sys::cLayout::SetPosition(panel->transform(), Tovrin1::Sys::eLayout::CENTER, 426.5f, y, -220);
    return panel;
}

// The enemy whose special the caption names: the duel has one enemy rig, which stands for the mission's boss (the
// boss its start drew, cMissionStartBridge), so a boss's special is named after that boss ("Peakburst_e003001"), not
// after the rig every boss shares; the rig's own id outside a boss's duel.
std::string StandsFor(const cDuelPrefabUnion& acting) {
    const std::shared_ptr<Tovrin1::GM::cBattleParam>& battle = Tovrin1::GM::cBattleParam::instance();
    if (battle != nullptr && Tovrin1::GM::cDuelBossDB::IsBoss(battle->duelBoss))
        return std::string(Tovrin1::Model::ToString(battle->duelBoss));
    return KeyName(acting.getEnemyID());
}

// The handle is passed by reference and cleared after the destroy, so a second call does nothing
// and a later null test on the caption tells the truth.
void DropCaption(Obj<GameObject>& caption) {
    if (caption != nullptr)
        TavroEngine::Object::Destroy(caption);
    caption = nullptr;
}

// The skip icon of a scripted phase, none while the 2D interface is held back.
Ref<Tovrin1::Common::cSkipIcon> MakeSkip() {
    // Callers keep the null they get here: SkipPressed and DropSkip both accept it, and the phase
    // then simply can't be skipped by the player.
    if (Common::isGuiDeterrence())
        return nullptr;
    return MakeRef<Tovrin1::Common::cSkipIcon>(Tovrin1::Sys::eLayout::RIGHT, TavroEngine::Vector3(775, 592, -100));
}

void DropSkip(Ref<Tovrin1::Common::cSkipIcon>& skip) {
    if (skip != nullptr)
        skip->Destroy();
    skip = nullptr;
}

bool SkipPressed(const Ref<Tovrin1::Common::cSkipIcon>& skip) {
    return skip != nullptr && skip->isClicked();
}

// The phase's time under the debugger.
void DebugTime(float time) {
    if (!Debugging() || Common::isGuiDeterrence())
        return;
    char text[32];
    std::snprintf(text, sizeof text, "%.4fsec", double(time));
    const Ref<TavroEngine::GUIStyle> style = DebugTimeStyle(TavroEngine::GUI::skin());
    TavroEngine::GUI::Label(TavroEngine::Rect(4, 616, 128, 24), System::String::FromUTF8(text), style.Get());
}

} // namespace phases

Ref<TavroEngine::GUIStyle> DebugTimeStyle(const Obj<TavroEngine::GUISkin>& skin) {
    // The size and alignment below are set on a new style object built from the skin's label;
    // without a skin it starts from the default style.
    auto style =
        skin != nullptr ? MakeRef<TavroEngine::GUIStyle>(skin->label().Get()) : MakeRef<TavroEngine::GUIStyle>();
    style->set_fontSize(16);
    style->native().m_Alignment = kUpperLeft;
    return style;
}

// ---- battle demo ----

void cPhaseBattleDemo::start() {
    const Ref<cCalcData>& record = Common::CalcData;
    const Ref<cDuelPrefabUnion> attackerUnion = record->Attacker->getUnion();
    const Ref<cDuelPrefabUnion> defenderUnion = record->Defender->getUnion();
    const bool supporterAttack = record->Support != nullptr;
    // The supporter acts when the record names one, which end() of the preceding battle demo does
    // for a follow-up. Attacker and defender stay as they were, so the same opponent is hit again.
    const Ref<cDuelPrefabUnion> acting = supporterAttack ? record->Support->getUnion() : attackerUnion;
    phases::SetActive(Common::Support, supporterAttack);
    // Starts as the attacker's slot number and may be replaced by the weapon's pattern. It stays
    // on the 1 to 3 scale until it is converted further down, and the debug key is built from that
    // raw value: slot 2 gives "2000201".
    int32_t level = record->Attacker->getSlotRealNumber();
    const bool playerSide = acting != nullptr && acting->UnionType() == eDuelUnionType::Player;
    if (phases::Debugging()) {
        char key[16];
        std::snprintf(key, sizeof key, "20%03d01", level);
        m_CaptionKey = key;
    } else if (playerSide) {
        // The current weapon's special attack chooses the level and names the caption; without a weapon the
        // attacker's slot stands and no caption is shown.
        const auto& wealth = Tovrin1::GM::cPlayerWealth::Instance();
        if (const auto weapon = wealth != nullptr ? wealth->CurrentWeapon : nullptr; weapon != nullptr) {
            // A pattern outside 1 to 3 leaves the slot's level standing, while the caption is
            // still named after the weapon.
            if (const int32_t pattern = weapon->getPeakburstPattern(); pattern >= 1 && pattern <= 3)
                level = pattern;
            m_CaptionKey = weapon->getPeakburstNameKey();
        }
    }
    // Converts the 1 to 3 scale to the levels the attacks are looked up by: 1 becomes 3, 2 becomes
    // 5, 3 becomes 7, and other values pass unchanged. Weapon pattern 2 thus plays level 5, which
    // later selects QTE_LV2 and MR_LV_2.
    level = level == 1 ? 3 : level == 2 ? 5 : level == 3 ? 7 : level;
    // A large boss as defender overrides slot and weapon alike: level 0 selects the attack, the
    // QTE_Large and MR_Large rows and a fixed caption key. This has to come before getAttack,
    // which takes the final level.
    if (!phases::Debugging() && defenderUnion != nullptr && defenderUnion->isLargeBoss())
        level = 0;
    m_Level = level;
    m_Attack = acting != nullptr ? acting->getAttack(level) : eDuelAttack::None;
    const std::string name = KeyName(m_Attack);
    if (level == 0)
        m_CaptionKey = "2000401";
    // Camera and attacker share one label, and the defender plays the matching damage clip. All
    // come from the same attack name, so a new attack needs clips under both prefixes.
    phases::PlayCamera("duel_attack_" + name);
    phases::Play(record->Attacker, "duel_attack_" + name);
    phases::Play(record->Defender, "duel_damage_" + name);

    const Obj<mbQuickTimeEvent>& qte = Common::QuickTimeEvent;
    // Three cases with different timing data: a supporter's attack has no quick time event, a
    // player's attack plays the row for its level, and an enemy's attack plays the barrier
    // variant. Only the supporter's own clip is started here, since attacker and defender already
    // play theirs.
    if (supporterAttack) {
        phases::Play(record->Support, "duel_attack_" + name);
        phases::PlayEffects("duel_attack_" + name);
        if (const Obj<mbDuelDemoParameter>& demo = Common::DemoParamSupport; demo != nullptr)
            m_DamageNumber->setup(demo->MR_LV_1, record->Damage, int32_t(record->EffectType));
        else
            Logger::warning("SupportDemoParam is null");
    } else if (playerSide) {
        // The effects of a levelled attack follow the level actually shown ("...L3" becomes "...L5").
        std::string effect = name;
        // Replaces only the last digit, and only when the name ends in "L" plus one character;
        // names without a level suffix keep their own effects.
        if (effect.size() >= 2 && effect[effect.size() - 2] == 'L')
            effect = effect.substr(0, effect.size() - 2) + "L" + std::to_string(level);
        phases::PlayEffects("duel_attack_" + effect);
        if (const Obj<mbDuelDemoParameter>& demo = Common::DemoParamPlayer; demo != nullptr) {
            // The quick time row and the damage split are chosen by the same level and must stay
            // paired. Any level other than 7, 5 or 3 falls to the Large pair.
            const mbDuelDemoParameter::Row& row = level == 7   ? demo->QTE_LV3
                                                  : level == 5 ? demo->QTE_LV2
                                                  : level == 3 ? demo->QTE_LV1
                                                               : demo->QTE_Large;
            const cDamageNumber::Split& split = level == 7   ? demo->MR_LV_3
                                                : level == 5 ? demo->MR_LV_2
                                                : level == 3 ? demo->MR_LV_1
                                                             : demo->MR_Large;
            if (qte != nullptr)
                qte->play(row);
            m_DamageNumber->setup(split, record->Damage, int32_t(record->EffectType));
        } else {
            Logger::warning("PlayerDemoParam is null");
        }
        m_Caption = phases::MakeCaption(m_CaptionKey, {}, 140);
    } else {
        phases::PlayEffects("duel_attack_" + name);
        if (const Obj<mbDuelDemoParameter>& demo = Common::DemoParamEnemy; demo != nullptr) {
            if (qte != nullptr)
                qte->playBarrier(demo->QTE_LV1);
            m_DamageNumber->setup(demo->MR_LV_1, record->Damage, int32_t(record->EffectType));
        } else {
            Logger::warning("EnemyDemoParam is null");
        }
    }
    if (supporterAttack || !playerSide) {
        // The enemy's own title first, then the attack's.
        const std::vector<int32_t> elements =
            supporterAttack ? std::vector<int32_t>{} : getBossPeakburstElementList();
        // MakeCaption gives null when the key has no localised text, so an enemy without a title
        // of its own falls through to the generic attack name below. A supporter goes straight to
        // that name, with no element icons.
        if (acting != nullptr && acting->UnionType() == eDuelUnionType::Enemy)
            m_Caption = phases::MakeCaption("Peakburst_" + phases::StandsFor(*acting), elements, 140);
        if (m_Caption == nullptr)
            m_Caption = phases::MakeCaption("DuelAttack_" + name, elements, 140);
    }

}

void cPhaseBattleDemo::update() {
    m_Time += TavroEngine::Time::deltaTime();
    m_DamageNumber->update();
}

// The camera clip is the phase's clock: m_Time is only for display and logging, so a camera clip
// shorter than the rigs' clips cuts them off.
bool cPhaseBattleDemo::isEnd() {
    return !phases::CameraPlaying();
}

void cPhaseBattleDemo::end() {
    const Ref<cCalcData>& record = Common::CalcData;
    Tovrin1::GM::cBattlePlayerParam* defender = record->Defender->BattleParam();
    const Obj<mbQuickTimeEvent>& qte = Common::QuickTimeEvent;
    // Taken before the code below can put a supporter into the record, so it says whether this
    // demo was itself the follow-up, not whether one comes next.
    const bool followUp = record->Support != nullptr;
    int64_t damage = defender != nullptr ? defender->limitDamageReserve : 0;
    // The reserve is the damage to apply. When it is 0 although the attack has an effect, the
    // damage is worked out again from the record and the quick time ratio: 1200 at a ratio of 0.5
    // gives 600. With NO_EFFECT a zero is accepted as it is.
    if (damage == 0 && record->EffectType != Tovrin1::GM::eEffectType::NO_EFFECT) {
        Logger::error("dmg is recalced because dmg is 0.");
        const float ratio = qte != nullptr ? qte->getDamageRatio() : 1.0f;
        damage = int64_t(float(record->Damage) * ratio);
    }
    int64_t hp = (defender != nullptr ? defender->hp : 0) - damage;
    const std::shared_ptr<Tovrin1::GM::cBattleParam>& battle = Tovrin1::GM::cBattleParam::instance();
    if (record->Defender == Common::Player) {
        // In a forced tutorial the player can't lose: a hit that would take the HP to 0 or below
        // leaves 1, and the duel goes on as Continue.
        if (hp <= 0 && Tovrin1::GM::cBattleParam::IsTutorialForce())
            hp = 1;
        if (hp > 0) {
            Common::Result = eBattleResult::Continue;
        } else {
            Common::Result = eBattleResult::Lose;
            hp = 0;
        }
    } else if (hp > 0) {
        // One follow-up at most per exchange: the test for an empty record->Support fails once a
        // supporter has been entered, so the supporter's own demo can't trigger another.
        if (!phases::Debugging() && Common::Support != nullptr && !Common::Support->isNull() &&
            record->Support == nullptr &&
            cBattleDuelParam::checkSupportDemo(Tovrin1::GM::eSupportDemoTiming::AfterPlayerAttack)) {
            // The record is rewritten in place for the next battle demo, which reads it in
            // start(). Damage becomes a share of the player's hit: 1000 at a ratio of 0.5 gives
            // 500.
            record->Support = Common::Support;
            record->Damage =
                int32_t(Tovrin1::GM::cBattleParam::instance()->getUnisonDamageRatio() * float(record->Damage));
            Common::Result = eBattleResult::SupportAttack;
            PrintfConsoleTrace("cPhaseBattleDemo: the supporter follows up for %d, boss hp %lld\n", record->Damage,
                               (long long)hp);
        } else {
            Common::Result = eBattleResult::Continue;
        }
    } else if (!Tovrin1::GM::cBattleParam::instance()->IsStageLast()) {
        // The boss is down but this isn't the last stage, so the mission goes on: no end request
        // and no defeat count, only the short victory scene.
        Common::Result = eBattleResult::Win;
        hp = 0;
    } else {
        Common::Result = eBattleResult::MissionComplete;
        // The chase's mission goal, which the mission start sets; the count is the game model's, which the boss's
        // own death raises too.
        if (battle != nullptr && ::cMakeMap::m_MissionGoal == Tovrin1::GM::eMissionGoal::BOSS) {
            // The defeat count, damage totals and rare drop are entered before
            // cMissionEndBridge::Start below, so they are already in the model when the end
            // request starts. Raids get no rare drop here, and a negative IsBossRareDrop() means
            // there is none.
            ++battle->defeatBossCount;
            battle->addMaxDamage(battle->enemy.limitDamageReserve);
            battle->totalDamageCount += battle->enemy.limitDamageReserve;
            if (!cMissionStartBridge::isRaid() && battle->IsBossRareDrop() >= 0)
                battle->AddTakeRare(0, 0);
        }
        // With the menus the mission's end request goes out now, while the clear scenes play.
        if (Tovrin1_Debug::cDebugSetting::isQRTMenu()) {
            // An exception to leaving the model's HP alone: the defeated boss is set to 0 before
            // the mission's end is started.
            if (defender != nullptr)
                defender->hp = 0;
            cMissionEndBridge::Start(false);
            Tovrin1::Sys::cPauseManager::set_enable(false);
        }
        hp = 0;
    }
    // The gauge of the defender's side, where the demo view shows one.
    if (const Ref<Tovrin1::Chase::cHpGaugePanel>& gauge =
            Tovrin1::Chase::cHpGaugePanel::peek(record->Defender != Common::Player);
        gauge != nullptr && defender != nullptr)
        gauge->SetHp(hp, defender->hpMax);
    if (phases::Debugging() && defender != nullptr)
        defender->hp = hp;
    // The new HP is what the gauges show; the game model keeps the defender's own.
    m_NewHp = hp;
    if (followUp)
        PrintfConsoleTrace("cPhaseBattleDemo: the supporter's follow-up ends after %.2f s, boss hp %lld\n",
                           double(m_Time), (long long)hp);
    m_DamageNumber->clear();
    // Ended only now because the damage ratio may still have been read from it above.
    if (qte != nullptr)
        qte->end();
    // Continue leads straight to Finalize with no result scene, so the chase scene is preloaded
    // here and the fade is set to full at once instead of running over time.
    if (Common::Result == eBattleResult::Continue && !phases::Debugging())
        mbDuelMode::preloadChaseScene(0);
    phases::DropCaption(m_Caption);
    if (Common::Result == eBattleResult::Continue && !phases::Debugging())
        cScreen::FadeSet(1.0f);
}

void cPhaseBattleDemo::onGUI() {
    phases::DebugTime(m_Time);
}

eSequence cPhaseBattleDemo::getNextPhase() {
    // SupportAttack runs the battle phase again with the rewritten record. Win, Lose and
    // MissionComplete fall to the default and get a result scene.
    switch (Common::Result) {
    case eBattleResult::SupportAttack:
        return eSequence::Battle;
    case eBattleResult::Continue:
        return eSequence::Finalize;
    default:
        return eSequence::Result;
    }
}

std::vector<int32_t> cPhaseBattleDemo::getBossPeakburstElementList() {
    const Tovrin1::GM::cAttackParam* attack =
        Tovrin1::GM::cBattleParam::GetBossAttackParam(int32_t(eStageParamKind::BOSS_ATTACK_SPECIAL));
    // An attack without an element table shows no icons, even if it has physical power.
    if (attack == nullptr || attack->elementPow.empty())
        return {};
    return convertElementList(attack->elementPow, attack->physicPow);
}

std::vector<int32_t> cPhaseBattleDemo::convertElementList(const std::vector<float>& input, float physical) {
    std::vector<int32_t> list;
    // The index of each positive entry is the element's number, and 10 is added for physical
    // power. Input {0, 1.5, 0, 2} with physical 1 gives {1, 3, 10}.
    for (size_t i = 0; i < input.size(); ++i)
        if (input[i] > 0)
            list.push_back(int32_t(i));
    if (physical > 0)
        list.push_back(10);
    return list;
}

// ---- mission start ----

void cPhaseMissionStart::start() {
    m_Skip = phases::MakeSkip();
    // m_EndStep is the step after which the phase may finish. Moving it to Support makes update()
    // go on to the supporter's demo when the Player step is over.
    if (cBattleDuelParam::checkSupportDemo(Tovrin1::GM::eSupportDemoTiming::AfterPlayerMissionStart))
        m_EndStep = eStep::Support;
    const Ref<cDuelSettingParam>& settings = mbDuelMode::Settings;
    if (settings == nullptr || !settings->SkipMissionStart) {
        // The escort scene shows both sides in one clip, so it begins at the Player step and the
        // enemy's separate introduction is passed over.
        if (phases::EnemyIsVip()) {
            phases::PlayDemo(eDemoLabel::mission_escort_start, true, true);
            m_CurrentStep = eStep::Player;
        } else {
            const std::string label = DemoLabelName(eDemoLabel::mission_start_enemy);
            phases::PlayCamera(label);
            phases::Play(Common::Enemy, label);
            phases::PlayEffects(label);
            phases::SetActive(Common::Player, false);
        }
        phases::SetActive(Common::Support, false);
    } else {
        playSupport();
    }
}

namespace {

// The supporter's demo after the mission start is its union's level-1 attack.
eDuelAttack SupportDemoAttack() {
    const Ref<cDuelPrefabUnion> u = Common::Support != nullptr ? Common::Support->getUnion() : nullptr;
    return u != nullptr ? u->getAttack(1) : eDuelAttack::None;
}

} // namespace

void cPhaseMissionStart::playSupport() {
    // Set first of all: update() starts the supporter only from the Player step, so this change
    // keeps it from being started again each frame.
    m_CurrentStep = eStep::Support;
    phases::SetActive(Common::Enemy, false);
    phases::SetActive(Common::Support, true);
    const std::string label = "duel_attack_" + KeyName(SupportDemoAttack());
    phases::PlayEffects(label);
    phases::PlayCamera(label);
    phases::Play(Common::Player, label);
    phases::Play(Common::Support, label);
    phases::DropCaption(m_Caption);
    m_Caption = phases::MakeCaption("DuelAttack_" + KeyName(SupportDemoAttack()), {}, 64);
    PrintfConsoleTrace("cPhaseMissionStart: the supporter's demo %s at %.2f s\n", label.c_str(), double(m_Time));
}

void cPhaseMissionStart::update() {
    m_Time += TavroEngine::Time::deltaTime();
    if (m_CurrentStep == eStep::Enemy && !phases::CameraPlaying()) {
        m_CurrentStep = eStep::Player;
        // The player's introduction plays only on the first stage or under the debugger. On later
        // stages the step changes without a clip, so the camera is still idle and the check below
        // can start the supporter in the same frame.
        if (phases::Debugging() || Tovrin1::GM::cBattleParam::instance()->IsStage1st()) {
            const std::string label = DemoLabelName(eDemoLabel::mission_start_player);
            phases::SetActive(Common::Player, true);
            phases::SetActive(Common::Enemy, false);
            phases::PlayCamera(label);
            phases::Play(Common::Player, label);
            phases::PlayEffects(label);
        }
    }
    if (!phases::CameraPlaying() && m_CurrentStep == eStep::Player && m_EndStep != eStep::Player)
        playSupport();
    // The fade is started once; after that isEnd() only waits for it to finish.
    if (m_Fading)
        return;
    // The fade is timed against the clip the last step plays: the rider's introduction, or the supporter's attack.
    // Timed against the introduction, the supporter's step (which follows the introduction's end, or stands alone
    // when the introduction is skipped) never met it: the phase ended on the camera's last frame with the screen
    // open, and end() showing the hidden opponent again flashed it into the demo's last frames.
    const std::string clip = m_CurrentStep == eStep::Support ? "duel_attack_" + KeyName(SupportDemoAttack())
                                                             : DemoLabelName(eDemoLabel::mission_start_player);
    const float time = Common::DuelCamera != nullptr ? Common::DuelCamera->getAnimationTime(clip) : 0;
    const float length = Common::DuelCamera != nullptr ? Common::DuelCamera->getAnimationLength(clip) : 0;
    // The fade starts 0.3 s before the clip ends and takes 0.25 s, so it is complete before the
    // last frame: a 4 s clip fades from 3.7 s to about 3.95 s. A skip starts the same fade at
    // once, whatever the step.
    if (m_Skipped || (m_CurrentStep == m_EndStep && time + 0.3f >= length)) {
        m_Fading = true;
        cScreen::FadeOut(0.25f);
    }
}

bool cPhaseMissionStart::isEnd() {
    // Once fading, the camera no longer matters, which lets a skipped phase end in mid-clip.
    // Without a fade the phase ends when the last step's clip does.
    if (m_Fading)
        return !cScreen::IsFadeExec();
    return m_CurrentStep == m_EndStep && !phases::CameraPlaying();
}

void cPhaseMissionStart::end() {
    if (m_CurrentStep == eStep::Support)
        PrintfConsoleTrace("cPhaseMissionStart: the supporter's demo ends after %.2f s%s%s\n", double(m_Time),
                           m_Skipped ? ", skipped" : "", m_Fading ? ", faded out" : ", the screen open");
    phases::DropSkip(m_Skip);
    // Both rigs are shown again because either may have been hidden by a step, and a skip can end
    // the phase at any of them.
    phases::SetActive(Common::Enemy, true);
    phases::SetActive(Common::Player, true);
    if (phases::Debugging())
        cScreen::FadeSet(0);
    phases::DropCaption(m_Caption);
}

void cPhaseMissionStart::onGUI() {
    phases::DebugTime(m_Time);
    if (!m_Skipped && phases::SkipPressed(m_Skip))
        m_Skipped = true;
}

// ---- result ----

void cPhaseResult::moveRoadLast() {
    if (Common::MainRoad != nullptr)
        Common::MainRoad->SetActive(false);
    if (Common::FinishRoad != nullptr)
        Common::FinishRoad->SetActive(true);
}

void cPhaseResult::moveRoadDefault() {
    if (Common::MainRoad != nullptr)
        Common::MainRoad->SetActive(true);
    if (Common::FinishRoad != nullptr)
        Common::FinishRoad->SetActive(false);
}

void cPhaseResult::start() {
    m_Skip = phases::MakeSkip();
    m_Skipped = false;
    phases::SetActive(Common::Support, false);
    Tovrin1::Sys::cPauseManager::set_enable(false);
    const bool escort = phases::EnemyIsVip();
    const auto escape = [] {
        phases::PlayCamera("duel_escape_player");
        phases::Play(Common::Player, "duel_escape_player");
        phases::Play(Common::Enemy, "duel_escape_enemy");
        phases::PlayEffects("duel_escape_player");
    };
    switch (Common::Result) {
    case eBattleResult::Win:
        if (Common::RoadCreator != nullptr)
            Common::RoadCreator->m_Loop = true;
        m_fanfare = true;
        // Puts the clock past both marks it is compared with: update() plays the fanfare on its
        // first call (100 >= 3.2), and isEnd() finds its 0.5 s already over outside the debugger.
        m_Time = 100;
        if (escort) {
            phases::PlayDemo(eDemoLabel::mission_escort_defeat, true, true);
        } else {
            phases::PlayCamera("duel_defeat_player");
            phases::Play(Common::Player, "duel_defeat_player");
            phases::SetActive(Common::Enemy, false);
        }
        break;
    case eBattleResult::Lose:
        Tovrin1::Sys::cBgm::Stop();
        if (escort)
            phases::PlayDemo(eDemoLabel::mission_escort_lose, true, true);
        else if (Common::Enemy != nullptr && Common::Enemy->isSpecialEscape())
            escape();
        else
            phases::PlayDemo(eDemoLabel::duel_lose, true, false);
        break;
    case eBattleResult::Regret:
        // Outside the debugger isEnd() is true at once for Regret, so this loop is started and
        // left running while the sequence moves on to Finalize.
        phases::PlayDemo(escort ? eDemoLabel::mission_escort_lose_loop : eDemoLabel::duel_lose_loop, true, escort);
        break;
    case eBattleResult::Continue:
    case eBattleResult::MissionComplete:
        m_fanfare = true;
        phases::PlayDemo(escort ? eDemoLabel::mission_escort_clear : eDemoLabel::mission_clear, true, escort);
        moveRoadLast();
        break;
    case eBattleResult::MissionResult:
        phases::PlayDemo(escort ? eDemoLabel::mission_escort_clear_loop : eDemoLabel::mission_clear_loop, true, escort);
        moveRoadLast();
        break;
    default:
        escape();
        mbDuelMode::preloadChaseScene(0);
        break;
    }
}

void cPhaseResult::update() {
    m_Time += TavroEngine::Time::deltaTime();
    // Clearing m_fanfare makes it play once, whether it is reached here by time or earlier through
    // skip().
    if (m_fanfare && m_Time >= 3.2f) {
        Tovrin1::Sys::cBgm::Play(Tovrin1::Sys::eBgmId::BGM_WIN_RESULT);
        m_fanfare = false;
        m_FanfarePlayed = true;
    }
}

void cPhaseResult::skip() {
    if (m_Skipped)
        return;
    // Moves the clock to the scene's end, so end() judges a skipped scene by m_EndTime and not by
    // the moment of the tap. A fanfare still waiting is played now, because update() may not run
    // again.
    m_Time = m_EndTime;
    m_Skipped = true;
    if (m_fanfare) {
        Tovrin1::Sys::cBgm::Play(Tovrin1::Sys::eBgmId::BGM_WIN_RESULT);
        m_fanfare = false;
        m_FanfarePlayed = true;
    }
}

void cPhaseResult::onGUI() {
    if (!m_Skipped && phases::SkipPressed(m_Skip))
        skip();
    phases::DebugTime(m_Time);
}

bool cPhaseResult::isEnd() {
    // The order matters: a skip ends any scene, then Win and MissionResult need only half a second
    // and Regret no time at all. The rest must reach m_EndTime and also have a stopped camera.
    if (m_Skipped)
        return true;
    if (!phases::Debugging() && (Common::Result == eBattleResult::MissionResult || Common::Result == eBattleResult::Win))
        return m_Time > 0.5f;
    if (!phases::Debugging() && Common::Result == eBattleResult::Regret)
        return true;
    return m_Time >= m_EndTime && !phases::CameraPlaying();
}

void cPhaseResult::end() {
    phases::DropSkip(m_Skip);
    if (phases::Debugging()) {
        moveRoadDefault();
        if (Common::RoadCreator != nullptr)
            Common::RoadCreator->m_Loop = false;
    }
    // Depends on Result as it was during the scene: an escort's Regret, or a Lose that ran longer
    // than 3 s. getNextPhase() turns Lose into Regret, so the two must not be confused when the
    // order of calls is changed.
    if (Common::EffectManager != nullptr && ((phases::EnemyIsVip() && Common::Result == eBattleResult::Regret) ||
                                             (Common::Result == eBattleResult::Lose && m_Time > 3.0f)))
        Common::EffectManager->SkipReload = true;
}

eSequence cPhaseResult::getNextPhase() {
    // This call changes state: the first one after a defeat turns Lose into Regret and asks for
    // another result phase, and the next gives Finalize. MissionComplete goes through
    // MissionResult in the same way. Call it once per finished phase, or the looping scene is
    // lost.
    if (Common::Result == eBattleResult::Lose) {
        Common::Result = eBattleResult::Regret;
        return eSequence::Result;
    }
    if (Common::Result == eBattleResult::MissionComplete) {
        Common::Result = eBattleResult::MissionResult;
        return eSequence::Result;
    }
    return eSequence::Finalize;
}

} // namespace Tovrin1::Duel
