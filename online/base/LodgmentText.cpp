/*
 * Turns the ordered express records into lodgment text lines, with values read from the field
 * store. TWriter walks the records from the front, and each record's kind picks a handler that
 * writes tagged lines and returns the index of the next record to read. This lets groups,
 * worksheet blocks and the car part consume their members and end records. Values are cleaned, cut
 * to the record's width and prefixed with "^" and the tag, between two fixed opening lines and a
 * closing "^ZZZ". WriteOXRFile stores the lines in list field 2348, which EncryptLodgmentPackage
 * reads, so the text must be written before the package is made.
 */
#include "online/base/LodgmentText.h"

#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/PartnershipTrustRoutines.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

#include <QDate>

#include <algorithm>
#include <cstdio>

namespace dulo {

namespace {

// Lines are joined with this and split on it again in Run, so no value may carry it; Clean blanks
// CR and LF for that reason.
const QString kCrLf = QStringLiteral("\r\n");

// Labelled appends this after a CR LF, so after the split in Run the note becomes a line of its
// own, without a tag.
const char *const kForeignTaxCreditNote =
    "The foreign tax credit has been calculated and picks up foreign"
    " credits attaching to items 18, 19 and 20.  Further, it takes into account"
    " any Australian losses of earlier income years applied against foreign income";

// A value's characters that would break the line structure (controls, DEL)
// or open a new tag ("^") become blanks.
QString Clean(QString text)
{
    for (QChar &c : text) {
        const ushort u = c.unicode();
        if (u < 32 || u == 127 || u == '^')
            c = QLatin1Char(' ');
    }
    return text;
}

QString Digits(const QString &text)
{
    QString d;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d += c;
    return d;
}

// "." and the two characters after it deleted: whole dollars, cents cut off.
QString CutCents(QString text)
{
    // Example: "1,234.56" becomes "1,234" and "12.5" becomes "12"; text without a dot comes back
    // unchanged.
    const int dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        text.remove(dot, 3);
    return text;
}

QString TwoDecimals(long double value)
{
    char buf[64];
    // Rounds to two places: 3.456 gives "3.46", and -2 gives "-2.00".
    std::snprintf(buf, sizeof buf, "%.2Lf", value);
    return QString::fromLatin1(buf);
}

// "dd/mm/yyyy" (or a blank date) to "ddmmyyyy"; empty when blank or invalid.
QString DateValue(const QString &text)
{
    const QString t = text.trimmed();
    if (DateTextIsBlank(text) || t.isEmpty())
        return QString();
    // Single-digit days and months are accepted: "1/2/2008" gives "01022008".
    const QDate d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString();
}

bool ListHasLines(int field)
{
    const QStringList *list = GetFieldLst(field);
    return list && !list->isEmpty();
}

// Empty when the record has no tag, so in WriteBlock an untagged record counts as having the same
// tag as any other untagged one.
QString Tag(const TExpressRecord &r) { return r.HasTag() ? r.Tag() : QString(); }

class TWriter {
public:
    // Taken by value because Handle rewrites some records' field numbers in this copy.
    explicit TWriter(std::vector<TExpressRecord> records) : records_(std::move(records)) {}

    QStringList Run()
    {
        Line(QStringLiteral("^AWRSI"));
        Line(QStringLiteral("^ABB2008"));
        // Stops at the first end-field record, so records after it are never read; every handler
        // returns an index past i, so the loop always ends.
        size_t i = 0;
        while (i < records_.size() && records_[i].field != kExpressEndField)
            i = Handle(i);
        // No CR LF follows "^ZZZ", so the split yields it as the last line, with no empty line
        // after it.
        text_ += QStringLiteral("^ZZZ");
        return text_.split(kCrLf);
    }

private:
    std::vector<TExpressRecord> records_;
    QString text_;

    void Line(const QString &line)
    {
        text_ += line;
        text_ += kCrLf;
    }

    // "^" + tag + the value cut to the width; without a tag the value alone.
    void Emit(const TExpressRecord &r, const QString &value)
    {
        // The width is the record's length; a longer value is cut, not wrapped.
        const QString v = value.left(r.length);
        Line(r.HasTag() ? QLatin1Char('^') + r.Tag() + v : v);
    }

