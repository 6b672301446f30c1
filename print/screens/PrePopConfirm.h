#pragma once
// "Download status" (page 324): every pre-fill item with the outcome of the
// download, its full message, and the preview or print of the downloaded
// data.
#include "framework/Child.h"

#include <memory>

namespace dulo {

class TPrintedFormsData;
class TXGrid;

class TQPrePopConfirmation : public TChildForm {
    Q_OBJECT
public:
    explicit TQPrePopConfirmation(QWidget *parent = nullptr);
    ~TQPrePopConfirmation() override;

    // Fills one grid row: description, status text and rank.
    void SetStatusRow(const QString &description, int row, const QString &message, const QString &status);
    // The number of items the print event prints.
    int CountPrintableItems() const;

    void UserYesNo(QObject *sender);
    void PrePopStatusGridEnterCell(int row);
    void btnPreviewClick();
    void btnPrintSetupClick();
    void AlertsButtonClick();

    const QStringList &PrintSteps() const { return steps_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void DuloRvSystemPrint();

    std::unique_ptr<TPrintedFormsData> data_;
    TXGrid *grid_ = nullptr;
    QStringList steps_;
    bool shown_ = false;
};

// The page after the download status and after "No" on page 326.
int PageAfterDownloadStatus();

}  // namespace dulo
