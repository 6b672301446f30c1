#pragma once
// Starts the test peer (tools/testpeer) on 127.0.0.1 for one test, scripts
// its replies and reads its request log; and writes the program's settings
// so that every service address points at it over https with the test CA.
#include "../framework/SettingsFileWriter.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dulo::test {

inline QString CertPath(const QString &name) { return QStringLiteral(DULO_TEST_CERTS "/") + name; }

class TestPeer {
public:
    // `cert` names the server certificate of tests/online/certs (without
    // ".pem"); all share server.key.
    explicit TestPeer(const QString &cert = QStringLiteral("server"))
    {
        process_.setProgram(QStringLiteral(DULO_TESTPEER_PROGRAM));
        process_.setArguments({QStringLiteral("--cert"), CertPath(cert + QStringLiteral(".pem")),
                               QStringLiteral("--key"), CertPath(QStringLiteral("server.key")), QStringLiteral("--shared"),
                               QStringLiteral(DULO_TESTPEER_SHARED_VALUES)});
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start();
        if (!process_.waitForStarted(10000)) {
            ADD_FAILURE() << "test peer did not start";
            return;
        }
        while (port_ == 0 && ReadMore()) {
            for (const QByteArray &line : lines_) {
                if (line.startsWith("LISTENING "))
                    port_ = quint16(line.mid(10).toUInt());
                if (line.startsWith("PROXY "))
                    proxyPort_ = quint16(line.mid(6).toUInt());
            }
        }
        if (port_ == 0)
            ADD_FAILURE() << "test peer did not listen: " << process_.readAllStandardError().toStdString();
    }
    ~TestPeer()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000))
            process_.kill();
        process_.waitForFinished(5000);
    }
    TestPeer(const TestPeer &) = delete;
    TestPeer &operator=(const TestPeer &) = delete;

    quint16 Port() const { return port_; }
    // The peer's HTTP proxy, which tunnels to the peer alone.
    quint16 ProxyPort() const { return proxyPort_; }
    QString Address(const char *path) const
    {
        return QStringLiteral("https://localhost:%1/").arg(port_) + QLatin1String(path);
    }

    // Scripts the reply to the next request (see the peer's main.cpp).
    void Next(const QJsonObject &script)
    {
        QJsonObject o = script;
        o.insert(QStringLiteral("cmd"), QStringLiteral("next"));
        Command(o);
    }

    // Serves the update site from `folder` (see the peer's UpdateSite.h).
    void ServeUpdateSite(const QString &folder)
    {
        Command(QJsonObject{{QStringLiteral("cmd"), QStringLiteral("site")}, {QStringLiteral("dir"), folder}});
    }

    // How the proxy answers from now on (see the peer's main.cpp).
    void Proxy(const QJsonObject &script)
    {
        QJsonObject o = script;
        o.insert(QStringLiteral("cmd"), QStringLiteral("proxy"));
        Command(o);
    }
    // Every CONNECT the proxy was asked for so far.
    QList<QJsonObject> ProxyLog()
    {
        Command(QJsonObject{{QStringLiteral("cmd"), QStringLiteral("sync")}});
        QList<QJsonObject> entries;
        for (const QByteArray &line : lines_)
            if (line.startsWith("PROXYLOG "))
                entries << QJsonDocument::fromJson(line.mid(9)).object();
        return entries;
    }

    // Every request logged so far.
    QList<QJsonObject> Log()
    {
        Command(QJsonObject{{QStringLiteral("cmd"), QStringLiteral("sync")}});
        QList<QJsonObject> entries;
        for (const QByteArray &line : lines_)
            if (line.startsWith("LOG "))
                entries << QJsonDocument::fromJson(line.mid(4)).object();
        return entries;
    }
    // What the hostile peers report when their connection ends ("STAT").
    QList<QJsonObject> Stats()
    {
        Command(QJsonObject{{QStringLiteral("cmd"), QStringLiteral("sync")}});
        QList<QJsonObject> entries;
        for (const QByteArray &line : lines_)
            if (line.startsWith("STAT "))
                entries << QJsonDocument::fromJson(line.mid(5)).object();
        return entries;
    }
    QJsonObject LastRequest()
    {
        const QList<QJsonObject> log = Log();
        return log.isEmpty() ? QJsonObject() : log.back();
    }

