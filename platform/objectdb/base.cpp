// The root of open bases, a base's transactions and its administration.
#include "platform/objectdb/base.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/objectdb/engine.h"
#include "platform/objectdb/safe_copy.h"
#include "platform/objectdb/savepoint_journal.h"
#include "platform/objectdb/sqlite_vfs.h"
#include "platform/objectdb/testhooks.h"
#include "platform/os/codepage.h"

namespace {

// A null server answers false, and the match is exact: only the spelling "LOCAL" is accepted.
bool IsLocal(const char* server) { return server && std::string_view(server) == "LOCAL"; }

// The root's bases (open, or closed by Close and still held), one per folder.
std::vector<PtBase*>& RootBases() {
  // Built on first use, so no other static's start order matters. The root owns these pointers,
  // and UngetBase or CloseAll frees them through Free.
  static std::vector<PtBase*> bases;
  return bases;
}

// Every base with an open database: the root's and fresh ones opened by path.
std::vector<PtBase*>& OpenedBases() {
  // This list owns nothing. OpenEngine adds a base, CloseEngine removes it, and OpenAt searches it
  // to keep one opening per folder.
  static std::vector<PtBase*> bases;
  return bases;
}

PtBaseFreeFunction& FreeFunction() {
  // Null means no function is installed. SetBaseFreeFunction swaps it.
  static PtBaseFreeFunction function = nullptr;
  return function;
}

// Stored class versions against the registered ones.
int CheckVersions(ptdb::File& file) {
  // Classes that are not registered are skipped. A stored version newer than the registered one
  // stops the scan with kDictionaryMismatch, while an older one only sets kOldVersion and the scan
  // goes on. For example, stored {(5,3),(7,1)} against registered versions 3 and 2 gives
  // kOldVersion.
  std::vector<std::pair<int, int>> stored;
  if (file.StoredClasses(stored) != pt::kOk) return pt::kDamaged;
  int status = pt::kOk;
  for (auto [cls, version] : stored) {
    const pt::ClassDef* def = pt::FindClass(cls);
    if (!def) continue;
    if (version > def->version) return pt::kDictionaryMismatch;
    if (version < def->version) status = pt::kOldVersion;
  }
  return status;
}

// The root tells the layer above, then closes the base when it is open (open transactions are
// aborted, never committed) and frees it; answers the closing's status.
int Free(PtBase* base) {
  // The function runs first, while the base may still be open, so the layer above can drop what it
  // keeps for it.
  if (PtBaseFreeFunction function = FreeFunction()) function(base);
  // delete then runs the destructor's Close, which finds no engine and whose answer is ignored.
  const int status = base->IsOpen() ? base->Close() : pt::kOk;
  delete base;
  return status;
}

}  // namespace

PtBase::PtBase() = default;

// For a base that is already closed, Close answers kNotOpened, and that answer is discarded.
PtBase::~PtBase() { Close(); }

PtRoot* PtBase::POET() {
  // A function-local static, so there is one root for the process.
  static PtRoot root;
  return &root;
}

PtBase* PtBase::OpenAt(const ptdb::Folder& folder, const PtBase* except) {
  // A linear scan. `except` lets a base ignore its own entry, as OpenEngine and Convert need.
  for (PtBase* b : OpenedBases())
    if (b != except && b->folder_.Same(folder)) return b;
  return nullptr;
}

int PtBase::Connect(const char* server) {
  // The name is kept even when it is refused, and null becomes an empty string.
  server_ = server ? server : "";
  return IsLocal(server) ? pt::kOk : pt::kNoServer;
}

int PtBase::Disconnect() {
  Close();
  return pt::kOk;
}

bool PtBase::IsOpen() const { return engine_ != nullptr; }