    // The index after the members of the record at `i` with the given role.
    size_t MembersEnd(size_t i) const
    {
        size_t j = i + 1;
        while (j < records_.size() && records_[j].role == kRoleMember)
            ++j;
        return j;
    }

    size_t Handle(size_t i)
    {
        // The rewrite changes the record in records_ itself and keeps its tag: field 23 becomes
        // 13, so field 13's text goes out under 23's tag.
        TExpressRecord &r = records_[i];
        // Without a postal address the home address goes in the postal tags.
        if (r.field >= 21 && r.field <= 26 && GetFieldText(21).trimmed().isEmpty())
            r.field = int16_t(r.field - 10);

        switch (r.kind) {
        case kKindGroup: {
            // The group consumes every following member-role record, so the next record read is
            // the first one that is not a member.
            const size_t end = MembersEnd(i);
            WriteGroup(i, end, false);
            return end;
        }
        case kKindBlock:
            return WriteBlock(i);
        case kKindAttachment:
            return CarBlock(i);
        case 'M':
            WriteMemo(r.field);
            return i + 1;
        default:
            break;
        }

        // A value that stays empty is written only for a keep-line record, as its bare tag.
        const QString value = TopValue(r);
        // For the four fields WriteDollarPair knows, the cut value goes out as a fixed caption
        // line plus a second tagged line, in place of this record's own tag.
        if (r.kind == '$' && !value.isEmpty() && WriteDollarPair(r.field, value.left(r.length)))
            return i + 1;
        if (!value.isEmpty() || r.role == kRoleKeepLine)
            Emit(r, value);
        return i + 1;
    }

    static QString TopValue(const TExpressRecord &r)
    {
        const int f = r.field;
        switch (r.kind) {
        case 'T':
            return Clean(GetFieldText(f)).trimmed();
        case '$': {
            const QString v = CutCents(Clean(GetFieldText(f)).trimmed());
            // A blank field 2390 is written as "0", so its line still appears.
            return v.isEmpty() && f == 2390 ? QStringLiteral("0") : v;
        }
        case 'C':
            return GetFieldText(f).trimmed().isEmpty() ? QString() : TwoDecimals(GetFieldVal(f));
        case 'D':
            return DateValue(GetFieldText(f));
        case 'I': {
            QString v = Digits(GetFieldText(f));
            // "7" becomes "0007"; more than four digits are kept whole here and cut only by the
            // width in Emit.
            if (f == 38 && !v.isEmpty())
                v = v.rightJustified(4, QLatin1Char('0'));
            return v;
        }
        default:
            return CommonValue(r);
        }
    }

    // The kinds written alike at the top level and inside worksheet blocks.
    static QString CommonValue(const TExpressRecord &r)
    {
        const int f = r.field;
        const bool keep = r.role == kRoleKeepLine;
        switch (r.kind) {
        case 'L': {
            // Example: text "-250" with a value of -250 gives "250/L". The sign leaves the text,
            // and the marker goes by the field's numeric value; a blank 2389 becomes "0" and never
            // gets the marker.
            QString v = Clean(GetFieldText(f)).trimmed();
            if (v.isEmpty() && f == 2389)
                v = QStringLiteral("0");
            if (v.startsWith(QLatin1Char('-')))
                v.remove(0, 1);
            if (GetFieldVal(f) < 0 && !v.isEmpty() && v != QLatin1String("0"))
                v += QStringLiteral("/L");
            return v;
        }
        case 'Q':
            // Unticked gives "N" only for a keep-line record and nothing otherwise; 'q' works the
            // same way with Y and N swapped.
            return FieldChecked(f) ? QStringLiteral("Y") : keep ? QStringLiteral("N") : QString();
        case 'q':
            return FieldChecked(f) ? QStringLiteral("N") : keep ? QStringLiteral("Y") : QString();
        case 'U':
            return GetFieldStr(f).trimmed().isEmpty() ? QString() : QStringLiteral("X");
        case 'X':
            // Reads two fields: f ticked gives "M", otherwise f + 1 ticked gives "F", otherwise
            // nothing.
            return FieldChecked(f) ? QStringLiteral("M") : FieldChecked(f + 1) ? QStringLiteral("F") : QString();
        case 'Y':
            return FieldChecked(f) ? QStringLiteral("X") : QString();
        case 'x':
            return FieldChecked(f) ? QStringLiteral("1") : QString();
        case 'y':
            return GetFieldInt(f) >= 3 ? QStringLiteral("M") : QString();
        default:
            return QString();
        }
    }

