#pragma once
// The update control file published beside the program's updates: one line
// per update file (application code, target file, number, new version, size,
// from-version, download file, checksum), read into a list of entries, and
// the selection of the entries this installation needs.
#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

namespace dulo {

// A file version as two signed halves; -1 in both means no version.
struct TVersionValue {
    qint32 High = -1;
    qint32 Low = -1;
    bool IsNone() const { return High == -1 && Low == -1; }
    friend bool operator==(const TVersionValue &, const TVersionValue &) = default;
};

// Orders two versions: high half first, then low, as signed numbers.
int CompareVersions(const TVersionValue &a, const TVersionValue &b);

struct TUpdateControlEntry {
    QString AppCode;
    QString TargetFile;
    QString NewVersionText;
    QString FromVersionText;
    QString DownloadFile;
    QString LocalVersionText;
    // SHA-256 of the download file, 64 hex digits; empty when the line has
    // no eighth field (such a file is never fetched).
    QString Checksum;
    qint32 FileSize = 0;
    qint32 Number = 0;
    TVersionValue FromVersion;
    TVersionValue NewVersion;
    TVersionValue LocalVersion;
    // 1 patch, 2 replacement of one of the program's own files, 0 any other.
    quint8 Kind = 0;
};

void ResetControlEntry(TUpdateControlEntry &entry);
// Reads one line of the control file; a comment leaves the entry reset.
void ParseControlLine(const QString &line, TUpdateControlEntry &entry);
// Version text "a.b.c.d" (commas count as dots) into its two halves.
void ParseVersionText(const QString &text, TVersionValue &version);
QString VersionToText(const TVersionValue &version);
// The version compiled into the file at `path`; no version when the file is
// missing or has no version block. Nothing is loaded.
void ReadFileVersion(const QString &path, TVersionValue &version);

// One of the program's own files: its listing name ("DULO=") and full path.
struct TProgramFile {
    QString ListName;
    QString Path;
};

class TInternetUpdateControlFileHandler {
public:
    TInternetUpdateControlFileHandler() = default;

    void Clear() { entries_.clear(); }
    int Count() const { return int(entries_.size()); }
    void GetEntry(int index, TUpdateControlEntry &entry) const { entry = entries_.at(std::size_t(index)); }
    const TUpdateControlEntry &Entry(int index) const { return entries_.at(std::size_t(index)); }
    void AddEntry(const TUpdateControlEntry &entry) { entries_.push_back(entry); }
    void DeleteEntry(int index) { entries_.erase(entries_.begin() + index); }
    // Removes, in list order, every entry the predicate answers true for.
    template <class Pred> void RemoveEntriesIf(Pred drop) { std::erase_if(entries_, drop); }

    // The files whose installed versions are read; when never set, the
    // running program alone, listed as "DULO=".
    void SetProgramFiles(const QList<TProgramFile> &files)
    {
        programFiles_ = files;
        programFilesSet_ = true;
    }
    QList<TProgramFile> ProgramFiles() const;

    // Clears the list and reads the file when it exists; the installed
    // versions are read either way.
    void LoadFromFile(const QString &path);
    // The same for control file bytes already in memory.
    void LoadFromBytes(const QByteArray &bytes);
    void ReadInstalledVersions();

private:
    std::vector<TUpdateControlEntry> entries_;
    QList<TProgramFile> programFiles_;
    bool programFilesSet_ = false;
};

// Removes every entry of another application (case ignored).
void KeepApplicationEntries(TInternetUpdateControlFileHandler &handler, const QString &appCode);
// Removes the entries this installation does not need.
void DropUnneededEntries(TInternetUpdateControlFileHandler &handler);
void RemoveAllEntries(TInternetUpdateControlFileHandler &handler);

}  // namespace dulo
