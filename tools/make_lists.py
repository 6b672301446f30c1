#!/usr/bin/env python3
"""Generates the built-in lists of resources/core from their sources.

  ANZSIC.txt           industry code list: code line, description line, CR LF,
                       Windows-1252 (the five-digit business industry codes,
                       each checked to belong to a class of the 2006
                       industrial classification, then the special codes)
  SCREENCONFIG.xml     pristine screen configuration (UTF-8 with BOM, CR LF)
  HELPMAPPING.xml      help id to page mapping per module
  OCCUPATIONCODES.xml  occupation codes and their special help topics

Run from the source root:
  python3 tools/make_lists.py [path/to/business_industry_codes.csv [path/to/classes.csv]]
The output is committed; the program never runs this script.
"""
import csv
import os
import sys
from xml.sax.saxutils import quoteattr

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "resources", "core")
DATA = os.path.join(os.path.dirname(ROOT), "shared", "data")
DEFAULT_CODES_CSV = os.path.join(DATA, "business_industry_codes.csv")
DEFAULT_CLASSES_CSV = os.path.join(DATA, "anzsic2006_classes.csv")

EN_DASH = "\u2013"
RSQUO = "\u2019"

SPECIAL_INDUSTRY_CODES = [
    ("98000", "Non-taxable or NIL company returns " + EN_DASH + " no income, expense or balance sheet data present"),
    ("99010", "Interest on bearer debentures"),
    ("99020", "Overseas ships freight " + EN_DASH + " section 129 Income Tax Assessment Act 1936 (ITAA 1936)"),
    ("99030", "Film and video tape royalties " + EN_DASH + " section 136A ITAA 1936, derived by non-residents"),
    ("99040", "Non-resident insurance company " + EN_DASH + " section 143 ITAA 1936"),
    ("99050", "Insurance and re-insurance with a non-resident " + EN_DASH + " sections 144 and 148 ITAA 1936"),
    ("99060", "Consolidation assessment " + EN_DASH + " section 219 ITAA 1936"),
    ("99070", "Control of non-resident" + RSQUO + "s money " + EN_DASH + " section 255 ITAA 1936"),
]


def write_industry_codes(codes_path, classes_path):
    with open(classes_path, newline="", encoding="utf-8") as f:
        classes = {row["class_code"].strip() for row in csv.DictReader(f)}
    pairs = []
    with open(codes_path, newline="", encoding="utf-8") as f:
        for row in csv.DictReader(f):
            code = row["code"].strip()
            assert len(code) == 5 and code.isdigit(), code
            assert code[:4] in classes, "%s is in no class of the classification" % code
            pairs.append((code, row["title"].strip()))
    pairs.sort()
    assert len({code for code, _ in pairs}) == len(pairs), "duplicate industry code"
    pairs += SPECIAL_INDUSTRY_CODES
    text = "".join(code + "\r\n" + desc + "\r\n" for code, desc in pairs)
    with open(os.path.join(OUT, "ANZSIC.txt"), "wb") as f:
        f.write(text.encode("cp1252"))
    return len(pairs)


