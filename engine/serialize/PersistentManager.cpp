/*
 * Keeps serialized files by file index, opens and closes them, and converts between a file's own
 * (file ID, path ID) references and process-wide instance IDs. A path becomes an index through
 * InsertPathName, the index selects a stream slot, and opening that slot fills two sorted maps
 * between the file's local file IDs and global indices. The reference conversions take the top of
 * m_ActiveFiles as the file that local IDs are relative to, so they yield null while that stack is
 * empty. BeginWrite and EndWrite push and pop that stack and hold the manager lock in between.
 */
#include "engine/serialize/PersistentManager.h"

#include <algorithm>

#include "engine/core/files/FileSystem.h"
#include "engine/core/files/PathNames.h"
#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/serialize/PathNamePersistentManager.h"
#include "engine/serialize/ResourceImage.h"
#include "engine/serialize/SerializedFileFormat.h"

namespace {

PersistentManager* gPersistentManager = nullptr;

constexpr int32_t kFileObjectInstanceIDFloor = 10000;

const char* const kBuiltinResourceFiles[] = {"library/tavro default resources", "library/tavro_web_old",
                                             "library/tavro editor resources"};
// The position is the image group: the file found with entry i lands in images[i], so the order
// must match the group numbering.
const char* const kResourceImageExtensions[kResourceImageCount] = {"resG", "res", "resS"};

// Case-insensitive order of m_PathRemap. Insertion and lookup must share it, or the binary search
// misses entries.
bool PathRemapLess(const std::pair<std::string, std::string>& entry, const std::string& path) {
    return StrICmp(entry.first.c_str(), path.c_str()) < 0;
}

// An external path comes from the file, which may have been downloaded: it must name a file below the data
// folder, never an absolute path or one that climbs out of it.
bool IsSafeExternalPath(const std::string& path) {
    if (path.empty() || path[0] == '/')
        return false;
    for (unsigned char c : path) {
        if (c < 0x20 || c == 0x7f)
            return false;
    }
    // Compares each component between slashes as a whole: "a/../b" is refused at its second
    // component, while "a/..b" passes because that component is three characters long.
    size_t begin = 0;
    while (begin <= path.size()) {
        size_t end = path.find('/', begin);
        if (end == std::string::npos)
            end = path.size();
        if (path.compare(begin, end - begin, "..") == 0 && end - begin == 2)
            return false;
        begin = end + 1;
    }
    return true;
}

} // namespace

// --- Singleton ---------------------------------------------------------------------------------------------------

void InitPersistentManager() {
    // A second call keeps the existing manager, so the file indices it has handed out stay valid.
    if (gPersistentManager != nullptr)
        return;
    gPersistentManager = TAVRO_NEW(PathNamePersistentManager, kMemSerialization)(2);
    SetIPersistentManager(gPersistentManager);
    SetPersistentReferenceConverter(gPersistentManager);
}

PersistentManager* GetPersistentManager() { return gPersistentManager; }

void CleanupPersistentManager() {
    if (gPersistentManager == nullptr)
        return;
    // The hooks are cleared only while they still point at this manager; another one installed
    // since is left in place.
    if (GetIPersistentManager() == gPersistentManager)
        SetIPersistentManager(nullptr);
    if (GetPersistentReferenceConverter() == gPersistentManager)
        SetPersistentReferenceConverter(nullptr);
    // The global is nulled before the delete, so GetPersistentManager returns null rather than a
    // half-destroyed object while the destructor runs.
    PersistentManager* manager = gPersistentManager;
    gPersistentManager = nullptr;
    TAVRO_DELETE(manager, kMemSerialization);
}

// --- Construction ------------------------------------------------------------------------------------------------

namespace {
// The highest instance ID a manager of this process gave a file object. Objects loaded through one manager can
// outlive it (a shader the graphics layer keeps, objects a caller holds), so the next manager starts above it: an ID
// given out again would resolve a new file's references to the old object.
int32_t g_FileObjectIDsGiven = 0;
} // namespace

