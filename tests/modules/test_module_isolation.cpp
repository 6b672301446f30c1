// A module keeps its own copy of the store: this binary (the host, with its
// own store) calls the exports of a test library that links dulo_core, the
// way the hand-over does once the return is saved.
#include "platform/ModuleCall.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/SaveOpen.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>

namespace dulo {
namespace {

using test::StoreTest;

bool IsMapped(const QString &path)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(path.toUtf8());
}

TEST_F(StoreTest, AModuleReadsAndWritesOnlyThroughTheFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("return.tax"));
    SetFieldStr(1, QStringLiteral("123456782"));
    SetFieldStr(100, QStringLiteral("FILE"));
    TypedTaxFileNumber = QStringLiteral("123456782");
    ASSERT_TRUE(SaveReturnFile(file));
    SetFieldStr(100, QStringLiteral("HOST"));   // not saved

    const QString path = QStringLiteral(DULO_TEST_MODULE_DIR "/dulo_test_store_module.so");
    QLibrary library(path);
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    auto run = reinterpret_cast<TRunModuleProc>(library.resolve(kCGTRunExport));
    auto release = reinterpret_cast<TFreeDLLResourcesProc>(library.resolve(kFreeDLLResourcesExport));
    auto failedIndex = reinterpret_cast<TGetFailedScreenIndexProc>(library.resolve(kGetFailedScreenIndexExport));
    ASSERT_TRUE(run && release && failedIndex);
    // The store's own routines are not among the library's exports.
    EXPECT_EQ(library.resolve("_ZN4dulo11GetFieldStrEi"), nullptr);

    TShortString name{}, tfn{}, commandLine{};
    ASSERT_TRUE(PackShortString(file.toUtf8(), name));
    ASSERT_TRUE(PackShortString("123456782", tfn));
    ASSERT_TRUE(PackShortString(QByteArray(), commandLine));
    run(reinterpret_cast<intptr_t>(qApp), 0, name.data(), tfn.data(), commandLine.data(), 2050, 0, 0, 800, 575, 0, 0);
    EXPECT_EQ(qApp->property("duloTestModule.readResult").toInt(), kReturnFileRead);
    EXPECT_EQ(qApp->property("duloTestModule.readValue").toString(), "FILE");
    EXPECT_EQ(GetFieldStr(100), "HOST");

    EXPECT_EQ(failedIndex(), 2120);
    EXPECT_EQ(release(), 1);
    EXPECT_EQ(GetFieldStr(100), "HOST");
    EXPECT_TRUE(library.unload());
    EXPECT_FALSE(IsMapped(path));
    qApp->setProperty("duloTestModule.readResult", QVariant());
    qApp->setProperty("duloTestModule.readValue", QVariant());

    ClearAllFields();
    ASSERT_EQ(OpenReturnFile(file), kReturnFileRead);
    EXPECT_EQ(GetFieldStr(100), "LIB");
}

}  // namespace
}  // namespace dulo