PREFILL_ITEMS = [
    # class, id, errorCodePrefix, description, showInSummaryScreen, messageSegmentTag, fromQLVService
    ("TDINBPrefill", "DINB", "APS101_6", "Individual non-business payment summary", True, "2406", False),
    ("TCLPrefill", "CL", "APS101_4", "Government payments", True, "2405", False),
    ("TBankInterestPrefill", "BI", "APS101_1", "Bank interest", True, "2394", False),
    ("TSDPrefill", "SD", "APS101_5", "Public company dividends", True, "2397", False),
    ("TManagedFundsPrefill", "MFD", "APS101_2", "Managed funds", True, "2400", False),
    ("TBabyBonusPrefill", "BB", "APS101_15", "Baby bonus", True, "2393", True),
    ("THELPSFSSPrefill", "HELP", "APS101_13", "HELP/SFSS", True, "2401", False),
    ("TPersonalDetailsPrefill", "PERSONAL", "APS101_18", "Personal details", False, "", False),
    ("TDAIPPrefill", "DAIP", "APS101_7", "Attributed personal services payment summary", True, "2404", False),
    ("TDBUSPrefill", "DBUS", "APS101_9", "Voluntary agreement payment summary", True, "2439", False),
    ("TDLHOPrefill", "DLHO", "APS101_10", "Labour hire payment summary", True, "2440", False),
    ("TDeductionsPrefill", "DED", "APS101_14", "Prior year deductions", True, "2403", False),
    ("TQLVImposedPrefill", "TORI", "APS101_16", "Quarbel related interest", True, "2392", False),
    ("TMedicareLevySurchargePrefill", "MLS", "APSM01_2", "Medicare levy surcharge", True, "2399", False),
    ("TComplianceProfilingPrefill", "CP", "APS101_17", "Reminders", True, "2432", False),
    ("TMedicarePrefill", "MEDINET", "APSM01_1", "Medicare net medical expenses", True, "2398", False),
    ("TRentalCGTAdvisoriesPrefill", "RENTALAD", "APS101_19", "Property CGT advisories", True, "2396", False),
    ("TDividendsCGTAdvisoriesPrefill", "DIVIDENDSAD", "APS101_20", "Shares CGT advisories", True, "2402", False),
    ("TNonGovtSuperPrefill", "PEN", "APS101_11", "Super income stream payment summary", True, "2434", False),
    ("TEmpTerminationPaymentPrefill", "EMP", "APS101_8", "Employment termination payment summary", True, "2437", False),
    ("TNonGovtSuperLumpSumPrefill", "SLS", "APS101_12", "Australian super lump sum payment summary", True, "2438", False),
    ("TFTBPrefill", "FTB", "", "FTB indicator", False, "", False),
]

INFORMATION_ONLY = [
    ("TDBUSPaymentSummaries", "Voluntary agreement payment summary"),
    ("TDLHOPaymentSummaries", "Labour hire payment summary"),
    ("TDINBPaymentSummaries", "Individual non-business payment summary"),
    ("TCarryForwardCapitalLosses", "Reminder " + EN_DASH + " Carry forward capital losses"),
    ("TWelfarePayments", "Government payments"),
    ("TQLVImposedInfo", "Quarbel related interest"),
]

# id, name, screen, displayInSummaryGrid, pages of the Screen children when
# the item has no sections
TAX_ITEMS = [
    ("welcome", "Welcome", 3, False, None),
    ("getstarted", "Getting started", 101, False, None),
    ("personal", "Personal details", 201, False, None),
    ("prefill", "Pre-filling", 310, False, None),
    ("income", "Income", 401, True, None),
    ("deductions", "Deductions", 3501, True, None),
    ("offsets", "Tax offsets", 5401, True, None),
    ("otheritems", "Other items", 6801, True, None),
    ("medicare", "Medicare items", 7304, True, None),
    ("spousedetails", "Spouse Details", 7701, False, "7701-7703"),
    ("ftb", "Family tax benefit - tax claim", 7801, True, "7801-7868"),
    ("help/sfss", "HELP/SFSS", 7901, True, "7901-7905"),
    ("estmate", "Tax Estimate", 8101, False, "8101-8102"),
    ("print", "Printing", 8103, False, "8103"),
    ("lodge", "Lodgment", 8201, False, "8201-8221"),
]

