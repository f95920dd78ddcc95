/*
 * Supplies the duel's key names as X-macro lists: a list applies the macro passed as X to its
 * members in order, so the same text can be expanded once as enumerators and again as name
 * strings. A member's position is its value, and the tables in DuelTables.cpp are indexed by that
 * value, so a list and its table rows have to change together. The digits in catalogue and union
 * names are also parsed, three at a time, into category and type numbers. Inserting or moving a
 * member renumbers the ones after it, including Max.
 */
#pragma once

// The member lists of the duel's key enumerations, in value order from None (0) to Max. A member's name is part
// of asset, bundle and animation names, so the lists are the one place these names are written; eDuelKeys.h makes
// the enumerations and their name tables from them.

// clang-format off
#define TAVRO_DUEL_PLAYER_KEYS(X) \
    X(None) X(p001001) X(p001002) X(p001003) X(p001004) X(p001005) X(p001006) X(p001007) \
    X(p002001) X(p003001) X(p004001) X(p005001) X(p006001) X(p007001) X(p008001) X(p009001) \
    X(p010001) X(Max)
// After the prefix letter come two three-digit groups, category and then type: e700001 gives
// category 700 and type 1. The order is not numeric. e001003 has value 3 while e001004 has value
// 38, so a value has to be taken from the enumerator and cannot be worked out from the digits.
// This list runs in step with TAVRO_DUEL_ENEMY_UNION_KEYS: at each value between None and Max, the
// union's first two groups name the enemy found here, as with e015001 and ue015001002011000000,
// both 30. A member added to one list alone, or at different places, ends that match.
#define TAVRO_DUEL_ENEMY_KEYS(X) \
    X(None) X(e001001) X(e001002) X(e001003) X(e002001) X(e002002) X(e003001) X(e003002) \
    X(e004001) X(e004002) X(e005001) X(e005002) X(e005003) X(e005004) X(e006001) X(e006002) \
    X(e007001) X(e008001) X(e008002) X(e009001) X(e009002) X(e700001) X(e010001) X(e011001) \
    X(e004003) X(e004004) X(e012001) X(e013001) X(e013002) X(e014001) X(e015001) X(e016001) \
    X(e017001) X(e018001) X(e019001) X(e020001) X(e021001) X(e022001) X(e001004) X(e014002) \
    X(e006003) X(e012002) X(e012003) X(e002003) X(e002004) X(e003003) X(e003004) X(e006004) \
    X(e007002) X(e007003) X(e007004) X(e008003) X(e008004) X(e009003) X(e009004) X(e010002) \
    X(e010003) X(e010004) X(e011002) X(e011003) X(e011004) X(e012004) X(e013003) X(e013004) \
    X(e014003) X(e014004) X(e015002) X(e015003) X(e015004) X(e016002) X(e016003) X(e016004) \
    X(e017002) X(e017003) X(e017004) X(e018002) X(e018003) X(e018004) X(e019002) X(e019003) \
    X(e019004) X(e020002) X(e020003) X(e020004) X(e021002) X(e021003) X(e021004) X(e022002) \
    X(e022003) X(e022004) X(Max)
// Categories 001 and 002 are interleaved and some type numbers are absent: b001008 is followed by
// b001011, and b001013 does not occur. The values still run without a gap, because they count
// positions: b001008 is 16 and b001011 is 17. b999999 sits in the middle of the list at value 6
// and is an ordinary member, which the catalogue build parses to category 999 and type 999; Max
// remains the end marker. Code that walks the bikes therefore has to go by value and not by
// counting up type numbers.
#define TAVRO_DUEL_BIKE_KEYS(X) \
    X(None) X(b001001) X(b001002) X(b001003) X(b001004) X(b002001) X(b999999) X(b002003) \
    X(b002004) X(b002005) X(b002006) X(b001005) X(b002007) X(b002002) X(b001006) X(b001007) \
    X(b001008) X(b001011) X(b001012) X(b002010) X(b001014) X(b001015) X(b001016) X(b001017) \
    X(b001018) X(b001019) X(b001020) X(b001021) X(b001022) X(b001023) X(b001024) X(b001025) \
    X(b001026) X(b001027) X(b001028) X(b001029) X(b001030) X(b001031) X(b001032) X(b002011) \
    X(b002012) X(b002013) X(b002014) X(b002015) X(b002016) X(b002017) X(b002018) X(b002019) \
    X(b002020) X(b002021) X(b002022) X(b002023) X(b002024) X(b002025) X(b002026) X(b002027) \
    X(b002028) X(b002029) X(b002030) X(b002031) X(b002032) X(b002033) X(b002034) X(b002035) \
    X(Max)