    bool WriteDollarPair(int field, const QString &value)
    {
        const char *first = nullptr;
        const char *second = nullptr;
        switch (field) {
        // Example: field 563 with "1200" writes the caption line "^CZCBalancing Adj on sale of
        // Car" and then "^CZD1200".
        case 563: first = "^CZCBalancing Adj on sale of Car"; second = "^CZD"; break;
        case 543: first = "^CZEEligible Income not shown elsewhere"; second = "^CZF"; break;
        case 2066: first = "^CZCProfit on disposal of asset or pool"; second = "^CZD"; break;
        case 496: first = "^CZFProfit on disposal of asset or pool"; second = "^CZF"; break;
        default: return false;
        }
        Line(QLatin1String(first));
        Line(QLatin1String(second) + value);
        return true;
    }

    void WriteMemo(int field)
    {
        // An empty or missing list writes nothing, not even the header lines.
        const QStringList *list = GetFieldLst(field);
        if (!list || list->isEmpty())
            return;
        switch (field) {
        case 553:
            Line(QStringLiteral("^XXXA"));
            Line(QStringLiteral("^AEBAdditional Information for Question T1 Housekeeper Special Circumstances"));
            break;
        case 926:
            Line(QStringLiteral("^XXXA"));
            Line(QStringLiteral("^AEBAdditional Information Standalone"));
            break;
        case 1393:
            Line(QStringLiteral("^XXXA"));
            Line(QStringLiteral("^AEBAdditional Information - losses applied against foreign income"));
            break;
        case 1010: Line(QStringLiteral("^CEY")); break;
        case 1011: Line(QStringLiteral("^CFD")); break;
        case 1012: Line(QStringLiteral("^CFH")); break;
        case 1013: Line(QStringLiteral("^CFL")); break;
        case 1014: Line(QStringLiteral("^CFR")); break;
        default:
            Line(QStringLiteral("^XXXA"));
            Line(QStringLiteral("^AEB"));
            break;
        }
        // Memo lines are cleaned but not cut to any width, and an empty list line is written as an
        // empty line.
        for (const QString &line : *list)
            Line(Clean(line));
    }

    static QString AdditionalInformationTitle(int field)
    {
        switch (field) {
        case 410: return QStringLiteral("Trust or Managed Fund distributions");
        case 540: return QStringLiteral("Life Assurance Bonuses");
        case 840:
        case 841: return QStringLiteral("Foreign Trusts");
        case 842: return QStringLiteral("Item 11 - Gross Interest");
        case 974: return QStringLiteral("Private health insurance details");
        case 975: return QStringLiteral("Spouse Details");
        case 1398: return QStringLiteral("calculation of foreign tax credit");
        case 2007: return QStringLiteral("Item 12 - Dividends");
        case 2125: return QStringLiteral("T14");
        default: return QString();
        }
    }

