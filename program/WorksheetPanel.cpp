// The worksheet panel of the interview frame: one worksheet of a kind is
// edited at a time in the current-worksheet fields, listed by name in the
// pick list with a line to create a new one.
#include "program/FrameWnd.h"

#include "framework/Child.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "store/AgeAndUtility.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/PartnershipTrustRoutines.h"
#include "store/ReviewRegistrations.h"
#include "prefill/base/WorksheetRollForward.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"
#include "store/Rounding.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QShowEvent>
#include <QListWidget>
#include <QPushButton>

#include <cmath>

#include <algorithm>

namespace dulo {

namespace {

// Fields copied into a worksheet when it is stored; the same fields are
// emptied when a worksheet is loaded, started or closed, so that nothing of
// one worksheet is left in the next.
template <typename F> void ForEachWorksheetField(F f)
{
    for (int n = 710; n <= 750; ++n)
        f(n);
    for (int n = 1100; n <= 1200; ++n)
        f(n);
}

void EmptyField(int n)
{
    if (TFieldCell *c = FieldCell(n)) {
        c->freeContent();
        c->zeroValue();
        c->spare = 0;
        c->type = dtNone;
    }
}

const QStringList kSourceWords = {QStringLiteral("MANUAL"), QStringLiteral("Grentle"), QStringLiteral("ROLLOVER"),
                                  QStringLiteral("PRE-FILL")};

}  // namespace

bool TFrameWnd::WorksheetOpen() const { return CurrentWorksheetType != 0; }

int TFrameWnd::CurrentWorksheetNo() const { return CurrentWorksheetNumber; }

void TFrameWnd::EmptyWorksheetFields() { ForEachWorksheetField(EmptyField); }

void TFrameWnd::LoadWorksheet(int type, int number) { dulo::LoadWorksheet(type, number); }

void TFrameWnd::SaveWorksheet(int type, int number) { dulo::SaveWorksheet(type, number); }

void TFrameWnd::BuildPickList()
{
    if (!WorksheetPickList)
        WorksheetPickList = std::make_unique<QStringList>();
    WorksheetPickList->clear();
    int count = 0;
    TWorksheetList *list = WorksheetList(CurrentWorksheetType);
    if (list)
        for (const auto &rec : *list)
            if (rec && rec->worksheet > count)
                count = rec->worksheet;
    // One pass over the records names every worksheet (the last name record
    // of a worksheet counts), however many there are.
    QStringList names(count);
    if (list)
        for (const auto &rec : *list)
            if (rec && rec->worksheet >= 1 && rec->field == 710 &&
                (rec->cell.type == dtString || rec->cell.type == dtSmallStr))
                names[rec->worksheet - 1] = CellDisplayText(rec->cell);
    *WorksheetPickList = std::move(names);
    WorksheetPickList->append(QStringLiteral("** Create new worksheet **"));
}

void TFrameWnd::LoadWorksheetNumber(int number)
{
    EmptyWorksheetFields();
    if (TWorksheetList *list = WorksheetList(CurrentWorksheetType))
        for (const auto &rec : *list)
            if (rec && rec->worksheet == number)
                if (TFieldCell *target = FieldCell(rec->field))
                    *target = rec->cell.clone();
    if (screen_) {
        LoadFieldsToScreen();
        QShowEvent show;
        QCoreApplication::sendEvent(screen_, &show);
    }
    CurrentWorksheetNumber = number;
}

void TFrameWnd::RefreshPickList()
{
    lstPickList->clear();
    if (screen_) {
        SaveScreenToFields();
        StoreWorksheet();
    }
    WsheetHdrLbl->SetCurrentSection(1);
    BuildPickList();
    lstPickList->addItems(*WorksheetPickList);
    const int row = CurrentWorksheetNumber - 1;
    lstPickList->setCurrentRow(row);
    selectedWorksheet_ = CurrentWorksheetNumber;
    int widest = 0;
    const QFontMetrics metrics(lstPickList->font());
    for (const QString &line : *WorksheetPickList)
        widest = std::max(widest, metrics.horizontalAdvance(QStringLiteral("  ") + line + QStringLiteral("  ")));
    lstPickList->setMinimumWidth(0);
    Q_UNUSED(widest);
}

void TFrameWnd::OpenWorksheetList(int type)
{
    CurrentWorksheetType = type;
    // Placed lower for most lists, and then shorter: the list and its Delete
    // button stay within the panel.
    const int top = type == 799 ? 2 : 100;
    ActionPanel->setGeometry(ActionPanel->x(), top, ActionPanel->width(),
                             std::min(ActionPanel->height(), ControlPanel->height() - top - 4));
    EmptyWorksheetFields();
    TFieldCell *cell = FieldCell(kWorksheetListBase + type);
    if (cell && !(cell->type == dtWorksheet && cell->worksheets)) {
        ResetFieldCell(kWorksheetListBase + type, dtWorksheet);
        cell->type = dtWorksheet;
        cell->worksheets = std::make_unique<TWorksheetList>();
    }
    CurrentWorksheetNumber = 0;
    BuildPickList();
    // The list opens on a new worksheet, or on the last one when the list
    // holds as many as a return can keep.
    LoadWorksheetNumber(std::min(int(WorksheetPickList->size()), kMaxWorksheetNumber));
    RefreshPickList();
}

void TFrameWnd::OpenWorksheet(int type, int number)
{
    CurrentWorksheetType = type;
    EmptyWorksheetFields();
    TFieldCell *cell = FieldCell(kWorksheetListBase + type);
    if (cell && !(cell->type == dtWorksheet && cell->worksheets)) {
        ResetFieldCell(kWorksheetListBase + type, dtWorksheet);
        cell->type = dtWorksheet;
        cell->worksheets = std::make_unique<TWorksheetList>();
    }
    CurrentWorksheetNumber = 0;
    BuildPickList();
    LoadWorksheetNumber(number);
    RefreshPickList();
}

bool TFrameWnd::WorksheetIsEmpty() const
{
    if (InterviewPosition.section == 3 && FieldChecked(2369))
        return FieldIsEmpty(739);
    if (!screen_)
        return true;
    const bool onPrefillList = InterviewPosition.section == 3 && InterviewPosition.screen == 2;
    const bool sourceIn739 = kSourceWords.contains(GetFieldStr(739));
    for (TTaxEdit *edit : screen_->findChildren<TTaxEdit *>()) {
        const QString text = edit->text();
        if (text.trimmed().isEmpty() || text == QLatin1String("  /  /    "))
            continue;
        if (onPrefillList && kSourceWords.contains(text) && !sourceIn739)
            continue;
        return false;
    }
    return true;
}

void TFrameWnd::StoreWorksheet()
{
    TWorksheetList *list = WorksheetList(CurrentWorksheetType);
    const int number = CurrentWorksheetNumber;
    // A number the 16-bit record cannot hold is never stored (it would wrap
    // to another worksheet's).
    if (!list || number > kMaxWorksheetNumber)
        return;
    size_t insertAt = list->size();
    bool found = false;
    for (size_t i = 0; i < list->size();) {
        if ((*list)[i] && (*list)[i]->worksheet == number) {
            if (!found) {
                insertAt = i;
                found = true;
            }
            list->erase(list->begin() + long(i));
        } else {
            ++i;
        }
    }
    if (WorksheetIsEmpty()) {
        for (auto &rec : *list)
            if (rec && rec->worksheet > number)
                --rec->worksheet;
        return;
    }
    SaveScreenToFields();
    if (GetFieldText(710).isEmpty())
        SetFieldStr(710, QStringLiteral("Worksheet No.") + QString::number(number));
    ForEachWorksheetField([&](int n) {
        if (GetFieldText(n).isEmpty())
            return;
        auto rec = std::make_unique<TWorksheetRecord>();
        rec->worksheet = static_cast<uint16_t>(number);
        rec->field = n;
        rec->cell = FieldCell(n)->clone();
        list->insert(list->begin() + long(insertAt++), std::move(rec));
    });
    erase_if(*list, [](const auto &r) { return !r; });
}

void TFrameWnd::StartNewWorksheet()
{
    EmptyWorksheetFields();
    if (screen_)
        LoadFieldsToScreen();
    CurrentWorksheetNumber = WorksheetPickList ? int(WorksheetPickList->size()) : 0;
}

bool TFrameWnd::DeleteWorksheet(int number)
{
    if (TWorksheetList *list = WorksheetList(CurrentWorksheetType)) {
        erase_if(*list, [number](const auto &r) { return !r || r->worksheet == number; });
        for (auto &rec : *list)
            if (rec->worksheet > number)
                --rec->worksheet;
    }
    return true;
}

void TFrameWnd::CloseWorksheet()
{
    const int type = CurrentWorksheetType;
    try {
        StoreWorksheet();
        EmptyWorksheetFields();
        if ((type >= 1 && type <= 22) || (type >= 180 && type <= 199) || (type >= 450 && type <= 470) || type == 799 ||
            type == 1486)
            WorksheetTotals(type);
    } catch (...) {
        ActionPanel->hide();
        WorksheetPickList.reset();
        CurrentWorksheetType = CurrentWorksheetNumber = 0;
        throw;
    }
    ActionPanel->hide();
    WorksheetPickList.reset();
    CurrentWorksheetType = CurrentWorksheetNumber = 0;
}

void TFrameWnd::lstPickListClick(int row)
{
    if (screen_ && !CanLeaveScreen()) {
        lstPickList->setCurrentRow(selectedWorksheet_ - 1);
        return;
    }
    if (row + 1 > kMaxWorksheetNumber) {
        lstPickList->setCurrentRow(selectedWorksheet_ - 1);
        static_assert(kMaxWorksheetNumber == 65535, "the message names the limit");
        AppMessageDlg(QStringLiteral("No new worksheet can be added here: a return keeps at most 65,535 worksheets "
                                     "of one kind, and this list holds that many."),
                      mtWarning, mbOKOnly);
        return;
    }
    if (screen_) {
        SaveScreenToFields();
        StoreWorksheet();
    }
    BuildPickList();
    LoadWorksheetNumber(row + 1);
    RefreshPickList();
    if (screen_)
        screen_->setFocus();
}

void TFrameWnd::btnRemoveClick()
{
    if (screen_) {
        SaveScreenToFields();
        StoreWorksheet();
    }
    if (AppMessageDlg(QStringLiteral("Are you sure you want to delete the selected worksheet?"), mtCustom, mbYesNo) !=
        mrYes)
        return;
    DeletingWorksheet = true;
    const int n = lstPickList->currentRow() + 1;
    const QString name = lstPickList->currentItem() ? lstPickList->currentItem()->text() : QString();
    const int type = CurrentWorksheetType;
    if (type == 4) {
        SaveWorksheet(4, n);
        dulo::LoadWorksheet(4, n);
        // The rental property's depreciation worksheets are of the type its
        // field 744 names; a value that is no worksheet type names none.
        const int depreciationType = ClampedInteger<int>(std::truncl(GetFieldVal(744, false)));
        const bool validType = depreciationType > 0 && IsValidFieldNumber(kWorksheetListBase + depreciationType);
        CurrentWorksheetType = 4;
        if (validType &&
            AppMessageDlg(QStringLiteral("Depreciation worksheets may exist for this rental property. Are you sure you want "
                                         "to delete the selected worksheet?"),
                          mtCustom, mbYesNo) != mrYes) {
            OpenWorksheet(4, n);
            DeletingWorksheet = false;
            return;
        }
        // The review mark the roll-over left on the last property it carried.
        if (validType && !RolledOverPropertyKey.isEmpty())
            ClearLookupRequiresSave(RolledOverPropertyKey);
        LoadWorksheetNumber(n);
        StartNewWorksheet();
        CurrentWorksheetNumber = n;
        SaveWorksheet(4, n);
        if (validType)
            ClearField(kWorksheetListBase + depreciationType);
        OpenWorksheet(4, n);
    }
    DeleteWorksheet(n);
    switch (type) {
    case 12:
        for (int f : {1345, 370, 1346, 371})
            SetFieldVal(f, 0);
        break;
    case 799:
        RemoveAdditionalInfoEntry(name);
        ManagedFundsWorksheetTotals();
        break;
    case 1675:
        if (QStringList *lines = GetFieldLst(408)) {
            const int first = (n - 1) * 5;
            if (first < lines->size())
                lines->erase(lines->begin() + first, lines->begin() + std::min<int>(first + 5, int(lines->size())));
        }
        break;
    default:
        break;
    }
    if (WorksheetListEmpty(11) && WorksheetListEmpty(12))
        SetBusinessIncomeFields(0, 0, 0, 0);
    BuildPickList();
    int selected = n;
    if (selected > int(WorksheetPickList->size()))
        selected = int(WorksheetPickList->size());
    LoadWorksheetNumber(selected);
    lstPickList->clear();
    lstPickList->addItems(*WorksheetPickList);
    lstPickList->setCurrentRow(selected - 1);
    selectedWorksheet_ = selected;
    DeletingWorksheet = false;
}

}  // namespace dulo
