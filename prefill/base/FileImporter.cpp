#include "prefill/base/FileImporter.h"

#include "platform/BoundedFile.h"
#include "platform/Cp1252.h"
#include "platform/MessageDialogs.h"
#include "prefill/base/DESWithMD5Decrypt.h"
#include "prefill/base/GrentleFileDecoder.h"
#include "store/CommonUtilsUnit.h"
#include "store/DeductionItems.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/FieldRoutines.h"
#include "store/IdentifierChecks.h"
#include "store/IncomeItems.h"
#include "store/ProgramState.h"
#include "store/ReviewManager.h"
#include "store/ReviewRegistrations.h"
#include "store/Rounding.h"
#include "store/SaveOpen.h"
#include "store/Worksheets.h"

#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <new>

namespace dulo {

namespace {

const QString kTitle = QStringLiteral("Dulo Grentle Import File");

QString Digits(const QString &text)
{
    QString out;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

// Whether an amount column's text must refuse the file: a number at or
// beyond the bound, one too large to convert at all, or a spelling of a
// non-number or an infinity. Other text that is not a number reads as 0, as
// the grids read it.
bool RefusedAmount(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    long double v = 0;
    if (TryStrToFloat(t, v))
        return !(std::fabs(v) < kLargestImportAmount);
    QString word = t.toLower();
    if (word.startsWith(QLatin1Char('+')) || word.startsWith(QLatin1Char('-')))
        word.remove(0, 1);
    if (word == QLatin1String("nan") || word == QLatin1String("inf") || word == QLatin1String("infinity") ||
        word.startsWith(QLatin1String("nan(")))
        return true;
    const QByteArray bytes = t.toLatin1();
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    char *end = nullptr;
    errno = 0;
    const long double overflow = strtold_l(bytes.constData(), &end, cLocale);
    return end == bytes.constData() + bytes.size() && errno == ERANGE && std::isinf(overflow);
}

// An amount column already checked: 0 when it is not a number.
long double Amount(const QString &text) { return StrToFloatOrDefault(text, 0); }

bool AnyText(const QStringList &c, int first, int last)
{
    for (int i = first; i <= last && i < c.size(); ++i)
        if (!c[i].isEmpty())
            return true;
    return false;
}

void AppendRow(int field, const QStringList &cells)
{
    if (GetFieldType(field) == dtList && GetFieldLst(field)) {
        QStringList *lines = GetFieldLst(field);
        *lines += cells;
        SetFieldLst(field, lines);   // the field keeps its own list
        DataChanged = true;
        return;
    }
    SetFieldLst(field, cells);
}

struct TExpenseTarget {
    int record, field, width;
    void (*total)();
    const char *review;
};

// Grids filled with a record's columns as they come: the record must make
// exactly one row of the grid.
const TExpenseTarget kExpenseRows[] = {
    {13, 449, 2, TravelExpensesTotal, "TQ22_03"},
    {15, 564, 2, SelfEducationGeneralTotal, "TQ24_05"},
    {16, 566, 2, SelfEducationDeclineTotal, "TQ24_06"},
    {17, 568, 2, SelfEducationRepairsTotal, "TQ24_07"},
    {18, 570, 2, SelfEducationCarTotal, "TQ24_08"},
    {19, 572, 2, SelfEducationNotAllowableTotal, "TQ24_09"},
    {22, 830, 2, InterestDividendDeductionsTotal, "TQ29_02"},
};

struct TCarTarget {
    int field, width, flag;
    void (*total)();
    const char *review;
};

const TCarTarget kCars[] = {
    {554, 4, 831, CarCentsPerKmTotal, "TQ21_03"},
    {556, 4, 832, CarTwelvePercentTotal, "TQ21_05"},
    {558, 6, 833, CarOneThirdTotal, "TQ21_07"},
    {560, 3, 834, CarLogbookTotal, "TQ21_09"},
};

// What each total the import works out writes, and the item it belongs to.
// Every field must stay under the bound of one amount, and so must the sum
// of an item's parts where the item's amount is their sum (the car methods
// of D1, the parts of D4).
struct TTotalItem {
    void (*total)();
    std::initializer_list<int> fields;
    bool summed;
    const char *item;
};

const TTotalItem kTotalItems[] = {
    {SalaryTableToPayerSlots, {41, 42, 44, 45, 47, 48, 50, 51, 53, 54, 58, 60}, false, "1 Salary or wages"},
    {AllowancesGridTotals, {55, 56}, false, "2 Allowances, earnings, tips, director's fees etc."},
    {InterestGridTotals, {73, 74}, false, "11 Gross interest"},
    {DividendsGridTotals, {75, 76, 77, 78}, false, "12 Dividends"},
    {CarCentsPerKmTotal, {555, 557, 559, 561}, true, "D1 Work-related car expenses"},
    {CarTwelvePercentTotal, {555, 557, 559, 561}, true, "D1 Work-related car expenses"},
    {CarOneThirdTotal, {555, 557, 559, 561}, true, "D1 Work-related car expenses"},
    {CarLogbookTotal, {555, 557, 559, 561}, true, "D1 Work-related car expenses"},
    {TravelExpensesTotal, {83}, false, "D2 Work-related travel expenses"},
    {ClothingExpensesTotal, {84}, false, "D3 Work-related clothing, laundry and dry-cleaning expenses"},
    {SelfEducationGeneralTotal, {565, 567, 569, 571, 573}, true, "D4 Work-related self-education expenses"},
    {SelfEducationDeclineTotal, {565, 567, 569, 571, 573}, true, "D4 Work-related self-education expenses"},
    {SelfEducationRepairsTotal, {565, 567, 569, 571, 573}, true, "D4 Work-related self-education expenses"},
    {SelfEducationCarTotal, {565, 567, 569, 571, 573}, true, "D4 Work-related self-education expenses"},
    {SelfEducationNotAllowableTotal, {565, 567, 569, 571, 573}, true, "D4 Work-related self-education expenses"},
    {OtherWorkExpensesTotal, {591}, false, "D5 Other work-related expenses"},
    {InterestDividendDeductionsTotal, {89}, false, "D7 Interest and dividend deductions"},
    {MedicalExpensesTotal, {221}, false, "T9 Net medical expenses over the threshold amount"},
};

const char *const kRentItem = "21 Rent";

bool HeldAmount(long double v) { return std::fabs(v) < kLargestImportAmount; }

QString AmountWithSeparators(long double v)
{
    static const QLocale english(QLocale::English, QLocale::Australia);
    return english.toString(static_cast<double>(v), 'f', 0);
}

[[noreturn]] void RefuseTotal(const char *item, long double total)
{
    const QString name = QString::fromLatin1(item);
    throw EImportRefused(0,
                         QStringLiteral("its amounts add up to %1 at item %2, and the return holds no amount of "
                                        "%3 or more.")
                             .arg(AmountWithSeparators(total), name, AmountWithSeparators(kLargestImportAmount)),
                         (QStringLiteral("total of item ") + name + QStringLiteral(" refused")).toStdString());
}

// Control characters no text of the return carries through a save (a zero
// ends a grid's text, so every later row would be lost); a tab is kept.
bool ControlCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t') || u == 0x7F;
}

}  // namespace

EImportRefused::EImportRefused(int line, const QString &reason, const std::string &what)
    : EImportError(what), Line(line), Reason(reason)
{
}

EImportAmountError::EImportAmountError(int line, const QString &text)
    : EImportRefused(line,
                     QStringLiteral("line %1 holds \"%2\", which is not an amount.").arg(line).arg(text),
                     (QStringLiteral("line ") + QString::number(line) + QStringLiteral(": amount \"") + text +
                      QStringLiteral("\" refused")).toStdString()),
      Text(text)
{
}

TFileImporter::TFileImporter(const QString &fileName, const QString &taxFileNumber)
    : fileName_(fileName), tfn_(Digits(taxFileNumber))
{
}

void TFileImporter::CheckAmounts(const QStringList &c, std::initializer_list<int> columns) const
{
    for (int i : columns)
        if (i < c.size() && RefusedAmount(c[i]))
            throw EImportAmountError(line_, c[i].left(40));
}

void TFileImporter::CheckAmounts(const QStringList &c, int first, int last) const
{
    for (int i = first; i <= last && i < c.size(); ++i)
        if (RefusedAmount(c[i]))
            throw EImportAmountError(line_, c[i].left(40));
}

namespace {

QString ValuesText(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 value") : QStringLiteral("%1 values").arg(count);
}

}  // namespace

// A line the import cannot read: the user is told which and why.
void TFileImporter::RefuseLine(const QString &problem, const char *what) const
{
    throw EImportRefused(line_, QStringLiteral("line %1 ").arg(line_) + problem,
                         (QStringLiteral("line ") + QString::number(line_) + QStringLiteral(": ")).toStdString() + what);
}

void TFileImporter::NeedColumns(int record, const QStringList &c, int count) const
{
    if (c.size() < count)
        RefuseLine(QStringLiteral("holds %1 for record %2, which takes at least %3.")
                       .arg(ValuesText(c.size()))
                       .arg(record)
                       .arg(count),
                   "short record");
}

void TFileImporter::CheckTexts(const QStringList &c) const
{
    for (const QString &column : c)
        for (QChar ch : column)
            if (ControlCharacter(ch))
                throw EImportRefused(
                    line_,
                    QStringLiteral("line %1 holds a control character (code %2), which the return cannot keep in a "
                                   "text.")
                        .arg(line_)
                        .arg(static_cast<int>(ch.unicode())),
                    (QStringLiteral("line ") + QString::number(line_) + QStringLiteral(": control character refused"))
                        .toStdString());
}

// Every total the records call for, and the rent item's, must be an amount
// the return can hold: a sum of amounts each under the bound can pass it.
void TFileImporter::CheckTotals() const
{
    for (const TTotalItem &t : kTotalItems) {
        if (std::find(totals_.begin(), totals_.end(), t.total) == totals_.end())
            continue;
        long double sum = 0;
        for (int field : t.fields) {
            const long double v = GetFieldVal(field, false);
            if (!HeldAmount(v))
                RefuseTotal(t.item, v);
            sum += v;
        }
        if (t.summed && !HeldAmount(sum))
            RefuseTotal(t.item, sum);
    }
    if (nextRental_ != 0)
        for (int i = 0; i < 4; ++i)
            if (const long double total = GetFieldVal(195 + i, false) + rentals_[i]; !HeldAmount(total))
                RefuseTotal(kRentItem, total);
}

// A total and a review mark for after the last record: a total works over
// the whole grid, so running it per record would make the import quadratic.
void TFileImporter::Later(void (*total)(), const char *review)
{
    if (total && std::find(totals_.begin(), totals_.end(), total) == totals_.end())
        totals_.push_back(total);
    const QString name = QString::fromLatin1(review);
    if (!reviews_.contains(name))
        reviews_ << name;
}

void TFileImporter::Finish()
{
    for (void (*total)() : totals_)
        total();
    CheckTotals();
    for (const QString &review : reviews_)
        MarkForReview(review);
    // The rental properties' lookups at once (one at a time would scan the
    // whole review list per property); a mark added is a change.
    if (TReviewManager::MarkLookupsForReview(lookups_) > 0)
        DataChanged = true;
    totals_.clear();
    reviews_.clear();
    lookups_.clear();
}

bool TFileImporter::CheckParameters()
{
    QString message;
    if (fileName_.isEmpty())
        message = QStringLiteral("Filename has not been set");
    else if (!QFileInfo::exists(fileName_))
        message = QStringLiteral("The selected file \"") + fileName_ + QStringLiteral("\" does not exist.");
    else if (tfn_.isEmpty())
        message = QStringLiteral("TFN has not been set");
    if (message.isEmpty())
        return true;
    AppMessageDlg(message, mtInformation, mbOKOnly);
    return false;
}

bool TFileImporter::Execute()
{
    bytesRead_ = 0;
    if (!CheckParameters()) {
        FileRefused = true;
        return false;
    }
    TDESDecryption des;
    des.InputFileName = fileName_;
    des.TaxFileNumber = tfn_;
    des.Suffix = QString::fromLatin1(ExportFileSuffix());
    const bool opened = des.Open();
    FileRefused = des.FileRefused;
    if (!opened)
        return false;
    TExportLineSplitter splitter;
    QByteArray piece, line;
    try {
        while (des.NextPlain(piece)) {
            splitter.Feed(piece);
            while (splitter.Next(line))
                ImportLine(FromCp1252(line));
        }
        if (des.Deciphered() && splitter.Last(line))
            ImportLine(FromCp1252(line));
    } catch (const EImportRefused &) {
        // Whether the key was right shows only at the end of the file. A
        // header line read says so already; before one, the line may be the
        // noise that another number's key makes of the file, so the rest is
        // deciphered (and not kept) to tell which.
        const bool keyRight = HeaderRead || des.DecipherRest();
        bytesRead_ = des.BytesRead();
        FileRefused = des.FileRefused;
        if (!keyRight)
            return false;
        throw;
    }
    bytesRead_ = des.BytesRead();
    FileRefused = des.FileRefused;
    if (!des.Deciphered())
        return false;
    Finish();
    return true;
}

std::function<void()> ImportLineFault;

void TFileImporter::ImportLine(const QString &line)
{
    if (ImportLineFault)
        ImportLineFault();
    lineText_ = &line;
    const auto forget = qScopeGuard([this] { lineText_ = nullptr; });
    TGrentleFileDecoder decoder;
    decoder.OnRecord = [this](int record, const QStringList &columns) { HandleRecord(record, columns); };
    decoder.DecodeLine(line);
}

void TFileImporter::ImportLines(const QStringList &lines)
{
    for (const QString &line : lines)
        ImportLine(line);
    Finish();
}

void TFileImporter::HandleRecord(int record, const QStringList &c)
{
    ++line_;
    CheckTexts(c);
    switch (record) {
    case -1:
        // No number before the first comma, or no comma at all.
        if (lineText_ && lineText_->trimmed().isEmpty())
            RefuseLine(QStringLiteral("is blank."), "Error decoding file");
        RefuseLine(QStringLiteral("does not begin with a record number."), "Error decoding file");
    case 0: ReadHeader(c); return;
    case 1: return;
    case 2: ImportPaymentSummary(c); return;
    case 3:
        if (AnyText(c, 0, 2)) {
            CheckAmounts(c, {1, 2});
            ImportRow(record, 405, c, {QStringLiteral("N"), QStringLiteral("1"), QStringLiteral("0")}, 6);
            Later(AllowancesGridTotals, "TQ03_11");
        }
        return;
    case 4:
        if (AnyText(c, 0, 2)) {
            CheckAmounts(c, {1, 2});
            ImportRow(record, 409, c,
                      {QStringLiteral("N"), QStringLiteral("N/A"), QStringLiteral("N/A"), QStringLiteral("N/A"),
                       QStringLiteral("1"), QStringLiteral("BI"), QStringLiteral("0")},
                      10);
            Later(InterestGridTotals, "TQ09_02");
        }
        return;
    case 5:
        if (AnyText(c, 0, 4)) {
            CheckAmounts(c, 1, 4);
            ImportRow(record, 508, c,
                      {QStringLiteral("N"), QStringLiteral("N/A"), QStringLiteral("N/A"), QStringLiteral("N/A"),
                       QStringLiteral("N/A"), QStringLiteral("N/A"), QStringLiteral("1")},
                      12);
            Later(DividendsGridTotals, "TQ17_02");
        }
        return;
    case 8: ImportRentalProperty(c); return;
    case 9:
    case 10:
    case 11:
    case 12: ImportCarExpenses(record, c); return;
    case 13:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 22: ImportExpenseRow(record, c); return;
    case 14: ImportClothing(c); return;
    case 20:
    case 21:
        CheckAmounts(c, {1});
        ImportRow(record, 453, c, {QStringLiteral("1")}, 3);
        Later(OtherWorkExpensesTotal, "TQ25_04");
        return;
    case 23:
        CheckAmounts(c, 1, 3);
        ImportRow(record, 500, c, {QStringLiteral("N"), QStringLiteral("1")}, 6);
        Later(MedicalExpensesTotal, "TQ40_01");
        return;
    default:
        RefuseLine(QStringLiteral("holds record %1, which is no record of an import file.").arg(record),
                   "Unknown record number");
    }
}

void TFileImporter::ReadHeader(const QStringList &c)
{
    if (c.size() != 4 || c[3] != kTitle)
        RefuseLine(QStringLiteral("is not the header line of an import file."), "not a valid import file");
    bool ok = false;
    const int version = c[0].toInt(&ok);
    if (!ok)
        RefuseLine(QStringLiteral("gives the file version as \"%1\", which is not a whole number.").arg(c[0].left(40)),
                   "Unknown file version");
    FileVersion = version;
    HeaderRead = true;
    SecondHeaderValue = c[1];
    HeaderTaxFileNumber = c[2];
}

void TFileImporter::ImportRow(int record, int field, const QStringList &c, const QStringList &appended, int width)
{
    // One row exactly: a record with a column too many or too few would
    // shift every later cell of the grid.
    if (c.size() + appended.size() != width)
        RefuseLine(QStringLiteral("holds %1 for record %2, which takes %3.")
                       .arg(ValuesText(c.size()))
                       .arg(record)
                       .arg(width - appended.size()),
                   "record does not make one row");
    AppendRow(field, c + appended);
}

void TFileImporter::ImportPaymentSummary(const QStringList &c)
{
    NeedColumns(2, c, 7);
    if (!AnyText(c, 0, 6))
        return;
    CheckAmounts(c, 3, 6);
    AppendRow(404, {FormatABN(c[0]), QString(), c[2], c[4], c[5], c[6], c[3], QString(), QStringLiteral("N"),
                    QStringLiteral("1"), QStringLiteral("0")});
    Later(SalaryTableToPayerSlots, "TQ03_07");
}

void TFileImporter::ImportCarExpenses(int record, const QStringList &c)
{
    const TCarTarget &t = kCars[record - 9];
    // The engine code of the cents per kilometre method is the one text.
    if (record == 9)
        CheckAmounts(c, {1, 3});
    else
        CheckAmounts(c, 1, t.width - 1);
    ImportRow(record, t.field, c, {}, t.width);
    SetFieldChecked(t.flag);
    Later(nullptr, "TQ21_02");
    Later(t.total, t.review);
}

void TFileImporter::ImportExpenseRow(int record, const QStringList &c)
{
    for (const TExpenseTarget &t : kExpenseRows)
        if (t.record == record) {
            CheckAmounts(c, {1});
            ImportRow(record, t.field, c, {}, t.width);
            Later(t.total, t.review);
            return;
        }
}

void TFileImporter::ImportClothing(const QStringList &c)
{
    NeedColumns(14, c, 3);
    CheckAmounts(c, {1, 2});
    AppendRow(450, {c[0], c[1], QStringLiteral("1")});
    SetFieldVal(85, Amount(c[2]));
    Later(ClothingExpensesTotal, "TQ23_03");
}

void TFileImporter::ImportRentalProperty(const QStringList &c)
{
    NeedColumns(8, c, 28);
    CheckAmounts(c, 6, 27);
    // The number after the highest, found once: each record adds the next.
    if (nextRental_ == 0)
        nextRental_ = HighestWorksheetNumber(4) + 1;
    const int number = nextRental_;
    // Worksheet numbers are 16-bit in the store and in the saved file.
    if (number > 0xFFFF)
        RefuseLine(QStringLiteral("would make more rental property worksheets than a return can hold."),
                   "too many rental properties");
    ++nextRental_;
    LoadWorksheet(4, number);
    for (int i = 0; i <= 5; ++i)
        SetFieldStr(710 + i, c[i].left(255));
    const long double count = Amount(c[6]);
    SetFieldInt(716, ClampedInteger<int32_t>(Trunc(count)));
    SetFieldVal(717, Amount(c[7]));
    SetFieldVal(718, Amount(c[8]));
    const long double income = GetFieldVal(717, false) + GetFieldVal(718, false);
    SetFieldVal(719, income);
    long double sum = 0, others = 0;
    for (int i = 0; i <= 18; ++i) {
        const long double v = Amount(c[9 + i]);
        SetFieldVal(720 + i, v);
        sum += v;
        if (720 + i != 728 && 720 + i != 734)
            others += v;
    }
    SetFieldVal(739, sum);
    if (!HeldAmount(income))
        RefuseTotal(kRentItem, income);
    if (!HeldAmount(sum))
        RefuseTotal(kRentItem, sum);
    rentals_[0] += income;
    rentals_[1] += GetFieldVal(728, false);
    rentals_[2] += GetFieldVal(734, false);
    rentals_[3] += others;
    const QString key = QStringLiteral("Q20|2403|") + GetFieldText(710);
    TReviewManager::RegisterLookup(key + QStringLiteral("|depr"), key + QStringLiteral("|depr"));
    TReviewManager::RegisterLookup(key, key);
    lookups_ << key;   // marked as requiring a save with the others at the end
    SaveWorksheet(4, number);
}

bool ImportGrentleFile(const QString &fileName, const QString &taxFileNumber)
{
    TFileImporter importer(fileName, taxFileNumber);
    return importer.Execute();
}

qint64 ReturnFileSizeIfSaved()
{
    // The save first writes its own lists (the review marks and lookups,
    // which grow with the return) and a few short texts; the frame around
    // the enciphered stream adds its mark, salt, last block and seal.
    TDuloFile(QString()).StoreReviewState();
    constexpr qint64 kFrameAndBookkeeping = 1024;
    return TDuloFile::BuildPlainData().size() + kFrameAndBookkeeping;
}

namespace {

QString MegabytesText(qint64 bytes) { return QString::number(static_cast<double>(bytes) / (1024.0 * 1024.0), 'f', 1); }

void ShowImportRefusal(const QString &reason)
{
    AppMessageDlg(QStringLiteral("The selected file cannot be imported: ") + reason +
                      QStringLiteral(" Nothing has been imported."),
                  mtError, mbOKOnly);
}

// An import that failed for a reason of its own, not the file's: the return
// has been put back.
void ShowImportFailure(const QString &reason)
{
    AppMessageDlg(QStringLiteral("The import could not be completed: ") + reason +
                      QStringLiteral(" Nothing has been imported: your return is as it was before the import."),
                  mtError, mbOKOnly);
}

}  // namespace

TImportOutcome RunImport(const QString &selectedFile)
{
    const QString current = CurrentReturnFileName;
    const QString tfn = Digits(GetFieldStr(1));
    // Without a file of its own the return could not be restored.
    if (current.isEmpty()) {
        AppMessageDlg(QStringLiteral("Save your return before you import a file into it."), mtInformation, mbOKOnly);
        return TImportOutcome::Refused;
    }
    if (!SaveReturnFile(current))
        return TImportOutcome::Refused;   // the save has said why
    // What the reopen of that save does not put back as it was: the lookups
    // the records register stay registered (the next save would write them
    // into the return), and the open decides the changed flag on its own.
    QStringList lookups;
    TReviewManager::GetLookupRegistrations(lookups);
    const bool changedBefore = DataChanged;
    const QString typedBefore = TypedTaxFileNumber;
    auto restore = [&] {
        TypedTaxFileNumber = tfn;
        SetFieldStr(1, tfn);
        OpenReturnFile(current);
        TypedTaxFileNumber = typedBefore;
        TReviewManager::RestoreLookupRegistrations(lookups);
        DataChanged = changedBefore;
    };
    bool decrypted = false;
    bool fileRefused = false;
    try {
        TFileImporter importer(selectedFile, tfn);
        decrypted = importer.Execute();
        fileRefused = importer.FileRefused;
        if (decrypted && !importer.HeaderRead)
            throw EImportRefused(0, QStringLiteral("it holds no header line, so it is not an import file."),
                                 "no header line");
        // The header's number must be the return's (its digits; the return
        // keeps its own text of it).
        if (decrypted && !tfn.isEmpty() && Digits(importer.HeaderTaxFileNumber) == tfn) {
            // A return the open would refuse is never written: the file
            // saved before the import stays as it is.
            if (const qint64 size = ReturnFileSizeIfSaved(); size > kMaxReturnFileSize) {
                ShowImportRefusal(QStringLiteral("with its records the return file would be %1 MB, more than the "
                                                 "%2 MB a return file may have to be opened again.")
                                      .arg(MegabytesText(size), MegabytesText(kMaxReturnFileSize)));
                restore();
                return TImportOutcome::Refused;
            }
            if (SaveReturnFile(current))
                return TImportOutcome::Imported;
            // The save has said why it failed; the file on disk is the one
            // saved before the import, and so must be the return shown.
            restore();
            AppMessageDlg(QStringLiteral("The import was not saved, so nothing has been imported: your return is as it "
                                         "was before the import.\r\rPut right what stopped the save (on a full disk, "
                                         "make room), then import the file again."),
                          mtError, mbOKOnly);
            return TImportOutcome::Refused;
        }
    } catch (const EImportRefused &e) {
        // A file the import cannot read or take: the user is told what is
        // wrong with it (and on which line); the tax file number is not in
        // question.
        ShowImportRefusal(e.Reason);
        restore();
        return TImportOutcome::Refused;
    } catch (const std::bad_alloc &) {
        // The return is put back first: that frees what the import took.
        restore();
        ShowImportFailure(QStringLiteral("there was not enough memory."));
        return TImportOutcome::Refused;
    } catch (const std::exception &e) {
        restore();
        ShowImportFailure(QStringLiteral("an unexpected error occurred (%1).").arg(QString::fromLocal8Bit(e.what())));
        return TImportOutcome::Refused;
    } catch (...) {
        restore();
        ShowImportFailure(QStringLiteral("an unexpected error occurred."));
        return TImportOutcome::Refused;
    }
    // A file that was not read at all has had its message; one that did not
    // decipher was made with another number's key; one that did names
    // another number in its header.
    if (fileRefused) {
        restore();
        return TImportOutcome::Refused;
    }
    if (!decrypted)
        AppMessageDlg(QStringLiteral("Failed to decrypt the selected file's contents. Please check that:\r"
                                     "- your tax file number is correct\r- the file was exported from Grentle"),
                      mtError, mbOKOnly);
    restore();
    return decrypted ? TImportOutcome::OtherTaxFileNumber : TImportOutcome::TfnMismatch;
}

}  // namespace dulo