PersistentManager::PersistentManager(int cacheBlockCount)
    : m_CacheBlockCount(cacheBlockCount), m_IntegrationAllowed(false) {
    m_Remapper.AdvanceCounter(g_FileObjectIDsGiven);
}

PersistentManager::~PersistentManager() {
    // Both locks follow the class's lock order and are released at the end of the body, before the
    // mutex members themselves are destroyed.
    Mutex::AutoLock lock(m_Mutex);
    // The maximum keeps the mark from sinking: once it stands at 12000, destroying a manager that
    // reached only 500 leaves it at 12000.
    g_FileObjectIDsGiven = std::max(g_FileObjectIDsGiven, m_Remapper.GetCounter());
    for (size_t i = 0; i < m_Streams.size(); ++i)
        DestroyStream(int32_t(i));
    // Objects the loading thread read but nobody integrated are in no map: nothing else can free them.
    Mutex::AutoLock integration(m_IntegrationMutex);
    for (PendingRecord& record : m_PendingList) {
        if (record.object != nullptr)
            DeleteObjectNoUnregister(record.object);
    }
    m_PendingList.clear();
    m_PendingMap.clear();
}

// The three vectors are parallel and indexed by file index, so they must grow together. Growing
// may move their elements: a reference into them does not survive an InsertPathName that registers
// a new path.
void PersistentManager::AddStreamSlot() {
    m_Streams.emplace_back();
    m_GlobalToLocal.emplace_back();
    m_LocalToGlobal.emplace_back();
}

void PersistentManager::AdvanceInstanceIDCounters() {
    m_Remapper.AdvanceCounter(kFileObjectInstanceIDFloor);
    Object::RaiseInstanceIDFloor();
}

// --- Sorted int maps ---------------------------------------------------------------------------------------------

int32_t* PersistentManager::FindInMap(IntMap& map, int32_t key) {
    // The first entry not below the key is either the key or the place where it would go. The
    // pointer returned is into the vector and holds only until the map is next changed by an
    // insertion or cleared.
    auto found = std::lower_bound(map.begin(), map.end(), key,
                                  [](const std::pair<int32_t, int32_t>& e, int32_t k) { return e.first < k; });
    return found != map.end() && found->first == key ? &found->second : nullptr;
}

const int32_t* PersistentManager::FindInMap(const IntMap& map, int32_t key) {
    auto found = std::lower_bound(map.begin(), map.end(), key,
                                  [](const std::pair<int32_t, int32_t>& e, int32_t k) { return e.first < k; });
    return found != map.end() && found->first == key ? &found->second : nullptr;
}

void PersistentManager::SetInMap(IntMap& map, int32_t key, int32_t value) {
    // A present key is overwritten, so keys stay unique. A new one goes in at the lower bound,
    // which keeps the vector sorted for the next search: with keys 0, 2 and 5, key 3 is inserted
    // before 5.
    auto found = std::lower_bound(map.begin(), map.end(), key,
                                  [](const std::pair<int32_t, int32_t>& e, int32_t k) { return e.first < k; });
    if (found != map.end() && found->first == key)
        found->second = value;
    else
        map.insert(found, std::make_pair(key, value));
}

// --- Paths -------------------------------------------------------------------------------------------------------

void PersistentManager::SetPathRemap(const std::string& path, const std::string& realPath) {
    auto found = std::lower_bound(m_PathRemap.begin(), m_PathRemap.end(), path, PathRemapLess);
    // The lower bound may be a different, later path, hence the test for equality.
    const bool present = found != m_PathRemap.end() && StrICmp(found->first.c_str(), path.c_str()) == 0;
    if (realPath.empty()) {
        if (present)
            m_PathRemap.erase(found);
        return;
    }
    // To change a target, the mapping has to be removed with an empty real path first and then
    // added again.
    if (!present)
        m_PathRemap.insert(found, std::make_pair(path, realPath));
}

std::string PersistentManager::RemapToAbsolutePath(const std::string& path) const {
    auto found = std::lower_bound(m_PathRemap.begin(), m_PathRemap.end(), path, PathRemapLess);
    if (found != m_PathRemap.end() && StrICmp(found->first.c_str(), path.c_str()) == 0)
        return found->second;
    return PathToAbsolutePath(path);
}

