#pragma once

// What the bike's and the weapon's creation and decomposition screens share about their material cells and their
// operation: the held counts read one cell at a time in cell order (a row that comes back for an earlier list is
// dropped), a cell's tap opening the material's detail, the answer to a cell's own failed read (the strengthening's
// material cells too), the decomposition's returned materials kept for the result, and the creation's presentation
// with its one voice. Main thread only.

#include "game/custom/CustomErrors.h"
#include "game/data/model/Item.h"
#include "game/data/util/GameObjectUtils.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class UIButton;
class UILabel;
class UI_DecomposeMaterialItem;
namespace TavroEngine {
class AudioClip;
} // namespace TavroEngine
namespace Tovrin1::Model {
class EquipmentCompositionMaterial;
} // namespace Tovrin1::Model

namespace Tovrin1::Custom {

class CompositionFrame;

// A screen's material cells and where their reads stand.
template <class Cell> struct MaterialCellReads {
    std::vector<Obj<Cell>>* cells = nullptr;
    size_t* next = nullptr;  // the cell whose row is read next
    bool* waiting = nullptr; // a read is on its way
};

// One frame's step: asks for the next cell's row when none is on its way. `current` gives the screen's cells, or
// nothing once the list they were asked for is gone (a later list, the screen left); it is asked again when the row
// comes back. Built for UI_CreateMaterialItem and UI_DecomposeMaterialItem.
template <class Cell> void ReadNextMaterialCell(const std::function<std::optional<MaterialCellReads<Cell>>()>& current);

// The decomposition's cells, one per material the row names, made anew under `parent` (their reads start over).
void MakeDecomposeCells(const MaterialCellReads<UI_DecomposeMaterialItem>& reads,
                        const Obj<TavroEngine::GameObject>& parent, const Obj<TavroEngine::GameObject>& owner,
                        const std::vector<Tovrin1::Model::EquipmentCompositionMaterial>& materials);

// The decomposition button: off for the equipped or a protected row, whose note shows (the equipped note wins).
void ShowDecomposeButton(const Obj<UIButton>& button, const Obj<TavroEngine::GameObject>& state,
                         const Obj<UILabel>& stateLabel, bool equipped, bool isProtected);

// A cell's tap: the material's detail, for a row the player holds (nothing otherwise).
void OpenMaterialDetail(const std::shared_ptr<Tovrin1::Model::Item>& row);

// The decomposition's reply, kept for its result screen (gv.DecomposeMaterials).
void KeepDecomposeMaterials(std::vector<Tovrin1::Model::Item> items);

// The creation's presentation for one frame: the voice once its time has come; true when the presentation is over.
// Only while the frame runs one.
bool CreationDirectionDone(CompositionFrame& frame, float voiceStartSec, const std::function<void()>& playVoice);

// The creation's voice, once a presentation (`played` says it has spoken): one clip of `clips` at random, logged
// under `screen` so a run can tell that it spoke once.
void PlayCreationVoice(bool& played, const Ref<System::Array<Obj<TavroEngine::AudioClip>>>& clips, const char* screen);

// The creation presentation's end: the frame's veil lifted, the voice spoken if it has not been (a presentation cut
// short still speaks once), ready for the next.
void EndCreationDirection(CompositionFrame& frame, bool& played,
                          const Ref<System::Array<Obj<TavroEngine::AudioClip>>>& clips, const char* screen);

// The creation's refusals, each with its box captioned "Failed": 40 Kor short, 203 materials short, and the kind's
// unknown or closed design and full box.
std::vector<KnownError> CreationRefusals(int32_t closedCode, const char16_t* closedKey, int32_t fullCode,
                                         const char16_t* fullKey);

} // namespace Tovrin1::Custom
