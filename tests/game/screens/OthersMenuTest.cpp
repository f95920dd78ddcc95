// The others hub's entries: cooperation entries by the session's switch, the platform service's button always
// hidden, the data-backup and inherit entries hidden on the store-review server and the inherit entry while invites
// are not usable.

#include <gtest/gtest.h>

#include "game/data/session/GameConfig.h"
#include "game/data/session/gv.h"
#include "game/screens/UI_Others.h"
#include "game/sys/cDebugSetting.h"
#include "game/uikit/UILabel.h"
#include "tests/game/screens/TitleFixture.h"

namespace TitleTests {
namespace {

using TavroEngine::GameObject;
using Tovrin1_Debug::cDebugSetting;
using Tovrin1_Debug::eServerIs;

class OthersMenuTest : public TitleTest {};

TEST_F(OthersMenuTest, EntriesFollowTheSessionAndTheServer) {
    const struct {
        bool cooperation, invite;
        eServerIs server;
        bool coopShown, backupShown, inheritShown;
    } rows[] = {{true, true, eServerIs::LOCAL, true, true, true},
                {false, true, eServerIs::LOCAL, false, true, true},
                {true, false, eServerIs::LOCAL, true, true, false},
                {true, true, eServerIs::EXAMIN, true, false, false}};
    const eServerIs saved = cDebugSetting::serverIs();
    for (const auto& row : rows) {
        gv::Instance()->IsUsableSomeCooperation = row.cooperation;
        gv::Instance()->UsableInvite = row.invite;
        cDebugSetting::set_serverIs(row.server);
        Obj<GameObject> go = MakeGroup("Menu_Others", Obj<GameObject>());
        Obj<UI_Others> hub = go->AddComponent<UI_Others>();
        hub->CooperationButtons = MakeRef<System::Array<Obj<GameObject>>>(1);
        (*hub->CooperationButtons)[0] = MakeGroup("Coop", go);
        hub->gpgsButton = MakeGroup("Service", go);
        hub->gpgsButtonMessage = MakeGroup("ServiceLabel", go);
        hub->gpgsButtonMessage->AddComponent<UILabel>();
        hub->dataBackupButton = MakeGroup("Backup", go);
        hub->inheritButton = MakeGroup("Inherit", go);
        Frame();
        hub->onEnter(MenuContents::CompleteEventHandler());
        EXPECT_EQ((*hub->CooperationButtons)[0]->activeSelf(), row.coopShown);
        EXPECT_FALSE(hub->gpgsButton->activeSelf());
        EXPECT_EQ(hub->gpgsButtonMessage->GetComponent<UILabel>()->text().ToUTF8(), "Game service");
        EXPECT_EQ(hub->dataBackupButton->activeSelf(), row.backupShown);
        EXPECT_EQ(hub->inheritButton->activeSelf(), row.inheritShown);
    }
    cDebugSetting::set_serverIs(saved);
}

// The hub's outside pages are the build's addresses (their hosts are settings), not addresses of its own.
TEST_F(OthersMenuTest, OutsidePagesAreTheBuildAddresses) {
    Obj<GameObject> go = MakeGroup("Menu_Others", Obj<GameObject>());
    Obj<UI_Others> hub = go->AddComponent<UI_Others>();
    s_urls.clear();
    hub->onClick_Help();
    hub->onClick_OfficialSite();
    hub->onClick_EMark();
    EXPECT_EQ(s_urls, (std::vector<std::string>{GameConfig::Help_Url(), GameConfig::Official_Site_Url(),
                                                GameConfig::Portway_Emark_Url()}));
}

} // namespace
} // namespace TitleTests
