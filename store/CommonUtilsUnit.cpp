#include "store/CommonUtilsUnit.h"

#include <clocale>

#include "platform/DateFormats.h"
#include "platform/info.h"
#include "store/ProgramState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <openssl/evp.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>

#include <sys/stat.h>

namespace dulo {

EInOutError::EInOutError(int code) : std::runtime_error("I/O error " + std::to_string(code)), code_(code) {}

// ---------------------------------------------------------------- command line

void ParseCommandLine()
{
    if (!QCoreApplication::instance())
        return;
    ParseCommandLine(QCoreApplication::arguments().mid(1));
}

void ParseCommandLine(const QStringList &parameters)
{
    for (const QString &p : parameters)
        if (p.compare(QLatin1String("/V"), Qt::CaseInsensitive) == 0)
            VisionImpairedMode = true;
}

// ---------------------------------------------------------------- message boxes

namespace {

BoxStyle StyleOf(TMsgDlgButtons buttons)
{
    const auto set = [](std::initializer_list<TMsgDlgBtn> bs) {
        TMsgDlgButtons s = 0;
        for (auto b : bs)
            s |= Btn(b);
        return s;
    };
    if (buttons == set({mbOK}))
        return BoxStyle::Ok;
    if (buttons == set({mbOK, mbCancel}))
        return BoxStyle::OkCancel;
    if (buttons == set({mbOK, mbHelp}))
        return BoxStyle::OkHelp;
    if (buttons == set({mbAbort, mbRetry, mbIgnore}))
        return BoxStyle::AbortRetryIgnore;
    if (buttons == set({mbYes, mbNo, mbCancel}))
        return BoxStyle::YesNoCancel;
    if (buttons == set({mbYes, mbNo}))
        return BoxStyle::YesNo;
    if (buttons == set({mbRetry, mbCancel}))
        return BoxStyle::RetryCancel;
    return BoxStyle::Ok;
}

// The first button of each layout is its default.
TModalResult DefaultOf(BoxStyle style)
{
    switch (style) {
    case BoxStyle::AbortRetryIgnore: return mrAbort;
    case BoxStyle::YesNoCancel:
    case BoxStyle::YesNo: return mrYes;
    case BoxStyle::RetryCancel: return mrRetry;
    default: return mrOk;
    }
}

BoxIcon IconOf(TMsgDlgType kind)
{
    switch (kind) {
    case mtWarning: return BoxIcon::Warning;
    case mtError: return BoxIcon::Error;
    case mtInformation: return BoxIcon::Information;
    default: return BoxIcon::None;
    }
}

}  // namespace

TModalResult AppMessageDlg(const QString &message, TMsgDlgType kind, TMsgDlgButtons buttons)
{
    MessageRequest request;
    request.text = message;
    request.caption = ApplicationTitleText();
    request.style = StyleOf(buttons);
    request.icon = IconOf(kind);
    request.defaultResult = DefaultOf(request.style);
    const TModalResult result = PresentMessage(request);
    switch (result) {
    case mrCancel:
    case mrAbort:
    case mrRetry:
    case mrIgnore:
    case mrYes:
    case mrNo: return result;
    default: return mrOk;
    }
}

void AppShowMessage(const QString &message) { AppMessageDlg(message, mtCustom, mbOKOnly); }

bool ConfirmWarningBox(const QString &message)
{
    MessageRequest request;
    request.text = message;
    request.caption = QStringLiteral("Warning");
    request.style = BoxStyle::YesNo;
    request.icon = BoxIcon::Warning;
    request.defaultResult = mrNo;
    return PresentMessage(request) == mrYes;
}

// ---------------------------------------------------------------- formats

TFormatSettings RegionalFormats()
{
    TFormatSettings f;
    f.currencySymbol = QStringLiteral("$");
    f.currencyFormat = 0;
    f.negCurrencyFormat = 1;
    f.thousandSeparator = QLatin1Char(',');
    f.decimalSeparator = QLatin1Char('.');
    f.currencyDecimals = 2;
    f.dateSeparator = QLatin1Char('/');
    f.shortDateFormat = QStringLiteral("d/MM/yyyy");
    f.longDateFormat = QStringLiteral("dddd, d MMMM yyyy");
    f.timeSeparator = QLatin1Char(':');
    f.timeAMString = QStringLiteral("AM");
    f.timePMString = QStringLiteral("PM");
    f.shortTimeFormat = QStringLiteral("h:mm tt");
    f.longTimeFormat = QStringLiteral("h:mm:ss tt");
    static const char *const months[12] = {"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};
    static const char *const days[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    for (int i = 0; i < 12; ++i) {
        f.longMonthNames[i] = QString::fromLatin1(months[i]);
        f.shortMonthNames[i] = f.longMonthNames[i].left(3);
    }
    for (int i = 0; i < 7; ++i) {
        f.longDayNames[i] = QString::fromLatin1(days[i]);
        f.shortDayNames[i] = f.longDayNames[i].left(3);
    }
    f.localeId = 3081;
    f.twoDigitYearCenturyWindow = 50;
    f.listSeparator = QLatin1Char(',');
    return f;
}

TFormatSettings FormatSettings = RegionalFormats();

void SetRegionalFormats()
{
    // Numbers are written and read with "." whatever the user's locale is;
    // the C library's conversions follow the process locale, which the
    // toolkit sets from the environment.
    std::setlocale(LC_NUMERIC, "C");
    FormatSettings = RegionalFormats();
    TwoDigitYearCenturyWindow = FormatSettings.twoDigitYearCenturyWindow;
}

namespace {

// The digits of |value| with `decimals` decimals, thousands separated;
// `negative` tells whether a minus belongs in front (never for a value that
// shows as zero).
QString UnsignedAmount(long double value, int decimals, bool &negative)
{
    decimals = qBound(0, decimals, 18);
    if (!std::isfinite(value)) {
        negative = false;
        return std::isnan(value) ? QStringLiteral("NAN") : QStringLiteral("INF");
    }
    char buf[6000];
    std::snprintf(buf, sizeof buf, "%.*Lf", decimals, fabsl(value));
    const QString digits = QString::fromLatin1(buf);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? digits : digits.left(point);
    const QString fraction = point < 0 ? QString() : digits.mid(point + 1);

    bool allZero = true;
    for (QChar c : digits)
        if (c != QLatin1Char('0') && c != QLatin1Char('.'))
            allZero = false;
    negative = value < 0 && !allZero;

    QString out;
    const qsizetype n = whole.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0 && !FormatSettings.thousandSeparator.isNull())
            out += FormatSettings.thousandSeparator;
        out += whole.at(i);
    }
    if (!fraction.isEmpty())
        out += FormatSettings.decimalSeparator + fraction;
    return out;
}

}  // namespace

QString FormatThousands(long double value, int decimals)
{
    bool negative = false;
    const QString amount = UnsignedAmount(value, decimals, negative);
    return negative ? QLatin1Char('-') + amount : amount;
}

QString FormatCurrency(long double value, int decimals)
{
    bool negative = false;
    const QString a = UnsignedAmount(value, decimals, negative);
    const QString &s = FormatSettings.currencySymbol;
    if (!negative) {
        switch (FormatSettings.currencyFormat) {
        case 1: return a + s;
        case 2: return s + QLatin1Char(' ') + a;
        case 3: return a + QLatin1Char(' ') + s;
        default: return s + a;
        }
    }
    switch (FormatSettings.negCurrencyFormat) {
    case 0: return QLatin1Char('(') + s + a + QLatin1Char(')');
    case 2: return s + QLatin1Char('-') + a;
    case 3: return s + a + QLatin1Char('-');
    case 4: return QLatin1Char('(') + a + s + QLatin1Char(')');
    case 5: return QLatin1Char('-') + a + s;
    default: return QLatin1Char('-') + s + a;
    }
}

QString FormatDateTimeText(const QString &format, const QDate &date, const QTime &time)
{
    const TFormatSettings &f = FormatSettings;
    const bool twelveHour = format.contains(QLatin1String("tt"), Qt::CaseInsensitive);
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    QString out;
    qsizetype i = 0;
    const qsizetype n = format.size();
    bool afterHour = false;  // "m" after an hour is minutes, else the month
    while (i < n) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = format.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? n : end;
            out += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < n && format.at(i + run) == c)
            ++run;
        switch (c.unicode()) {
        case 'd':
            afterHour = false;
            if (run == 1) out += QString::number(date.day());
            else if (run == 2) out += two(date.day());
            else if (run == 3) out += f.shortDayNames[date.dayOfWeek() % 7];
            else out += f.longDayNames[date.dayOfWeek() % 7];
            break;
        case 'm':
            if (afterHour) {
                out += run == 1 ? QString::number(time.minute()) : two(time.minute());
                break;
            }
            [[fallthrough]];
        case 'M':
            afterHour = false;
            if (run == 1) out += QString::number(date.month());
            else if (run == 2) out += two(date.month());
            else if (run == 3) out += f.shortMonthNames[qBound(1, date.month(), 12) - 1];
            else out += f.longMonthNames[qBound(1, date.month(), 12) - 1];
            break;
        case 'y':
            afterHour = false;
            if (run <= 2) out += two(date.year() % 100);
            else out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            break;
        case 'h': {
            afterHour = true;
            int h = time.hour();
            if (twelveHour) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += run == 1 ? QString::number(h) : two(h);
            break;
        }
        case 'H':
            afterHour = true;
            out += run == 1 ? QString::number(time.hour()) : two(time.hour()); break;
        case 's': out += run == 1 ? QString::number(time.second()) : two(time.second()); break;
        case 't': out += time.hour() < 12 ? f.timeAMString : f.timePMString; break;
        case '/': out += QString(run, f.dateSeparator); break;
        case ':': out += QString(run, f.timeSeparator); break;
        default: out += QString(run, c); break;
        }
        i += run;
    }
    return out;
}

