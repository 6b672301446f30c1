#include "framework/SharedUIRoutines.h"

#include "framework/HelpViewer.h"
#include "framework/Textlbl.h"
#include "framework/base/HelpMapping.h"
#include "framework/base/SharedRoutines.h"
#include "platform/MessageDialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSize>
#include <QDir>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace dulo {

namespace {

constexpr char16_t kBackspace = 8;

std::function<bool(const QUrl &)> &Opener()
{
    static std::function<bool(const QUrl &)> opener;
    return opener;
}

bool OpenUrl(const QUrl &url) { return Opener() ? Opener()(url) : QDesktopServices::openUrl(url); }

QStringList ComboItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

void SetComboText(QComboBox *combo, const QString &text)
{
    if (combo->isEditable())
        combo->setEditText(text);
}

}  // namespace

void ComboKeySearch(QComboBox *combo, QChar &key, QString &search, const std::function<void()> &onChange)
{
    if (!combo || key.isNull())
        return;
    if (key.unicode() >= 32) {
        search += key;
        const QStringList items = ComboItems(combo);
        int index = IndexOfPrefix(items, search);
        if (index >= 0 || search.size() == 1) {
            combo->setCurrentIndex(index);
            if (index < 0)
                search.clear();
        } else {
            search = QString(key);
            index = IndexOfPrefix(items, search);
            combo->setCurrentIndex(index);
        }
        QCoreApplication::processEvents();
        if (combo->currentIndex() < 0) {
            SetComboText(combo, QString());
        } else if (combo->isEditable() && combo->lineEdit()) {
            combo->lineEdit()->setText(combo->currentText());
            combo->lineEdit()->setSelection(0, static_cast<int>(search.size()));
        }
        key = QChar();
        if (onChange)
            onChange();
        return;
    }
    if (key.unicode() == kBackspace) {
        search.clear();
        combo->setCurrentIndex(-1);
        SetComboText(combo, QString());
        if (onChange)
            onChange();
    }
    if (combo->view() && combo->view()->isVisible())
        combo->hidePopup();
    SetComboText(combo, combo->currentIndex() < 0 ? QString() : combo->currentText());
    key = QChar();
}

void StateCodeKeyPress(QWidget *control, QChar &key)
{
    auto *edit = qobject_cast<QLineEdit *>(control);
    if (!edit || key.isNull())
        return;
    if (key.unicode() > u'Z')
        key = QChar(static_cast<char16_t>(key.unicode() - 32));
    const QString text = edit->text();
    const bool startsN = text.startsWith(QLatin1Char('N'));
    // Caret and selection as a start and a length.
    const int selLength = static_cast<int>(edit->selectedText().size());
    const int selStart = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    switch (key.unicode()) {
    case kBackspace: edit->clear(); break;
    case u'A': edit->setText(QStringLiteral("ACT")); break;
    case u'W': edit->setText(QStringLiteral("WA")); break;
    case u'Q': edit->setText(QStringLiteral("QLD")); break;
    case u'V': edit->setText(QStringLiteral("VIC")); break;
    case u'N':
        edit->setText(QStringLiteral("NSW"));
        edit->setSelection(0, 1);
        break;
    case u'S':
        if (startsN && (selStart == 1 || (selStart == 0 && selLength == 1)))
            edit->setText(QStringLiteral("NSW"));
        else
            edit->setText(QStringLiteral("SA"));
        break;
    case u'T':
        if (startsN && ((selStart == 1 && selLength == 0) || (selStart == 0 && selLength == 1)))
            edit->setText(QStringLiteral("NT"));
        else
            edit->setText(QStringLiteral("TAS"));
        break;
    default: break;
    }
    key = QChar();
}

namespace {

// The character a key press delivers to a key-press handler; null for keys
// without one (arrows, function keys), for Tab and Shift+Tab, which move the
// focus, and for Enter, which the page handles: type-ahead would take them
// as typed characters.
QChar TypedChar(const QKeyEvent *e)
{
    if (e->key() == Qt::Key_Backspace)
        return QChar(kBackspace);
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab || e->key() == Qt::Key_Return ||
        e->key() == Qt::Key_Enter)
        return QChar();
    const QString text = e->text();
    return text.size() == 1 ? text[0] : QChar();
}

