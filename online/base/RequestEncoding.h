#pragma once
// Encoding and signing of the server requests. Every parameter value is
// encoded once, on its own, before it joins the query or the form body, so
// that no value can spill into another parameter; the whole request target
// is then plain ASCII and is sent exactly as it was signed.
#include <QList>
#include <QPair>
#include <QString>

namespace dulo {

// A query value: "&", "=", "#", "%" and "+" as "%" and two hex digits.
QString EncodeQueryValue(const QString &value);

// The whole URL as sent: the registered and trade mark signs removed, the
// text made Windows-1252 bytes, and every byte outside 33..126 (a blank
// among them) and every character a URL may not carry raw
// (" < > [ \ ] ^ ` { | }) written "%" and two upper-case hex digits.
QString EncodeRequestURL(const QString &url);

// Appends "&X36=" and the signature of the whole URL (the enciphered MD5 of
// its text). Raises ESigningKeyMissing without a signing key.
void SignRequest(QString &url);

// A form-body value: each of "*#%<> []", "&", "=", "+" and every byte
// outside 33..126 of its Windows-1252 bytes as "%" and two upper-case hex
// digits; "|" and "^" pass raw.
QByteArray EncodeFormValue(const QString &value);

// Name=value pairs joined by "&", each value encoded as above.
using TFormParams = QList<QPair<QString, QString>>;
QByteArray FormBody(const TFormParams &params);

}  // namespace dulo
