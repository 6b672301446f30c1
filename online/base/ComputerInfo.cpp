/*
 * Gathers 14 named machine details and the network hardware address by reading system files under
 * a configurable root, and enciphers them for sending. Collect reads os-release, /proc and /sys
 * files through Read, builds the values in the fixed order of kNames, and stores "name=value"
 * lines in Items along with MACAddress. GetEncryptedComputerInfo then strips the names, joins the
 * values and enciphers both strings with the signing key. Missing files read as empty, and
 * CleanValue turns an empty value into "<Unknown>".
 */
#include "online/base/ComputerInfo.h"

#include "online/base/PackCipher.h"
#include "online/base/ServiceSettings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <functional>

namespace dulo {

namespace {

// Paired by index with the values array in Collect, so both must keep 14 entries in the same
// order.
constexpr const char *kNames[14] = {
    "Operating system",      "Operating system version", "Operating system service pack", "Windows serial number",
    "BIOS name",             "BIOS serial #",            "Motherboard manufacturer",      "Motherboard serial #",
    "Processor name",        "Processor caption",        "HDD model",                     "HDD serial #",
    "Video adapter",         "Video adapter serial #",
};

// A KEY=value line of an os-release file, its quotes removed.
QString OsReleaseValue(const QString &text, const QString &key)
{
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // The key must start the line and be followed directly by "=", so PRETTY_NAME never
        // matches a NAME lookup. The first matching line wins.
        if (!line.startsWith(key + QLatin1Char('=')))
            continue;
        QString v = line.mid(key.size() + 1).trimmed();
        // Only matching outer quotes are removed, e.g. NAME="Example OS" gives Example OS; an
        // unquoted value is kept as is.
        if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) && v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        return v;
    }
    return QString();
}

// The value of `key` in the last processor block of /proc/cpuinfo that has it.
QString CpuValue(const QString &text, const QString &key)
{
    QString value;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // The text before the first colon must equal the key exactly after trimming, so "model"
        // does not match a "model name" line. A later match overwrites an earlier one.
        if (colon > 0 && line.left(colon).trimmed() == key)
            value = line.mid(colon + 1).trimmed();
    }
    return value;
}

}  // namespace

TDuloComputerInfo::TDuloComputerInfo(const QString &systemRoot) : root_(systemRoot) {}

QString TDuloComputerInfo::Read(const QString &relativePath) const
{
    // Paths are joined under root_, so tests can point the reader at a copied tree.
    QFile f(QDir(root_).filePath(relativePath));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // Reads at most 1 MiB. An unreadable or missing file gives an empty string.
    return QString::fromUtf8(f.read(1 << 20)).trimmed();
}

QString TDuloComputerInfo::CleanValue(const QString &raw)
{
    // Trims before the removals, e.g. "  Acme & Co  " becomes "Acme  Co" with two spaces left
    // where the ampersand was.
    QString v = raw.trimmed();
    if (v.isEmpty())
        v = QStringLiteral("<Unknown>");
    v.remove(QLatin1Char('&'));
    v.remove(QChar(0x00AE));
    v.remove(QChar(0x2122));
    return v;
}

