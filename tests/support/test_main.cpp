// Test entry point: widgets render offscreen unless told otherwise, and no
// test ever waits on a real message box.
#include "calc/TaxCalcUnit.h"
#include "prefill/base/PrefillFramework.h"
#include "validation/OXREdit.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <clocale>
#ifdef DULO_TEST_WIDGETS
#include "framework/Child.h"

#include <QApplication>
#else
#include <QCoreApplication>
#endif

int main(int argc, char **argv)
{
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