# TaxItem, Section id, name, itemNumber, taxField, incomeField, otherField,
# page indexes of its Screen children in document order
SECTIONS = [
    ('welcome', 'commitment', 'Our Commitment', '1', '', '', '', '3-4'),
    ('welcome', 'overview', 'Dulo 2008 Overview', '2', '', '', '', '5-7'),
    ('welcome', 'faq', 'Frequently Asked Questions', '3', '', '', '', '8'),
    ('getstarted', 'messages', 'Messages', '1', '', '', '', '101'),
    ('personal', 'changename', 'Change of name', '1', '', '', '', '202'),
    ('personal', 'postaddress', 'Current postal address', '2', '', '', '', '203'),
    ('personal', 'homeaddress', 'Different home address', '3', '', '', '', '204'),
    ('personal', 'needlodge', 'Do you have to lodge a tax return this year', '4', '', '', '', '205-217'),
    ('personal', 'lodgelater', 'Will you need to lodge an Australian tax return in the future', '5', '', '', '', '218'),
    ('personal', 'sts', 'Simplified tax system', '6', '', '', '', '219-223, 232, 224'),
    ('personal', 'havespouse', 'Did you have a spouse at any time during :@LastYear-:@TaxYear', '7', '', '', '', '230, 225'),
    ('personal', 'eft', 'Electronic Funds Transfer', '8', '', '', '', '226-227'),
    ('personal', 'repayfao', 'Consent to repay FAO debt', '9', '', '', '', '228-229, 231'),
    ('prefill', 'downloaddata', 'Download data', '1', '', '', '', '310-321, 323, 325-326'),
    ('prefill', 'downloadstatus', 'Download status', '2', '', '', '', '324'),
    ('income', 'salary', 'Salary and wages', '1', '1347', '394', '', '501-504'),
    ('income', 'allowances', 'Allowances, earnings etc', '2', '55', '56', '', '601-602'),
    ('income', 'lumpsums', 'Employer lump sum payments', '3', '1348', '395', '', '501-504'),
    ('income', 'termination', 'Employment termination payments (ETP)', '4', '63', '599', '', '701-703'),
    ('income', 'governmentAllowances', 'Australian Government allowances and payments', '5', '64', '65', '', '801-803'),
    ('income', 'pensions', 'Australian Government pensions and allowances', '6', '66', '67', '', '901-902'),
    ('income', 'otherpensions', 'Australian annuities and superannuation income streams', '7', '70', '71', '', '1001-1002'),
    ('income', 'superlumpsum', 'Australian superannuation lump sum payments', '8', '2442', '2443', '', '2901'),
    ('income', 'attributedpsi', 'Attributed personal services income', '9', '385', '386', '', '1101-1102'),
    ('income', 'fringebenefit', 'Total reportable fringe benefits amounts', '10', '', '', '126', '1201-1202'),
    ('income', 'interest', 'Gross interest', '11', '74', '73', '', '1301-1304'),
    ('income', 'dividends', 'Dividends', '12', '78', '445', '', '1401-1404'),
    ('income', 'funds', 'Managed funds', 'MF', '', '', '', '301-306'),
    ('income', 'partnershipsAndTrusts', 'Partnerships and trusts', '13', '1349', '446', '', '1502-1505, 1511'),
    ('income', 'psi', 'Personal services income (PSI)', '14', '1350', '387', '', '1601-1615'),
    ('income', 'business', 'Net income or loss from business', '15', '1351', '364', '', '1701-1708, 1727-1753'),
    ('income', 'businessloss', 'Deferred non-commercial business losses', '16', '', '392', '', '1801-1816'),
    ('income', 'farm', 'Net farm management deposits or withdrawals', '17', '', '167', '', '1901-1903'),
    ('income', 'cgt', 'Capital gains', '18', '', '174', '', '2001, 2000, 2002-2003, 2099, 2121-2124, 2004, 2125, 2005, 2126, 2088, 2006-2007, 2009-2020, 2022-2033, 2035-2043, 2045-2053, 2055-2063, 2065-2075, 2081, 2096-2098, 2101-2107'),
    ('income', 'foreignent', 'Foreign entities', '19', '', '416', '', '2201-2207'),
    ('income', 'foreignsource', 'Foreign source income and foreign assets or property', '20', '192', '418', '', '2301-2320'),
    ('income', 'rent', 'Rent', '21', '', '199', '', '2401-2407'),
    ('income', 'bonuses', 'Bonuses from life insurance companies and friendly societies', '22', '', '200', '', '2501-2502'),
    ('income', 'fmis', 'Forestry managed investment scheme income', '23', '', '2465', '', '3001-3005'),
    ('income', 'other', 'Other income', '24', '206', '432', '', '2601-2607, 2609'),
    ('income', 'isummary', 'Income Summary', '', '1352', '80', '', '2701'),
    ('deductions', 'car', 'Work related car expenses', 'D1', '', '', '81', '3601-3612'),
    ('deductions', 'travel', 'Work related travel expenses', 'D2', '', '', '83', '3701-3702'),
    ('deductions', 'clothing', 'Work related clothing, laundry and dry cleaning expenses', 'D3', '', '', '84', '3801-3804'),
    ('deductions', 'selfeducation', 'Work related self-education expenses', 'D4', '', '', '86', '3901-3908'),
    ('deductions', 'otherexpenses', 'Other work related expenses', 'D5', '', '', '88', '4001-4006'),
    ('deductions', 'pool', 'Low value pool deduction', 'D6', '', '', '1334', '4101-4103'),
    ('deductions', 'divdeducts', 'Interest and dividend deductions', 'D7', '', '', '89', '4201-4203'),
    ('deductions', 'donations', 'Gifts or donations', 'D8', '', '', '90', '4301-4302'),
    ('deductions', 'deductibleupp', 'Deductible amount of UPP of Australian pension or annuity', 'D9', '', '', '92', '4401-4404'),
    ('deductions', 'managingtax', 'Cost of managing tax affairs', 'D9', '', '', '93', '4501-4502'),
    ('deductions', 'film', 'Australian film industry incentives', 'D10', '', '', '210', '4601-4603'),
    ('deductions', 'deductibleuppforeign', 'Deductible amount of UPP of foreign pension or annuity', 'D11', '', '', '211', '4701-4703'),
    ('deductions', 'supercontribution', 'Personal superannuation contributions', 'D12', '', '', '214', '4801-4805'),
    ('deductions', 'projectpool', 'Deduction for project pool', 'D13', '', '', '1304', '4901-4905'),
    ('deductions', 'forestry', 'Forestry managed investment scheme deduction', 'D14', '', '', '2428', '5901-5902'),
    ('deductions', 'otherdeducts', 'Other deductions', 'D15', '', '', '98', '5001-5002'),
    ('deductions', 'losses', 'Tax losses of earlier income years claimed this income year', 'L1', '', '', '378', '5101-5102'),
    ('deductions', 'losses2', 'Losses of earlier years carried forward', 'L1', '', '', '2042', '5101-5102'),
    ('deductions', 'dsummary', 'Deduction Summary', '', '', '', '95', '5201'),
    ('offsets', 'spouseorkid', 'Spouse (without dependent child or student), Child-housekeeper or Housekeeper', 'T1', '', '', '99', '5501-5532'),
    ('offsets', 'senior', 'Senior Australians', 'T2', '', '', '103', '5601-5611'),
    ('offsets', 'pensioner', 'Pensioners', 'T3', '', '', '68', '5301-5309'),
    ('offsets', 'annuity', 'Superannuation annuity or pension', 'T4', '', '', '109', '5706-5708'),
    ('offsets', 'healthinsurance', 'Private health insurance', 'T5', '', '', '106', '5801-5804'),
    ('offsets', 'bbonus', 'Baby bonus', 'T6', '', '', '1470', '7910-7916, 7988, 7917-7922, 7924-7930, 7989, 7931-7937, 7990, 7938, 7991-7993, 7951, 7954-7956, 7958, 7961-7962, 7965-7966, 7971-7975, 7977, 7980-7984, 7986-7987'),
    ('offsets', 'spousesuper', 'Superannuation contributions on behalf of your spouse', 'T7', '', '', '219', '6101-6107'),
    ('offsets', 'forces', 'Zone or Overseas forces', 'T8', '', '', '220', '6201-6241'),
    ('offsets', 'medical', '20% tax offset on net medical expenses over the threshold amount', 'T9', '', '', '221', '6301-6303, 6310-6325'),
    ('offsets', 'parent', "Parent, spouse's parent or invalid relative", 'T10', '', '', '222', '6401-6406'),
    ('offsets', 'landcare', 'Landcare and water facility', 'T11', '', '', '257', '6501-6502'),
    ('offsets', 'matureage', 'Mature age worker - net income from working', 'T12', '', '', '2055', '6510'),
    ('offsets', 'entrepreneurs', 'Entrepreneurs tax offset', 'T13', '', '', '2115', '6551-6557'),
    ('offsets', 'otheroffsets', 'Other tax offsets', 'T14', '', '', '223', '6601, 6604-6605'),
    ('offsets', 'osummary', 'Tax Offset Summary', '', '', '', '112', '6701'),
    ('otheritems', 'earlypayments', 'Credit for interest on early payments', 'C1', '', '', '226', '6901-6902'),
    ('otheritems', 'under18', 'Under 18', 'A1', '', '', '121', '7001-7003'),
    ('otheritems', 'parttaxfree', 'Part-year tax-free threshold', 'A2', '', '', '883', '7101-7103, 7105'),
    ('otheritems', 'familytrust', 'Family Trust Distribution Tax', 'A3', '', '', '107', '7201-7202'),
    ('otheritems', 'oisummary', 'Other Items Summary', '', '', '', '', '7303'),
    ('medicare', 'm1', 'Medicare levy reduction or exemption', 'M1', '', '', '', '7401-7417'),
    ('medicare', 'm2', 'Medicare levy surcharge', 'M2', '', '', '', '7501-7510'),
    ('medicare', 'msummary', 'Medicare Items Summary', '', '', '', '', '7601'),
]