// ---------------------------------------------------------------- settings

QVariant ReadRegistryValue(RegistryRoot root, const QString &keyPath, const QString &valueName)
{
    // The file is parsed once and kept while it is the same file with the
    // same modification time and size (a rewrite in place or by rename
    // changes one of them); every setting read would otherwise parse it.
    struct Kept {
        QString path;
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        std::unique_ptr<QSettings> settings;
    };
    static Kept kept;
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    Kept now;
    now.path = SettingsFilePath();
    struct stat st {};
    now.exists = ::stat(QFile::encodeName(now.path).constData(), &st) == 0;
    if (now.exists) {
        now.device = st.st_dev;
        now.inode = st.st_ino;
        now.size = st.st_size;
        now.modified = st.st_mtim;
    }
    if (!kept.settings || kept.path != now.path || kept.exists != now.exists || kept.device != now.device ||
        kept.inode != now.inode || kept.size != now.size || kept.modified.tv_sec != now.modified.tv_sec ||
        kept.modified.tv_nsec != now.modified.tv_nsec) {
        now.settings = OpenSettings();
        kept = std::move(now);
    }
    QSettings *settings = kept.settings.get();
    if (settings->status() != QSettings::NoError)
        return {};
    const QString key = SettingsKeyOf(*settings, root, keyPath, valueName);
    if (!settings->contains(key))
        return {};
    const QVariant v = settings->value(key);
    switch (v.typeId()) {
    case QMetaType::QString: {
        const QString text = v.toString();
        if (text.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
            bool ok = false;
            const uint value = text.mid(6).trimmed().toUInt(&ok, 16);
            return ok ? QVariant(int(value)) : QVariant();
        }
        return text;
    }
    case QMetaType::QStringList:
        // An unquoted text with commas; it was one text all the same.
        return v.toStringList().join(QLatin1Char(','));
    case QMetaType::QByteArray: return v.toByteArray();
    case QMetaType::Int:
    case QMetaType::UInt: return QVariant(int(v.toUInt()));
    default: return {};
    }
}

