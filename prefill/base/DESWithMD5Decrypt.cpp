/*
 * Deciphers the export file as a pull stream. Start builds a DES-CBC context from the pass
 * phrase's key and a byte source, either a bounded file reader or an in-memory buffer, and keeps
 * it in a TStream owned by stream_. NextPlain reads and deciphers one piece per call; the empty
 * read at the end runs the final padding check, which alone sets deciphered_. ReadAll,
 * DecipherRest, DecryptBytes and DecryptFile all loop over NextPlain, so Open or a Start must come
 * first. Problems with the input file reach the user through message boxes and set FileRefused.
 */
#include "prefill/base/DESWithMD5Decrypt.h"

#include "platform/BoundedFile.h"
#include "platform/MessageDialogs.h"
#include "store/CommonUtilsUnit.h"
#include "prefill/base/Win32Error.h"

#include <QFile>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace dulo {

namespace {

// Function-local statics make the loading happen once, on the first call, even when several
// threads call at once.
void EnsureProviders()
{
    // Single DES lives in the legacy provider; loading it alone would switch
    // the default one off.
    // The providers stay loaded for the life of the process.
    static OSSL_PROVIDER *const legacy = OSSL_PROVIDER_load(nullptr, "legacy");
    static OSSL_PROVIDER *const standard = OSSL_PROVIDER_load(nullptr, "default");
    (void)legacy;
    (void)standard;
}

QString LibraryErrorText()
{
    // The earliest queued error is reported and the rest are cleared, so a later call does not
    // show stale errors from this failure; an empty queue gives an empty text.
    const unsigned long e = ERR_get_error();
    ERR_clear_error();
    if (e == 0)
        return QString();
    char buf[256];
    ERR_error_string_n(e, buf, sizeof buf);
    return QString::fromLatin1(buf);
}

void ShowInformationBox(const QString &text) { AppMessageDlg(text, mtInformation, mbOKOnly); }

// One deleter serves all three library handles; overload resolution picks the right free function
// from each unique_ptr's pointer type.
struct TCipherFree {
    void operator()(EVP_CIPHER *c) const { EVP_CIPHER_free(c); }
    void operator()(EVP_MD *m) const { EVP_MD_free(m); }
    void operator()(EVP_CIPHER_CTX *c) const { EVP_CIPHER_CTX_free(c); }
};

}  // namespace

QByteArray ExportFileSuffix() { return QByteArrayLiteral("vunk3718"); }

QByteArray ExportFileKey(const QByteArray &passPhrase)
{
    EnsureProviders();
    // DES takes an 8-byte key, so only the first 8 of the 16 MD5 bytes are used; the length check
    // guards that copy.
    std::unique_ptr<EVP_MD, TCipherFree> md(EVP_MD_fetch(nullptr, "MD5", nullptr));
    TDESDecryption::CheckCrypto(md != nullptr, true);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    TDESDecryption::CheckCrypto(EVP_Digest(passPhrase.constData(), static_cast<size_t>(passPhrase.size()), digest,
                                           &length, md.get(), nullptr) == 1 &&
                                    length >= 8,
                                true);
    return QByteArray(reinterpret_cast<const char *>(digest), 8);
}

struct TDESDecryption::TStream {
    TSource source;
    // The input file, when the source is one.
    std::unique_ptr<TBoundedFileReader> file;
    std::unique_ptr<EVP_CIPHER, TCipherFree> des;
    std::unique_ptr<EVP_CIPHER_CTX, TCipherFree> ctx;
    // The enciphered piece being read.
    QByteArray in;
    // Bytes of the leading block not yet dropped.
    qsizetype lead = 8;
    // The enciphered bytes taken from the source, for BytesRead; ended stops further reads after
    // the end or a failure.
    qint64 read = 0;
    bool ended = false;
};

TDESDecryption::TDESDecryption() { Clear(); }
TDESDecryption::~TDESDecryption() = default;

void TDESDecryption::Clear()
{
    InputFileName.clear();
    TaxFileNumber.clear();
    Suffix.clear();
    plain_.clear();
    stream_.reset();
    deciphered_ = false;
}