bool PersistentManager::IsBuiltinResourcesFile(const std::string& pathName) const {
    for (const char* builtin : kBuiltinResourceFiles) {
        if (StrICmp(pathName.c_str(), builtin) == 0)
            return true;
    }
    return false;
}

// --- Streams -----------------------------------------------------------------------------------------------------

bool PersistentManager::IsStreamOpen(int32_t fileIndex) const {
    // A registered path has a slot even while its file is closed, so a valid index alone does not
    // mean open. The -1 for an unregistered path fails the first test, which lets callers pass
    // InsertPathName's result straight in.
    return fileIndex >= 0 && size_t(fileIndex) < m_Streams.size() && m_Streams[size_t(fileIndex)].file != nullptr;
}

int32_t PersistentManager::GetGlobalFileIndex(int32_t fileIndex, int32_t fileID) const {
    if (fileIndex < 0 || size_t(fileIndex) >= m_LocalToGlobal.size())
        return -1;
    // An external that BuildFileIDTables refused has no entry, so its file ID gives -1 too.
    const int32_t* global = FindInMap(m_LocalToGlobal[size_t(fileIndex)], fileID);
    return global != nullptr ? *global : -1;
}

ResourceImage* PersistentManager::GetResourceImage(int32_t fileIndex, int group) const {
    if (!IsStreamOpen(fileIndex) || group < 0 || group >= kResourceImageCount)
        return nullptr;
    return m_Streams[size_t(fileIndex)].images[group];
}

// Closes the slot but keeps its place in the vector, so other indices do not shift. The pointers
// are nulled, which makes a second call on a closed slot do nothing. The two file ID maps are not
// touched here; the unloading methods clear them.
void PersistentManager::DestroyStream(int32_t fileIndex) {
    StreamRecord& record = m_Streams[size_t(fileIndex)];
    if (record.file != nullptr)
        TAVRO_DELETE(record.file, kMemFile);
    record.file = nullptr;
    // The images were made for this opening of the file; the manager owns them.
    for (ResourceImage*& image : record.images) {
        if (image != nullptr)
            TAVRO_DELETE(image, kMemResource);
        image = nullptr;
    }
}

// The slot takes ownership of the file and the images, after deleting whatever it held before. A
// null array stands for a file without resource images.
void PersistentManager::StoreOpenedFile(int32_t fileIndex, SerializedFile* file,
                                        ResourceImage* images[kResourceImageCount]) {
    DestroyStream(fileIndex);
    StreamRecord& record = m_Streams[size_t(fileIndex)];
    record.file = file;
    for (int i = 0; i < kResourceImageCount; ++i)
        record.images[i] = images != nullptr ? images[i] : nullptr;
}

// File IDs are 1-based positions in the file's externals table, and 0 is the file itself. If the
// two externals have global indices 7 and 9, local 1 maps to 7 and local 2 to 9, with the reverse
// in the other map.
void PersistentManager::BuildFileIDTables(int32_t fileIndex) {
    // Registering external paths may grow the tables, so everything is indexed afresh after each insert.
    const SerializedFile::ExternalsTable& externals = m_Streams[size_t(fileIndex)].file->GetExternals();
    const size_t count = externals.size();
    for (size_t k = 0; k < count; ++k) {
        const std::string path = m_Streams[size_t(fileIndex)].file->GetExternals()[k].path;
        if (!IsSafeExternalPath(path)) {
            const std::string text =
                FormatString("Serialized file '%s' refers to the file '%s', which is not a path below the data "
                             "folder; its references read as null",
                             m_Streams[size_t(fileIndex)].file->GetPathName(), path.c_str());
            ErrorString(text.c_str());
            // Skipping leaves a gap and does not renumber: if the first of three externals is
            // refused, the others are still 2 and 3, as the file's data names them. A reference
            // with file ID 1 then finds no entry and becomes 0.
            continue;
        }
        const int32_t global = InsertPathName(path, true);
        SetInMap(m_GlobalToLocal[size_t(fileIndex)], global, int32_t(k + 1));
        SetInMap(m_LocalToGlobal[size_t(fileIndex)], int32_t(k + 1), global);
    }
    // Entered last so that a file listing itself among its externals still gets file ID 0 for its
    // own index: this overwrites the k + 1 set in the loop.
    SetInMap(m_GlobalToLocal[size_t(fileIndex)], fileIndex, 0);
    SetInMap(m_LocalToGlobal[size_t(fileIndex)], 0, fileIndex);
}

