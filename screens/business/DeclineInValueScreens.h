#pragma once
// The decline-in-value worksheet of one depreciating asset, the indexation
// of further costs of an old asset and the totals of all assets of a kind.
// The same three screens serve the work-related expenses item (type 10),
// business (11 and 12) and each rental property (180 to 199).
#include "screens/income/ScreenEvents.h"

#include <QString>

class QAbstractButton;
class QComboBox;
class QLabel;

namespace dulo {

class TTaxEdit;
class TTextLbl;
class TXGrid;
struct TAssetEntries;

// The shown rental property's depreciation review key, "Q20|2403|" +
// address line 1 + "|depr"; empty while no property with an address is
// shown. The rental property schedule keeps it; a rental asset's imported
// data is marked under this key + "|" + the asset's description.
extern QString PropertyDepreciationReviewKey;

// The three screens work on the worksheet type in the frame's
// CallerWorksheetType.
// The asset worksheet page of a type (4003, 1751 or 2404; 0 for none).
int AssetWorksheetPage(int type);
// Remembers the type and moves to its asset worksheet page.
void MoveToAssetWorksheets(int type, QObject *sender);

// Pages 1751, 2404 and 4003.
class TQdpr_02 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQdpr_02(QWidget *parent = nullptr);
    ~TQdpr_02() override;

    TTextLbl *TQdpr_02_ReviewLabel = nullptr;
    TTextLbl *TitleLbl = nullptr;
    TTextLbl *CgtNoteLbl = nullptr;
    QComboBox *AssetTypeComboBox = nullptr;
    QLabel *VisionNotice = nullptr;

    // The update of the boxes after an entry (public for the tests).
    void UpdateAssetControls();

protected:
    void FormShow() override;

private:
    TTaxEdit *Box(const char *name) const;
    QAbstractButton *Tick(const char *name) const;
    TAssetEntries Entries() const;
    void HideWorksheetStaticCaptions();
    QString typeAhead_;  // the asset-type list's type-ahead text
    void HighlightRequiredAssetFields();
    void CalcDeclineInValue();
    void ValidateAsset();
    void AssetWorksheetNext(QObject *sender);
    void CheckFailed(QWidget *focus, const QString &message);
    void EnterOrExit();
    void Pair(const char *yes, const char *no, bool enabled);

    bool messageShown_ = false;
    bool destroying_ = false;
    QString lifeOnEnter_;
    int type_ = 0;
};

// Pages 1752, 2405 and 4004.
class TQdpr_02d : public TShownScreen {
    Q_OBJECT
public:
    explicit TQdpr_02d(QWidget *parent = nullptr);

    TXGrid *XGrid1 = nullptr;
    TTextLbl *BodyLbl = nullptr;
    TTextLbl *ResultLbl = nullptr;

protected:
    void FormShow() override;

private:
    void FillCostForDepreciationRow();
    void IndexFurtherCosts();
    int type_ = 0;
};

// Pages 1753, 2406 and 4005.
class TQdpr_03 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQdpr_03(QWidget *parent = nullptr);

    TTextLbl *SummaryLbl = nullptr;
    TTextLbl *QuestionLbl = nullptr;

protected:
    void FormShow() override;

private:
    void DepreciationTotalsAnswer(QObject *sender);
    int type_ = 0;
};

}  // namespace dulo