// From w001001 to w001063 the value happens to equal the type number, so w001021 is 21. That stops
// at w601001, which is 64 but has category 601 and type 1, and w602001 follows at 65. A w001064
// put after w001063 would keep the first run even but move both of those keys and Max up by one,
// along with the rows that belong to them. Weapon groups in union names use the same category and
// type numbers, not these values.
#define TAVRO_DUEL_WEAPON_KEYS(X) \
    X(None) X(w001001) X(w001002) X(w001003) X(w001004) X(w001005) X(w001006) X(w001007) \
    X(w001008) X(w001009) X(w001010) X(w001011) X(w001012) X(w001013) X(w001014) X(w001015) \
    X(w001016) X(w001017) X(w001018) X(w001019) X(w001020) X(w001021) X(w001022) X(w001023) \
    X(w001024) X(w001025) X(w001026) X(w001027) X(w001028) X(w001029) X(w001030) X(w001031) \
    X(w001032) X(w001033) X(w001034) X(w001035) X(w001036) X(w001037) X(w001038) X(w001039) \
    X(w001040) X(w001041) X(w001042) X(w001043) X(w001044) X(w001045) X(w001046) X(w001047) \
    X(w001048) X(w001049) X(w001050) X(w001051) X(w001052) X(w001053) X(w001054) X(w001055) \
    X(w001056) X(w001057) X(w001058) X(w001059) X(w001060) X(w001061) X(w001062) X(w001063) \
    X(w601001) X(w602001) X(Max)
// Eighteen digits follow the two-letter prefix, in six groups: character category and type, bike
// category and type, weapon category and type. up001001002007001021 is thus character 1/1, bike
// 2/7 and weapon 1/21, which the catalogue lists name p001001, b002007 and w001021. A pair of zero
// groups means there is no such part, as in up002001000000000000, a character alone. BuildUnions
// reads the groups at fixed offsets, so a new name needs all eighteen digits, with zeros filled
// in. Order is by position here too: weapon type 14 is followed by 17, and type 15 comes last
// before Max.
#define TAVRO_DUEL_PLAYER_UNION_KEYS(X) \
    X(None) X(up001001001001001001) X(up001001001002001001) X(up001001001003001001) \
    X(up001001002001001001) X(up001001001004001001) X(up001001002003001001) X(up001001002004001001) \
    X(up001001001001001002) X(up001001001001001003) X(up001001001001001004) X(up001001001001001005) \
    X(up001001001001001006) X(up001001001001001007) X(up001001001001001008) X(up001001001001001009) \
    X(up001001001001001010) X(up001001001001001011) X(up001001001001001012) X(up001001001001001013) \
    X(up001001001001001014) X(up001001001001001017) X(up001002001001001001) X(up001002002001001001) \
    X(up001003001001001001) X(up001003002001001001) X(up001005001001001001) X(up001005002001001001) \
    X(up001006001001001001) X(up001006002001001001) X(up001007001001001001) X(up001007002001001001) \
    X(up002001000000000000) X(up003001000000000000) X(up004001000000000000) X(up005001000000000000) \
    X(up006001000000000000) X(up007001000000000000) X(up008001000000000000) X(up009001000000000000) \
    X(up010001000000000000) X(up001001001001001019) X(up001001001001001020) X(up001001001001001021) \
    X(up001001002007001021) X(up001001001005001001) X(up001001001011001010) X(up001001001001001015) \
    X(Max)
