// The equipment window's entry: which message its tap sends for what it holds (a creatable item before the row
// made from it, a weapon before a bike, none while nothing has arrived).

#include "game/custom/UI_CustomEquipmentItem.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CustomEquipmentItemTest, TheTapNamesTheCreatableItemFirstThenTheRow) {
    struct Row {
        bool unlockWeapon, unlockBike, weapon, bike;
        const char16_t* message;
    };
    const Row rows[] = {
        {true, false, true, false, u"onClick_UnlockWeapon"}, {false, true, false, true, u"onClick_UnlockBike"},
        {false, false, true, false, u"onClick_Weapon"},      {false, false, false, true, u"onClick_Bike"},
        {false, false, true, true, u"onClick_Weapon"},       {false, false, false, false, nullptr}};
    for (const Row& r : rows) {
        const char16_t* got = UI_CustomEquipmentItem::ClickMessageOf(r.unlockWeapon, r.unlockBike, r.weapon, r.bike);
        if (r.message == nullptr)
            EXPECT_EQ(got, nullptr);
        else
            EXPECT_EQ(std::u16string(got != nullptr ? got : u""), std::u16string(r.message));
    }
}

} // namespace
