/*
 * Finds sprite names missing from their atlas and buttons whose face is only a plain box, and
 * returns a line of text for each finding. A first walk over the whole description records, per
 * atlas path, which sprites exist and whether they count as drawn. A second walk looks for
 * described objects wherever they are nested and checks them and their children against that
 * table. The table must be complete before the second walk, because an object may stand ahead of
 * the atlas it uses. The description itself is only read.
 */
#include "tools/contentbuilder/SpriteFaces.h"

#include <map>

#include "tools/contentbuilder/ImageDrawing.h"

using ios::JsonValue;

namespace {

using AtlasRows = std::map<std::string, std::map<std::string, bool>>; // atlas path -> sprite name -> drawn

// Null covers three cases alike: v is no object, the key is absent, or the member has another
// type. Callers can therefore test one pointer and then use the value.
const JsonValue* FaceMember(const JsonValue& v, const char* key, JsonValue::Type type) {
    const JsonValue* m = v.type == JsonValue::Type::kObject ? v.Find(key) : nullptr;
    return m && m->type == type ? m : nullptr;
}

// A generated image of clear fill and no frame draws no box at all.
bool IsClear(const JsonValue& image) {
    const JsonValue* colour = FaceMember(image, "color", JsonValue::Type::kString);
    // Nine characters are "#RRGGBBAA", and positions 7 and 8 are the alpha: "#ffffff00" is clear,
    // "#ffffff" is not. A "frame" member of any kind makes the image visible.
    return colour && colour->string.size() == 9 && colour->string.compare(7, 2, "00") == 0 && !image.Find("frame");
}

// Searches arrays and objects at any depth. An object with a "path" and an "atlas" holding
// "sprites" is taken as an atlas and not searched further.
void CollectAtlases(const JsonValue& v, AtlasRows& atlases) {
    if (v.type == JsonValue::Type::kArray) {
        for (const JsonValue& e : v.array)
            CollectAtlases(e, atlases);
        return;
    }
    if (v.type != JsonValue::Type::kObject)
        return;
    const JsonValue* path = FaceMember(v, "path", JsonValue::Type::kString);
    const JsonValue* atlas = FaceMember(v, "atlas", JsonValue::Type::kObject);
    const JsonValue* sprites = atlas ? FaceMember(*atlas, "sprites", JsonValue::Type::kArray) : nullptr;
    if (path && sprites) {
        // The entry is made even for an empty sprite list, so such an atlas counts as described
        // and names looked up in it are reported. Two descriptions with one path are merged, the
        // later one winning for a repeated sprite name.
        std::map<std::string, bool>& rows = atlases[path->string];
        for (const JsonValue& s : sprites->array) {
            const JsonValue* name = FaceMember(s, "name", JsonValue::Type::kString);
            const JsonValue* image = s.Find("image");
            // False is left for one case: a generated image with no face that is not clear either.
            // A row without an "image" counts as drawn.
            if (name)
                rows[name->string] = !image || image->type == JsonValue::Type::kString ||
                                     GeneratedImageHasFace(*image) || IsClear(*image);
        }
        return;
    }
    for (const auto& [key, member] : v.object)
        CollectAtlases(member, atlases);
}

// A component may be a bare class name or an object with "class"; anything else gives an empty
// string, which matches no class tested here.
std::string ClassOf(const JsonValue& component) {
    if (component.type == JsonValue::Type::kString)
        return component.string;
    const JsonValue* c = FaceMember(component, "class", JsonValue::Type::kString);
    return c ? c->string : std::string();
}

// Calls f for the entries of "components" and then of "behaviours"; a list that is absent or no
// array is passed over.
template <class F> void EachComponent(const JsonValue& object, F&& f) {
    for (const char* list : {"components", "behaviours"})
        if (const JsonValue* comps = FaceMember(object, list, JsonValue::Type::kArray))
            for (const JsonValue& c : comps->array)
                f(c);
}

struct SpriteUse {
    std::string atlas, sprite;
    bool known = false; // the atlas is described and holds the sprite
    // Stays true while the atlas is not described, since nothing is known against the sprite. In a
    // described atlas that lacks the sprite it becomes false together with known.
    bool drawn = true;
};

// The sprite a component names, if it names one.
bool SpriteOf(const JsonValue& component, const AtlasRows& atlases, SpriteUse& use) {
    const JsonValue* fields = FaceMember(component, "fields", JsonValue::Type::kObject);
    const JsonValue* name = fields ? FaceMember(*fields, "mSpriteName", JsonValue::Type::kString) : nullptr;
    if (!name)
        return false;
    use = SpriteUse{};
    use.sprite = name->string;
    if (const JsonValue* ref = FaceMember(*fields, "mAtlas", JsonValue::Type::kObject)) {
        const JsonValue* p = FaceMember(*ref, "resource", JsonValue::Type::kString);
        // "resource" takes precedence; "asset" is read only when the first is absent or no string.
        if (!p)
            p = FaceMember(*ref, "asset", JsonValue::Type::kString);
        if (p) {
            use.atlas = p->string;
            auto atlas = atlases.find(p->string);
            if (atlas != atlases.end()) {
                auto row = atlas->second.find(name->string);
                use.known = row != atlas->second.end();
                use.drawn = use.known && row->second;
            }
        }
    }
    return true;
}

// Whether the object or anything under it shows a word or a picture; `skipOwnSprites` leaves out the object's own
// sprites (the face being judged).
bool ShowsFace(const JsonValue& object, const AtlasRows& atlases, bool skipOwnSprites) {
    bool face = false;
    EachComponent(object, [&](const JsonValue& c) {
        SpriteUse use;
        // A label counts by its class alone; its text is not looked at.
        if (ClassOf(c) == "UILabel")
            face = true;
        else if (!skipOwnSprites && ClassOf(c) == "UISprite" &&
                 (!SpriteOf(c, atlases, use) || use.sprite.empty() || use.drawn || !atlases.count(use.atlas)))
            face = true; // drawn, or named by the code at run time (no name here, or an atlas made elsewhere)
    });
    if (const JsonValue* children = FaceMember(object, "children", JsonValue::Type::kArray))
        for (const JsonValue& child : children->array)
            face = face || ShowsFace(child, atlases, false);
    return face;
}

// A name alone is not enough, since other described things have names too; at least one of the
// three lists must be there.
bool IsObject(const JsonValue& v) {
    return FaceMember(v, "name", JsonValue::Type::kString) &&
           (FaceMember(v, "components", JsonValue::Type::kArray) ||
            FaceMember(v, "behaviours", JsonValue::Type::kArray) || FaceMember(v, "children", JsonValue::Type::kArray));
}

void CheckObject(const JsonValue& object, const std::string& where, const std::string& path, const AtlasRows& atlases,
                 std::vector<std::string>& problems) {
    bool button = false;
    std::vector<SpriteUse> own;
    EachComponent(object, [&](const JsonValue& c) {
        if (ClassOf(c) == "UIButton")
            button = true;
        SpriteUse use;
        // Without a described atlas there is nothing to compare with, so the use is dropped.
        if (!SpriteOf(c, atlases, use) || !atlases.count(use.atlas))
            return;
        if (!use.known && !use.sprite.empty())
            problems.push_back("the sprite " + use.sprite + " is in no row of the atlas " + use.atlas + "; used by " +
                               where + ": " + path);
        own.push_back(use);
    });
    // Judged after all components are read, because the UIButton may be listed after the sprite. A
    // sprite with known false is left out here, having been reported above if it has a name. Every
    // faceless sprite of the button gives its own line.
    for (const SpriteUse& use : own)
        if (button && use.known && !use.drawn && !ShowsFace(object, atlases, true))
            problems.push_back("the control " + where + ": " + path + " shows only plain rectangles: the sprite " +
                               use.sprite + " of " + use.atlas +
                               " has no text or icon, and no label or drawn sprite is on it");
    if (const JsonValue* children = FaceMember(object, "children", JsonValue::Type::kArray))
        for (const JsonValue& child : children->array) {
            const JsonValue* name = FaceMember(child, "name", JsonValue::Type::kString);
            // The path grows on the way down, as in "Panel/Buttons/Close"; a child without a name
            // shows as "?".
            CheckObject(child, where, path + "/" + (name ? name->string : std::string("?")), atlases, problems);
        }
}

// Goes down until it meets an object, then leaves that subtree to CheckObject, which visits the
// children itself. Descending further here would report them twice.
void CheckObjects(const JsonValue& v, const std::string& where, const AtlasRows& atlases,
                  std::vector<std::string>& problems) {
    if (v.type == JsonValue::Type::kArray) {
        for (const JsonValue& e : v.array)
            CheckObjects(e, where, atlases, problems);
        return;
    }
    if (v.type != JsonValue::Type::kObject)
        return;
    if (IsObject(v)) {
        CheckObject(v, where, FaceMember(v, "name", JsonValue::Type::kString)->string, atlases, problems);
        return;
    }
    std::string here = where;
    // The nearest "path" becomes the place named in the report, replacing even a level's name.
    // With no place known yet, the member's key serves: under {"path": "ui/a.prefab", "root":
    // {...}} the object is reported in "ui/a.prefab", and without the path in "root".
    if (const JsonValue* p = FaceMember(v, "path", JsonValue::Type::kString))
        here = p->string;
    for (const auto& [key, member] : v.object)
        CheckObjects(member, here.empty() ? key : here, atlases, problems);
}

} // namespace

std::vector<std::string> CheckSpriteFaces(const JsonValue& desc) {
    AtlasRows atlases;
    CollectAtlases(desc, atlases);
    std::vector<std::string> problems;
    // Levels are kept by name: the name says where their objects are.
    if (const JsonValue* player = FaceMember(desc, "player", JsonValue::Type::kObject))
        if (const JsonValue* levels = FaceMember(*player, "levels", JsonValue::Type::kObject))
            for (const auto& [name, level] : levels->object)
                CheckObjects(level, "level " + name, atlases, problems);
    for (const auto& [key, member] : desc.object) {
        if (key != "player") {
            CheckObjects(member, "", atlases, problems);
            continue;
        }
        // The levels were checked above under their names; taking them again would repeat each of
        // their problems.
        for (const auto& [pkey, pmember] : member.object)
            if (pkey != "levels")
                CheckObjects(pmember, "", atlases, problems);
    }
    return problems;
}