// The layout is that of the player unions, with the enemy's category and type in the first two
// groups. ue001001002004601001 is enemy 1/1 on bike 2/4 with weapon 601/1; ue002001001007000000
// has bike 1/7 and no weapon; ue003001000000000000 has neither. The bike and weapon digits are
// part of the key's identity, so giving an enemy another bike means a new name, and code or assets
// that use the old one must follow. The place in the list can stay, which keeps the value and the
// match with the enemy list.
#define TAVRO_DUEL_ENEMY_UNION_KEYS(X) \
    X(None) X(ue001001002004601001) X(ue001002002005601001) X(ue001003002006601001) \
    X(ue002001001007000000) X(ue002002001008000000) X(ue003001000000000000) X(ue003002000000000000) \
    X(ue004001000000000000) X(ue004002000000000000) X(ue005001000000000000) X(ue005002000000000000) \
    X(ue005003000000000000) X(ue005004000000000000) X(ue006001000000000000) X(ue006002000000000000) \
    X(ue007001000000000000) X(ue008001000000000000) X(ue008002000000000000) X(ue009001000000000000) \
    X(ue009002000000000000) X(ue700001000000000000) X(ue010001001005000000) X(ue011001000000000000) \
    X(ue004003000000000000) X(ue004004000000000000) X(ue012001000000000000) X(ue013001000000000000) \
    X(ue013002000000000000) X(ue014001000000000000) X(ue015001002011000000) X(ue016001000000000000) \
    X(ue017001000000000000) X(ue018001000000000000) X(ue019001000000000000) X(ue020001000000000000) \
    X(ue021001000000000000) X(ue022001000000000000) X(ue001004000000000000) X(ue014002000000000000) \
    X(ue006003000000000000) X(ue012002000000000000) X(ue012003000000000000) X(ue002003000000000000) \
    X(ue002004000000000000) X(ue003003000000000000) X(ue003004000000000000) X(ue006004000000000000) \
    X(ue007002000000000000) X(ue007003000000000000) X(ue007004000000000000) X(ue008003000000000000) \
    X(ue008004000000000000) X(ue009003000000000000) X(ue009004000000000000) X(ue010002000000000000) \
    X(ue010003000000000000) X(ue010004000000000000) X(ue011002000000000000) X(ue011003000000000000) \
    X(ue011004000000000000) X(ue012004000000000000) X(ue013003000000000000) X(ue013004000000000000) \
    X(ue014003000000000000) X(ue014004000000000000) X(ue015002000000000000) X(ue015003000000000000) \
    X(ue015004000000000000) X(ue016002000000000000) X(ue016003000000000000) X(ue016004000000000000) \
    X(ue017002000000000000) X(ue017003000000000000) X(ue017004000000000000) X(ue018002000000000000) \
    X(ue018003000000000000) X(ue018004000000000000) X(ue019002000000000000) X(ue019003000000000000) \
    X(ue019004000000000000) X(ue020002000000000000) X(ue020003000000000000) X(ue020004000000000000) \
    X(ue021002000000000000) X(ue021003000000000000) X(ue021004000000000000) X(ue022002000000000000) \
    X(ue022003000000000000) X(ue022004000000000000) X(Max)
