#pragma once
// Mode bits, read modes and failure numbers of the file manager's calls.
namespace qvn {

// isopen / isbuild mode: the access in the low two bits, then flags.
inline constexpr int ISINPUT = 0x000;
inline constexpr int ISOUTPUT = 0x001;
inline constexpr int ISINOUT = 0x002;
inline constexpr int ISTRANS = 0x004;
inline constexpr int ISMANULOCK = 0x400;
inline constexpr int IsamAccessMask = 0x003;

// isread modes.
inline constexpr int ISFIRST = 0;
inline constexpr int ISNEXT = 2;
inline constexpr int ISEQUAL = 5;

// iserrno after the last record.
inline constexpr int EENDFILE = 110;

// The other iserrno values. Failures of the operating system keep their errno (below 100).
enum IsamError : int {
    IsamDuplicateKey = 100,    // the key must be unique and is already present
    IsamNotOpen = 101,         // no open file has that handle
    IsamBadArgument = 102,     // mode, record length or key description out of range
    IsamTooManyFiles = 104,    // every handle is in use
    IsamBadFile = 105,         // the file is not an indexed file of ours
    IsamWrongAccess = 106,     // read on an output handle or write on an input handle
    IsamNoRecord = 111,        // no record with an equal key
    IsamNoCurrent = 112,       // no record read yet to delete
    IsamFileExists = 113,      // isbuild on a file that is there
    IsamNoLog = 115,           // transaction wanted but no log is open
    IsamLogWrite = 116,        // the log cannot be written or synced
    IsamNoTransaction = 117,   // commit, rollback or transactional write without isbegin
    IsamInTransaction = 118,   // isbegin while a transaction is open
    IsamStorageFailure = 130,  // the database underneath failed
    IsamUnreachable = 131,     // the database underneath cannot be reached
};

} // namespace qvn