int PtBase::OpenEngine(const ptdb::Folder& folder, int mode) {
  if (folder.path.empty()) return pt::kNoDatabase;
  if (OpenAt(folder, this)) return pt::kCannotOpen;  // one open file per database in a process
  std::unique_ptr<ptdb::File> file;
  // Mode 2 opens the file for writing; any other mode opens it read-only.
  const int status = ptdb::File::Open(folder.DataFile(), mode == 2, file);
  if (status != pt::kOk) return status;
  const int versions = CheckVersions(*file);
  // An older stored version does not block the opening: the base opens and the caller gets
  // kOldVersion.
  if (versions == pt::kDictionaryMismatch || versions == pt::kDamaged) return versions;
  engine_ = std::make_unique<ptdb::Engine>(this, std::move(file));
  link_ = ptdb::BaseLink::Open(this);
  folder_ = folder;
  // Any mode other than 2 is recorded as 1 (reading).
  mode_ = mode == 2 ? 2 : 1;
  OpenedBases().push_back(this);
  return versions;
}

int PtBase::Open(const char* path, int mode, PtParameterSet*) {
  // An open base answers kOk without looking at `path`, even when it names another folder.
  if (engine_) return pt::kOk;
  return OpenEngine(ptdb::FoldFolder(path), mode);
}

int PtBase::Close() { return engine_ ? CloseEngine(false) : pt::kNotOpened; }

int PtBase::Discard() {
  if (!engine_) return pt::kNotOpened;
  // Discard works only on a scratch base with at most one client; otherwise nothing changes.
  if (!UsesScratchStorage() || clients_ > 1) return pt::kCannotOpen;
  return CloseEngine(true);
}

int PtBase::CloseEngine(bool discard) {
  // Aborting first keeps open transactions from being committed by the file's closing. Detaching
  // after the file is closed leaves every object answering kNotOpened, and the base then leaves
  // OpenedBases.
  engine_->AbortAll();
  const int status = discard ? engine_->file().Discard() : engine_->file().Close();
  engine_->DetachAll();
  ptdb::BaseLink::Close(link_);
  link_ = ptdb::BaseLink();
  engine_.reset();
  auto& opened = OpenedBases();
  opened.erase(std::remove(opened.begin(), opened.end(), this), opened.end());
  return status;
}

int PtBase::EnableAuthorization(const char*, int, int, int) { return pt::kOk; }

int PtBase::BeginTransaction(int) { return engine_ ? engine_->Begin() : pt::kNotOpened; }
int PtBase::CommitTransaction() { return engine_ ? engine_->Commit() : pt::kNotOpened; }
int PtBase::AbortTransaction() { return engine_ ? engine_->Abort() : pt::kNotOpened; }
int PtBase::GetTransactionDepth() const { return engine_ ? engine_->Depth() : 0; }
uint64_t PtBase::GetRestoreCount() const { return engine_ ? engine_->Epoch() : 0; }
int PtBase::AbortAllTransactions() { return engine_ ? engine_->AbortAll() : pt::kNotOpened; }

int PtBase::RecoveryState(PtParameterSet*) {
  if (!engine_) return pt::kNotOpened;
  std::string value;
  engine_->file().GetMeta("recovery", value);
  return value == "0" ? pt::kRecoveryOff : pt::kOk;
}

int PtBase::EnableRecovery(PtParameterSet*) {
  if (!engine_) return pt::kNotOpened;
  if (mode_ != 2) return pt::kReadOnly;
  return engine_->file().SetMeta("recovery", "1");
}

int PtBase::DisableRecovery() {
  if (!engine_) return pt::kNotOpened;
  if (mode_ != 2) return pt::kReadOnly;
  return engine_->file().SetMeta("recovery", "0");
}

int PtBase::ConfigureRecovery(PtParameterSet*) { return engine_ ? pt::kOk : pt::kNotOpened; }

int PtBase::UseScratchStorage() {
  if (!engine_) return pt::kNotOpened;
  if (mode_ != 2) return pt::kReadOnly;
  if (const int s = engine_->file().UseScratchStorage(); s != pt::kOk) return s;
  engine_->SetScratch();
  return pt::kOk;
}

