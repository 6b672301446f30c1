/*
 * Builds the errors and review lists and the checklist. Both lists derive from one base that fills
 * a QListWidget from the store's ValidationMessages and paints each row through a delegate with a
 * coloured disc. The selected row indexes the parallel ValidationCodes and ValidationPages arrays
 * for its help context and target page. A double-click, Space or (errors only) Enter runs
 * ListBox1DblClick, which calls the subclass's Answer. Answer uses GoToSelected to set
 * InterviewPosition, then ClearStore to have the frame empty the store on arrival. The screen is
 * re-shown unless the jump was refused.
 */
#include "screens/ValidationLists.h"

#include "program/FrameRules.h"
#include "program/FrameWnd.h"
#include "store/ProgramState.h"
#include "validation/ValidationMessages.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace dulo {

namespace {

// Shared by paint and sizeHint: the 12-pixel picture drawn at 3 ends at 15, inside the 20 pixels
// kept free before the text.
constexpr int kPictureLeft = 3;
constexpr int kTextLeft = 20;

// A 12 by 12 transparent pixmap holding a 10-pixel disc: red for the errors list, blue for the
// review list.
QPixmap MessagePicture(const QColor &colour)
{
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(1, 1, 10, 10));
    return pm;
}

const QString kErrorsText = QStringLiteral(
    "Dulo has found the following errors listed below.\n"
    "<y5>If you want to know more about an error or how to correct it, highlight it and click <T1>More<.>. \n"
    "<y5>To correct an error, either double-click on the error or highlight the error and then click <T1>Next<.>.\n"
    "Dulo will go to the first screen of the relevant item in the interview. You may need to adjust \n"
    "the information entered to correct the error. After you have fixed the error, click <T1>Lodgment<.> in the \n"
    "<T1>Navigator<.> to return to this screen.\n"
    "<y5>Continue until you have fixed all the errors.\n"
    "You cannot lodge online until you have fixed all the errors.");

// Written with "\r\n" line ends, which TValidScr::showEvent turns into "\n" before showing it.
const QString kErrorsTextVisionImpaired = QStringLiteral(
    "<T1>Dulo has found the following errors:<.>\r\n"
    "<y5>If you want to know more about the error or how to correct it, highlight it and click on the <T1>More<.> "
    "button.\r\n"
    "<y5>To correct an error, either double-click on the error <T1>or<.> highlight the error and then click on the "
    "<T1>Next<.>\r\n"
    "button. Dulo will go to the first screen of the relevant item in the interview. You may need to adjust\r\n"
    "the information entered to correct the error. After you have fixed the error use the Prev button to return\r\n"
    "to this screen.\r\n"
    "<y5>Continue until you have fixed all of the errors.\r\n"
    "You cannot lodge electronically until you have fixed all errors.");

const QString kReviewText = QStringLiteral(
    "You are now ready to lodge, but you may like to review the following items\n"
    "before you lodge.\n"
    "<y5>If you want to know more about the item, highlight it and click <T1>More<.>. \n"
    "<y5>To review an item, either double-click on the item or highlight the item and then click <T1>Next<.>.\n"
    "Dulo will go to the first screen of the relevant item in the interview. You may wish to adjust \n"
    "the information. After you have reviewed the item, click <T1>Lodgment<.> in the <T1>Navigator<.> to return to \n"
    "this screen.\n"
    "<y5>Continue until you have reviewed all the items. \n"
    "<y5>Click <T1>Yes<.> to lodge when your review is complete.\n");

}  // namespace

// ---- the list's items ---------------------------------------------------------------------

TMessageListDelegate::TMessageListDelegate(const QPixmap &picture, QListWidget *list)
    : QStyledItemDelegate(list), picture_(picture), list_(list)
{
}

// Fills the row with the highlight or base brush by selection, draws the picture 2 pixels below
// the row's top, then wraps the text in the rest of the row's width.
void TMessageListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    painter->drawPixmap(option.rect.left() + kPictureLeft, option.rect.top() + 2, picture_);
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    const QRect text(option.rect.left() + kTextLeft, option.rect.top(), option.rect.width() - kTextLeft,
                     option.rect.height());
    painter->drawText(text, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, index.data().toString());
}

