#!/usr/bin/env python3
"""Writes the report layouts of the print pages from the columns of their data
connections: every column of every bound connection shown with a label
(sections as labelled lines, record lists as tables split to fit the page),
the taxpayer's name and tax file number on every page, "Page n" at the foot.

    scripts/make_layouts.py COLUMNS OUTDIR

COLUMNS is a tab-separated list (fixture, connection, column name, type,
width, rows, a value) of the connections over the fixture documents."""
import re
import sys
from collections import OrderedDict
from xml.sax.saxutils import quoteattr

columns_file, outdir = sys.argv[1], sys.argv[2]

cols = OrderedDict()      # connection -> OrderedDict(path -> [type, longest])
for line in open(columns_file, encoding='utf-8'):
    parts = line.rstrip('\n').split('\t')
    if len(parts) < 7:
        continue
    _, conn, name, typ, _, _, value = parts
    path = re.sub(r'^_[^_]*_', '', name)
    c = cols.setdefault(conn, OrderedDict())
    entry = c.setdefault(path, [int(typ), 0])
    entry[1] = max(entry[1], len(value))

ORDER = list(cols.keys())


def human(path):
    text = re.sub(r'(?<=[a-z0-9])(?=[A-Z])|(?<=[A-Z])(?=[A-Z][a-z])', ' ', path.replace('_', ' '))
    text = re.sub(r'\s+', ' ', text).strip()
    return text[:1].upper() + text[1:]


def fmt(typ):
    return {0: 'text', 1: 'yesno', 2: 'cents', 3: 'date'}[typ]


def text_width(longest, lo=1.0, hi=3.0):
    return round(min(hi, max(lo, longest * 0.075 + 0.1)), 2)


def column_width(typ, longest):
    if typ == 2:
        return 1.1
    if typ == 3:
        return 0.9
    if typ == 1:
        return 0.9
    return round(min(2.4, max(0.8, longest * 0.07 + 0.1)), 2)


def conns_for(names):
    out = []
    for n in names:
        for c in (n, n + 'Collection'):
            if c in cols and c not in out:
                out.append(c)
    return out