def pages(spec):
    out = []
    for part in spec.split(","):
        part = part.strip()
        if "-" in part:
            a, b = part.split("-")
            out.extend(range(int(a), int(b) + 1))
        else:
            out.append(int(part))
    return out


def b(flag):
    return "true" if flag else "false"


def screen_element(page, caption, indent):
    # Only the page index is read by the program; the class name of each
    # screen is not part of this list.
    return '%s<Screen name="" screen="%d" caption=%s alwaysDisplayINALP="%s" />' % (
        indent, page, quoteattr(caption), b(page in (7903, 7905)))


def write_screen_config():
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<ScreenConfig>"]
    lines.append('  <Prefill hasPrefillData="false" hasInformationOnlyData="false" hasGrentleData="false" '
                 'hasRolloverData="false" rolloverGrentleAnswered="false" lastAttemptedDateTime="" '
                 'successfulPrefillTransaction="">')
    for cls, id_, prefix, desc, show, tag, qlv in PREFILL_ITEMS:
        lines.append('    <DataItem class=%s id=%s errorCodePrefix=%s description=%s prefillStatus="" lastUpdated="" '
                     'lastDownloaded="" errorMessage="" showInSummaryScreen="%s" messageSegmentTag=%s '
                     'fromQLVService="%s" />' % (quoteattr(cls), quoteattr(id_), quoteattr(prefix), quoteattr(desc),
                                                  b(show), quoteattr(tag), b(qlv)))
    lines.append("  </Prefill>")
    lines.append("  <InformationOnly>")
    for cls, desc in INFORMATION_ONLY:
        lines.append('    <DataItem class=%s description=%s hasData="false" reviewed="false" updated="false" />'
                     % (quoteattr(cls), quoteattr(desc)))
    lines.append("  </InformationOnly>")
    screens = 0
    for id_, name, screen, grid, direct in TAX_ITEMS:
        lines.append("  <!-- %s -->" % name)
        lines.append('  <TaxItem id=%s name=%s screen="%d" displayInSummaryGrid="%s">'
                     % (quoteattr(id_), quoteattr(name), screen, b(grid)))
        if direct:
            for page in pages(direct):
                lines.append(screen_element(page, name, "    "))
                screens += 1
        for item, sid, sname, number, tax, income, other, spec in SECTIONS:
            if item != id_:
                continue
            lines.append("    <!-- %s -->" % sname)
            lines.append('    <Section id=%s name=%s itemNumber=%s taxField=%s incomeField=%s otherField=%s>'
                         % (quoteattr(sid), quoteattr(sname), quoteattr(number), quoteattr(tax),
                            quoteattr(income), quoteattr(other)))
            caption = " - ".join(p for p in (number, name, sname) if p)
            for page in pages(spec):
                lines.append(screen_element(page, caption, "      "))
                screens += 1
            lines.append("    </Section>")
        lines.append("  </TaxItem>")
    lines.append("</ScreenConfig>")
    with open(os.path.join(OUT, "SCREENCONFIG.xml"), "wb") as f:
        f.write(b"\xef\xbb\xbf" + ("\r\n".join(lines) + "\r\n").encode("utf-8"))
    return screens