void TDuloComputerInfo::Collect()
{
    // Cleared first, so repeated calls replace the lines rather than append to them.
    Items.clear();
    const QString osRelease = Read(QStringLiteral("etc/os-release"));
    const QString cpu = Read(QStringLiteral("proc/cpuinfo"));
    const QString dmi = QStringLiteral("sys/class/dmi/id/");
    const QString family = CpuValue(cpu, QStringLiteral("cpu family"));
    const QString model = CpuValue(cpu, QStringLiteral("model"));
    const QString stepping = CpuValue(cpu, QStringLiteral("stepping"));

    // The last entry (in name order) of a /sys folder whose file has a value.
    const auto lastOf = [this](const QString &folder, const QStringList &patterns, const QString &file,
                               const std::function<bool(const QString &, const QString &)> &accept) {
        QString value;
        const QDir dir(QDir(root_).filePath(folder));
        // Entries are visited in name order, and the last one whose file is non-empty and accepted
        // wins.
        for (const QString &entry : dir.entryList(patterns, QDir::Dirs | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
            const QString v = Read(folder + QLatin1Char('/') + entry + QLatin1Char('/') + file);
            if (!v.isEmpty() && accept(entry, v))
                value = v;
        }
        return value;
    };
    const auto any = [](const QString &, const QString &) { return true; };

    // Display adapters: cardN, not the connector entries (cardN-HDMI-A-1).
    QString cardVendor, cardDevice;
    {
        const QDir dir(QDir(root_).filePath(QStringLiteral("sys/class/drm")));
        for (const QString &entry :
             dir.entryList({QStringLiteral("card*")}, QDir::Dirs | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
            // Connector entries contain a dash and are skipped. Among the cards, the last one in
            // name order with a vendor or device value wins.
            if (entry.contains(QLatin1Char('-')))
                continue;
            const QString vendor = Read(QStringLiteral("sys/class/drm/") + entry + QStringLiteral("/device/vendor"));
            const QString device = Read(QStringLiteral("sys/class/drm/") + entry + QStringLiteral("/device/device"));
            if (!vendor.isEmpty() || !device.isEmpty()) {
                cardVendor = vendor;
                cardDevice = device;
            }
        }
    }

    // Vendor and version are joined by a space. Trimming drops the stray space when one half is
    // missing and leaves an empty string when both are.
    QString bios = (Read(dmi + QStringLiteral("bios_vendor")) + QLatin1Char(' ') + Read(dmi + QStringLiteral("bios_version"))).trimmed();
    QString processorCaption;
    // Built only when any part is known, e.g. family 6, model 158, stepping 10 gives "Family 6
    // Model 158 Stepping 10". Missing parts stay blank.
    if (!family.isEmpty() || !model.isEmpty() || !stepping.isEmpty())
        processorCaption = QStringLiteral("Family %1 Model %2 Stepping %3").arg(family, model, stepping);

    // Entries 3 and 11 are always empty, so they are always sent as "<Unknown>".
    const QString values[14] = {
        OsReleaseValue(osRelease, QStringLiteral("PRETTY_NAME")),
        OsReleaseValue(osRelease, QStringLiteral("VERSION_ID")),
        Read(QStringLiteral("proc/sys/kernel/osrelease")),
        QString(),
        bios,
        Read(dmi + QStringLiteral("product_serial")),
        Read(dmi + QStringLiteral("board_vendor")),
        Read(dmi + QStringLiteral("board_serial")),
        CpuValue(cpu, QStringLiteral("model name")),
        processorCaption,
        lastOf(QStringLiteral("sys/block"), {QStringLiteral("*")}, QStringLiteral("device/model"), any),
        QString(),
        cardVendor,
        cardDevice,
    };
    for (int i = 0; i < 14; ++i)
        Items << QString::fromLatin1(kNames[i]) + QLatin1Char('=') + CleanValue(values[i]);

    // The last interface that is not the loopback and has a non-zero address.
    const QString address = lastOf(QStringLiteral("sys/class/net"), {QStringLiteral("*")}, QStringLiteral("address"),
                                   [](const QString &name, const QString &v) {
                                       // Skips the loopback, and any address with no non-zero hex
                                       // digit, so 00:00:00:00:00:00 is rejected.
                                       return name != QLatin1String("lo") &&
                                              v.contains(QRegularExpression(QStringLiteral("[1-9a-fA-F]")));
                                   });
    // Uppercased before cleaning. When no interface qualifies, the value becomes "<Unknown>".
    MACAddress = CleanValue(address.toUpper());
}

void GetEncryptedComputerInfo(QString &address, QString &details, const QString &systemRoot)
{
    // Fetched before collecting, so a missing key raises before any system file is read.
    const QByteArray key = SigningKey();
    TDuloComputerInfo info(systemRoot);
    info.Collect();
    QStringList values;
    for (const QString &line : info.Items)
        values << line.mid(line.indexOf(QLatin1Char('=')) + 1);
    address = EncipherToHexBase64(key, info.MACAddress);
    // Values are joined in kNames order with "|"; the names themselves are not sent.
    details = EncipherToHexBase64(key, values.join(QLatin1Char('|')));
}

}  // namespace dulo