bool PtBase::UsesScratchStorage() const { return engine_ && engine_->Scratch(); }

int PtBase::BeginExternalBackup() {
  if (!engine_) return pt::kNotOpened;
  in_external_backup_ = true;
  // Only a writable base has anything to checkpoint; a read-only one just sets the flag.
  return mode_ == 2 ? engine_->file().Checkpoint() : pt::kOk;
}

int PtBase::EndExternalBackup() {
  if (!engine_) return pt::kNotOpened;
  in_external_backup_ = false;
  return pt::kOk;
}

int PtBase::Delete(const char* path, int, PtParameterSet*) {
  const ptdb::Folder folder = ptdb::FoldFolder(path);
  if (folder.path.empty()) return pt::kNoDatabase;
  // The folder is passed as-is, so any base of the process holding it open blocks the delete.
  if (OpenAt(folder, nullptr)) return pt::kCannotOpen;
  const std::string data = folder.DataFile();
  // A process that died while it made or copied this database left its temporaries behind.
  ptdb::RemoveAbandonedTemporaries(data);
  struct stat st {};
  // The presence of the data file alone decides kNoDatabase. The WAL, shared-memory and index
  // files are removed without checking the results; only the unlink of the data file sets the
  // status.
  if (::stat(data.c_str(), &st) != 0) return pt::kNoDatabase;
  for (const char* suffix : {"-wal", "-shm"}) ::unlink((data + suffix).c_str());
  ::unlink((os::NativePath(folder.path) + "/objects.idx").c_str());
  return ::unlink(data.c_str()) == 0 ? pt::kOk : pt::kCannotOpen;
}

int PtBase::Copy(const char* source, const char* destination, PtParameterSet*) {
  const ptdb::Folder from = ptdb::FoldFolder(source);
  const ptdb::Folder to = ptdb::FoldFolder(destination);
  if (from.path.empty()) return pt::kNoDatabase;
  if (to.path.empty()) return pt::kCannotOpen;
  // An open source is copied through its own file instead of opening the data file a second time.
  if (PtBase* open = OpenAt(from, nullptr)) return ptdb::CopyInto(open->engine_->file(), to);
  std::unique_ptr<ptdb::File> file;
  // A closed source is opened read-only just for the copy.
  if (const int s = ptdb::File::Open(from.DataFile(), false, file); s != pt::kOk) return s;
  const int status = ptdb::CopyInto(*file, to);
  file->Close();
  return status;
}

int PtBase::Reorg(const char* path, int, PtParameterSet*) {
  const ptdb::Folder folder = ptdb::FoldFolder(path);
  if (folder.path.empty()) return pt::kNoDatabase;
  if (OpenAt(folder, nullptr)) return pt::kCannotOpen;
  std::unique_ptr<ptdb::File> file;
  if (const int s = ptdb::File::Open(folder.DataFile(), true, file); s != pt::kOk) return s;
  const int status = file->Vacuum();
  file->Close();
  return status;
}

int PtBase::ReIndex(const char* path, int, PtParameterSet*) {
  const ptdb::Folder folder = ptdb::FoldFolder(path);
  if (folder.path.empty()) return pt::kNoDatabase;
  if (OpenAt(folder, nullptr)) return pt::kCannotOpen;
  std::unique_ptr<ptdb::File> file;
  if (const int s = ptdb::File::Open(folder.DataFile(), true, file); s != pt::kOk) return s;
  // An engine with no base serves only to rebuild the keys of the file it owns.
  ptdb::Engine engine(nullptr, std::move(file));
  const int status = engine.Reindex();
  engine.file().Close();
  return status;
}

