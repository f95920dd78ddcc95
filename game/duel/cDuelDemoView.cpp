/*
 * Shows the duel's HP gauges and a victory picture that ends on a touch. The gauge view takes two
 * panels, fills them once from the battle parameters and from then on forwards calls to them,
 * doing nothing for a panel that is null. The victory view builds its pictures in its constructor;
 * Update is polled until it answers true, and Destroy then removes the pictures.
 */
#include "game/duel/cDuelDemoView.h"

#include "engine/script/api/GameObject.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/cHpGaugePanel.h"
#include "game/data/util/Logger.h"
#include "game/duel/cDuelViewRunner.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cGUIRoot.h"
#include "game/sys/cLayout.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cResources.h"
#include "game/sys/cTexObj.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Duel {

using Tovrin1::Chase::cHpGaugePanel;

cDuelDemoView::cDuelDemoView() : m_player(cHpGaugePanel::get_player()), m_enemy(cHpGaugePanel::get_enemy()) {
    for (const Ref<cHpGaugePanel>& gauge : {m_player, m_enemy}) {
        if (gauge == nullptr)
            continue;
        gauge->SetPosition(true);
        gauge->Show(true);
        gauge->ShowValue(true);
    }
    // Without battle parameters this view sets no HP values; they then come with the first
    // SetPlayerHp and SetEnemyHp.
    if (const auto& bp = Tovrin1::GM::cBattleParam::instance(); bp != nullptr) {
        SetPlayerHp(bp->player.hp, bp->player.hpMax);
        SetEnemyHp(bp->enemy.hp, bp->enemy.hpMax);
    }
}

void cDuelDemoView::SetPlayerHp(int64_t hp, int64_t hpMax) {
    if (m_player != nullptr)
        m_player->SetupHp(hp, hpMax);
}
void cDuelDemoView::SetEnemyHp(int64_t hp, int64_t hpMax) {
    if (m_enemy != nullptr)
        m_enemy->SetupHp(hp, hpMax);
}
void cDuelDemoView::Show(bool f) {
    if (m_player != nullptr)
        m_player->Show(f);
    ShowEnemy(f);
}
void cDuelDemoView::ShowEnemy(bool flag) {
    if (m_enemy != nullptr)
        m_enemy->Show(flag);
}
void cDuelDemoView::AnimPlayerDamage() {
    if (m_player != nullptr)
        m_player->AnimDamage();
}
void cDuelDemoView::AnimEnemyDamage() {
    if (m_enemy != nullptr)
        m_enemy->AnimDamage();
}

const std::vector<Ref<cSpec>>& cDuelWinView::s_spec() {
    static const std::vector<Ref<cSpec>> spec = {MakeRef<cSpec>("win00", 438.0f, 248.0f, -100.0f, true),
                                                 MakeRef<cSpec>("touch00", 426.0f, 510.0f, -100.0f, true)};
    return spec;
}

cDuelWinView::cDuelWinView() : m_texObj(MakeRef<Sys::cTexObj>()) {
    for (const Ref<cSpec>& sp : s_spec())
        m_obj.push_back(GenerateObj(*sp));
    // Update compares against this value, so starting from the present state keeps the first frame
    // from calling Show for no change.
    m_isPauseMenu = Sys::cPauseManager::isPauseMenu();
}

Obj<TavroEngine::GameObject> cDuelWinView::GenerateObj(const cSpec& sp) {
    const Obj<TavroEngine::Texture> tex =
        Sys::cResources::Load(std::string(RES_LOCATION) + sp.texName).As<TavroEngine::Texture>();
    const Obj<TavroEngine::GameObject> obj =
        tex != nullptr ? m_texObj->GenerateObj(tex, 0, 0, TavroEngine::Color(1, 1, 1, 1), Sys::eOriginIs::CENTER)
                       : nullptr;
    // A missing texture costs only its own picture: the null goes into m_obj, Destroy skips it,
    // and the other entry is still built.
    if (obj == nullptr) {
        Logger::error("no texture");
        return nullptr;
    }
    Sys::cLayout::SetPosition(obj->transform(), Sys::eLayout::CENTER, sp.x, sp.y, sp.z);
    Sys::cLayout::SetScale(obj->transform());
    Sys::cGUIRoot::Add(obj);
    return obj;
}

bool cDuelWinView::Update() {
    // Acts only when the menu's state changes, not in each frame it is open.
    if (const bool menu = Sys::cPauseManager::isPauseMenu(); menu != m_isPauseMenu) {
        m_isPauseMenu = menu;
        Show(!menu);
    }
    // Touches are not looked at while the game is paused, so none is kept for later. m_done limits
    // the true answer to one call.
    if (Sys::cPauseManager::isPause() || m_done || !cViewInput::TouchDown())
        return false;
    m_done = true;
    return true;
}

void cDuelWinView::Show(bool f) {
    // After the closing touch the pause menu no longer hides or shows the pictures; they stay as
    // they were until Destroy.
    if (m_done)
        return;
    for (const auto& o : m_obj)
        SetActiveIf(o, f);
}

void cDuelWinView::Destroy() {
    for (const auto& o : m_obj)
        if (o != nullptr)
            TavroEngine::Object::Destroy(o);
    // Emptying the list makes a second Destroy harmless.
    m_obj.clear();
}

TAVRO_REGISTER_SCRIPT_CLASS(cDuelDemoView, "Tovrin1.Duel", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cSpec, "Tovrin1.Duel", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cDuelWinView, "Tovrin1.Duel", "Tovrin1.dll") {}

} // namespace Tovrin1::Duel