    static QString Labelled(int group, int column, const QString &value)
    {
        const QString note = kCrLf + QLatin1String(kForeignTaxCreditNote);
        auto is = [&](int g, int c) { return group == g && column == c; };
        if (is(540, 1)) return QStringLiteral("Bonus Description: ") + value;
        if (is(540, 2)) return QStringLiteral("Amount of bonus: ") + value;
        if (is(540, 3)) return QStringLiteral("Indicator: ") + value;
        if (is(410, 1)) return QStringLiteral("Trust Name: ") + value;
        // The trimmed value picks the sentence that follows it; any value other than "Non-resident
        // trust" gets the item 13 sentence.
        if (is(410, 2))
            return QStringLiteral("Situation: ") + value +
                   (value.trimmed() == QLatin1String("Non-resident trust")
                        ? QStringLiteral(" This credit has not been claimed anywhere on the tax return")
                        : QStringLiteral(" This credit has been claimed at item 13 label S"));
        if (is(410, 3)) return QStringLiteral("Share of Income: ") + value;
        if (is(410, 4)) return QStringLiteral("Credits: ") + value;
        if (is(840, 1)) return QStringLiteral("Trust Name: ") + value;
        if (is(840, 2)) return QStringLiteral("Trustee Name: ") + value;
        if (is(840, 3)) return QStringLiteral("Attributed Income: ") + value;
        if (is(842, 1)) return QStringLiteral("Description: ") + value;
        if (is(842, 2)) return QStringLiteral("Gross Interest: ") + value;
        if (is(2007, 1)) return QStringLiteral("Company or Trust: ") + value;
        if (is(2007, 2)) return QStringLiteral("Unfranked Amount: ") + value;
        if (is(841, 1)) return QStringLiteral("FIF / FLP Name: ") + value;
        if (is(841, 2)) return QStringLiteral("Attributed Income: ") + value;
        if (is(841, 3)) return QStringLiteral("Foreign Tax Credit: ") + value + note;
        if (is(1398, 2)) return QStringLiteral("Net foreign capital gain amount: ") + value;
        if (is(1398, 3)) return QStringLiteral("Foreign tax paid on net foreign capital gain amount: ") + value + note;
        if (is(974, 2)) return QStringLiteral("Health fund name is ") + value;
        if (is(2125, 1)) return QStringLiteral("Simplified Tax System Group Turnover: ") + value;
        if (is(2125, 2)) return QStringLiteral("Net Simplified Tax System income: ") + value;
        if (is(2125, 3)) return QStringLiteral("Code: ") + value;
        return value;   // 974 column 1, 1398 column 1 and the rest: the value alone
    }

    // These values come from list text, not from the field store, so 'L' marks a loss by a leading
    // minus alone, not by the field's value.
    static QString GroupValue(char kind, QString v)
    {
        switch (kind) {
        case 'I':
            return Digits(v);
        case '$':
            return CutCents(v);
        case 'C': {
            // "3.5" gives "3.50", "3" gives "3.00", and "3.456" is left as is; empty stays empty.
            const int dot = v.indexOf(QLatin1Char('.'));
            if (dot >= 0) {
                const QString decimals = v.mid(dot + 1);
                if (decimals.size() < 2)
                    v = v.left(dot + 1) + decimals.leftJustified(2, QLatin1Char('0'));
            } else if (!v.isEmpty()) {
                v += QStringLiteral(".00");
            }
            return v;
        }
        case 'D':
            return DateValue(v);
        case 'L':
            // Only a negative amount carries the loss marker.
            if (v.startsWith(QLatin1Char('-'))) {
                v.remove(0, 1);
                if (!v.isEmpty())
                    v += QStringLiteral("/L");
            }
            return v;
        default:
            return v;
        }
    }