void TDESDecryption::CheckCrypto(bool succeeded, bool readLastError)
{
    if (succeeded)
        return;
    // Without readLastError the exception carries an empty message.
    throw ECryptoError((readLastError ? LibraryErrorText() : QString()).toStdString());
}

bool TDESDecryption::ProbeProvider(const QByteArray &passPhrase)
{
    EnsureProviders();
    // The queue is cleared so a message shows only errors from these steps; each step runs only
    // after the one before succeeded, so only the first failure is shown.
    ERR_clear_error();
    QString message;
    std::unique_ptr<EVP_MD, TCipherFree> md(EVP_MD_fetch(nullptr, "MD5", nullptr));
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!md) {
        message = QStringLiteral("Error during CryptCreateHash : ") + LibraryErrorText();
    } else if (EVP_Digest(passPhrase.constData(), static_cast<size_t>(passPhrase.size()), digest, &length, md.get(),
                          nullptr) != 1) {
        message = QStringLiteral("Error during CryptHashData : ") + LibraryErrorText();
    } else if (std::unique_ptr<EVP_CIPHER, TCipherFree> des(EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr)); !des) {
        message = QStringLiteral("Error during CryptDeriveKey : ") + LibraryErrorText();
    }
    if (!message.isEmpty())
        ShowInformationBox(message);
    return message.isEmpty();
}

namespace {

// The user is told why the input file was not read, or not read on.
void TellFileRefusal(const QString &path, const TBoundedFileReader &file)
{
    if (file.Refusal() == TFileRefusal::NotRegular || file.Refusal() == TFileRefusal::TooLarge) {
        AppMessageDlg(BoundedReadRefusalText(path, file.Refusal(), file.Error(), kMaxExportFileSize,
                                             TBoundedFileKind::ImportFile),
                      mtError, mbOKOnly);
        return;
    }
    // errno is set so LastWin32ErrorText describes the reader's own error, or a missing file when
    // the reader recorded none.
    errno = file.Error() ? file.Error() : ENOENT;
    AppMessageDlg(QStringLiteral("Error with file access.\rMessage : ") + LastWin32ErrorText(), mtError, mbOKOnly);
}

// The enciphered input is read this much at a time.
constexpr qint64 kPiece = 64 * 1024;

}  // namespace

bool TDESDecryption::Start(TSource source, const QByteArray &passPhrase)
{
    plain_.clear();
    deciphered_ = false;
    auto stream = std::make_unique<TStream>();
    stream->source = std::move(source);
    // When any library step fails no stream is kept, so NextPlain answers false until a later
    // Start succeeds.
    try {
        const QByteArray key = ExportFileKey(passPhrase);
        stream->des.reset(EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr));
        CheckCrypto(stream->des != nullptr, true);
        stream->ctx.reset(EVP_CIPHER_CTX_new());
        CheckCrypto(stream->ctx != nullptr, true);
        // The vector is all zero, as the file's format requires.
        const unsigned char iv[8] = {};
        CheckCrypto(EVP_DecryptInit_ex2(stream->ctx.get(), stream->des.get(),
                                        reinterpret_cast<const unsigned char *>(key.constData()), iv, nullptr) == 1,
                    true);
    } catch (const ECryptoError &) {
        stream_.reset();
        return false;
    }
    stream_ = std::move(stream);
    return true;
}

