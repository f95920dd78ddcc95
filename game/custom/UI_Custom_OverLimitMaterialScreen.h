#pragma once

// The over-limit's material choice, written once; the bike and weapon screens
// (UI_Custom_Bike_OverLimitBikeMaterial, UI_Custom_Weapon_OverLimitWeaponMaterial) read and show their same-kind
// items, dim the ones that cannot serve and give the texts, the request and the presentation. A tapped material
// over-limited more often than the item, or carrying veyl compositions, is warned about first; the final question
// names the item raised (and the material's preset); Yes sends the over-limit with the material and no ticket, the
// presentation plays and the result opens stacked. Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/custom/CompositionFrame.h"
#include "game/custom/CustomErrors.h"
#include "game/menu/framework/MenuContents.h"

#include <functional>
#include <memory>
#include <vector>

class UI_VeylMessageBox;

class UI_Custom_OverLimitMaterialScreen : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_OverLimitMaterialScreen, MenuContents)
public:
    Obj<TavroEngine::GameObject> scrollView, materialParent;
    Obj<TavroEngine::GameObject> feverParent;
    TavroEngine::Vector3 feverPosition;
    Obj<TavroEngine::GameObject> direction;
    float directionSecond = 10.0f;

    // A tapped material as the warnings and the question read it.
    struct Candidate {
        NString id;
        int64_t compositionCount = 0, veylFrameCount = 0;
    };
    std::shared_ptr<Tovrin1::Custom::CompositionFrame> Frame = std::make_shared<Tovrin1::Custom::CompositionFrame>();

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void Update();

    // The cells are built: the list scrolls from its top and the screen fades in.
    void onListBuilt();
    void chooseMaterial(const Candidate& material);
    void finalConfirm(const Candidate& material);
    void overLimitRequest();
    void onOverLimited(const Tovrin1::Custom::CompositionFrame::MakePresentation& presentation);
    void onOverLimitFailed(int errorCode);
    void endDirection();
    void onClick_Back();

protected:
    struct Texts {
        const char16_t *moreOverLimit, *warningYes, *veyl, *moreOverLimitVeyl, *caption, *message, *preset, *yes,
            *result;
    };
    virtual void readItem() {}
    virtual bool hasItem() const { return false; }
    virtual int64_t itemCompositionCount() const { return 0; }
    virtual int64_t itemLevel() const { return 0; }
    virtual System::String itemName() const;
    virtual const Texts& texts() const;
    virtual std::vector<Tovrin1::Custom::KnownError> knownErrors() const { return {}; }
    // The bike's screen shows the fever gauge (without a target); the weapon's shows none.
    virtual bool hasFever() const { return false; }
    // The same-kind items read and built as cells under materialParent, then onListBuilt.
    virtual void readList() {}
    // The material's preset (0-based), -1 when it is in none.
    virtual int32_t materialPreset(const NString&) const { return -1; }
    // The icon box with the item raised (not the material).
    virtual void confirmItem(const System::String&, const System::String&, std::function<void()>) {}
    // The final Yes: the material chosen is the one asked about.
    virtual void materialChosen(const Candidate&) {}
    virtual void sendRequest() {}
    virtual void beforeLeave() {}
    // Whether leaving starts the fade-out before the list is taken down, or after.
    virtual bool clearsAfterLeave() const { return false; }
    // The screen's veyl box, filled with the tapped material's row; none falls back to the plain Yes/No box.
    virtual Obj<UI_VeylMessageBox> veylBox() { return {}; }
    virtual void fillVeylBox() {}
};
