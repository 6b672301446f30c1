#pragma once
// Decryption of the record-keeping product's export file: DES in CBC mode
// with a zero vector and PKCS #5 padding, keyed by the first 8 bytes of the
// MD5 digest of the tax file number's digits and a fixed suffix. The file is
// deciphered in memory only.
#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace dulo {

class ECryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Export files larger than this are refused as unreadable.
constexpr qint64 kMaxExportFileSize = 16 * 1024 * 1024;

class TDESDecryption {
public:
    TDESDecryption() { Clear(); }

    QString InputFileName;
    QString TaxFileNumber;
    QString Suffix;
    // Set by a Decrypt that did not read the input file (missing, no regular
    // file, too large); the user has been told why.
    bool FileRefused = false;

    // True when the whole input file was deciphered; the plain text (without
    // its leading block) is in Plain() either way.
    bool Decrypt();
    bool DecryptFile(const QByteArray &passPhrase);
    bool DecryptBytes(const QByteArray &enciphered, const QByteArray &passPhrase);
    // Checks that the library offers the digest and cipher, showing the
    // message of the first step that fails; true when none did.
    bool ProbeProvider(const QByteArray &passPhrase);
    static void CheckCrypto(bool succeeded, bool readLastError);
    void Clear();

    const QByteArray &Plain() const { return plain_; }

private:
    QByteArray plain_;
};

// The suffix the export's pass phrase ends with.
QByteArray ExportFileSuffix();
// The DES key of a pass phrase: the first 8 bytes of its MD5 digest.
QByteArray ExportFileKey(const QByteArray &passPhrase);

}  // namespace dulo