class TComboKeyFilter : public QObject {
public:
    TComboKeyFilter(QComboBox *combo, std::function<void()> onChange) : QObject(combo), onChange_(std::move(onChange)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        QChar key = TypedChar(static_cast<QKeyEvent *>(event));
        if (key.isNull())
            return false;
        ComboKeySearch(static_cast<QComboBox *>(parent()), key, search_, onChange_);
        return key.isNull();
    }

private:
    QString search_;
    std::function<void()> onChange_;
};

// The state box's keys: letters typed one after another spell a state, as
// in the state lists' type-ahead ("W", "A" gives "WA"); a letter that spells
// none with those before it picks a state on its own (StateCodeKeyPress).
// The letters typed count only while the box is as the last of them left
// it: entering the box, moving the caret or changing the text otherwise
// starts afresh.
class TStateKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (event->type() == QEvent::FocusIn)
            typed_.clear();
        if (event->type() != QEvent::KeyPress || !edit)
            return false;
        QChar key = TypedChar(static_cast<QKeyEvent *>(event));
        if (key.isNull())
            return false;
        if (!typed_.isEmpty() && Left(edit) != left_)
            typed_.clear();
        const QChar letter = key.toUpper();
        const int index = letter.isLetter() ? IndexOfPrefix(kStates, typed_ + letter) : -1;
        if (!typed_.isEmpty() && index >= 0) {
            typed_ += letter;
            edit->setText(kStates[index]);
            key = QChar();
        } else {
            StateCodeKeyPress(edit, key);
            typed_ = letter.isLetter() && IndexOfPrefix(kStates, QString(letter)) >= 0 ? QString(letter) : QString();
        }
        left_ = Left(edit);
        return key.isNull();
    }

private:
    struct TLeft {
        QString text;
        int cursor = 0;
        int selectionStart = -1;
        qsizetype selectionLength = 0;
        bool operator==(const TLeft &) const = default;
    };
    static TLeft Left(const QLineEdit *edit)
    {
        return {edit->text(), edit->cursorPosition(), edit->selectionStart(), edit->selectedText().size()};
    }
    inline static const QStringList kStates = {QStringLiteral("ACT"), QStringLiteral("NSW"), QStringLiteral("NT"),
                                               QStringLiteral("QLD"), QStringLiteral("SA"),  QStringLiteral("TAS"),
                                               QStringLiteral("VIC"), QStringLiteral("WA")};
    QString typed_;
    TLeft left_;
};

}  // namespace

void InstallComboKeySearch(QComboBox *combo, std::function<void()> onChange)
{
    if (!combo)
        return;
    auto *filter = new TComboKeyFilter(combo, std::move(onChange));
    combo->installEventFilter(filter);
    if (combo->lineEdit())
        combo->lineEdit()->installEventFilter(filter);
}

void InstallStateCodeKeys(QLineEdit *edit)
{
    if (edit)
        edit->installEventFilter(new TStateKeyFilter(edit));
}

void KeepFocusInView(QWidget *panel)
{
    if (!panel)
        return;
    QObject::connect(qApp, &QApplication::focusChanged, panel, [panel](QWidget *, QWidget *now) {
        if (!now || !panel->isAncestorOf(now))
            return;
        // Innermost box first, so that an outer box scrolls to where the
        // inner one has brought the control. The whole control counts, not
        // only its caret (which is all the box's own ensureWidgetVisible
        // looks at in an edit box, leaving its edge cut).
        for (QWidget *p = now->parentWidget(); p && p != panel; p = p->parentWidget()) {
            auto *box = qobject_cast<QScrollArea *>(p);
            if (!box || !box->widget() || !box->widget()->isAncestorOf(now))
                continue;
            const QRect control(now->mapTo(box->widget(), QPoint(0, 0)), now->size());
            const QRect shown(-box->widget()->pos(), box->viewport()->size());
            const auto scroll = [](QScrollBar *bar, int start, int end, int shownStart, int shownLength) {
                const int margin = std::clamp((shownLength - (end - start)) / 2, 0, 50);
                if (start < shownStart)
                    bar->setValue(start - margin);
                else if (end > shownStart + shownLength)
                    bar->setValue(end - shownLength + margin);
            };
            scroll(box->verticalScrollBar(), control.top(), control.top() + control.height(), shown.top(),
                   shown.height());
            scroll(box->horizontalScrollBar(), control.left(), control.left() + control.width(), shown.left(),
                   shown.width());
        }
    });
}

