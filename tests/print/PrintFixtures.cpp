/*
 * Builds and checks the inputs and outputs of the print tests. DumpTree flattens a data tree into
 * one text line per field by recursing through sections and collection rows. LoadReturnFixture,
 * StoreFixtureDownloads and RecordDownloadDates fill the store and the screen configuration from
 * files under the test source directory, with FixtureText as their common reader. CompareGolden
 * compares a produced text with a golden file line by line, or rewrites that file when the
 * environment asks for it.
 */
#include "tests/print/PrintFixtures.h"

#include "store/DuloFields.h"
#include "store/ScreenConfig.h"
#include "store/Worksheets.h"
#include "tests/store/RecalcFixture.h"

#include <QDomElement>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace dulo::test {

namespace {

// Date fields print their stored number through FormatGeneralFloat rather than their AsText form.
// Null-ness is written separately, so a null field and one holding empty text give different
// lines.
QString FieldLine(const QString &path, const TDuloField &field)
{
    QString value;
    if (const auto *date = dynamic_cast<const TDuloDateTimeField *>(&field))
        value = FormatGeneralFloat(date->Value());
    else
        value = field.AsText();
    return path + QLatin1Char('|') + (field.IsNull() ? u"null"_s : u"set"_s) + QLatin1Char('|') + field.OXRTag() +
           QLatin1Char('|') + value;
}

void DumpInto(const TDuloObject &object, const QString &path, QStringList &lines)
{
    // The top object has an empty path, so its properties appear without a leading dot, as "Name",
    // and below a section as "Section.Name".
    const QString prefix = path.isEmpty() ? QString() : path + QLatin1Char('.');
    const TClassInfo &cls = object.ClassType();
    for (int i = 0; i < cls.PropertyCount(); ++i) {
        const TPersistent *p = object.GetObjectProp(i);
        const QString name = prefix + cls.properties[size_t(i)].name;
        // Properties that are neither fields nor objects are skipped and leave no line.
        if (const auto *field = dynamic_cast<const TDuloField *>(p))
            lines << FieldLine(name, *field);
        else if (const auto *sub = dynamic_cast<const TDuloObject *>(p))
            DumpInto(*sub, name, lines);
    }
    // A collection's row count line follows its own properties. Each row then recurses with "[r]"
    // appended directly to the path, for example "Items[0].Amount".
    if (const auto *collection = dynamic_cast<const TDuloCollection *>(&object)) {
        lines << path + u"|rows|"_s + QString::number(collection->Count());
        for (int r = 0; r < collection->Count(); ++r)
            DumpInto(*collection->Items(r), path + u"["_s + QString::number(r) + u"]"_s, lines);
    }
}

// The download fields of the pre-fill items.
const int kDownloadFields[] = {2392, 2394, 2396, 2397, 2398, 2399, 2400, 2401, 2402,
                               2403, 2404, 2405, 2406, 2432, 2434, 2437, 2438, 2439, 2440};

}  // namespace

QStringList DumpTree(const TDuloObject &object, const QString &path)
{
    QStringList lines;
    DumpInto(object, path, lines);
    return lines;
}

QString FixtureText(const QString &name)
{
    // DULO_TEST_SOURCE_DIR is joined to the directory text by string literal concatenation.
    QFile file(QStringLiteral(DULO_TEST_SOURCE_DIR "/print/fixtures/") + name);
    // A missing or unreadable fixture yields empty text rather than a test failure.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void LoadReturnFixture(const QString &name)
{
    const QString text = FixtureText(name);
    QStringList plain;
    QStringList rows;
    for (const QString &line : text.split(u'\n'))
        (line.startsWith(u"wsrow "_s) ? rows : plain) << line;
    LoadFixtureInputs(plain.join(u'\n'));
    for (const QString &line : rows) {
        // wsrow T/N F | cells
        const qsizetype bar = line.indexOf(u'|');
        // Example: "wsrow 5/2 40 | a | b" gives head ["5/2","40"], so type 5, number 2, field 40,
        // and the trimmed cells ["a","b"]. simplified() collapses the blanks around the parts.
        const QStringList head = line.mid(6, bar - 6).simplified().split(u' ');
        const QStringList id = head.value(0).split(u'/');
        const int type = id.value(0).toInt();
        const int number = id.value(1).toInt();
        const int field = head.value(1).toInt();
        QStringList cells = line.mid(bar + 1).split(u'|');
        for (QString &c : cells)
            c = c.trimmed();
        LoadWorksheet(type, number);
        // Cells are appended to whatever the list field already holds, so several wsrow lines for
        // one field build the grid in file order. A field with no list starts empty.
        QStringList list = GetFieldLst(field) ? *GetFieldLst(field) : QStringList();
        SetFieldLst(field, list + cells);
        SaveWorksheet(type, number);
    }
}

void StoreFixtureDownloads()
{
    QStringList lines = FixtureText(QStringLiteral("downloads.xml")).split(QLatin1Char('\n'));
    // Drops the empty lines that a final newline leaves after split, so the stored lists end at
    // the last real line.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // Every download field gets the same list of lines.
    for (int field : kDownloadFields)
        SetFieldLst(field, lines);
}

void RecordDownloadDates(const QString &text)
{
    // The unique_ptr owns the configuration opened here and releases it after it is saved.
    std::unique_ptr<TDuloXMLResource> config(OpenScreenConfig());
    const QDomElement prefill = config->GetNode(QStringLiteral("Prefill"));
    // Every child element of the Prefill node is treated as one item, whatever its tag.
    for (QDomElement e = prefill.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        e.setAttribute(QStringLiteral("lastDownloaded"), text);
    SaveScreenConfig(config.get());
}

QString CompareGolden(const QString &name, const QString &actual)
{
    const QString path = QStringLiteral(DULO_TEST_SOURCE_DIR "/print/golden/") + name;
    // With DULO_UPDATE_GOLDEN=1 the golden file is rewritten and the comparison passes. QSaveFile
    // replaces the file only on commit, so a failed write leaves the old file in place.
    if (qEnvironmentVariableIntValue("DULO_UPDATE_GOLDEN") == 1) {
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(actual.toUtf8()) < 0 || !out.commit())
            return u"cannot write "_s + path;
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return u"no golden file "_s + path + u" (run with DULO_UPDATE_GOLDEN=1 to write it)"_s;
    const QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const QStringList got = actual.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(expected.size(), got.size()); ++i) {
        const QString e = i < expected.size() ? expected[i] : u"<end>"_s;
        const QString g = i < got.size() ? got[i] : u"<end>"_s;
        if (e != g)
            return name + u" line "_s + QString::number(i + 1) + u":\n  expected: "_s + e + u"\n  actual:   "_s + g;
    }
    return {};
}

}  // namespace dulo::test
