// Test entry point: widgets render offscreen unless told otherwise, and no
// test ever waits on a real message box. A run with DULO_TEST_XVFB=1 (the
// tests that need a real X display: where focus and activation come from the
// X server, as after a modal box) starts an X server of its own first.
#include "calc/TaxCalcUnit.h"
#include "prefill/base/PrefillFramework.h"
#include "validation/OXREdit.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <clocale>
#ifdef DULO_TEST_WIDGETS
#include "framework/Child.h"
#include "tests/support/RealDisplay.h"

#include <QApplication>
#else
#include <QCoreApplication>
#endif

int main(int argc, char **argv)
{
#ifdef DULO_TEST_WIDGETS
    dulo::test::TRealDisplay display;
    if (qEnvironmentVariable("DULO_TEST_XVFB") == QLatin1String("1") && !display.Start())
        return 1;
#endif
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
#ifdef DULO_TEST_WIDGETS
    QApplication app(argc, argv);
    // A misspelt control name fails the test that looks it up.
    dulo::StrictControlLookup = true;
#else
    QCoreApplication app(argc, argv);
#endif
    // As the program does at start-up: numbers use "." whatever the locale,
    // and the store is handed the routines above it that it runs.
    std::setlocale(LC_NUMERIC, "C");
    dulo::InstallEstimateHooks();
    dulo::InstallEditHooks();
    dulo::InstallPrefillHooks();
    return RUN_ALL_TESTS();
}