// A failed open leaves the index registered and the slot closed, so a later call tries again.
SerializedFile* PersistentManager::GetOrOpenSerializedFile(int32_t fileIndex) {
    if (fileIndex < 0 || size_t(fileIndex) >= m_Streams.size())
        return nullptr;
    if (m_Streams[size_t(fileIndex)].file != nullptr)
        return m_Streams[size_t(fileIndex)].file;
    const std::string pathName = PathIDToPathName(fileIndex);
    if (pathName.empty())
        return nullptr;
    const std::string realPath = RemapToAbsolutePath(pathName);
    if (!IsFileCreated(realPath))
        return nullptr;
    const bool builtin = IsBuiltinResourcesFile(pathName);

    // The images are optional companions of the file; a missing one stays null at its position.
    ResourceImage* images[kResourceImageCount] = {nullptr, nullptr, nullptr};
    for (int i = 0; i < kResourceImageCount; ++i) {
        const std::string imagePath = AppendPathExtension(realPath, kResourceImageExtensions[i]);
        if (IsFileCreated(imagePath))
            images[i] = TAVRO_NEW(ResourceImage, kMemResource)(imagePath, i == kStreamingResourceImage);
    }
    SerializedFile* file = TAVRO_NEW(SerializedFile, kMemFile)();
    // Stored before reading starts: the slot then owns the file and its images, and one
    // DestroyStream frees them all if InitializeRead fails.
    StoreOpenedFile(fileIndex, file, images);
    const uint32_t options = builtin ? kSerializedFileOptionBuiltinResources : kSerializedFileOptionsNone;
    if (!file->InitializeRead(realPath, images, kSerializedFileCacheBlockSize, size_t(m_CacheBlockCount), options,
                              0)) {
        DestroyStream(fileIndex);
        return nullptr;
    }
    BuildFileIDTables(fileIndex);
    return m_Streams[size_t(fileIndex)].file;
}

SerializedFile* PersistentManager::GetSerializedFileAtPath(const std::string& path) {
    return GetOrOpenSerializedFile(InsertPathName(path, true));
}

bool PersistentManager::IsStreamLoaded(const std::string& path) {
    Mutex::AutoLock lock(m_Mutex);
    return IsStreamOpen(InsertPathName(path, false));
}

bool PersistentManager::LoadExternalStream(const std::string& pathName, const std::string& realPath) {
    Mutex::AutoLock lock(m_Mutex);
    const int32_t index = InsertPathName(pathName, true);
    if (m_Streams[size_t(index)].file != nullptr)
        ErrorString("Tryng to load a stream which is already loaded.");
    // Tested before the slot is changed, so a missing file leaves the slot as it was.
    if (!IsFileCreated(realPath))
        return false;
    SerializedFile* file = TAVRO_NEW(SerializedFile, kMemFile)();
    StoreOpenedFile(index, file, nullptr);
    // Entries of a file opened here earlier must go. If that one had three externals and the new
    // one has a single external, IDs 2 and 3 would otherwise still lead to the old targets.
    m_GlobalToLocal[size_t(index)].clear();
    m_LocalToGlobal[size_t(index)].clear();
    ResourceImage* const noImages[kResourceImageCount] = {nullptr, nullptr, nullptr};
    if (!file->InitializeRead(realPath, noImages, kSerializedFileCacheBlockSize, size_t(m_CacheBlockCount), 0, 0)) {
        DestroyStream(index);
        return false;
    }
    // UnloadUnusedStreams looks at this mark and leaves the stream open.
    file->SetExternal(true);
    BuildFileIDTables(index);
    // External streams are entered here as well, so IsMemoryLoadedStream is true for them although
    // they are opened from a real path.
    Mutex::AutoLock streams(m_MemoryStreamsMutex);
    m_MemoryStreams.insert(pathName);
    return true;
}

