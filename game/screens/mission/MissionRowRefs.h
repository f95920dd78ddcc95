#pragma once

// Rows handed to a screen by an engine message (a call by method name carries one script object): each holder
// wraps one row of the local tables. Main thread only.

#include "game/data/model/Chapter.h"
#include "game/data/model/EventRows.h"
#include "game/data/model/Mission.h"
#include "game/data/model/RaidRows.h"
#include "game/data/model/StoreRows.h"
#include "platform/runtime/Object.h"

#include <memory>

// One holder class per row kind (a script class names its C++ base as its parent).
#define TOVRIN1_ROW_REF(Name, Row)                                                                                     \
    class Name : public System::Object {                                                                               \
        TAVRO_SCRIPT_CLASS(Name, System::Object)                                                                       \
    public:                                                                                                            \
        Name() = default;                                                                                              \
        explicit Name(std::shared_ptr<Row> r) : m_Row(std::move(r)) {}                                                 \
        const std::shared_ptr<Row>& row() const { return m_Row; }                                                      \
                                                                                                                       \
    private:                                                                                                           \
        std::shared_ptr<Row> m_Row;                                                                                    \
    };

TOVRIN1_ROW_REF(MissionRef, Tovrin1::Model::Mission)
TOVRIN1_ROW_REF(ChapterRef, Tovrin1::Model::Chapter)
TOVRIN1_ROW_REF(DailyChapterRef, Tovrin1::Model::DailyMissionChapter)
TOVRIN1_ROW_REF(EventInfoRef, Tovrin1::Model::EventInfo)
TOVRIN1_ROW_REF(EventMissionRef, Tovrin1::Model::EventMission)
TOVRIN1_ROW_REF(SupporterRef, Tovrin1::Model::Supporter)
TOVRIN1_ROW_REF(ShopItemRef, Tovrin1::Model::ShopItem)
