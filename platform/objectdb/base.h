// Databases: the root (open bases by path, with hold counts), a base's transactions and its
// administration (create, open, close, copy, backup, recovery, reorganise, reindex, convert).
// A database is a folder holding "objects.dat". Only the server "LOCAL" exists. Paths may use
// "\" or "/" between folder names; every spelling of one folder ("db", "./db", "x/../db", "db/",
// a symbolic link to it) names one database.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/objectdb/base_link.h"
#include "platform/objectdb/db_folder.h"
#include "platform/objectdb/object.h"
#include "platform/objectdb/status.h"

namespace ptdb {
class Engine;
}

class PtParameterSet {};
class PtDictionary;
class PtRoot;

// Called before openings in other systems to ask for a user and password; here accepted and
// never called: there is no authorisation.
using PtUserNameFunction = int (*)(PtString& user, PtString& password, int);

// Called with a base just before the root frees it (its last client released it, or DeinitPOET),
// so that a layer above can drop what it keeps for that base. The base may still be open; the
// function must not get or release bases.
using PtBaseFreeFunction = void (*)(PtBase* base);

class PtBase {
 public:
  PtBase();
  PtBase(const PtBase&) = delete;
  PtBase& operator=(const PtBase&) = delete;
  virtual ~PtBase();

  static PtRoot* POET();

  // --- a fresh base object used for maintenance by path ---
  int Connect(const char* server);
  int Disconnect();
  // Opens the database at path (mode 1 reading, 2 writing); kCannotOpen when another base of
  // this process has it open.
  int Open(const char* path, int mode = 2, PtParameterSet* = nullptr);
  // Closes the base: open transactions are aborted, and every object, reference, list, extent
  // and query that points into it is detached (later use answers kNotOpened). kWriteFailed when
  // a scratch base's rows could not be written into its file (it then holds what it held before).
  int Close();
  // Closes a scratch base (UseScratchStorage) held by one client only, throwing away what it holds:
  // nothing is written, and its file goes with what SQLite keeps beside it. Otherwise (another
  // client holds it, or it is not a scratch base) kCannotOpen and nothing changes: the holder
  // then closes it as usual. The root still counts the one hold (UngetBase frees the base).
  int Discard();
  // Delete, Reorg, ReIndex and Convert refuse a database that any base of this process holds
  // open with kCannotOpen (in use) and then change nothing. Delete also removes the temporary
  // files a process that died while making or copying the database left in its folder, and then
  // answers kNoDatabase when the folder holds no database.
  int Delete(const char* path, int mode = 1, PtParameterSet* = nullptr);
  // Copies the database (open or closed) into a new database folder; kNoSuchObject when the
  // destination holds a database (never replaced). A failed copy leaves the destination as it was.
  int Copy(const char* source, const char* destination, PtParameterSet* = nullptr);
  int Reorg(const char* path, int mode = 1, PtParameterSet* = nullptr);
  int ReIndex(const char* path, int mode = 1, PtParameterSet* = nullptr);
  // Brings stored class versions up to the registered ones (the "convert" step of old databases).
  // An open database is converted only through itself, while it is its only client.
  int Convert(const char* path, PtDictionary* dictionary = nullptr, int mode = 1, PtParameterSet* = nullptr);
  int VersAll(const char* path, int mode = 1, PtParameterSet* = nullptr);

  // --- an open base ---
  bool IsOpen() const;
  int GetOpenMode() const { return mode_; }
  int GetNumClients() const { return clients_; }
  // The folder's one name: absolute, folded, symbolic links resolved.
  PtString GetPhysicalName() const { return PtString(folder_.path); }
  // Accepted and ignored: the key is neither stored nor logged.
  int EnableAuthorization(const char* key, int, int, int);

  // Transactions nest: an inner abort undoes only the inner work. An abort restores every object
  // stored or deleted inside it to its stored state at the transaction's start, in memory too,
  // makes the objects first stored inside it new (unstored) again, and changes nothing else: a
  // read never discards an unsaved change (docs/objectdb.md, "The abort rule").
  int BeginTransaction(int = 0);
  int CommitTransaction();
  int AbortTransaction();
  int GetTransactionDepth() const;
  // How many times this opening put stored values back into the objects in memory (an aborted
  // transaction, a failed store undone, a reindex): a layer that keeps something it computed from
  // stored values knows by it that they may have gone back. Never goes down while the base is open.
  uint64_t GetRestoreCount() const;
  // Aborts every open transaction of this base (see docs/objectdb.md for when this runs).
  int AbortAllTransactions();

  // Recovery (the durability log) is always on in the file; the setting is kept for callers.
  int RecoveryState(PtParameterSet* = nullptr);
  int EnableRecovery(PtParameterSet* = nullptr);
  int DisableRecovery();
  int ConfigureRecovery(PtParameterSet* = nullptr);
  int BeginExternalBackup();
  int EndExternalBackup();

