#pragma once

// The definitions of cChaseEnemySearchlightOf, included by the types' sources only.

#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "game/chase/enemy/types/cChaseEnemySearchlight.h"

namespace Tovrin1::Chase {

template <class T, class TBeh>
void cChaseEnemySearchlightOf<T, TBeh>::SetupKind(const cChaseEnemyKindRow&, int32_t posX,
                                                  std::span<const int32_t> target) {
    this->m_X = float(posX - 20) * 0.1f;
    this->m_Z = cMakeMap::GetPlayerOffset() + float(target[0]) * 0.1f / 0.3f;
    this->ApplyTuning(T::kTuning, target);
}

} // namespace Tovrin1::Chase