bool PersistentManager::LoadStreamFromMemory(const std::string& pathName, uint8_t* const* blocks, uint32_t dataOffset,
                                             size_t length) {
    Mutex::AutoLock lock(m_Mutex);
    const int32_t index = InsertPathName(pathName, true);
    SerializedFile* file = TAVRO_NEW(SerializedFile, kMemFile)();
    StoreOpenedFile(index, file, nullptr);
    m_GlobalToLocal[size_t(index)].clear();
    m_LocalToGlobal[size_t(index)].clear();
    const bool builtin = IsBuiltinResourcesFile(pathName);
    const uint32_t options = builtin ? (kSerializedFileOptionBuiltinResources | kSerializedFileOptionAlways)
                                     : kSerializedFileOptionAlways;
    // No file has to exist at the path: unlike the other ways of opening, this one makes no
    // IsFileCreated test, since the data comes from the blocks.
    if (!file->InitializeMemoryBlocks(RemapToAbsolutePath(pathName), blocks, length, dataOffset, options)) {
        DestroyStream(index);
        return false;
    }
    BuildFileIDTables(index);
    Mutex::AutoLock streams(m_MemoryStreamsMutex);
    m_MemoryStreams.insert(pathName);
    return true;
}

// Takes only the memory-stream mutex, so the answer does not wait for a load that holds the
// manager lock.
bool PersistentManager::IsMemoryLoadedStream(const std::string& pathName) {
    Mutex::AutoLock streams(m_MemoryStreamsMutex);
    return m_MemoryStreams.count(pathName) != 0;
}

void PersistentManager::UnloadStream(const std::string& pathName) {
    Mutex::AutoLock lock(m_Mutex);
    // Looks the path up without registering it; an unknown one gives -1 and leaves at the next
    // test.
    const int32_t index = InsertPathName(pathName, false);
    if (!IsStreamOpen(index))
        return;
    DestroyStream(index);
    // The file index and the remapper's instance IDs stay, so they still mean the same objects
    // when the file is opened again. The file ID tables are filled anew by that opening.
    m_GlobalToLocal[size_t(index)].clear();
    m_LocalToGlobal[size_t(index)].clear();
    Mutex::AutoLock streams(m_MemoryStreamsMutex);
    m_MemoryStreams.erase(pathName);
}

void PersistentManager::UnloadUnusedStreams() {
    Mutex::AutoLock lock(m_Mutex);
    int unloaded = 0;
    int stillLoaded = 0;
    for (size_t i = 0; i < m_Streams.size(); ++i) {
        SerializedFile* file = m_Streams[i].file;
        if (file == nullptr)
            continue;
        // Objects still loaded from a file do not keep it open (it opens again when one of its objects is read), but
        // a file on the active stack is being read or written right now: closing it would pull it away under that.
        const bool active = std::find(m_ActiveFiles.begin(), m_ActiveFiles.end(), int32_t(i)) != m_ActiveFiles.end();
        if (file->IsLoadedFromMemory() || file->IsExternal() || active) {
            ++stillLoaded;
            continue;
        }
        DestroyStream(int32_t(i));
        // The file may list other externals when it is next opened, so its old numbering must not
        // outlive the close.
        m_GlobalToLocal[i].clear();
        m_LocalToGlobal[i].clear();
        ++unloaded;
    }
    PrintfConsole(
        "Unloading %d Unused Serialized files (Serialized files now loaded: %d / Dirty serialized files: %d)\n",
        unloaded, stillLoaded, 0);
}

// --- References and instance IDs ---------------------------------------------------------------------------------

int32_t PersistentManager::InstanceIDFromPathAndLocalID(const std::string& path, int32_t localID) {
    Mutex::AutoLock lock(m_Mutex);
    // Neither opens the file nor checks that it exists: the instance ID only stands for the pair
    // of file index and local ID.
    return m_Remapper.GetOrAssignInstanceID(InsertPathName(path, true), localID);
}

