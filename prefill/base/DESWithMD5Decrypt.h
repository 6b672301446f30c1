#pragma once
// Decryption of the record-keeping product's export file: DES in CBC mode
// with a zero vector and PKCS #5 padding, keyed by the first 8 bytes of the
// MD5 digest of the tax file number's digits and a fixed suffix. The file is
// deciphered in memory only, piece by piece.
#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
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
    TDESDecryption();
    ~TDESDecryption();

    QString InputFileName;
    QString TaxFileNumber;
    QString Suffix;
    // Set when the input file was not read, or not read to its end (missing,
    // no regular file, too large, a read error); the user has been told why.
    bool FileRefused = false;

    // True when the whole input file was deciphered; the plain text (without
    // its leading block) is in Plain() either way.
    bool Decrypt();
    bool DecryptFile(const QByteArray &passPhrase);
    bool DecryptBytes(const QByteArray &enciphered, const QByteArray &passPhrase);

    // The input file deciphered piece by piece, for a reader that takes the
    // plain text as it comes and may stop early: Open, then NextPlain until
    // it answers false. Only the piece being deciphered is held. Whether the
    // whole file deciphers (the key was right) is known at its end only:
    // Deciphered() then tells.
    bool Open();
    // The next piece of plain text (it may be empty); false once the file
    // has ended or could not be read on.
    bool NextPlain(QByteArray &plain);
    // Deciphers what is left of the file without keeping it; true when the
    // whole file deciphered.
    bool DecipherRest();
    bool Deciphered() const { return deciphered_; }
    // The bytes of the input read so far.
    qint64 BytesRead() const;

    // Checks that the library offers the digest and cipher, showing the
    // message of the first step that fails; true when none did.
    bool ProbeProvider(const QByteArray &passPhrase);
    static void CheckCrypto(bool succeeded, bool readLastError);
    void Clear();

    const QByteArray &Plain() const { return plain_; }

private:
    struct TStream;
    using TSource = std::function<qint64(char *to, qint64 size)>;
    bool Start(TSource source, const QByteArray &passPhrase);
    bool OpenFile(const QByteArray &passPhrase);
    bool ReadAll();
    QByteArray PassPhrase() const;

    std::unique_ptr<TStream> stream_;
    bool deciphered_ = false;
    QByteArray plain_;
};

// The suffix the export's pass phrase ends with.
QByteArray ExportFileSuffix();
// The DES key of a pass phrase: the first 8 bytes of its MD5 digest.
QByteArray ExportFileKey(const QByteArray &passPhrase);

}  // namespace dulo
