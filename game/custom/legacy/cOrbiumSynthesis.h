#pragma once

// The older orbium synthesis on the 2D layer, local model only: the orbium top "CustomOrbium" (four sprite
// buttons, only Synthesis lit), the synthesis mode (base, up to five orbium as material, forecast, a placeholder
// presentation, the result), its small sprite-button windows and the status window whose gauge fills level by level
// and whose numbers roll to the result. The synthesis is applied at the closing tap: the base gains the materials'
// HP as experience and the materials leave the orbium box. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "game/custom/legacy/cOrbiumViews.h"
#include "game/duel/cDuelPhase.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tovrin1::Common {
class cCommonString;
}

namespace Tovrin1::Custom {

// A row of buttons made of a sprite and its pressed look from the duel's texture table, each a cCustomButton.
class cSpriteButtons {
public:
    struct Spec {
        int32_t idle, pressed; // eTexScrap values
        float x, y, z;
        bool dimmed;
        std::string name;
        Sys::dButtonReceiverCB tap;
    };
    ~cSpriteButtons() { hide(); }
    void show(Sys::eLayout layout, const std::vector<Spec>& specs);
    void hide();
    bool shown() const { return !m_Buttons.empty(); }

private:
    std::vector<std::shared_ptr<cCustomButton>> m_Buttons;
    std::vector<Obj<TavroEngine::GameObject>> m_Roots;
};

class cSelection_DecideOrClear {
public:
    enum class eSelection : int32_t { Clear = 0, Decide = 1, Max = 2 };
    void show();
    void hide() {
        m_View.hide();
        Result = eSelection::Max;
    }
    eSelection Result = eSelection::Max;
    // The two buttons' taps: each sets Result and leaves the touch to others.
    bool tapDecide(Sys::cButtonInfo& info);
    bool tapClear(Sys::cButtonInfo& info);
    // Whether the choice is offered; kept for its owners (the pair itself does not read it).
    bool Activation() const { return m_Active; }
    void set_Activation(bool value) {
        if (m_Active != value)
            m_Active = value;
    }

private:
    cSpriteButtons m_View;
    bool m_Active = true;
};

class cOrbiumSynthesisConfirm {
public:
    enum class eSelection : int32_t { UseOrbium = 0, UseItem = 1, Cancel = 2, Max = 3 };
    void show();
    void hide() {
        m_View.hide();
        Result = eSelection::Max;
    }
    // The dimmed orbium route refuses (COUNT_DOWN); the item route is taken (DECIDE); cancel (CANCEL).
    bool tapOrbium(Sys::cButtonInfo& info);
    bool tapItem(Sys::cButtonInfo& info);
    bool tapCancel(Sys::cButtonInfo& info);
    // An activation flag nothing in the synthesis reads.
    bool Activation() const { return m_Active; }
    void set_Activation(bool value) { m_Active = value; }
    eSelection Result = eSelection::Max;

private:
    cSpriteButtons m_View;
    bool m_Active = true;
};

class cOrbiumSynthesisPreview {
public:
    enum class eSelection : int32_t { Clear = 0, Decide = 1, Max = 2 };
    // The x of material i of a row of num, centred on 381.5 and 112.5 apart.
    static float IngredientX(int32_t num, int32_t i) {
        return (float(num - 1) * -112.5f + 853 - 90) * 0.5f + float(i) * 112.5f;
    }
    void show();
    void setIngredients(const std::vector<OrbiumRef>& orbiums);
    void destroyIngredients();
    void hide() {
        m_View.hide();
        destroyIngredients();
        Result = eSelection::Max;
    }
    bool tapClear(Sys::cButtonInfo&) {
        Result = eSelection::Clear;
        return false;
    }
    bool tapDecide(Sys::cButtonInfo&) {
        Result = eSelection::Decide;
        return false;
    }
    // On no button.
    bool tapCancel(Sys::cButtonInfo&) { return false; }
    bool Activation() const { return m_Active; }
    void set_Activation(bool value) { m_Active = value; }
    eSelection Result = eSelection::Max;

private:
    cSpriteButtons m_View;
    std::vector<std::unique_ptr<cOrbiumThumbnailOld>> m_Ingredients;
    bool m_Active = true;
};

// The status window of the synthesis: in the how-to and forecast steps the base orbium's status (with the
// materials' "+" forecast), in the result step the presentation: the experience gauge fills level by level (a sound
// and dancing "+" numbers for each level gained), the numbers roll to the new values, and the closing tap applies
// the synthesis (the base gains the materials' HP as experience, the materials leave the orbium box). The mode
// calls preview or result to build it, update once a frame and isEnd in the result step, destroy when a step that
// showed it ends. step is update with the frame time and the tap given, and answers what the frame did.
class cOrbiumSynthesisResult {
public:
    static constexpr float EXP_BAR_MAX_SCALE = 1.0f; // the full gauge
    static constexpr float JUST_RESULT_TIME = 0.5f;  // the two waits at the end of the presentation
    enum class ePhase : int32_t { Growing = 0, JustResult = 1, ResultRoll = 2, EndWaiting = 3 };
    enum eParam : int32_t { Level = 0, Attack = 1, Hp = 2, SkillRank = 3, Exp = 4, NextExp = 5, Max = 6 };
    // What a frame of the presentation did.
    enum eEvent : uint32_t {
        NONE = 0,
        GAUGE_SE = 1u << 0,
        LEVEL_UP = 1u << 1,  // the level-up sound and the "+" numbers renewed
        STATUS_UP = 1u << 2, // the status-up sound
        DECIDE_SE = 1u << 3,
        CLOSED = 1u << 4,     // the synthesis applied
        ROLLED = 1u << 5,     // the rolling rows changed
        GAUGE_MOVED = 1u << 6 // the bar and the Exp and NextExp rows changed
    };