private:
    void Command(const QJsonObject &o)
    {
        const int before = int(lines_.count(QByteArrayLiteral("OK")));
        process_.write(QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n');
        process_.waitForBytesWritten(5000);
        while (lines_.count(QByteArrayLiteral("OK")) == before)
            if (!ReadMore()) {
                ADD_FAILURE() << "test peer did not answer";
                return;
            }
    }
    // Waits for more output (no sleeping: a blocking wait on the pipe).
    bool ReadMore()
    {
        if (!process_.waitForReadyRead(10000))
            return false;
        pending_ += process_.readAllStandardOutput();
        qsizetype nl;
        while ((nl = pending_.indexOf('\n')) >= 0) {
            lines_ << pending_.left(nl);
            pending_.remove(0, nl + 1);
        }
        return true;
    }

    QProcess process_;
    QByteArray pending_;
    QList<QByteArray> lines_;
    quint16 port_ = 0;
    quint16 proxyPort_ = 0;
};

// The shared values of the peer.
inline QString SharedValue(const char *name)
{
    QSettings s(QStringLiteral(DULO_TESTPEER_SHARED_VALUES), QSettings::IniFormat);
    return s.value(QStringLiteral("Shared/") + QLatin1String(name)).toString();
}

// The program's settings for talking to a peer on `port`: the four service
// addresses, the https switch, the signing key, the lodgment key values and
// the test roots (the test CA and the short-named one) as extra CA file.
class PeerSettings {
public:
    explicit PeerSettings(quint16 port)
    {
        const QString base = QStringLiteral("localhost:%1").arg(port);
        settings.Set(5, QStringLiteral("https://") + base + QStringLiteral("/x40403.asp"))
            .Set(14, QStringLiteral("https://") + base + QStringLiteral("/PrefillProxyOuter/PrefillProxyOuter.asmx"))
            .Set(22, QStringLiteral("https://") + base + QStringLiteral("/x50503.asp"))
            .Set(34, QStringLiteral("https://") + base + QStringLiteral("/AlertProxyOuter/AlertsProxyOuter.asmx"))
            .Set(37, QStringLiteral("1"));
        settings.SetEnciphered(QStringLiteral("Services\\SigningKey"), SharedValue("SigningKey"))
            .SetEnciphered(QStringLiteral("Services\\UserName"), SharedValue("UserName"))
            .SetEnciphered(QStringLiteral("Services\\Password"), SharedValue("Password"))
            .SetPlain(QStringLiteral("Services\\NamespaceHost"), SharedValue("NamespaceHost"))
            .SetPlain(QStringLiteral("Services\\UpdateHost"), base)
            .SetPlain(QStringLiteral("Services\\AlertsServiceNamespace"), SharedValue("AlertsServiceNamespace"))
            .SetPlain(QStringLiteral("Lodgment\\KeySalt"), SharedValue("KeySalt"))
            .SetPlain(QStringLiteral("Lodgment\\KeyIterations"), SharedValue("KeyIterations"));
        const QString roots = dir.filePath(QStringLiteral("roots.pem"));
        QFile out(roots);
        if (out.open(QIODevice::WriteOnly))
            for (const char *name : {"root.pem", "short-root.pem"}) {
                QFile in(CertPath(QLatin1String(name)));
                if (in.open(QIODevice::ReadOnly))
                    out.write(in.readAll());
            }
        settings.SetPlain(QStringLiteral("Network\\ExtraCAFile"), roots);
    }

    QTemporaryDir dir;
    SettingsFileWriter settings;
};

}  // namespace dulo::test
