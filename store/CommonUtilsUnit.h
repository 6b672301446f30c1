#pragma once
// Small program-wide services: the command line, the program's own message
// boxes, the fixed number and date formats, plain settings values, the help
// file, the application's exception handler, application codes and titles,
// and the version text and MD5 digest of an executable file.
#include "platform/MessageDialogs.h"
#include "platform/Settings.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <array>
#include <exception>
#include <memory>
#include <stdexcept>

class QObject;

namespace dulo {

class TVQInfoExe;

// An input/output failure with the platform's error code (2 file not found,
// 5 access denied, 100 read past the end, 103 file not open...).
class EInOutError : public std::runtime_error {
public:
    explicit EInOutError(int code);
    int ErrorCode() const { return code_; }

private:
    int code_;
};

// The silent abort: a handler that receives it shows nothing.
class EAbort : public std::runtime_error {
public:
    EAbort() : std::runtime_error("Operation aborted") {}
};

// Sets VisionImpairedMode when a parameter is "/V" (any case, whole
// parameter). The first overload takes the program's own arguments; the
// second takes the parameters without the program name.
void ParseCommandLine();
void ParseCommandLine(const QStringList &parameters);

// The program's message box: caption = the application title; buttons and
// kind map to the box layouts and icons; returns the modal result (OK and
// anything unknown give mrOk).
TModalResult AppMessageDlg(const QString &message, TMsgDlgType kind, TMsgDlgButtons buttons);
// A plain box with one OK button and no icon.
void AppShowMessage(const QString &message);
// Yes/No with the warning icon, caption "Warning", No the default; true on Yes.
bool ConfirmWarningBox(const QString &message);

// The program's fixed number, currency, date and time formats.
struct TFormatSettings {
    QString currencySymbol;
    int currencyFormat = 0;          // 0: symbol before the amount, no space ($1)
    int negCurrencyFormat = 1;       // 1: minus, symbol, amount (-$1)
    QChar thousandSeparator;
    QChar decimalSeparator;
    int currencyDecimals = 0;
    QChar dateSeparator;
    QString shortDateFormat;
    QString longDateFormat;
    QChar timeSeparator;
    QString timeAMString;
    QString timePMString;
    QString shortTimeFormat;
    QString longTimeFormat;
    std::array<QString, 12> longMonthNames;
    std::array<QString, 12> shortMonthNames;
    std::array<QString, 7> longDayNames;    // Sunday first
    std::array<QString, 7> shortDayNames;
    int localeId = 0;                       // 3081: English (Australia)
    int twoDigitYearCenturyWindow = 0;
    QChar listSeparator;
};
extern TFormatSettings FormatSettings;

// Fixes the formats above (and TwoDigitYearCenturyWindow) whatever the
// user's regional settings are.
void SetRegionalFormats();

// The values SetRegionalFormats installs.
TFormatSettings RegionalFormats();

// Formatting with FormatSettings.
// "1,234.50"-style text, thousands separated, `decimals` decimals.
QString FormatThousands(long double value, int decimals);
// "$1,234.50" / "-$5.00".
QString FormatCurrency(long double value, int decimals);
inline QString FormatCurrency(long double value) { return FormatCurrency(value, FormatSettings.currencyDecimals); }
// Date and time in the program's format notation: d dd ddd dddd (day, day
// names), M MM MMM MMMM (month, month names), yy yyyy; h hh (12-hour when tt
// is present), H HH, s ss, tt (AM/PM); m mm are minutes after an hour and the
// month otherwise ("dd/mm/yyyy", "h:mm tt"); "/" and ":" stand for the date
// and time separators; text in single or double quotes is copied.
QString FormatDateTimeText(const QString &format, const QDate &date, const QTime &time = QTime());
inline QString FormatShortDateText(const QDate &date) { return FormatDateTimeText(FormatSettings.shortDateFormat, date); }
inline QString FormatLongDateText(const QDate &date) { return FormatDateTimeText(FormatSettings.longDateFormat, date); }
inline QString FormatShortTimeText(const QTime &time) { return FormatDateTimeText(FormatSettings.shortTimeFormat, QDate(), time); }
inline QString FormatLongTimeText(const QTime &time) { return FormatDateTimeText(FormatSettings.longTimeFormat, QDate(), time); }

// Reads one plain value of the settings file (see platform/Settings.h for
// the layout): a text gives a QString, an integer an int, binary data a
// QByteArray. A missing key or value, or any other kind of value, gives an
// invalid QVariant.
QVariant ReadRegistryValue(RegistryRoot root, const QString &keyPath, const QString &valueName);

// The help file in the program's folder: "dulo"+suffix+"2008.hlp", else
// "dulo"+suffix+".hlp", else the bare first name.
QString HelpFileName(const QString &suffix);

// The application's handler of exceptions that reach the event loop.
class TDuloExceptionHandler {
public:
    static void HandleException(QObject *sender, const std::exception &e);
    // For a catch (...) block: handles the exception in flight; one that is
    // not a std::exception is reported as an unexpected error.
    static void HandleCurrentException(QObject *sender);
};

// The leading run of letters a..z of the trimmed, lower-cased name.
QString ApplicationCodeOf(const QString &name);
// The display title of an application code ("Unknown application" if none).
QString ApplicationTitle(const QString &code);

// The version texts of an executable file (empty when it has no version block).
class TExeVersion {
public:
    explicit TExeVersion(const QString &fileName);
    ~TExeVersion();
    TExeVersion(const TExeVersion &) = delete;
    TExeVersion &operator=(const TExeVersion &) = delete;

    const QString &LegalNotice() const { return legalNotice_; }
    const QString &FileVersion() const { return fileVersion_; }
    const TVQInfoExe &VersionInfo() const { return *info_; }

private:
    QString legalNotice_;
    QString fileVersion_;
    std::unique_ptr<TVQInfoExe> info_;
};
QString GetFileVersionText(const QString &fileName);

// Code names and titles of the applications that may create a return file.
inline constexpr const char *MedicareStatementAppCode = "medstat";

// MD5 of the whole file as 32 lower-case hexadecimal digits; raises
// EInOutError when the file cannot be opened or read.
QString MD5HexOf(const QString &fileName);

}  // namespace dulo
