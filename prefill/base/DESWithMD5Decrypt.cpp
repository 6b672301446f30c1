#include "prefill/base/DESWithMD5Decrypt.h"

#include "platform/BoundedFile.h"
#include "platform/MessageDialogs.h"
#include "store/CommonUtilsUnit.h"
#include "prefill/base/Win32Error.h"

#include <QFile>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <cerrno>
#include <memory>

namespace dulo {

namespace {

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
    const unsigned long e = ERR_get_error();
    ERR_clear_error();
    if (e == 0)
        return QString();
    char buf[256];
    ERR_error_string_n(e, buf, sizeof buf);
    return QString::fromLatin1(buf);
}

void ShowInformationBox(const QString &text) { AppMessageDlg(text, mtInformation, mbOKOnly); }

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

void TDESDecryption::Clear()
{
    InputFileName.clear();
    TaxFileNumber.clear();
    Suffix.clear();
    plain_.clear();
}

void TDESDecryption::CheckCrypto(bool succeeded, bool readLastError)
{
    if (succeeded)
        return;
    throw ECryptoError((readLastError ? LibraryErrorText() : QString()).toStdString());
}

bool TDESDecryption::ProbeProvider(const QByteArray &passPhrase)
{
    EnsureProviders();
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

bool TDESDecryption::DecryptBytes(const QByteArray &enciphered, const QByteArray &passPhrase)
{
    plain_.clear();
    try {
        const QByteArray key = ExportFileKey(passPhrase);
        std::unique_ptr<EVP_CIPHER, TCipherFree> des(EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr));
        CheckCrypto(des != nullptr, true);
        std::unique_ptr<EVP_CIPHER_CTX, TCipherFree> ctx(EVP_CIPHER_CTX_new());
        CheckCrypto(ctx != nullptr, true);
        const unsigned char iv[8] = {};
        CheckCrypto(EVP_DecryptInit_ex2(ctx.get(), des.get(), reinterpret_cast<const unsigned char *>(key.constData()),
                                        iv, nullptr) == 1,
                    true);
        QByteArray out(enciphered.size() + 16, '\0');
        int produced = 0, last = 0;
        auto *o = reinterpret_cast<unsigned char *>(out.data());
        CheckCrypto(EVP_DecryptUpdate(ctx.get(), o, &produced,
                                      reinterpret_cast<const unsigned char *>(enciphered.constData()),
                                      static_cast<int>(enciphered.size())) == 1,
                    true);
        const bool whole = EVP_DecryptFinal_ex(ctx.get(), o + produced, &last) == 1;
        out.truncate(produced + (whole ? last : 0));
        // The first block carries nothing.
        plain_ = out.size() > 8 ? out.mid(8) : QByteArray();
        CheckCrypto(whole, true);
        return true;
    } catch (const ECryptoError &) {
        return false;
    }
}

bool TDESDecryption::DecryptFile(const QByteArray &passPhrase)
{
    ProbeProvider(passPhrase);
    FileRefused = false;
    // Only a regular file under the cap is read: a FIFO, a device or a huge
    // file is refused before its first byte.
    const TBoundedRead read = ReadBoundedFile(InputFileName, kMaxExportFileSize);
    if (read.refusal == TFileRefusal::NotRegular || read.refusal == TFileRefusal::TooLarge) {
        AppMessageDlg(BoundedReadRefusalText(InputFileName, read, kMaxExportFileSize, TBoundedFileKind::ImportFile),
                      mtError, mbOKOnly);
        plain_.clear();
        FileRefused = true;
        return false;
    }
    if (!read.ok()) {
        errno = read.error ? read.error : ENOENT;
        AppMessageDlg(QStringLiteral("Error with file access.\rMessage : ") + LastWin32ErrorText(), mtError, mbOKOnly);
        plain_.clear();
        FileRefused = true;
        return false;
    }
    const QByteArray &enciphered = read.bytes;
    return DecryptBytes(enciphered, passPhrase);
}

bool TDESDecryption::Decrypt()
{
    QByteArray phrase;
    for (QChar c : TaxFileNumber)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            phrase += static_cast<char>(c.unicode());
    phrase += Suffix.toLatin1();
    return DecryptFile(phrase);
}

}  // namespace dulo