// ---------------------------------------------------------------- help file

namespace {

QString ProgramFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
}

}  // namespace

QString HelpFileName(const QString &suffix)
{
    const QString name = QStringLiteral("dulo") + suffix + QStringLiteral("2008.hlp");
    const QDir folder(ProgramFolder());
    if (QFileInfo::exists(folder.filePath(name)))
        return folder.absoluteFilePath(name);
    const QString shortName = QStringLiteral("dulo") + suffix + QStringLiteral(".hlp");
    if (QFileInfo::exists(folder.filePath(shortName)))
        return folder.absoluteFilePath(shortName);
    return name;
}

// ---------------------------------------------------------------- exceptions

void TDuloExceptionHandler::HandleException(QObject *, const std::exception &e)
{
    if (dynamic_cast<const EAbort *>(&e))
        return;
    const QString what = QString::fromLocal8Bit(e.what());
    if (dynamic_cast<const EInOutError *>(&e) && what.toUpper().contains(QLatin1String("I/O ERROR 1"))) {
        AppMessageDlg(QStringLiteral("Unable to read from drive."), mtError, mbOKOnly);
        return;
    }
    // Anything else is reported, never dropped: the user must learn that the
    // last action did not complete.
    AppMessageDlg(QStringLiteral("An unexpected error occurred: ") + what, mtError, mbOKOnly);
}

