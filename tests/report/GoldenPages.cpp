/*
 * Turns each page of a PDF into a PNG through the external pdftoppm tool in a temporary folder and
 * checks those pictures against the recorded ones of the same name, or replaces the recorded ones
 * when the update variable is set. A fault in one page does not stop the others: every page's
 * fault is collected and the faults are joined by "; ".
 */
#include "tests/report/GoldenPages.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace dulo::test {

QString CompareWithGoldenPages(const QString &pdf, const QString &name, const QString &goldenDir)
{
    const QString &kGoldenDir = goldenDir;
    QTemporaryDir dir;
    QProcess process;
    // pdftoppm names its output after the given prefix with a page number, so the filter below
    // picks exactly this call's pages.
    process.start(QStringLiteral("pdftoppm"), {"-r", "50", "-png", pdf, dir.filePath(name)});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("pdftoppm failed");
    // Both lists are sorted by name, so comparing them finds a missing, extra or renamed page as
    // well as a difference in count.
    const QStringList made = QDir(dir.path()).entryList({name + "-*.png"}, QDir::Files, QDir::Name);
    if (qEnvironmentVariableIsSet("DULO_UPDATE_GOLDEN")) {
        // Old pictures are removed first so that a PDF which now has fewer pages leaves no stale
        // ones behind.
        for (const QString &old : QDir(kGoldenDir).entryList({name + "-*.png"}, QDir::Files))
            QFile::remove(kGoldenDir + old);
        QDir().mkpath(kGoldenDir);
        for (const QString &file : made)
            QFile::copy(dir.filePath(file), kGoldenDir + file);
        return {};
    }
    const QStringList golden = QDir(kGoldenDir).entryList({name + "-*.png"}, QDir::Files, QDir::Name);
    if (made != golden)
        return QStringLiteral("pages %1, recorded %2").arg(made.join(' '), golden.join(' '));
    QStringList faults;
    for (const QString &file : made) {
        const QImage actual(dir.filePath(file));
        const QImage expected(kGoldenDir + file);
        if (actual.size() != expected.size()) {
            faults << file + QStringLiteral(": size differs");
            continue;
        }
        qint64 differing = 0;
        for (int y = 0; y < actual.height(); ++y)
            for (int x = 0; x < actual.width(); ++x)
                differing += std::abs(qGray(actual.pixel(x, y)) - qGray(expected.pixel(x, y))) > 48;
        // For example, a 400 by 500 picture allows 200000 * 3 / 1000 = 600 differing pixels.
        const qint64 allowed = qint64(actual.width()) * actual.height() * 3 / 1000;
        if (differing > allowed)
            faults << QStringLiteral("%1: %2 pixels differ (%3 allowed)").arg(file).arg(differing).arg(allowed);
    }
    return faults.join(QStringLiteral("; "));
}

}  // namespace dulo::test