int PtBase::Convert(const char* path, PtDictionary*, int, PtParameterSet*) {
  const ptdb::Folder folder = ptdb::FoldFolder(path);
  if (folder.path.empty()) return pt::kNoDatabase;
  ptdb::File* file = nullptr;
  std::unique_ptr<ptdb::File> own;
  // Convert refuses when another base holds the folder; this base itself is allowed.
  if (OpenAt(folder, this)) return pt::kCannotOpen;
  if (engine_ && folder_.Same(folder)) {
    // The base converts itself only while nobody else holds it.
    if (clients_ > 1) return pt::kCannotOpen;
    file = &engine_->file();
  } else {
    if (const int s = ptdb::File::Open(folder.DataFile(), true, own); s != pt::kOk) return s;
    file = own.get();
  }
  // A read-only file refuses the conversion before any version is read.
  if (!file->writable()) return pt::kReadOnly;
  std::vector<std::pair<int, int>> stored;
  int status = file->StoredClasses(stored);
  for (auto [cls, version] : stored) {
    const pt::ClassDef* def = pt::FindClass(cls);
    // Versions are only raised, never lowered. After the first failed read or update, the
    // remaining classes are left as they are.
    if (status == pt::kOk && def && version < def->version) status = file->SetClassVersion(cls, def->version);
  }
  if (own) own->Close();
  return status;
}

int PtBase::VersAll(const char* path, int mode, PtParameterSet* params) {
  return Convert(path, nullptr, mode, params);
}

int PtDictionary::CreateBase(const char* path, int mode, PtParameterSet*) {
  const ptdb::Folder folder = ptdb::FoldFolder(path);
  if (folder.path.empty() || !ptdb::MakeFolders(os::NativePath(folder.path))) return pt::kCannotOpen;
  // Every mode except kScratchBase creates a durable database.
  return ptdb::File::Create(folder.DataFile(), mode != kScratchBase);
}

int PtRoot::GetBase(const char* server, const char* path, PtBase*& base, int mode, PtDictionary*) {
  base = nullptr;
  if (!IsLocal(server)) return pt::kNoServer;
  const ptdb::Folder folder = ptdb::FoldFolder(path);
  auto& bases = RootBases();
  for (PtBase* b : bases) {
    if (!b->folder_.Same(folder)) continue;
    int status = pt::kOk;
    // A base that is held but was closed by Close is reopened here, with the mode of this call.
    if (!b->engine_) status = b->OpenEngine(b->folder_, mode);
    // A failed reopening answers its status without adding a client.
    if (!b->engine_) return status;
    ++b->clients_;
    base = b;
    return status;
  }
  // The unique_ptr frees the new base when its opening fails.
  auto b = std::make_unique<PtBase>();
  b->server_ = server;
  const int status = b->OpenEngine(folder, mode);
  if (!b->engine_) return status;
  b->clients_ = 1;
  b->registered_ = true;
  base = b.release();
  bases.push_back(base);
  return status;
}

int PtRoot::UngetBase(PtBase* base) {
  auto& bases = RootBases();
  const auto it = std::find(bases.begin(), bases.end(), base);
  if (it == bases.end()) return pt::kNotOpened;
  // Only the last client's release goes on to close and free the base.
  if (--base->clients_ > 0) return pt::kOk;
  // The base leaves the root's list before Free, so the free function never finds it there.
  bases.erase(it);
  return Free(base);
}

int PtRoot::GetDictionary(const char* server, const char*, PtDictionary*& dictionary) {
  // One shared dictionary, handed out only for the server "LOCAL".
  static PtDictionary dict;
  dictionary = IsLocal(server) ? &dict : nullptr;
  return dictionary ? pt::kOk : pt::kNoServer;
}

int PtRoot::UngetDictionary(PtDictionary*) { return pt::kOk; }

bool PtRoot::IsOpen(const char* path, int, void*) const {
  const ptdb::Folder folder = ptdb::FoldFolder(path);
  for (PtBase* b : RootBases())
    if (b->IsOpen() && b->folder_.Same(folder)) return true;
  return false;
}

