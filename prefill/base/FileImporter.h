#pragma once
// Import of the record-keeping product's export file: deciphers it with the
// return's tax file number and adds its records to the return's grids and
// rental property worksheets, each row marked as coming from the import.
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace dulo {

// A record the import cannot take (the import is then abandoned).
class EImportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TFileImporter {
public:
    TFileImporter(const QString &fileName, const QString &taxFileNumber);

    // The decryption's result; records that cannot be taken throw EImportError.
    bool Execute();
    bool CheckParameters();
    bool DecryptToLines(QStringList &lines);
    void HandleRecord(int record, const QStringList &columns);
    // Imports the records of already deciphered lines.
    void ImportLines(const QStringList &lines);

    int FileVersion = 0;
    QString SecondHeaderValue;

private:
    void ReadHeader(const QStringList &c);
    void ImportPaymentSummary(const QStringList &c);
    void ImportRow(int field, const QStringList &c, const QStringList &appended, int width);
    void ImportRentalProperty(const QStringList &c);
    void ImportCarExpenses(int record, const QStringList &c);
    void ImportExpenseRow(int record, const QStringList &c);
    void ImportClothing(const QStringList &c);

    QString fileName_;
    QString tfn_;
};

// True when the file was deciphered (its records may still throw).
bool ImportGrentleFile(const QString &fileName, const QString &taxFileNumber);

enum class TImportOutcome { Imported, TfnMismatch };

// The whole import with the selected file: the return is saved first and, on
// any failure, reopened from that save. Nothing but the return file is
// written.
TImportOutcome RunImport(const QString &selectedFile);

}  // namespace dulo