    cOrbiumSynthesisResult();
    ~cOrbiumSynthesisResult();
    cOrbiumSynthesisResult(const cOrbiumSynthesisResult&) = delete;
    cOrbiumSynthesisResult& operator=(const cOrbiumSynthesisResult&) = delete;

    void preview(Sys::eLayout layout, TavroEngine::Vector3 pos, const OrbiumRef& orbium,
                 const std::vector<OrbiumRef>& ingredients);
    void result(Sys::eLayout layout, TavroEngine::Vector3 pos, const OrbiumRef& orbium,
                const std::vector<OrbiumRef>& ingredients);
    void update();
    uint32_t step(float dt, bool tap);
    bool isEnd() const { return m_End; }
    void destroy();

    // The summed HP of the materials (null entries give nothing): the experience they give.
    static int64_t sumExp(const std::vector<OrbiumRef>& ingredients);
    // The forecast's gains by row: levels, and attack and HP by the linear rule n x (grown - initial) / top level.
    std::array<int64_t, Max> previewGains() const;

    int64_t additionExp() const { return m_AdditionExp; }
    int32_t resultLevel() const { return m_ResultLevel; }
    int64_t finalExp() const { return m_FinalExp; }
    int64_t nextExp() const { return m_NextExp; }
    float ratio() const { return m_ExpBarRatio; }
    float stop() const { return m_ExpBarStop; }
    // The fill the bar shows: the ratio while it moves, full in the pause after a level gained (also when that
    // level is the top one and the gauge stops there), the stop after a skip.
    float barFill() const { return m_BarFill; }
    ePhase phase() const { return m_Phase; }
    float waitTime() const { return m_WaitTime; }
    const std::array<int64_t, Max>& additions() const { return m_AdditionParams; }
    // The texts of the value rows and "+" numbers as last written ("" where none is shown).
    const std::string& rowText(int32_t row) const { return m_RowTexts[size_t(row)]; }
    const std::string& plusText(int32_t row) const { return m_PlusTexts[size_t(row)]; }
    float plusAlpha() const { return m_PlusAlpha; }
    const Obj<TavroEngine::GameObject>& nameObj() const { return m_Name; }
    const Obj<TavroEngine::GameObject>& expBar() const { return m_ExpBar; }
    const Ref<Common::cCommonString>& paramStyle() const { return m_ParamStringProperty; }

private:
    void createCommon();
    void createPreview();
    void createResult() {}
    uint32_t levelUp();
    void synthesis();
    void gaugeNumbers();
    void rollNumbers();
    void setBar(float ratio);
    // Row `row`'s value, written with `style` (origin Right).
    void setRow(int32_t row, const std::string& text);
    // A "+" number: made anew with the style, origin and place given.
    void setPlus(int32_t row, int64_t value, const Ref<Common::cCommonString>& style, Sys::eOriginIs origin,
                 TavroEngine::Vector3 at, bool dance);
    const Ref<Common::cCommonString>& rowStyle(int32_t row) const;
    TavroEngine::Vector3 at(float x, float y, float z) const { return {m_Pos.x + x, m_Pos.y + y, m_Pos.z + z}; }

    Obj<TavroEngine::GameObject> m_Window, m_Caption, m_Name, m_Line;
    std::unique_ptr<cOrbiumThumbnailOld> m_Thumbnail;
    std::array<Obj<TavroEngine::GameObject>, Max> m_ParamLabels, m_ParamNumbers, m_PreviewNumbers;
    Ref<Common::cCommonString> m_ParamStringProperty, m_NextStringProperty, m_LevelUpStringPropertyL,
        m_LevelUpStringPropertyS;
    std::array<int64_t, Max> m_AdditionParams{};
    Obj<TavroEngine::GameObject> m_SkillFrame, m_SkillBar, m_ExpFrame, m_ExpBar;
    int64_t m_AdditionExp = 0, m_PrevExp = 0, m_NextExp = 0, m_FinalExp = 0;
    int32_t m_StartLevel = 0, m_EndLevel = 0;
    int64_t m_StartHp = 0, m_EndHp = 0, m_StartAtk = 0, m_EndAtk = 0;
    float m_SeTime = 0, m_ExpBarRatio = 0, m_WaitTime = 0, m_GaugeSpeed = 1.5f, m_ExpBarStop = 1.0f;
    int32_t m_ResultLevel = 0;
    ePhase m_Phase = ePhase::Growing;
    bool m_End = false;
    OrbiumRef m_Orbium;
    std::vector<OrbiumRef> m_Ingredients;
    Sys::eLayout m_Layout = Sys::eLayout::CENTER;
    TavroEngine::Vector3 m_Pos{0, 0, 0};
    bool m_Active = false;
    // What the rows and the bar show, kept for the log and the tests.
    float m_BarFill = 0, m_PlusAlpha = 1;
    std::array<std::string, Max> m_RowTexts, m_PlusTexts;
};

// A phase of the orbium top (the duel's phase base: update, isEnd, start, end and back are its own; the GUI hook
// and the next phase stay the base's).
class cOrbiumSynthesisMode : public Duel::cDuelPhase {
    TAVRO_SCRIPT_CLASS(cOrbiumSynthesisMode, Duel::cDuelPhase)
public:
    enum class ePhase : int32_t {
        None = 0,
        SelectBase = 1,
        ConfirmBase = 2,
        SelectIngredientOrbium = 3,
        SelectIngredientItem = 4,
        Preview = 5,
        Demonstration = 6,
        Result = 7
    };
    static constexpr int32_t MAX_INGREDIENT = 5;

