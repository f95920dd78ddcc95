#include "game/duel/cDuelBossLook.h"

#include "engine/render/api/MeshApi.h"
#include "engine/render/api/SkinnedMeshRenderer.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/core/log/Log.h"
#include "game/chase/runtime/cChaseItem.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cResources.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <unordered_map>

namespace Tovrin1::Duel {

using TavroEngine::Color;

namespace {

// The imported colours are 8-bit in the vertices: a step of one either way is the same colour.
bool Same(const Color& a, const Color& b) {
    constexpr float step = 1.5f / 255.0f;
    return std::fabs(a.r - b.r) <= step && std::fabs(a.g - b.g) <= step && std::fabs(a.b - b.b) <= step;
}

const cDuelLookColour* Named(const std::vector<cDuelLookColour>& list, const std::string& name) {
    for (const cDuelLookColour& c : list)
        if (c.material == name)
            return &c;
    return nullptr;
}

Obj<TavroEngine::Mesh> MeshOf(const Obj<TavroEngine::Renderer>& renderer) {
    const Obj<TavroEngine::GameObject> go = renderer->gameObject();
    if (const auto skinned = go->GetComponent<TavroEngine::SkinnedMeshRenderer>(); skinned != nullptr)
        return skinned->sharedMesh();
    if (const auto filter = go->GetComponent<TavroEngine::MeshFilter>(); filter != nullptr)
        return filter->sharedMesh();
    return nullptr;
}

void CollectRenderers(const Obj<TavroEngine::Transform>& node, std::vector<Obj<TavroEngine::Renderer>>& skinned,
                      std::vector<Obj<TavroEngine::Renderer>>& plain) {
    const Obj<TavroEngine::GameObject> go = node->gameObject();
    if (const auto s = go->GetComponent<TavroEngine::SkinnedMeshRenderer>(); s != nullptr)
        skinned.push_back(s);
    else if (const auto m = go->GetComponent<TavroEngine::MeshRenderer>(); m != nullptr)
        plain.push_back(m);
    for (int32_t i = 0; i < node->childCount(); ++i)
        CollectRenderers(node->GetChild(i), skinned, plain);
}

// The renderers that draw meshes, skinned ones first (a rider's body before its bike). Walked node by node: a
// search of the components in the children also hands out the prefab's script components that have no script
// object yet, and holding those upsets the scene's later start.
std::vector<Obj<TavroEngine::Renderer>> MeshRenderers(const Obj<TavroEngine::GameObject>& root) {
    std::vector<Obj<TavroEngine::Renderer>> skinned, plain;
    if (root == nullptr)
        return skinned;
    CollectRenderers(root->transform(), skinned, plain);
    skinned.insert(skinned.end(), plain.begin(), plain.end());
    return skinned;
}

// The part a material plays ("Paint"), from its name: a renderer's own copy of a material is named
// "<name> (Instance)", and a material that takes the map's reflection "<part>_ref". Neither changes the part.
std::string PartName(std::string name) {
    constexpr std::string_view copy = " (Instance)", reflective = "_ref";
    while (name.ends_with(copy))
        name.resize(name.size() - copy.size());
    if (name.ends_with(reflective))
        name.resize(name.size() - reflective.size());
    return name;
}

} // namespace

std::vector<cDuelBossLook::Swap> cDuelBossLook::Swaps(const std::vector<cDuelLookColour>& rig,
                                                      const std::vector<cDuelLookColour>& boss) {
    std::vector<Swap> out;
    if (boss.empty())
        return out;
    for (const cDuelLookColour& own : rig) {
        const cDuelLookColour* to = Named(boss, own.material);
        if (to == nullptr && (own.material == "Suit" || own.material == "Paint"))
            to = &boss[0];
        else if (to == nullptr && own.material == "Helmet" && boss.size() > 1)
            to = &boss[1];
        if (to != nullptr && !Same(own.colour, to->colour))
            out.push_back({own.colour, to->colour});
    }
    return out;
}

std::string cDuelBossLook::BossPrefabPath(int32_t bossNumber) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d", bossNumber);
    return std::string("Assets/ABResources/Chase/Boss/boss") + name + ".prefab";
}

