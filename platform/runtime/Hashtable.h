#pragma once

// The non-generic collections in which platform data (notification user info) reaches scripts: a table of
// objects by text key and a list of objects, holding boxed values, strings (boxed System.String), nested
// collections and boxed DateTime values. The platform's keys are always texts, so the table is keyed by String;
// Add raises ArgumentException for a key that is already there, as the runtime's table does.

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Dictionary.h"
#include "platform/runtime/List.h"
#include "platform/runtime/ScriptTraits.h"

namespace System::Collections {

using Hashtable = Generic::Dictionary<String, Ref<Object>>;
using ArrayList = Generic::List<Ref<Object>>;

} // namespace System::Collections
