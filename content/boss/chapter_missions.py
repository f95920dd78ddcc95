"""The chapters' missions that ride a stage of their own on Harbour 3's course: one list, read by
make_boss_missions.py (their mission, stage and entry tables in Chase_BossStages and their mission access rows) and by
content/mission/make_mission_content.py (the test game server's rows of the sixth chapter).

A row of the sixth chapter is (what it fields, bundles it brings beyond Chase_BossStages). What it fields is
"BOSSNNN" (a stage of the boss ahead, pick-ups in every lane) or "ENEMY_NNN" (a stage of the type's own entries and
parameters, in the enemies' bundle: the rows FIELD_ENEMY_ROWS keeps of them; the others are the type stage's refused
entries, which that stage holds for its tests).

Type 064 has no mission: no course kind is configured for it, so no entry table can bring it on.
"""

# The boss missions of the first four chapters: mission file, boss, its bundles, the behaviour table the stage names
# (the boss's own unless the mission has one of its own) and how the pick-ups lie ("lanes": all three lanes every
# third piece; "weave": one lane a piece, turning round the three, as Harbour 3 lays them). A sixth column "own" gives
# the stage its own copy of the boss's parameters: Harbour 2's stage names StageParam0102 of the chase's road bundle,
# so boss 002's bundle does not write that path.
CHAPTER_BOSSES = [
    ("mission0003", "003", ["Chase_Boss003"], None, "weave"),
    ("mission0006", "004", ["Chase_Boss004"], None, "lanes"),
    ("mission0007", "017", ["Chase_Boss017"], "bossai0007", "lanes"),
    ("mission0008", "032", ["Chase_Boss032"], None, "lanes"),
    ("mission0010", "008", ["Chase_Boss008"], None, "lanes"),
    ("mission0011", "009", ["Chase_Boss009"], None, "lanes"),
    ("mission0012", "065", ["Chase_Boss065", "Chase_BossSound013001"], None, "lanes"),
    ("mission0013", "085", ["Chase_Boss085"], None, "lanes"),
    ("mission0016", "024", ["Chase_Boss024"], None, "lanes"),
    ("mission0017", "025", ["Chase_Boss025", "Chase_BossSound013001"], None, "lanes"),
    ("mission0018", "007", ["Chase_Boss007"], None, "lanes"),
    ("mission0019", "002", ["Chase_Boss002"], None, "lanes", "own"),
    ("mission0020", "031", ["Chase_Boss031"], None, "lanes"),
]

# The sixth chapter, "Proving Grounds": a mission for each enemy type and each boss that no mission of the first five
# chapters fields. Its server rows are 50010041 on, in this order; the mission files mission0301 on. An enemy
# mission rides the type's own stage to an enemy goal; a boss mission its boss's stage to the boss goal, with the
# boss's special gauge filled over FIELD_BOSS_LB_TIME seconds, so the boss's own duel comes within a short ride and
# leaves a person time to strike the boss between its duels.
FIELD_CHAPTER = 6
FIELD_FIRST_ID = 50010041
FIELD_BOSS_LB_TIME = 15
# Filled in 15 s, 054's gauge brought no duel within 40 s of the ride (its behaviour does not start the special at
# every full gauge); it fills in 8 s.
FIELD_BOSS_LB_TIME_OF = {"054": 8}
# The rows of each type's own entry table (content/enemies/tables/entry0NNN.json) an enemy mission keeps: those the
# type enters (the others are refused kinds and short target lists).
FIELD_ENEMY_ROWS = {
    "005": [0, 1, 2, 3],
    "006": [0, 1, 2, 3],
    "007": [0, 1],
    "008": [0, 1, 2, 3],
    "010": [0, 1, 2, 3],
    "012": [0, 1, 2],
    "013": [0, 1, 2],
    "015": [0, 1, 2],
    "016": [0, 1, 2],
    "018": [0, 1, 2, 3],
    "019": [0, 1, 2, 3],
    "020": [0, 1],
    "021": [0, 1, 2],
    "022": [0, 1, 2],
    "023": [0, 1, 2],
    "025": [0, 1],
    "026": [0, 1],
    "031": [0, 1, 2],
    "034": [0, 1, 2],
    "047": [0, 1, 2],
    "052": [0, 1],
    "056": [0, 1],
    "057": [0, 1],
    "058": [0, 1],
    "060": [0, 1],
    "065": [0, 1],
    "068": [0, 1],
    "080": [0, 1],
    "084": [0, 1],
}
# Course objects an enemy mission lays beside its type's entries: (kind, lane 0 to 4, course index). Type 021 dies
# only by a fence and enters on the side away from the rider, in the outer lane: its stage lays single-lane jump
# fences all along the left outer lane, so a rider who keeps right of the middle when a beast comes brings it onto
# them, and one who rides the middle or the left leaves it the fenceless side. "fence04" is a one-lane fence with a
# solid barrier that stops an enemy (content/chase/harbour_map.json); the course's other fences stop only the rider.
FIELD_ENEMY_FENCES = {
    "021": [("FENCE04", 0, z) for z in range(2, 64, 2)],
}
# The type's own stage where its number is not the type's (005's stage is 105: the chase's road holds a stage 5).
FIELD_ENEMY_STAGE = {"005": "0105"}


