#include "online/screens/LodgeScrJ.h"

#include "framework/base/ScreenConfig.h"
#include "prefill/base/PaymentSummarySections.h"
#include "prefill/base/PrefillFramework.h"
#include "prefill/base/PrefillRows.h"
#include "prefill/base/PrefillSection.h"
#include "program/AboutForm.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/TableLists.h"

#include <QApplication>
#include <QDate>
#include <QScreen>
#include <QStyle>

#include <cmath>
#include <cstdio>

namespace dulo {

namespace {

const QString kBar = QStringLiteral("|");

// The entered amount and tax withheld of the row of a payment summary table
// whose id column holds `id` (either "0" when empty or without a row).
std::pair<QString, QString> EnteredAmounts(int table, int columns, int idColumn, const QString &id)
{
    std::pair<QString, QString> amounts{QStringLiteral("0"), QStringLiteral("0")};
    const QStringList *list = GetFieldLst(table);
    if (!list)
        return amounts;
    for (qsizetype row = 0; row + columns <= list->size(); row += columns) {
        if (list->at(row + idColumn - 1).compare(id, Qt::CaseInsensitive) != 0)
            continue;
        const QString amount = list->at(row + 1);
        const QString withheld = list->at(row + 2);
        amounts = {amount.isEmpty() ? QStringLiteral("0") : amount, withheld.isEmpty() ? QStringLiteral("0") : withheld};
        break;
    }
    return amounts;
}

// The n-th (from 1) element of `member` that passes `keep`; none when fewer.
const TRemotable *NthElement(const TRemotable *response, const QString &member, int n,
                             const std::function<bool(const TRemotable &)> &keep)
{
    if (!response || n < 1)
        return nullptr;
    int seen = 0;
    for (const auto &e : PrefillElements(response, member))
        if (e && keep(*e) && ++seen == n)
            return e.get();
    return nullptr;
}

int NumberAfter(const QString &id, int prefixLength)
{
    bool ok = false;
    const int n = id.mid(prefixLength).toInt(&ok);
    return ok ? n : 0;
}

QString Record(const char *kind, const QString &description, const QString &downloaded, const QString &entered,
               const QString &downloadedWithheld, const QString &enteredWithheld, const QStringList &list, qsizetype at)
{
    return QLatin1String(kind) + kBar + description + kBar + downloaded + kBar + entered + kBar + downloadedWithheld +
           kBar + enteredWithheld + kBar + list.value(at + 3) + kBar + list.value(at + 4) + kBar + QStringLiteral("^^^");
}

bool GovtLabel(const TRemotable &e, const char *label)
{
    return PrefillText(e, QStringLiteral("TaxReturnLabel")) == QLatin1String(label);
}

}  // namespace

QString TLodgeScrJ::SystemInfo()
{
    QString s = QStringLiteral("SI|");
    if (VisionImpairedMode)
        s += QStringLiteral("Vision|");
    int width = 0, height = 0, depth = 0, dpiX = 0, dpiY = 0;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        width = screen->size().width();
        height = screen->size().height();
        depth = screen->depth();
        dpiX = qRound(screen->logicalDotsPerInchX());
        dpiY = qRound(screen->logicalDotsPerInchY());
    }
    const int caption = QApplication::style() ? QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight) : 0;
    s += QStringLiteral("X=%1|Y=%2|Depth=%3|DPIX=%4|DPIY=%5|Caption=%6|")
             .arg(width)
             .arg(height)
             .arg(depth)
             .arg(dpiX)
             .arg(dpiY)
             .arg(caption);
    s += QStringLiteral("Windows=") + SystemOSVersionText + kBar;
    s += QStringLiteral("Mem=") + SystemMemoryText + kBar;
    return s;
}

QString TLodgeScrJ::PrefillSummary(bool &changed)
{
    changed = false;
    const QDomElement prefill = ReadScreenConfig().GetNode(QStringLiteral("Prefill"));
    if (prefill.isNull())
        return QString();
    const std::unique_ptr<TRemotable> response = LoadPrefillResponseObject();
    QString summary;
    for (QDomElement item = prefill.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
        if (!item.hasAttribute(QStringLiteral("id")) || !item.hasAttribute(QStringLiteral("prefillStatus")))
            continue;
        const QString className = item.attribute(QStringLiteral("class"));
        const QString statusText = item.attribute(QStringLiteral("prefillStatus"));
        if (className.isEmpty() || statusText.isEmpty())
            continue;
        const int status = statusText.trimmed().toInt();
        const QString segment = item.attribute(QStringLiteral("messageSegmentTag")).trimmed();
        const bool segmentAnswered = !segment.isEmpty() && FieldHasAnswer(segment.toInt());
        if (!(status >= 1 && status <= 3) && !segmentAnswered)
            continue;
        const std::unique_ptr<TPrefillSection> section = CreatePrefillSection(className);
        IPrefillSection *prefillSection = section ? AsPrefillSection(section.get()) : nullptr;
        if (!prefillSection)
            continue;
        section->SetResponse(response.get());
        section->ItemId = item.attribute(QStringLiteral("id"));
        summary += prefillSection->Summary();
        if (section->Changed)
            changed = true;
    }
    return summary;
}