std::vector<cDuelLookColour> cDuelBossLook::Colours(const Obj<TavroEngine::GameObject>& root) {
    // The game's lit shader draws the vertices' colours and its materials keep none: each material's colour is the
    // one its vertices carry. The importer lays a mesh's vertices out part by part in the order of its materials,
    // so the n-th new colour met along the vertices is the n-th material's.
    std::vector<cDuelLookColour> out;
    if (root == nullptr)
        return out;
    for (const Obj<TavroEngine::Renderer>& renderer : MeshRenderers(root)) {
        const auto materials = renderer->sharedMaterials();
        const Obj<TavroEngine::Mesh> mesh = MeshOf(renderer);
        if (materials == nullptr || mesh == nullptr)
            continue;
        const Ref<System::Array<Color>> colours = mesh->colors();
        if (colours == nullptr)
            continue;
        std::vector<Color> met;
        for (const Color& c : *colours) {
            bool seen = false;
            for (const Color& m : met)
                seen = seen || Same(m, c);
            if (!seen)
                met.push_back(c);
        }
        for (int32_t i = 0; i < materials->Length() && size_t(i) < met.size(); ++i) {
            const Obj<TavroEngine::Material>& m = (*materials)[i];
            const std::string name = m != nullptr ? PartName(m->name().ToUTF8()) : std::string();
            if (!name.empty() && Named(out, name) == nullptr)
                out.push_back({name, met[size_t(i)]});
        }
    }
    return out;
}

bool cDuelBossLook::Apply(const Obj<TavroEngine::GameObject>& model, const std::vector<cDuelLookColour>& boss) {
    if (model == nullptr)
        return false;
    // The rig's meshes are the bundle's own, shared by every duel while it stays loaded, and are recoloured in place
    // (no copy per duel): each gets the colours it came with back first (kept the first time it is seen), so a later
    // duel with another boss, or with none, starts from the rig's own.
    static std::unordered_map<int32_t, Ref<System::Array<Color>>> originals;
    std::vector<std::pair<Obj<TavroEngine::Mesh>, Ref<System::Array<Color>>>> meshes;
    for (const Obj<TavroEngine::Renderer>& renderer : MeshRenderers(model)) {
        const Obj<TavroEngine::Mesh> mesh = MeshOf(renderer);
        if (mesh == nullptr)
            continue;
        Ref<System::Array<Color>>& original = originals[mesh.GetInstanceID()];
        if (original != nullptr && original->Length() == mesh->vertexCount())
            mesh->set_colors(original);
        else
            original = mesh->colors();
        if (original != nullptr && original->Length() > 0)
            meshes.emplace_back(mesh, original);
    }
    const std::vector<Swap> swaps = Swaps(Colours(model), boss);
    if (swaps.empty())
        return false;
    bool changed = false;
    for (const auto& [mesh, original] : meshes) {
        auto colours = MakeRef<System::Array<Color>>(original->Length());
        bool any = false;
        for (int32_t i = 0; i < original->Length(); ++i) {
            Color c = (*original)[i];
            for (const Swap& s : swaps)
                if (Same(c, s.from)) {
                    c = Color(s.to.r, s.to.g, s.to.b, c.a);
                    any = true;
                    break;
                }
            (*colours)[i] = c;
        }
        if (any)
            mesh->set_colors(colours);
        changed = changed || any;
    }
    return changed;
}

int32_t cDuelBossLook::MissionBossNumber() {
    // A duel the chase hands over to (its boss's special, the player's, the finish) is fought with the boss that
    // chase fielded: the stage keeps its kind until the next stage is set up. Read again from the road tables, a
    // stage whose tables live in the enemies' bundle (Dust Valley 4's mixed stage), which the duel scene does not
    // load, names none, and its boss fought undressed, as the rig's plain rider.
    if (const int32_t fielded = Tovrin1::Chase::cChaseItem::GetBossId(cMakeMap::get_bossKind()); fielded > 0)
        return fielded;
    // The duel before the chase: the mission the duel opens is the one the chase is about to take over (its name
    // is handed on at the start).
    const std::string& mission =
        cMakeMap::m_NextMission.empty() ? cMakeMap::m_MissionName : cMakeMap::m_NextMission;
    const int32_t stage = Tovrin1::GM::cBattleParam::GetStage();
    const Tovrin1::Chase::eItemKind kind = cMakeMap::StageBossKind(mission, stage > 0 ? stage - 1 : 0);
    return Tovrin1::Chase::cChaseItem::GetBossId(kind);
}

