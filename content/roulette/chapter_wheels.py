"""The reward roulette's ten pockets of each chapter mission, shared by the roulette rows the test game server ends a
mission with (make_roulette_content.py) and the mission rows' reward lists, whose clear rewards are those pockets
(make_mission_content.py): the Rewards tab lists what the wheel holds.

A mission's wheel is its place in the chapter missions' list (mission_chapters.json, in order): pocket p holds kind
(p + place) % 5 of CHAPTER_KINDS, its count the kind's times 1 + (p + place) % 3."""

# (type, item id, count, rarity, name key): the soft currency, gems, the blue orbium, parts pack 21 and the bracing
# plate (a material of its own id, 13: item 12 is the roulette ticket). The orbium's id is 2: a roulette draws a prize's
# icon by its kind and id (iOrbium0002, the blue icon; iOrbium0001 is the red one).
BRACING_PLATE = 13
KINDS = [(1, 0, 300, 1, "Label_Filter_Item_Kor"), (2, 0, 3, 2, "Label_Filter_Item_Gem"),
         (4, 2, 1, 2, "Roulette_Prize_Orbium_01"), (7, 21, 2, 1, "Roulette_Prize_Ingredient_21"),
         (9, BRACING_PLATE, 2, 2, "Roulette_Prize_Material_13")]
# A roulette names and shows no material (the client turns a material pocket into a filler without a name): the
# chapter missions have a pack of parts in its place.
CHAPTER_KINDS = KINDS[:4] + [(7, 23, 1, 2, "Roulette_Prize_Ingredient_23")]


def chapter_wheel(place):
    """The ten pockets of the chapter mission at `place`: (pocket, type, item id, count, rarity, name key)."""
    wheel = []
    for pocket in range(10):
        kind, item_id, count, rarity, name = CHAPTER_KINDS[(pocket + place) % 5]
        wheel.append((pocket, kind, item_id, count * (1 + (pocket + place) % 3), rarity, name))
    return wheel
