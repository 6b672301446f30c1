#pragma once
// Error codes of failed server requests, the texts the servers send, and the
// session identifier the servers hand out.
//
// The built-in table "ERROR_CODES" (Windows-1252, CR LF lines "code=message",
// codes 8000 to 8817 in ascending order) turns a transport failure's message
// back into a short code that the user can quote. Inside a message, every
// inserted value stands between two "|" characters ("|%s|"), so a message
// with its values still finds its line. The Network*/Tls*/Socket* builders
// below produce the transport's failure messages in exactly that shape.
#include <QString>
#include <QStringList>

namespace dulo {

// Codes of the table that the builders use.
constexpr int kNetworkErrorCodeBase = 8000;   // + a network error (1..11), 8049 for any other
constexpr int kMovedAddressErrorCode = 8012;  // a request that sends data answered by a redirect
constexpr int kOnlySegmentErrorCode = 8751;   // a message that is only an inserted value
constexpr int kSocketErrorCode = 8752;        // looked up as "8752-<system error number>"
constexpr int kTlsErrorCodeBase = 8780;       // + a certificate error (1..36)
constexpr int kTlsFailureErrorCode = 8817;    // any other secure-connection failure

// The loaded table exists between these two calls only.
void LoadErrorCodes();
void FreeErrorCodes();
bool ErrorCodesLoaded();

// The code text of a failure message; empty when the message is not in the
// table. A socket failure gives "8752-" and its system error number.
QString ErrorCodeForMessage(const QString &message);

// The text without its "|...|" segments (an unclosed "|" alone is dropped).
QString StripDelimitedSegments(const QString &text);
// The n-th "|...|" segment (counted from 1) without its delimiters; empty
// when there is none.
QString DelimitedSegment(const QString &text, int n);

// The table's message of a code with its "|...|" placeholders filled, in
// order, by the values ("|" and line breaks inside a value are replaced so
// that the value cannot break the message's shape). Empty for a code that
// is not in the table.
QString ErrorMessageForCode(int code, const QStringList &values);

// The message of a failed request, from the request's network error (the
// value of QNetworkReply::NetworkError) and the transport's own description.
QString NetworkErrorMessage(int networkError, const QString &detail);
// The message of a certificate check that failed (the value of
// QSslError::SslError; any value outside 1..36 is a general TLS failure).
QString TlsErrorMessage(int sslError, const QString &detail);
// The message of a failed socket call, with the system's error number.
QString SocketErrorMessage(int systemError, const QString &detail);
// The message of a request that sends data (a POST, a SOAP call) answered by
// a redirect: it is not sent again to the new address.
QString MovedAddressMessage(const QString &detail);

// Shows a message the server sent ("kind|text" or a plain text) and tells
// whether the caller may go on: only the kind "Information Continue" goes on
// after a shown message; a plain text is shown and goes on; an empty text
// shows nothing and goes on.
bool ShowServerMessage(const QString &reply);

// The session identifier of the servers; an empty text keeps the one held.
void SetServerSessionId(const QString &id);
QString GetServerSessionId();
// Forgets the identifier. ResetReturnSession (a new or another return, the
// program closing) runs it once an identifier has been kept.
void ClearServerSessionId();

}  // namespace dulo
