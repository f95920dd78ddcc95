/*
 * Matches the engine's layer names against a fixed table and writes each layer's number into the
 * static that the name belongs to. Init walks the numbers in ascending order and passes named ones
 * to preset, which searches the table. A static whose name the engine does not report keeps its
 * default.
 */
#include "game/sys/Layers.h"

#include "engine/script/api/LayerMask.h"
#include "game/data/util/Logger.h"

#include <utility>

namespace Tovrin1::Sys {

namespace {
// Points at the eLayer static itself, so a write through value is what later readers of that
// static see.
struct LayerSlot {
    const char* name;
    int32_t* value;
};
const LayerSlot kLayerSlots[] = {
    {"Default", &eLayer::Default},
    {"TransparentFX", &eLayer::TransparentFX},
    {"Ignore Raycast", &eLayer::IgnoreRaycast},
    {"Water", &eLayer::Water},
    {"hit_map", &eLayer::hit_map},
    {"hit_item", &eLayer::hit_item},
    {"hit_enemy", &eLayer::hit_enemy},
    {"hit_fence", &eLayer::hit_fence},
    {"hit_player", &eLayer::hit_player},
    {"hit_player_wep", &eLayer::hit_player_wep},
    {"hit_boss", &eLayer::hit_boss},
    {"mdl_player", &eLayer::mdl_player},
    {"mdl_enemy", &eLayer::mdl_enemy},
    {"hit2d_wall", &eLayer::hit2d_wall},
    {"hit2d_0", &eLayer::hit2d_0},
    {"hit2d_1", &eLayer::hit2d_1},
    {"hit_scan", &eLayer::hit_scan},
    {"UI", &eLayer::UI},
    {"CommonUI", &eLayer::CommonUI},
    {"Specular_map", &eLayer::Specular_map},
    {"hit_cool", &eLayer::hit_cool},
    {"mdl_support", &eLayer::mdl_support},
    {"EffectUnderGUI", &eLayer::EffectUnderGUI},
    {"GUI_Divide", &eLayer::GUI_Divide},
    {"GUI3D", &eLayer::GUI3D},
    {"AboveGUI3D", &eLayer::AboveGUI3D},
};
} // namespace

void eLayer::Init() {
    for (int32_t i = 0; i < 32; ++i) {
        const std::string name = TavroEngine::LayerMask::LayerToName(i).ToUTF8();
        // Unnamed layers are skipped here; otherwise preset would log each one as unknown.
        if (!name.empty())
            preset(name, i);
    }
}

void eLayer::preset(const std::string& name, int32_t index) {
    for (const LayerSlot& slot : kLayerSlots) {
        // Compares the text exactly, including case: "hit_map" at 8 sets eLayer::hit_map to 8,
        // while "Hit_Map" falls through to the log.
        if (name == slot.name) {
            *slot.value = index;
            return;
        }
    }
    Logger::info("Unknown Layer(" + std::to_string(index) + "):" + name);
}

} // namespace Tovrin1::Sys