bool TDESDecryption::NextPlain(QByteArray &plain)
{
    plain.clear();
    if (!stream_ || stream_->ended)
        return false;
    TStream &s = *stream_;
    s.in.resize(kPiece);
    const qint64 n = s.source(s.in.data(), kPiece);
    if (n < 0) {
        // The file could not be read on: it is not taken as deciphered.
        s.ended = true;
        FileRefused = true;
        if (s.file)
            TellFileRefusal(InputFileName, *s.file);
        return false;
    }
    s.read += n;
    // A DES update can return up to one block beyond its input because with padding on it holds
    // back the last block; 16 extra bytes leave room for that.
    plain.resize(n + 16);
    auto *o = reinterpret_cast<unsigned char *>(plain.data());
    int produced = 0;
    if (n > 0) {
        if (EVP_DecryptUpdate(s.ctx.get(), o, &produced, reinterpret_cast<const unsigned char *>(s.in.constData()),
                              static_cast<int>(n)) != 1) {
            s.ended = true;
            plain.clear();
            return false;
        }
    } else {
        // The end: the last block's padding tells whether the key was right.
        s.ended = true;
        // A wrong key almost always leaves bad padding, so the final call fails; its partial
        // output is discarded and the error queue cleared so it cannot show up in a later
        // LibraryErrorText.
        deciphered_ = EVP_DecryptFinal_ex(s.ctx.get(), o, &produced) == 1;
        if (!deciphered_)
            produced = 0;
        ERR_clear_error();
    }
    plain.truncate(produced);
    // The first block carries nothing.
    const qsizetype dropped = std::min(s.lead, plain.size());
    plain.remove(0, dropped);
    s.lead -= dropped;
    return true;
}

bool TDESDecryption::DecipherRest()
{
    QByteArray ignored;
    while (NextPlain(ignored)) {}
    return deciphered_;
}

qint64 TDESDecryption::BytesRead() const { return stream_ ? stream_->read : 0; }

bool TDESDecryption::ReadAll()
{
    QByteArray piece;
    QByteArray all;
    // plain_ is set even when the key proved wrong, so Plain holds whatever was deciphered.
    while (NextPlain(piece))
        all += piece;
    plain_ = all;
    return deciphered_;
}

bool TDESDecryption::DecryptBytes(const QByteArray &enciphered, const QByteArray &passPhrase)
{
    qsizetype at = 0;
    // The position is captured by value in a mutable lambda, so each copy of the source keeps its
    // own; once the buffer is used up it returns 0, which triggers the final padding check.
    const auto source = [&enciphered, at](char *to, qint64 size) mutable {
        const qint64 n = std::min<qint64>(size, enciphered.size() - at);
        std::memcpy(to, enciphered.constData() + at, size_t(n));
        at += n;
        return n;
    };
    if (!Start(source, passPhrase))
        return false;
    const bool whole = ReadAll();
    // The stream is dropped so no later NextPlain reads from a buffer the caller may have freed.
    stream_.reset();
    return whole;
}

bool TDESDecryption::OpenFile(const QByteArray &passPhrase)
{
    // The probe's answer is not used; it only shows a message, and the same failures make Start
    // return false below.
    ProbeProvider(passPhrase);
    FileRefused = false;
    plain_.clear();
    stream_.reset();
    deciphered_ = false;
    // Only a regular file under the cap is read: a FIFO, a device or a huge
    // file is refused before its first byte.
    auto file = std::make_unique<TBoundedFileReader>(InputFileName, kMaxExportFileSize);
    if (file->Refusal() != TFileRefusal::None) {
        TellFileRefusal(InputFileName, *file);
        FileRefused = true;
        return false;
    }
    TBoundedFileReader *reader = file.get();
    // The lambda holds a raw pointer; the reader is moved into the stream only after Start
    // succeeds, so it lives exactly as long as the source that uses it. When Start fails, the
    // reader is destroyed on return and no stream is left to call it.
    if (!Start([reader](char *to, qint64 size) { return reader->Read(to, size); }, passPhrase))
        return false;
    stream_->file = std::move(file);
    return true;
}

bool TDESDecryption::DecryptFile(const QByteArray &passPhrase) { return OpenFile(passPhrase) && ReadAll(); }

QByteArray TDESDecryption::PassPhrase() const
{
    QByteArray phrase;
    // Only digits are kept, so "123 456 789" gives "123456789", then the suffix is appended as
    // Latin-1.
    for (QChar c : TaxFileNumber)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            phrase += static_cast<char>(c.unicode());
    return phrase + Suffix.toLatin1();
}

bool TDESDecryption::Open() { return OpenFile(PassPhrase()); }

bool TDESDecryption::Decrypt() { return DecryptFile(PassPhrase()); }

}  // namespace dulo