// ---- occupation help label ----------------------------------------------------------

namespace {
constexpr char kHelpKeywordProperty[] = "duloHelpKeyword";
}

QString HelpKeyword(const QWidget *control)
{
    return control ? control->property(kHelpKeywordProperty).toString() : QString();
}

void SetHelpKeyword(QWidget *control, const QString &keyword)
{
    if (control)
        control->setProperty(kHelpKeywordProperty, keyword);
}

void ShowOccupationHelp(TTextLbl *label)
{
    if (!label)
        return;
    const QStringList keys = CurrentOccupationHelpLinks();
    if (keys.isEmpty()) {
        label->setVisible(false);
        return;
    }
    QString keyword;
    QString text;
    HelpLinksFor(keys, keyword, text);
    label->setVisible(true);
    label->SetText(text.split(QStringLiteral("\r\n")));
    label->SetCurrentSection(1);
    SetHelpKeyword(label, keyword);
}

bool OccupationHelpLinkClick(TTextLbl *label, int link)
{
    const QString keyword = HelpKeyword(label);
    if (keyword.isEmpty())
        return false;
    ShowHelp(DelimitedField(keyword, link), kHelpMainModule);
    return true;
}

// ---- shell open ---------------------------------------------------------------------

namespace {

constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kAccessDenied = 5;
constexpr int kNoAssociation = 31;

// Kinds of document the desktop may open; anything else (programs, scripts,
// desktop entries, installers) is refused.
bool IsDocumentKind(const QString &suffix)
{
    static const QSet<QString> kinds = {
        QStringLiteral("pdf"), QStringLiteral("txt"), QStringLiteral("rtf"), QStringLiteral("htm"),
        QStringLiteral("html"), QStringLiteral("xml"), QStringLiteral("csv"), QStringLiteral("doc"),
        QStringLiteral("docx"), QStringLiteral("odt"), QStringLiteral("xls"), QStringLiteral("xlsx"),
        QStringLiteral("ods"), QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
        QStringLiteral("gif"), QStringLiteral("bmp"), QStringLiteral("tif"), QStringLiteral("tiff")};
    return kinds.contains(suffix.toLower());
}

// The shell result of opening text: above 32 when it was opened.
int OpenWithDesktop(const QString &text)
{
    const QString trimmed = text.trimmed();
    const QUrl url(trimmed, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        if (!url.isValid() || url.host().isEmpty())
            return kFileNotFound;
        return OpenUrl(url) ? 33 : kNoAssociation;
    }
    QString path = trimmed;
    if (scheme == QLatin1String("file"))
        path = url.toLocalFile();
    else if (scheme.size() > 1)
        return kNoAssociation;   // other address kinds are not opened

    const QFileInfo info(path);
    if (!info.exists())
        return QFileInfo(info.absolutePath()).isDir() ? kFileNotFound : kPathNotFound;
    if (!info.isFile() || info.isExecutable() || !IsDocumentKind(info.suffix()))
        return kAccessDenied;
    return OpenUrl(QUrl::fromLocalFile(info.absoluteFilePath())) ? 33 : kNoAssociation;
}

}  // namespace

