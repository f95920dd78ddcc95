// Every saved class against the table of its stored fields (SavedFields.table beside this file): per class, the
// fields of its type tree's root in order, with their type names and meta flags. Native classes are made from the
// class registry and described by their registered transfer bodies; script components (the UI's and the game's) by
// the script-field serializer over their registered fields. Every concrete class must appear in the table, with its
// rows or with the reason it is skipped, so a class added later without a table entry fails here too.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/object/base/Object.h"
#include "engine/gui/GUIModule.h"
#include "engine/navigation/NavMeshManager.h"
#include "engine/particles/ParticlesModule.h"
#include "engine/physics/2d/Physics2DSettings.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/render/material/ProceduralTexture.h"
#include "engine/player/EngineStartup.h"
#include "engine/script/RegisterScriptingClasses.h"
#include "engine/script/ScriptFieldSerialization.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"
#include "engine/serialize/TypeTreeTransfer.h"
#include "engine/sprites/SpriteModule.h"
#include "engine/terrain/TerrainModule.h"
#include "engine/text/TextModule.h"
#include "engine/ui/CanvasModule.h"
#include "platform/runtime/ScriptClass.h"
#include "tests/support/LogCapture.h"

namespace {

// The player's class list: the engine's, its optional modules' and the script host's, the script host started first.
void RegisterModuleClasses() {
    RegisterScriptingClasses();
    RegisterPhysicsClasses();
    RegisterPhysics2DClasses();
    RegisterParticleClasses();
    RegisterTerrainClasses();
    RegisterNavigationClasses();
}

class PlayerClassesEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        InitializeAudioModule();
        InitializeParticlesModule();
        InitializeTextModule();
        InitializeSpriteModule();
        InitializeGUIModule();
        InitializeCanvasModule();
        InitializeAnimationModule();
        PlayerPreInitialize();
        ScriptingRuntimeStart(0, nullptr);
        InitializeEngineNoGraphics(&RegisterModuleClasses);
        // Procedural materials join only where something makes them; their stored forms are listed too.
        RegisterProceduralClasses();
    }
};

class ScriptHostStopper : public ::testing::EmptyTestEventListener {
    void OnEnvironmentsTearDownStart(const ::testing::UnitTest&) override { ScriptingRuntimeShutdown(); }
};

// Runs before the common engine environment (added in main), which then finds the engine started.
const bool s_Installed = [] {
    ::testing::AddGlobalTestEnvironment(new PlayerClassesEnvironment());
    ::testing::UnitTest::GetInstance()->listeners().Append(new ScriptHostStopper());
    return true;
}();

struct Row {
    std::string field, type;
    int32_t metaFlags = 0;
    bool operator==(const Row& o) const { return field == o.field && type == o.type && metaFlags == o.metaFlags; }
};

struct Entry {
    std::string root;
    std::vector<Row> rows;
    bool skipped = false;
    std::string reason;
    int line = 0;
};

std::string RowText(const Row& row) {
    char flags[16];
    std::snprintf(flags, sizeof(flags), "0x%x", unsigned(row.metaFlags));
    return row.field + " " + row.type + " " + flags;
}

