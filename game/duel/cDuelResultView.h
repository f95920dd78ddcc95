#pragma once

// The mission result after a won duel, run as coroutines on a host behaviour (the duel mode before the roulette,
// the game manager after it): rank badge, narration, growth panel, the score panel of the mission's kind or the
// raid ranking, the ranking panel of a ranking mission, then the hand-over object "ForRouletteObject" (badge,
// welcome caption, black fade) that survives into the roulette scene. After the roulette a second view puts the
// treasure panel (first-clear reward, kor, definite rare drops) on the roulette's window.
// Entry points: startBeforeRoulette / startAfterRoulette, then poll IsAvail. A sequence ended by an exception ends
// the view (logged; IsAvail false) instead of leaving its caller waiting. The score panel reads the evaluations and
// the mission score array of the battle parameters (cBattleParam::getMissionScoreDetails,
// cBattleParamSub::getMissionScore), which the end-mission reply fills. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/data/model/GameEnum.h"
#include "game/model/cBattleResult.h"
#include "game/model/cRouletteData.h"
#include "game/model/eMissionGoal.h"
#include "game/network/MissionResponses.h"
#include "game/sys/eOriginIs.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/String.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class mbResultPanel0;
class mbResultPanel1;
class mbResultPanel4;
class mbPanel2Parts;
class mbPanel3Parts;
class mbRankBarParts;
class mbRankBarParts2;

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Common {
class cCommonString;
}

namespace Tovrin1::Sys {
class cTextObj;
}

namespace Tovrin1::GM {
class cOrbium;
}

namespace Tovrin1::Duel {

using GameEnum::EvaluationType;
using Tovrin1::GM::ClearRank;
using Tovrin1::GM::cEvalParam;
using Tovrin1::GM::eMissionEvaluation;
using Tovrin1::GM::eMissionGoal;

class cDuelResultView : public System::Object {
    TAVRO_SCRIPT_CLASS(cDuelResultView, System::Object)
public:
    using GameObjectRef = Obj<TavroEngine::GameObject>;
    static constexpr const char* PREFAB_DIR = "Assets/ABResources/Result";
    static constexpr float RESULT_NEXT_WAIT_TIME = 1.0f;

    cDuelResultView(Obj<TavroEngine::ScriptBehaviour> mb,
                    std::shared_ptr<Tovrin1::Network::EndMissionResponse> emr4raid);
    ~cDuelResultView() override;

    void startBeforeRoulette();
    void startAfterRoulette(GameObjectRef back_window);
    bool IsAvail() const { return m_avail; }
    void Destroy();

    static std::string GetRankTextureName(ClearRank rank) { return getRankPrefabName(rank); }
    static std::string getRankPrefabName(ClearRank rank);
    static std::string getRankPrefabName_s(ClearRank rank);
    static std::string getRankPrefabName(eMissionEvaluation rank);
    static std::string getRankPrefabName(float ratio);
    static int32_t getRankIndex(eMissionEvaluation rank);
    // The score panel for the evaluation types present (first match of the layout table; ChainCount ignored).
    static eMissionGoal getPanel1Type(const std::vector<cEvalParam>& details);
    // A rate as a whole percentage, truncated and clamped to 0..100.
    static int32_t Percent(float rate);
    // The definite drops merged by sameness in first-appearance order, counts added.
    static std::vector<Tovrin1::GM::cRewardItemPtr> MergeDrops(const std::vector<Tovrin1::GM::cRewardItemPtr>& drops);
    static bool SameReward(const Tovrin1::GM::cRewardItem& a, const Tovrin1::GM::cRewardItem& b);
    // Where merged drop k sits under its line: two rows, columns 420 apart.
    static TavroEngine::Vector3 RareDropPosition(int32_t k) {
        return TavroEngine::Vector3(float(k / 2 * 420 - 298), float(k % 2 * 44 + 19), -10);
    }
    // The first-clear reward shows on the first clear, or on the second after a roulette restart.
    static bool ShowsFirstReward(int32_t clearCount, bool restarted, int32_t itemType) {
        return (clearCount < 1 || (restarted && clearCount == 1)) && itemType != 0;
    }
    // The 2D icon of a reward entry (the roulette's reward icons where that screen installs them; an empty
    // object named "RewardItem" otherwise).
    static inline std::function<GameObjectRef(const Tovrin1::GM::cRewardItem&)> CreateRewardIcon;

    // A value text maker: the common string of font 0 with the attributes "f33 e#333333".
    static Ref<Tovrin1::Common::cCommonString> getGenValue();

