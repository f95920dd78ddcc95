#pragma once

// The older customisation mode's two scenes on the 2D layer. "Custom" (mbCustomTop): five icon buttons (deck,
// orbium, weapon, character, machine) of which the weapon leads to "CustomWeapon" and the orbium to the orbium
// top "CustomOrbium" (cOrbiumSynthesis.h); the other three are greyed and answer a tap with a sound. "CustomWeapon"
// (mbCustomWeaponTop): one sub-sequence at a time, first the weapon top's five text buttons; the back bar goes to the
// running sub-sequence, and from the weapon top back to "Custom". cPopupWindow: a modal message window without buttons.
// Everything here is local: no request is sent. Main thread only.

#include "engine/gui/api/GUIStyleScripting.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/custom/legacy/cCustomButton.h"
#include "game/custom/legacy/cSubSequence.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Tovrin1::Custom {

class mbCustomTop : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbCustomTop, TavroEngine::ScriptBehaviour)
public:
    enum class eButton : int32_t { Deck = 0, Orbium = 1, Weapon = 2, Character = 3, Machine = 4, Max = 5 };
    static constexpr const char* BADGE_PATH = "Assets/ABResources/Custom/sign_badge.tga";
    static const char* ButtonName(eButton b);
    // Whether the weapon button carries the new-item badge: any of the weapon, ingredient and orbium boxes' signs.
    static bool WeaponBadge();
    // Registers the icon loads of this mode: the weapons w001001 to w001023, then every orbium of the player's box
    // (and the held and creatable weapons past those, mbCustomWeaponTop::RegistIcons); only kinds whose icon bundle the
    // asset server lists are asked for, as a missing one would fail its download.
    static void Initialize();
    // Clears every icon registration.
    static void Finalize();

    void Awake() {}
    void Start();
    void Update() {}
    void OnGUI();
    void OnDestroy();
    // Deck, Character and Machine lead nowhere: a refusal sound and false.
    bool tapDeck(Sys::cButtonInfo& info) { return tapOther(info); }
    bool tapCharacter(Sys::cButtonInfo& info) { return tapOther(info); }
    bool tapMachine(Sys::cButtonInfo& info) { return tapOther(info); }
    bool tapOther(Sys::cButtonInfo& info);
    bool tapWeapon(Sys::cButtonInfo& info);
    // The orbium icon leads to the orbium top "CustomOrbium" (its synthesis).
    bool tapOrbium(Sys::cButtonInfo& info);
    const std::shared_ptr<cCustomButton>& button(eButton b) const { return m_Buttons[size_t(b)]; }

    // Kept for whoever opens the top; the top itself does not use it.
    const std::string& PrevScene() const { return m_PrevScene; }
    void set_PrevScene(const std::string& scene) { m_PrevScene = scene; }

    std::string m_PrevScene = "00entry";

private:
    std::array<std::shared_ptr<cCustomButton>, 5> m_Buttons;
    std::array<Obj<TavroEngine::GameObject>, 5> m_ButtonIcons, m_SelectingIcons, m_ButtonNames;
    // Declared for an immediate-mode style; nothing draws with it.
    Ref<TavroEngine::GUIStyle> m_ButtonStyle;
};

class cPopupWindow {
public:
    static void showDialog(const std::string& message);
    static void hideDialog();
    static bool isLock() { return s_Instance != nullptr; }

    void show();
    void hide();

    // An activation flag nothing reads; a set stores only a new value.
    bool Activation() const { return m_Active; }
    void set_Activation(bool value) {
        if (value != m_Active)
            m_Active = value;
    }

    Obj<TavroEngine::GameObject> m_Window, m_Message;
    std::string m_Str;
    bool m_Active = true;

private:
    static inline std::unique_ptr<cPopupWindow> s_Instance;
};

enum class eCustomWeaponSequence : int32_t {
    Top = 0,
    Equip = 1,
    Orbium = 2,
    Create = 3,
    Reinforce = 4,
    Demolition = 5,
    Max = 6,
    ReturnCustom = 7
};
using cWeaponSubSequence = cSubSequence<eCustomWeaponSequence>;

class cWeaponTopSequence : public cWeaponSubSequence {
public:
    static constexpr std::array<const char*, 5> TEXTS{"装備武器変更", "オルビウム装着", "武器作成", "武器強化", "解体"};
    // The new-item badges of the five buttons: weapon box, orbium box, ingredient box, then none.
    static std::array<bool, 5> Signs();

    explicit cWeaponTopSequence(Obj<TavroEngine::ScriptBehaviour> parent) : cSubSequence(std::move(parent)) {}
    void start() override;
    void end() override;
    bool isEnd() override { return m_Next != eCustomWeaponSequence::Max; }
    void back() override { m_Next = eCustomWeaponSequence::ReturnCustom; }
    eCustomWeaponSequence getNextPhase() override { return m_Next; }
    void onTap(const Obj<TavroEngine::GameObject>& obj);
    const std::vector<Obj<TavroEngine::GameObject>>& buttons() const { return m_Buttons; }

private:
    std::vector<Obj<TavroEngine::GameObject>> m_Buttons;
    eCustomWeaponSequence m_Next = eCustomWeaponSequence::Max;
};

class mbCustomWeaponTop : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbCustomWeaponTop, TavroEngine::ScriptBehaviour)
public:
    void Awake();
    void Start() {}
    void Update();
    void OnGUI();
    void OnDestroy();
    std::shared_ptr<cWeaponSubSequence> createSequence(eCustomWeaponSequence seq_id);
    void changeSequence(eCustomWeaponSequence seq_id);
    bool backCallBack(const std::string& scene, bool fade);
    eCustomWeaponSequence sequenceID() const { return m_SequenceID; }
    const std::shared_ptr<cWeaponSubSequence>& sequence() const { return m_Sequence; }

    std::string m_PrevScene = "Custom";
    // Weapon kinds 1 to this have icons in the content.
    static constexpr int32_t WEAPON_ICON_COUNT = 63;

    // Asks the icon set for the weapon icons the lists can show: the player's weapons and the creatable ones.
    static void RegistIcons();

private:
    std::shared_ptr<cWeaponSubSequence> m_Sequence;
    eCustomWeaponSequence m_SequenceID = eCustomWeaponSequence::Top;
};

} // namespace Tovrin1::Custom