// The table: "class NAME ROOT-TYPE" opens a class (script classes are named "script:NAMESPACE.NAME"), each following
// indented line is "FIELD FLAGS TYPE" (the type is the rest of the line; a field name with spaces is quoted), "skip NAME reason" names a class whose
// fields are not listed; '#' starts a comment.
std::map<std::string, Entry> ReadTable(std::string& error) {
    std::map<std::string, Entry> table;
    std::ifstream in(TAVRO_FIELDS_TABLE);
    if (!in) {
        error = "no table at " TAVRO_FIELDS_TABLE;
        return table;
    }
    std::string line;
    Entry* current = nullptr;
    for (int number = 1; std::getline(in, line); ++number) {
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::string first;
        if (!(words >> first))
            continue;
        const bool indented = line[0] == ' ';
        if (!indented && first == "class") {
            std::string name;
            words >> name;
            current = &table[name];
            current->line = number;
            words >> current->root;
        } else if (!indented && first == "skip") {
            std::string name;
            words >> name;
            current = &table[name];
            current->skipped = true;
            current->line = number;
            std::getline(words >> std::ws, current->reason);
            current = nullptr;
        } else if (indented && current != nullptr) {
            Row row;
            row.field = first;
            if (first[0] == '"') { // a field name with spaces
                const size_t open = line.find('"');
                const size_t close = line.find('"', open + 1);
                row.field = line.substr(open + 1, close - open - 1);
                words.str(line.substr(close + 1));
                words.clear();
            }
            std::string flags;
            words >> flags;
            row.metaFlags = int32_t(std::strtol(flags.c_str(), nullptr, 0));
            std::getline(words >> std::ws, row.type);
            while (!row.type.empty() && row.type.back() == ' ')
                row.type.pop_back();
            current->rows.push_back(row);
        } else {
            error = "table line " + std::to_string(number) + " is not understood: " + line;
            return table;
        }
    }
    return table;
}

struct Described {
    std::string root;
    std::vector<Row> rows;
};

Described Describe(const TypeTree& tree) {
    Described d;
    d.root = tree.m_TypeName.c_str();
    for (size_t i = 0; i < tree.ChildCount(); ++i)
        d.rows.push_back({tree.Child(i).m_FieldName.c_str(), tree.Child(i).m_TypeName.c_str(), tree.Child(i).m_MetaFlags});
    return d;
}