QString TLodgeScrJ::PrefillFlags(bool summaryChanged)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("1|") : QStringLiteral("0|"); };
    return flag(PrefillFlag(kSourcePrefill)) + flag(summaryChanged) + flag(PrefillFlag(kSourceRollover)) +
           flag(PrefillFlag(kSourceGrentle)) + flag(FieldChecked(2384));
}

QString TLodgeScrJ::PaymentSummaryRecords()
{
    const QStringList *item5 = GetFieldLst(2367);
    const QStringList *item6 = GetFieldLst(2368);
    if ((!item5 || item5->isEmpty()) && (!item6 || item6->isEmpty()))
        return QString();
    const std::unique_ptr<TRemotable> response = LoadPrefillResponseObject();
    const QString govt = QStringLiteral("GovtPaymentSummary");
    QString records;
    if (item5) {
        for (qsizetype at = 0; at + 6 <= item5->size(); at += 6) {
            const QString id = item5->at(at + 5);
            const auto [entered, enteredWithheld] = EnteredAmounts(401, 8, 7, id);
            if (id.startsWith(QLatin1String("CL"), Qt::CaseInsensitive)) {
                const TRemotable *e = NthElement(response.get(), govt, NumberAfter(id, 2),
                                                 [](const TRemotable &s) { return GovtLabel(s, "5"); });
                if (e)
                    records += Record("Y5", TCLPrefill::PaymentDescription(*e), TCLPrefill::TaxableAmountText(*e),
                                      entered, TCLPrefill::TaxWithheldText(*e), enteredWithheld, *item5, at);
            } else {
                const TRemotable *e = NthElement(response.get(), QStringLiteral("IndividualNonBusinessPaymentSummary"),
                                                 NumberAfter(id, 4), &TDINBPrefill::HasCDEPAmount);
                if (e)
                    records += Record("Y5", TDINBPrefill::CDEPDescription(*e), TDINBPrefill::CDEPAmountText(*e),
                                      entered, TDINBPrefill::CDEPTaxWithheldText(*e), enteredWithheld, *item5, at);
            }
        }
    }
    if (item6) {
        for (qsizetype at = 0; at + 6 <= item6->size(); at += 6) {
            const QString id = item6->at(at + 5);
            const auto [entered, enteredWithheld] = EnteredAmounts(402, 6, 6, id);
            const TRemotable *e = NthElement(response.get(), govt, NumberAfter(id, 2),
                                             [](const TRemotable &s) { return GovtLabel(s, "6"); });
            if (e)
                records += Record("Y6", TCLPrefill::PaymentDescription(*e), TCLPrefill::TaxableAmountText(*e), entered,
                                  TCLPrefill::TaxWithheldText(*e), enteredWithheld, *item6, at);
        }
    }
    return records;
}

QString TLodgeScrJ::RefundOrPayable()
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2Lf", std::fabs(GetFieldVal(675)));
    QString digits = QString::fromLatin1(buf);
    const qsizetype dot = digits.indexOf(QLatin1Char('.'));
    for (qsizetype at = dot - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return digits;
}

TLodgementInput TLodgeScrJ::BuildLodgementInput(const TDuloLodgement &r)
{
    TLodgementInput in;
    in.GivenName = GetFieldStr(576);
    in.FamilyName = GetFieldStr(7);
    in.LodgmentDay = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    in.DateOfBirth = GetFieldStr(27);
    in.PackageLength = QString::number(r.Package.size());
    in.TokenStamp = r.TokenStamp;
    in.Token = r.Token;
    in.IncomeYear = QStringLiteral("2008");
    in.RefundOrPayable = RefundOrPayable();
    in.ReturnKind = QStringLiteral("SI");
    in.Postcode = GetFieldStr(15);
    in.Package = r.Package;
    in.WrappedKey = r.WrappedKey;
    in.SystemInfo = SystemInfo();
    bool changed = false;
    in.PrefillSummary = PrefillSummary(changed);   // before the flags: the second flag comes from here
    in.PrefillFlags = PrefillFlags(changed);
    in.PaymentSummaryRecords = PaymentSummaryRecords();
    return in;
}

}  // namespace dulo
