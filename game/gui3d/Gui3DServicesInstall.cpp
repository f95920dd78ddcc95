// The one place this layer fills the system layer's service slots; each part of the layer adds its lines here.

#include "engine/script/api/GameObject.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/gui3d/Gui3DServices.h"
#include "game/gui3d/bitmapfont/Renderer.h"
#include "game/gui3d/common/cCommon.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/gui3d/common/cCommonButton.h"
#include "game/gui3d/model/mbCommonModel2.h"
#include "game/gui3d/old/cCommonModel.h"
#include "game/gui3d/old/cCommonScreen.h"
#include "game/gui3d/parts/cTouchEffect.h"
#include "game/gui3d/parts/mbNowLoading.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/model/cBattleParam.h"
#include "game/model/cPlayerWealth.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cSysServices.h"
#include "game/sys/cTextObj.h"

namespace Tovrin1::Gui3D {

using Sys::FillSlot;

void InstallGui3DServices() {
    Sys::cSysServices& s = Sys::SysServices();

    // Text objects lay their strings out with the bitmap-font renderer.
    FillSlot(s.textRenderer, [](const Sys::cTextObjParam& p) -> Ref<Sys::iTextRenderer> {
        return MakeRef<BitmapFont::Renderer>(p.fontName, float(p.fontSize), float(p.wid), float(p.hei), p.align,
                                             p.verticalAlign, p.spaceAdvance, p.lineSpacing, p.letterSpacing,
                                             p.tabSpacing, p.leftMargin, p.rightMargin);
    });

    // The chase/duel atlas is dropped at every mission's end, so the next mission loads it from its bundles then.
    GM::cBattleParam::SetMissionEndStep("chase-duel atlas", [] { Common::cChaseDuelAtlas::Destroy(); });
    // The shared generators made afresh, and the common screen parts cleared.
    FillSlot(s.commonSetup, [] { Common::cCommon::Setup(); });
    FillSlot(s.commonScreenRemove, [] { Common::cCommonScreen::Remove(); });
    // The player's record of the 2D-layer mode reads the signed-in session's gems and Kor on the title's road; the
    // older screens' local road keeps its own.
    GM::cUserData::s_record = []() -> std::optional<GM::cUserData::Record> {
        const gv* g = gv::Instance();
        if (!Tovrin1_Debug::cDebugSetting::isQRTMenu() || g == nullptr || g->My == nullptr)
            return std::nullopt;
        return GM::cUserData::Record{g->My->Crystal, g->My->Kor};
    };
    // The older screens' furniture reaches the rider model viewer.
    Common::cCommonModel::InstallCommonScreenHooks();

    // The touch effect: started and ended by the start-up, title and mission flow, stepped by the game manager.
    FillSlot(s.touchEffectStart, [] { Common::cTouchEffect::Start(); });
    FillSlot(s.touchEffectUpdate, [] { Common::cTouchEffect::Update(); });
    FillSlot(s.touchEffectEnd, [] { Common::cTouchEffect::End(); });

    // The loading window the counted indicator (NowLoading) shows: made on its first opening.
    FillSlot(s.nowLoadingOpen, [](bool withProgress) { Common::mbNowLoading::Open(withProgress); });
    FillSlot(s.nowLoadingClose, [] { Common::mbNowLoading::Close(); });
    FillSlot(s.nowLoadingProgress, [](float p) {
        if (const Obj<Common::mbNowLoading> window = Common::mbNowLoading::instance(); window != nullptr)
            window->SetProgress(p);
    });
    // The menus' shared model display: the component of the scene object "CommonModel2".
    MenuHelper::SetCommonModelFinder([]() -> Obj<mbCommonModel2> {
        Obj<TavroEngine::GameObject> go = TavroEngine::GameObject::Find(System::String(u"CommonModel2"));
        Obj<mbCommonModel2> display = go != nullptr ? go->GetComponent<mbCommonModel2>() : Obj<mbCommonModel2>();
        if (display == nullptr)
            Logger::warning("[MenuHelper] the scene carries no model display CommonModel2");
        return display;
    });
    // The menus' character view: the diorama with the equipped weapon, bike and character, or nothing.
    MenuHelper::SetCharacterView([](bool visible) {
        Obj<mbCommonModel2> model = TavroEngine::Object::FindObjectOfType<mbCommonModel2>();
        if (model == nullptr)
            return;
        if (!visible) {
            model->setMode(eCommonModel2::NONE);
            return;
        }
        model->setMode(eCommonModel2::DIORAMA);
        model->setEquipWeapon();
        model->setEquipBike();
        model->setEquipChara();
    });
    // The common button, fitted to its label; null (width 0) before the common set-up.
    using GameObjectRef = Obj<TavroEngine::GameObject>;
    FillSlot(s.commonButton, [](const std::string& text, std::function<void(const GameObjectRef&)> cb, float& width) {
        GameObjectRef obj = Common::cCommonButton::GenerateObj(System::String::FromUTF8(text), 0, std::move(cb));
        width = float(Common::cCommonButton::width());
        return obj;
    });
}

namespace {
// The game manager's installation runs this layer's first, wherever the layer is linked.
const bool g_gui3dServicesAdded = (Sys::AddSysServicesInstaller(&InstallGui3DServices), true);
} // namespace

} // namespace Tovrin1::Gui3D
