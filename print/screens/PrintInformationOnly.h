#pragma once
// "Information-only data" (page 360): downloaded items that cannot be
// written into the return must be previewed or printed once before the
// interview goes on; printing an item marks it as reviewed.
#include "framework/Child.h"

#include <memory>

class QCheckBox;

namespace dulo {

class TPrintedFormsData;

class TPrint_IO : public TChildForm {
    Q_OBJECT
public:
    explicit TPrint_IO(QWidget *parent = nullptr);
    ~TPrint_IO() override;

    // The item box named after a class; null when there is none.
    QCheckBox *GetCheckBoxFromClassName(const QString &className) const;
    void CheckBoxClick(QCheckBox *box);
    void btnAllClick(const QString &sender);
    void btnPrinterClick();
    void btnPreviewClick();
    void UserYesNo(QObject *sender);
    void CheckValid();

    // The reports run and pages started by the last run ("run NAME", "page").
    const QStringList &PrintSteps() const { return steps_; }
    TPrintedFormsData *Data() const { return data_.get(); }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void ChildFormShow();
    void SetItemColour(QCheckBox *box);
    QList<QCheckBox *> Boxes() const;
    void DuloRvSystemPrint();
    void InstallHandlers();

    std::unique_ptr<TPrintedFormsData> data_;
    QStringList steps_;
    bool shown_ = false;
};

}  // namespace dulo