  // For a database rebuilt on every use and thrown away afterwards (the validator's working
  // database), never for a user's store: gives up crash safety for speed until the base is
  // closed. Its rows and key rows live in memory, transactions included, and are written into
  // the file in one transaction when the base closes (Close answers a failure of that write) or
  // when something reads the file itself (a checkpoint, a copy); the file keeps its rollback
  // journal in memory and is never synced, so a crash or a power failure loses the work and may
  // leave the file damaged. A store inside a transaction writes without a savepoint of its own,
  // so a store that fails there leaves its transaction failed (the store answers its error and
  // undoes itself in memory; the transaction's commit then aborts it and answers kWriteFailed).
  // Stores outside a transaction are unchanged. kReadOnly on a read-only base.
  int UseScratchStorage();
  // Whether the base is open in that mode.
  bool UsesScratchStorage() const;

  ptdb::Engine* engine() const { return engine_.get(); }

 private:
  friend class PtRoot;
  friend class ptdb::BaseLink;
  int OpenEngine(const ptdb::Folder& folder, int mode);
  // The closing's steps around the file's own (written, or thrown away).
  int CloseEngine(bool discard);
  // The open base of the folder other than `except`, or null.
  static PtBase* OpenAt(const ptdb::Folder& folder, const PtBase* except);
  std::unique_ptr<ptdb::Engine> engine_;
  ptdb::BaseLink link_;  // the current opening
  ptdb::Folder folder_;
  std::string server_;
  int mode_ = 0;
  int clients_ = 0;
  bool registered_ = false;
  bool in_external_backup_ = false;
};

class PtDictionary {
 public:
  // The creation modes: a user's database (any mode but the scratch one), and a database rebuilt
  // on every use and thrown away afterwards (the one UseScratchStorage is for), which is made and
  // opened without ever waiting for the disk (ptdb::File::Create) and is not worth a crash.
  static constexpr int kDurableBase = 1;
  static constexpr int kScratchBase = 2;
  // Creates a database at path (folder and "objects.dat"); kNoSuchObject when one exists there.
  int CreateBase(const char* path, int mode, PtParameterSet* = nullptr);
  int CreateBase(const char* path, PtParameterSet* params = nullptr) { return CreateBase(path, 1, params); }
};

class PtRoot {
 public:
  // The open base of the path, opened when it is not yet; every call adds one client.
  int GetBase(const char* server, const char* path, PtBase*& base, int mode = 2,
              PtDictionary* dictionary = nullptr);
  // Gives up one client; the last closes the base (aborting open transactions) and frees it,
  // and answers the closing's status. kNotOpened for a base the root does not hold.
  int UngetBase(PtBase* base);
  int GetDictionary(const char* server, const char* name, PtDictionary*& dictionary);
  int UngetDictionary(PtDictionary* dictionary);
  bool IsOpen(const char* path, int = 1, void* = nullptr) const;
  PtString MapName(const char* server, const char* name) const;
  void SetUserNameFunction(PtUserNameFunction) {}
  // Installs the function called before a base is freed (null: none); answers the former one,
  // so that a layer can chain to it.
  static PtBaseFreeFunction SetBaseFreeFunction(PtBaseFreeFunction function);
  // Aborts every open transaction of every open base.
  void AbortOpenTransactions();
  // How deep the transactions of every base that has some open are, for AbortTransactionsSince.
  std::vector<std::pair<const PtBase*, int>> TransactionMark() const;
  // Aborts, in every open base, the transactions opened after the mark was taken (every open one of
  // a base opened since); those open then stay open. For a piece of work that fails while an outer
  // one, whose transactions are still running, waits for it.
  void AbortTransactionsSince(const std::vector<std::pair<const PtBase*, int>>& mark);
  // Closes every base (DeinitPOET); answers the first failed closing's status.
  int CloseAll();
};

// Opens a transaction and aborts it when destroyed before Commit (the exception-safe form).
class PtTransaction {
 public:
  explicit PtTransaction(PtBase* base);
  ~PtTransaction();
  int Commit();
  int Status() const { return status_; }

 private:
  ptdb::BaseLink base_;  // a base closed meanwhile has nothing left to abort
  int status_;
  bool open_;
};

// Authorisation user record: accepted and discarded, never stored.
class PtIndividual {
 public:
  PtIndividual(const char*, short, const char*, const char*) {}
  int Assign(PtBase*, int = 0) { return pt::kOk; }
  int Store(int = 0, int = -1, int = -1) { return pt::kOk; }
};

// Starts the object database; SQLite itself starts with the first database opened.
int InitPOET();
int DeinitPOET();