// These names carry no digit groups and the table build does not parse them: the level and the
// damage number come from the source row at the same position. A union row stores its attack as a
// plain integer value of this enumeration, for example 17 for Bomb, so a reordering here would
// silently point unions at other attacks. Order also matters to a search by level, which takes the
// first attack that is high enough, so a new member's place can change what such a search finds.
// Max has to stay last to end it.
#define TAVRO_DUEL_ATTACK_KEYS(X) \
    X(None) X(KaeloL3) X(KaeloL5) X(KaeloL7) X(KaeloLarge) X(NeraAssist) \
    X(ElvaineAssist) X(TevAssist) X(LiskAssist) X(BrunekAssist) X(CorvelAssist) X(PawlenAssist) \
    X(FennorAssist) X(DrenAssist) X(HaldorSoldier) X(SennaiSoldier) X(GeneralTank) X(Bomb) \
    X(Thornclaw) X(Grathok) X(JumboSpinelot) X(Cindrel) X(Wyrmax) X(Dask) \
    X(Malvek) X(Skarnel) X(Vayrin) X(Brokkar) X(WyrmaxFury) X(Gorran) \
    X(Gravmaw) X(Embrial) X(Harrowsk) X(Vargen) X(Coilmar) X(Tidewrack) \
    X(Frostel) X(Max)
// A name joins "eff_", a player union key and either "single" or an enemy union key. The build
// does not split it again: the player is set in code to up001001001001001001, which is the player
// half of each name here, and the enemy is read from a separate array by position. The first entry
// of that array belongs to value 1, the "single" manager, and the second to value 2. A new name
// therefore needs an array entry at the matching place, and a name for another player would also
// need a change to the build.
#define TAVRO_DUEL_EFFECT_MANAGER_KEYS(X) \
    X(None) X(eff_up001001001001001001single) \
    X(eff_up001001001001001001ue001001002004601001) X(eff_up001001001001001001ue002001001007000000) \
    X(eff_up001001001001001001ue003001000000000000) X(eff_up001001001001001001ue004001000000000000) \
    X(eff_up001001001001001001ue005001000000000000) X(eff_up001001001001001001ue006001000000000000) \
    X(eff_up001001001001001001ue007001000000000000) X(eff_up001001001001001001ue008001000000000000) \
    X(eff_up001001001001001001ue009001000000000000) X(eff_up001001001001001001ue700001000000000000) \
    X(eff_up001001001001001001ue010001001005000000) X(eff_up001001001001001001ue011001000000000000) \
    X(eff_up001001001001001001ue004002000000000000) X(eff_up001001001001001001ue004003000000000000) \
    X(eff_up001001001001001001ue004004000000000000) X(eff_up001001001001001001ue012001000000000000) \
    X(eff_up001001001001001001ue013001000000000000) X(eff_up001001001001001001ue013002000000000000) \
    X(eff_up001001001001001001ue014001000000000000) X(eff_up001001001001001001ue009002000000000000) \
    X(eff_up001001001001001001ue015001000000000000) X(eff_up001001001001001001ue016001000000000000) \
    X(eff_up001001001001001001ue017001000000000000) X(eff_up001001001001001001ue018001000000000000) \
    X(eff_up001001001001001001ue019001000000000000) X(eff_up001001001001001001ue020001000000000000) \
    X(eff_up001001001001001001ue021001000000000000) X(eff_up001001001001001001ue022001000000000000) \
    X(eff_up001001001001001001ue012002000000000000) X(Max)
// Each texture scrap refers to its atlas by one of these keys, and its texture coordinates are
// divided by that atlas's size, so the scrap table depends on this one. The value is also stored
// as a plain integer in the scrap row: a sprite cut from Window00 carries 3. Renumbering is
// harmless to scraps whose source rows use the enumerator, but not to a number saved elsewhere.
#define TAVRO_DUEL_TEX_INFO_KEYS(X) \
    X(None) X(OrbiumTop) X(NewNumber) X(Window00) X(YesNoButton) X(OrbiumFilter) \
    X(OrbiumSort) X(OrbiumBox) X(CustomTitle) X(CustomButton) X(CustomDetail) X(CrystalShop) \
    X(ItemIcon002) X(Max)