int32_t PersistentManager::GetClassIDFromPathAndLocalID(const std::string& path, int32_t localID) {
    Mutex::AutoLock lock(m_Mutex);
    SerializedFile* file = GetOrOpenSerializedFile(InsertPathName(path, true));
    // The -1 covers both a file that cannot be opened and a local ID it does not hold.
    if (file == nullptr || !file->IsAvailable(localID))
        return -1;
    return file->GetClassID(localID);
}

int32_t PersistentManager::LocalIdentifierToInstanceID(int32_t fileID, int32_t pathID) {
    // A path ID of 0 is the null reference, and without an active file a file ID has nothing to be
    // relative to.
    if (pathID == 0 || m_ActiveFiles.empty())
        return 0;
    const int32_t activeFile = m_ActiveFiles.back();
    int32_t targetFile = activeFile;
    // File ID 0 needs no lookup. With active file 4, whose first external is index 7, reference
    // (1, 42) becomes the instance ID of object 42 in file 7, and (0, 42) that of object 42 in
    // file 4.
    if (fileID != 0) {
        const int32_t* global = FindInMap(m_LocalToGlobal[size_t(activeFile)], fileID);
        if (global == nullptr)
            return 0;
        targetFile = *global;
    }
    return m_Remapper.GetOrAssignInstanceID(targetFile, pathID);
}

FileAndPathID PersistentManager::InstanceIDToLocalIdentifier(int32_t instanceID) {
    FileAndPathID result;
    if (instanceID == 0 || m_ActiveFiles.empty())
        return result;
    SerializedObjectIdentifier identifier;
    const bool known = m_Remapper.FindFileAndLocalID(instanceID, identifier);

    // The write context applies only while its file is on top of the active stack. BeginWrite on
    // an empty stack records depth 1; if another file is pushed during the write, the size is 2
    // and references convert against that file's own tables instead.
    if (!m_WriteContexts.empty() && m_WriteContexts.back().activeDepth == m_ActiveFiles.size()) {
        WriteContext& context = m_WriteContexts.back();
        if (!known) {
            // Counted for EndWrite to report. Instance ID 0 has returned earlier, so intended null
            // references are not included.
            ++context.unmapped;
            return result;
        }
        const int32_t* existing = FindInMap(context.globalToLocal, identifier.fileIndex);
        if (existing != nullptr) {
            result.fileID = *existing;
        } else {
            // First reference to this file in the current write. Its ID is the table size after
            // the push, hence 1-based: references to files 7, 9 and 7 in turn give IDs 1, 2 and 1,
            // the last one through the map entry.
            ExternalReference external;
            external.path = PathIDToPathName(identifier.fileIndex);
            context.externals.push_back(external);
            result.fileID = int32_t(context.externals.size());
            SetInMap(context.globalToLocal, identifier.fileIndex, result.fileID);
        }
        result.pathID = identifier.localID;
        return result;
    }

    if (!known)
        return result;
    const int32_t activeFile = m_ActiveFiles.back();
    const int32_t* existing = FindInMap(m_GlobalToLocal[size_t(activeFile)], identifier.fileIndex);
    if (existing != nullptr) {
        result.fileID = *existing;
        result.pathID = identifier.localID;
        return result;
    }
    // A closed file has no externals table to extend, so the reference stays null.
    SerializedFile* file = m_Streams[size_t(activeFile)].file;
    if (file == nullptr)
        return result;
    ExternalReference external;
    external.path = PathIDToPathName(identifier.fileIndex);
    file->AppendExternal(external);
    result.fileID = int32_t(file->GetExternals().size());
    result.pathID = identifier.localID;
    // Both maps must follow the append: the first lets later references to the same file reuse
    // this ID instead of appending again, the second lets the ID be converted back.
    SetInMap(m_GlobalToLocal[size_t(activeFile)], identifier.fileIndex, result.fileID);
    SetInMap(m_LocalToGlobal[size_t(activeFile)], result.fileID, identifier.fileIndex);
    return result;
}

