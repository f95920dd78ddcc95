#pragma once

// The weapon customisation's four working sub-sequences, each one screen phase of "CustomWeapon" driven by
// mbCustomWeaponTop: create a weapon from a recipe, equip one, fit orbium into its open pits, strengthen one with
// an optional additional material. Each is a small step machine (ePhase) whose steps are entered by startPhase and
// left by endPhase; the rules themselves are cWeaponCraft's, so these only show them. A message window closes on a
// tap anywhere (never on the tap that opened it). Everything is on the local model: no request is sent. Main
// thread only.

#include "game/custom/legacy/cRecipeViews.h"
#include "game/custom/legacy/mbCustomTop.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Tovrin1::Custom {

// The message window of a result or a refusal: a frame of w x h centred at (426, 320) and its text from (tx, ty).
Obj<TavroEngine::GameObject> MessageWindow(const std::string& text, float w, float h, float tx, float ty);
// The refusal text of a failed strengthening: the top level alone, else the heading and the kor and material lines.
std::string ReinforceErrorText(int32_t error);

// The common parts of the four: the owner, the next phase and the message routine.
class cWeaponWorkSequence : public cWeaponSubSequence {
public:
    using cWeaponSubSequence::cWeaponSubSequence;
    bool isEnd() override { return m_Next != eCustomWeaponSequence::Max; }
    eCustomWeaponSequence getNextPhase() override { return m_Next; }
    bool hasMessage() const { return m_ResultWindow != nullptr; }

protected:
    // Shows the window and closes it on a later tap anywhere (DECIDE).
    void showMessage(const std::string& text, float w, float h, float tx, float ty);
    static IEnumerator CoroutineResult(std::weak_ptr<cSubSequence> self);
    // A common text button under CENTER, deactivated, whose taps come to tapLocal.
    Obj<TavroEngine::GameObject> makeButton(const char* text, int32_t width, float x, float y, float z, float scale);
    virtual void tapLocal(const Obj<TavroEngine::GameObject>&) {}

    Obj<TavroEngine::GameObject> m_ResultWindow;
    eCustomWeaponSequence m_Next = eCustomWeaponSequence::Max;
};

class cWeaponCreateSequence : public cWeaponWorkSequence {
public:
    enum class ePhase : int32_t {
        SelectWeapon = 0,
        Preview = 1,
        FeverMenu = 2,
        FinalConform = 3,
        CreateResult = 4,
        IngredientLack = 5,
        Result = 6,
        Error = 7
    };
    using cWeaponWorkSequence::cWeaponWorkSequence;
    void start() override;
    void update() override;
    void end() override;
    void back() override;
    void tapLocal(const Obj<TavroEngine::GameObject>& obj) override;
    int32_t checkError() const;
    void execCreation();
    ePhase phase() const { return m_Phase; }

private:
    void startPhase(ePhase phase);
    void endPhase(ePhase phase);
    GM::eWeaponRecipe recipe() const;

    cWeaponCatalogWindow m_CatalogWindow;
    cRecipeView m_RecipeWindow;
    cExpenseView m_ExpenseView;
    // Made with the sequence and never shown; the gauge is torn down at the end.
    cFeverGage m_FeverGage;
    cFeverMenu m_Menu;
    Obj<TavroEngine::GameObject> m_Button1stDeside;
    int32_t m_Error = 0;
    ePhase m_Phase = ePhase::SelectWeapon;
    WeaponRef m_CreateWeapon;
    std::unique_ptr<cWeaponList> m_List;
    GM::cWeaponBox m_Box;
    std::map<WeaponRef, GM::eWeaponRecipe> m_Dict;
};

class cWeaponEquipSequence : public cWeaponWorkSequence {
public:
    enum class ePhase : int32_t { SelectWeapon = 0, Information = 1, Result = 2 };
    using cWeaponWorkSequence::cWeaponWorkSequence;
    void start() override;
    void update() override;
    void end() override;
    void back() override { m_Next = eCustomWeaponSequence::Top; }
    // The equip and cancel buttons' taps.
    void onTapButton(const Obj<TavroEngine::GameObject>& obj);
    void tapLocal(const Obj<TavroEngine::GameObject>& obj) override { onTapButton(obj); }
    ePhase phase() const { return m_Phase; }

private:
    ePhase m_Phase = ePhase::SelectWeapon;
    std::unique_ptr<cWeaponList> m_List;
    std::unique_ptr<cWeaponDetailWindow> m_DetailWindow;
    WeaponRef m_CurrentWeapon;
    Obj<TavroEngine::GameObject> m_EquipDecideButton, m_EquipCancelButton;
};

class cWeaponOrbiumSequence : public cWeaponWorkSequence {
public:
    enum class ePhase : int32_t { SelectWeapon = 0, Preview = 1, SelectOrbiums = 2, Result = 3, Error = 4 };
    using cWeaponWorkSequence::cWeaponWorkSequence;
    void start() override;
    void update() override;
    void end() override;
    void back() override;
    void tapLocal(const Obj<TavroEngine::GameObject>& obj) override;
    ePhase phase() const { return m_Phase; }
    // Ends the current step, then sets and starts `phase` (for a driver; the sequence steps itself).
    void changePhase(ePhase phase);

private:
    void startPhase(ePhase phase);
    void endPhase(ePhase phase);

    cWeaponDetailWindow m_DetailWindow;
    cOrbiumMountWindow m_OrbiumWindow;
    Obj<TavroEngine::GameObject> m_Button1stDeside, m_ButtonDesideOrbium, m_ButtonAllRelease;
    ePhase m_Phase = ePhase::SelectWeapon;
    WeaponRef m_CurrentWeapon;
    std::unique_ptr<cWeaponList> m_List;
    std::unique_ptr<cOrbiumList> m_OrbiumList;
    GM::cWeaponBox* m_Box = nullptr; // the player's weapon box, which the list shows
};

class cWeaponReinforceSequence : public cWeaponWorkSequence {
public:
    enum class ePhase : int32_t {
        SelectWeapon = 0,
        Preview = 1,
        SelectIngredient = 2,
        IngredientView = 3,
        Result = 4,
        Error = 5
    };
    using cWeaponWorkSequence::cWeaponWorkSequence;
    void start() override;
    void update() override;
    void end() override;
    void back() override;
    void tapLocal(const Obj<TavroEngine::GameObject>& obj) override;
    bool tapAddition(const IngredientDBRef& data, Sys::cButtonInfo& info);
    int32_t checkError() const;
    void execReinforce();
    ePhase phase() const { return m_Phase; }
    // Ends the current step, then sets and starts `phase` (for a driver; the sequence steps itself).
    void changePhase(ePhase phase);

private:
    void startPhase(ePhase phase);
    void endPhase(ePhase phase);
    void newIngredientList();

    cWeaponCatalogWindow m_DetailWindow;
    cRecipeView m_RecipeWindow;
    cExpenseView m_ExpenseView;
    cAdditionRecipe m_AdditionRecipe;
    cIngredientDetailWindow m_IngredientDetailWindow;
    Obj<TavroEngine::GameObject> m_Button1stDeside, m_ButtonDesideIngredient;
    int32_t m_Error = 0;
    ePhase m_Phase = ePhase::SelectWeapon;
    WeaponRef m_CurrentWeapon;
    IngredientDBRef m_CurrentIngredient;
    std::unique_ptr<cWeaponList> m_List;
    std::unique_ptr<cIngredientList> m_IngredientList;
    GM::cWeaponBox* m_Box = nullptr; // the player's weapon box, which the list shows
};

} // namespace Tovrin1::Custom
