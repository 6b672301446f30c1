#include "framework/SharedUIRoutines.h"

#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace dulo;

TEST(ComboKeySearch, TypedLettersSelectByPrefixAndRestartWhenNothingMatches)
{
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({QStringLiteral("Apple"), QStringLiteral("Acorn"), QStringLiteral("Banana"), QStringLiteral("Zebra")});
    combo.setCurrentIndex(-1);
    int changes = 0;
    InstallComboKeySearch(&combo, [&] { ++changes; });
    combo.show();
    combo.setFocus();

    QTest::keyClick(combo.lineEdit(), Qt::Key_A);
    EXPECT_EQ(combo.currentIndex(), 0);
    QTest::keyClick(combo.lineEdit(), Qt::Key_C);
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(combo.lineEdit()->selectedText(), QStringLiteral("Ac"));
    // "acz" finds nothing: the search starts again with "z" alone.
    QTest::keyClick(combo.lineEdit(), Qt::Key_Z);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Zebra"));
    EXPECT_EQ(combo.lineEdit()->selectedText(), QStringLiteral("Z"));
    EXPECT_EQ(changes, 3);

    // A single letter that finds nothing selects nothing and empties the box.
    QTest::keyClick(combo.lineEdit(), Qt::Key_Q);   // "zq" fails, then "q" alone
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_TRUE(combo.currentText().isEmpty());

    QTest::keyClick(combo.lineEdit(), Qt::Key_B);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Banana"));
    QTest::keyClick(combo.lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_TRUE(combo.currentText().isEmpty());
    QTest::keyClick(combo.lineEdit(), Qt::Key_A);   // a fresh search after Backspace
    EXPECT_EQ(combo.currentText(), QStringLiteral("Apple"));
}

// Tab, Shift+Tab and Enter are no typed characters: a box left with Tab
// keeps its choice, and the letters typed next go to the next control.
TEST(ComboKeySearch, TabShiftTabAndEnterMoveOnAndKeepTheChoice)
{
    for (const bool editable : {false, true}) {
        QWidget page;
        auto *before = new QLineEdit(&page);
        auto *combo = new QComboBox(&page);
        auto *after = new QLineEdit(&page);
        combo->setEditable(editable);
        combo->addItems({QStringLiteral("Apple"), QStringLiteral("Banana")});
        combo->setCurrentIndex(-1);
        InstallComboKeySearch(combo);
        page.show();
        page.activateWindow();
        (void)QTest::qWaitForWindowActive(&page);
        combo->setFocus(Qt::TabFocusReason);
        QWidget *keys = editable ? static_cast<QWidget *>(combo->lineEdit()) : combo;

        QTest::keyClick(keys, Qt::Key_B);
        ASSERT_EQ(combo->currentText(), QStringLiteral("Banana")) << editable;
        QTest::keyClick(keys, Qt::Key_Return);
        EXPECT_EQ(combo->currentText(), QStringLiteral("Banana")) << editable;
        QTest::keyClick(keys, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), after) << editable;
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Smith"));
        EXPECT_EQ(after->text(), QStringLiteral("Smith")) << editable;
        EXPECT_EQ(combo->currentText(), QStringLiteral("Banana")) << editable;
        QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(QApplication::focusWidget() == combo || combo->isAncestorOf(QApplication::focusWidget())) << editable;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), before) << editable;
        EXPECT_EQ(combo->currentText(), QStringLiteral("Banana")) << editable;
    }
}

