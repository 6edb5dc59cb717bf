// The root of open bases, a base's transactions and its administration.
#include "platform/objectdb/base.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>

#include "platform/objectdb/engine.h"
#include "platform/objectdb/testhooks.h"
#include "platform/os/codepage.h"

namespace {

// A database path: absolute, "/" between folder names, no trailing separator.
std::string Normalize(const char* path) {
  std::string p = path ? path : "";
  for (char& c : p)
    if (c == '\\') c = '/';
  if (!p.empty() && p[0] != '/') {
    char cwd[4096];
    if (::getcwd(cwd, sizeof cwd)) {
      const auto here = os::Utf8ToWindows1252(cwd);
      if (here) p = *here + "/" + p;
    }
  }
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

std::string DataFile(const std::string& folder) { return os::NativePath(folder) + "/" + ptdb::kDataFile; }

bool MakeFolders(const std::string& native) {
  std::string partial;
  size_t start = 0;
  while (start <= native.size()) {
    const size_t slash = native.find('/', start);
    partial = native.substr(0, slash == std::string::npos ? native.size() : slash);
    if (!partial.empty() && ::mkdir(partial.c_str(), 0777) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  struct stat st;
  return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsLocal(const char* server) { return server && std::string_view(server) == "LOCAL"; }

std::map<std::string, PtBase*>& OpenBases() {
  static std::map<std::string, PtBase*> bases;
  return bases;
}

PtRoot::BaseFreedHook baseFreedHook = nullptr;

// Stored class versions against the registered ones.
int CheckVersions(ptdb::File& file) {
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

}  // namespace

PtBase::PtBase() = default;

PtBase::~PtBase() { Close(); }

PtRoot* PtBase::POET() {
  static PtRoot root;
  return &root;
}

int PtBase::Connect(const char* server) {
  server_ = server ? server : "";
  return IsLocal(server) ? pt::kOk : pt::kNoServer;
}

int PtBase::Disconnect() {
  Close();
  return pt::kOk;
}

bool PtBase::IsOpen() const { return engine_ != nullptr; }

int PtBase::OpenEngine(const std::string& folder, int mode) {
  std::unique_ptr<ptdb::File> file;
  const int status = ptdb::File::Open(DataFile(folder), mode == 2, file);
  if (status != pt::kOk) return status;
  const int versions = CheckVersions(*file);
  if (versions == pt::kDictionaryMismatch || versions == pt::kDamaged) return versions;
  engine_ = std::make_unique<ptdb::Engine>(this, std::move(file));
  folder_ = folder;
  mode_ = mode == 2 ? 2 : 1;
  return versions;
}

int PtBase::Open(const char* path, int mode, PtParameterSet*) {
  if (engine_) return pt::kOk;
  return OpenEngine(Normalize(path), mode);
}

int PtBase::Close() {
  if (!engine_) return pt::kNotOpened;
  engine_->AbortAll();
  engine_->file().Close();
  engine_->DetachAll();
  engine_.reset();
  return pt::kOk;
}

int PtBase::EnableAuthorization(const char*, int, int, int) { return pt::kOk; }

int PtBase::BeginTransaction(int) { return engine_ ? engine_->Begin() : pt::kNotOpened; }
int PtBase::CommitTransaction() { return engine_ ? engine_->Commit() : pt::kNotOpened; }
int PtBase::AbortTransaction() { return engine_ ? engine_->Abort() : pt::kNotOpened; }
int PtBase::GetTransactionDepth() const { return engine_ ? engine_->Depth() : 0; }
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

int PtBase::BeginExternalBackup() {
  if (!engine_) return pt::kNotOpened;
  in_external_backup_ = true;
  return mode_ == 2 ? engine_->file().Checkpoint() : pt::kOk;
}

int PtBase::EndExternalBackup() {
  if (!engine_) return pt::kNotOpened;
  in_external_backup_ = false;
  return pt::kOk;
}

int PtBase::Delete(const char* path, int, PtParameterSet*) {
  const std::string folder = Normalize(path);
  if (POET()->IsOpen(folder.c_str())) return pt::kCannotOpen;
  const std::string data = DataFile(folder);
  struct stat st;
  if (::stat(data.c_str(), &st) != 0) return pt::kNoDatabase;
  for (const char* suffix : {"-wal", "-shm"}) ::unlink((data + suffix).c_str());
  ::unlink((os::NativePath(folder) + "/objects.idx").c_str());
  return ::unlink(data.c_str()) == 0 ? pt::kOk : pt::kCannotOpen;
}

int PtBase::Copy(const char* source, const char* destination, PtParameterSet*) {
  const std::string from = Normalize(source);
  const std::string to = Normalize(destination);
  if (!MakeFolders(os::NativePath(to))) return pt::kCannotOpen;
  const std::string target = DataFile(to);
  struct stat st;
  if (::stat(target.c_str(), &st) == 0) return pt::kNoSuchObject;  // never overwrite a database
  PtBase* open = nullptr;
  for (auto& [path, base] : OpenBases())
    if (path == from && base->engine_) open = base;
  if (open) return open->engine_->file().BackupTo(target);
  std::unique_ptr<ptdb::File> file;
  if (const int s = ptdb::File::Open(DataFile(from), false, file); s != pt::kOk) return s;
  const int status = file->BackupTo(target);
  file->Close();
  return status;
}

int PtBase::Reorg(const char* path, int, PtParameterSet*) {
  const std::string folder = Normalize(path);
  if (POET()->IsOpen(folder.c_str())) return pt::kCannotOpen;
  std::unique_ptr<ptdb::File> file;
  if (const int s = ptdb::File::Open(DataFile(folder), true, file); s != pt::kOk) return s;
  const int status = file->Vacuum();
  file->Close();
  return status;
}

int PtBase::ReIndex(const char* path, int, PtParameterSet*) {
  const std::string folder = Normalize(path);
  if (POET()->IsOpen(folder.c_str())) return pt::kCannotOpen;
  std::unique_ptr<ptdb::File> file;
  if (const int s = ptdb::File::Open(DataFile(folder), true, file); s != pt::kOk) return s;
  ptdb::Engine engine(nullptr, std::move(file));
  const int status = engine.Reindex();
  engine.file().Close();
  return status;
}

int PtBase::Convert(const char* path, PtDictionary*, int, PtParameterSet*) {
  const std::string folder = Normalize(path);
  ptdb::File* file = nullptr;
  std::unique_ptr<ptdb::File> own;
  for (auto& [p, base] : OpenBases())
    if (p == folder && base->engine_) file = &base->engine_->file();
  if (!file) {
    if (const int s = ptdb::File::Open(DataFile(folder), true, own); s != pt::kOk) return s;
    file = own.get();
  }
  if (!file->writable()) return pt::kReadOnly;
  std::vector<std::pair<int, int>> stored;
  int status = file->StoredClasses(stored);
  for (auto [cls, version] : stored) {
    const pt::ClassDef* def = pt::FindClass(cls);
    if (status == pt::kOk && def && version < def->version) status = file->SetClassVersion(cls, def->version);
  }
  if (own) own->Close();
  return status;
}

int PtBase::VersAll(const char* path, int mode, PtParameterSet* params) {
  return Convert(path, nullptr, mode, params);
}

int PtDictionary::CreateBase(const char* path, int, PtParameterSet*) {
  const std::string folder = Normalize(path);
  const std::string native = os::NativePath(folder);
  if (folder.empty() || !MakeFolders(native)) return pt::kCannotOpen;
  return ptdb::File::Create(DataFile(folder));
}

int PtRoot::GetBase(const char* server, const char* path, PtBase*& base, int mode, PtDictionary*) {
  base = nullptr;
  if (!IsLocal(server)) return pt::kNoServer;
  const std::string folder = Normalize(path);
  auto& bases = OpenBases();
  if (auto it = bases.find(folder); it != bases.end()) {
    PtBase* b = it->second;
    int status = pt::kOk;
    if (!b->engine_) status = b->OpenEngine(folder, mode);
    if (!b->engine_) return status;
    ++b->clients_;
    base = b;
    return status;
  }
  auto b = std::make_unique<PtBase>();
  b->server_ = server;
  const int status = b->OpenEngine(folder, mode);
  if (!b->engine_) return status;
  b->clients_ = 1;
  b->registered_ = true;
  base = b.release();
  bases[folder] = base;
  return status;
}

int PtRoot::UngetBase(PtBase* base) {
  auto& bases = OpenBases();
  for (auto it = bases.begin(); it != bases.end(); ++it) {
    if (it->second != base) continue;
    if (--base->clients_ > 0) return pt::kOk;
    bases.erase(it);
    Free(base);
    return pt::kOk;
  }
  return pt::kNotOpened;
}

int PtRoot::GetDictionary(const char* server, const char*, PtDictionary*& dictionary) {
  static PtDictionary dict;
  dictionary = IsLocal(server) ? &dict : nullptr;
  return dictionary ? pt::kOk : pt::kNoServer;
}

int PtRoot::UngetDictionary(PtDictionary*) { return pt::kOk; }

bool PtRoot::IsOpen(const char* path, int, void*) const {
  auto& bases = OpenBases();
  auto it = bases.find(Normalize(path));
  return it != bases.end() && it->second->IsOpen();
}

PtString PtRoot::MapName(const char*, const char* name) const { return PtString(name ? name : ""); }

void PtRoot::AbortOpenTransactions() {
  for (auto& [path, base] : OpenBases()) base->AbortAllTransactions();
}

void PtRoot::CloseAll() {
  auto bases = std::move(OpenBases());
  OpenBases().clear();
  for (auto& [path, base] : bases) Free(base);
}

void PtRoot::SetBaseFreedHook(BaseFreedHook hook) { baseFreedHook = hook; }

void PtRoot::Free(PtBase* base) {
  if (baseFreedHook) baseFreedHook(base);
  delete base;  // closes: open transactions are aborted, never committed
}

PtTransaction::PtTransaction(PtBase* base)
    : base_(base), status_(base ? base->BeginTransaction(0) : pt::kNotOpened), open_(status_ == pt::kOk) {}

PtTransaction::~PtTransaction() {
  if (open_) base_->AbortTransaction();
}

int PtTransaction::Commit() {
  if (!open_) return pt::kNoTransaction;
  open_ = false;
  return base_->CommitTransaction();
}

int InitPOET() { return sqlite3_initialize() == SQLITE_OK ? pt::kOk : pt::kWriteFailed; }

int DeinitPOET() {
  PtBase::POET()->CloseAll();
  return pt::kOk;
}

namespace pt::testing {
void InjectWriteFailures(int n) { ptdb::InjectWriteFailures(n); }
bool IsInMemory(PtBase* base, PtObjId id) {
  return base && base->engine() && base->engine()->InMemory(id.Value()) != nullptr;
}
}  // namespace pt::testing