// A name groups a sprite with its relatives but does not decide its atlas or rectangle; both come
// from the source row at the same position. UpdateBadgeNumber0 to UpdateBadgeNumber9 are
// consecutive, so digit d has value 2 + d. The distance from a plain sprite to its _Selected form
// differs by group: 1 for the Button00 pairs, 5 for the CustomTop icons, 8 for the OrbiumFilter
// entries and 10 for ElementIcon. No single offset works for the whole list, and an insertion
// inside a group changes its distance. Spelling and letter case are part of the key.
#define TAVRO_DUEL_TEX_SCRAP_KEYS(X) \
    X(None) X(UpdateBadge) X(UpdateBadgeNumber0) \
    X(UpdateBadgeNumber1) X(UpdateBadgeNumber2) X(UpdateBadgeNumber3) \
    X(UpdateBadgeNumber4) X(UpdateBadgeNumber5) X(UpdateBadgeNumber6) \
    X(UpdateBadgeNumber7) X(UpdateBadgeNumber8) X(UpdateBadgeNumber9) \
    X(CustomTop_OrbiumIcon) X(CustomTop_DeckIcon) X(CustomTop_WeaponIcon) \
    X(CustomTop_CharacterIcon) X(CustomTop_MachineIcon) X(CustomTop_OrbiumIcon_Selected) \
    X(CustomTop_DeckIcon_Selected) X(CustomTop_WeaponIcon_Selected) X(CustomTop_CharacterIcon_Selected) \
    X(CustomTop_MachineIcon_Selected) X(CustomTop_OrbiumIcon_Text) X(CustomTop_DeckIcon_Text) \
    X(CustomTop_WeaponIcon_Text) X(CustomTop_CharacterIcon_Text) X(CustomTop_MachineIcon_Text) \
    X(Window00_LT) X(Window00_RT) X(Window00_LB) \
    X(Window00_RB) X(Window00_Back) X(Window00_CrossMark) \
    X(Button00_Clear) X(Button00_Clear_Selected) X(Button00_Decide) \
    X(Button00_Decide_Selected) X(Button00_Cancel) X(Button00_Cancel_Selected) \
    X(OrbiumFilter_Element) X(OrbiumFilter_Rarity) X(OrbiumFilter_Atk) \
    X(OrbiumFilter_Favorite) X(OrbiumFilter_Level) X(OrbiumFiliter_Cost) \
    X(OrbiumFilter_Hp) X(OrbiumFilter_Newer) X(OrbiumFilter_Element_Selected) \
    X(OrbiumFilter_Rarity_Selected) X(OrbiumFilter_Atk_Selected) X(OrbiumFilter_Favorite_Selected) \
    X(OrbiumFilter_Level_Selected) X(OrbiumFiliter_Cost_Selected) X(OrbiumFilter_Hp_Selected) \
    X(OrbiumFilter_Newer_Selected) X(ElementIcon_Fire) X(ElementIcon_Blizzard) \
    X(ElementIcon_Thunder) X(ElementIcon_Earth) X(ElementIcon_Poison) \
    X(ElementIcon_Gravity) X(ElementIcon_Water) X(ElementIcon_Air) \
    X(ElementIcon_Holy) X(ElementIcon_None) X(ElementIcon_Fire_Selected) \
    X(ElementIcon_Blizzard_Selected) X(ElementIcon_Thunder_Selected) X(ElementIcon_Earth_Selected) \
    X(ElementIcon_Poison_Selected) X(ElementIcon_Gravity_Selected) X(ElementIcon_Water_Selected) \
    X(ElementIcon_Air_Selected) X(ElementIcon_Holy_Selected) X(ElementIcon_None_Selected) \
    X(OrbiumFilter_Text) X(SortButton) X(SortButton_Selected) \
    X(SortButton_Text) X(ItemWindow_N) X(ItemWindow_R) \
    X(ItemWindow_SR) X(ItemWindow_SSR) X(OrbiumRank_N) \
    X(OrbiumRank_R) X(OrbiumRank_SR) X(OrbiumRank_SSR) \
    X(OrbiumRank_Np) X(orbiumRank_Rp) X(OrbiumRank_SRp) \
    X(OrbiumRank_SSRp) X(OrbiumRank_SSRLight) X(OrbiumBox_Icon_New) \
    X(OrbiumBox_Icon_Equip) X(OrbiumBox_Icon_Favorite) X(OrbiumBox_Text_StockNumber) \
    X(OrbiumBox_Text_Sorting) X(OrbiumBox_Text_Level) X(OrbiumBox_Text_Cost) \
    X(OrbiumBox_Text_Max) X(CustomTitle_Line) X(CustomTitle_LineExtension) \
    X(CustomTitle_TextCustom) X(CustomTitle_TextOrbium) X(CustomButton_Synthesis) \
    X(CustomButton_Synthesis_Selected) X(CustomButton_Evolution) X(CustomButton_Evolution_Selected) \
    X(CustomButton_Sell) X(CustomButton_Sell_Selected) X(CustomButton_OrbiumBox) \
    X(CustomButton_OrbiumBox_Selected) X(CustomButton_Synthesis2) X(CustomButton_Synthesis2_Selected) \
    X(CustomButton_Synthesis3) X(CustomButton_Synthesis3_Selected) X(CustomButton_Cancel) \
    X(CustomButton_Cancel_Selected) X(CustomButton_SynthesisConfirm) X(CustomButton_SynthesisConfirm_Selected) \
    X(CustomButton_View) X(CustomButton_View_Selected) X(CustomButton_BoxExpand) \
    X(CustomButton_BoxExpand_Selected) X(CustomButton_EvolutionConfirm) X(CustomButton_EvolutionConfirm_Selected) \
    X(CustomDetail_Text_Orbium) X(CustomDetail_LV_Plate) X(CustomDetail_Atk_Plate) \
    X(CustomDetail_Hp_Plate) X(CustomDetail_SkillRank_Plate) X(CustomDetail_Cost_Plate) \
    X(CustomDetail_Exp_Plate) X(CustomDetail_Name) X(CustomDetail_Skill) \
    X(CustomDetail_Rarity) X(CustomDetail_Status) X(CustomDetail_SkillName) \
    X(CustomDetail_SkillRank) X(CustomDetail_Element) X(CustomDetail_Level) \
    X(CustomDetail_SkillMax) X(CustomDetail_Text_LevelUp) X(CustomDetail_Text_RankUp) \
    X(CustomDetail_ExpBar_SkillFrame) X(CustomDetail_ExpBar_SkillBar) X(CustomDetail_ExpBar_ExpFrame) \
    X(CustomDetail_ExpBar_ExpBar) X(CustomDetail_SelectNumber1) X(CustomDetail_SelectNumber2) \
    X(CustomDetail_SelectNumber3) X(CustomDetail_SelectNumber4) X(CustomDetail_SelectNumber5) \
    X(CustomDetail_SelectNumber6) X(CustomDetail_SelectNumber7) X(CustomDetail_ElementIcon_Fire) \
    X(CustomDetail_ElementIcon_Blizzard) X(CustomDetail_ElementIcon_Thunder) X(CustomDetail_ElementIcon_Earth) \
    X(CustomDetail_ElementIcon_Poison) X(CustomDetail_ElementIcon_Gravity) X(CustomDetail_ElementIcon_Water) \
    X(CustomDetail_ElementIcon_Air) X(CustomDetail_ElementIcon_Holy) X(CustomDetail_ElementIcon_None) \
    X(CustomDetail_HorizontalBar) X(CustomDetail_ToSell) X(CustomDetail_SellButton) \
    X(CustomDetail_SellButtonSelected) X(Icon_Crystal) X(OrbiumSimpleWindow) \
    X(OrbiumResultWindow) X(CrystalShop_ItemWindow) X(CrystalShop_BonusGold) \
    X(CrystalShop_BonusSilver) X(CrystalShop_BonusBronze) X(CrystalShop_Text_Crystal) \
    X(CrystalShop_Text_Number) X(CrystalShop_Button_A) X(CrystalShop_Button_A_Selected) \
    X(CrystalShop_Button_B) X(CrystalShop_Button_B_Selected) X(Max)
// clang-format on