# Help pages lie outside the program; these are the entries known so far.
# An id without an entry opens its module's copyright notice page.
HELP_MODULES = [
    ("dulo", []),
    ("ftb", []),
    ("cgt", [("1", "cgt/cgt_copyright-notice.xml#1")]),
]


def write_help_mapping():
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<mapping>"]
    for key, entries in HELP_MODULES:
        lines.append("  <module module=%s>" % quoteattr(key))
        for id_, url in entries:
            lines.append("    <map id=%s url=%s />" % (quoteattr(id_), quoteattr(url)))
        lines.append("  </module>")
    lines.append("</mapping>")
    with open(os.path.join(OUT, "HELPMAPPING.xml"), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("utf-8"))


# The occupation list of the year is not at hand: these are the entries known
# so far. The special help topics are complete except for their keys (the
# publication codes), which stand in as "topic" + help id until the list
# arrives.
OCCUPATIONS = [
    # name, code (None: has sub-entries), sub-entries [(code, name, [topic keys])], topic keys
    ("Abattoir worker", "9213", [], []),
    ("Accountant", None, [("3211", "- Bank", [])], []),
]

HELP_TOPICS = [
    ("Police officers", "10073"), ("Teachers", "10203"), ("Truck drivers", "10223"), ("Nurses", "10031"),
    ("Hairdressers", "9947"), ("Australian Defence Force members", "9758"), ("Shop assistants", "10183"),
    ("Real estate employees", "10093"), ("Building workers", "9777"), ("Performing artists", "10053"),
    ("Hospitality industry employees", "9968"), ("Lawyers", "10010"), ("Cleaners", "9798"),
    ("Factory workers", "9821"), ("Airline employees", "9737"), ("Journalists", "9989"),
    ("Business professionals", "124"), ("Information technology professionals", "185"),
    ("Mechanical, automotive and electrical tradespersons", "191"), ("Mining site employees", "250"),
    ("Tradespersons", "128"), ("Travel agents", "251"),
]