QString ShellErrorText(int code, const QString &file)
{
    const QString quoted = QLatin1Char('"') + file + QLatin1Char('"');
    switch (code) {
    case 0: return QStringLiteral("Not enough resources to show file ") + quoted;
    case 2: return QStringLiteral("The specified file ") + quoted + QStringLiteral(" was not found.");
    case 3:
        return QStringLiteral("The specified path ") + QLatin1Char('"') + QFileInfo(file).path() + QLatin1Char('"') +
               QStringLiteral(" was not found.");
    case 5: return QStringLiteral("The operating system denied access to the specified file.");
    case 8: return QStringLiteral("There was not enough memory to complete the operation.");
    case 11: return QStringLiteral("The .EXE file is invalid (non-Win32 .EXE or error in .EXE image).");
    case 26: return QStringLiteral("A sharing violation occurred.");
    case 27: return QStringLiteral("The filename association is incomplete or invalid.");
    case 28: return QStringLiteral("The DDE transaction could not be completed because the request timed out.");
    case 29: return QStringLiteral("The DDE transaction failed.");
    case 30:
        return QStringLiteral(
            "The DDE transaction could not be completed because other DDE transactions were being processed.");
    case 31: return QStringLiteral("There is no application associated with the given filename extension.");
    case 32: return QStringLiteral("The specified dynamic-link library was not found.");
    default: return QString();
    }
}

bool ShellOpenFile(const QString &file, const QString &parameters, bool showErrors)
{
    (void)parameters;
    const int result = OpenWithDesktop(file);
    if (result > 32)
        return true;
    if (showErrors) {
        const QString text = ShellErrorText(result, file);
        if (!text.isEmpty()) {
            MessageRequest request;
            request.text = text;
            request.caption = ApplicationTitleText();
            request.style = BoxStyle::Ok;
            PresentMessage(request);
        }
    }
    return false;
}

void SetShellOpenerForTesting(std::function<bool(const QUrl &)> opener) { Opener() = std::move(opener); }

QString FindCalculator(const QString &searchPath)
{
    // Only absolute folders: a relative entry would name a folder of the
    // user's files, and nothing found there is started.
    QStringList folders;
    for (const QString &folder : searchPath.split(QDir::listSeparator(), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(folder))
            folders << folder;
    if (folders.isEmpty())
        return QString();
    for (const char *name : {"gnome-calculator", "kcalc", "galculator", "qalculate-gtk"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name), folders);
        if (!found.isEmpty() && QFileInfo(found).isFile())
            return QFileInfo(found).absoluteFilePath();
    }
    return QString();
}

namespace {

// Keeps a page's scroll box between the page's top and its footer.
class TScrollBoxPlacer : public QObject {
public:
    TScrollBoxPlacer(QWidget *page, QWidget *footer, QScrollArea *box)
        : QObject(box), page_(page), footer_(footer), box_(box)
    {
        page->installEventFilter(this);
        if (footer)
            footer->installEventFilter(this);
        Place();
    }

    void Place()
    {
        int bottom = page_->height();
        if (footer_ && !footer_->isHidden())
            bottom = std::min(bottom, footer_->y() - 2);
        box_->setGeometry(0, 0, page_->width(), std::max(0, bottom));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Resize ||
            (watched != page_ && (type == QEvent::Show || type == QEvent::Hide || type == QEvent::Move)))
            Place();
        return false;
    }

private:
    QWidget *page_;
    QPointer<QWidget> footer_;
    QScrollArea *box_;
};

}  // namespace

QScrollArea *NewPageScrollBox(QWidget *page, QSize panelSize, const QString &panelName)
{
    auto *panel = new QWidget;
    panel->setObjectName(panelName);
    panel->resize(panelSize);
    auto *box = new QScrollArea(page);
    box->setObjectName(QStringLiteral("ScrollBox"));
    box->setFrameShape(QFrame::NoFrame);
    box->setFocusPolicy(Qt::NoFocus);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setWidget(panel);
    return box;
}

QScrollArea *PutPageInScrollBox(QWidget *page, QWidget *footer, QSize panelSize, const QString &panelName)
{
    QScrollArea *box = NewPageScrollBox(page, panelSize, panelName);
    for (QWidget *child : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child == footer || child == box)
            continue;
        const bool hidden = child->isHidden();
        child->setParent(box->widget());
        child->setVisible(!hidden);
    }
    box->lower();
    new TScrollBoxPlacer(page, footer, box);
    return box;
}

}  // namespace dulo
