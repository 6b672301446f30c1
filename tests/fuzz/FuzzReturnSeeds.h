#pragma once
// Saved returns for the return file entries' seeds: a return with a value of
// every kind of cell, and the earlier-framing fixture of the store tests.
#include "store/Cipher.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/SaveOpen.h"
#include "store/Worksheets.h"
#include "tests/fuzz/FuzzSeeds.h"

#include <QStringList>

namespace dulo::fuzz {

inline const QString &SeedPassPhrase()
{
    static const QString phrase = QStringLiteral("123456782");
    return phrase;
}

// The plain content of a return of `year` holding every kind of cell (the
// store is emptied again afterwards). `gridRows` more cells in the grid of
// field 401 make a large valid return (megabytes), so that the fuzzer also
// starts from the sizes where reading cost and limits matter.
inline QByteArray SeedReturnPlain(int year, int gridRows = 0)
{
    ClearAllFields();
    SetFieldStr(1, SeedPassPhrase());
    SetFieldStr(2281, QStringLiteral("dulo"));
    SetFieldStr(2036, QStringLiteral("1.0.0.1"));
    SetFieldVal(45, 1234.5L);
    SetFieldVal(86, 450.55L);
    SetFieldStr(6, QStringLiteral("A seed return"));
    SetFieldChecked(9);
    QStringList grid{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                     QStringLiteral("e")};
    for (int row = 0; row < gridRows; ++row)
        grid << QStringLiteral("Row %1 of a large return").arg(row);
    SetFieldLst(401, grid);
    SetFieldLst(449, QStringList{QStringLiteral("r1"), QStringLiteral("1"), QStringLiteral("r2"), QStringLiteral("2")});
    LoadWorksheet(4, 1);
    SetFieldStr(710, QStringLiteral("A rental"));
    SaveWorksheet(4, 1);
    InterviewHistory = {101, 203, 503};
    InterviewPosition.section = 5;
    InterviewPosition.screen = 3;
    const int before = ReturnFileWriterYear;
    ReturnFileWriterYear = year;
    const QByteArray plain = TDuloFile::BuildPlainData();
    ReturnFileWriterYear = before;
    ClearAllFields();
    InterviewHistory.clear();
    return plain;
}

// Cells enough for a plain content of some megabytes.
constexpr int kLargeSeedGridRows = 60000;   // cells

// The plain content of the store tests' file in the earlier framing.
inline QByteArray EarlierFixturePlain()
{
    const QByteArray file = TestFile(QStringLiteral("store/data/return_earlier_framing.tax"));
    if (file.isEmpty())
        return {};
    return TripleDESCBC(file, DeriveFileKey(SeedPassPhrase(), EarlierFileSalt()), false);
}

}  // namespace dulo::fuzz
