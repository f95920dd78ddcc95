#pragma once

// The builder's object-graph data form: a text asset whose bytes are one object graph of the runtime's binary
// format, described as a serializable script class and its field values. Nothing is known of any class here: the
// class registry gives the fields (declaration order), their types and the enumeration names, so a data class read
// by the game through its registry record (the chase stage tables) is written exactly as it is read.
//
//   "Assets/.../Stage/stage0001.bytes": {"objectGraph": {"class": "cChaseStageBinary", "fields": {...}}}
//   "Assets/.../Entry/entry0001.bytes": {"objectGraph": {"class": "cChaseMapEntryBinary", "file": "data/x.json"}}
//
// "file" names a JSON object of field values under the content folder. Values: strings or null for string fields;
// whole numbers for int fields (checked against 32 bits); numbers for float fields; true/false for bool fields; an
// enumeration value's name (or its number) for enum fields; an object of field values for a field of another
// serializable class (null for none); arrays for array fields. A field left out is written as the class's default
// (null, 0, false). A class this program does not register (it lacks the game's libraries) gives an empty text
// asset and a placeholder line; a registered class that is no serializable plain class, a field the class lacks, a
// value of the wrong kind or range is an error naming the asset and the field path.

#include "tools/contentbuilder/AssetKindMaker.h"

#include "platform/runtime/BinaryObjectGraph.h"

namespace ios {
struct JsonValue;
} // namespace ios

Object* MakeObjectGraphAsset(AssetMakeContext& ctx, const ios::JsonValue& value, const std::string& path,
                             std::vector<Object*>& extra);

// The graph of a description (the maker's core, for tests): null with the reason in `error`.
System::Runtime::Serialization::GraphNodePtr DescribeObjectGraph(const std::string& className,
                                                                 const ios::JsonValue& fields, std::string& error);
