"""The icon bundles the icon loader reads: a bundle of the icon's name holding its atlas prefab (main), one sprite of
the same name drawn by the content builder from `image` (a generated image's description) with the UI kit's
shader. Shared by the generators that make icons (missions, customisation, shop, home, events)."""


def icon_atlas_bundle(name, folder, version, image):
    return {"name": name, "version": version, "assets": [
        {"path": "Assets/ABResources/Icon/%s/%s.prefab" % (folder, name), "main": True, "atlas": {
            "padding": 1, "filter": "Point", "shader": "shaders/Unlit_TransparentColored.shader",
            "sprites": [{"name": name, "image": image}]}}]}


def person_icon(colour):
    """A player's icon: a rider over `colour` in a white frame."""
    return {"size": [32, 32], "color": colour, "frame": "#ffffffff", "frameWidth": 2, "icon": "person",
            "iconColor": "#ffffffff"}
