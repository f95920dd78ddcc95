#pragma once

// The game's text lookup: Localization::Get(key) gives the key's text in the selected language, or the key itself.
//
// Two tables answer. The CSV table (LoadCSV) has a header row whose first field is taken as "KEY" whatever it
// holds and whose other fields name the languages, then one row per key (grammar in ByteReader.h); the header stays
// in the table as the row "KEY", so Get("KEY") names the selected language. Selecting a language picks its column
// by exact name; a name that is no column selects none, and then the single-language table (Set, Load: key=value
// text named after its language) answers, or the key itself. A key's " Mobile" variant is asked first.
//
// The selected language is kept in the preference "Language" (default "English"). Selecting a column (setting
// `language`, or Set) broadcasts "OnLocalize" to every UI root's hierarchy, which is how labels follow the
// language; selecting the language already selected does nothing. LoadCSV replaces the table and leaves a selected
// column alone (no notification): the new table is read through the column index selected before. So the game's
// start-up loads a small table ("Text/EarlyLocalization"), sets `language`, and later loads the full table, with the
// same columns, from its bundle. A language set while no table had its column (and no single-language table
// answers) is selected by the LoadCSV that brings the column: the game sets it before any table is loaded. Before
// anything is loaded, the first lookup tries the built-in resource "Localization", then one named after the stored
// language.
//
// Failures: a header of fewer than two fields is refused (the previous table stays); a key that occurs twice keeps
// its first row and logs an error; a missing key is returned unchanged and logged once per key as
// "missing text key: <key>" (a row too short for the selected column counts as missing). Exists asks without
// logging: code that probes for a key (numbered pages, optional names) asks Exists first. Main thread only.

#include "engine/script/Obj.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Dictionary.h"
#include "platform/runtime/String.h"

#include <cstdint>
#include <string_view>

namespace TavroEngine {
class TextAsset;
} // namespace TavroEngine

template <class T> class BetterList;

class Localization {
public:
    using Bytes = System::Array<uint8_t>;
    using Row = System::Array<System::String>;
    using CSVDictionary = System::Collections::Generic::Dictionary<System::String, Ref<Row>>;
    using StringDictionary = System::Collections::Generic::Dictionary<System::String, System::String>;

    static System::String Get(const System::String& key);
    static System::String Localize(const System::String& key) { return Get(key); }
    static bool Exists(const System::String& key);

    static System::String language();
    static void set_language(const System::String& value);
    static Ref<Row> knownLanguages();
    static Ref<CSVDictionary> dictionary();
    static void set_dictionary(Ref<CSVDictionary> value);
    static bool isActive() { return true; }

    // Replaces the CSV table with the asset's; false (nothing changes) when its header has fewer than two fields.
    static bool LoadCSV(const Obj<TavroEngine::TextAsset>& asset);
    static bool LoadCSV(const Ref<Bytes>& bytes);
    static bool LoadCSV(std::string_view utf8);
    // The asset's key=value lines become the single-language table named after the asset.
    static void Load(const Obj<TavroEngine::TextAsset>& asset);
    static void Set(const System::String& languageName, Ref<StringDictionary> dictionary);

    // Back to the state before anything was loaded or selected (the preference stays).
    static void Clear();

    static inline bool localizationHasBeenSet = false;
    static inline Ref<Row> mLanguages;
    static inline Ref<StringDictionary> mOldDictionary = MakeRef<StringDictionary>();
    static inline Ref<CSVDictionary> mDictionary = MakeRef<CSVDictionary>();
    static inline int32_t mLanguageIndex = -1;
    static inline System::String mLanguage;

private:
    static bool LoadDictionary(const System::String& value);
    static bool LoadAndSelect(const System::String& value);
    static bool SelectLanguage(const System::String& language);
    static void AddCSV(const BetterList<System::String>& values);
    static void BroadcastOnLocalize();
    static void ReportMissing(const System::String& key);
};
