#pragma once
// The saved return file: the interview position, the history of visited
// pages and every answered field, enciphered as one stream. The program and
// both modules exchange the return through this file.
#include <QByteArray>
#include <QString>

#include <functional>
#include <stdexcept>

namespace dulo {

// Result codes of reading a return file.
constexpr int kReturnFileRead = -1;
constexpr int kNotThisReturnType = 6004;     // wrong header, also a wrong tax file number
constexpr int kInvalidFieldRecord = 6005;    // a record that cannot be read
constexpr int kOtherYear = 6006;
constexpr int kOtherProgram = 6007;
// The open was abandoned after its message box ("Error saving data: ...");
// the calling command stops without a further message.
constexpr int kReturnFileAborted = 0;

// A file that is not opened, with the whole message for the user: damaged,
// not a regular file, or far too large to be a return. The open wrappers
// show the message as it stands (no "Error saving data: " before it).
class EUnusableFile : public std::runtime_error {
public:
    explicit EUnusableFile(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// The message for a damaged return file; it names the backup beside the
// file when there is one.
QString DamagedFileMessage(const QString &fileName);

// True for the name of a backup (extension ".BAK" in any letter case). A
// backup opens as a return; it is never saved to under that name.
bool IsBackupFileName(const QString &fileName);

class TDuloFile {
public:
    explicit TDuloFile(const QString &fileName);

    void Save();          // throws on I/O failure
    int Load();           // throws on I/O or cipher failure
    // The steps of Load once the file's stream and key are known: decipher,
    // check the header, read the content. Throws ECipherException for a
    // stream too short to decipher.
    int ReadEnciphered(const QByteArray &enciphered, const QByteArray &key);

    // Keeps the file as it is now under the name with ".BAK": linked (or
    // copied) to a temporary name, then renamed over the earlier backup.
    void MakeBackup();
    // Enciphers the plain data into a temporary file beside the return,
    // checks it whole on disk, makes the backup and only then puts the new
    // file in place. On any failure the return and its backup stay as they
    // were and the exception names the failing step.
    void EncryptAndStore(const QString &passPhrase);
    void StoreReviewState();

    // What a save that succeeded could not do (the backup not made); empty
    // when nothing. SaveReturnFile shows it.
    const QString &Warning() const { return warning_; }

    // The plain (unenciphered) content of the last save or load.
    const QByteArray &PlainData() const { return plain_; }

    // Builds the plain content of the return as it stands (steps of Save that
    // write the stream, without touching fields or files).
    static QByteArray BuildPlainData();
    // Reads plain content into the store (the part of Load after deciphering).
    static int ReadPlainData(const QByteArray &plain, const QString &fileName);

    static bool ShowOpenError(int code);

private:
    QString fileName_;
    QByteArray plain_;
    QString warning_;
};

// Save and open wrappers: a failure is shown as "Error saving data: %s" and
// then reported as an abandoned command (false, kReturnFileAborted).
bool SaveReturnFile(const QString &fileName);
int OpenReturnFile(const QString &fileName);

QString ReturnFileHeader(int year);
bool SameProgramAsFile();
void UpgradeTableField(int field);

// The pass phrase of the open return (digits of its tax file number).
extern QString CurrentPassPhrase;

// The income year the writer stamps into the files it saves (tests write
// last year's files with it).
extern int ReturnFileWriterYear;

// The module builds keep the simplified tax system review mark on open.
extern bool ClearSTSReviewOnOpen;

// The main window's caption update, installed by the main window.
extern std::function<void()> UpdateMainCaption;

// The helpdesk telephone number shown in the open-error message.
QString HelpDeskPhone();

// The key of a pass phrase for files in the earlier framing (one fixed
// salt for every file); derived anew on every call.
QByteArray ReturnFileKey(const QString &passPhrase, int length = 32);

// How many file keys this process has derived for return files. Only the
// key of the open file is kept; every other save or open derives again.
int ReturnFileKeyDerivations();

// The steps of writing a return file, in order. A test can make any of them
// fail as the system would (SaveStepFault returns an errno value, 0 for none).
enum class SaveStep { Open, Write, Flush, SizeCheck, Backup, Commit };
extern std::function<int(SaveStep)> SaveStepFault;

}  // namespace dulo
