#include "prefill/base/RolloverMain.h"

#include "store/ReviewManager.h"
#include "platform/BoundedFile.h"
#include "platform/MessageDialogs.h"
#include "prefill/base/DataCon.h"
#include "prefill/base/RollOverFields.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/Cipher.h"
#include "store/SaveOpen.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace dulo {

std::function<void(const QString &)> RollOverBeforeSecondOpen;

namespace {

QString Digits(const QString &text)
{
    QString out;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

// A last year's file that is damaged (its frame or a record).
constexpr int kDamagedLastYearFile = -2;

// Reads a file in the roll-over mode without any message: the result code,
// kDamagedLastYearFile, or "not this return type" for a file that cannot be
// read at all.
int ReadLastYearQuietly(const QString &fileName)
{
    const bool before = RollOverMode;
    RollOverMode = true;
    int code = kNotThisReturnType;
    try {
        TDuloFile file(fileName);
        code = file.Load();
        if (code == kInvalidFieldRecord)
            code = kDamagedLastYearFile;
    } catch (const EUnusableFile &) {
        code = kDamagedLastYearFile;
    } catch (const std::exception &) {
        code = kNotThisReturnType;
    }
    RollOverMode = before;
    return code;
}

// Whether a file that did not read with this year's number is damaged at
// its start rather than another taxpayer's return. A file without the
// frame's mark can only be a bare stream of the earliest framing, which is
// never shorter than 16 bytes, always a whole number of 8-byte blocks, and
// enciphered from its first byte: a file that is empty or too short, of
// another length (a framed file whose mark is gone), or that starts with
// zeros or with text is damaged.
bool DamagedAtItsStart(const QByteArray &file)
{
    constexpr qsizetype kShortestStream = 16;
    constexpr qsizetype kBlock = 8;
    constexpr qsizetype kTextProbe = 64;
    if (file.size() < kShortestStream)
        return true;
    try {
        if (ReadFileFraming(file).version != kEarlierFileFraming)
            return false;   // a framed file: the reader has judged it
    } catch (const EDamagedFraming &) {
        return true;
    }
    if (file.size() % kBlock != 0)
        return true;
    if (file.left(kBlock).count('\0') == kBlock)
        return true;
    // Enciphered bytes are text with odds of about one in 10^27 over 64 bytes.
    const QByteArray probe = file.left(kTextProbe);
    return std::all_of(probe.begin(), probe.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u >= 0x20 && u < 0x7F) || u == '\t' || u == '\r' || u == '\n';
    });
}

// Restores the pass phrase and typed number an open uses.
struct TPassPhraseGuard {
    QString typed = TypedTaxFileNumber;
    ~TPassPhraseGuard() { TypedTaxFileNumber = typed; }
};

}  // namespace

bool OpenLastYearReturn(const QString &fileName)
{
    const bool before = RollOverMode;
    RollOverMode = true;
    const int code = OpenReturnFile(fileName);
    RollOverMode = before;
    return TDuloFile::ShowOpenError(code);
}

bool RolloverFile(const QString &lastYearFile, const QString &currentFileName)
{
    if (OpenLastYearReturn(lastYearFile))
        return false;
    if (!currentFileName.isEmpty())
        RollOverReturn(currentFileName);
    return true;
}

void ApplyNewReturnDefaultsWhereUnanswered()
{
    // The yes/no pairs: the default goes in only when neither box is ticked.
    for (int f : {9, 17, 19, 33, 142})
        if (FieldIsEmpty(f) && FieldIsEmpty(f + 1))
            SetFieldChecked(f);
    for (int f : {30, 178, 181, 184, 193})
        if (GetFieldType(f) == dtNone)
            SetFieldChecked(f);
    for (int f : {2156, 2450, 2451, 2452, 2453})
        if (GetFieldType(f) == dtNone)
            SetFieldInt(f, 0);
    if (FieldIsEmpty(997))
        SetFieldStr(997, QStringLiteral("73682530"));
    if (FieldIsEmpty(514))
        SetFieldInt(514, -1);
    if (GetFieldType(2215) == dtNone)
        SetFieldUnchecked(2215);
}

