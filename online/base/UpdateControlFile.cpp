#include "UpdateControlFile.h"

#include "store/CommonUtilsUnit.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace dulo {

namespace {

constexpr int MaxText = 255;

// Blanks and control characters off both ends.
QString TrimControl(QStringView text)
{
    qsizetype first = 0, last = text.size();
    while (first < last && text[first].unicode() <= 0x20)
        ++first;
    while (last > first && text[last - 1].unicode() <= 0x20)
        --last;
    return text.mid(first, last - first).toString();
}

QString Cut(const QString &text) { return text.size() > MaxText ? text.left(MaxText) : text; }

qint32 IntegerOrZero(const QString &text)
{
    bool ok = false;
    const qint32 value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

// a * 65536 + (b mod 65536) in 32-bit arithmetic, wrapping as the packed
// halves do.
qint32 Pack(qint64 a, qint64 b)
{
    return qint32(quint32(quint64(a) * 65536u + quint64(b % 65536)));
}

}  // namespace

int CompareVersions(const TVersionValue &a, const TVersionValue &b)
{
    if (a.High != b.High)
        return a.High < b.High ? -1 : 1;
    if (a.Low != b.Low)
        return a.Low < b.Low ? -1 : 1;
    return 0;
}

void ResetControlEntry(TUpdateControlEntry &entry) { entry = TUpdateControlEntry(); }

void ParseVersionText(const QString &text, TVersionValue &version)
{
    version = TVersionValue();
    QString rest = text;
    rest.replace(QLatin1Char(','), QLatin1Char('.'));
    qsizetype dot = rest.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return;
    bool aOk = false;
    const qint64 a = rest.left(dot).toInt(&aOk, 10);
    rest = rest.mid(dot + 1);
    dot = rest.indexOf(QLatin1Char('.'));
    if (dot < 0 || !aOk)
        return;
    bool bOk = false;
    qint64 b = rest.left(dot).toInt(&bOk, 10);
    if (!bOk)
        b = 0;
    version.High = Pack(a, b);
    rest = rest.mid(dot + 1);
    dot = rest.indexOf(QLatin1Char('.'));
    if (dot < 0 || !bOk)
        return;
    bool cOk = false, dOk = false;
    qint64 c = rest.left(dot).toInt(&cOk, 10);
    if (!cOk)
        c = 0;
    const qint64 d = rest.mid(dot + 1).toInt(&dOk, 10);
    if (dOk)
        version.Low = Pack(c, d);
}

QString VersionToText(const TVersionValue &version)
{
    QString text = version.High == -1
                       ? QStringLiteral("0.0.")
                       : QStringLiteral("%1.%2.").arg(version.High / 65536).arg(version.High % 65536);
    text += version.Low == -1 ? QStringLiteral("0.0")
                              : QStringLiteral("%1.%2").arg(version.Low / 65536).arg(version.Low % 65536);
    return text;
}

void ParseControlLine(const QString &line, TUpdateControlEntry &entry)
{
    ResetControlEntry(entry);
    if (line.startsWith(QLatin1String("//")))
        return;
    QString fields[8];
    qsizetype pos = 0;
    for (int f = 0; f < 8 && pos < line.size(); ++f) {
        const qsizetype comma = line.indexOf(QLatin1Char(','), pos);
        if (comma < 0) {
            fields[f] = TrimControl(QStringView(line).mid(pos));
            break;
        }
        fields[f] = TrimControl(QStringView(line).mid(pos, comma - pos));
        // The file writes ", " between fields: the character after the comma
        // is skipped whatever it is.
        pos = comma + 2;
    }
    entry.AppCode = Cut(fields[0]);
    entry.TargetFile = Cut(fields[1]);
    entry.Number = IntegerOrZero(fields[2]);
    entry.NewVersionText = Cut(fields[3]);
    entry.FileSize = IntegerOrZero(fields[4]);
    entry.FromVersionText = Cut(fields[5]);
    entry.DownloadFile = Cut(fields[6]);
    entry.Checksum = Cut(fields[7]);
    ParseVersionText(entry.NewVersionText, entry.NewVersion);
    ParseVersionText(entry.FromVersionText, entry.FromVersion);
}

void ReadFileVersion(const QString &path, TVersionValue &version)
{
    version = TVersionValue();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    ParseVersionText(GetFileVersionText(path), version);
}

QList<TProgramFile> TInternetUpdateControlFileHandler::ProgramFiles() const
{
    if (programFilesSet_)
        return programFiles_;
    return {{QStringLiteral("DULO="), QCoreApplication::applicationFilePath()}};
}

void TInternetUpdateControlFileHandler::LoadFromFile(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        LoadFromBytes(file.readAll());
        return;
    }
    Clear();
    ReadInstalledVersions();
}

