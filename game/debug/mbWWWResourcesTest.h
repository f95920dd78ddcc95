#pragma once

// The icon download test ("WWWResourcesTest", from the boot scene's debug entry): downloads ten user icons by name
// from the developer server, four at a time, and shows them in a grid of seven a row, "not loaded" for each icon that
// has not arrived (failed ones too). "delete" releases the downloaded textures, "reload" asks again for what is neither
// held nor on its way, "00entry" goes back to the boot scene. Main thread only.

#include "engine/script/api/Rect.h"
#include "engine/script/api/ScriptBehaviour.h"

#include <string>
#include <vector>

namespace Tovrin1::Sys {
class cWWWResources;
}

namespace Tovrin1_Debug {

class mbWWWResourcesTest : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbWWWResourcesTest, TavroEngine::ScriptBehaviour)
public:
    // The icons, in the grid's order.
    std::vector<std::string> IconList = {"user_icon/icon_Elvaine_00.png", "user_icon/icon_Brunek_00.png",
                                         "user_icon/icon_Pawlen_00.png",  "user_icon/icon_Tev_00.png",
                                         "user_icon/icon_Kaelo_00.png",   "user_icon/icon_Fennor_00.png",
                                         "user_icon/icon_Malvek_00.png",  "user_icon/icon_Nera_00.png",
                                         "user_icon/icon_Corvel_00.png",  "user_icon/icon_Lisk_00.png"};

    // The developer server's base address: the asset server of the DEVELOPMENT slot of the server settings, with
    // the download service's folder ("" when that slot is unset: then nothing downloads and every cell says so).
    static std::string BaseUrl();
    // Cell i of the grid in the centred layout: seven a row, 120 points square.
    static TavroEngine::Rect CellRect(int32_t i);

    void Awake();
    void Update() {}
    void OnGUI();
    const Ref<Tovrin1::Sys::cWWWResources>& Resources() const { return m_Resources; }

private:
    Ref<Tovrin1::Sys::cWWWResources> m_Resources;
};

} // namespace Tovrin1_Debug
