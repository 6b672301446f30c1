#pragma once
// The machine details sent with the server requests: 14 named values and
// the network address, read from the system's own files (os-release, /proc,
// /sys), and their enciphered forms.
#include <QString>
#include <QStringList>

namespace dulo {

class TDuloComputerInfo {
public:
    // `systemRoot` is the folder the system files are read under ("/" on a
    // real machine; tests pass a folder laid out the same way).
    explicit TDuloComputerInfo(const QString &systemRoot = QStringLiteral("/"));

    // Fills Items ("name=value", 14 lines in the fixed order) and MACAddress.
    void Collect();

    // The value as sent: "&", the registered sign and the trade mark sign
    // removed; an empty value is "<Unknown>" (before the removal).
    static QString CleanValue(const QString &raw);

    QStringList Items;
    QString MACAddress;

private:
    QString Read(const QString &relativePath) const;
    QString root_;
};

// The enciphered network address (first) and details joined by "|"
// (second), each as hex of the Base64 of the Blowfish-ECB bytes under the
// signing key. Raises ESigningKeyMissing without a signing key.
void GetEncryptedComputerInfo(QString &address, QString &details, const QString &systemRoot = QStringLiteral("/"));

}  // namespace dulo