def help_links(keys):
    if not keys:
        return ""
    return "<helpLinks>" + "".join("<helplink name=%s/>" % quoteattr(k) for k in keys) + "</helpLinks>"


def write_occupations():
    parts = ["<root><occupations>"]
    for name, code, subs, keys in OCCUPATIONS:
        if code is None:
            parts.append('<occupation name=%s hasChild="True"><codes>' % quoteattr(name))
            for scode, sname, skeys in subs:
                inner = help_links(skeys)
                if inner:
                    parts.append("<code code=%s name=%s>%s</code>" % (quoteattr(scode), quoteattr(sname), inner))
                else:
                    parts.append("<code code=%s name=%s/>" % (quoteattr(scode), quoteattr(sname)))
            parts.append("</codes></occupation>")
        else:
            inner = help_links(keys)
            attrs = 'name=%s hasChild="False" code=%s' % (quoteattr(name), quoteattr(code))
            parts.append("<occupation %s>%s</occupation>" % (attrs, inner) if inner else "<occupation %s/>" % attrs)
    parts.append("</occupations><helpLinks>")
    for summary, help_id in HELP_TOPICS:
        parts.append("<helpLink topicId=%s occupationSummary=%s helpId=%s/>"
                     % (quoteattr("topic" + help_id), quoteattr(summary), quoteattr(help_id)))
    parts.append("</helpLinks></root>")
    with open(os.path.join(OUT, "OCCUPATIONCODES.xml"), "wb") as f:
        f.write("".join(parts).encode("utf-8"))


def main():
    codes_path = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_CODES_CSV
    classes_path = sys.argv[2] if len(sys.argv) > 2 else DEFAULT_CLASSES_CSV
    codes = write_industry_codes(codes_path, classes_path)
    screens = write_screen_config()
    write_help_mapping()
    write_occupations()
    print("industry codes: %d, screens: %d" % (codes, screens))


if __name__ == "__main__":
    main()