class Layout:
    def __init__(self, name, title, landscape=False, lodgment_ref=False):
        self.name, self.title, self.landscape = name, title, landscape
        self.body, self.shown, self.bound = [], set(), set()
        self.width = 10.66 if landscape else 7.24
        self.lodgment_ref = lodgment_ref
        self.names = set()

    def fname(self, conn, path):
        base = re.sub(r'[^A-Za-z0-9]', '', conn + path)
        name, i = base, 2
        while name in self.names:
            name, i = base + str(i), i + 1
        self.names.add(name)
        return name

    def title_band(self, text, size=10):
        self.body.append('  <title text=%s size="%d"/>' % (quoteattr(text), size))

    def section(self, conn, heading=None):
        if conn not in cols:
            return
        self.bound.add(conn)
        if heading:
            self.title_band(heading, 9)
        paths = list(cols[conn].items())
        done = set()
        x_text = 3.6
        right = self.width
        for path, (typ, longest) in paths:
            if path in done or (conn, path) in self.shown:
                continue
            if path.endswith('Yes') and path[:-3] + 'No' in cols[conn]:
                no = path[:-3] + 'No'
                self.body.append('  <item label=%s>' % quoteattr(human(path[:-3])))
                self.body.append('    <field name="%s" connection="%s" path="%s" letter="Yes" format="box" x="%.2f"/>'
                                 % (self.fname(conn, path), conn, path, right - 1.5))
                self.body.append('    <field name="%s" connection="%s" path="%s" letter="No" format="box" x="%.2f"/>'
                                 % (self.fname(conn, no), conn, no, right - 0.8))
                self.body.append('  </item>')
                done.update({path, no})
                self.shown.update({(conn, path), (conn, no)})
                continue
            if typ == 0:
                w = text_width(longest, 1.0, right - x_text)
                x = right - w
            elif typ == 1:
                w, x = 1.4, right - 1.5
            elif typ == 2:
                w, x = 1.4, right - 1.4
            else:
                w, x = 1.0, right - 1.0
            self.body.append('  <item label=%s>' % quoteattr(human(path)))
            extra = ' width="%.2f"' % w if typ != 1 else ''
            self.body.append('    <field name="%s" connection="%s" path="%s" format="%s" x="%.2f"%s/>'
                             % (self.fname(conn, path + ('Answer' if typ == 1 else '')), conn, path, fmt(typ), x,
                                extra))
            self.body.append('  </item>')
            done.add(path)
            self.shown.add((conn, path))

    def table(self, conn, heading=None, totals=False):
        if conn not in cols:
            return
        self.bound.add(conn)
        if heading:
            self.title_band(heading, 9)
        chunk, used = [], 0.0
        chunks = []
        for path, (typ, longest) in cols[conn].items():
            w = column_width(typ, longest)
            if chunk and used + w > self.width - 0.05:
                chunks.append(chunk)
                chunk, used = [], 0.0
            chunk.append((path, typ, w))
            used += w
        if chunk:
            chunks.append(chunk)
        for chunk in chunks:
            self.body.append('  <table name="%s" connection="%s">' % (self.fname(conn, 'Table'), conn))
            for path, typ, w in chunk:
                heading = human(path)
                total = ' total="sum"' if totals and typ == 2 else ''
                f = fmt(typ) if typ != 1 else 'box'
                self.body.append('    <column path="%s" heading=%s format="%s" width="%.2f"%s/>'
                                 % (path, quoteattr(heading), f, w, total))
                self.shown.add((conn, path))
            self.body.append('  </table>')

    def auto(self, conn, heading=None, totals=False):
        # A connection of records is a table; a section (or a collection's
        # own fields) is labelled lines.
        if conn.endswith('Collection') or conn in SECTIONS:
            self.section(conn, heading)
        else:
            self.table(conn, heading, totals)

    def write(self):
        header = ['  <pageHeader>',
                  '    <text text=%s size="12" bold="true"/>' % quoteattr(self.title),
                  '    <item label="Taxpayer\'s name">',
                  '      <field name="HeaderName" connection="PersonalDetails" path="FullName" x="1.4" width="3.6"/>',
                  '      <field name="HeaderTFN" connection="GeneralTaxPayerInfo" path="TaxFileNumber" letter="TFN" x="%.2f" width="1.3"/>' % (self.width - 1.3),
                  '    </item>']
        self.bound.update({'PersonalDetails', 'GeneralTaxPayerInfo'})
        self.shown.update({('PersonalDetails', 'FullName'), ('GeneralTaxPayerInfo', 'TaxFileNumber')})
        if self.lodgment_ref:
            header += ['    <item label="">',
                       '      <field name="HeaderLodgmentRef" connection="GeneralTaxPayerInfo" path="LodgementReferenceNumber" x="%.2f" width="2.6"/>' % (self.width - 2.6),
                       '    </item>']
            self.shown.add(('GeneralTaxPayerInfo', 'LodgementReferenceNumber'))
        header += ['    <line/>', '  </pageHeader>']
        footer = ['  <pageFooter>', '    <line style="dot"/>', '    <text text="Page {page}" justify="right"/>',
                  '  </pageFooter>']
        omits = []
        for conn in sorted(self.bound):
            for path in cols.get(conn, {}):
                if (conn, path) not in self.shown:
                    reason = ('printed on the tax return pages' if conn in ('PersonalDetails', 'GeneralTaxPayerInfo')
                              else 'not part of this report')
                    omits.append('  <omit connection="%s" path="%s" reason="%s"/>' % (conn, path, reason))
        orient = 'landscape' if self.landscape else 'portrait'
        text = ['<?xml version="1.0" encoding="UTF-8"?>',
                '<report name="%s" orientation="%s" margin="0.5">' % (self.name, orient)]
        text += header + footer + self.body + omits + ['</report>', '']
        folder = outdir
        with open('%s/%s.xml' % (folder, self.name), 'w', encoding='utf-8') as f:
            f.write('\n'.join(text))


SECTIONS = set()
for c in cols:
    # a section of single values: no "Collection" twin
    if c + 'Collection' not in cols and not any(k == c[:-len('Collection')] for k in cols if c.endswith('Collection')):
        SECTIONS.add(c)
# Record lists that have no collection twin in the fixtures still print as tables.
RECORD_LISTS = {'CGTAssReg', 'CGTChoiceTable', 'CGTNonAssWorksheet', 'CGTWorksheet', 'CGTShortForm', 'Medicare',
                'Salary', 'Notes', 'PaymentSummarySchedule', 'RentalProperty', 'DepreciationBusiness',
                'DepreciationDeduction', 'DepreciationRental', 'DepreciationRentalHeader', 'EmploymentTermination',
                'EmploymentTerminationWorksheetOnly', 'SuperLumpSum', 'SuperLumpSumWorksheetOnly',
                'SuperIncomeStream', 'SuperIncomeStreamWorksheet', 'NonSuperAnnuityWorksheet', 'LowValuePool',
                'DeductionforPPQ', 'DeductionforPPQCostElement', 'BusinessLongLifeSTSPool',
                'BusinessSTSImmediateWriteOff', 'BusinessGeneralSTSPool', 'FMISIncome', 'FMISIncomeInitial',
                'ManagedFunds', 'ManagedFundsALL', 'PrivateHealthInsurance', 'SD', 'CL', 'DINB', 'DBUS', 'DLHO',
                'DAIP', 'BankInterest', 'MedicalExpense', 'RentalCGTAdvisories', 'DividendsCGTAdvisories',
                'FTBAdditionalDependants', 'FTBAdditionalDependantsDetails', 'FTBIncomeRelevantAI',
                'FTBIncomeRelevantDateAI', 'FTBActionTestAI', 'FTBActionTestDateAI', 'FTBPeriodsOverseasAI',
                'FTBPeriodsOverseasDateAI', 'FTBOtherIncomeAI', 'FTBOtherIncomeDateAI', 'FTBSpouseDetailsAI',
                'FTBFamilyProfileAI', 'FTBDependantDetailsAI', 'FTBReturnToWorkAI'}