void TInternetUpdateControlFileHandler::LoadFromBytes(const QByteArray &bytes)
{
    Clear();
    qsizetype start = 0;
    TUpdateControlEntry entry;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        // Windows-1252 text; the fields that matter are plain ASCII.
        ParseControlLine(QString::fromLatin1(bytes.constData() + start, end - start), entry);
        if (!entry.AppCode.isEmpty())
            entries_.push_back(entry);
        start = end + 1;
    }
    ReadInstalledVersions();
}

void TInternetUpdateControlFileHandler::ReadInstalledVersions()
{
    for (const TProgramFile &file : ProgramFiles()) {
        const QString name = QFileInfo(file.Path).fileName();
        if (name.isEmpty())
            continue;
        bool read = false;
        TVersionValue installed;
        for (TUpdateControlEntry &entry : entries_) {
            if (entry.TargetFile.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            if (!read) {
                ReadFileVersion(file.Path, installed);
                read = true;
            }
            entry.LocalVersion = installed;
            entry.LocalVersionText = VersionToText(installed);
        }
    }
    for (TUpdateControlEntry &entry : entries_)
        entry.Kind = !entry.FromVersionText.isEmpty() ? 1 : !entry.LocalVersionText.isEmpty() ? 2 : 0;
}

void KeepApplicationEntries(TInternetUpdateControlFileHandler &handler, const QString &appCode)
{
    handler.RemoveEntriesIf(
        [&](const TUpdateControlEntry &e) { return e.AppCode.compare(appCode, Qt::CaseInsensitive) != 0; });
}

namespace {

// How many patches of each application (case counted) the list holds.
QHash<QString, int> PatchCounts(const TInternetUpdateControlFileHandler &handler)
{
    QHash<QString, int> counts;
    for (int j = 0; j < handler.Count(); ++j)
        if (handler.Entry(j).Kind == 1)
            ++counts[handler.Entry(j).AppCode];
    return counts;
}

}  // namespace

void DropUnneededEntries(TInternetUpdateControlFileHandler &handler)
{
    QHash<QString, int> patches = PatchCounts(handler);
    handler.RemoveEntriesIf([&](const TUpdateControlEntry &e) {
        bool drop = false;
        if (e.Kind == 1 && e.LocalVersionText.isEmpty())
            drop = true;  // a patch for a file that is not ours
        else if (CompareVersions(e.LocalVersion, e.NewVersion) >= 0)
            drop = true;  // already at or above the new version
        else if (!e.LocalVersionText.isEmpty() && e.FromVersion.High != -1 && !(e.LocalVersion == e.FromVersion))
            drop = true;  // a patch for another installed version
        else if (e.Kind != 1 && patches.value(e.AppCode) > 0)
            drop = true;  // a patch of the same application stands in the list
        if (drop && e.Kind == 1)
            --patches[e.AppCode];
        return drop;
    });
    patches = PatchCounts(handler);
    handler.RemoveEntriesIf(
        [&](const TUpdateControlEntry &e) { return e.Kind != 1 && patches.value(e.AppCode) > 0; });
}

void RemoveAllEntries(TInternetUpdateControlFileHandler &handler) { handler.Clear(); }

}  // namespace dulo
