#pragma once

// A weapon's orbium slots ("Menu_Custom_Weapon_ChangeOrbium", on gv.CustomSelectedWeapon): the weapon and its four
// slots above, the player's other orbium below (rows of the grid's PlaceholderList, one per entry of the working
// copy's list, the stored "HaveOrbium" sort). Orbium move
// between list and slots, slots swap, a slot is emptied, and a long press opens an orbium's detail; every move works
// on the working copy (WeaponOrbiumWork). Leaving sends the slots once ("/change_equip_orbium", only after a change)
// and reads the weapon row back before the menu change goes on; a refusal keeps the screen with its working copy and
// its list rebuilt from it, and the next leave sends again. Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/custom/WeaponOrbiumWork.h"
#include "game/data/model/WeaponRows.h"
#include "game/menu/framework/MenuContents.h"
#include "game/menu/framework/PlaceholderList.h"
#include "game/menu/grids/GridBase.h"

#include <memory>
#include <vector>

class ChangeWeaponOrbiumGrid;
class UIButton;
class UILabel;
class UISprite;
class UI_ChangeOrbiumItem;

namespace TavroEngine {
class AudioClip;
}

class UI_Custom_Weapon_ChangeOrbium : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Weapon_ChangeOrbium, MenuContents)
public:
    enum class PressType : int32_t { Equip = 0, List = 1 };
    template <class T> using Array = Ref<System::Array<Obj<T>>>;

    // the weapon
    Obj<TavroEngine::GameObject> weaponIcon;
    Obj<UISprite> iconBackground, rarity;
    Obj<UILabel> name, level;
    Obj<TavroEngine::GameObject> isEquip, isProtect, isNew, isAntiEnemy;
    // the slots
    Array<UIButton> equipOrbiumButton;
    Array<TavroEngine::GameObject> orbiumIcons;
    Array<UILabel> orbiumLevels, orbiumValues;
    Array<TavroEngine::GameObject> weaponOrbiumLock, orbiumBackGround, orbiumPossesion, orbiumConnections;
    Obj<TavroEngine::GameObject> orbiumPossesionBase;
    // the selection
    Obj<TavroEngine::GameObject> selectCursor;
    Obj<UILabel> selectMessage;
    Obj<TavroEngine::GameObject> equipOrbiumInfo, equipOrbiumIcon;
    Obj<UILabel> equipOrbiumName, equipOrbiumLevel;
    Obj<TavroEngine::GameObject> removeButton, idleCollider;
    // the list
    Obj<TavroEngine::GameObject> scrollView, orbiumParent, sortWindow;
    Obj<UILabel> sortLabel;
    Obj<TavroEngine::GameObject> customBoxParent;
    TavroEngine::Vector3 customBoxPosition;
    Obj<TavroEngine::AudioClip> audioClipOrbiumSelect, audioClipOrbiumEquip, audioClipOrbiumExchange,
        audioClipOrbiumRelease, audioClipHoldGeneral;
    float ExecutePressTime = 500; // milliseconds

    std::shared_ptr<Tovrin1::Model::Weapon> SelectedWeapon;
    Tovrin1::Custom::WeaponOrbiumWork Work;
    Obj<ChangeWeaponOrbiumGrid> MyGrid;
    bool IsTap = false;
    // When the slot press began, on the real-time clock: a long press is measured from it, so neither the time
    // scale nor a long frame cut short or stretch the hold.
    double PressStartTime = 0; // seconds
    PressType PressTarget = PressType::Equip;
    int32_t PressNumber = 0;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void onGetOrbiumList(std::vector<Tovrin1::Model::Orbium> list);
    void onCreate_Item(Obj<UI_ChangeOrbiumItem> item);
    void onClick_OrbiumSlot1() { onClickSlot(0); }
    void onClick_OrbiumSlot2() { onClickSlot(1); }
    void onClick_OrbiumSlot3() { onClickSlot(2); }
    void onClick_OrbiumSlot4() { onClickSlot(3); }
    void onPress_Orbium1() { onPressSlot(0); }
    void onPress_Orbium2() { onPressSlot(1); }
    void onPress_Orbium3() { onPressSlot(2); }
    void onPress_Orbium4() { onPressSlot(3); }
    void onRelease_Orbium1() { IsTap = false; }
    void onRelease_Orbium2() { IsTap = false; }
    void onRelease_Orbium3() { IsTap = false; }
    void onRelease_Orbium4() { IsTap = false; }
    void onClick_ChangeOrbiumItem(int32_t order);
    void onLongPress_ChangeOrbiumItem(int32_t order);
    // Press wiring for an entry that does not time its own hold: the release decides, a tap under ExecutePressTime
    // and a long press from it on.
    void onPress_ChangeOrbiumItem(int32_t order);
    void onRelease_ChangeOrbiumItem(int32_t order);
    void onClick_ChangeOrbium_Off();
    void onClick_ChangeOrbium_Release();
    void onClick_Sort();
    void onSetSort(Ref<GridBase::SortInfo> sortInfo);
    void onChangeActiveSort(Ref<GridBase::SortInfo> sortInfo);
    void onClick_Back();
    void Update();

    void onChangeEquipOrbium();
    void onChangeEquipOrbiumFailed(int errorCode);
    void onGetWeapon(std::shared_ptr<Tovrin1::Model::Weapon> weapon);

    class Listener;

private:
    void onClickSlot(int32_t slot);
    void onPressSlot(int32_t slot);
    void onLongPress();
    void setWeaponStatus();
    void setUnlockOrbiumSlot();
    void setEquipStatus();
    void setEquipOrbiumInfo(int32_t slot);
    void changeSelect(int32_t slot);
    void resetToIdle();
    void apply(const Tovrin1::Custom::OrbiumMove& move);
    void buildList();
    PlaceholderList::Made makeItem(size_t order);
    void destroyItem(int32_t order);
    Obj<PlaceholderList> list() const;
    Obj<UI_ChangeOrbiumItem> itemAt(int32_t order) const;
    std::vector<Obj<UI_ChangeOrbiumItem>> items() const;
    void setCovers(bool others); // the cover over every entry but the chosen one, or none
    void setPluralMarks(bool on);
    void play(Tovrin1::Custom::OrbiumMoveSound sound);
    void playClip(const Obj<TavroEngine::AudioClip>& clip);
    void changeEquipOrbium();
    void readWeapon();
    bool inTutorial() const;

    CompleteEventHandler m_Handler;
    bool m_Leaving = false;         // a leave waits for its save
    std::shared_ptr<Listener> m_Listener;
    uint32_t m_ReadSerial = 0;
    // The slots the entries' plural marks were last set against (none while the marks are off): an entry made
    // later shows the mark they give it.
    bool m_PluralMarks = false;
    std::vector<Tovrin1::Model::Orbium> m_PluralSlots;
};
