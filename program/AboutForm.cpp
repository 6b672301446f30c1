#include "program/AboutForm.h"

#include "framework/Textlbl.h"
#include "platform/Settings.h"
#include "store/CommonUtilsUnit.h"
#include "store/TextVariables.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSysInfo>
#include <QVBoxLayout>

namespace dulo {

QString SystemOSVersionText;
QString SystemMemoryText;

QString OperatingSystemText()
{
    return QSysInfo::prettyProductName() + QLatin1Char(' ') + QSysInfo::kernelType() + QLatin1Char(' ') +
           QSysInfo::kernelVersion();
}

quint64 TotalPhysicalMemoryKB()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly))
        return 0;
    // The file reports a size of 0, so its end is found by reading: read
    // lines until there are none.
    for (QByteArray line = meminfo.readLine(); !line.isEmpty(); line = meminfo.readLine())
        if (line.startsWith("MemTotal:"))
            return line.mid(9).trimmed().split(' ').value(0).toULongLong();
    return 0;
}

TAboutForm::TAboutForm(QWidget *parent, bool splash) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *layout = new QVBoxLayout(this);
    AppTitleTextLbl = new TTextLbl(this);
    AppTitleTextLbl->setObjectName(QStringLiteral("AppTitleTextLbl"));
    AppTitleTextLbl->SetText(QStringLiteral("<T1>Dulo <@TaxYear>"));
    AppTitleTextLbl->setMinimumSize(360, 40);
    VersionLbl = new QLabel(this);
    VersionLbl->setObjectName(QStringLiteral("VersionLbl"));
    CRightLbl = new QLabel(this);
    CRightLbl->setObjectName(QStringLiteral("CRightLbl"));
    WinVerLbl = new QLabel(this);
    WinVerLbl->setObjectName(QStringLiteral("WinVerLbl"));
    TotMemLbl = new QLabel(this);
    TotMemLbl->setObjectName(QStringLiteral("TotMemLbl"));
    UserResLbl = new QLabel(this);
    UserResLbl->setObjectName(QStringLiteral("UserResLbl"));
    UserResLbl->hide();
    const QString site = OpenSettings()->value(QStringLiteral("Client/AgencyWebSite"), QStringLiteral("https://www.quarbel.example")).toString();
    WebLinkLbl = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(site.toHtmlEscaped()), this);
    WebLinkLbl->setObjectName(QStringLiteral("WebLinkLbl"));
    WebLinkLbl->setOpenExternalLinks(true);
    OkBtn = new QPushButton(QStringLiteral("OK"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    for (QWidget *w : {static_cast<QWidget *>(AppTitleTextLbl), static_cast<QWidget *>(VersionLbl),
                       static_cast<QWidget *>(CRightLbl), static_cast<QWidget *>(WinVerLbl),
                       static_cast<QWidget *>(TotMemLbl), static_cast<QWidget *>(WebLinkLbl),
                       static_cast<QWidget *>(OkBtn)})
        layout->addWidget(w);
    OkBtn->setVisible(!splash);
    SetVariables();
}

void TAboutForm::SetVariables()
{
    AppTitleTextLbl->SetCurrentSection(1);
    setWindowTitle(QStringLiteral("About Dulo ") + QStringLiteral("2008"));
    const QString exe = QCoreApplication::applicationFilePath();
    TExeVersion version(exe);
    CRightLbl->setText(version.LegalNotice());
    const QString fileVersion = version.FileVersion().isEmpty() ? QStringLiteral(DULO_FILE_VERSION) : version.FileVersion();
    VersionLbl->setText(QStringLiteral("Version ") + fileVersion + QStringLiteral("  ") +
                        FormatShortDateText(QFileInfo(exe).lastModified().date()));
    const quint64 kb = TotalPhysicalMemoryKB();
    SystemMemoryText = QString::number(kb);
    TotMemLbl->setText(QStringLiteral("Total Physical Memory ") + SystemMemoryText + QStringLiteral("k"));
    WinVerLbl->setText(OperatingSystemText());
    SystemOSVersionText = QSysInfo::kernelVersion().section(QLatin1Char('-'), 0, 0);
}

void TAboutForm::showEvent(QShowEvent *event)
{
    SetVariables();
    QDialog::showEvent(event);
}

TAboutForm *ShowSplash()
{
    RegisterTextVariables();
    auto *about = new TAboutForm(nullptr, true);
    about->show();
    about->repaint();
    return about;
}

TFinalScr::TFinalScr(QWidget *parent) : TChildForm(parent)
{
    setObjectName(QStringLiteral("FinalScr"));
    setWindowTitle(QStringLiteral("Congratulations"));
    TextLbl = new TTextLbl(this);
    TextLbl->setObjectName(QStringLiteral("TextLbl"));
    TextLbl->SetText(QStringLiteral("<T1>Your return is complete.\n<T1>Thank you for lodging your return."));
    TextLbl->setGeometry(10, 10, 600, 120);
}

}  // namespace dulo