TRollOverOutcome RunRollOver(const QString &selectedFile)
{
    QTemporaryDir folder;
    if (!folder.isValid()) {
        AppMessageDlg(QStringLiteral("Cannot create ") + folder.path(), mtError, mbOKOnly);
        return TRollOverOutcome::Stayed;
    }
    const QString working = folder.filePath(QStringLiteral("last year.tax"));

    const QString current = CurrentReturnFileName;
    const QString tfn = Digits(GetFieldStr(1));
    // Without a file of its own this year's return could not be read back.
    if (current.isEmpty() || !SaveReturnFile(current))
        return TRollOverOutcome::Stayed;
    TPassPhraseGuard guard;
    TypedTaxFileNumber = tfn;

    // Only a regular file of a return's size is read (never a FIFO, a
    // device or a huge file), and it is read once: the working copy is what
    // was checked.
    const TBoundedRead selected = ReadBoundedFile(selectedFile, kMaxReturnFileSize);
    if (selected.refusal == TFileRefusal::NotRegular || selected.refusal == TFileRefusal::TooLarge) {
        AppMessageDlg(BoundedReadRefusalText(selectedFile, selected, kMaxReturnFileSize), mtError, mbOKOnly);
        return TRollOverOutcome::Stayed;
    }
    QString lastYearTfn;
    bool wrongYear = false;
    bool damaged = false;
    QFile copy(working);
    if (selected.ok() && copy.open(QIODevice::WriteOnly | QIODevice::NewOnly) &&
        copy.setPermissions(QFile::ReadOwner | QFile::WriteOwner) && copy.write(selected.bytes) == selected.bytes.size() &&
        copy.flush()) {
        copy.close();
        const int code = ReadLastYearQuietly(working);
        if (code == kReturnFileRead)
            lastYearTfn = Digits(GetFieldStr(1));
        else if (code == kOtherYear)
            wrongYear = true;
        else if (code == kDamagedLastYearFile || (code == kNotThisReturnType && DamagedAtItsStart(selected.bytes)))
            damaged = true;
    }
    copy.close();

    // Back to this year's return.
    TypedTaxFileNumber = tfn;
    if (OpenReturnFile(current) != kReturnFileRead) {
        TDuloFile::ShowOpenError(kReturnFileAborted);
        return TRollOverOutcome::Stayed;
    }

    if (damaged) {
        AppMessageDlg(DamagedFileMessage(selectedFile), mtError, mbOKOnly);
        return TRollOverOutcome::Stayed;
    }
    if (lastYearTfn != tfn || tfn.isEmpty()) {
        if (wrongYear) {
            AppMessageDlg(QStringLiteral("The file selected for rollover is not a valid ") + QString::number(2007) +
                              QStringLiteral(" tax file"),
                          mtError, mbOKOnly);
            return TRollOverOutcome::WrongYear;
        }
        return TRollOverOutcome::TfnMismatch;
    }

    auto snapshot = AllocateDetachedStore();
    if (!SnapshotFieldStore(*snapshot)) {
        AppMessageDlg(QStringLiteral("Error merging data"), mtError, mbOKOnly);
        return TRollOverOutcome::Stayed;
    }
    if (RollOverBeforeSecondOpen)
        RollOverBeforeSecondOpen(working);
    if (!RolloverFile(working, current)) {
        // Nothing is merged into a return that was not rolled over: this
        // year's return comes back from the file saved above.
        FreeDetachedStore(snapshot);
        TypedTaxFileNumber = tfn;
        OpenReturnFile(current);
        return TRollOverOutcome::Stayed;
    }

    bool copied = false;
    for (int n = 2; n <= kFieldCount; ++n)
        if (DetachedGetFieldType(*snapshot, n) == dtWorksheet || !DetachedGetFieldText(*snapshot, n).isEmpty()) {
            CopyDetachedField(*snapshot, n);
            copied = true;
        }
    if (copied) {
        if (const QStringList *regs = GetFieldLst(2049); regs && GetFieldType(2049) == dtList)
            TReviewManager::SetRegistrations(*regs);
        TReviewManager::SetReviewList(GetFieldLst(2031));
        SaveReturnFile(current);
    }
    FreeDetachedStore(snapshot);

    TypedTaxFileNumber = tfn;
    if (OpenReturnFile(current) != kReturnFileRead)
        return TRollOverOutcome::Stayed;
    ApplyNewReturnDefaultsWhereUnanswered();
    SaveReturnFile(current);
    return TRollOverOutcome::Rolled;
}

}  // namespace dulo