    // A group over the rows of a list field; members are records begin+1..end-1.
    void WriteGroup(size_t begin, size_t end, bool nested)
    {
        const TExpressRecord &g = records_[begin];
        const QStringList *list = GetFieldLst(g.field);
        if (!list || list->isEmpty())
            return;
        // Group 540 is written only when the text of field 201 starts with "C".
        if (g.field == 540 && FieldFirstChar(201) != QLatin1Char('C'))
            return;
        const QString groupTag = Tag(g);
        const bool additional = groupTag == QLatin1String("XXA");
        // An XPS group gets one opening line; an XXA group gets an opening line and a title line,
        // which is a bare "^AEB" when the group has no title.
        if (groupTag == QLatin1String("XPS")) {
            Line(QStringLiteral("^XXXPS"));
        } else if (additional) {
            Line(QStringLiteral("^XXXA"));
            const QString title = AdditionalInformationTitle(g.field);
            Line(title.isEmpty() ? QStringLiteral("^AEB")
                                 : QStringLiteral("^AEBAdditional Information for ") + title);
        }
        // The list is read as rows of rowWidth entries, and each member's field is its 1-based
        // column. Example: width 3 over 7 entries gives rows starting at 0, 3 and 6; in the last
        // row, column 2 is index 7, past the end, so its value is empty. Field 973's rows are one
        // entry wider than its length.
        const int rowWidth = g.length + (g.field == 973 ? 1 : 0);
        if (rowWidth <= 0)
            return;
        const int count = int(list->size());
        for (int row = 0; row < count; row += rowWidth) {
            for (size_t m = begin + 1; m < end; ++m) {
                const TExpressRecord &member = records_[m];
                const int column = member.field;
                const int index = row + column - 1;
                // A column of 0 or less reads nothing; entries are cleaned before GroupValue
                // formats them.
                QString value = column > 0 && index < count ? Clean(list->at(index)) : QString();
                value = GroupValue(member.kind, value);
                // Inside a worksheet block, a 'U' member only says whether its entry has text.
                if (nested && member.kind == 'U')
                    value = value.isEmpty() ? QString() : QStringLiteral("X");
                int width = member.length;
                // In a top-level additional-information group, every member is labelled and gets a
                // wider cut: 355 for 841 and 1398, whose labels can carry the note, and 255
                // otherwise. The cut counts the label, CR LF and note as well.
                if (additional && !nested) {
                    width = g.field == 841 || g.field == 1398 ? 355 : 255;
                    value = Labelled(g.field, column, value);
                }
                // Unlike top-level records, a group member is written even when its value is
                // empty, as its bare tag or as an empty line.
                if (member.HasTag()) {
                    const QString tag = member.Tag();
                    // The dependants' tags are never lodged from a group.
                    if (tag == QLatin1String("DHU") || tag == QLatin1String("DHT"))
                        continue;
                    Line(QLatin1Char('^') + tag + value.left(width));
                } else {
                    Line(value.left(width));
                }
            }
        }
    }

    size_t BlockEnd(size_t i) const
    {
        size_t j = i + 1;
        // Ends at the next end-role record or at the end field; WriteBlock passes over that record
        // by returning end + 1.
        while (j < records_.size() && records_[j].role != kRoleEnd && records_[j].field != kExpressEndField)
            ++j;
        return j;
    }

    // The line written before each worksheet's members; types not listed get none.
    static const char *WorksheetHeader(int type)
    {
        switch (type) {
        case 4: return "^XXXB";
        case 9: return "^XXXT";
        case 8: return "^XXXBJ";
        case 469: return "^XXXBK";
        case 13: return "^XXXBL";
        case 19: return "^XXXFB";
        case 22: return "^XXXFC";
        case 26: return "^XXXFD";
        case 20: return "^XXXFE";
        case 1333: return "^XXXFQ";
        case 18: return "^XXXFS";
        default: return nullptr;
        }
    }