void TDuloExceptionHandler::HandleCurrentException(QObject *sender)
{
    try {
        throw;
    } catch (const std::exception &e) {
        HandleException(sender, e);
    } catch (...) {
        AppMessageDlg(QStringLiteral("An unexpected error occurred."), mtError, mbOKOnly);
    }
}

// ---------------------------------------------------------------- applications

namespace {

QString TrimmedLower(const QString &text)
{
    qsizetype start = 0, end = text.size();
    while (start < end && text.at(start).unicode() <= 0x20)
        ++start;
    while (end > start && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(start, end - start).toLower();
}

}  // namespace

QString ApplicationCodeOf(const QString &name)
{
    const QString s = TrimmedLower(name);
    qsizetype n = 0;
    while (n < s.size() && s.at(n) >= QLatin1Char('a') && s.at(n) <= QLatin1Char('z'))
        ++n;
    return s.left(n);
}

QString ApplicationTitle(const QString &code)
{
    const QString c = TrimmedLower(code);
    if (c == QLatin1String("dulo"))
        return QStringLiteral("Dulo 2008");
    if (c == QLatin1String(MedicareStatementAppCode))
        return QStringLiteral("Dulo Medicare Statement 2008");
    return QStringLiteral("Unknown application");
}

// ---------------------------------------------------------------- versions

TExeVersion::TExeVersion(const QString &fileName) : info_(std::make_unique<TVQInfoExe>())
{
    info_->SetLangId(QStringLiteral("0C09"));
    info_->SetExeName(fileName);
    info_->ReadVersionInfo();
    fileVersion_ = info_->FileVersion();
    legalNotice_ = info_->LegalCopyright();
}

TExeVersion::~TExeVersion() = default;

QString GetFileVersionText(const QString &fileName)
{
    TExeVersion version(fileName);
    return version.FileVersion();
}

// ---------------------------------------------------------------- digest

QString MD5HexOf(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QFileInfo::exists(fileName) ? 5 : 2);
    static EVP_MD *md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    if (!md5 || !ctx || EVP_DigestInit_ex2(ctx, md5, nullptr) != 1) {
        EVP_MD_CTX_free(ctx);
        throw std::runtime_error("MD5 not available");
    }
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    while (true) {
        const qint64 got = file.read(chunk.data(), chunk.size());
        if (got < 0) {
            EVP_MD_CTX_free(ctx);
            throw EInOutError(100);
        }
        if (got == 0)
            break;
        EVP_DigestUpdate(ctx, chunk.constData(), size_t(got));
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(ctx, digest, &length);
    EVP_MD_CTX_free(ctx);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex());
}

}  // namespace dulo
