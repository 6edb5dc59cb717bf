// Databases: the root (open bases by path, with hold counts), a base's transactions and its
// administration (create, open, close, copy, backup, recovery, reorganise, reindex, convert).
// A database is a folder holding "objects.dat". Only the server "LOCAL" exists. Paths may use
// "\" or "/" between folder names.
#pragma once

#include <memory>
#include <string>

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
  // Opens the database at path (mode 1 reading, 2 writing).
  int Open(const char* path, int mode = 2, PtParameterSet* = nullptr);
  int Close();
  int Delete(const char* path, int mode = 1, PtParameterSet* = nullptr);
  int Copy(const char* source, const char* destination, PtParameterSet* = nullptr);
  int Reorg(const char* path, int mode = 1, PtParameterSet* = nullptr);
  int ReIndex(const char* path, int mode = 1, PtParameterSet* = nullptr);
  // Brings stored class versions up to the registered ones (the "convert" step of old databases).
  int Convert(const char* path, PtDictionary* dictionary = nullptr, int mode = 1, PtParameterSet* = nullptr);
  int VersAll(const char* path, int mode = 1, PtParameterSet* = nullptr);

  // --- an open base ---
  bool IsOpen() const;
  int GetOpenMode() const { return mode_; }
  int GetNumClients() const { return clients_; }
  PtString GetPhysicalName() const { return PtString(folder_); }
  // Accepted and ignored: the key is neither stored nor logged.
  int EnableAuthorization(const char* key, int, int, int);

  // Transactions nest: an inner abort undoes only the inner work. An abort restores the stored
  // state of every object stored, deleted or loaded inside it, in memory too, and makes the
  // objects first stored inside it new (unstored) again.
  int BeginTransaction(int = 0);
  int CommitTransaction();
  int AbortTransaction();
  int GetTransactionDepth() const;
  // Aborts every open transaction of this base (see docs/objectdb.md for when this runs).
  int AbortAllTransactions();

  // Recovery (the durability log) is always on in the file; the setting is kept for callers.
  int RecoveryState(PtParameterSet* = nullptr);
  int EnableRecovery(PtParameterSet* = nullptr);
  int DisableRecovery();
  int ConfigureRecovery(PtParameterSet* = nullptr);
  int BeginExternalBackup();
  int EndExternalBackup();

  ptdb::Engine* engine() const { return engine_.get(); }

 private:
  friend class PtRoot;
  int OpenEngine(const std::string& folder, int mode);
  std::unique_ptr<ptdb::Engine> engine_;
  std::string folder_;
  std::string server_;
  int mode_ = 0;
  int clients_ = 0;
  bool registered_ = false;
  bool in_external_backup_ = false;
};

class PtDictionary {
 public:
  // Creates a database at path (folder and "objects.dat"); kNoSuchObject when one exists there.
  int CreateBase(const char* path, int mode, PtParameterSet* = nullptr);
  int CreateBase(const char* path, PtParameterSet* params = nullptr) { return CreateBase(path, 1, params); }
};

class PtRoot {
 public:
  // The open base of the path, opened when it is not yet; every call adds one client.
  int GetBase(const char* server, const char* path, PtBase*& base, int mode = 2,
              PtDictionary* dictionary = nullptr);
  // Gives up one client; the last closes the base (aborting open transactions) and frees it.
  int UngetBase(PtBase* base);
  int GetDictionary(const char* server, const char* name, PtDictionary*& dictionary);
  int UngetDictionary(PtDictionary* dictionary);
  bool IsOpen(const char* path, int = 1, void* = nullptr) const;
  PtString MapName(const char* server, const char* name) const;
  void SetUserNameFunction(PtUserNameFunction) {}
  // Aborts every open transaction of every open base.
  void AbortOpenTransactions();
  // Closes every base (DeinitPOET).
  void CloseAll();

  // A function called with a base just before the root frees it (its last client gone, or
  // CloseAll): the base is still open, so whoever keeps something per base can drop it. One
  // function; null removes it.
  using BaseFreedHook = void (*)(PtBase* base);
  static void SetBaseFreedHook(BaseFreedHook hook);

 private:
  static void Free(PtBase* base);
};

// Opens a transaction and aborts it when destroyed before Commit (the exception-safe form).
class PtTransaction {
 public:
  explicit PtTransaction(PtBase* base);
  ~PtTransaction();
  int Commit();
  int Status() const { return status_; }

 private:
  PtBase* base_;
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

int InitPOET();
int DeinitPOET();
