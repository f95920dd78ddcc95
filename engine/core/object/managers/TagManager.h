#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/object/managers/GameManager.h"
#include "engine/core/utility/DynamicArray.h"

// Tags, layers and sorting layers by name.
//
// The process-wide tables (tag number <-> name, layer name -> number, the 32 layer names) live from engine start-up
// to clean-up and are rebuilt by every read of a TagManager: built-in entries first, then the file's user tags and
// user layers. Main thread only.

// Built-in tags use 0 to 7; user tags are numbered from here in the order of the stored "tags" array.
constexpr uint32_t kFirstUserTag = 20000;
// The highest user tag number written back.
constexpr uint32_t kLastStoredUserTag = 30000;
constexpr uint32_t kLayerCount = 32;
// Layers 0 to 7 are built in; their stored names are ignored on read.
constexpr uint32_t kFirstUserLayer = 8;

// -1 when the name is not registered.
int32_t TagFromName(const std::string& name);
// The registered name, or the empty string when the number has none. Valid until the tables are next reset.
const std::string& TagName(uint32_t tag);
// -1 when the name is not registered.
int32_t LayerFromName(const std::string& name);
// The layer's name ("" for an unnamed layer); for a number of 32 or more the error "Layer index out of bounds" and
// the empty string. Valid until the tables are next reset.
const std::string& LayerName(uint32_t layer);

// Enters a tag. A name or number registered before keeps its first entry; the duplicate is logged (plain log
// message) and nothing is thrown.
void RegisterTag(uint32_t tag, const std::string& name);
// Enters a layer name (0 to 31); duplicates are logged and the first entry stays.
void RegisterLayer(uint32_t layer, const std::string& name);
// Resets the tables to the built-in tags and layers, and the context's tag manager to the default sorting layer.
void RegisterBuiltinTagsAndLayers();

// A renderer's or canvas's sorting-layer uniqueID to its order value (index minus the default layer's index);
// 0 for ID 0 and for an ID no layer has.
int32_t SortingLayerIDToValue(uint32_t uniqueID);
// The userID of the sorting layer at that order value; 0 for a value outside the layers.
uint32_t SortingLayerValueToUserID(int32_t value);

// The start-up and clean-up pair of the tables (registered with the start-up registry by this file).
void InitTagTables();
void CleanupTagTables();

// One sorting layer.
struct SortingLayerEntry {
    std::string name;
    uint32_t userID = 0;   // handed to scripts; 0 marks the default layer
    uint32_t uniqueID = 0; // stored by renderers and canvases; 0 is the default layer

    static const char* GetTypeString() { return "SortingLayerEntry"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(name, "name");
        transfer.Align();
        transfer.Transfer(userID, "userID");
        transfer.Transfer(uniqueID, "uniqueID");
        transfer.Align();
    }
};

// The global manager (manager-context slot 2) that stores the project's user tags, user layers and sorting layers;
// reading it rebuilds the process-wide tables.
class TagManager : public GlobalGameManager {
    TAVRO_DECLARE_OBJECT_CLASS(TagManager, GlobalGameManager, 78, false)

    TagManager(MemLabelId label, ObjectCreationMode mode);
    ~TagManager() override;

    // The unused-asset collector has nothing to find here.
    bool SkipInGarbageScan() const override { return true; }

    // Told when a layer's name was edited; the player edits no names, so it does nothing.
    virtual void OnLayerNameChanged(int32_t /*layer*/) {}

    const DynamicArray<SortingLayerEntry>& GetSortingLayers() const { return m_SortingLayers; }
    int32_t GetDefaultSortingLayerIndex() const { return m_DefaultSortingLayerIndex; }
    // Replaces the sorting layers (a default layer is put in front when none has userID 0).
    void SetSortingLayers(const std::vector<SortingLayerEntry>& layers);

    // Empties the sorting layers down to the single default layer.
    void ResetSortingLayersToDefault();
    // Puts a default layer (userID 0) in front when none has userID 0, then finds the default layer's index.
    void EnsureDefaultSortingLayer();

    int32_t SortingLayerIDToValue(uint32_t uniqueID) const;
    uint32_t SortingLayerValueToUserID(int32_t value) const;

    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        // The bases store nothing.
        if constexpr (TransferFunction::IsReading())
            RegisterBuiltinTagsAndLayers();

        const int32_t kEditorDisplaysCharacter = 0x800;
        const int32_t kNotEditable = 0x10;
        std::vector<std::string> tags;
        if constexpr (TransferFunction::IsWriting())
            CollectStoredUserTags(tags);
        transfer.Transfer(tags, "tags", kEditorDisplaysCharacter);
        if constexpr (TransferFunction::IsReading()) {
            for (size_t i = 0; i < tags.size(); ++i)
                RegisterTag(kFirstUserTag + uint32_t(i), tags[i]);
        }

        for (uint32_t layer = 0; layer < kLayerCount; ++layer) {
            const bool builtin = layer < kFirstUserLayer;
            char fieldName[32];
            std::snprintf(fieldName, sizeof(fieldName), builtin ? "Builtin Layer %u" : "User Layer %u", layer);
            std::string name;
            if constexpr (TransferFunction::IsWriting())
                name = LayerName(layer);
            transfer.Transfer(name, fieldName, builtin ? kNotEditable : 0);
            transfer.Align();
            if constexpr (TransferFunction::IsReading()) {
                if (!builtin)
                    RegisterLayer(layer, name);
            }
        }

        transfer.Transfer(m_SortingLayers, "m_SortingLayers");
        if constexpr (TransferFunction::IsReading())
            EnsureDefaultSortingLayer();
    }

private:
    // The names of the user tags 20000 to 30000 in number order, always ending with one empty name.
    static void CollectStoredUserTags(std::vector<std::string>& tags);

    DynamicArray<SortingLayerEntry> m_SortingLayers;
    int32_t m_DefaultSortingLayerIndex = 0;
};
