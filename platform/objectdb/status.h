// Status codes of the object database. Every operation answers an int: 0 or positive on success,
// one of these negative codes on failure.
#pragma once

namespace pt {

enum Status : int {
  kOk = 0,
  kNoFactory = -2004,           // a stored class has no registered factory (abstract or unknown)
  kNoObjectThere = -2005,       // a positioned read or a Find found no object
  kNotOpened = -2008,           // the base is not open
  kNothingFound = -2012,        // a query matched nothing
  kNoSuchObject = -2017,        // the object (or a list entry's object) is not in the database
  kEmptyReference = -2023,      // a reference that refers to nothing
  kNoDatabase = -2031,          // no database at that path
  kCannotOpen = -2032,          // the database cannot be opened in the mode asked for
  kOldVersion = -2038,          // stored classes are older than the registered ones: convert first
  kDamaged = -2039,             // the database file is damaged (truncated, garbage, failed check)
  kWriteFailed = -2050,         // the operating system refused a write or a commit
  kNoIndex = -2069,             // no index of that name for the set's class
  kNoTransaction = -2070,       // commit or abort without an open transaction
  kDictionaryMismatch = -2074,  // stored classes are newer than the registered ones
  kNotHeld = -2096,             // Forget on an object nobody holds
  kRecoveryOff = -2257,         // recovery is not enabled
  kReadOnly = -2261,            // the base is not open for writing
  kNoServer = -2511,            // no such server: only "LOCAL" exists
  kWrongClass = -2611,          // a reference's object is of a class the reference cannot hold
};

}  // namespace pt
