/*
 * Holds the helpers the asset-entry screens share, plus the base screen they derive from. The free
 * functions turn date box text into dates, build the "|"-separated column definition lines for the
 * screens' tables, and read or test table cells. The constructor opens the worksheet chosen on the
 * frame before any derived screen reads fields. The protected methods give each screen a header
 * tied to the description field, a rule for when its checks are skipped, a common way to refuse a
 * move, and the handler that advances the screen number.
 */
#include "modules/cgt/CGTAssetScreen.h"

#include "framework/Textlbl.h"
#include "modules/cgt/CGTData.h"
#include "modules/shell/FrameWnd.h"
#include "platform/DateFormats.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/ProgramState.h"

namespace dulo::cgt {

const QString kEarlyDateCostBase = QStringLiteral(
    "Check your date. You cannot enter a date earlier than 20/09/1985. \r\n"
    "Assets acquired before 20 September 1985 are generally not subject to CGT, although there\r\n"
    "is an exception for some shares and trust interests. If your asset falls within this exception,\r\n"
    "you should manually calculate your capital gain or capital loss.");
const QString kEarlyDateCostElements = QStringLiteral(
    "Check your date. You cannot enter a date earlier than 20/09/1985. \r\n"
    "Assets acquired before 20 September 1985 are generally not subject to CGT, although\r\n"
    "there is an exception for some shares and trust interests. If your asset falls within\r\n"
    "this exception, you should manually calculate your capital gain or capital loss.");
const QString kEarlyDateReceipt = QStringLiteral(
    "Check your date. You cannot enter a date earlier than 20/09/1985.\r\n"
    "Assets acquired before 20 September 1985 are generally not subject to CGT although there\r\n"
    "is an exception for some shares and trust interests.  If your asset falls within this exception,\r\n"
    "you should manually calculate your capital gain or capital loss");

const QDate kFirstCGTDate(1985, 9, 20);

// A blank date text gives an invalid date without any attempt to parse it.
QDate DateOfText(const QString &text)
{
    if (DateTextIsBlank(text))
        return QDate();
    return ParseShortDate(text.trimmed());
}

QDate FieldDate(int field) { return DateOfText(GetFieldStr(field)); }

// The read-only letter fills two slots, so a read-only column is marked T in both. Example:
// TextColumn("Name", 30) gives "Name|2|0|30|0|F|F|0|||||-1|0|F|F|F|".
QString TextColumn(const char *title, int length, bool readOnly)
{
    return QStringLiteral("%1|2|0|%2|0|%3|F|0|||||-1|0|F|%3|F|")
        .arg(QString::fromUtf8(title))
        .arg(length)
        .arg(readOnly ? QLatin1Char('T') : QLatin1Char('F'));
}

QString DateColumn(const char *title, bool readOnly)
{
    return QStringLiteral("%1|2|2|10|0|%2|F|0|||||-1|0|F|%2|F|")
        .arg(QString::fromUtf8(title))
        .arg(readOnly ? QLatin1Char('T') : QLatin1Char('F'));
}

// Each arg call fills the lowest placeholder still open. So title, length and the read-only letter
// fill %1 to %3, decimals lands in %4 and the negatives letter in %5.
QString AmountColumn(const char *title, int length, int decimals, bool negatives, bool readOnly)
{
    return QStringLiteral("%1|2|1|%2|0|%3|F|%4|%5||||-1|0|F|%3|F|")
        .arg(QString::fromUtf8(title))
        .arg(length)
        .arg(readOnly ? QLatin1Char('T') : QLatin1Char('F'))
        .arg(decimals)
        .arg(negatives ? QLatin1Char('T') : QLatin1Char('F'));
}

// Strips thousands separators, blanks and the dollar sign first, so "$1,234.50" reads as 1234.5.
// Text that still does not parse counts as 0, like an empty cell.
long double CellAmount(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char(',')).remove(QLatin1Char(' ')).remove(QLatin1Char('$'));
    long double v = 0;
    if (t.isEmpty() || !TryStrToFloat(t, v))
        return 0;
    return v;
}

void SetLabelTabStop(QWidget *label, bool tabStop)
{
    if (label)
        label->setFocusPolicy(tabStop ? Qt::TabFocus : Qt::NoFocus);
}

// Only the first ten characters are compared with the empty date mask, so the mask followed by
// other text still counts as unfilled.
bool CellFilled(const QString &text)
{
    return !text.trimmed().isEmpty() && text.left(10) != QLatin1String("  /  /    ");
}

TCGTAssetScreen::TCGTAssetScreen(QWidget *parent, const char *name, int helpContext) : TModuleScreen(parent)
{
    setObjectName(QLatin1String(name));
    HelpContext = helpContext;
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    shell::TFrameWnd *frame = shell::Frame();
    // With no frame the kind is 0 and no worksheet is opened. When editing, the selected worksheet
    // opens; otherwise worksheet 1 does.
    kind_ = frame ? frame->SelectedWorksheetType : 0;
    if (frame && kind_)
        frame->OpenWorksheet(kind_, frame->EditExistingWorksheet ? frame->SelectedWorksheetNo : 1);
}

TTextLbl *TCGTAssetScreen::AddAssetHeader(const QString &name, const QRect &bounds, const QString &prefix,
                                          const QString &emptyText)
{
    auto *label = new TTextLbl(this);
    label->setObjectName(name);
    label->setGeometry(bounds);
    // The description is the user's text: it goes in through a value tag.
    label->OnScreenTag = [emptyText](TTextLbl *, int, QString &tag) {
        const QString text = GetFieldStr(fld::Description);
        tag = text.trimmed().isEmpty() ? emptyText : text;
    };
    label->SetText(prefix + QStringLiteral("<V710>"));
    return label;
}

bool TCGTAssetScreen::ChecksSkipped() const
{
    shell::TFrameWnd *frame = shell::Frame();
    // Going back is tested first, so a backward move is never blocked by a check.
    return (frame && frame->GoingBack) || GetFieldStr(fld::Description).trimmed().isEmpty();
}

void TCGTAssetScreen::Refuse(const QString &text, QWidget *focus)
{
    ShowInformation(text);
    // The cleared flag is what tells the shell the move is refused; the message alone does not.
    shell::LeaveAllowed = false;
    if (focus)
        focus->setFocus();
}

void TCGTAssetScreen::RegisterStep(int step)
{
    // The step is captured by value, so the handler keeps the number given here. Each answer adds
    // it to the shared screen position.
    shell::AnswerHandler = [step](QObject *) { InterviewPosition.screen += step; };
}

}  // namespace dulo::cgt
