/*
 * Copies the selected bike onto a card, asks the shared display for its model and then runs a
 * short off-and-on cycle on the model's lights. Two members carry that cycle: m_bikeLightObjs
 * without a value means the search is still on, and a positive bikeLightDelayFrame means the
 * lights are off and waiting. LateUpdate searches and switches off, Update counts down and
 * switches on, and onEnter resets both so that each visit starts afresh.
 */
#include "game/custom/UI_Custom_Bike_View.h"

#include "engine/core/log/Log.h"
#include "engine/particles/api/ParticleSystemScripting.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/custom/CustomKit.h"
#include "game/custom/ModelView.h"
#include "game/data/util/Logger.h"
#include "game/gui3d/model/mbCommonModel2.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::GameObject;
using TavroEngine::Transform;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Bike_View, "", "Tovrin1.dll") {
    using S = UI_Custom_Bike_View;
    klass.Fields<&S::iconBg, &S::icon, &S::isEquip, &S::isProtect, &S::isNew, &S::isAntiEnemy, &S::rarity, &S::name,
                 &S::CommonModel, &S::modelRoot, &S::bikeLightDelayFrame>();
    klass.Method<&S::onClick_Back>();
}

void UI_Custom_Bike_View::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    const gv* g = gv::Instance();
    // Without gv or a selected bike setData gets null, logs a warning and leaves the card as it
    // is; the screen still fades in.
    setData(g != nullptr ? g->CustomSelectedBike.get() : nullptr);
    bikeLightDelayFrame = -1;
    // Dropping the list found on an earlier visit restarts the search; with the old value kept,
    // LateUpdate would return at once and the new model's lights would never be handled.
    m_bikeLightObjs.reset();
    startFadeIn();
}

void UI_Custom_Bike_View::setData(const Tovrin1::Model::Bike* bike) {
    if (bike == nullptr) {
        Logger::warning("[UI_Custom_Bike_View] no selected bike");
        return;
    }
    // A copy of the row, so the data shown here does not change if the row in gv is altered or
    // replaced.
    SelectedBikeData = std::make_shared<Tovrin1::Model::Bike>(*bike);
    const Tovrin1::Model::Bike& b = *SelectedBikeData;
    // With no user loaded the equipped and preset marks are simply off, since both conditions test
    // my first.
    const User* my = My();
    Tovrin1::Custom::FillViewCard({iconBg, rarity, icon, isEquip, isProtect, isNew, isAntiEnemy, name},
                                  {GameEnum::Item::Bike, b.Rarity, b.Name, b.AssetName(),
                                   my != nullptr && b.Id == my->EquipBikeId, my != nullptr && my->isPresetBike(b.Id),
                                   b.Protected, b.IsNew, b.isAntiEnemyEnable(ServerTime())});
    CommonModel = Tovrin1::Custom::FindCommonModel2();
    // Without a display the card is already filled; only the model is missing, and LateUpdate
    // stops at its own null test.
    if (CommonModel == nullptr)
        return;
    CommonModel->setMode(eCommonModel2::BIKE);
    CommonModel->setBike(b.BikeId.value_or(""), true);
    StartCoroutine(setModelRoot(Obj<UI_Custom_Bike_View>(this)));
}

// Static and given the screen as an Obj because it resumes a frame later: the screen or the
// display may be gone by then, so both are tested after the yield.
IEnumerator UI_Custom_Bike_View::setModelRoot(Obj<UI_Custom_Bike_View> self) {
    co_yield nullptr;
    if (self != nullptr && self->CommonModel != nullptr)
        self->modelRoot = self->CommonModel->getLocalObj();
}

void UI_Custom_Bike_View::LateUpdate() {
    // Once the list has a value, even an empty one, the search is over for this visit.
    if (m_bikeLightObjs.has_value() || CommonModel == nullptr)
        return;
    findBikeLights(CommonModel->getLocalObj());
    if (!m_bikeLightObjs.has_value())
        return; // no model yet: searched again next frame
    enableBikeLight(*m_bikeLightObjs, false);
    // Counted down by Update: the next call makes it 1, the one after makes it 0 and turns the
    // lights on.
    bikeLightDelayFrame = 2;
    PrintfConsole("UI_Custom_Bike_View: model %s, %d lights off\n",
                  CommonModel->getLocalObj() != nullptr ? CommonModel->getLocalObj()->name().ToUTF8().c_str() : "-",
                  int(m_bikeLightObjs->size()));
}

void UI_Custom_Bike_View::Update() {
    // Covers both idle states: -1 from onEnter and 0 after a finished countdown.
    if (bikeLightDelayFrame < 1)
        return;
    if (--bikeLightDelayFrame == 0 && m_bikeLightObjs.has_value()) {
        enableBikeLight(*m_bikeLightObjs, true);
        PrintfConsole("UI_Custom_Bike_View: %d lights on\n", int(m_bikeLightObjs->size()));
    }
}

// A null root leaves m_bikeLightObjs without a value, which is what makes LateUpdate try again;
// with a root the list is set even if no name matched.
void UI_Custom_Bike_View::findBikeLights(const Obj<GameObject>& root) {
    if (root == nullptr)
        return;
    std::vector<Obj<GameObject>> lights;
    // The root and its active descendants, as the engine's look-up gives them.
    if (Ref<System::Array<Obj<Transform>>> all = root->GetComponentsInChildren<Transform>())
        for (int32_t i = 0; i < all->Length(); ++i)
            if (Obj<Transform> t = (*all)[i]; t != nullptr && Tovrin1::Custom::IsBikeLightName(t->name().ToUTF8()))
                lights.push_back(t->gameObject());
    m_bikeLightObjs = std::move(lights);
}

void UI_Custom_Bike_View::enableBikeLight(const std::vector<Obj<GameObject>>& lights, bool enable) {
    for (const Obj<GameObject>& light : lights)
        enableBikeLight(light, enable);
}

// Works on the light's whole subtree, and the true argument takes in inactive children too, unlike
// the search above. The objects themselves stay active; only drawing and particle emission are
// switched, so either part may be absent on a given child.
void UI_Custom_Bike_View::enableBikeLight(const Obj<GameObject>& light, bool enable) {
    if (light == nullptr)
        return; // destroyed meanwhile
    if (Ref<System::Array<Obj<Transform>>> all = light->GetComponentsInChildren<Transform>(true))
        for (int32_t i = 0; i < all->Length(); ++i) {
            Obj<Transform> t = (*all)[i];
            if (t == nullptr)
                continue;
            if (Obj<TavroEngine::Renderer> r = t->GetComponent<TavroEngine::Renderer>())
                r->set_enabled(enable);
            if (Obj<TavroEngine::ParticleSystem> ps = t->GetComponent<TavroEngine::ParticleSystem>())
                ps->set_enableEmission(enable);
        }
}

void UI_Custom_Bike_View::onClick_Back() {
    Logger::info("Click => Back Button");
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

// The display is shared between menus, so its mode is put back before the base class finishes the
// leave. The light list is left alone here and cleared by the next onEnter.
void UI_Custom_Bike_View::onLeave(CompleteEventHandler handler) {
    if (CommonModel != nullptr)
        CommonModel->setMode(eCommonModel2::NONE);
    modelRoot = nullptr;
    MenuContents::onLeave(std::move(handler));
}