// Every concrete native class, described from a fresh object.
std::map<std::string, Described> DescribeNativeClasses() {
    std::map<std::string, Described> out;
    std::vector<int32_t> ids;
    Object::FindAllDerivedClasses(Object::kClassID, &ids, true);
    LogCapture quiet;
    for (int32_t id : ids) {
        Object* object = Object::Produce(id, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
        if (object == nullptr)
            continue;
        TypeTree tree;
        BuildTypeTreeOfObject(*object, tree, 0);
        out[Object::ClassIDToString(id)] = Describe(tree);
        DestroySingleObject(object);
    }
    return out;
}

bool IsStoredScriptComponent(const ScriptClass& klass) {
    if (klass.IsAbstract() || klass.isGenericDefinition || klass.IsValueType() || klass.IsInterface())
        return false;
    for (const ScriptClass* k = klass.parent; k != nullptr; k = k->parent)
        if (k->fullName == "TavroEngine.ScriptBehaviour" || k->fullName == "TavroEngine.ScriptableObject")
            return true;
    return false;
}

std::string ScriptClassName(const ScriptClass& klass) {
    return klass.namespaceName.empty() ? klass.name : klass.namespaceName + "." + klass.name;
}

// The script's stored fields as a behaviour of that script writes them, under a root typed with the class name.
void DescribeScriptFields(const ScriptClass& klass, TypeTree& tree) {
    TypeTreeTransfer transfer(tree, 0, nullptr, 0);
    transfer.BeginTransfer("Base", klass.name.c_str(), nullptr, 0);
    TransferScriptFields(transfer, nullptr, &klass, nullptr);
    transfer.EndTransfer();
}

// Every script component and scriptable object of the engine's and the game's assemblies, described by the
// script-field serializer as a stored behaviour writes its script's fields.
std::map<std::string, Described> DescribeScriptClasses() {
    std::map<std::string, Described> out;
    for (const ScriptClass* klass : GetScriptClassRegistry().GetClasses()) {
        if (!IsStoredScriptComponent(*klass))
            continue;
        TypeTree tree;
        DescribeScriptFields(*klass, tree);
        out["script:" + ScriptClassName(*klass)] = Describe(tree);
    }
    return out;
}

// With TAVRO_FIELDS_DUMP=path the described classes are written in the table's form, for comparing by hand.
void Dump(const std::map<std::string, Described>& classes) {
    const char* path = std::getenv("TAVRO_FIELDS_DUMP");
    if (path == nullptr)
        return;
    std::ofstream out(path);
    for (const auto& [name, d] : classes) {
        out << "class " << name << " " << d.root << "\n";
        for (const Row& row : d.rows) {
            char flags[16];
            std::snprintf(flags, sizeof(flags), "0x%x", unsigned(row.metaFlags));
            const bool spaced = row.field.find(' ') != std::string::npos;
            out << "  " << (spaced ? "\"" + row.field + "\"" : row.field) << " " << flags << " " << row.type << "\n";
        }
    }
}

TEST(SavedFields, EveryClassStoresTheFieldsOfItsTable) {
    std::string error;
    const std::map<std::string, Entry> table = ReadTable(error);
    ASSERT_TRUE(error.empty()) << error;
    std::map<std::string, Described> classes = DescribeNativeClasses();
    for (auto& [name, d] : DescribeScriptClasses())
        classes[name] = d;
    Dump(classes);
    for (const auto& [name, d] : classes) {
        const auto found = table.find(name);
        if (found == table.end()) {
            ADD_FAILURE() << name << " is not in the table";
            continue;
        }
        const Entry& entry = found->second;
        if (entry.skipped)
            continue;
        SCOPED_TRACE(name + " (table line " + std::to_string(entry.line) + ")");
        EXPECT_EQ(d.root, entry.root);
        const size_t n = std::max(d.rows.size(), entry.rows.size());
        for (size_t i = 0; i < n; ++i) {
            const std::string has = i < d.rows.size() ? RowText(d.rows[i]) : "(none)";
            const std::string want = i < entry.rows.size() ? RowText(entry.rows[i]) : "(none)";
            EXPECT_EQ(has, want) << "field " << i;
            if (has != want)
                break; // the first difference is the one to mend; the rest follow from it
        }
    }
    for (const auto& [name, entry] : table)
        EXPECT_TRUE(classes.count(name) != 0) << name << " (table line " << entry.line << ") is no saved class";
}

// A script class registered twice under one name keeps its first record only, so the second one's fields would never
// be stored: none may be refused in the player's set of classes.
TEST(SavedFields, NoScriptClassRegistrationIsRefused) {
    EXPECT_EQ(GetScriptClassRegistry().GetRefusedRegistrations(), std::vector<std::string>());
}

// A field registered as stored (public, or marked SerializeField) that produces no stored row is lost silently. The
// rules leave out 64-bit and character fields; every other such field must store (a record class registered
// serializable) or be registered as not stored (a run-time reference).
TEST(SavedFields, EveryFieldRegisteredAsStoredIsStored) {
    for (const ScriptClass* klass : GetScriptClassRegistry().GetClasses()) {
        if (!IsStoredScriptComponent(*klass))
            continue;
        TypeTree tree;
        DescribeScriptFields(*klass, tree);
        std::set<std::string> stored;
        for (size_t i = 0; i < tree.ChildCount(); ++i)
            stored.insert(tree.Child(i).m_FieldName.c_str());
        for (const ScriptClass* k = klass; k != nullptr && k->fullName != "TavroEngine.ScriptBehaviour" &&
                                           k->fullName != "TavroEngine.ScriptableObject";
             k = k->parent) {
            for (const ScriptField& field : k->fields) {
                const bool registeredAsStored = !field.IsStatic() && (field.flags & kFieldNotSerialized) == 0 &&
                                                (field.IsPublic() || field.HasAttribute("TavroEngine.SerializeField"));
                if (!registeredAsStored || stored.count(field.name) != 0 || field.type == nullptr)
                    continue;
                const ScriptType* type = field.type->code == ScriptTypeCode::SzArray && field.type->element != nullptr
                                             ? field.type->element
                                             : field.type;
                const ScriptTypeCode code = type->code;
                if (code == ScriptTypeCode::Char || code == ScriptTypeCode::I8 || code == ScriptTypeCode::U8 ||
                    code == ScriptTypeCode::I2 || code == ScriptTypeCode::U2 || code == ScriptTypeCode::U4)
                    continue;
                const std::string typeName = type->klass != nullptr ? type->klass->fullName : "";
                ADD_FAILURE() << ScriptClassName(*klass) << "." << field.name << " (" << typeName
                              << ") is registered as stored but stores nothing";
            }
        }
    }
}

} // namespace
