#include "online/base/RequestEncoding.h"

#include "online/base/PackCipher.h"
#include "online/base/ServiceSettings.h"
#include "platform/Cp1252.h"

#include <QCryptographicHash>

#include <cstring>

namespace dulo {

namespace {

void Escape(QByteArray &out, unsigned char byte)
{
    static const char digits[] = "0123456789ABCDEF";
    out.append('%');
    out.append(digits[byte >> 4]);
    out.append(digits[byte & 15]);
}

QByteArray EncodeBytes(const QByteArray &bytes, const char *escaped)
{
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 33 || b > 126 || std::strchr(escaped, c))
            Escape(out, b);
        else
            out.append(c);
    }
    return out;
}

}  // namespace

QString EncodeQueryValue(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("%26"); break;
        case '=': out += QLatin1String("%3D"); break;
        case '#': out += QLatin1String("%23"); break;
        case '%': out += QLatin1String("%25"); break;
        case '+': out += QLatin1String("%2B"); break;
        default: out += c;
        }
    }
    return out;
}

QString EncodeRequestURL(const QString &url)
{
    QString text = url;
    text.remove(QChar(0x00AE));
    text.remove(QChar(0x2122));
    return QString::fromLatin1(EncodeBytes(ToCp1252(text), "\"<>[\\]^`{|}"));
}

void SignRequest(QString &url)
{
    const QByteArray digest = QCryptographicHash::hash(url.toLatin1(), QCryptographicHash::Md5).toHex();
    url += QStringLiteral("&X36=") + EncipherToHexBase64(SigningKey(), QString::fromLatin1(digest));
}

QByteArray EncodeFormValue(const QString &value) { return EncodeBytes(ToCp1252(value), "*#%<> []&=+"); }

QByteArray FormBody(const TFormParams &params)
{
    QByteArray body;
    for (const auto &[name, value] : params) {
        if (!body.isEmpty())
            body.append('&');
        body += ToCp1252(name) + '=' + EncodeFormValue(value);
    }
    return body;
}

}  // namespace dulo