FIELD = [
    ("ENEMY_005", []),
    ("ENEMY_006", []),
    ("ENEMY_007", []),
    ("ENEMY_008", []),
    ("ENEMY_010", []),
    ("ENEMY_012", []),
    ("ENEMY_013", []),
    ("ENEMY_015", []),
    ("ENEMY_016", []),
    ("ENEMY_018", []),
    ("ENEMY_019", []),
    ("ENEMY_020", []),
    ("ENEMY_021", []),
    ("ENEMY_022", []),
    ("ENEMY_023", []),
    ("ENEMY_025", []),
    ("ENEMY_026", []),
    ("ENEMY_031", []),
    ("ENEMY_034", []),
    ("ENEMY_047", []),
    ("ENEMY_052", []),
    ("ENEMY_056", []),
    ("ENEMY_057", []),
    ("ENEMY_058", []),
    ("ENEMY_060", []),
    ("ENEMY_065", []),
    ("ENEMY_068", []),
    ("ENEMY_080", []),
    ("ENEMY_084", []),
    ("BOSS005", ["Chase_Boss005"]),
    # 006 shares 005's Boss003_Type001 effects, which only Chase_Boss005 carries.
    ("BOSS006", ["Chase_Boss005", "Chase_Boss006"]),
    # 010 and 011 share boss 009's Boss005_Type001 effects, which only Chase_Boss009 carries.
    ("BOSS010", ["Chase_Boss009", "Chase_Boss010"]),
    ("BOSS011", ["Chase_Boss009", "Chase_Boss010"]),
    ("BOSS012", ["Chase_Boss012"]),
    ("BOSS013", ["Chase_Boss013"]),
    ("BOSS014", ["Chase_Boss014"]),
    ("BOSS015", ["Chase_Boss015"]),
    ("BOSS018", ["Chase_Boss018"]),
    ("BOSS019", ["Chase_Boss019"]),
    # 020's sound body is 009's (bo_005001), which only Chase_Boss009 carries.
    ("BOSS020", ["Chase_Boss009", "Chase_Boss020"]),
    ("BOSS021", ["Chase_Boss021"]),
    ("BOSS022", ["Chase_Boss022"]),
    ("BOSS023", ["Chase_Boss023"]),
    ("BOSS047", ["Chase_Boss047"]),
    ("BOSS050", ["Chase_Boss050", "Chase_BossSound013001"]),
    ("BOSS053", ["Chase_Boss053"]),
    ("BOSS054", ["Chase_Boss054"]),
    ("BOSS057", ["Chase_Boss057"]),
]