QSize TMessageListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The width comes from the list's viewport, not the option, so the height follows the list's
    // current width. std::max(width, 1) keeps the measuring rectangle valid when the viewport is
    // narrower than 20 pixels.
    const int width = list_->viewport()->width() - kTextLeft;
    const QFontMetrics fm(option.font);
    const int itemHeight = fm.height() + 2;
    const QRect needed = fm.boundingRect(QRect(0, 0, std::max(width, 1), 100000), Qt::TextWordWrap | Qt::AlignLeft,
                                         index.data().toString());
    // The row is at least one line plus 2 pixels high, or as high as the wrapped text if that is
    // taller.
    return QSize(width + kTextLeft, std::max(itemHeight, needed.height()));
}

// ---- both lists ---------------------------------------------------------------------------

TMessageListScreen::TMessageListScreen(QWidget *parent, const QColor &pictureColour) : TChildForm(parent)
{
    ShowNextButton = ShowPrevButton = ShowCloseButton = true;
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(MessagePicture(pictureColour));
    // Hidden: the label only holds the pixmap that the delegate copies.
    Image1->hide();
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(8, 196, 610, 200);
    ListBox1->setWordWrap(true);
    ListBox1->setUniformItemSizes(false);
    // Adjust relays out the items when the list is resized, so the wrapped heights from sizeHint
    // follow the new width.
    ListBox1->setResizeMode(QListView::Adjust);
    ListBox1->setItemDelegate(new TMessageListDelegate(Image1->pixmap(), ListBox1));
    ListBox1->installEventFilter(this);
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int) { ListBox1Change(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *) { ListBox1DblClick(); });
}

void TMessageListScreen::FillList()
{
    ListBox1->clear();
    // Items go in store order, so row n matches ValidationCodes[n] and ValidationPages[n].
    ListBox1->addItems(ValidationMessages);
}

void TMessageListScreen::SelectFirst()
{
    if (ListBox1->count() > 0) {
        ListBox1->setCurrentRow(0);
        // Set directly because setCurrentRow(0) emits no currentRowChanged when row 0 is already
        // current.
        HelpContext = ValidationCodes[0];
    }
}

void TMessageListScreen::ListBox1Change()
{
    const int row = ListBox1->currentRow();
    // The row is -1 when the list is empty or has no selection, and the codes array holds only
    // kMaxValidationMessages entries.
    if (row >= 0 && row < kMaxValidationMessages)
        HelpContext = ValidationCodes[size_t(row)];
}

void TMessageListScreen::ListBox1DblClick()
{
    // Cleared before Answer so that only a refusal in this answer keeps the user on the list
    // without re-showing the screen.
    stayed_ = false;
    Answer(ListBox1);
    if (!stayed_)
        PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
}

TMessageListScreen::TJump TMessageListScreen::GoToSelected()
{
    const int row = ListBox1->currentRow();
    if (row < 0 || row >= kMaxValidationMessages || row >= ValidationMessages.size())
        return TJump::NoneSelected;
    // Pages are section times 100 plus screen: 1708 becomes section 17, screen 8.
    const int page = MessagePageTarget(ValidationPages[size_t(row)]);
    if (!PageLandsOnScreen(page)) {
        // A message of a failed check (page 0) or a page with no screen:
        // the user stays on the list, which keeps every message.
        stayed_ = true;
        ShowInformation(QStringLiteral("Dulo cannot take you to a screen for this message."));
        return TJump::Refused;
    }
    InterviewPosition = {page / 100, page % 100};
    return TJump::Moved;
}

// Static, so it reaches the frame only through FrameWnd, and it sets the flag only when the store
// has messages to clear.
void TMessageListScreen::ClearStore()
{
    // Emptied once the next screen stands, not before: a jump that fails
    // must not lose the list.
    if (FrameWnd && !ValidationMessages.isEmpty())
        FrameWnd->ClearValidationOnArrival = true;
}

bool TMessageListScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ListBox1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Space always acts; Return and Enter act only on screens that set blankOrEnterActs_.
        // Returning true keeps the key from the list.
        if (key == Qt::Key_Space || (blankOrEnterActs_ && (key == Qt::Key_Return || key == Qt::Key_Enter))) {
            ListBox1DblClick();
            return true;
        }
    }
    return TChildForm::eventFilter(watched, event);
}

