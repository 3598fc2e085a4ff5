// The listing of one folder of an FTP server, the engine under CFtpFileFind.
// Windows: WinINet (InternetConnectW, FtpFindFirstFileW,
// InternetFindNextFileW). POSIX: libcurl, with MLSD where the server knows
// it and the Unix "ls -l" form of LIST otherwise.
//
//   std::vector<CFtpListEntry> entries;
//   CFtpListError error;
//   if (!ListFtpFolder(L"ftp://user:secret@host:2121/pub/", CFtpListLimits(), entries, &error))
//     report(error.strText);
#pragma once

#include <cstdint>
#include <vector>

#include "platform/cstring.h"
#include "platform/fs/file_attributes.h"

// One entry of a listed folder.
struct CFtpListEntry {
  CString strName;  // as the server names it, without the folder
  uint64_t nSize = 0;
  // 100-ns intervals since 1601-01-01 UTC; 0 when the server gives none.
  uint64_t nCreationTime = 0;
  uint64_t nLastAccessTime = 0;
  uint64_t nLastWriteTime = 0;
  // POSIX: FILE_ATTRIBUTE_DIRECTORY for a folder, FILE_ATTRIBUTE_REPARSE_POINT
  // for a symbolic link (whose target's kind the listing does not tell), else
  // FILE_ATTRIBUTE_NORMAL. Windows: the bits WinINet gives, and
  // FILE_ATTRIBUTE_NORMAL when it gives none.
  uint32_t nAttributes = 0;
};

// How long a listing may take. The call returns within the sum of both.
struct CFtpListLimits {
  uint32_t nConnectMs = 15000;   // reaching the server and its greeting
  uint32_t nTransferMs = 60000;  // the rest: logging in, changing folder, listing
};

// Why a listing failed.
struct CFtpListError {
  long nCode = 0;   // POSIX: the CURLcode; Windows: GetLastError() (a WinINet code)
  CString strText;  // one line for a log or a message
};

// Lists the folder that url names: "ftp://[user[:password]@]host[:port]/
// folder/.../" (the scheme in any case; port 21 by default; no user means
// anonymous). A final "*" or "*.*" after the last "/" asks for every entry,
// as a CFileFind pattern does; any other final part is the name of a folder.
// "%XX" in the user, password and path stands for that byte (UTF-8), so
// "%25" is a percent sign; other characters are taken as they are, blanks
// and non-ASCII letters included. Folders are relative to where the login
// starts, as in FTP URLs.
//
// On success replaces entries with the folder's entries in the server's
// order, without "." and "..", and returns true; an empty folder is a
// success. Returns false with the reason in *error (when given) when the URL
// is not an FTP URL, the server cannot be reached or refuses the login or the
// folder, or the limits run out: the call never waits longer than they allow.
// On failure entries is left as it was.
// The entries of the one folder are all it keeps in memory.
bool ListFtpFolder(const CString& url, const CFtpListLimits& limits, std::vector<CFtpListEntry>& entries,
                   CFtpListError* error);
