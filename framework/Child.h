#pragma once
// The base of every question screen: which of the frame's buttons show, the
// review notice, the attention text and the screen's message box. Screens
// declare their controls compactly (see TControlDecl) so that a screen's
// source reads like its description:
//
//     Declare({
//         decl::TextLbl("lblQuestion", {10, 10, 610, 40}, "<T1>Did you receive salary or wages?"),
//         decl::Label("lblGross", {10, 60, 300, 17}, "Gross payments in <@TaxYear>"),
//         decl::Edit("edtGross", {400, 58, 120, 21}, 501, ntCurrency).Max(11),
//     });
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "platform/MessageDialogs.h"

#include <QList>
#include <QRect>
#include <QWidget>

#include <functional>
#include <initializer_list>

namespace dulo {

// Whether TChildForm::Find throws on a name no control carries. On in debug
// builds and in the tests; in a release build the lookup logs and returns null.
extern bool StrictControlLookup;

using TChildFormEvent = std::function<void(QObject *sender)>;

// One control of a screen's declaration.
struct TControlDecl {
    enum class Kind { Label, TextLbl, Edit, CheckBox, RadioButton, Button, GroupBox, Panel };
    Kind kind = Kind::Label;
    QString name;
    QRect bounds;
    QString text;
    QString parent;   // name of a group box or panel declared earlier; empty = the screen
    int tag = 0;
    TNumericType numericType = ntNone;
    TQLVDataType qlvType = atNone;
    int maxLength = -1;
    int decimals = -1;
    bool mandatory = false;
    bool validate = false;
    long double minVal = 0;
    long double maxVal = 0;
    QString hint;
    QString validChars;
    bool hasValidChars = false;
    TTextLblKind lblKind = tlkNone;
    bool calculateHeight = false;
    bool visible = true;

    TControlDecl &Tag(int field) { tag = field; return *this; }
    TControlDecl &Max(int length) { maxLength = length; return *this; }
    TControlDecl &Dec(int places) { decimals = places; return *this; }
    TControlDecl &Range(long double lo, long double hi) { validate = true; minVal = lo; maxVal = hi; return *this; }
    TControlDecl &Must() { mandatory = true; return *this; }
    TControlDecl &Hint(const QString &h) { hint = h; return *this; }
    TControlDecl &Chars(const QString &c) { validChars = c; hasValidChars = true; return *this; }
    TControlDecl &QLV(TQLVDataType t) { qlvType = t; return *this; }
    TControlDecl &As(TTextLblKind k) { lblKind = k; return *this; }
    TControlDecl &AutoHeight() { calculateHeight = true; return *this; }
    TControlDecl &In(const QString &container) { parent = container; return *this; }
    TControlDecl &Hidden() { visible = false; return *this; }
};

namespace decl {
TControlDecl Label(const QString &name, const QRect &bounds, const QString &caption);
TControlDecl TextLbl(const QString &name, const QRect &bounds, const QString &lines);
TControlDecl Edit(const QString &name, const QRect &bounds, int field, TNumericType type = ntNone);
TControlDecl Check(const QString &name, const QRect &bounds, const QString &caption, int field = 0);
TControlDecl Radio(const QString &name, const QRect &bounds, const QString &caption, int field = 0);
TControlDecl Button(const QString &name, const QRect &bounds, const QString &caption);
TControlDecl Group(const QString &name, const QRect &bounds, const QString &caption);
TControlDecl Panel(const QString &name, const QRect &bounds);
}  // namespace decl

class TChildForm : public QWidget {
    Q_OBJECT
public:
    explicit TChildForm(QWidget *parent = nullptr);

    // Settings stored with a screen's design. The help context numbers, the
    // delete buttons, HideNavigator and the three events have no effect.
    int ContextStop = 0;
    int ContextCaution = 0;
    int ContextNeedToKnow = 0;
    bool ShowDeleteButton = false;
    bool ShowNextButton = false;
    bool ShowPrevButton = false;
    bool ShowYesButton = false;
    bool ShowNoButton = false;
    bool ShowCloseButton = false;
    bool ShowDeleteItemButton = false;
    TChildFormEvent OnUserRemove;
    TChildFormEvent OnYesNoClick;
    TChildFormEvent OnPreviousClick;
    bool HideNavigator = false;
    bool ShowDecideButton = false;
    // The help topic of the screen: the frame's More button shows it. A
    // screen sets it with its other settings; 0 gives the opening page.
    int HelpContext = 0;

    // The screen's name (its class name); the key of its review registration.
    virtual QString GetScreenName() const;
    // Stores data the screen keeps outside its controls before a save.
    virtual void BeforeSave();

    // Completes the creation once the screen's own controls exist: shows the
    // review notice when the screen needs review and expands text variables
    // in the captions of plain labels and the hints of edit boxes. Runs once;
    // CreateScreen calls it, and a first show does when nobody did.
    void Loaded();
    bool IsLoaded() const { return loaded_; }

    bool GetAccessibleTabOrder() const { return accessibleTabOrder_; }
    void SetAccessibleTabOrder(bool v) { accessibleTabOrder_ = v; }

    QString GetAttentionText() const;
    void ShowReviewLabel(bool show);
    bool ReviewLabelShown() const;
    TReviewLabel *ReviewLabel() const { return reviewLabel_; }
    void SetLabelSections(int section, const QList<TTextLbl *> &labels);

    TModalResult MessageDlg(const QString &message, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext);
    void ShowInformation(const QString &message);

    // Creates the declared controls in order (their tab order).
    void Declare(std::initializer_list<TControlDecl> controls);
    // The control of that name and type. A name no such control carries is a
    // fault of the screen (a misspelt name): it is logged and, with
    // StrictControlLookup on, thrown, naming the screen, the name and the type.
    template <class T> T *Find(const QString &name) const
    {
        T *control = findChild<T *>(name);
        if (!control)
            ControlNotFound(name, T::staticMetaObject.className());
        return control;
    }
    // The control of that name and type, or null: for controls a screen
    // makes only in some cases.
    template <class T> T *TryFind(const QString &name) const { return findChild<T *>(name); }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FillParent();
    void ControlNotFound(const QString &name, const char *typeName) const;

    bool accessibleTabOrder_ = true;
    bool loaded_ = false;
    TReviewLabel *reviewLabel_ = nullptr;
};

// Creates a screen the way the frame does: constructed, then completed.
template <class T> T *CreateScreen(QWidget *parent)
{
    T *screen = new T(parent);
    screen->Loaded();
    return screen;
}

}  // namespace dulo