Obj<TavroEngine::GameObject> cDuelBossLook::ShapeEnemy(const Obj<TavroEngine::GameObject>& character,
                                                      const Obj<TavroEngine::GameObject>& bike,
                                                      const Obj<TavroEngine::GameObject>& prefab) {
    using TavroEngine::Vector3;
    const Obj<TavroEngine::GameObject> carrier = bike != nullptr ? bike : character;
    if (carrier == nullptr || prefab == nullptr)
        return nullptr;
    // Only the boss's drawn meshes are copied, each where it sits in the prefab: its scripts would act as a chase
    // boss, and its ground shadow belongs to the chase's road.
    const Obj<TavroEngine::Transform> root = prefab->transform();
    const Obj<TavroEngine::GameObject> shape = TavroEngine::GameObject::Create(System::String(u"boss_shape"));
    float bottom = 1e9f, top = -1e9f;
    int32_t parts = 0;
    for (const Obj<TavroEngine::Renderer>& renderer : MeshRenderers(prefab)) {
        const Obj<TavroEngine::Mesh> mesh = MeshOf(renderer);
        bool shadow = false;
        for (Obj<TavroEngine::Transform> t = renderer->transform(); t != nullptr && t != root; t = t->parent())
            shadow = shadow || t->gameObject()->name().ToUTF8().find("shadow") != std::string::npos;
        if (mesh == nullptr || shadow || mesh->vertexCount() == 0)
            continue;
        const Obj<TavroEngine::Transform> from = renderer->transform();
        const Obj<TavroEngine::GameObject> part = TavroEngine::GameObject::Create(from->gameObject()->name());
        part->transform()->set_parent(shape->transform());
        part->transform()->set_localPosition(root->InverseTransformPoint(from->position()));
        part->transform()->set_localRotation(TavroEngine::Quaternion::Inverse(root->rotation()) * from->rotation());
        part->transform()->set_localScale(from->lossyScale());
        part->AddComponent<TavroEngine::MeshFilter>()->set_sharedMesh(mesh);
        part->AddComponent<TavroEngine::MeshRenderer>()->set_sharedMaterials(renderer->sharedMaterials());
        const TavroEngine::Bounds b = mesh->bounds();
        for (const float y : {b.min().y, b.max().y}) {
            const float at = part->transform()->localPosition().y + y * part->transform()->localScale().y;
            bottom = std::min(bottom, at);
            top = std::max(top, at);
        }
        ++parts;
    }
    if (parts == 0) {
        TavroEngine::Object::Destroy(shape);
        return nullptr;
    }
    // As tall as the rider on its bike (the duel's camera frames the rig), standing on the rig's ground.
    float rigTop = 0;
    for (const Obj<TavroEngine::GameObject>& model : {character, bike})
        for (const Obj<TavroEngine::Renderer>& renderer : MeshRenderers(model)) {
            rigTop = std::max(rigTop, renderer->bounds().max().y - carrier->transform()->position().y);
            renderer->set_enabled(false);
        }
    const float height = top - bottom;
    const float scale = height > 0 && rigTop > 0 ? std::clamp(rigTop * 1.2f / height, 0.1f, 2.0f) : 1.0f;
    shape->transform()->set_parent(carrier->transform());
    shape->transform()->set_localRotation(TavroEngine::Quaternion::identity());
    shape->transform()->set_localScale(Vector3(scale, scale, scale));
    shape->transform()->set_localPosition(Vector3(0, -bottom * scale, 0));
    return shape;
}

void cDuelBossLook::DressEnemy(const Obj<TavroEngine::GameObject>& character,
                               const Obj<TavroEngine::GameObject>& bike) {
    const int32_t number = MissionBossNumber();
    Obj<TavroEngine::GameObject> prefab;
    if (number > 0 && Tovrin1::Sys::cResources::instance() != nullptr)
        prefab = Tovrin1::Sys::cResources::LoadGameObject(BossPrefabPath(number));
    const std::vector<cDuelLookColour> boss =
        prefab == nullptr && number > 0 && number == s_KeptNumber ? s_KeptColours : Colours(prefab);
    // A boss that is itself a rider on a bike (its model has a rider's suit) is the rig in its colours, with the
    // rig's motions; any other boss (a beast, a machine, a dragon) rides the rig in its own shape.
    if (Named(boss, "Suit") == nullptr && ShapeEnemy(character, bike, prefab) != nullptr)
        PrintfConsole("cDuelBossLook: the duel's enemy takes boss %03d's shape\n", number);
    // Without a boss (or its prefab) the rig shows its own colours again.
    const bool rider = Apply(character, boss);
    const bool body = Apply(bike, boss);
    if (rider || body)
        PrintfConsole("cDuelBossLook: the duel's enemy wears boss %03d's colours\n", number);
}

void cDuelBossLook::KeepColours(int32_t bossNumber) {
    s_KeptNumber = 0;
    s_KeptColours.clear();
    if (bossNumber <= 0 || Tovrin1::Sys::cResources::instance() == nullptr)
        return;
    std::vector<cDuelLookColour> colours =
        Colours(Tovrin1::Sys::cResources::LoadGameObject(BossPrefabPath(bossNumber)));
    if (colours.empty())
        return;
    s_KeptNumber = bossNumber;
    s_KeptColours = std::move(colours);
}

} // namespace Tovrin1::Duel
