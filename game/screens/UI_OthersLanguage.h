#pragma once

// The player's locale. The language screen ("Menu_Others_Language") switches the display language between Japanese
// and English on the device only (the preference GameSetting.LocalizationLanguage). The nationality window, a window
// on the language screen's prefab, reads the nationalities when it shows, offers them in a drop-down list and, after
// a confirmation, stores the choice ("/change_nationality"). Nationality names are text keys (the rows carry them as
// numbers): they show as their texts. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/menu/framework/MenuContents.h"
#include "game/network/RequestHelper.h"

class UILabel;
class UIPopupList;

class UI_OthersLanguage : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_OthersLanguage, MenuContents)
public:
    Obj<UILabel> selectedLanguage;
    // The nationality window on this screen's prefab, shown by its button.
    Obj<TavroEngine::GameObject> nationalityWindow;

    void onEnter(CompleteEventHandler handler) override;
    void setData();
    void onClick_Japanese();
    void onClick_English();
    void onClick_Nationality();
    void onClick_Back();
};

class UI_OtherLanguageItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_OtherLanguageItem, MyScriptBehaviour)
public:
    Obj<UILabel> language;
    void onClick();
};

class UI_NationalityWindow : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_NationalityWindow, MyScriptBehaviour)
public:
    Obj<UIPopupList> NationalityPopup;
    Obj<UILabel> NationalityLabel;
    std::string selectedNationality;
    std::map<std::string, std::string> nationalityList; // name -> id

    void onGetNationalityList(std::vector<Tovrin1::Model::Nationality> list);
    void onGetNationalityListFailed();
    void onChange_Nationality();
    void onClick_ChangeNationality();
    void ChangeNationality();
    void onClick_CancelNationality();
    void onChangeNationality();
    void onChangeNationalityFailed(int errorCode);

private:
    class Listener;
    void OnEnable();
    std::shared_ptr<Listener> m_Listener;
};