bool PersistentManager::ForgetInstanceIDsAtPath(const std::string& path) {
    Mutex::AutoLock lock(m_Mutex);
    const int32_t index = InsertPathName(path, false);
    // False means the path was never registered; a registered path gives true even if no instance
    // IDs belonged to it.
    if (index == -1)
        return false;
    m_Remapper.RemoveFile(index);
    return true;
}

void PersistentManager::GetLoadedInstanceIDsAtPath(const std::string& path, std::set<int32_t>& instanceIDs) {
    Mutex::AutoLock lock(m_Mutex);
    const int32_t index = InsertPathName(path, false);
    if (index != -1)
        m_Remapper.GetLoadedInstanceIDsOfFile(index, instanceIDs);
}

bool PersistentManager::IsObjectAvailable(int32_t instanceID) {
    Mutex::AutoLock lock(m_Mutex);
    // Asked first, because a pending or requested object counts as available without a look at its
    // file.
    if (IsPendingOrRequested(instanceID))
        return true;
    SerializedObjectIdentifier identifier;
    if (!m_Remapper.FindFileAndLocalID(instanceID, identifier))
        return false;
    SerializedFile* file = GetOrOpenSerializedFile(identifier.fileIndex);
    if (file == nullptr || !file->IsAvailable(identifier.localID))
        return false;
    // An entry whose class is unknown or abstract cannot become an object, so it counts as
    // unavailable although the file holds it.
    const ClassRecord* record = Object::ClassIDToRTTI(file->GetClassID(identifier.localID));
    return record != nullptr && !record->isAbstract;
}

bool PersistentManager::InstanceIDToSerializedObjectIdentifier(int32_t instanceID,
                                                               SerializedObjectIdentifier& identifier) {
    Mutex::AutoLock lock(m_Mutex);
    return m_Remapper.FindFileAndLocalID(instanceID, identifier);
}

// --- Writing -----------------------------------------------------------------------------------------------------

void PersistentManager::MakeObjectPersistent(int32_t instanceID, const std::string& path, int32_t localID) {
    if (instanceID == 0)
        return;
    Mutex::AutoLock lock(m_Mutex);
    // The mapping is made whether or not the object is in memory; only the persistent bit needs
    // the object itself.
    m_Remapper.SetupRemapping(instanceID, InsertPathName(path, true), localID);
    if (Object* object = Object::IDToPointer(instanceID))
        object->SetIsPersistent(true);
}

int32_t PersistentManager::BeginWrite(const std::string& path) {
    // Locked by hand because the lock must outlive this call. Each BeginWrite needs its EndWrite
    // on the same thread, or other threads stay blocked at the manager lock. The mutex is
    // recursive, so writes may nest.
    m_Mutex.Lock();
    const int32_t index = InsertPathName(path, true);
    m_ActiveFiles.push_back(index);
    // The depth is taken after the push, so it equals the stack size exactly while this file is on
    // top. The file's own index is then entered as 0, which keeps references within the file out
    // of the externals.
    WriteContext context{index, m_ActiveFiles.size(), IntMap(), std::vector<ExternalReference>(), 0};
    SetInMap(context.globalToLocal, index, 0);
    m_WriteContexts.push_back(std::move(context));
    return index;
}

void PersistentManager::EndWrite(std::vector<ExternalReference>& externals, int* unmappedReferences) {
    // No lock is held on behalf of such a call, so it must return before the pops and the unlock.
    if (m_WriteContexts.empty()) {
        ErrorString("PersistentManager::EndWrite without a matching BeginWrite");
        return;
    }
    externals = std::move(m_WriteContexts.back().externals);
    if (unmappedReferences != nullptr)
        *unmappedReferences = m_WriteContexts.back().unmapped;
    m_WriteContexts.pop_back();
    m_ActiveFiles.pop_back();
    // Comes last, because the contexts and the active stack may only be changed under the lock. In
    // a nested write this gives back one level, and the outer write keeps the mutex.
    m_Mutex.Unlock();
}