PtString PtRoot::MapName(const char*, const char* name) const { return PtString(name ? name : ""); }

PtBaseFreeFunction PtRoot::SetBaseFreeFunction(PtBaseFreeFunction function) {
  // Answers the former function so that the caller can chain to it.
  return std::exchange(FreeFunction(), function);
}

void PtRoot::AbortOpenTransactions() {
  for (PtBase* base : RootBases()) base->AbortAllTransactions();
}

std::vector<std::pair<const PtBase*, int>> PtRoot::TransactionMark() const {
  std::vector<std::pair<const PtBase*, int>> mark;
  // Only bases with open transactions: with none open (the usual case) nothing is allocated.
  for (const PtBase* base : RootBases())
    if (const int depth = base->GetTransactionDepth(); depth > 0) mark.emplace_back(base, depth);
  return mark;
}

void PtRoot::AbortTransactionsSince(const std::vector<std::pair<const PtBase*, int>>& mark) {
  for (PtBase* base : RootBases()) {
    int depth = 0;
    // A base missing from the mark keeps depth 0, so all of its open transactions are aborted.
    for (const auto& [marked, then] : mark)
      if (marked == base) depth = then;
    // Each abort takes one level off, whatever it answers.
    for (int now = base->GetTransactionDepth(); now > depth; --now) base->AbortTransaction();
  }
}

int PtRoot::CloseAll() {
  // Moving the list out and clearing the original leaves the root empty even if a free function
  // looks at it during the loop.
  const std::vector<PtBase*> bases = std::move(RootBases());
  RootBases().clear();
  int status = pt::kOk;
  for (PtBase* base : bases)
    if (const int closed = Free(base); status == pt::kOk) status = closed;
  return status;
}

PtTransaction::PtTransaction(PtBase* base)
    : base_(base), status_(base ? base->BeginTransaction(0) : pt::kNotOpened), open_(status_ == pt::kOk) {}

PtTransaction::~PtTransaction() {
  if (PtBase* base = base_; open_ && base) base->AbortTransaction();
}

int PtTransaction::Commit() {
  if (!open_) return pt::kNoTransaction;
  // open_ is cleared before committing, so the destructor never aborts after a commit, even one
  // that failed.
  open_ = false;
  PtBase* base = base_;
  return base ? base->CommitTransaction() : pt::kNotOpened;
}

// SQLite starts itself when the first database is opened (sqlite3_open_v2 and the file system
// layer's registration initialise it), and a failed start fails that opening. So the object
// database's start leaves it until then: a program that starts and waits for its user does not
// pay SQLite's start (its function tables, its file system layers: about 0.5 MB resident) first.
int InitPOET() { return pt::kOk; }

// Frees every base the root holds.
int DeinitPOET() { return PtBase::POET()->CloseAll(); }

namespace pt::testing {
// Zero passes means failures are injected from the next write on.
void InjectWriteFailures(int n) { ptdb::InjectWriteFailuresAfter(0, n); }
void InjectWriteFailuresAfter(int passes, int n) { ptdb::InjectWriteFailuresAfter(passes, n); }
int ScratchWrites() { return ptdb::ScratchWritesSoFar(); }
size_t SetScratchSpillThreshold(size_t bytes) { return ptdb::SetSpillThreshold(bytes); }
size_t ScratchSpills() { return ptdb::MemoryStore::SpillsSoFar(); }
int Syncs() { return ptdb::SyncsSoFar(); }
size_t SavepointJournalBytes() { return ptdb::SavepointJournalBytes(); }
size_t RecordBytesWritten() { return ptdb::RecordBytesWrittenSoFar(); }
bool IsInMemory(PtBase* base, PtObjId id) {
  // The answer is false for a null base, a closed base, or an identifier the engine does not hold
  // in memory.
  return base && base->engine() && base->engine()->InMemory(id.Value()) != nullptr;
}
}  // namespace pt::testing