    size_t WriteBlock(size_t i)
    {
        const TExpressRecord &b = records_[i];
        const size_t end = BlockEnd(i);
        // The block's field, offset by kWorksheetListBase, gives the worksheet type.
        const int type = b.field - kWorksheetListBase;
        TWorksheetList *list = WorksheetList(type);
        const int count = LastWorksheetNumber(list);
        // Field 1220 is written without a worksheet when field 2427 is ticked. Each rule below can
        // only turn writing off, and an unwritten block returns end + 1, so neither its members
        // nor its end record are read.
        bool write = count > 0 || (b.field == 1220 && FieldChecked(2427));
        if ((type == 1682 || type == 1684) && count == 1)
            write = false;
        if (type == 8 && GetFieldVal(89) < 5000)
            write = false;
        if (type == 13 && !WorksheetCheckRequired())
            write = false;
        if (type == 469 && !(FieldChecked(2427) || GetFieldVal(169) >= 10001 || GetFieldVal(983) >= 10001))
            write = false;
        if (!write)
            return end + 1;

        // These opening lines are written once per block, before the worksheets, even when count
        // is 0.
        if (Tag(b) == QLatin1String("XXA")) {
            Line(QStringLiteral("^XXXA"));
            Line(QStringLiteral("^AEB"));
        }
        if (type == 1682)
            Line(QStringLiteral("^XXXPL"));
        else if (type == 1684)
            Line(QStringLiteral("^XXXPY"));

        // Ticked without a worksheet: the members are read as plain fields.
        if (count == 0)
            return i + 1;

        const char *header = WorksheetHeader(type);
        TWorksheetWalk walk(type);
        for (int n = 1; n <= count; ++n) {
            LoadWorksheetFromList(list, n);
            if (header)
                Line(QLatin1String(header));
            QString previousTag;
            bool previousEmpty = true;
            size_t m = i + 1;
            while (m < end) {
                const TExpressRecord &member = records_[m];
                // A nested group is cut at the block's end even when member records run past it,
                // and it resets the memory of the previous tag.
                if (member.kind == kKindGroup) {
                    const size_t groupEnd = std::min(MembersEnd(m), end);
                    WriteGroup(m, groupEnd, true);
                    previousTag.clear();
                    previousEmpty = true;
                    m = groupEnd;
                    continue;
                }
                const QString value = member.field == 0 ? QString() : BlockValue(member);
                const QString tag = Tag(member);
                // Member-role records are written even when empty, like keep-line records.
                if (!value.isEmpty() || member.role == kRoleKeepLine || member.role == kRoleMember) {
                    // A record with the same tag as the one before is dropped when that record's
                    // field had text, unless it is a 'Q' with a value. So of two records sharing a
                    // tag, the second is written only after an empty first.
                    if ((member.kind == 'Q' && !value.isEmpty()) || tag != previousTag || previousEmpty)
                        Emit(member, value);
                }
                previousTag = tag;
                // Emptiness goes by the raw field text, not the formatted value, and a field-0
                // record counts as empty.
                previousEmpty = member.field == 0 || GetFieldText(member.field).isEmpty();
                ++m;
            }
        }
        return end + 1;
    }

    // Unlike TopValue, '$' and every other kind not listed take the cleaned raw text untrimmed,
    // cents kept, and 'I' gets no padding.
    static QString BlockValue(const TExpressRecord &r)
    {
        const int f = r.field;
        switch (r.kind) {
        case 'T':
            return Clean(GetFieldText(f)).trimmed();
        case 'D':
            return DateValue(GetFieldText(f));
        case 'C':
            return GetFieldText(f).trimmed().isEmpty() ? QString() : TwoDecimals(GetFieldVal(f));
        case 'I':
            return Digits(GetFieldText(f));
        case 'L':
        case 'X':
        case 'Q':
        case 'q':
        case 'y':
        case 'U':
            return CommonValue(r);
        default:
            return Clean(GetFieldText(f));
        }
    }

    // The car-expenses part: written when car expenses are claimed and any
    // of its worksheets or lists holds data; else skipped to its end record.
    size_t CarBlock(size_t i)
    {
        const bool anyData = LastWorksheetNumber(WorksheetList(7)) > 0 || ListHasLines(449) ||
                             ListHasLines(450) || ListHasLines(548) || ListHasLines(452);
        if (FieldChecked(275) && anyData) {
            Line(QStringLiteral("^XXXW"));
            // When the part is written, only its header line goes out here; the records after it
            // are then handled one by one by Run.
            return i + 1;
        }
        size_t j = i + 1;
        while (j < records_.size() && !(records_[j].field == kExpressAttachmentField && records_[j].role == kRoleEnd) &&
               records_[j].field != kExpressEndField)
            ++j;
        // Reaching the end field returns that field's index so Run stops on it; otherwise the
        // index after the part's end record.
        if (j >= records_.size() || records_[j].field == kExpressEndField)
            return j;
        return j + 1;
    }
};

}  // namespace

QStringList LodgmentTextLines(std::vector<TExpressRecord> records)
{
    return TWriter(std::move(records)).Run();
}

void WriteOXRFile()
{
    std::vector<TExpressRecord> records;
    try {
        // A missing record resource leaves field 2348 as it was, so any earlier text stays in
        // place.
        records = ExpressRecords();
    } catch (const EResNotFound &) {
        return;
    }
    SetFieldLst(2348, LodgmentTextLines(std::move(records)));
}

void CreateOXRFile() { WriteOXRFile(); }

}  // namespace dulo
