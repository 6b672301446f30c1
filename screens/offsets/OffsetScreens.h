#pragma once
// What every offset, Medicare and family screen shares: the item title set at
// creation, the page the screen was created for (one class may serve two
// pages, told apart by section), the clearing of an item's fields behind the
// "Data exists for this item" question, the income year label tags, and a
// Next that refuses from the answer handler without leaving the screen.
#include "screens/income/ScreenEvents.h"

#include <functional>
#include <initializer_list>

namespace dulo {

class TTextLbl;
class TTaxEdit;

// The offset, Medicare and family screens, with the frame's screen registry.
void RegisterOffsetScreens();

class TQuestionScreen : public TShownScreen {
    Q_OBJECT
public:
    // `title` is the item title shown in the frame; `buttons` a mix of the
    // letters Y (Yes), N (No), X (Next) and P (Prev); Close is always shown.
    TQuestionScreen(QWidget *parent, const QString &name, const QString &title, int helpContext,
                    const char *buttons);

    // The page the frame created the screen for (section × 100 + screen).
    int CreatedPage() const { return createdPage_; }
    int CreatedSection() const { return createdPage_ / 100; }

protected:
    // Registers the answer handler and the leave check. A handler that calls
    // StayOnNext keeps the screen: the check then refuses before running.
    // `passed` runs after a Next press whose leave check let the user go,
    // before the frame stores the bound controls: work that must not happen
    // when the screen stays.
    void Handle(std::function<void(QObject *sender)> answer, std::function<void()> check = {},
                std::function<void()> passed = {});
    // Next without an answer handler (screen + 1) with a leave check.
    void HandleCheckOnly(std::function<void()> check);
    // Keeps the screen after a Next press whose handler refused, as a leave
    // check would; Yes, No and the decide button stay simply by not moving.
    void StayOnNext(QObject *sender);
    // An information box, the focus on the control and the leave refused.
    void Refuse(QWidget *focus, const QString &message);

    // Shows Yes and No on the frame (screens asking a question).
    static void ShowYesNo();
    static bool IsYes(QObject *sender);
    static bool IsNo(QObject *sender);
    static bool IsNext(QObject *sender);

    // The item's fields emptied after the "Data exists for this item"
    // question; false when the user declined (nothing cleared).
    static bool ClearItem(std::initializer_list<int> fields);
    static bool ClearItem(const int *fields, int count);

    // The labels' year tags: 99998 the last and 99999 the current income year;
    // `other` fills the rest.
    static void YearTags(TTextLbl *label, std::function<void(int tag, QString &text)> other = {});

    TTaxEdit *Edit(const char *name) const;

private:
    int createdPage_ = 0;
    bool stay_ = false;
    bool nextPressed_ = false;
    std::function<void()> passed_;
};

// Whether a date text is empty or the blank mask "  /  /    ".
bool BlankDateText(const QString &text);
// The income year's first and last days.
QDate IncomeYearStart();
QDate IncomeYearEnd();
// The address of the agency's web pages for individuals: a setting with a
// built-in default.
QString IndividualsWebAddress();
// The notices on the health insurers' demutualisation.
QString NibNotice();
QString MbfNotice();

}  // namespace dulo
