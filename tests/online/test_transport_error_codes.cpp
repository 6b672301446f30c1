// The transport's real failures lead to the codes of the error-code table.
#include "store/ErrorCodes.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslError>
#include <QTcpServer>

#include <gtest/gtest.h>

using namespace dulo;

namespace {

TEST(TransportErrorCodes, RefusedConnectionOnTheLoopback)
{
    // A port that was just free and is now closed refuses the connection.
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port))));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    ASSERT_EQ(reply->error(), QNetworkReply::ConnectionRefusedError);

    LoadErrorCodes();
    EXPECT_EQ(ErrorCodeForMessage(NetworkErrorMessage(reply->error(), reply->errorString())), QStringLiteral("8001"));
    FreeErrorCodes();
    reply->deleteLater();
}

TEST(TransportErrorCodes, TransportEnumerationsMapToTheirCodes)
{
    LoadErrorCodes();
    const std::pair<int, const char *> network[] = {
        {QNetworkReply::HostNotFoundError, "8003"},
        {QNetworkReply::SslHandshakeFailedError, "8006"},
        {QNetworkReply::InsecureRedirectError, "8011"},
        {QNetworkReply::UnknownNetworkError, "8049"},
        {QNetworkReply::ProxyAuthenticationRequiredError, "8055"},
        {QNetworkReply::UnknownProxyError, "8059"},
        {QNetworkReply::ContentGoneError, "8067"},
        {QNetworkReply::UnknownContentError, "8079"},
        {QNetworkReply::ProtocolInvalidOperationError, "8082"},
        {QNetworkReply::ProtocolFailure, "8089"},
        {QNetworkReply::InternalServerError, "8091"},
        {QNetworkReply::UnknownServerError, "8099"},
    };
    for (auto [error, code] : network)
        EXPECT_EQ(ErrorCodeForMessage(NetworkErrorMessage(error, QStringLiteral("detail"))), QLatin1String(code)) << error;
    const std::pair<int, const char *> tls[] = {
        {QSslError::UnableToGetIssuerCertificate, "8781"},
        {QSslError::CertificateExpired, "8786"},
        {QSslError::SelfSignedCertificate, "8789"},
        {QSslError::HostNameMismatch, "8802"},
        {QSslError::OcspStatusUnknown, "8816"},
        {QSslError::UnspecifiedError, "8817"},
    };
    for (auto [error, code] : tls) {
        const QSslError sslError(static_cast<QSslError::SslError>(error));
        EXPECT_EQ(ErrorCodeForMessage(TlsErrorMessage(sslError.error(), sslError.errorString())), QLatin1String(code))
            << error;
    }
    FreeErrorCodes();
}

}  // namespace