SECTIONS -= RECORD_LISTS


def report(name, title, conns, landscape=False, lodgment_ref=False, totals=False, headings=None):
    lay = Layout(name, title, landscape, lodgment_ref)
    for conn in conns_for(conns):
        lay.auto(conn, (headings or {}).get(conn, human(conn)), totals)
    lay.write()


root = ['GeneralTaxPayerInfo', 'PersonalDetails', 'PostalAddress', 'HomeAddress', 'EFT', 'Salary', 'Deductions',
        'Losses', 'TaxOffsets', 'TRPPrivateHealthInsurance', 'Medicare', 'Adjustments', 'SpousePersonalDetails',
        'SpouseIncome', 'TaxpayerDeclaration']
report('Taxreturnpages', 'Tax return for individuals 2008', root, lodgment_ref=True)
report('SupplementPages', 'Tax return for individuals (supplementary section) 2008',
       ['PartnershipsTrusts', 'PSI', 'NetIncomeLossBusiness', 'DeferredNonCommercialBusinessLosses',
        'FarmManagmentCapitalGains', 'ForeignEntities', 'CGTFMISRelated', 'ForeignIncome', 'RentBonuses',
        'OtherIncome', 'SupplementDeductions', 'SupplementOffsets', 'AdjustmentsAndCredit'])
report('Business', 'Business and professional items schedule 2008',
       ['BusinessPSI', 'BusinessP2toP7', 'BusinessP8', 'BusinessP8Expenses', 'BusinessP8ReconItems', 'BusinessP9',
        'BusinessP10toP19'])