// ---- errors ------------------------------------------------------------------------------

TValidScr::TValidScr(QWidget *parent) : TMessageListScreen(parent, QColor(200, 0, 0))
{
    setWindowTitle(QStringLiteral("Errors"));
    blankOrEnterActs_ = true;
    Declare({decl::TextLbl(QStringLiteral("TextLbl1"), {8, 4, 610, 188}, kErrorsText)});
    TextLbl1 = Find<TTextLbl>(QStringLiteral("TextLbl1"));
}

// With nothing selected, the errors screen steps to the next screen. A refused jump returns before
// ClearStore, so the messages stay.
void TValidScr::Answer(QObject *)
{
    const TJump jump = GoToSelected();
    if (jump == TJump::Refused)
        return;
    if (jump == TJump::NoneSelected)
        ++InterviewPosition.screen;
    ClearStore();
}

void TValidScr::showEvent(QShowEvent *event)
{
    // The answer handler and the list are set again on each show, so the list reflects the store
    // as it stands then.
    AnswerHandler = [this](QObject *sender) { Answer(sender); };
    FillList();
    SelectFirst();
    if (VisionImpairedMode)
        TextLbl1->SetText(QString(kErrorsTextVisionImpaired).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    TChildForm::showEvent(event);
}

// ---- review ------------------------------------------------------------------------------

TAuditScr::TAuditScr(QWidget *parent) : TMessageListScreen(parent, QColor(0, 90, 180))
{
    setWindowTitle(QStringLiteral("Review and lodge"));
    Declare({decl::TextLbl(QStringLiteral("TextLbl1"), {8, 4, 610, 188}, kReviewText)});
    TextLbl1 = Find<TTextLbl>(QStringLiteral("TextLbl1"));
    // Unlike the errors screen, this list is filled once at construction, and each show only
    // reselects the first row.
    FillList();
}

void TAuditScr::Answer(QObject *sender)
{
    // Yes moves on one screen and shows it at once. Any other sender goes to the selected
    // message's page, and with nothing selected it only clears the store.
    if (FrameWnd && sender == FrameWnd->BtnYes) {
        ++InterviewPosition.screen;
        PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
    } else if (GoToSelected() == TJump::Refused) {
        return;
    }
    ClearStore();
}

void TAuditScr::showEvent(QShowEvent *event)
{
    // The frame's Yes button is shown here, and Answer recognises it as the sender that moves on.
    if (FrameWnd)
        FrameWnd->BtnYes->show();
    AnswerHandler = [this](QObject *sender) { Answer(sender); };
    SelectFirst();
    TChildForm::showEvent(event);
}

// ---- checklist ---------------------------------------------------------------------------

TCheckList::TCheckList(QWidget *parent) : TChildForm(parent)
{
    setWindowTitle(QStringLiteral("Checklist"));
    HelpContext = 318;
    ContextStop = 103;
    ShowNextButton = ShowPrevButton = ShowCloseButton = true;
    Declare({decl::TextLbl(
        QStringLiteral("InformationTextLbl"), {8, 4, 610, 300},
        QStringLiteral("<s1><T1>Before you lodge<.>\n"
                       "<s1><y5>Review your tax return and your baby bonus claim, if you are making one.\n"
                       "<s1><y5>Click <T1>View Tax Return<.> to see your tax return as it will be lodged.\n"
                       "<s1><y5>Print or save a copy of your tax return for your records.\n"
                       "<s1><y5>Check your tax estimate.\n"
                       "<s1><y5>Click <T1>Next<.> to lodge when your review is complete."))});
    InformationTextLbl = Find<TTextLbl>(QStringLiteral("InformationTextLbl"));
}

void TCheckList::showEvent(QShowEvent *event)
{
    InformationTextLbl->SetCurrentSection(1);
    // The frame's help button is hidden for this page whenever the frame and that button exist.
    if (FrameWnd && FrameWnd->BtnIntHelp)
        FrameWnd->BtnIntHelp->hide();
    TChildForm::showEvent(event);
}

}  // namespace dulo
