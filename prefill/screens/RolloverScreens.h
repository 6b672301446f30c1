#pragma once
// The roll-over pages of section 0 (11 to 17): the offer to start this year's
// return from last year's saved return, finding or browsing for that file,
// the run itself, its outcome and the tax file number mismatch.
#include "framework/Child.h"
#include "platform/BoundedFile.h"

#include <functional>

class QLineEdit;
class QPushButton;

namespace dulo {

class TMyStringGrid;

// Chooses an existing file to open: caption, starting folder and the name
// patterns (matched without regard to case); empty when cancelled. Tests
// replace it.
extern std::function<QString(const QString &caption, const QString &folder, const QString &patterns)> ChooseFileToOpen;

// The shape the roll-over and import pages share: help context 999, the
// frame's help button hidden, a show handler run once the frame has filled
// the screen, and the answers through the frame's handler.
class TRolloverPage : public TChildForm {
    Q_OBJECT
public:
    explicit TRolloverPage(QWidget *parent, const QString &name, const QString &caption);

protected:
    virtual void FormShow() {}
    virtual void Answer(QObject *sender) { (void)sender; }
    void showEvent(QShowEvent *event) override;
    // Moves to a page; Yes, No and the screen's own buttons post the show.
    static void MoveTo(int page, QObject *sender = nullptr);
    static bool IsYes(QObject *sender);
    static bool IsNo(QObject *sender);
    static bool IsNext(QObject *sender);
    // Leaves the page out of the interview history.
    static void NotInHistory();
    // Refuses leaving once (the validate callback clears the frame's flag).
    void StayOnce() { stay_ = true; }
    QPushButton *AddButton(const QString &name, const QRect &bounds, const QString &caption, std::function<void()> onClick);

private:
    bool shown_ = false;
    bool stay_ = false;
};

// The list of candidate files in a list field shown in a one-column grid
// under a title row; the column widens for long paths.
class TFileSelectPage : public TRolloverPage {
    Q_OBJECT
public:
    TFileSelectPage(QWidget *parent, const QString &name, const QString &caption, int listField, int columnWidth,
                    const QString &title);
    TMyStringGrid *FileGrid() const { return grid_; }
    // The selected row's file; empty when none is selected.
    QString SelectedFile() const;

protected:
    void FormShow() override;

private:
    int listField_;
    int columnWidth_;
    TMyStringGrid *grid_;
};

class TRollover01 : public TRolloverPage {
    Q_OBJECT
public:
    explicit TRollover01(QWidget *parent = nullptr);
    // Last year's saved returns in the folders last year's program used.
    static QStringList FindLastYearFiles();

protected:
    void FormShow() override;
    void Answer(QObject *sender) override;
};

class TRollover02 : public TRolloverPage {
    Q_OBJECT
public:
    explicit TRollover02(QWidget *parent = nullptr);
    void btnBrowseClick();
    void btnCancelClick();

protected:
    void FormShow() override;
};

class TRollover04 : public TFileSelectPage {
    Q_OBJECT
public:
    explicit TRollover04(QWidget *parent = nullptr);
    void btnRollOverCancelClick();
    bool CheckSelection();

protected:
    void Answer(QObject *sender) override;
};

class TRollover05 : public TRolloverPage {
    Q_OBJECT
public:
    explicit TRollover05(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    void Answer(QObject *sender) override;
};

class TRollover06 : public TRolloverPage {
    Q_OBJECT
public:
    explicit TRollover06(QWidget *parent = nullptr);

protected:
    void Answer(QObject *sender) override;
};

class TRollover07 : public TRolloverPage {
    Q_OBJECT
public:
    explicit TRollover07(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    void Answer(QObject *sender) override;
};

class TRollover08 : public TRolloverPage {
    Q_OBJECT
public:
    explicit TRollover08(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    void Answer(QObject *sender) override;
};

// Shared by the roll-over and import browse buttons: copies the picked file
// into the program's own data folder (made when missing, mode 0700; the copy
// 0600) and answers the copy's path, empty when it could not be copied (the
// messages are shown). Only a regular file of at most `cap` bytes is copied,
// checked before anything is written; a FIFO never blocks the program. A
// refusal calls the file what `kind` says.
QString CopyPickedFile(const QString &picked, const QString &folderName, const QString &failure, qint64 cap,
                       TBoundedFileKind kind);

void RegisterRolloverScreens();

}  // namespace dulo
