#pragma once
// The automatic update's pages: the offer (51), the check and download (50),
// the notice that an update is required (52) and the notice that it was not
// installed (53).
#include "framework/Child.h"

#include <QStringList>
#include <QTime>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace dulo {

class TUpdateManager;
class TTextLbl;

// The edition's file-name prefix and application code by the return kind.
struct TUpdateEdition {
    QString prefix;
    QString applicationCode;
};
TUpdateEdition UpdateEditionOf(int returnKind);
// "https://" + Services\UpdateHost + "/content/downloads/dulo2008".
QString UpdateSiteAddress();

class TWebDownload_50 : public TChildForm {
    Q_OBJECT
public:
    explicit TWebDownload_50(QWidget *parent = nullptr);
    ~TWebDownload_50() override;

    void UpdateMessage(int what, int count);
    void StartCheck();
    void CheckFinished(int count);
    void Leave();
    void ShowProgress(const QString &fileName, qint64 pos, qint64 size);
    double TotalTimeEstimate(qint64 pos, qint64 size) const;
    QString TimeLeftText(qint64 pos, qint64 size) const;
    bool HasManager() const { return manager_ != nullptr; }

    // The start of the file being fetched (set when a download starts).
    QTime StartTime;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormShow();
    void UpdatesAvailable(bool &declined);
    void StatusChanged(const QString &text, int statusCode);
    void PostUpdateMessage(int what, int count);

    std::unique_ptr<TUpdateManager> manager_;
    TTextLbl *tlbDisplayUpdates_ = nullptr;
    QPlainTextEdit *memoStatus_ = nullptr;
    QProgressBar *prgWebUpdates_ = nullptr;
    QPushButton *btnCancelDownload_ = nullptr;
    QLabel *lblWebUpdates_ = nullptr;
    QLabel *lblDownloadtime_ = nullptr;
    QStringList statusList_;
    bool error_ = false;
    QString errorText_;
    bool shown_ = false;
};

// The shape pages 51 to 53 share.
class TUpdateQuestionPage : public TChildForm {
    Q_OBJECT
public:
    TUpdateQuestionPage(QWidget *parent, const QString &name, bool recorded);

protected:
    virtual void NextClick(QObject *sender) = 0;
    void showEvent(QShowEvent *event) override;

private:
    bool recorded_;
};

class TAutoUpdate : public TUpdateQuestionPage {
    Q_OBJECT
public:
    explicit TAutoUpdate(QWidget *parent = nullptr);
    void btnUpdateClick();

protected:
    void NextClick(QObject *sender) override;
};

class TfrmProceedWithPatching : public TUpdateQuestionPage {
    Q_OBJECT
public:
    explicit TfrmProceedWithPatching(QWidget *parent = nullptr);

protected:
    void NextClick(QObject *sender) override;
};

class TfrmCommunicationError : public TUpdateQuestionPage {
    Q_OBJECT
public:
    explicit TfrmCommunicationError(QWidget *parent = nullptr);

protected:
    void NextClick(QObject *sender) override;
};

void RegisterUpdateScreens();

}  // namespace dulo