simple = [
    ('PaymentSummary', 'Payment summary schedule 2008', ['PaymentSummarySchedule']),
    ('EmploymentTermination', 'Employment termination payments schedule', ['EmploymentTermination']),
    ('SuperannuationLumpSum', 'Superannuation lump sum payments schedule', ['SuperLumpSum']),
    ('RentalProperty', 'Rental property schedule 2008', ['RentalProperty']),
    ('CapitalAllowances', 'Capital allowances schedule 2008',
     ['CapitalAllowancePartA', 'CapitalAllowancePartB', 'CapitalAllowancePartCD']),
    ('FamilyAgreement', 'Family agreement', ['FamilyAgreement']),
    ('FTBC', 'Family tax benefit claim', ['FTBClaim']),
    ('BabyBonus', 'Baby bonus claim', ['BBClaim']),
    ('BabyTransfer', 'Baby bonus - transfer agreement', ['BBBaseYear_TransferAgreement']),
    ('TaxCalculation', 'Tax calculation', ['TaxCalculation']),
    ('Notes', 'Notes', ['Notes']),
    ('DepreciationWorksheets', 'Depreciation worksheets',
     ['DepreciationRentalHeader', 'DepreciationBusiness', 'DepreciationDeduction', 'DepreciationRental']),
    ('FTBMIR', 'Family tax benefit - income relevant (additional information)',
     ['FTBIncomeRelevantAI', 'FTBIncomeRelevantDateAI']),
    ('FTBMAT', 'Family tax benefit - action test (additional information)', ['FTBActionTestAI', 'FTBActionTestDateAI']),
    ('FTBPOS', 'Family tax benefit - periods overseas (additional information)',
     ['FTBPeriodsOverseasAI', 'FTBPeriodsOverseasDateAI']),
    ('FTBOERI', 'Family tax benefit - other income (additional information)', ['FTBOtherIncomeAI', 'FTBOtherIncomeDateAI']),
    ('FTBSpouseDetails', 'Family tax benefit - spouse details (additional information)', ['FTBSpouseDetailsAI']),
    ('FTBDependantDetails', 'Family tax benefit - dependant details (additional information)', ['FTBDependantDetailsAI']),
    ('FTBFamilyProfile', 'Family tax benefit - family profile (additional information)', ['FTBFamilyProfileAI']),
    ('FTBReturnToWork', 'Family tax benefit - return to work (additional information)', ['FTBReturnToWorkAI']),
    ('FTBAdditionalDependant', 'Family tax benefit - additional dependants',
     ['FTBAdditionalDependants', 'FTBAdditionalDependantsDetails']),
    ('DeductionforPPQ', 'Deduction for prior year pool', ['DeductionforPPQ', 'DeductionforPPQCostElement']),
    ('BusinessSTSImmediateWriteOff', 'Small business - immediate write-off', ['BusinessSTSImmediateWriteOff']),
    ('BusinessGeneralSTSPool', 'Small business - general pool', ['BusinessGeneralSTSPool']),
    ('BusinessLongLifeSTSPool', 'Small business - long life pool', ['BusinessLongLifeSTSPool']),
    ('TManagedFundsAll', 'Managed funds worksheet', ['ManagedFundsALL']),
    ('TLowValuePool', 'Low-value pool worksheet', ['LowValuePool']),
    ('ETPWorksheet', 'Employment termination payment worksheet', ['EmploymentTerminationWorksheetOnly']),
    ('SuperIncomeStreamWorksheet', 'Superannuation income stream worksheet', ['SuperIncomeStreamWorksheet']),
    ('NonSuperAnnuityWorksheet', 'Non-superannuation annuity worksheet', ['NonSuperAnnuityWorksheet']),
    ('SuperLumpSumWorksheet', 'Superannuation lump sum worksheet', ['SuperLumpSumWorksheetOnly']),
    ('FMIS_INCOM_INI', 'Forestry managed investment - initial participant', ['FMISIncomeInitial']),
    ('FMIS_INCOM_SUB', 'Forestry managed investment - subsequent participant', ['FMISIncome', 'FMISDeduction']),
    ('CapitalGainsChoiceTableSummary', 'Capital gains choice table summary', ['CGTChoiceTable']),
    ('TCGTShortForm', 'Capital gains tax - short form', ['CGTShortForm']),
]
for name, title, conns in simple:
    report(name, title, conns)
for name, title, conns in [
        ('CGTSchedule', 'Capital gains tax schedule 2008',
         ['CGTPartA', 'CGTPartBtoD', 'CGTPartEtoG', 'CGTPartHtoJ', 'CGTPartKtoN']),
        ('CGTAssReg', 'Capital gains tax - asset register', ['CGTAssReg']),
        ('CGTWorksheet', 'Capital gains tax worksheet', ['CGTWorksheet']),
        ('CGTNonAssWorksheet', 'Capital gains tax worksheet (non-assessable)', ['CGTNonAssWorksheet'])]:
    report(name, title, conns, landscape=True)

prefill = [('TDINBPrefill', 'DINB'), ('TCLPrefill', 'CL'), ('TBankInterestPrefill', 'BankInterest'),
           ('TSDPrefill', 'SD'), ('TManagedFundsPrefill', 'ManagedFunds'), ('THELPSFSSPrefill', 'DownloadedHELP'),
           ('TDAIPPrefill', 'DAIP'), ('TDBUSPrefill', 'DBUS'), ('TDLHOPrefill', 'DLHO'),
           ('TQLVImposedPrefill', 'QLVImposedPrefill'), ('TMedicareLevySurchargePrefill', 'PrivateHealthInsurance'),
           ('TMedicarePrefill', 'MedicalExpense'), ('TRentalCGTAdvisoriesPrefill', 'RentalCGTAdvisories'),
           ('TDividendsCGTAdvisoriesPrefill', 'DividendsCGTAdvisories'), ('TNonGovtSuperPrefill', 'SuperIncomeStream'),
           ('TEmpTerminationPaymentPrefill', 'EmploymentTermination'), ('TNonGovtSuperLumpSumPrefill', 'SuperLumpSum'),
           ('TComplianceProfilingPrefill', 'CarryForwardCapitalLosses')]
for name, conn in prefill:
    report(name, 'Downloaded data', [conn], totals=True)

if len(sys.argv) > 3:
    outdir = sys.argv[3]
    for name, conn in [('TDBUSPaymentSummaries', 'DBUS'), ('TDLHOPaymentSummaries', 'DLHO'),
                       ('TDINBPaymentSummaries', 'DINB'), ('TWelfarePayments', 'CL'), ('TQLVImposedInfo', 'QLVImposed'),
                       ('TCarryForwardCapitalLosses', 'CarryForwardCapitalLosses')]:
        report(name, 'Information only', [conn], totals=True)
