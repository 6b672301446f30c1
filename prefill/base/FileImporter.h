#pragma once
// Import of the record-keeping product's export file: deciphers it with the
// return's tax file number and adds its records to the return's grids and
// rental property worksheets, each row marked as coming from the import.
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace dulo {

// A record the import cannot take (the import is then abandoned).
class EImportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file the import refuses with a reason the user is told: `Reason` is the
// sentence for the user, `Line` the file's line it names (0 for none).
class EImportRefused : public EImportError {
public:
    EImportRefused(int line, const QString &reason, const std::string &what);
    int Line;
    QString Reason;
};

// An amount that is not a number the return can hold ("nan", "1e4000", a
// trillion or more): the import is refused, and the user is told the line.
class EImportAmountError : public EImportRefused {
public:
    EImportAmountError(int line, const QString &text);
    QString Text;
};

// Amounts from the import file are refused from this size up.
inline constexpr long double kLargestImportAmount = 1e12L;

class TFileImporter {
public:
    TFileImporter(const QString &fileName, const QString &taxFileNumber);

    // The decryption's result; records that cannot be taken throw EImportError.
    // The file is read a piece at a time and each line imported as it comes,
    // so a line that cannot be read stops the reading there.
    bool Execute();
    bool CheckParameters();
    // One line of the deciphered file.
    void ImportLine(const QString &line);
    // One record (the next line of the file): its rows are added at once,
    // the totals and review marks they call for wait for Finish.
    void HandleRecord(int record, const QStringList &columns);
    // Works out each total the records handled so far call for, once, and
    // marks their screens for review.
    void Finish();
    // Imports the records of already deciphered lines, then Finish.
    void ImportLines(const QStringList &lines);
    // The bytes of the export file the last Execute read.
    qint64 BytesRead() const { return bytesRead_; }

    int FileVersion = 0;
    // Whether the header line was read (a file may hold none at all).
    bool HeaderRead = false;
    // The file itself was refused before its contents were read (it is
    // missing, no regular file or too large) and the user has been told.
    bool FileRefused = false;
    QString SecondHeaderValue;
    // The header's tax file number column as it stands; the return's own
    // number is never replaced with it.
    QString HeaderTaxFileNumber;

private:
    void ReadHeader(const QStringList &c);
    void ImportPaymentSummary(const QStringList &c);
    void ImportRow(int record, int field, const QStringList &c, const QStringList &appended, int width);
    void ImportRentalProperty(const QStringList &c);
    void ImportCarExpenses(int record, const QStringList &c);
    void ImportExpenseRow(int record, const QStringList &c);
    void ImportClothing(const QStringList &c);
    void Later(void (*total)(), const char *review);
    void CheckAmounts(const QStringList &c, std::initializer_list<int> columns) const;
    void CheckAmounts(const QStringList &c, int first, int last) const;
    void CheckTexts(const QStringList &c) const;
    void CheckTotals() const;
    [[noreturn]] void RefuseLine(const QString &problem, const char *what) const;
    void NeedColumns(int record, const QStringList &c, int count) const;

    QString fileName_;
    QString tfn_;
    int line_ = 0;
    int nextRental_ = 0;
    // The rent item's totals over the properties imported so far: gross
    // rent, interest, capital works and the other deductions.
    long double rentals_[4] = {};
    std::vector<void (*)()> totals_;
    QStringList reviews_;
    QStringList lookups_;
    // The line being imported, for what a refusal says of it.
    const QString *lineText_ = nullptr;
    qint64 bytesRead_ = 0;
};

// True when the file was deciphered (its records may still throw).
bool ImportGrentleFile(const QString &fileName, const QString &taxFileNumber);

// The size the return file would have if the return were saved as it stands
// now (the save's own bookkeeping fields included, within a few bytes).
qint64 ReturnFileSizeIfSaved();

// Imported: the records are in the return and saved. TfnMismatch: the file
// does not decipher with the return's tax file number. OtherTaxFileNumber:
// it deciphers, but its header names another tax file number, so no number
// the return could be given would import it. Refused: the user has been told
// why nothing was imported (the file, the save of the return, an unexpected
// error).
enum class TImportOutcome { Imported, TfnMismatch, OtherTaxFileNumber, Refused };

// Called before each line of the file is imported; a test makes the import
// fail there as the system would (by throwing std::bad_alloc, say).
extern std::function<void()> ImportLineFault;

// The whole import with the selected file: the return is saved first and, on
// any failure, reopened from that save, with the review lookups and the
// changed flag it had, so the next save is the one it would have been without
// the attempt. Nothing but the return file is written, and never a return
// file larger than an open accepts: such an import is refused before the
// second save.
TImportOutcome RunImport(const QString &selectedFile);

}  // namespace dulo