# What each mission of the sixth chapter fields, by name (Japanese, English): its missions are named after it
# ("Proving Grounds: Tank"). The names say what the type or boss is and does on its stage.
FIELD_NAMES = {
    "ENEMY_005": ("ドリル砲艇", "Drill Gunship"),
    "ENEMY_006": ("重ドリル砲艇", "Heavy Drill Gunship"),
    "ENEMY_007": ("俊足ランナー", "Sprinter"),
    "ENEMY_008": ("突進ランナー", "Dash Runner"),
    "ENEMY_010": ("飛びかかりランナー", "Lunging Runner"),
    "ENEMY_012": ("レーザー探照灯", "Laser Searchlight"),
    "ENEMY_013": ("輝潮の獣", "Glowtide Beast"),
    "ENEMY_015": ("黄の標的爆弾", "Yellow Marker Bomb"),
    "ENEMY_016": ("桃の標的爆弾", "Pink Marker Bomb"),
    "ENEMY_018": ("灰のスピナー", "Grey Spinner"),
    "ENEMY_019": ("赤のスピナー", "Red Spinner"),
    "ENEMY_020": ("挑発ランナー", "Taunting Runner"),
    "ENEMY_021": ("野獣", "Wild Beast"),
    "ENEMY_022": ("転移射手", "Warp Shooter"),
    "ENEMY_023": ("転移術師", "Warp Caster"),
    "ENEMY_025": ("襲撃ライダー", "Raider"),
    "ENEMY_026": ("エネルギー泥棒", "Energy Thief"),
    "ENEMY_031": ("氷の爆撃手", "Ice Bomber"),
    "ENEMY_034": ("仮面の術師", "Masked Caster"),
    "ENEMY_047": ("突進する氷術師", "Rushing Ice Caster"),
    "ENEMY_052": ("漂う術師", "Drifting Caster"),
    "ENEMY_056": ("突進飛行体", "Flying Rusher"),
    "ENEMY_057": ("雷の飛行体", "Thunder Flyer"),
    "ENEMY_058": ("炎の突進飛行体", "Fire Rusher"),
    "ENEMY_060": ("酸の浮遊体", "Acid Hoverer"),
    "ENEMY_065": ("酸のライダー", "Acid Rider"),
    "ENEMY_068": ("爆弾盗賊", "Bomb Bandit"),
    "ENEMY_080": ("尾撃の翼獣", "Winged Tail Beast"),
    "ENEMY_084": ("氷爪の獣", "Ice Claw Beast"),
    "BOSS005": ("戦車", "Tank"),
    "BOSS006": ("重戦車", "Heavy Tank"),
    "BOSS010": ("レーザーロボ", "Laser Robot"),
    "BOSS011": ("レーザーロボ改", "Laser Robot II"),
    "BOSS012": ("巨獣", "Behemoth"),
    "BOSS013": ("反撃の巨獣", "Counter Behemoth"),
    "BOSS014": ("疾走者", "Runner"),
    "BOSS015": ("炎の魔人", "Fire Demon"),
    "BOSS018": ("ドローン飛行体", "Drone Flyer"),
    "BOSS019": ("魔弾のライダー", "Magic Rider"),
    "BOSS020": ("蠍の機械", "Scorpion Machine"),
    "BOSS021": ("ヘリのライダー", "Heli Rider"),
    "BOSS022": ("剣の語り手", "Sword Speaker"),
    "BOSS023": ("雷の術師", "Thunder Caster"),
    "BOSS047": ("翼の吸収者", "Winged Drainer"),
    "BOSS050": ("竜巻の吸収者", "Tornado Drainer"),
    "BOSS053": ("突角獣", "Ram Beast"),
    "BOSS054": ("岩落としの突角獣", "Rockfall Ram Beast"),
    "BOSS057": ("銃のライダー", "Gun Rider"),
}
assert set(FIELD_NAMES) == {what for what, _ in FIELD}, "a mission of the sixth chapter without a name, or a name without one"


def field_missions():
    """(server id, mission file, what it fields, bundles) of the sixth chapter, in the list's order."""
    return [(FIELD_FIRST_ID + k, "mission%04d" % (301 + k), what, bundles) for k, (what, bundles) in enumerate(FIELD)]


def field_number(what):
    """The type's or boss's number: "ENEMY_013" and "BOSS013" give "013"."""
    return what[-3:]