    cOrbiumSynthesisMode();
    ~cOrbiumSynthesisMode() override;
    void start() override;
    void update() override;
    bool isEnd() override { return m_Phase == ePhase::None; }
    void end() override;
    void back() override;
    ePhase Phase() const { return m_Phase; }
    void set_Phase(ePhase phase);
    int32_t ingredientNumber() const { return m_IngredientNumber; }
    // The lists and windows the phases show, for checks.
    cOrbiumListOld& list() { return *m_List; }
    cIngredientListOld& ingredientList() { return *m_IngredientList; }
    cSelection_DecideOrClear& decideOrClear() { return m_Confirm2; }
    cOrbiumSynthesisPreview& preview() { return m_Confirm3; }

private:
    void initPhase();
    void endPhase();
    void clearSelection();
    void selectIngredientOrbium(const std::shared_ptr<cOrbiumThumbnailOld>& thumb);
    template <class List> void updateIngredientPhase(List& list);

    std::unique_ptr<cOrbiumListOld> m_List;
    std::unique_ptr<cIngredientListOld> m_IngredientList;
    ePhase m_Phase = ePhase::SelectBase;
    OrbiumRef m_BaseOrbium;
    std::array<std::shared_ptr<cOrbiumThumbnailOld>, MAX_INGREDIENT> m_IngredientThumbnails;
    std::vector<OrbiumRef> m_IngredientOrbiums;
    int32_t m_IngredientNumber = 0;
    cOrbiumSynthesisConfirm m_Confirm1;
    cSelection_DecideOrClear m_Confirm2;
    cOrbiumSynthesisPreview m_Confirm3;
    cOrbiumSynthesisResult m_ResultWindow;
    int32_t m_Pushed = 0;
};

// A minimal phase of an evolution flow: it steps back one phase per back and ends at None. Nothing creates it yet.
class cOrbiumEvolutionMode : public Duel::cDuelPhase {
    TAVRO_SCRIPT_CLASS(cOrbiumEvolutionMode, Duel::cDuelPhase)
public:
    enum class ePhase : int32_t { None = 0, SelectBase = 1, SelectIngredient = 2, Preview = 3, Demonstration = 4, Result = 5 };
    void start() override;
    void update() override {}
    bool isEnd() override { return m_Phase == ePhase::None; }
    void end() override {}
    void back() override {
        if (m_Phase != ePhase::None)
            m_Phase = ePhase(int32_t(m_Phase) - 1);
    }
    ePhase phase() const { return m_Phase; }

private:
    ePhase m_Phase = ePhase::SelectBase;
};

class mbCustomOrbiumTop : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbCustomOrbiumTop, TavroEngine::ScriptBehaviour)
public:
    enum class eButton : int32_t { Synthesis = 0, Evolution = 1, Sell = 2, Box = 3, Max = 4 };
    void Awake();
    void Start();
    void Update();
    void OnDestroy();
    bool backCallBack(const std::string& scene, bool fade);
    // The counterparts of open and wakeup; nothing calls them yet (the scene change takes the frame down).
    void close();
    void sleep() { destroyButton(); }

    std::string m_PrevScene = "Custom";
    const std::string& PrevScene() const { return m_PrevScene; }
    void set_PrevScene(std::string scene) { m_PrevScene = std::move(scene); }

private:
    void open();
    void wakeup();
    void createButton();
    void destroyButton() { m_Buttons.hide(); }
    bool tapSynthesis(Sys::cButtonInfo& info);
    bool tapEvolution(Sys::cButtonInfo& info);
    bool tapSell(Sys::cButtonInfo& info);
    bool tapBox(Sys::cButtonInfo& info);

    // The running phase (the synthesis mode), none on the top itself.
    Ref<Duel::cDuelPhase> m_Phase;
    eButton m_SelectedButton = eButton::Max;
    cSpriteButtons m_Buttons;
};

} // namespace Tovrin1::Custom
