// The module's copy of the field store, with the switches its run export sets.
#include "modules/shell/ModuleFields.h"
#include "store/Cipher.h"
#include "store/DuloFields.h"
#include "store/LodgedLock.h"
#include "store/ProgramState.h"
#include "store/SaveOpen.h"
#include "store/Worksheets.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace dulo {
namespace {

class ModuleStoreTest : public test::StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        ModuleDisplayTexts = true;
        ClearInterviewTablesWithFields = false;
        MigrateEarlierLodgedMarker = false;
        ClearSTSReviewOnOpen = false;
    }
    void TearDown() override
    {
        ClearSTSReviewOnOpen = true;
        TypedTaxFileNumber.clear();
        ModuleDisplayTexts = false;
        ClearInterviewTablesWithFields = true;
        MigrateEarlierLodgedMarker = true;
        StoreTest::TearDown();
    }
};

TEST_F(ModuleStoreTest, CheckBoxesUncheckTheirPartnerAndMarkTheChange)
{
    struct Case { const char *name; int checkedBefore; int set; int partner; bool changed; };
    const Case cases[] = {
        {"9 then 10", 9, 10, 9, true},
        {"142 then 143", 142, 143, 142, true},
        {"133 then 132", 133, 132, 133, true},
        {"17 then 18", 17, 18, 17, true},
        {"10 again", 10, 10, 9, false},
        {"unpaired", 0, 300, 0, false},
    };
    for (const Case &c : cases) {
        ClearAllFields();
        if (c.checkedBefore)
            SetFieldChecked(c.checkedBefore);
        DataChanged = false;
        SetFieldChecked(c.set);
        EXPECT_TRUE(FieldChecked(c.set)) << c.name;
        if (c.partner) {
            EXPECT_FALSE(FieldChecked(c.partner)) << c.name;
        }
        EXPECT_EQ(DataChanged, c.changed) << c.name;
    }
}

TEST_F(ModuleStoreTest, DisplayTextsAndMarkers)
{
    SetFieldStr(300, QStringLiteral("same"));
    DataChanged = false;
    SetFieldStr(300, QStringLiteral("same"));
    EXPECT_FALSE(DataChanged);

    SetFieldLst(399, QStringList{QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(GetFieldText(399), "a");
    SetFieldLst(398, QStringList{});
    EXPECT_EQ(GetFieldText(398), "");

    struct Case { long double value; const char *text; bool marker; };
    const Case cases[] = {
        {0.0011L, "", true}, {0.0049L, "", true}, {0.001L, "0", false}, {0.005L, "0", false}, {1234.0L, "1234", false},
    };
    for (const Case &c : cases) {
        SetFieldVal(500, c.value);
        EXPECT_EQ(GetFieldText(500), QLatin1String(c.text)) << double(c.value);
        EXPECT_EQ(shell::FieldHoldsNoValueMarker(500), c.marker) << double(c.value);
    }
}

TEST_F(ModuleStoreTest, WrongTypesAreIgnoredSilently)
{
    test::ScriptedDialogs dialogs;
    SetFieldStr(300, QStringLiteral("text"));
    SetFieldVal(300, 5);
    SetFieldChecked(300);
    EXPECT_EQ(GetFieldStr(300), "text");
    EXPECT_FALSE(FieldChecked(300));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ModuleStoreTest, LodgedNeedsTheThreeFieldsAndTheMarker)
{
    struct Case { const char *name; std::function<void()> set; bool lodged; };
    const Case cases[] = {
        {"all", [] {}, true},
        {"without 1490", [] { ClearField(1490); }, false},
        {"without the marker", [] { ClearField(1453); }, false},
        // An earlier version's marker in 1491 is not moved by the module.
        {"marker in 1491 only", [] { ClearField(1453); SetFieldStr(1491, QStringLiteral("999999999")); }, false},
    };
    for (const Case &c : cases) {
        ClearAllFields();
        for (int n : {1478, 1479, 1490})
            SetFieldStr(n, QStringLiteral("x"));
        SetLodgedMarker();
        c.set();
        EXPECT_EQ(FileIsLodged(), c.lodged) << c.name;
    }
    EXPECT_EQ(GetFieldStr(1491), "999999999");
}

TEST_F(ModuleStoreTest, ClearingAllFieldsLeavesTheInterviewTables)
{
    D1ScreenFlags.fill(true);
    SetFieldStr(300, QStringLiteral("x"));
    ClearAllFields();
    EXPECT_TRUE(D1ScreenFlags[0]);
    EXPECT_EQ(GetFieldStr(300), "");
    D1ScreenFlags.fill(false);
}

QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The deciphered records of a saved file (each save enciphers afresh).
QByteArray Records(const QString &path)
{
    const TFileFraming framing = ReadFileFraming(Bytes(path));
    QByteArray plain;
    if (!TripleDESCBCDecipherChecked(framing.stream, DeriveFileKey(QStringLiteral("123456782"), framing.salt), plain))
        return QByteArray();
    return plain;
}

// The module reads and writes the program's file: read and written back
// unchanged, the file holds the same records in the same order (the notes,
// the worksheets, the history among them); the file before a save stays
// beside it as ".BAK".
TEST_F(ModuleStoreTest, AnUnchangedRoundTripKeepsTheFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("return.tax"));
    const QString backup = dir.filePath(QStringLiteral("return.BAK"));
    SetFieldStr(1, QStringLiteral("123 456 782"));
    SetFieldStr(2, QStringLiteral("Citizen"));
    SetFieldVal(174, 1234.5);
    SetFieldVal(983, 0.0011);
    SetFieldChecked(9);
    SetFieldLst(399, QStringList{QStringLiteral("first note"), QStringLiteral("second")});
    SetFieldStr(2126, QStringLiteral("SA"));
    for (int n = 1; n <= 3; ++n) {
        SetFieldStr(710, QStringLiteral("Asset %1").arg(n));
        SetFieldVal(711, 100 * n);
        SetFieldChecked(720);
        SaveWorksheet(451, n);
    }
    InterviewHistory = {2001, 2120, 2122, 2126};
    InterviewPosition = {21, 26};
    ASSERT_TRUE(SaveReturnFile(file));
    const QByteArray written = Bytes(file);
    const QByteArray records = Records(file);
    ASSERT_FALSE(records.isEmpty());

    // Read with the typed number (blanks and all), then written back.
    ClearAllFields();
    InterviewHistory.clear();
    TypedTaxFileNumber = QStringLiteral("123 456 782");
    ReturnLoaded = false;
    ASSERT_EQ(OpenReturnFile(file), kReturnFileRead);
    EXPECT_EQ(*GetFieldLst(399), (QStringList{QStringLiteral("first note"), QStringLiteral("second")}));
    EXPECT_EQ(InterviewHistory, (QList<int32_t>{2001, 2120, 2122, 2126}));
    ASSERT_TRUE(SaveReturnFile(file));
    EXPECT_EQ(Records(file), records);
    EXPECT_EQ(Bytes(backup), written);
    const QByteArray second = Bytes(file);

    // A changed store: the file before the save is the backup.
    SetFieldStr(2, QStringLiteral("Other"));
    ASSERT_TRUE(SaveReturnFile(file));
    EXPECT_NE(Records(file), records);
    EXPECT_EQ(Bytes(backup), second);
}

}  // namespace
}  // namespace dulo