    // The sequences (public so a host or a test can run them on their own).
    IEnumerator ResultSeq();
    IEnumerator ResultSeqAfter(GameObjectRef back_window);
    IEnumerator Result1_Seq();
    IEnumerator Result4_Seq();
    IEnumerator RaidRanking_Seq();
    IEnumerator ForRoulette_Seq();
    IEnumerator ResultGrowth_Seq();
    IEnumerator ResultTreasure_Seq(GameObjectRef back_window);
    IEnumerator Result2_Seq();
    IEnumerator Result3_Seq();

    // Fillers. setupPanel1 fills the score panel of a layout kind through its own filler (1A to 1E).
    void setupPanel1(eMissionGoal type);
    void setupPanel1A();
    void setupPanel1B();
    void setupPanel1C();
    void setupPanel1D();
    void setupPanel1E();
    void setupPanel1_ClearTime(const Obj<mbRankBarParts>& line, float time);
    void setupPanel1_Count(const Obj<mbRankBarParts>& line, const System::String& str);
    void setupPanel1_Count(const Obj<mbRankBarParts>& line, int64_t value);
    void setupPanel1_Count2(const Obj<mbRankBarParts2>& line2, int32_t count1, int32_t count2);
    void setupPanel2();
    void setupPanel3();
    Obj<mbResultPanel4> setupPanel4();
    // Each destroys its panel object if there is one and clears the field.
    void destroyPanel0();
    void destroyPanel1();
    void destroyPanel2();
    void destroyPanel3();
    // A title text maker of that font size.
    static Ref<Sys::cTextObj> getGenTitle(int32_t fontSize);
    void setRankObj_s(const Obj<mbRankBarParts>& line, EvaluationType type);
    void setRankObj(const Obj<mbRankBarParts>& scriptTitle, const Obj<mbRankBarParts>& script);
    static void setItemBonus(const GameObjectRef& panel, eMissionEvaluation rank);
    void printCoolNice(const GameObjectRef& panel1);
    void setupPanel2_ExpReward(const Obj<mbPanel2Parts>& line);
    void setupPanel2_KorReward(const Obj<mbPanel2Parts>& line);
    void setupPanel2_ItemReward(const Obj<mbPanel2Parts>& line);
    void setupPanel2_RareDrop(const Obj<mbPanel2Parts>& line);
    // A gem row: the orbium's icon by its id and its shown name.
    void setupPanel3_Orbium(const Obj<mbPanel3Parts>& row, const Tovrin1::GM::cOrbium& gem);
    void setupOrbiumExp(const Obj<mbRankBarParts>& line);
    void setupOrbiumRows(const Ref<System::Array<Obj<mbPanel3Parts>>>& rows);

    Obj<TavroEngine::ScriptBehaviour> m_mb;
    bool m_avail = false;
    GameObjectRef m_panel0, m_panel1, m_panel2, m_panel3, m_Growth, m_Treasure, m_TotalRank, m_PlayerNarration;
    GameObjectRef m_ForRoulette;
    Obj<mbResultPanel0> m_script0;
    std::shared_ptr<Tovrin1::Network::EndMissionResponse> m_EndMissionResponse;
    // The welcome caption's opening, 0..0.125 s.
    float m_CaptionTime = 0;
    // The value text makers: m_genVal at 33 points, m_genVal14 at 18 and m_genVal18 at 20, all outlined in #333333.
    Ref<Tovrin1::Common::cCommonString> m_genVal, m_genVal14, m_genVal18;
    // The raid ranking's addition text, as written.
    System::String m_AdditionScore;

private:
    GameObjectRef createPanel(const std::string& prefabName);
    // The score panel's prefab into m_panel1, and its behaviour; then its line names, total and bonus marks.
    Obj<mbResultPanel1> createPanel1(const std::string& prefabName);
    void finishPanel1(const Obj<mbResultPanel1>& panel, std::initializer_list<EvaluationType> types);
    GameObjectRef changeText(const GameObjectRef& o, int32_t fsize, const System::String& str, Sys::eOriginIs origin);
    static GameObjectRef changeGameObject(const GameObjectRef& o, const GameObjectRef& n);
    // `str` written into `o` by the value text maker `gen` (into its mesh, or a new object in its place).
    GameObjectRef changeValue(const GameObjectRef& o, const Ref<Tovrin1::Common::cCommonString>& gen,
                              const System::String& str, Sys::eOriginIs origin);
    static void playSe(const char16_t* name);
    void playVoice();
    void setAheadVisible(bool v);
    IEnumerator guard(IEnumerator body, bool endsView);
};

} // namespace Tovrin1::Duel
