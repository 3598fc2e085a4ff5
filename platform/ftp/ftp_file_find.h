// CFtpFileFind: the FTP variant of the listing entry. It lists one folder of
// an FTP server through ListFtpFolder (ftp_listing.h) and answers the same
// queries as CFileFind (name, full path, size, the three times, the
// attribute bits), so that code written against a CFileFind takes an FTP
// entry as well; the operations on a local entry (FindSubfolder, MoveEntry,
// SetEntryAttributes, GetEntryIdentity) mean nothing for it.
//
//   CFtpFileFind find(L"ftp://user:secret@host:2121");
//   if (find.FindFile(L"/pub/*")) {
//     bool more = true;
//     while (more) { more = find.FindNextFile(); cache.Add(CFtpPath(find)); }
//   }
//
// The whole folder is listed by FindFile; FindNextFile walks what it got.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/fs/file_find.h"
#include "platform/ftp/ftp_listing.h"

// One entry of an FTP listing, as the server describes it.
struct CFtpFileEntry {
  CString strName;
  uint32_t nAttributes = 0;  // FILE_ATTRIBUTE_* bits
  uint64_t nLength = 0;
  CFileTimeHalves ftCreationTime;
  CFileTimeHalves ftLastAccessTime;
  CFileTimeHalves ftLastWriteTime;
};

// Exported with the toolkit: the path class and the FTP cache take its entries.
class VELMORA_API CFtpFileFind : public CFileFind {
 public:
  // server: "ftp://[user[:password]@]host[:port]", the server that FindFile
  // lists a folder of when it is given no URL; empty for none. Each listing
  // ends within limits.
  explicit CFtpFileFind(const CString& server = CString(), const CFtpListLimits& limits = CFtpListLimits());
  ~CFtpFileFind() override;

  // Lists a folder: pattern is a whole FTP URL as ListFtpFolder takes it,
  // or a folder of the server given at construction ("/pub/", "pub/*",
  // "pub\in"; taken as written: "%" is no escape there), relative to where
  // the login starts. Returns false, with nothing to enumerate and the reason
  // in GetListError(), when the folder cannot be listed (no server for a
  // folder, a failed listing) or has no entry.
  bool FindFile(const CString& pattern) override;
  // As CFileFind::FindNextFile, over the entries of the listing.
  bool FindNextFile() override;
  void Close() override;

  // The current entry's name; its full path is the root, a "/" unless the
  // root ends with one (or is empty), and the name.
  CString GetFileName() const override;
  CString GetFilePath() const override;
  // The listed folder's path on the server, beginning and ending with "/"
  // ("/" for the login folder), escapes decoded: "/pub/in/".
  CString GetRoot() const override;
  bool IsDots() const override;
  bool MatchesMask(uint32_t mask) const override;
  unsigned long long GetLength() const override;
  bool GetCreationTime(CFileTimeHalves& time) const override;
  bool GetLastAccessTime(CFileTimeHalves& time) const override;
  bool GetLastWriteTime(CFileTimeHalves& time) const override;

  // Why the last FindFile failed; its code is 0 after a listing that
  // succeeded.
  const CFtpListError& GetListError() const;

 protected:
  // Makes entries the listing of the folder root (its path on the server),
  // positioned before the first entry as after FindFile. Returns false,
  // with nothing to enumerate, when there is no entry.
  bool SetListing(const CString& root, std::vector<CFtpFileEntry> entries);

 private:
  // REQUIRES: a FindNextFile call has moved to an entry.
  const CFtpFileEntry& Current() const;

  // The URL of the folder that pattern names; empty when it names none.
  CString UrlOf(const CString& pattern) const;

  CString m_strServer;
  CFtpListLimits m_limits;
  CFtpListError m_error;
  CString m_strRoot;
  std::vector<CFtpFileEntry> m_entries;
  size_t m_nNext = 0;  // the entry the next FindNextFile moves to
};
