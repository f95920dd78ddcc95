#pragma once

#include <vector>

// Former names of serialized fields, kept per (class name, current field name). The texts are not copied and must
// outlive the registry (string literals in practice). Classes register from their set-up functions; readers that
// match fields by name can ask for the former names.
void RegisterFieldRename(const char* className, const char* formerFieldName, const char* currentFieldName);

// The former names registered for (class name, current field name), byte-wise ordered; empty when none.
std::vector<const char*> GetFormerFieldNames(const char* className, const char* currentFieldName);

// The registry lives from engine start-up (the start-up registry's order 0) to engine clean-up; without an engine
// start the first registration creates it.
void CreateFieldRenameRegistry();
void DestroyFieldRenameRegistry();

// Registers the engine's own former names.
void RegisterEngineFieldRenames();
