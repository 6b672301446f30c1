/*
 * Builds the frame's side panel, made of a caption, a worksheet list and a Delete button, and
 * switches it between a worksheet chooser and a navigator look. The panel's widgets and state live
 * in file-level globals. AddFreeFormPanel creates them hidden, ShowFreeFormPanel records the mode
 * and shows the panel, and a click on the list stores the chosen entry as the selection and hands
 * the list to the hook set with SetFreeFormClickHook. Until AddFreeFormPanel has run, a show call
 * only records the mode.
 */
#include "modules/ftb/FTBFrame.h"

#include "framework/HelpViewer.h"
#include "framework/Textlbl.h"
#include "framework/base/HelpMapping.h"
#include "modules/ftb/FTBFields.h"
#include "modules/shell/FrameWnd.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

namespace dulo::ftb {

namespace {

const QString kCreateNewEntry = QStringLiteral("** Create new worksheet **");
const QColor kPanelColour(0xEB, 0xEB, 0xEB);         // 15461355
const QColor kNavigatorColour(0x80, 0x00, 0x80);     // 8388736
const QColor kTitleColour(0x0F, 0x44, 0x7B);         // 8078351

// These pointers turn null if the widgets are destroyed, which the null checks below rely on.
QPointer<QWidget> g_panel;
QPointer<TTextLbl> g_caption;
QPointer<QListWidget> g_list;
QString g_selection;
QString g_mode;
TFreeFormClick g_clickHook;

// Base colours the list's item area and Window the plain widget; autofill is needed for a bare
// QWidget to paint its background.
void Paint(QWidget *w, const QColor &background, const QColor *text = nullptr)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::Base, background);
    if (text) {
        p.setColor(QPalette::WindowText, *text);
        p.setColor(QPalette::Text, *text);
    }
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace

void AddFreeFormPanel(shell::TFrameWnd *frame)
{
    // Drops any hook, selection and mode left from an earlier frame.
    g_clickHook = nullptr;
    g_selection.clear();
    g_mode.clear();
    RegisterFTBReviewScreen();
    frame->ScreenIdLabel->setObjectName(QStringLiteral("screenNumberStaticText"));
    Paint(frame->TitleLabel, kTitleColour);
    // The frame's own controls are drawn in the "System" font; the screens
    // keep the main window's.
    const QFont screens = frame->font();
    QFont system = screens;
    // Qt's process-wide font cache keeps the family name: it must not point
    // into this library's constant data, which goes when the module unloads.
    system.setFamily(QString::fromLatin1("System"));
    frame->setFont(system);
    frame->ClientPanel->setFont(screens);

    auto *panel = new QWidget(frame->ImagePanel);
    panel->setObjectName(QStringLiteral("PanelFreeFormSelect"));
    panel->setGeometry(0, 100, 150, 231);
    panel->setCursor(Qt::PointingHandCursor);
    Paint(panel, kPanelColour);
    auto *caption = new TTextLbl(panel);
    caption->setObjectName(QStringLiteral("TextLbl3"));
    caption->setGeometry(4, 4, 142, 40);
    caption->SetText(QStringList{QStringLiteral("<S1>Existing worksheets"), QStringLiteral("<S2>FTB Navigator")});
    auto *list = new QListWidget(panel);
    list->setObjectName(QStringLiteral("ListBoxFFS"));
    list->setGeometry(4, 48, 142, 148);
    auto *remove = new QPushButton(QStringLiteral("Delete"), panel);
    remove->setObjectName(QStringLiteral("BitBtn2"));
    remove->setGeometry(4, 200, 75, 25);
    QObject::connect(list, &QListWidget::itemClicked, list,
                     [] { shell::Guarded([] { ListBoxFFSClick(); }); });
    panel->hide();
    g_panel = panel;
    g_caption = caption;
    g_list = list;
}

void ShowFreeFormPanel(const QString &name)
{
    g_selection.clear();
    g_mode = name;
    if (!g_panel)
        return;
    if (name.isEmpty()) {
        g_panel->hide();
        return;
    }
    // Any other non-empty name records the mode but leaves the panel as it was.
    if (name == QLatin1String("PanelFreeFormSelect")) {
        g_caption->SetCurrentSection(1);
    } else if (name == QLatin1String("PanelFTBNavigator")) {
        const QColor white(Qt::white);
        Paint(g_panel, kNavigatorColour);
        Paint(g_list, kNavigatorColour, &white);
        g_caption->SetFontColor(white);
        g_caption->SetCurrentSection(2);
    } else {
        return;
    }
    g_panel->show();
    g_panel->raise();
}

QString FreeFormSelection() { return g_selection; }
void ClearFreeFormSelection() { g_selection.clear(); }
QString FreeFormPanelMode() { return g_mode; }

void SetFreeFormClickHook(TFreeFormClick hook) { g_clickHook = std::move(hook); }

void ListBoxFFSClick()
{
    if (!g_list)
        return;
    const QListWidgetItem *item = g_list->currentItem();
    const QString text = item ? item->text() : QString();
    // Choosing the create-new entry, or no item, leaves the selection empty.
    g_selection = text == kCreateNewEntry ? QString() : text;
    if (g_clickHook) {
        // The hook is called through a copy so it can replace itself through SetFreeFormClickHook
        // while it runs.
        TFreeFormClick hook = g_clickHook;
        hook(g_list);
    }
    // The hook may have destroyed the list, so it is checked again before focusing.
    if (g_list)
        g_list->setFocus();
}

void ShowActionPanel()
{
    if (shell::TFrameWnd *frame = shell::Frame())
        frame->ActionPanel->show();
}

// Both arguments are ignored, and true is returned after opening the module's help.
bool AppHelp(int, intptr_t)
{
    ShowHelp(QString(), kHelpFTBModule);
    return true;
}

}  // namespace dulo::ftb