TEST(StateCodeKeyPress, OneKeyGivesAStateAndNThenTOrSGivesTheTwoNewOnes)
{
    struct Case {
        const char *keys;
        const char *text;
    };
    const Case cases[] = {
        {"a", "ACT"}, {"w", "WA"}, {"q", "QLD"}, {"v", "VIC"}, {"s", "SA"}, {"t", "TAS"},
        {"n", "NSW"}, {"nt", "NT"}, {"ns", "NSW"}, {"x", ""}, {"vx", "VIC"}, {"ntv", "VIC"},
        // Letters typed in turn spell a state.
        {"wa", "WA"}, {"nsw", "NSW"}, {"qld", "QLD"}, {"tas", "TAS"}, {"vic", "VIC"}, {"act", "ACT"}, {"aw", "WA"},
    };
    for (const Case &c : cases) {
        QLineEdit edit;
        InstallStateCodeKeys(&edit);
        QTest::keyClicks(&edit, QString::fromLatin1(c.keys));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.text)) << c.keys;
    }

    QLineEdit edit;
    InstallStateCodeKeys(&edit);
    QTest::keyClick(&edit, Qt::Key_N);
    EXPECT_EQ(edit.selectedText(), QStringLiteral("N"));
    // With the caret further right an N state does not combine.
    edit.setCursorPosition(3);
    QTest::keyClick(&edit, Qt::Key_T);
    EXPECT_EQ(edit.text(), QStringLiteral("TAS"));
    edit.setText(QStringLiteral("NSW"));
    edit.setCursorPosition(1);
    QTest::keyClick(&edit, Qt::Key_T);
    EXPECT_EQ(edit.text(), QStringLiteral("NT"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_TRUE(edit.text().isEmpty());

    // Any other control is left alone.
    QChar key(u'n');
    QComboBox other;
    StateCodeKeyPress(&other, key);
    EXPECT_EQ(key, QChar(u'n'));
}

TEST(ShellOpenFile, OpensWebAddressesAndDocumentsOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto write = [&](const QString &name, QFileDevice::Permissions extra) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | extra);
        return path;
    };
    const QString pdf = write(QStringLiteral("receipt.pdf"), {});
    const QString script = write(QStringLiteral("update.sh"), QFileDevice::ExeOwner);
    const QString disguised = write(QStringLiteral("update.pdf"), QFileDevice::ExeOwner);
    const QString entry = write(QStringLiteral("launcher.desktop"), {});
    const QString missing = dir.filePath(QStringLiteral("missing.pdf"));
    const QString noFolder = dir.filePath(QStringLiteral("nofolder/missing.pdf"));

    QList<QUrl> opened;
    SetShellOpenerForTesting([&](const QUrl &url) {
        opened << url;
        return true;
    });
    test::ScriptedDialogs dialogs;

    struct Case {
        QString file;
        bool result;
        QString message;
    };
    const QString denied = QStringLiteral("The operating system denied access to the specified file.");
    const QString noApp = QStringLiteral("There is no application associated with the given filename extension.");
    const Case cases[] = {
        {QStringLiteral("https://www.example.org/lodge"), true, QString()},
        {QStringLiteral("http://www.example.org/"), true, QString()},
        {pdf, true, QString()},
        {QUrl::fromLocalFile(pdf).toString(), true, QString()},
        {script, false, denied},
        {disguised, false, denied},
        {entry, false, denied},
        {dir.path(), false, denied},
        {missing, false, QStringLiteral("The specified file \"") + missing + QStringLiteral("\" was not found.")},
        {noFolder, false,
         QStringLiteral("The specified path \"") + dir.filePath(QStringLiteral("nofolder")) + QStringLiteral("\" was not found.")},
        {QStringLiteral("javascript:alert(1)"), false, noApp},
        {QStringLiteral("ftp://example.org/x.pdf"), false, noApp},
    };
    for (const Case &c : cases) {
        dialogs.clear();
        opened.clear();
        EXPECT_EQ(ShellOpenFile(c.file, QStringLiteral("--run"), true), c.result) << qPrintable(c.file);
        EXPECT_EQ(opened.size(), c.result ? 1 : 0) << qPrintable(c.file);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(dialogs.shown().empty()) << qPrintable(c.file);
        } else {
            ASSERT_EQ(dialogs.shown().size(), 1u) << qPrintable(c.file);
            EXPECT_EQ(dialogs.shown()[0].text, c.message);
        }
    }
    // Without the flag a failure is only the result.
    dialogs.clear();
    EXPECT_FALSE(ShellOpenFile(missing, QString(), false));
    EXPECT_TRUE(dialogs.shown().empty());
    // A desktop that cannot open the document.
    SetShellOpenerForTesting([](const QUrl &) { return false; });
    EXPECT_FALSE(ShellOpenFile(pdf, QString(), true));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, noApp);
    SetShellOpenerForTesting({});
}
