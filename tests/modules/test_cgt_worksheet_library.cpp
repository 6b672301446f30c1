// The worked-out worksheet of an asset through the built capital gains
// module library: a return file holding a registered share, the module run
// at 2016 by a bare host, its worksheet view pictured, and the results read
// back from the file the release writes.
#include "platform/ModuleCall.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/SaveOpen.h"
#include "store/Worksheets.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QFontInfo>
#include <QLibrary>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace dulo {
namespace {

const QString kBuiltCgtModule = QStringLiteral(duloCGT2008_FILE);

QWidget *WorksheetModuleWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (QByteArray(w->metaObject()->className()) == "dulo::shell::TMainForm" && w->isVisible())
            return w;
    return nullptr;
}

class CGTWorksheetLibrary : public test::StoreTest {};

TEST_F(CGTWorksheetLibrary, TheWorkedAssetOn2016)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("return.tax"));
    SetFieldStr(1, QStringLiteral("123 456 782"));
    TypedTaxFileNumber = GetFieldStr(1);
    InterviewHistory = {2001, 2120, 2122};
    SetFieldStr(710, "Bhp Shares");
    SetFieldStr(714, "SA");
    SetFieldStr(726, "10/10/1995");
    SetFieldLst(737, QStringList{"1 \u2013 Purchase/Acquisition cost", "10/10/1995", "10/10/1995", "Purchase", "5000",
                                 "", "", ""});
    SetFieldStr(739, "01/08/2007");
    SetFieldVal(742, 9000);
    // The share's worksheet list, as the module's frame makes it.
    ResetFieldCell(kWorksheetListBase + 451, dtWorksheet);
    FieldCell(kWorksheetListBase + 451)->worksheets = std::make_unique<TWorksheetList>();
    SaveWorksheet(451, 1);
    ASSERT_TRUE(WorksheetListNotEmpty(451));
    ASSERT_TRUE(SaveReturnFile(file));

    QLibrary library(kBuiltCgtModule);
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    auto run = reinterpret_cast<TRunModuleProc>(library.resolve(kCGTRunExport));
    auto release = reinterpret_cast<TFreeDLLResourcesProc>(library.resolve(kFreeDLLResourcesExport));
    ASSERT_TRUE(run && release);
    TShortString name{}, number{}, commandLine{};
    ASSERT_TRUE(PackShortString(file.toUtf8(), name));
    ASSERT_TRUE(PackShortString("123 456 782", number));
    ASSERT_TRUE(PackShortString("dulo", commandLine));
    QObject host;
    run(reinterpret_cast<intptr_t>(qApp), reinterpret_cast<intptr_t>(&host), name.data(), number.data(),
        commandLine.data(), 2016, 40, 30, 800, 575, 0, 0);
    QWidget *window = WorksheetModuleWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    // The worksheet view, pictured with its fonts resolved.
    auto *worksheetView = window->findChild<QRadioButton *>(QStringLiteral("CalculationSelectorRadioGroup2"));
    ASSERT_TRUE(worksheetView);
    worksheetView->click();
    QWidget *grid = window->findChild<QWidget *>(QStringLiteral("CGTWorksheetXGrid"));
    ASSERT_TRUE(grid && grid->isVisible());
    EXPECT_EQ(QFontInfo(grid->font()).family(), QFontInfo(QFont(QStringLiteral("Arial"))).family());
    QApplication::processEvents();
    const QImage picture = window->grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 5)
        for (int x = 0; x < picture.width(); x += 5)
            colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 4);
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + QStringLiteral("/cgt_worksheet_2016.png")));

    // Next leaves 2016 (the module ends at the page it has no screen for) and
    // the release writes the file.
    window->findChild<QPushButton *>(QStringLiteral("BtnNext"))->click();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(release(), 1);
    EXPECT_TRUE(library.unload());

    ClearAllFields();
    TypedTaxFileNumber = QStringLiteral("123456782");
    ASSERT_EQ(OpenReturnFile(file), kReturnFileRead);
    LoadWorksheet(451, 1);
    EXPECT_EQ(GetFieldVal(1132, false), 3795);
    EXPECT_EQ(GetFieldVal(1135, false), 4000);
    EXPECT_EQ(GetFieldVal(1107, false), 5205);
    EXPECT_EQ(GetFieldStr(1142),
              "This gain may qualify for a small business concession. You will be asked about this later in the "
              "interview.");
}

}  // namespace
}  // namespace dulo
