#!/usr/bin/env python3
"""Writes the report layouts of the print pages from the fixture returns'
documents: every column of every bound connection shown with a label
(sections as labelled lines, record lists as tables split to fit the page),
the taxpayer's name and tax file number on every page, "Page n" at the foot.
Every data text is made as wide as the widest value its field can hold: a
lodged field's greatest length from the field-to-tag table, else the longest
value the fixtures give, measured in the report font's character widths.

    scripts/make_layouts.py OUTDIR [INFORMATION_ONLY_OUTDIR]
    scripts/make_layouts.py --check

It also writes the lengths the question screens give texts into their block
of tests/print/layouts/text_lengths.txt. With --check it writes nothing and
fails when the committed layouts or that block differ from what it would
write (a screen or the conversion changed without rerunning it).

The three form layouts (tax return pages, supplement pages, business
schedule) are written by scripts/make_form_layouts.py."""
import functools
import os
import re
import struct
import sys
import xml.etree.ElementTree as ET
from collections import OrderedDict
from xml.sax.saxutils import quoteattr

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CHECK = sys.argv[1:] == ['--check']
COMMITTED = [os.path.join(ROOT, 'resources/core/layouts', p) for p in ('PrintScreen', 'PrintScreen_InformationOnly')]
WRITTEN = {}              # layout file -> its text
ARGS = COMMITTED if CHECK else sys.argv[1:]
outdir = ARGS[0]
FIXTURES = ['salary_earner', 'business', 'family']

# Advance widths (thousandths of an em) of the report font, regular and
# bold; anything else counts as the widest capital.
_REGULAR = dict(zip(
    ' !"#$%&\'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~',
    [278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278] + [556] * 10 +
    [278, 278, 584, 584, 584, 556, 1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
     667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556, 333, 556, 556, 500, 556, 556,
     278, 556, 556, 222, 222, 500, 222, 833, 556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334,
     260, 334, 584]))
_BOLD = dict(_REGULAR)
_BOLD.update(dict(zip('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz:',
                      [722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778, 667, 778, 722, 667,
                       611, 722, 667, 944, 667, 667, 611, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278,
                       889, 611, 611, 611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 333])))


def measure(text, size=8, bold=False):
    """The drawn width of a text in inches, with a little to spare."""
    table = _BOLD if bold else _REGULAR
    units = sum(table.get(ch, 944) for ch in text)
    return units / 1000.0 * size / 72.0 * 1.03


# The field-to-tag table: tag -> (kind, greatest length).
TAGS = {}
_data = open(os.path.join(ROOT, 'resources/core/express.bin'), 'rb').read()
for _i in range(0, len(_data) - 9, 10):
    _field, _tl = struct.unpack_from('<hB', _data, _i)
    if _field == 9999:
        break
    if _tl:
        _tag = _data[_i + 3:_i + 6].decode('latin-1')
        _kind, _len = chr(_data[_i + 7]), struct.unpack_from('<H', _data, _i + 8)[0]
        if _len >= TAGS.get(_tag, ('', -1))[1]:
            TAGS[_tag] = (_kind, _len)

TYPES = {'TDuloBooleanField': 1, 'TDuloIntegerField': 4, 'TDuloExtendedField': 2, 'TDuloDateTimeField': 3}


def leaves(element, out):
    for child in element:
        if child.tag in ('Record', 'MetaData'):
            continue
        if len(child) >= 2:
            leaves(child, out)
        else:
            out.append(child)


def leaf_path(leaf, parents, section):
    names = [leaf.tag]
    up = parents.get(leaf)
    while up is not None and up is not section and up.tag != 'MetaData':
        names.insert(0, up.tag)
        up = parents.get(up)
    return '_'.join(names)


AMOUNT_TEXT = r'-?\d{1,3}(,\d{3})+(\.\d\d)?|-?\d+\.\d\d'   # "1,234" or "0.00"


# Texts without a lodgment tag whose screens limit them: (connection, path)
# -> the most characters a user can enter (shared with the widths test). The
# block the generator writes itself is derived again on every run.
LENGTHS_FILE = os.path.join(ROOT, 'tests/print/layouts/text_lengths.txt')
SCREENS_BLOCK = ('# Question screens (written by scripts/make_layouts.py from the edit boxes and grids that ask for them '
                 'and the codes the program writes)')
DOWNLOADED_BLOCK = ('# Downloaded data (written by scripts/make_layouts.py from the lengths the conversion cuts '
                    'downloaded texts to)')
TEXT_LENGTHS = {}
DIGITS = set()            # (connection, path) of texts that hold a number of that many digits
_lengths_text = open(LENGTHS_FILE, encoding='utf-8').read()
# A generated block runs from its heading to the next blank or comment
# line; the other blocks are written by hand and kept as they stand.
_hand = []
_lines = _lengths_text.splitlines()
_i = 0
while _i < len(_lines):
    if _lines[_i] in (SCREENS_BLOCK, DOWNLOADED_BLOCK):
        _i += 1
        while _i < len(_lines) and _lines[_i].strip() and not _lines[_i].startswith('#'):
            _i += 1
        continue
    _hand.append(_lines[_i])
    _i += 1
while _hand and not _hand[-1].strip():
    _hand.pop()
for _line in _hand:
    if _line.strip() and not _line.startswith('#'):
        _conn, _path, _length = _line.split()[:3]
        TEXT_LENGTHS[(_conn, _path)] = int(_length)


# Amounts the conversion keeps as text (code "a" of the worksheet and grid
# entry lists): (connection, path).
AMOUNT_TEXTS = set()
_convert = open(os.path.join(ROOT, 'print/DuloConvert.cpp'), encoding='utf-8').read()
for _m in re.finditer(r'TDuloConvert::Convert(\w+)\(TDuloData &\)\n\{(.*?)\n\}', _convert, re.S):
    _body = _m.group(2)
    for _call, _entries in re.findall(r'(ConvertFields|ConvertGridRows)\((.*?)\);', _body, re.S):
        _text = ''.join(re.findall(r'"([^"]*)"', _entries))
        for _code, _name in re.findall(r'(?:^|;)\s*(\w)\s+(\w+)\s+\d+', _text):
            if _code == 'a':
                AMOUNT_TEXTS.add((_m.group(1) + ('Collection' if _call == 'ConvertFields' else ''), _name))


def widest_text(typ, tag, path, seen, conn=''):
    """The widest value a column can hold, as the layouts print it."""
    kind, length = TAGS.get(tag, ('', 0))
    length = min(length, 13)
    if typ == 1:
        return 'Yes'
    if typ == 3:
        return '28/08/2008'
    if typ in (2, 4):
        digits = length if length else 8
        return max('9' * digits + ('.00' if typ == 2 else ''), seen, key=len)
    if path.endswith('Loss'):
        return 'L'
    made = ''
    if re.fullmatch(AMOUNT_TEXT, seen.strip()):
        # A worked-out amount kept as text: as wide as the common lodged amount.
        made = '99,999,999.99'
    if (conn, path) in AMOUNT_TEXTS:
        made = '99,999,999.99'
    if (conn, path) in TEXT_LENGTHS:
        limit = TEXT_LENGTHS[(conn, path)]
        made = '9' * limit if (conn, path) in DIGITS else ('ABCDEFGHIJKLMNOPQRSTUVWXYZ' * 10)[:limit]
    if length:
        if kind in 'ID$L':
            made = '8' * length
        elif kind in 'QqYU':
            made = '-1'
        else:
            made = ('ABCDEFGHIJKLMNOPQRSTUVWXYZ' * 10)[:length]
    return max(made, seen, key=len)


# The data module's connection names.
_source = open(os.path.join(ROOT, 'print/PrintedFormsData.cpp'), encoding='utf-8').read()
_names = re.search(r'kConnectionNames\[\] =(.*?);', _source, re.S).group(1)
CONNECTIONS = set(''.join(re.findall(r'"([^"]*)"', _names)).split())

cols = OrderedDict()      # connection -> OrderedDict(path -> [type, widest value's width])
NUMERIC = set()           # (connection, path) of texts that hold amounts
SAMPLES = {}              # (connection, path) -> [(lodgment tag, longest value seen)] per fixture

# Check boxes the conversion keeps as text ("-1"/"0", code "S" of its entry
# lists): the only texts that print as boxes. Whatever values the fixtures
# happen to hold, any other text prints as written.
TICK_NAMES = set()
for _run in re.findall(r'(?:"[^"]*"\s*)+', _convert):
    for _name in re.findall(r'(?:^|;)\s*S\s+([\w.]+)\s+\d+', ''.join(re.findall(r'"([^"]*)"', _run))):
        TICK_NAMES.add(_name.replace('.', '_'))


TICKS = set()             # (connection, path) of other texts known to hold "-1"/"0"


def is_tick(conn, path):
    """A check box kept as text: a box, ticked for "-1"."""
    return cols.get(conn, {}).get(path, [1])[0] == 0 and ((conn, path) in TICKS or any(
        path == name or path.endswith('_' + name) for name in TICK_NAMES))


for fixture in FIXTURES:
    tree = ET.parse(os.path.join(ROOT, 'tests/print/golden/%s.xml' % fixture))
    parents = {c: p for p in tree.iter() for c in p}
    data = tree.getroot().find('TDuloData')
    for section in data:
        collection = section.get('Collection', '').lower() in ('true', '-1', '1')
        views = [(section.tag, section.find('MetaData') if collection else section,
                  section.findall('Record') if collection else [section])]
        if collection:
            views.append((section.tag + 'Collection', section, [section]))
        for conn, source, rows in views:
            if source is None or conn not in CONNECTIONS:
                continue
            found = []
            leaves(source, found)
            c = cols.setdefault(conn, OrderedDict())
            values = {}
            for row in rows:
                row_leaves = []
                leaves(row, row_leaves)
                for i, leaf in enumerate(row_leaves):
                    if leaf.get('IsNull', '').lower() not in ('true', '-1') and (leaf.text or '').strip():
                        if len(leaf.text) > len(values.get(i, '')):
                            values[i] = leaf.text
            for i, leaf in enumerate(found):
                path = leaf_path(leaf, parents, source if source is section else source)
                typ = TYPES.get(leaf.get('type'), 0)
                seen = values.get(i, '')
                if typ in (2, 4) and seen:
                    try:
                        seen = ('%.2f' if typ == 2 else '%.0f') % abs(float(seen))
                    except ValueError:
                        seen = ''
                if typ not in (0, 2, 4):
                    seen = ''
                if typ == 0 and (re.fullmatch(AMOUNT_TEXT, seen.strip()) or (conn, path) in AMOUNT_TEXTS):
                    NUMERIC.add((conn, path))
                c.setdefault(path, [typ, 0.0])
                SAMPLES.setdefault((conn, path), []).append((leaf.get('OXRTag', ''), seen))


# Loss markers the conversion names after another amount than the one they
# qualify: (connection, amount) -> the marker's column. Any other marker is
# its amount's name with "Loss" after it.
LOSS_MARKERS = {('RentalProperty', 'GrossRentLessExpenses'): 'GrossRentLoss'}


def loss_of(conn, path):
    """The loss marker column printed after an amount ("L"), or ''."""
    if (conn, path) in LOSS_MARKERS:
        return LOSS_MARKERS[(conn, path)]
    marker = path + 'Loss'
    claimed = any(c == conn and m == marker for (c, _), m in LOSS_MARKERS.items())
    return marker if marker in cols.get(conn, {}) and not claimed else ''


def loss_attr(conn, path):
    marker = loss_of(conn, path)
    return ' loss="%s"' % marker if marker else ''


def measure_columns():
    """Every column's widest value, once the screens' limits are known; an
    amount with a loss companion prints its marker after it."""
    for conn, c in cols.items():
        for path, entry in c.items():
            entry[1] = max(measure(widest_text(entry[0], tag, path, seen, conn))
                           for tag, seen in SAMPLES[(conn, path)])
    for conn, c in cols.items():
        for path, entry in c.items():
            if entry[0] == 2 and loss_of(conn, path):
                entry[1] += measure(' L')



# Short forms in column names, written out on the page.
WORDS = {'Amt': 'amount', 'Amnt': 'amount', 'Num': 'number', 'Apport': 'apportioned', 'Oth': 'other',
         'Tot': 'total', 'Prim': 'primary', 'Distrib': 'distribution', 'Cur': 'current', 'Yr': 'year',
         'Cap': 'capital', 'Inc': 'income', 'Acc': 'account', 'Soucre': 'source', 'Excl': 'excluded',
         'Red': 'reduced', 'Adj': 'adjustment', 'Ind': 'indexed', 'Wksht': 'worksheet', 'Desc': 'description',
         'Expendiure': 'expenditure', 'Payed': 'paid', 'Managment': 'management', 'Ded': 'deduction'}


def human(path):
    """A column name as a label: words in sentence case, acronyms kept."""
    text = re.sub(r'(?<=[a-z0-9])(?=[A-Z])|(?<=[A-Z])(?=[A-Z][a-z])', ' ', path.replace('_', ' '))
    words = []
    for word in text.split():
        if word in WORDS:
            word = WORDS[word]
        elif not (len(word) > 1 and word.isupper()):
            word = word.lower()
        words.append(word)
    text = ' '.join(words)
    return text[:1].upper() + text[1:]


def fmt(typ):
    return {0: 'text', 1: 'yesno', 2: 'cents', 3: 'date', 4: 'whole'}[typ]


def field_width(widest, lo=0.6, hi=7.0):
    """A field's box: its widest value, the frame's inset and a little air."""
    return round(min(hi, max(lo, widest + 0.07)), 2)


def column_width(typ, widest, totals=False):
    """A column: its widest value (a total one digit more) and the gap."""
    if typ == 1:
        return 0.5
    if typ == 2 and totals:
        widest += measure('9')
    return round(max(0.5, widest + 0.13), 2)


# Columns whose measured width does not serve the printed page. The policy
# table's eleven columns share the page: dates get room for a wider fallback
# font, policy numbers run to 15 characters, and the short codes give way.
COLUMN_WIDTHS = {
    ('PrivateHealthInsurance', 'FirstName'): 0.62, ('PrivateHealthInsurance', 'MedicareNumber'): 0.75,
    ('PrivateHealthInsurance', 'IRN'): 0.30, ('PrivateHealthInsurance', 'DateOfBirth'): 0.78,
    ('PrivateHealthInsurance', 'TotalDaysCovered'): 0.62, ('PrivateHealthInsurance', 'PolicyNumber'): 0.95,
    ('PrivateHealthInsurance', 'PolicyIdentityCode'): 0.55, ('PrivateHealthInsurance', 'PolicyCoverType'): 0.45,
    ('PrivateHealthInsurance', 'CoverPeriodStartDate'): 0.78, ('PrivateHealthInsurance', 'CoverPeriodEndDate'): 0.78,
    ('PrivateHealthInsurance', 'DaysCovered'): 0.60,
}
# A narrow number under a three-line heading reads as its own column only
# centred: flush right it runs into the next heading.
COLUMN_JUSTIFY = {('PrivateHealthInsurance', 'TotalDaysCovered'): 'center'}

LABELS = {}   # (connection, path) -> label
FORMATS = {}
# Columns not printed, with the reason: the schedule's own tax file number is
# read as an amount (0 for every return); the page header prints the real one.
SKIP = {('CGTPartA', 'TFN'): 'printed in the page header (read as an amount here)'}

# Grid rows of the capital gains worksheets: amounts in lettered columns,
# a legend line before the first row of each kind.
COLUMN_KINDS = {
    'cost': (('N', 'I', 'R'), 'Columns: N cost base (discount/non-indexed), I cost base (indexation), '
                              'R reduced cost base'),
    'gain': (('I', 'D', 'O', 'L'), 'Columns: I indexed gain, D discount gain, O other gain, L capital loss'),
    'method': (('I', 'D', 'O', 'L'), 'Columns: I indexation method, D discount method, O other method, '
                                     'L capital losses'),
    # Outside part D the fourth box is no loss: the net capital gain, on a
    # line of its own.
    'methodtotal': (('I', 'D', 'O', ''), 'Columns: I indexation method, D discount method, O other method'),
}
GROUPS = {
    'CGTWorksheetCollection': [
        ('Sub-total', ['SubTotalNA', 'SubTotalCB', 'SubTotalCRB'], 'cost'),
        ('Balancing adjustment', ['BalancingAdjustmentNA', 'BalancingAdjustmentCB', 'BalancingAdjustmentRCB'], 'cost'),
        ('Cost base', ['CostBaseDiscount', 'CostBaseIndexed', 'CostBasedReduced'], 'cost'),
        ('Non-assessable distribution adjustment',
         ['DistributionAdjustmentNA', 'DistributionAdjustmentCB', 'DistributionAdjustmentRCB'], 'cost'),
        ('Adjusted cost base/reduced cost base',
         ['AdjustedCostBaseNA', 'AdjustedCostBaseCB', 'AdjustedCostBaseRCB'], 'cost'),
        ('Capital proceeds', ['CapitalProceedsIG', 'CapitalProceedsDG', 'CapitalProceedsOG', 'LessCapitalProceedsL'],
         'gain'),
        ('Less cost base', ['LessCostBaseIG', 'LessCostBaseDG', 'LessCostBaseOG', 'ReducedCostBaseL'], 'gain'),
        ('Capital gain/loss', ['CapitalGainIG', 'CapitalGainDG', 'CapitalGainOG', 'CapitalLossL'], 'gain'),
        ('Gain for this year', ['GainForThisYearIG', 'GainForThisYearDG', 'GainForThisYearOG'], 'gain'),
        ('Gain for prior year', ['GainFOrPriorYearIG', 'GainFOrPriorYearDG', 'GainFOrPriorYearOG'], 'gain'),
    ],
    'CGTNonAssWorksheetCollection': [
        ('Cost base', ['NonIndexedCost', 'IndexedCostBase', 'ReducedCostBase'], 'cost'),
        # Fields 1157, 1155 and 1159: indexed, discount, other.
        ('Gain for this year', ['GainForThisYear1', 'GainForThisYear2', 'GainForThisYear3'], 'gain'),
        ('Gain for prior year', ['GainForPriorYear1', 'GainForPriorYear2', 'GainForPriorYear3'], 'gain'),
    ],
}
def group_of(conn, path):
    """The grid row (label, member paths, column kind) a path begins."""
    for label, members, kind in GROUPS.get(conn, []):
        present = [m for m in members if m in cols.get(conn, {})]
        if present and present[0] == path:
            return label, members, kind
    # A line of the schedule page with an amount by method: its boxes in
    # the page's order (indexation, discount, other, losses).
    fields = SCHEDULE_FIELDS.get(conn, {})
    row = SCHEDULE_ROWS.get(fields.get(path))
    if row:
        names = {f: n for n, f in fields.items()}
        members = [names.get(abs(f)) if f else None for f in row[3]]
        present = [m for m in members if m and m in cols.get(conn, {})]
        if len(present) >= 2 and present[0] == path:
            return row[2], members, 'method' if row[0] == 'D' else 'methodtotal'
    return None


LABELS.update({
    ('CGTAssReg', 'RelevantDate'): 'Relevant date', ('CGTAssReg', 'DatePaid'): 'Date paid',
    ('CGTAssReg', 'Description'): 'Description', ('CGTAssReg', 'CostElement'): 'Cost element / CGT event',
    ('CGTAssReg', 'Amount'): 'Amount', ('CGTAssReg', 'CostBaseAdjustment'): 'Cost base adjustment',
    ('CGTAssReg', 'ReducedCostBaseAdjustment'): 'Reduced cost base adjustment',
    ('CGTAssReg', 'GainDeferred'): 'Gain deferred',
    ('CGTAssRegCollection', 'Asset'): 'Asset', ('CGTAssRegCollection', 'TaxpayerName'): "Taxpayer's name",
    ('CGTAssRegCollection', 'BaseDate'): 'Base date',
    ('CGTWorksheet', 'DateIncurred'): 'Date incurred',
    ('CGTWorksheet', 'DescriptionOfExpendiure'): 'Description of expenditure',
    ('CGTWorksheet', 'ExcludeAmount'): 'Amount to be excluded from col 3',
    ('CGTWorksheet', 'NetAmount'): 'Net amount (not indexed)', ('CGTWorksheet', 'NetAmountIndexed'): 'Net amount (indexed)',
    ('CGTWorksheet', 'CPIFigure'): 'CPI figure', ('CGTWorksheet', 'IndexFactor'): 'Indexation factor',
    ('CGTWorksheet', 'CostBase'): 'Cost base',
    ('CGTWorksheet', 'ExcludedAmount'): 'Amount to deducted for reduced cost base',
    ('CGTWorksheet', 'ReducedCostBase'): 'Reduced amount',
    ('CGTWorksheetCollection', 'Date'): 'Date', ('CGTWorksheetCollection', 'DescriptionOfAsset'): 'Description of asset',
    ('CGTWorksheetCollection', 'TypeOfAsset'): 'Type of asset',
    ('CGTWorksheetCollection', 'DateOFCGTEvent'): 'Date of CGT event',
    ('CGTWorksheetCollection', 'CPIForQuarter'): 'CPI for CGT event date quarter',
    ('CGTWorksheetCollection', 'CapitalProceeds'): 'Capital proceeds',
    ('CGTWorksheetCollection', 'PercentageDisposed'): 'Percentage disposed',
    ('CGTWorksheetCollection', 'DaysNotExempt'): 'Days not exempt', ('CGTWorksheetCollection', 'TotalDays'): 'Total days',
    ('CGTNonAssWorksheet', 'DateIncurred'): 'Date incurred', ('CGTNonAssWorksheet', 'ExclAmt'): 'Amount excluded',
    ('CGTNonAssWorksheet', 'CostCPI'): 'CPI when incurred', ('CGTNonAssWorksheet', 'EventCPI'): 'CPI at CGT event',
    ('CGTNonAssWorksheet', 'IndexFactor'): 'Indexation factor', ('CGTNonAssWorksheet', 'CostBase2'): 'Cost base (indexed)',
    ('CGTNonAssWorksheet', 'ExclAmt2'): 'Amount excluded from reduced cost base',
    ('CGTNonAssWorksheet', 'CapReceiptAmnt'): 'Capital receipt', ('CGTNonAssWorksheet', 'CostBaseAdj'): 'Cost base adjustment',
    ('CGTNonAssWorksheet', 'RedCostBaseAdj'): 'Reduced cost base adjustment',
    ('CGTNonAssWorksheet', 'EventCostBase'): 'Cost base at CGT event',
    ('CGTNonAssWorksheet', 'EventIndCostBase'): 'Indexed cost base at CGT event',
    ('CGTNonAssWorksheet', 'EventRedCostBase'): 'Reduced cost base at CGT event',
    ('CGTNonAssWorksheetCollection', 'Date'): 'Date',
    ('CGTNonAssWorksheetCollection', 'DescriptionOfAsset'): 'Description of asset',
    ('CGTNonAssWorksheetCollection', 'TypeOfAsset'): 'Type of asset',
    ('CGTNonAssWorksheetCollection', 'CostBaseEffectiveDate'): 'Cost base effective date',
    ('CGTPartA', 'TFN'): 'Tax file number', ('CGTPartA', 'TaxpayerName'): "Taxpayer's name", ('CGTPartA', 'ABN'): 'ABN',
})


# Labels as the question screens write them. CODES: the box letter a label
# carries on its screen; HEADINGS: a connection's heading on its report;
# SUBHEADINGS: (connection, path) -> a band printed before that line.
CODES, HEADINGS, SUBHEADINGS = {}, {}, {}


@functools.lru_cache(maxsize=None)
def _screen(path):
    """A source file's text, read once however many tables draw on it."""
    return open(os.path.join(ROOT, path), encoding='utf-8').read()


def _entry_fields(entries):
    """A conversion entry list ("A Name 711; ...") as name -> field number."""
    return {w[1]: int(w[2]) for w in (e.split() for e in entries.split(';')) if len(w) == 3 and w[2].isdigit()}


def screen_labels(*paths):
    """Field number -> the label a screen puts before the edit box or the
    Yes/No boxes bound to it."""
    found, last = {}, None
    token = re.compile(r'(?:decl::Label|FittedTextLbl|shell::FitTextLbl)\("\w+", \{[^}]*\},\s*((?:"(?:[^"\\]|\\.)*"\s*)+)'
                       r'|decl::(?:Edit|Check)\("\w+", \{[^}]*\},\s*(?:"[^"]*",\s*)?(\d+)')
    for path in paths:
        for text, field in token.findall(_screen(path)):
            if text:
                last = re.sub(r'<[^>]*>', '', ''.join(re.findall(r'"((?:[^"\\]|\\.)*)"', text))
                              .replace('<@IncomeYear>', '2007-08'))
                last = ' '.join(last.replace('\\n', ' ').split())
            elif last and int(field):
                found.setdefault(int(field), last)
    return found


# The conversion's entry lists: each run of adjacent string literals, joined.
ENTRY_LISTS = [''.join(re.findall(r'"([^"]*)"', run)) for run in re.findall(r'(?:"[^"]*"\s*)+', _convert)]


def label_entries(conn, key, labels, manual=()):
    """Labels a connection's columns through the conversion's entry list
    that holds the entry `key`."""
    entries = next(e for e in ENTRY_LISTS if key in e)
    for name, field in _entry_fields(entries).items():
        for stem in (name, name[:-3] if name.endswith('Yes') else None):
            if stem and field in labels and (conn, stem) not in LABELS:
                LABELS[(conn, stem)] = labels[field]
    LABELS.update({(conn, path): text for path, text in manual})


# The interview's items: section id -> "Item n - name".
ITEM_NAMES = {}
for _section in ET.parse(os.path.join(ROOT, 'resources/core/SCREENCONFIG.xml')).iter('Section'):
    if _section.get('itemNumber'):
        ITEM_NAMES.setdefault(_section.get('id'), 'Item %s - %s' % (_section.get('itemNumber'), _section.get('name')))
# The item whose questions ask for (or show) a connection's rows; rows that
# go to several items (payment summaries of every kind, government payments,
# depreciation, the pools) carry no item.
ITEM_OF = {
    'EmploymentTermination': 'termination', 'EmploymentTerminationWorksheetOnly': 'termination',
    'SuperIncomeStream': 'otherpensions', 'SuperIncomeStreamWorksheet': 'otherpensions',
    'NonSuperAnnuityWorksheet': 'otherpensions',
    'SuperLumpSum': 'superlumpsum', 'SuperLumpSumWorksheetOnly': 'superlumpsum',
    'DAIP': 'attributedpsi', 'BankInterest': 'interest', 'SD': 'dividends',
    'ManagedFunds': 'funds', 'ManagedFundsALL': 'funds',
    'FMISIncome': 'fmis', 'FMISIncomeInitial': 'fmis', 'FMISDeduction': 'forestry',
    'LowValuePool': 'pool', 'DeductionforPPQ': 'projectpool',
    'CarryForwardCapitalLosses': 'cgt', 'MedicalExpense': 'medical',
    'BBClaim': 'bbonus', 'FamilyAgreement': 'm1',
}

# The payment summary schedule: the columns of the payment summary grids.
LABELS.update({
    ('PaymentSummarySchedule', 'PayerABN'): "Payer's ABN", ('PaymentSummarySchedule', 'PayerName'): "Payer's name",
    ('PaymentSummarySchedule', 'PaymentType'): 'Type of payment',
    ('PaymentSummarySchedule', 'TaxWithheld'): 'Tax withheld', ('PaymentSummarySchedule', 'GrossPayment'): 'Gross payment',
})

# The rental property schedule: the labels of the rental schedule page,
# bound to the worksheet fields the conversion reads.
_rent = _screen('screens/business/RentScreens.cpp')
_rent_fields = _entry_fields(''.join(re.findall(r'"([^"]*)"', re.search(
    r'ApplyEntries\(root, \*row,\s*("T AddressLine1 710.*?)\);', _convert, re.S).group(1))))
_rent_labels = {int(f): t for t, f in re.findall(
    r'decl::Label\("\w+", \{[^}]*\}, "([^"]+)"\),\s*decl::Edit\("\w+", \{[^}]*\}, (\d+)', _rent)}
_captions = re.findall(r'"([^"]+)"', re.search(r'kExpenseCaptions\[\] = \{(.*?)\};', _rent, re.S).group(1))
_rent_labels.update({720 + i: t for i, t in enumerate(_captions)})
_rent_labels[743] = _rent_labels.get(718)          # rental related income
for _name, _field in _rent_fields.items():
    if _rent_labels.get(_field):
        LABELS[('RentalProperty', _name)] = _rent_labels[_field]
HEADINGS['RentalProperty'] = ITEM_NAMES['rent']
LABELS.update({('RentalProperty', 'AddressLine1'): 'Address of property', ('RentalProperty', 'AddressLine2'): '',
               ('RentalProperty', 'GrossRentLessExpenses'): _rent_labels[740]})

# The capital allowances schedule: the schedule page's lines, each with its
# letter, bound through the conversion's entry lists.
_ca = _screen('screens/business/CapitalAllowancesScreens.cpp')
_ca_lines = re.findall(r'\{(nullptr|"[^"]*"), "(\w)", (\d+),\s*((?:"[^"]*"\s*)+)(?:, (\d+), (\d+))?\}', _ca)
_ca_entries = [_entry_fields(''.join(re.findall(r'"([^"]*)"', e + '"'))) for e in re.split(
    r'",\s*(?=")', re.search(r'kEntries\[\] = \{(.*?)\};', _convert, re.S).group(1))]
for _part, _conn in enumerate(('CapitalAllowancePartA', 'CapitalAllowancePartB', 'CapitalAllowancePartCD')):
    _fields = _ca_entries[_part] if _part < len(_ca_entries) else {}
    for _heading, _letter, _field, _text, _yes, _no in _ca_lines:
        _text = ''.join(re.findall(r'"([^"]*)"', _text))
        for _name, _n in _fields.items():
            _pair = {int(_yes or 0): 'Yes', int(_no or 0): 'No'}
            if _n == int(_field) or (_n in _pair and _name.endswith(_pair[_n])):
                stem = _name[:-len(_pair.get(_n, ''))] if _n in _pair else _name
                LABELS[(_conn, stem if _n in _pair else _name)] = _text
                CODES[(_conn, stem if _n in _pair else _name)] = _letter
        _first = [_name for _name, _n in _fields.items() if _n in (int(_field), int(_yes or 0), int(_no or 0))]
        if _heading != 'nullptr' and _first:
            if _conn in HEADINGS:
                SUBHEADINGS[(_conn, _first[0])] = _heading.strip('"')
            HEADINGS.setdefault(_conn, _heading.strip('"'))
LABELS.update({('CapitalAllowancePartA', 'TaxpayerName'): "Taxpayer's name", ('CapitalAllowancePartA', 'ABN'): 'ABN',
               ('CapitalAllowancePartA', 'NameOfEntity'): 'Name of entity'})


# The baby bonus claim and the transfer agreement: the claim's pages.
_bb = screen_labels('screens/offsets/BabyBonusDetailsScreens.cpp', 'screens/offsets/BabyBonusScreens.cpp')
label_entries('BBClaim', 'T BaseYear 719', _bb, [
    ('BaseYear', 'Base year'), ('ChildGivenNames', 'Given names'), ('SpouseGivenNames', 'Given names'),
    ('SpouseSurname', 'Family name'), ('SpouseDOB', 'Date of birth'),
    ('SpouseNameChanged', "Has any part of your spouse's name changed since your spouse last notified the Quarbel?"),
    ('SpousePreviousName', 'Previous surname'),
    ('NumberOfDays', 'Number of days you were eligible for the baby bonus')])
SUBHEADINGS.update({('BBClaim', 'ChildsSurname'): 'Details of your eligible child',
                    ('BBClaim', 'SpouseSurname'): "Your spouse's details"})
label_entries('BBBaseYear_TransferAgreement', 'T SpouseFullName 2180', _bb, [
    ('BaseYear', 'Base year'), ('DateLegallyResponsible', LABELS[('BBClaim', 'DateLegallyResponsible')])])


# The tax calculation: the lines of the tax estimate page and its offsets.
_assess = {int(f): re.sub(r'<[^>]*>', '', t).split(' (')[0] for t, f in re.findall(
    r'[Rr]ow\(QStringLiteral\("([^"]*)"\), (\d+)', _screen('screens/AssessScr.cpp'))}
_assess[1562] = 'Foreign resident withholding credits or a managed investment trust fund payment'
_assess.update({670: 'Tax offsets used', 692: 'Total available tax offsets', 2022: _assess.get(2006, ''),
                1701: _assess.get(1403, '')})
for _name, _field in re.findall(r'(\w+)\+? (\d+)', ''.join(re.findall(
        r'"([^"]*)"', re.search(r'kAmounts =(.*?);\n', _convert, re.S).group(1)))):
    if _assess.get(int(_field)):
        LABELS[('TaxCalculation', _name)] = _assess[int(_field)]
LABELS[('TaxCalculation', 'TaxOffsetsAvailable')] = 'Tax offsets available'


# Termination payments and superannuation lump sums, downloaded or entered
# on a worksheet: the labels of the worksheet pages, by the entry lists.
_etp = screen_labels('screens/income/TerminationPaymentScreens.cpp')
_sls = screen_labels('screens/income/SuperLumpSumScreens.cpp')
label_entries('EmploymentTerminationWorksheetOnly', 'T PayerName 725', _etp)
LABELS.update({('EmploymentTerminationWorksheetOnly', 'TransitionalTermination'): _etp[713],
               ('EmploymentTerminationWorksheetOnly', 'RelatedToPriorPayment'): _etp[722],
               ('EmploymentTerminationWorksheetOnly', 'DeathBenefit'): _etp[714]})
for _path in list(cols.get('EmploymentTermination', {})):
    if ('EmploymentTerminationWorksheetOnly', _path) in LABELS:
        LABELS[('EmploymentTermination', _path)] = LABELS[('EmploymentTerminationWorksheetOnly', _path)]
_sls_fields = {'PayerName': 721, 'PayerABN': 715, 'PaymentDate': 716, 'TaxWithheld': 711, 'TaxedElement': 712,
               'UntaxedElement': 713, 'TaxFreeComponent': 717, 'DeathBenefit': 714}
for _conn in ('SuperLumpSum', 'SuperLumpSumWorksheetOnly'):
    LABELS.update({(_conn, _path): _sls[_n] for _path, _n in _sls_fields.items()})


# Managed funds: the worksheet's lines, each with its item code.
_mf = {int(f): '%s %s' % (code, text) for f, code, text in re.findall(
    r'\{"Label\w+", (\d+), \d+, "(\w+)",\s*"([^"]*)"', _screen('screens/income/ManagedFundsScreens.cpp'))}
_mf.update(screen_labels('screens/income/ManagedFundsScreens.cpp'))
label_entries('ManagedFundsALL', 'T FundName 739', _mf)


# Superannuation income streams and other annuities: their worksheet pages.
_sis_text = _screen('screens/income/SuperIncomeStreamScreens.cpp')
_sis = {int(a or b): t for t, a, b in re.findall(
    r'label\("\w+", \d+, "([^"]+)"\),\s*(?:amount\("\w+", \d+, (\d+)|decl::Edit\("\w+", \{[^}]*\}, (\d+))',
    _sis_text)}
label_entries('SuperIncomeStreamWorksheet', 'T PayerName 720', _sis)
label_entries('NonSuperAnnuityWorksheet', 'T PayerName 710', screen_labels('screens/income/SuperIncomeStreamScreens.cpp'),
              [('AssessableAmount', 'Assessable amount')])


# Forestry managed investment interests: the interest's pages.
_fmis = screen_labels('screens/income/ForestrySchemeScreens.cpp')
_fmis.update({711: 'Are you an initial or a subsequent participant?', 712: 'Did a CGT event occur for this interest?',
              713: 'Do you still hold this interest?',
              726: 'Amount by which the market value of your interest is reduced',
              727: 'Market value of the interest at the time of the CGT event'})
label_entries('FMISIncomeInitial', 'P ThinningProceeds 725', _fmis)
label_entries('FMISIncome', 'P ThinningProceeds 715', _fmis)
LABELS[('FMISIncomeCollection', 'CGTEventOccured')] = _fmis[712]


def grid_columns(path, first, after=''):
    """The columns of a screen's grid whose first column is `first` (the
    first such grid after the text `after`): heading, type (0 text,
    1 number, 2 date...), most characters and decimals."""
    text = _screen(path)
    start = text.index('QStringLiteral("%s|' % first, text.index(after))
    out = []
    for literal in re.findall(r'QStringLiteral\(((?:\s*"(?:[^"\\]|\\.)*")+)\s*\)', text[start:]):
        line = ''.join(re.findall(r'"((?:[^"\\]|\\.)*)"', literal))
        if '|' not in line:
            continue
        f = line.split('|') + [''] * 16
        if not re.fullmatch(r'\d*', f[2] + f[3] + f[7]):
            break
        out.append((' '.join(f[0].replace('\\r', ' ').split()), int(f[2] or 0), int(f[3] or 0),
                    int(f[7] or 0) if f[2] == '1' else 0))
    return out


def grid_headings(path, first, after=''):
    return [c[0] for c in grid_columns(path, first, after)]


# What the question screens let a user enter, for texts without a lodgment
# tag: (connection, path) -> most characters. Numbers typed into a grid's
# numeric column are texts too; whole amounts among them print as amounts.
SCREEN_LENGTHS = {}
GRID_AMOUNTS = set()


def grid_limits(conn, names, columns):
    """Ties a grid's columns to a connection's columns of those names."""
    for name, (_heading, kind, length, decimals) in zip(names, columns):
        if kind in (0, 1) and length:
            SCREEN_LENGTHS[(conn, name)] = length
        if kind == 1:
            DIGITS.add((conn, name))
            if decimals == 0:
                GRID_AMOUNTS.add((conn, name))


# The low-value pool worksheet: its grid's columns, in the conversion's order.
_lvp = grid_columns('screens/business/LowValuePoolScreens.cpp', 'Description of asset')
_lvp_names = ['Description', 'OpeningValue', 'CostOfAsset', 'SecondCost', 'TaxableUse', 'OAVOfLVA', 'ReducedLCA',
              'TerminationValue', 'TerminationReduced']
for _path, _column in zip(_lvp_names, _lvp):
    LABELS[('LowValuePool', _path)] = _column[0]
grid_limits('LowValuePool', _lvp_names, _lvp)
# The project pools: the pool's page and its cost element grid.
_ppq = screen_labels('screens/business/ProjectPoolScreens.cpp')
label_entries('DeductionforPPQ', 'T ProjectName 710', {n: _ppq[n] for n in (710, 716, 714, 719) if n in _ppq}, [
    ('Anyoftheexpenditureincurred_', 'Amount of pool expenditure recouped or capital amount derived in the year'),
    ('Estimatedlifeofproject_years', 'Estimated life of the project (years)'),
    ('Calculateddeduction', 'Deduction for this project'), ('ClosingPoolvalue', 'Closing pool value of this project'),
    ('Deductionclaimed', 'Your deduction for tax purposes')])
_ppq_grid = grid_columns('screens/business/ProjectPoolScreens.cpp', 'Cost element')
for _path, _column in zip(['Costelement', 'Dateexpenseincurred', 'Amount'], _ppq_grid):
    LABELS[('DeductionforPPQCostElement', _path)] = _column[0]
grid_limits('DeductionforPPQCostElement', ['Costelement', 'Dateexpenseincurred', 'Amount'], _ppq_grid)


# The small business pools: the pool page's grid, its PP %/NPP % split
# and the results it shows below the grid.
_sbp_path = 'screens/business/SmallBusinessPoolScreens.cpp'
# The split's boxes take their field numbers from the pool: their labels by name.
_sbp_labels = dict(re.findall(r'decl::Label\("lbl(N?PP)", \{[^}]*\}, "([^"]*)"\)', _screen(_sbp_path)))
for _conn, _title, _after in (('BusinessSTSImmediateWriteOff', 'Small business immediate write-off', 'kImmediateColumns'),
                              ('BusinessGeneralSTSPool', 'General small business pool', 'PoolColumns'),
                              ('BusinessLongLifeSTSPool', 'Long-life small business pool', 'PoolColumns')):
    _kind = 'general' if 'General' in _conn else 'long-life'
    _names = next(c for n, e, g, w, c in re.findall(r'\{"(T%sCollection)",\s*((?:"[^"]*"\s*)+),\s*(\d+), (\d+),\s*'
                                                    r'((?:"[^"]*"\s*)+)\}' % _conn, _convert, re.S))
    _names = ''.join(re.findall(r'"([^"]*)"', _names)).split()
    _grid = grid_columns(_sbp_path, 'Description\\r(Not sent to the Quarbel)', _after)
    for _path, _column in zip(_names, _grid):
        # The description's note on the screen says only what is not lodged.
        LABELS[(_conn, _path)] = _column[0].split(' (')[0]
    grid_limits(_conn, _names, _grid)
    HEADINGS[_conn] = _title
    HEADINGS[_conn + 'Collection'] = 'Primary production (PP) and non-primary production (NPP)'
    _c = _conn + 'Collection'
    LABELS.update({(_c, 'ProportionProportionPP'): _sbp_labels['PP'],
                   (_c, 'ProportionProportionNPP'): _sbp_labels['NPP']})
    # The split's boxes (percentages): their limits by name too.
    for _box, _most in re.findall(r'decl::Edit\("edt(N?PP)", \{[^}]*\}, \w+, \w+\)\.Max\((\d+)\)', _screen(_sbp_path)):
        SCREEN_LENGTHS[(_c, 'ProportionProportion' + _box)] = int(_most)
        DIGITS.add((_c, 'ProportionProportion' + _box))
    LABELS.update({(_c, 'ProportionDeductableAmtPP'): 'Your PP deduction',
                   (_c, 'ProportionDeductableAmtNPP'): 'Your NPP deduction',
                   (_c, 'ProportionAssessableAmtPP'): 'Your PP assessable amount',
                   (_c, 'ProportionAssessableAmtNPP'): 'Your NPP assessable amount',
                   (_c, 'ClosingPoolBalance'): 'Your closing %s small business pool balance' % _kind,
                   (_c, 'Total'): 'Your total deduction'})


# The decline-in-value worksheets: the worksheet page's labels.
_div = screen_labels('screens/business/DeclineInValueScreens.cpp')
_div[719] = _div[1129]          # the assessable amount the worksheet works out
for _conn, _title in (('DepreciationBusiness', 'Depreciation - Business'),
                      ('DepreciationDeduction', 'Depreciation - Other Work Related Deductions'),
                      ('DepreciationRental', 'Depreciation - Rental properties')):
    label_entries(_conn, 'T DateAcquired 711', _div)
    label_entries(_conn, 'T PersonalUsePercentage 724', _div)
    LABELS.update({(_conn, 'PrimeCost'): 'Prime cost', (_conn, 'DiminishingValue'): 'Diminishing value',
                   (_conn, 'WorkSheetNumber'): 'Property'})
    HEADINGS[_conn] = _title
    HEADINGS[_conn + 'Collection'] = _title
    LABELS[(_conn + 'Collection', 'Title')] = 'Worksheets'
# The rental properties, numbered as the rental rows refer to them.
HEADINGS['DepreciationRentalHeader'] = 'Rental properties'
LABELS.update({('DepreciationRentalHeader', 'RentalHeader'): 'Rental property',
               ('DepreciationRentalHeader', 'WorksheetID'): 'Property'})


# The family agreement: the half levy exemption page's names.
_fa = screen_labels('screens/offsets/MedicareReductionScreens.cpp')
label_entries('FamilyAgreement', 'T YourName 397', _fa, [('YourName', 'Your name')])
HEADINGS['FamilyAgreement'] = 'Family agreement'

# Section headings as the pages title them.
HEADINGS.update({'BBClaim': 'Baby bonus', 'BBBaseYear_TransferAgreement': 'Baby bonus - transfer agreement',
                 'DeductionforPPQ': 'Project pool', 'DeductionforPPQCostElement': 'Cost elements',
                 'LowValuePool': 'Low-value pool worksheet', 'LowValuePoolCollection': 'Low-value pool summary'})


# The capital gains schedule as the schedule page words it: each part's
# band ("Part D - Applying capital losses…") before its first line, and
# every line labelled as the page labels the boxes of its fields.
SCHEDULE_ROWS = {}        # field -> (part letter, part title, line text, the line's four fields)
SCHEDULE_FIELDS = {}      # connection -> column -> field
_ng = _screen('modules/cgt/QCGT_NetGain.cpp').replace('\\u2013', '-')
_part = None
for _m in re.finditer(r'\{"([A-Z])", ((?:"[^"]*"\s*)+),|\{"([^"]+)", \{(-?\d+), (-?\d+), (-?\d+), (-?\d+)\}\}', _ng):
    if _m.group(1):
        _part = (_m.group(1), ''.join(re.findall(r'"([^"]*)"', _m.group(2))))
    elif _part:
        _fields = [int(f) for f in _m.group(4, 5, 6, 7)]
        for _f in _fields:
            if _f:
                SCHEDULE_ROWS[abs(_f)] = _part + (_m.group(3), _fields)
_rollover = re.search(r'QCheckBox\(QStringLiteral\("([^"]*)"\)', _ng)
for _conn, _entries in re.findall(r'\{"T(CGTPart\w+)", ((?:"[^"]*"\s*)+)\}', _convert):
    SCHEDULE_FIELDS[_conn] = _entry_fields(''.join(re.findall(r'"([^"]*)"', _entries)))
    _bands = set()
    for _name, _field in SCHEDULE_FIELDS[_conn].items():
        _row = SCHEDULE_ROWS.get(_field)
        if _field == 1136 and _rollover:
            LABELS[(_conn, _name)] = _rollover.group(1)
        if not _row:
            continue
        if _row[0] not in _bands:
            _bands.add(_row[0])
            SUBHEADINGS[(_conn, _name)] = 'Part %s - %s' % _row[:2]
        if sum(1 for f in _row[3] if f) == 1:
            LABELS[(_conn, _name)] = _row[2]
    # The rollover question opens part K on the page.
    _first = [n for n, f in SCHEDULE_FIELDS[_conn].items() if f in (1136, 1137)]
    if len(_first) == 2 and (_conn, _first[1]) in SUBHEADINGS:
        SUBHEADINGS[(_conn, _first[0])] = SUBHEADINGS.pop((_conn, _first[1]))


# The edit boxes that ask for texts: a field's most characters, from the
# screens of the program (a field of a worksheet, 710..749 or 1100..1199,
# only from the screens of that worksheet: the numbers repeat in others).
_EDIT = re.compile(r'decl::Edit\("\w+", \{[^}]*\}, (\d+)(?:, (\w+))?\)((?:\.\w+\((?:[^()"]|"[^"]*")*\))*)')


def edit_limits(*paths):
    """Field number -> the most characters the edit boxes bound to it take:
    their own limit, a date's ten, or a percentage's "100" and decimals."""
    found = {}
    for path in paths:
        for field, kind, calls in _EDIT.findall(_screen(path)):
            limit = re.search(r'\.Max\((\d+)\)', calls)
            decimals = re.search(r'\.Dec\((\d+)\)', calls)
            most = int(limit.group(1)) if limit else 0
            if kind == 'ntDate':
                most = 10
            elif not most and kind == 'ntPercentage' and re.search(r'\.Range\(0, 100\)', calls):
                most = 3 + (1 + int(decimals.group(1)) if decimals else 0)
            if most:
                found[int(field)] = max(found.get(int(field), 0), most)
        # Combo boxes a screen makes with a helper that takes the field and
        # its most characters: (name, top, field, length, entries).
        text = _screen(path)
        for helper in re.findall(r'const auto (\w+) = \[this\]\(const char \*name, int top, int field, int length,'
                                 r'[^{]*\{[^}]*setProperty\("MaxLength", length\)', text):
            for field, most in re.findall(r'\b%s\("\w+", \d+, (\d+), (\d+),' % helper, text):
                found[int(field)] = max(found.get(int(field), 0), int(most))
    return found


def is_worksheet_field(n):
    return 710 <= n <= 749 or 1100 <= n <= 1199


_program_screens = sorted(os.path.relpath(os.path.join(d, f), ROOT)
                          for top in ('screens', 'online/screens', 'prefill/screens', 'program')
                          for d, _, files in os.walk(os.path.join(ROOT, top)) for f in files if f.endswith('.cpp'))
RETURN_LIMITS = {n: m for n, m in edit_limits(*_program_screens).items() if not is_worksheet_field(n)}


def grid_lists(text):
    """Every grid column list a screen's text defines: per column its kind
    (0 text, 1 number...) and most characters."""
    lists = []
    for m in re.finditer(r'\{\s*QStringLiteral\("[^"|]*\|\d\|\d\|', text):
        body = text[m.start():text.index('}', m.start())]
        lists.append([(int(k), int(n)) for k, n in re.findall(r'"(?:[^"\\|]|\\.)*\|\d\|(\d)\|(\d*)\|', body.replace('"\n', '"')) if n])
    return lists


def grid_cell_limits(*paths):
    """Field number -> the most characters a screen stores into it from a
    grid's cell (the widest that column is in any grid of the screen) or as
    a text of its own."""
    found = {}
    for path in paths:
        text = _screen(path)
        lists = grid_lists(text)
        if not lists:
            continue
        consts = {name: int(n) for name, n in re.findall(r'\b(k\w+) = (\d+)\b', text)}
        stores = [(int(f), c) for f, c in re.findall(r'SetFieldStr\((\d+), \w+->Cells\((\w+), ', text)]
        # A helper that stores one column of the grid it is given.
        for helper, grid, field, column in re.findall(
                r'void (\w+)\(TXGrid \*(\w+), int (\w+)\)\n\{[^}]*SetFieldStr\(\3, \2->Cells\((\w+), ', text):
            stores += [(int(f), column) for f in re.findall(r'\b%s\(\w+, (\d+)\)' % helper, text)]
        for field, column in stores:
            index = int(column) if column.isdigit() else consts.get(column)
            widths = [cols[index][1] for cols in lists if index is not None and index < len(cols)]
            if widths:
                texts = [len(t) for t in re.findall(r'SetFieldStr\(%d, QStringLiteral\("([^"]*)"\)' % field, text)]
                found[field] = max(found.get(field, 0), max(widths + texts))
    return found


for _n, _most in grid_cell_limits(*_program_screens).items():
    if not is_worksheet_field(_n):
        RETURN_LIMITS[_n] = max(RETURN_LIMITS.get(_n, 0), _most)

def _call_arguments(text, name):
    """(first argument, the rest) of every call of `name` in a text."""
    for m in re.finditer(r'\b%s\(' % name, text):
        depth, i = 1, m.end()
        while depth and i < len(text):
            depth += {'(': 1, ')': -1}.get(text[i], 0)
            i += 1
        first, _, rest = text[m.end():i - 1].partition(',')
        yield first.strip(), rest.strip()


def code_limits(*paths):
    """Field number -> the longest code the program writes into a text field
    that it only ever gives codes of its own ("H", "W"...)."""
    written, other = {}, set()
    for path in paths:
        text = _screen(path)
        for field, value in _call_arguments(text, 'SetFieldStr'):
            if not field.isdigit():
                continue
            value = re.sub(r',\s*(true|false)$', '', value)
            literals = re.findall(r'QStringLiteral\("([^"]*)"\)', value)
            rest = re.sub(r'QStringLiteral\("[^"]*"\)|QString\(\)', '', value.split('?')[-1])
            if rest.replace(':', '').strip():
                other.add(int(field))
            else:
                written.setdefault(int(field), []).extend(literals)
        for call in ('SetFieldChecked', 'SetFieldUnchecked', 'SetFieldVal', 'SetFieldInt', 'SetFieldLst'):
            other.update(int(f) for f, _ in _call_arguments(text, call) if f.isdigit())
    return {n: max(map(len, texts)) for n, texts in written.items() if texts and n not in other}


# Every part of the program that writes the return's fields.
_code_sources = sorted(os.path.relpath(os.path.join(d, f), ROOT)
                       for top in ('screens', 'online', 'prefill', 'program', 'store', 'framework')
                       for d, _, files in os.walk(os.path.join(ROOT, top)) for f in files if f.endswith('.cpp'))
for _n, _most in code_limits(*_code_sources).items():
    if not is_worksheet_field(_n) and _n not in RETURN_LIMITS:
        RETURN_LIMITS[_n] = _most

# The payment summaries of item 1: the salary page's grid (the payer's
# name a hidden column of it).
_sal = _screen('screens/income/SalaryAndWagesScreens.cpp')
_sal = [('', kind, most, 0) for kind, most in grid_lists(_sal[_sal.index('kSalaryColumns = {'):])[0]]
grid_limits('Salary', ['PayerName', 'LumpSumAType'], [_sal[1], _sal[4]])
# The forestry scheme deductions: the first row's ruling, from the page's
# grid (the year and number are numbers typed as text, not amounts).
_fmis = _screen('screens/income/ForestrySchemeScreens.cpp')
_fmis = grid_lists(_fmis[_fmis.index('Forestry managed investment scheme deductions<.>'):])[0]
for _path, (_kind, _most) in zip(['RulingType', 'YearOfProductRuling', 'Number'], _fmis[2:5]):
    SCREEN_LENGTHS[('FMISDeduction', _path)] = _most
    if _kind == 1:
        DIGITS.add(('FMISDeduction', _path))
WORKSHEET_SCREENS = {
    'EmploymentTerminationWorksheetOnly': ['screens/income/TerminationPaymentScreens.cpp'],
    'SuperLumpSumWorksheetOnly': ['screens/income/SuperLumpSumScreens.cpp'],
    'SuperIncomeStreamWorksheet': ['screens/income/SuperIncomeStreamScreens.cpp'],
    'NonSuperAnnuityWorksheet': ['screens/income/SuperIncomeStreamScreens.cpp'],
    'ManagedFundsALL': ['screens/income/ManagedFundsScreens.cpp'],
    'FMISIncome': ['screens/income/ForestrySchemeScreens.cpp'],
    'FMISIncomeInitial': ['screens/income/ForestrySchemeScreens.cpp'],
    'RentalProperty': ['screens/business/RentScreens.cpp'],
    'DeductionforPPQ': ['screens/business/ProjectPoolScreens.cpp'],
    'LowValuePool': ['screens/business/LowValuePoolScreens.cpp'],
    'BBClaim': ['screens/offsets/BabyBonusDetailsScreens.cpp', 'screens/offsets/BabyBonusScreens.cpp'],
    'BBBaseYear_TransferAgreement': ['screens/offsets/BabyBonusDetailsScreens.cpp',
                                     'screens/offsets/BabyBonusScreens.cpp'],
    'DepreciationBusiness': ['screens/business/DeclineInValueScreens.cpp'],
    'DepreciationDeduction': ['screens/business/DeclineInValueScreens.cpp'],
    'DepreciationRental': ['screens/business/DeclineInValueScreens.cpp'],
}
_WORKSHEET_LIMITS = {conn: edit_limits(*paths) for conn, paths in WORKSHEET_SCREENS.items()}

# Each entry list of the conversion belongs to the connection whose builder
# (or class name) comes last before it.
_owners = [(m.start(), m.group(1) or m.group(2)) for m in re.finditer(
    r'^std::unique_ptr<TDuloObject> (?:TDuloConvert::Convert)?(\w+)\(TDuloData|"T(\w+?)(?:Collection)?"', _convert, re.M)]
_owners = [(at, name) for at, name in _owners if name in CONNECTIONS or name + 'Collection' in CONNECTIONS]
# Entry lists kept in constants that several builders share.
_DEPRECIATION = ['DepreciationBusiness', 'DepreciationDeduction', 'DepreciationRental']
SHARED_ENTRIES = {'kDepreciationEntries': _DEPRECIATION, 'kDepreciationTail': _DEPRECIATION}
_shared = {m.end(): SHARED_ENTRIES[m.group(1)] for m in re.finditer(r'const char \*const (\w+) =\s*', _convert)
           if m.group(1) in SHARED_ENTRIES}
for _run in re.finditer(r'(?:"[^"]*"\s*)+', _convert):
    _owner = ([name for at, name in _owners if at <= _run.start()] or [None])[-1]
    for _owner in _shared.get(_run.start(), [_owner]):
        if _owner is None or _owner.startswith('FTB'):
            continue
        _limits = _WORKSHEET_LIMITS.get(_owner, {})
        for _code, _name, _field in re.findall(r'(?:^|;)\s*(\w+)\s+([\w.]+)\s+(\d+)',
                                               ''.join(re.findall(r'"([^"]*)"', _run.group(0)))):
            _n, _name = int(_field), _name.replace('.', '_')
            _limit = _limits.get(_n) if is_worksheet_field(_n) else RETURN_LIMITS.get(_n)
            for _conn in (_owner, _owner + 'Collection'):
                if _name not in cols.get(_conn, {}):
                    continue
                if _code == 'T' and _limit:
                    SCREEN_LENGTHS.setdefault((_conn, _name), _limit)
                elif _code in ('F0', 'F2', 'G2'):
                    # A number the conversion writes as text: an amount.
                    AMOUNT_TEXTS.add((_conn, _name))
                    NUMERIC.add((_conn, _name))

# Texts the conversion writes itself ("Y", "Non-dependant"...): as wide as
# the longest it writes.
for _m in re.finditer(r'SetText\(\w+, u"(\w+)", QStringLiteral\("([^"]*)"\)\)', _convert):
    _owner = ([name for at, name in _owners if at <= _m.start()] or [None])[-1]
    for _conn in (_owner, '%sCollection' % _owner):
        if _m.group(1) in cols.get(_conn, {}):
            SAMPLES[(_conn, _m.group(1))].append(('', _m.group(2)))

# Texts the conversion sets in place of an entry ("See Attachments" for the
# payers beyond those a page holds, say): as wide as the longest it sets.
for _m in re.finditer(r'FieldAt<TDuloStringField>\([^,()]+, u"(\w+)"\)->SetValue\(([^;]*)\);', _convert):
    _owner = ([name for at, name in _owners if at <= _m.start()] or [None])[-1]
    for _text in re.findall(r'QStringLiteral\("([^"]*)"\)', _m.group(2)):
        for _conn in (_owner, '%sCollection' % _owner):
            if _m.group(1) in cols.get(_conn, {}):
                SAMPLES[(_conn, _m.group(1))].append(('', _text))

# Downloaded amounts the conversion keeps as text (SetMoney, FormatMoney):
# amounts, whatever the fixtures hold.
MONEY_NAMES = set(re.findall(r'SetMoney\(\w+, [^,()]+, "(\w+)"', _convert))
for _m in re.finditer(r'for \(const char \*\w+ : \{([^}]*)\}\)\s*([^;]*;)', _convert):
    if re.search(r'SetMoney|FormatMoney', _m.group(2)):
        MONEY_NAMES.update(re.findall(r'"(\w+)"', _m.group(1)))
# Tables of names: which of each entry's names hold amounts kept as text.
for _table, _picks, _suffixes in (('kDividendColumns', None, ('', 'Total')), ('kFundAmounts', (0, 1), ('',)),
                                  ('kInterestAmounts', (0, 2), ('',))):
    _body = re.search(r'%s\[\][^=]*= \{(.*?)\};' % _table, _convert, re.S).group(1)
    _entries = re.findall(r'\{([^{}]*)\}', _body) or [_body]
    for _entry in _entries:
        _names = re.findall(r'"(\w+)"', _entry)
        for _i, _name in enumerate(_names):
            if _picks is None or _i in _picks:
                MONEY_NAMES.update(_name + _x for _x in _suffixes)
# Amount fields the conversion copies as their shown text.
MONEY_NAMES.add('FMISDeductionTotal')   # field 2428
for _conn, _c in cols.items():
    for _path, _entry in _c.items():
        if _entry[0] == 0 and _path in MONEY_NAMES:
            AMOUNT_TEXTS.add((_conn, _path))
            NUMERIC.add((_conn, _path))


# Downloaded texts the conversion cuts to a length of its own (a payer's
# name, say): the helper that cuts a field, and every builder that calls it
# or hands it on, give that connection's column the length.
_CONSTANTS = {m.group(1): int(m.group(2)) for m in re.finditer(r'constexpr \w+ (k\w+) = (\d+);', _convert)}
DOWNLOADED_LENGTHS = {}   # (connection, path) -> the most characters the conversion keeps
for _m in re.finditer(r'^void (\w+)\(TDuloObject &\w+|^void (\w+)\(TDuloCollection &\w+', _convert, re.M):
    _helper = _m.group(1) or _m.group(2)
    _body = _convert[_m.end():_convert.find('\n}', _m.end())]
    _fields = dict(re.findall(r'auto \*(\w+) = FieldAt<TDuloStringField>\(\w+, u"(\w+)"\);', _body))
    _cuts = [(_fields[v], n if n.isdigit() else _CONSTANTS.get(n))
             for v, n in re.findall(r'(\w+)->SetValue\(\w+->left\((\w+)\)\)', _body) if v in _fields]
    _cuts = [(f, int(n)) for f, n in _cuts if n]
    if not _cuts:
        continue
    for _call in re.finditer(r'\b%s\b' % _helper, _convert):
        if _call.start() == _m.start(1 if _m.group(1) else 2):
            continue
        _owner = ([name for at, name in _owners if at <= _call.start()] or [None])[-1]
        for _conn in (_owner, '%sCollection' % _owner):
            for _field, _n in _cuts:
                if cols.get(_conn, {}).get(_field, [1])[0] == 0:
                    DOWNLOADED_LENGTHS[(_conn, _field)] = _n
DOWNLOADED_LINES = ['%s %s %d' % (conn, path, n) for (conn, path), n in sorted(DOWNLOADED_LENGTHS.items())
                    if (conn, path) not in TEXT_LENGTHS]


def screens_block():
    """The lengths the screens give texts that have no lodgment tag, no hand
    written length and are not part of the family benefit claim."""
    lines = []
    for (conn, path), length in sorted(SCREEN_LENGTHS.items()):
        tags = {tag for tag, _ in SAMPLES.get((conn, path), [])}
        if (conn in cols and cols[conn].get(path, [1])[0] == 0 and not conn.startswith('FTB')
                and (conn, path) not in TEXT_LENGTHS and not any(TAGS.get(t, ('', 0))[1] for t in tags)):
            lines.append('%s %s %d%s' % (conn, path, length, ' digits' if (conn, path) in DIGITS else ''))
    return lines


SCREENS_LINES = screens_block()
for _line in SCREENS_LINES + DOWNLOADED_LINES:
    _conn, _path, _length = _line.split()[:3]
    TEXT_LENGTHS[(_conn, _path)] = int(_length)
measure_columns()

# The family benefit additional information: the rows that do not fit on
# the claim form, labelled as the claim's screens label the grids and boxes
# they come from.
def _ftb_texts(path):
    """A module screen file's label texts by control name."""
    return {n: ' '.join(t.replace('\\r', ' ').split()) for n, t in re.findall(
        r'(?:FitTextLbl|decl::Label)\("(\w+)", \{[^}]*\},\s*"([^"<]*)"\)', _screen(path))}


def _ftb_dates(path, field):
    """The column titles of a module screen's date grid bound to `field`."""
    call = re.search(r'AddDateGrid\("\w+", \{[^}]*\},\s*\{([^}]*)\}, \d+, \d+, %d\)' % field, _screen(path)).group(1)
    return [' '.join(t.replace('\\r', ' ').split()) for t in re.findall(r'QStringLiteral\("([^"]*)"\)', call)]


_ftb_rtw = _ftb_texts('modules/ftb/FTBReturnToWorkScreens.cpp')
_ftb_oeri = re.search(r'\{QStringLiteral\("(Date started[^"]*)"\), QStringLiteral\("(Date stopped[^"]*)"\)\}',
                      _screen('modules/ftb/FTBReturnToWorkScreens.cpp')).groups()
_ftb_action = grid_headings('modules/ftb/FTBDependantMaintenanceScreens.cpp', 'Claimant')
_ftb_payer = grid_headings('modules/ftb/FTBPayerScreens.cpp', '\\rPayer', 'Percentage allocated for this individual')
_ftb_overseas = _ftb_dates('modules/ftb/FTBDependantScreens.cpp', 747)
for _conn in ('FTBIncomeRelevantAI', 'FTBIncomeRelevantDateAI', 'FTBActionTestAI', 'FTBActionTestDateAI',
              'FTBPeriodsOverseasAI', 'FTBPeriodsOverseasDateAI', 'FTBOtherIncomeAI', 'FTBOtherIncomeDateAI'):
    LABELS[(_conn, 'WorksheetNo')] = 'Sheet'
LABELS.update({
    ('FTBIncomeRelevantAI', 'ReceivedFrom'): 'Recipient', ('FTBIncomeRelevantAI', 'ReceivedBy'): _ftb_payer[0],
    ('FTBIncomeRelevantAI', 'Amount'): _ftb_payer[3],
    ('FTBIncomeRelevantDateAI', 'DateFrom'): _ftb_payer[1], ('FTBIncomeRelevantDateAI', 'DateTo'): _ftb_payer[2],
    ('FTBActionTestAI', 'MaintenanceAction'): 'Dependant',
    ('FTBActionTestDateAI', 'DateEntitled'): _ftb_action[1], ('FTBActionTestDateAI', 'DateActionTaken'): _ftb_action[2],
    ('FTBActionTestDateAI', 'Exemption'): _ftb_action[3],
    ('FTBPeriodsOverseasAI', 'PeriodsOverseasFor'): 'Periods overseas for',
    ('FTBPeriodsOverseasDateAI', 'DepartureDate'): _ftb_overseas[0],
    ('FTBPeriodsOverseasDateAI', 'ReturnDate'): _ftb_overseas[1],
    ('FTBOtherIncomeAI', 'LowerIncomeEarner'): _ftb_rtw['lblEarner'],
    ('FTBOtherIncomeAI', 'Dependant'): _ftb_rtw['lblDependant'],
    ('FTBOtherIncomeAI', 'DateStoppedWork'): _ftb_rtw['lblStopped'],
    ('FTBOtherIncomeAI', 'DateReturnedToWork'): _ftb_rtw['lblReturned'],
    ('FTBOtherIncomeDateAI', 'DateStartedOERI'): ' '.join(_ftb_oeri[0].replace('\\r', ' ').split()),
    ('FTBOtherIncomeDateAI', 'DateStoppedOERI'): ' '.join(_ftb_oeri[1].replace('\\r', ' ').split()),
})
HEADINGS.update({'FTBIncomeRelevantAI': 'Maintenance received', 'FTBIncomeRelevantDateAI': 'Periods covered',
                 'FTBActionTestAI': 'Maintenance action', 'FTBActionTestDateAI': 'Action taken',
                 'FTBPeriodsOverseasAI': 'Periods overseas', 'FTBPeriodsOverseasDateAI': 'Dates overseas',
                 'FTBOtherIncomeAI': _ftb_rtw['TextLbl1'] if 'TextLbl1' in _ftb_rtw else 'Return to work period',
                 'FTBOtherIncomeDateAI': 'Other employment related income'})


# Return-to-work periods past the claim form's: the period page's labels.
_oeri = [' '.join(t.replace('\\r', ' ').split()) for t in _ftb_oeri]
for _n in (1, 2):
    for _name, _text in (('ReturnToWorkPeriod', 'Return to work period'), ('DependantNumber', _ftb_rtw['lblDependant']),
                         ('DateStoppedPaidWork', _ftb_rtw['lblStopped']),
                         ('DateReturnedToWork', _ftb_rtw['lblReturned']),
                         ('ReturnToWorkCode', _ftb_rtw['lblCode']), ('SpouseNumber', _ftb_rtw['lblEarner']),
                         ('OERIFrom', _oeri[0]), ('OERITo', _oeri[1]), ('OERIFrom2', _oeri[0] + ' (2)'),
                         ('OERITo2', _oeri[1] + ' (2)')):
        LABELS[('FTBReturnToWorkAI', 'ReturnToWork%d_%s' % (_n, _name))] = _text
HEADINGS['FTBReturnToWorkAI'] = 'Return to work periods'


# Spouse details past the claim form's: the spouse details page.
_ftb_spouse = screen_labels('modules/ftb/FTBSpouseScreens.cpp')
_ftb_spouse.update({725: 'Male', 726: 'Female', 730: 'TFN exemption claimed', 1116: _ftb_spouse.get(713, 'Given name')})
for _name, _field in _entry_fields(next(e for e in ENTRY_LISTS if 'T TFN 723; Y TFNCode 730' in e)).items():
    if _field in _ftb_spouse:
        LABELS[('FTBSpouseDetailsAI', 'SpouseDetails_' + _name.replace('.', '_'))] = _ftb_spouse[_field]
HEADINGS['FTBSpouseDetailsAI'] = 'Spouse details'


# The spouse's given names (the given name and the other names joined),
# whether they were the spouse at the year's end, and the first payer's
# maintenance as the payer pages put it. The sex columns hold "-1"/"0" and
# print as boxes, though no sample return has a third spouse to show it.
LABELS.update({
    ('FTBSpouseDetailsAI', 'SpouseDetails_GivenNames'): 'Given names',
    ('FTBSpouseDetailsAI', 'SpouseDetails_WasThisYourSpouseYes'): 'Your spouse on 30 June 2008: yes',
    ('FTBSpouseDetailsAI', 'SpouseDetails_WasThisYourSpouseNo'): 'Your spouse on 30 June 2008: no',
    ('FTBSpouseDetailsAI', 'SpouseDetails_MaintenanceReceived'): _ftb_payer[3],
    ('FTBSpouseDetailsAI', 'SpouseDetails_RelevantPeriodFrom'): _ftb_payer[1],
    ('FTBSpouseDetailsAI', 'SpouseDetails_RelevantPeriodTo'): _ftb_payer[2],
    ('FTBSpouseDetailsAI', 'SpouseDetails_RelevantPeriod2From'): _ftb_payer[1] + ' (2)',
    ('FTBSpouseDetailsAI', 'SpouseDetails_RelevantPeriod2To'): _ftb_payer[2] + ' (2)',
    ('FTBSpouseDetailsAI', 'SpouseNumber'): 'Spouse number',
})
TICKS.update({('FTBSpouseDetailsAI', 'SpouseDetails_SexMale'), ('FTBSpouseDetailsAI', 'SpouseDetails_SexFemale')})


# Dependants past the claim form's four, two a row: the dependant details
# page, the periods overseas grid and the maintenance action grid.
_ftb_dep_text = _screen('modules/ftb/FTBDependantScreens.cpp')
_ftb_dep = _ftb_texts('modules/ftb/FTBDependantScreens.cpp')
_ftb_dep_boxes = dict(re.findall(r'decl::Check\("chb(Male|Female)", \{[^}]*\}, "([^"]*)"', _ftb_dep_text))
_ftb_births = re.search(r'[QT]GroupBox\(QStringLiteral\("([^"]*)"\)', _ftb_dep_text).group(1)
FTB_DEPENDANT_COLUMNS = [
    ('GivenNames', 'Given names'), ('Surname', _ftb_dep['lblFamily']), ('SexMale', _ftb_dep_boxes['Male']),
    ('SexFemale', _ftb_dep_boxes['Female']), ('DOB', _ftb_dep['lblDOB']), ('DOBCode', _ftb_births),
    ('PeriodOverseasFrom', _ftb_overseas[0]), ('PeriodOverseasTo', _ftb_overseas[1]),
    ('PeriodOverseas2From', _ftb_overseas[0] + ' (2)'), ('PeriodOverseas2To', _ftb_overseas[1] + ' (2)'),
    ('DateEntitledForChildMaintenance', _ftb_action[1]), ('DateMaintenanceAction', _ftb_action[2]),
    ('CodeMaintenanceAction', _ftb_action[3])]
for _number, _place in (('DependantNumber', 'DependantDetails'), ('DependantNumber2', 'DependantDetails2')):
    LABELS[('FTBDependantDetailsAI', _number)] = 'Dependant number'
    for _name, _text in FTB_DEPENDANT_COLUMNS:
        LABELS[('FTBDependantDetailsAI', '%s_%s' % (_place, _name))] = _text


# Family profiles past the claim form's three, two a row: the marital
# status grid gives a profile's dates and agreed percentage, the initial
# circumstance page a dependant's care; the codes the profile prints ("S"
# full-time education, "B" the period the dependant died in) have no
# screen of their own.
_ftb_marital = grid_headings('modules/ftb/FTBSpouseScreens.cpp', "Marital status or spouse's name")
_ftb_care = _ftb_texts('modules/ftb/FTBCircumstanceScreens.cpp')['lblAgreedPer']
_ftb_deceased = re.search(r'kDeceased = QStringLiteral\("([^"]*)"\)',
                          _screen('modules/ftb/FTBCircumstanceScreens.cpp')).group(1)
FTB_PROFILE_COLUMNS = [('FromDate', _ftb_marital[1]), ('ToDate', _ftb_marital[2]), ('SpouseNumber', 'Spouse number'),
                       ('AgreedPercentage', _ftb_marital[3])]
FTB_PROFILE_DEPENDANT_COLUMNS = [
    ('Dependant', 'Dependant number'), ('DependantFromDate', _ftb_marital[1]), ('DependantToDate', _ftb_marital[2]),
    ('DependantChildStatusCode', 'Full-time education'), ('DependantChildStatusCodeb', _ftb_deceased),
    ('DependantSharedCare', _ftb_care), ('DependantFromDate2', _ftb_marital[1] + ' (2)'),
    ('DependantToDate2', _ftb_marital[2] + ' (2)'), ('DependantChildStatusCode2', 'Full-time education (2)'),
    ('DependantChildStatusCode2b', _ftb_deceased + ' (2)'), ('DependantSharedCare2', _ftb_care + ' (2)')]
FTB_PROFILE_PLACES = (('FamilyProfileNumber', 'FamilyProfile'), ('FamilyProfile2Number', 'FamilyProfile2'))
for _number, _place in FTB_PROFILE_PLACES:
    LABELS[('FTBFamilyProfileAI', _number)] = 'Family profile'
    for _name, _text in FTB_PROFILE_COLUMNS:
        LABELS[('FTBFamilyProfileAI', '%s_%s' % (_place, _name))] = _text
    for _d in range(1, 5):
        for _name, _text in FTB_PROFILE_DEPENDANT_COLUMNS:
            LABELS[('FTBFamilyProfileAI', '%s_DependantNumber%d_%s' % (_place, _d, _name))] = _text

# A profile's dependant periods that do not fit its place on the claim form.
LABELS.update({
    ('FTBAdditionalDependantsDetails', 'FamilyProfileNo'): 'Family profile',
    ('FTBAdditionalDependantsDetails', 'DependantNo'): 'Dependant number',
    ('FTBAdditionalDependantsDetails', 'StartDate'): _ftb_marital[1],
    ('FTBAdditionalDependantsDetails', 'EndDate'): _ftb_marital[2],
    ('FTBAdditionalDependantsDetails', 'StatusCode'): 'Full-time education (S) or deceased (B)',
    ('FTBAdditionalDependantsDetails', 'SharedCare'): _ftb_care,
})
HEADINGS.update({'FTBDependantDetailsAI': _ftb_dep.get('TextLbl1', 'Dependant details'),
                 'FTBFamilyProfileAI': 'Family profiles', 'FTBAdditionalDependantsDetails': 'Dependant periods'})

# Every additional-information sheet carries the claimant's name, tax file
# number and date of birth, the same on every row: printed once, on a line
# of its own, as wide as the page allows.
FTB_CLAIMANT = 'Claimant'
# Texts made of a whole name and numbers can run longer than a line; their
# columns keep room for a long name (28 characters) with its tax file number
# and date of birth, and cut only the rest.
_FTB_NAMED = measure('Alexandra Worthington-Smythe (TFN: 999 999 999)  (DOB: 99/99/9999)')
for _conn, _path in (('FTBIncomeRelevantAI', 'ReceivedFrom'), ('FTBPeriodsOverseasAI', 'PeriodsOverseasFor')):
    if _path in cols.get(_conn, {}):
        cols[_conn][_path][1] = min(cols[_conn][_path][1], _FTB_NAMED)
# Percentages print as whole numbers; the spouse's amounts are typed and
# kept in whole dollars.
FTB_WHOLE = re.compile(r'AgreedPercentage|SharedCare')
FTB_DOLLARS = re.compile(r'SpouseDetails_(TaxableIncome|ReportableFringeBenefits|NetRentalPropertyLosses|TaxFreePensions'
                         r'|ForeignIncome|DeductibleChildMaintenanceExpenditure|MaintenanceReceived)$')


def _ftb_table(lay, conn, paths, heading=None, key=True):
    """A table of some columns of a connection, in the order given, its
    percentages whole and whole-dollar amounts without cents."""
    whole, start = cols[conn], len(lay.body)
    cols[conn] = OrderedDict((p, whole[p]) for p in paths if p in whole)
    try:
        lay.table(conn, heading, key=key)
    finally:
        cols[conn] = whole
    for i in range(start, len(lay.body)):
        m = re.search(r'path="(\w+)"', lay.body[i])
        if m and FTB_WHOLE.search(m.group(1)):
            lay.body[i] = lay.body[i].replace('format="cents"', 'format="whole"')
        elif m and FTB_DOLLARS.search(m.group(1)):
            lay.body[i] = lay.body[i].replace('format="cents"', 'format="dollars"')


def _ftb_claimant(lay, conn):
    lay.item(FTB_CLAIMANT, [(conn, 'Taxpayer', 'text', 1.4, lay.width - 1.4)])


def ftb_additional_information():
    """The claim's additional-information reports."""
    for name, title, conns in (
            ('FTBMIR', 'Family tax benefit - income relevant (additional information)',
             ['FTBIncomeRelevantAI', 'FTBIncomeRelevantDateAI']),
            ('FTBMAT', 'Family tax benefit - action test (additional information)',
             ['FTBActionTestAI', 'FTBActionTestDateAI']),
            ('FTBPOS', 'Family tax benefit - periods overseas (additional information)',
             ['FTBPeriodsOverseasAI', 'FTBPeriodsOverseasDateAI']),
            ('FTBOERI', 'Family tax benefit - other income (additional information)',
             ['FTBOtherIncomeAI', 'FTBOtherIncomeDateAI'])):
        lay = Layout(name, title)
        _ftb_claimant(lay, conns[0])
        for conn in conns:
            _ftb_table(lay, conn, [p for p in cols.get(conn, {}) if p != 'Taxpayer'], HEADINGS[conn])
        lay.write()

    # Each return-to-work place of a sheet: its period's name first, then
    # the period and its other employment related income.
    lay = Layout('FTBReturnToWork', 'Family tax benefit - return to work (additional information)')
    heading = HEADINGS['FTBReturnToWorkAI']
    for place in ('ReturnToWork1', 'ReturnToWork2'):
        for part in (['DependantNumber', 'DateStoppedPaidWork', 'DateReturnedToWork', 'ReturnToWorkCode',
                      'SpouseNumber'], ['OERIFrom', 'OERITo', 'OERIFrom2', 'OERITo2']):
            paths = ['%s_%s' % (place, n) for n in ['ReturnToWorkPeriod'] + part]
            _ftb_table(lay, 'FTBReturnToWorkAI', paths, heading, key=False)
            heading = None
    lay.write()

    # Spouses past the claim form's two, each part of their details under
    # the spouse's number; the title is never asked.
    lay = Layout('FTBSpouseDetails', 'Family tax benefit - spouse details (additional information)')
    heading = HEADINGS['FTBSpouseDetailsAI']
    for part in (['GivenNames', 'Surname'], ['TFN', 'TFNCode', 'SexMale', 'SexFemale', 'DOB', 'DateOfDeath'],
                 ['PostalAddress_Street1', 'PostalAddress_Street2'],
                 ['PostalAddress_Suburb', 'PostalAddress_State', 'PostalAddress_Postcode', 'PostalAddress_Country'],
                 ['WasThisYourSpouseYes', 'WasThisYourSpouseNo', 'TaxableIncome', 'ReportableFringeBenefits',
                  'NetRentalPropertyLosses', 'TaxFreePensions', 'ForeignIncome'],
                 ['DeductibleChildMaintenanceExpenditure', 'MaintenanceReceived', 'RelevantPeriodFrom',
                  'RelevantPeriodTo', 'RelevantPeriod2From', 'RelevantPeriod2To']):
        _ftb_table(lay, 'FTBSpouseDetailsAI', ['SpouseNumber'] + ['SpouseDetails_' + n for n in part], heading,
                   key=False)
        heading = None
    lay.omitted[('FTBSpouseDetailsAI', 'SpouseDetails_Title')] = 'not asked'
    lay.write()

    lay = Layout('FTBDependantDetails', 'Family tax benefit - dependant details (additional information)')
    # Each dependant's number leads every part of its details.
    heading = HEADINGS['FTBDependantDetailsAI']
    for number, place in (('DependantNumber', 'DependantDetails'), ('DependantNumber2', 'DependantDetails2')):
        names = [n for n, _ in FTB_DEPENDANT_COLUMNS]
        for part in (names[:2], names[2:10], names[10:]):
            _ftb_table(lay, 'FTBDependantDetailsAI', [number] + ['%s_%s' % (place, n) for n in part], heading,
                       key=False)
            heading = None
    lay.write()

    lay = Layout('FTBFamilyProfile', 'Family tax benefit - family profile (additional information)')
    heading = HEADINGS['FTBFamilyProfileAI']
    for number, place in FTB_PROFILE_PLACES:
        _ftb_table(lay, 'FTBFamilyProfileAI', [number] + ['%s_%s' % (place, n) for n, _ in FTB_PROFILE_COLUMNS],
                   heading)
        heading = None
    # A dependant's periods, each under the profile's and the dependant's
    # numbers.
    heading = 'Dependants in each family profile'
    names = [n for n, _ in FTB_PROFILE_DEPENDANT_COLUMNS]
    for number, place in FTB_PROFILE_PLACES:
        for d in range(1, 5):
            for period in (names[:6], names[:1] + names[6:]):
                _ftb_table(lay, 'FTBFamilyProfileAI',
                           [number] + ['%s_DependantNumber%d_%s' % (place, d, n) for n in period], heading)
                heading = None
    lay.write()

    # The rows are not numbered: the list has one row of its own, the
    # periods one each.
    lay = Layout('FTBAdditionalDependant', 'Family tax benefit - additional dependants')
    _ftb_claimant(lay, 'FTBAdditionalDependants')
    lay.bound.add('FTBAdditionalDependants')
    conn = 'FTBAdditionalDependantsDetails'
    _ftb_table(lay, conn, [p for p in cols.get(conn, {}) if p != 'WorksheetNo'], HEADINGS[conn])
    for c in ('FTBAdditionalDependants', conn):
        lay.omitted[(c, 'WorksheetNo')] = 'not numbered'
    lay.write()


def label_of(conn, path):
    label = LABELS.get((conn, path))
    return human(path) if label is None else label


def heading_fit(text, width, lines=3):
    """A column's width and its heading broken into at most `lines` lines
    ("|" between them) that each fit the column; the column widens for a
    long word or a heading that takes more lines."""
    words = text.split()
    width = max([width] + [measure(w, bold=True) + 0.08 for w in words])
    while True:
        out, line = [], ''
        for word in words:
            trial = (line + ' ' + word).strip()
            if line and measure(trial, bold=True) + 0.08 > width:
                out.append(line)
                line = word
            else:
                line = trial
        if line:
            out.append(line)
        if len(out) <= lines:
            return round(width, 2), '|'.join(out)
        width += 0.1


MONEY = re.compile(r'Amt|Amount|Amnt|Income|Interest|Dividend|Franking|Withheld|Credit|Component|Element|Expense|'
                   r'Benefit|LumpSum|Losses|Balance|Tax|Gain|Deduction|Allowance|Payment|Gross|Net|Refund', re.I)
NOT_MONEY = re.compile(r'Num|Days|ABN|Code|Date|Type|Indicator|Rate|Name|Yes$|No$|Period|CAC$|ACA$|Description|Label',
                       re.I)


def is_money(conn, path, typ):
    """A column of amounts: a number, or a text that holds one, named as money."""
    if (conn, path) in AMOUNT_TEXTS:
        # Indexes, factors, percentages and day counts are kept as written.
        return not re.search(r'CPI|Index|Factor|Percentage|Days|Rate', path)
    if typ not in (0, 2) or (typ == 0 and (conn, path) not in NUMERIC):
        return False
    return bool(MONEY.search(path)) and not NOT_MONEY.search(path)


def conns_for(names):
    out = []
    for n in names:
        for c in (n, n + 'Collection'):
            if c in cols and c not in out:
                out.append(c)
    return out


# The type size of the page header's taxpayer lines.
HEADER_SIZE = 7


class Layout:
    def __init__(self, name, title, landscape=False, lodgment_ref=False):
        self.name, self.title, self.landscape = name, title, landscape
        self.body, self.shown, self.bound = [], set(), set()
        self.width = 10.66 if landscape else 7.24
        self.lodgment_ref = lodgment_ref
        self.names = set()
        self.omitted = {}

    def fname(self, conn, path):
        base = re.sub(r'[^A-Za-z0-9]', '', conn + path)
        name, i = base, 2
        while name in self.names:
            name, i = base + str(i), i + 1
        self.names.add(name)
        return name

    def title_band(self, text, size=10):
        # A heading never stands alone at a page foot.
        self.body.append('  <title text=%s size="%d" keepWithNext="true"/>' % (quoteattr(text), size))

    def long_label(self, code, label, x):
        """A label too long for the room left of its field at x: its first
        lines as lines of their own (the code on the first), the last
        returned to stand beside the field."""
        room = x - 0.6
        if measure(label) > room:
            # Lines of about equal length rather than a stray last word.
            room = min(room, measure(label) / (int(measure(label) / room) + 1) * 1.15)
        words, lines = label.split(), ['']
        for word in words:
            trial = (lines[-1] + ' ' + word).strip()
            if lines[-1] and measure(trial) > room:
                lines.append(word)
            else:
                lines[-1] = trial
        for line in lines[:-1]:
            self.body.append('  <item%s label=%s>' % (code, quoteattr(line)))
            self.body.append('  </item>')
            code = ''
        return code, lines[-1]

    def section(self, conn, heading=None):
        if conn not in cols:
            return
        self.bound.add(conn)
        for (c, p), reason in SKIP.items():
            if c == conn:
                self.omitted[(c, p)] = reason
        paths = [(p, v) for p, v in cols[conn].items() if (conn, p) not in self.shown and not self.companion(conn, p)
                 and (conn, p) not in SKIP]
        if heading and paths:
            self.title_band(heading, 9)
        done = set()
        x_text = 3.6
        right = self.width
        legends = set()
        for path, (typ, longest) in paths:
            if path in done or (conn, path) in self.shown:
                continue
            if (conn, path) in SUBHEADINGS:
                self.title_band(SUBHEADINGS[(conn, path)], 9)
            group = group_of(conn, path)
            if group:
                label, members, kind = group
                letters, legend = COLUMN_KINDS[kind]
                if kind not in legends:
                    self.text(legend, keep=True)   # with the rows it explains
                    legends.add(kind)
                widest = max(cols[conn][m][1] for m in members if m in cols[conn])
                fw = field_width(widest)
                slot = fw + 0.3
                fields = []
                for i, m in enumerate(members):
                    if m and m in cols[conn]:
                        own = '' if letters[i] else label_of(conn, m)
                        fields.append((conn, m, 'cents', right - (len(letters) - i) * slot + 0.3, fw, letters[i],
                                       own))
                        done.add(m)
                self.item(label, fields)
                continue
            code = ' code=%s' % quoteattr(CODES[(conn, path)]) if (conn, path) in CODES else ''
            if path.endswith('Yes') and path[:-3] + 'No' in cols[conn]:
                no = path[:-3] + 'No'
                stem = path[:-3]
                code = ' code=%s' % quoteattr(CODES[(conn, stem)]) if (conn, stem) in CODES else ''
                code, text = self.long_label(code, label_of(conn, stem), right - 1.5)
                self.body.append('  <item%s label=%s>' % (code, quoteattr(text)))
                self.body.append('    <field name="%s" connection="%s" path="%s" letter="Yes" format="box" x="%.2f"/>'
                                 % (self.fname(conn, path), conn, path, right - 1.5))
                self.body.append('    <field name="%s" connection="%s" path="%s" letter="No" format="box" x="%.2f"/>'
                                 % (self.fname(conn, no), conn, no, right - 0.8))
                self.body.append('  </item>')
                done.update({path, no})
                self.shown.update({(conn, path), (conn, no)})
                continue
            if typ == 0 and is_tick(conn, path):
                self.item(label_of(conn, path), [(conn, path, 'box', right - 0.4, 0)], CODES.get((conn, path), ''))
                done.add(path)
                continue
            label = label_of(conn, path)
            if typ == 1:
                w, x = 1.4, right - 1.5
            else:
                w = field_width(longest, 0.6, right - x_text)
                if field_width(longest, 0.6, right) > w:
                    # A text wider than the room the labels leave: the label
                    # beside it when it fits, else on a line of its own.
                    w = field_width(longest, 0.6, right - 0.4)
                    if measure(label) > right - w - 0.6:
                        code, text = self.long_label(code, label, right)
                        self.body.append('  <item%s label=%s>' % (code, quoteattr(text)))
                        self.body.append('  </item>')
                        code, label = '', ''
                x = right - w
            code, text = self.long_label(code, label, x)
            self.body.append('  <item%s label=%s>' % (code, quoteattr(text)))
            extra = ' width="%.2f"' % w if typ != 1 else ''
            if typ == 2:
                extra += loss_attr(conn, path)
            self.body.append('    <field name="%s" connection="%s" path="%s" format="%s" x="%.2f"%s/>'
                             % (self.fname(conn, path + ('Answer' if typ == 1 else '')), conn, path,
                                FORMATS.get((conn, path), fmt(typ)), x,
                                extra))
            self.body.append('  </item>')
            done.add(path)
            self.shown.add((conn, path))

    def table(self, conn, heading=None, totals=False, skip=(), key=None):
        """A record list as a table split to fit the page; a continued part
        repeats the key column. With totals, money columns end in a total:
        the collection's field of that name + "Total" when there is one,
        else their sum."""
        if conn not in cols:
            return
        self.bound.add(conn)
        if heading:
            self.title_band(heading, 9)
        coll = cols.get(conn + 'Collection', {})
        columns = []
        for path, (typ, longest) in cols[conn].items():
            if path in skip or self.companion(conn, path):
                continue
            total = ''
            if totals and is_money(conn, path, typ):
                total = path + 'Total' if path + 'Total' in coll else 'sum'
                if total != 'sum':
                    self.bound.add(conn + 'Collection')
                    self.shown.add((conn + 'Collection', total))
                    longest = max(longest, coll[total][1])
            if typ == 0 and is_money(conn, path, typ):
                longest += measure('.00')
            w, text = heading_fit(label_of(conn, path), column_width(typ, longest, bool(total)))
            columns.append((path, typ, w, text, total))
        chunk, used = [], 0.0
        chunks = []
        # The key a continued part repeats: the payer's, fund's or
        # institution's name where there is one.
        named = [c for c in columns if re.search(r'Name|Institution|Description', c[0])]
        first = (named or columns or [None])[0]
        if key and first is not None and first is not columns[0]:
            columns.remove(first)
            columns.insert(0, first)
        # A name too wide to repeat well: continued parts repeat a short
        # column that tells the rows apart (an ABN, a date, a number).
        repeat = first
        if key and first is not None and first[2] > self.width / 3:
            short = [c for c in columns[1:] if c[2] <= self.width / 3 and re.search(r'ABN|TFN|Date|Number', c[0])]
            if short:
                repeat = short[0]
                columns.remove(repeat)
                columns.insert(1, repeat)
        columns = [(c[0], c[1], COLUMN_WIDTHS.get((conn, c[0]), c[2])) + tuple(c[3:]) for c in columns]
        for column in columns:
            w = column[2]
            if chunk and used + w > self.width - 0.05:
                chunks.append(chunk)
                chunk, used = ([repeat], repeat[2]) if key else ([], 0.0)
            chunk.append(column)
            used += w
        if chunk:
            chunks.append(chunk)
        for chunk in chunks:
            self.body.append('  <table name="%s" connection="%s">' % (self.fname(conn, 'Table'), conn))
            for path, typ, w, text, total in chunk:
                f = fmt(typ) if typ != 1 else 'box'
                if is_money(conn, path, typ):
                    f = 'cents'   # a text holding an amount prints as one, and adds up
                elif (conn, path) in GRID_AMOUNTS:
                    f = 'whole'   # a whole amount typed into a grid
                elif typ == 0 and is_tick(conn, path):
                    f = 'box'
                extra = ' total="%s"' % total if total else ''
                if f in ('cents', 'dollars', 'whole'):
                    extra += loss_attr(conn, path)
                justify = ' justify="%s"' % COLUMN_JUSTIFY[(conn, path)] if (conn, path) in COLUMN_JUSTIFY else ''
                self.body.append('    <column path="%s" heading=%s format="%s"%s width="%.2f"%s/>'
                                 % (path, quoteattr(text), f, justify, w, extra))
                self.shown.add((conn, path))
            self.body.append('  </table>')

    def auto(self, conn, heading=None, totals=False):
        # A connection of records is a table; a section (or a collection's
        # own fields) is labelled lines.
        if conn.endswith('Collection') or conn in SECTIONS:
            self.section(conn, heading)
        else:
            self.table(conn, heading, totals, key=True)

    def companion(self, conn, path):
        """A loss marker column: printed after its amount ("L"), not on its own."""
        stem = path[:-4] if path.endswith('Loss') else ''
        if path in (m for (c, _), m in LOSS_MARKERS.items() if c == conn) or (
                stem and cols[conn].get(stem, [0])[0] == 2):
            self.omitted[(conn, path)] = 'printed after its amount (L)'
            return True
        return False

    def item(self, label, fields, code=''):
        """One line: a code, a label and fields (conn, path, format, x,
        width, letter); a field of its own label (its seventh part) adds a
        line below."""
        self.body.append('  <item%s label=%s>' % (' code=%s' % quoteattr(code) if code else '', quoteattr(label)))
        for field in fields:
            conn, path, form, x, width = field[:5]
            letter = field[5] if len(field) > 5 else ''
            own = field[6] if len(field) > 6 else ''
            self.bound.add(conn)
            self.shown.add((conn, path))
            attrs = ' letter=%s' % quoteattr(letter) if letter else ''
            attrs += ' label=%s' % quoteattr(own) if own else ''
            attrs += ' width="%.2f"' % width if width else ''
            if form in ('cents', 'dollars', 'whole'):
                attrs += loss_attr(conn, path)
            self.body.append('    <field name="%s" connection="%s" path="%s" format="%s" x="%.2f"%s/>'
                             % (self.fname(conn, path), conn, path, form, x, attrs))
        self.body.append('  </item>')

    def text(self, text, size=8, bold=False, keep=None):
        # A bold line heads what follows it: never left alone at a page foot.
        keep = bold if keep is None else keep
        self.body.append('  <text text=%s size="%d"%s%s/>' % (quoteattr(text), size, ' bold="true"' if bold else '',
                                                             ' keepWithNext="true"' if keep else ''))

    def write(self):
        header = ['  <pageHeader>',
                  '    <text text=%s size="12" bold="true"/>' % quoteattr(self.title),
                  # The taxpayer's full name runs to the page's right edge
                  # in the header's smaller type: the longest joined name
                  # fits on the line without being cut.
                  '    <item label="Taxpayer\'s name" size="%d">' % HEADER_SIZE,
                  '      <field name="HeaderName" connection="PersonalDetails" path="FullName" x="1.4" width="%.2f"/>'
                  % (self.width - 1.4),
                  '    </item>',
                  '    <item label="Tax file number" size="%d">' % HEADER_SIZE,
                  '      <field name="HeaderTFN" connection="GeneralTaxPayerInfo" path="TaxFileNumber" x="1.4" width="1.0"/>',
                  '    </item>']
        self.bound.update({'PersonalDetails', 'GeneralTaxPayerInfo'})
        self.shown.update({('PersonalDetails', 'FullName'), ('GeneralTaxPayerInfo', 'TaxFileNumber')})
        if self.lodgment_ref:
            header += ['    <item label="" size="%d">' % HEADER_SIZE,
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
                    reason = self.omitted.get((conn, path)) or (
                        'printed on the tax return pages' if conn in ('PersonalDetails', 'GeneralTaxPayerInfo')
                        else 'not part of this report')
                    omits.append('  <omit connection="%s" path="%s" reason=%s/>' % (conn, path, quoteattr(reason)))
        orient = 'landscape' if self.landscape else 'portrait'
        text = ['<?xml version="1.0" encoding="UTF-8"?>',
                '<report name="%s" orientation="%s" margin="0.5">' % (self.name, orient)]
        text += header + footer + self.body + omits + ['</report>', '']
        WRITTEN['%s/%s.xml' % (outdir, self.name)] = '\n'.join(text)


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


def report(name, title, conns, landscape=False, lodgment_ref=False, totals=False, headings=None,
           collection_first=False):
    lay = Layout(name, title, landscape, lodgment_ref)
    ordered = conns_for(conns)
    if collection_first:
        ordered.sort(key=lambda c: not c.endswith('Collection'))
    for conn in ordered:
        heading = (headings or {}).get(conn)
        if heading is None:
            heading = ITEM_NAMES.get(ITEM_OF.get(conn)) or HEADINGS.get(conn) or human(conn)
        lay.auto(conn, heading, totals)
    lay.write()


simple = [
    ('PaymentSummary', 'Payment summary schedule 2008', ['PaymentSummarySchedule']),
    ('EmploymentTermination', 'Employment termination payments schedule', ['EmploymentTermination']),
    ('SuperannuationLumpSum', 'Superannuation lump sum payments schedule', ['SuperLumpSum']),
    ('CapitalAllowances', 'Capital allowances schedule 2008',
     ['CapitalAllowancePartA', 'CapitalAllowancePartB', 'CapitalAllowancePartCD']),
    ('FamilyAgreement', 'Family agreement', ['FamilyAgreement']),
    ('BabyBonus', 'Baby bonus claim', ['BBClaim']),
    ('BabyTransfer', 'Baby bonus - transfer agreement', ['BBBaseYear_TransferAgreement']),
    ('Notes', 'Notes', ['Notes']),
    ('DepreciationWorksheets', 'Depreciation worksheets',
     ['DepreciationRentalHeader', 'DepreciationBusiness', 'DepreciationDeduction', 'DepreciationRental']),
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


# The rental property schedule: each property on its own lines, as the
# schedule page asks them: the address, then every amount beside its label
# and box letter, the net result last with its loss marker.
def rental_schedule():
    conn = 'RentalProperty'
    lay = Layout('RentalProperty', 'Rental property schedule 2008')
    lay.bound.add(conn)
    right = lay.width
    lay.body.append('  <group connection="%s">' % conn)
    lay.body.append('  <title text=%s size="9" keepWithNext="true"/>' % quoteattr(HEADINGS[conn]))

    def line(label, path, form, letter='', x=None, width=None, keep=False):
        w = width or field_width(cols[conn][path][1] + (measure(' L') if loss_of(conn, path) else 0))
        x = right - w if x is None else x
        attrs = ' letter="%s"' % letter if letter else ''
        attrs += loss_attr(conn, path) if form in ('cents', 'whole') else ''
        lay.body.append('  <item label=%s%s>' % (quoteattr(label), ' keepWithNext="true"' if keep else ''))
        lay.body.append('    <field name="%s" connection="%s" path="%s" format="%s" x="%.2f" width="%.2f"%s/>'
                        % (lay.fname(conn, path), conn, path, form, x, w, attrs))
        lay.body.append('  </item>')
        lay.shown.add((conn, path))

    address = 2.0
    for path, label in (('AddressLine1', 'Address of property'), ('AddressLine2', ''), ('Suburb', 'Suburb or town'),
                        ('State', 'State'), ('Postcode', 'Postcode'),
                        ('RentalIncomeDate', 'Date property first earned rental income')):
        line(label, path, 'text', x=address if path.startswith('Address') or path == 'Suburb' else None,
             width=right - address if path.startswith('Address') or path == 'Suburb' else None, keep=True)
    line('Number of weeks property was rented this year', 'NumberOfWeeks', 'whole', keep=True)
    amounts = [p for p in cols[conn] if cols[conn][p][0] == 2 and p not in ('NumberOfWeeks', 'GrossRentLessExpenses')]
    for path in amounts:
        m = re.match(r'\(([A-Z])\) (.*)', label_of(conn, path))
        letter, label = (m.group(1), m.group(2)) if m else ('', label_of(conn, path))
        line(label, path, 'cents', letter)
    line('Net rental income or loss', 'GrossRentLessExpenses', 'cents')
    lay.body.append('  </group>')
    lay.omitted[(conn, 'GrossRentLoss')] = 'printed after the net rental income (L)'
    lay.write()


rental_schedule()


# The tax calculation: every amount right-aligned beside its label; the
# result's line is worded by the estimate itself ("Estimated tax payable"
# or "Estimated refund due") with its amount beside it.
def tax_calculation():
    conn = 'TaxCalculation'
    lay = Layout('TaxCalculation', 'Tax calculation')
    lay.bound.add(conn)
    right = lay.width
    w = field_width(measure('99999999.99'))
    lay.title_band('Tax calculation', 9)

    def amount(path):
        lay.item(label_of(conn, path), [(conn, path, 'cents', right - w, w)])

    for path in cols[conn]:
        if path in ('RefundText', 'FullName', 'CurrentDate'):
            continue
        if path == 'TotalRefund':
            text = field_width(cols[conn]['RefundText'][1])
            lay.item('', [(conn, 'RefundText', 'text', 0.45, text), (conn, 'TotalRefund', 'cents', right - w, w)])
            lay.title_band('Tax offsets', 9)
            continue
        amount(path)
    lay.item('Date of this calculation', [(conn, 'CurrentDate', 'text', right - 1.0, 1.0)])
    lay.omitted[(conn, 'FullName')] = "printed in the page header (the taxpayer's name)"
    lay.write()


tax_calculation()
ftb_additional_information()
report('CGTSchedule', 'Capital gains tax schedule 2008',
       ['CGTPartA', 'CGTPartBtoD', 'CGTPartEtoG', 'CGTPartHtoJ', 'CGTPartKtoN'], landscape=True,
       # Each part of the schedule has its own band.
       headings={'CGTPartA': 'Part A', 'CGTPartBtoD': '', 'CGTPartEtoG': '', 'CGTPartHtoJ': '', 'CGTPartKtoN': ''})
# The worksheets: the asset and its figures first, then the grid's rows.
report('CGTAssReg', 'Capital gains tax - asset register', ['CGTAssReg'], landscape=True, collection_first=True,
       headings={'CGTAssRegCollection': 'Asset', 'CGTAssReg': 'Cost elements'})
report('CGTWorksheet', 'Capital gains tax worksheet', ['CGTWorksheet'], landscape=True, collection_first=True,
       headings={'CGTWorksheetCollection': 'Asset and capital gain', 'CGTWorksheet': 'Cost base expenditure'})
report('CGTNonAssWorksheet', 'Capital gains tax worksheet (non-assessable)', ['CGTNonAssWorksheet'], landscape=True,
       collection_first=True,
       headings={'CGTNonAssWorksheetCollection': 'Asset and capital gain', 'CGTNonAssWorksheet': 'Expenditure'})


# The family tax benefit claim form: the claim in the order its screens ask
# it (your details, spouses, dependants, the family profiles worked out from
# the marital status and the dependants' care, the return to work period,
# maintenance received and the maintenance action test), each value labelled
# as the module's screen labels it.
def _ftbc_grid(path, first, after=''):
    """The column titles of a module screen's grid whose first title is `first`."""
    text = _screen(path)
    start = text.index('QStringLiteral("%s|' % first, text.index(after) if after else 0)
    return [' '.join(h.replace('\\r', ' ').split()) for h in re.findall(r'QStringLiteral\("([^|"]*)\|', text[start:])]


def _ftbc_checks(path):
    """A module screen's check box captions by field number."""
    return {int(f): t for t, f in re.findall(r'decl::Check\("\w+", \{[^}]*\}, "([^"]*)", (\d+)\)', _screen(path))}


def _ftbc_texts(path):
    """A module screen's label texts by control name, markup taken out."""
    return {n: ' '.join(re.sub(r'<[^>]*>', '', t).replace('\\r', ' ').split()) for n, t in re.findall(
        r'(?:FitTextLbl|decl::Label)\("(\w+)", \{[^}]*\},\s*"([^"]*)"\)', _screen(path))}


def _ftbc_title(path, screen):
    """The title a module screen class shows at its top."""
    text = _screen(path)
    start = text.index('%s::%s(' % (screen, screen))
    found = re.search(r'FitTextLbl\("TextLbl1", \{[^}]*\},\s*"([^"]*)"', text[start:]).group(1)
    return ' '.join(re.sub(r'<[^>]*>', '', found).split())


def _ftbc_dates(path, field):
    """The column titles of a module screen's date grid bound to `field`."""
    call = re.search(r'AddDateGrid\("\w+", \{[^}]*\},\s*\{([^}]*)\},\s*\d+,\s*\d+,\s*%d\)' % field,
                     _screen(path)).group(1)
    return [' '.join(t.replace('\\r', ' ').split()) for t in re.findall(r'QStringLiteral\("([^"]*)"\)', call)]


def ftb_claim():
    conn = 'FTBClaim'
    c = cols[conn]
    lay = Layout('FTBC', 'Family tax benefit claim')
    right = lay.width
    claimant = screen_labels('modules/ftb/FTBClaimantScreens.cpp')
    spouse = screen_labels('modules/ftb/FTBSpouseScreens.cpp')
    spouse_checks = _ftbc_checks('modules/ftb/FTBSpouseScreens.cpp')
    dependant = screen_labels('modules/ftb/FTBDependantScreens.cpp')
    dependant_checks = _ftbc_checks('modules/ftb/FTBDependantScreens.cpp')
    rtw = _ftbc_texts('modules/ftb/FTBReturnToWorkScreens.cpp')
    overseas = _ftbc_dates('modules/ftb/FTBClaimantScreens.cpp', 1249)
    dependant_overseas = _ftbc_dates('modules/ftb/FTBDependantScreens.cpp', 747)
    oeri = _ftbc_dates('modules/ftb/FTBReturnToWorkScreens.cpp', 717)
    payer = _ftbc_grid('modules/ftb/FTBPayerScreens.cpp', '\\rPayer', 'TQFTB_20::TQFTB_20')
    action = _ftbc_grid('modules/ftb/FTBDependantMaintenanceScreens.cpp', 'Claimant')
    marital = _ftbc_grid('modules/ftb/FTBSpouseScreens.cpp', "Marital status or spouse's name")
    care = _ftbc_texts('modules/ftb/FTBCircumstanceScreens.cpp')['lblAgreedPer']
    birth = re.search(r'[QT]GroupBox\(QStringLiteral\("([^"]*)"\)', _screen('modules/ftb/FTBDependantScreens.cpp')).group(1)
    spouse_income = _ftbc_texts('modules/ftb/FTBSpouseScreens.cpp')['lblIncome']
    spouse_address = _ftbc_texts('modules/ftb/FTBSpouseScreens.cpp')['lblAddress']

    def width(path):
        return field_width(c[path][1])

    def form(path):
        typ = c[path][0]
        if typ == 1 or is_tick(conn, path):
            return 'box'
        if typ == 2:
            return 'whole' if re.search('Percentage|SharedCare', path) else 'dollars'
        return fmt(typ)

    def one(label, path):
        if form(path) == 'box':
            x, w = right - 0.4, 0
        else:
            w = width(path)
            x = right - w
        _, text = lay.long_label('', label, x)
        lay.item(text, [(conn, path, form(path), x, w)])

    # Every pair of values shares two columns, as wide as a date's box.
    column = max(width(p) for p in c if p.endswith('DateOverseasFrom'))

    def pair(label, first, second):
        """Two values of one kind on one line: the first and second period."""
        w = max(width(first), width(second), column)
        x2 = right - w
        x1 = x2 - w - 0.4
        _, text = lay.long_label('', label, x1 - 0.22)
        lay.item(text, [(conn, first, form(first), x1, w, '1'), (conn, second, form(second), x2, w, '2')])

    def yes_no(label, yes, no):
        _, text = lay.long_label('', label, right - 1.5 - 0.22)
        lay.item(text, [(conn, yes, 'box', right - 1.5, 0, 'Yes'), (conn, no, 'box', right - 0.8, 0, 'No')])

    def heading(text):
        lay.text(text, 8, bold=True)

    lay.title_band(_ftbc_title('modules/ftb/FTBClaimantScreens.cpp', 'TQFTB_05'), 10)
    # The lodged date of death is shorter than the date it prints.
    death = field_width(max(c['DateOfDeath'][1], measure('28/08/2008')))
    lay.item('Date of death', [(conn, 'DateOfDeath', 'text', right - death, death)])
    for path, field in (('IncomeTax', 1246), ('ForeignIncome', 1247), ('DeductibleChildMaintenanceExpenditure', 1248)):
        one(claimant[field], path)
    heading('Periods overseas')
    pair(overseas[0], 'DateOverseasFrom', 'DateOverseas2From')
    pair(overseas[1], 'DateOverseasTo', 'DateOverseas2To')

    lay.title_band('Spouse / former spouse(s)', 10)
    for n in (1, 2):
        p = 'SpouseNumber%d_' % n
        lay.title_band('Spouse %d' % n, 9)
        one(spouse[712], p + 'Surname')
        one('Given names', p + 'GivenNames')
        one(spouse[715], p + 'DOB')
        one(spouse[716], p + 'DateOfDeath')
        one(spouse[723], p + 'TFN')
        one('TFN exemption claimed', p + 'TFNCode')
        one(spouse_checks[725], p + 'SexMale')
        one(spouse_checks[726], p + 'SexFemale')
        yes_no('Was this your spouse on 30 June 2008?', p + 'WasThisYourSpouseYes', p + 'WasThisYourSpouseNo')
        heading(spouse_address)
        one('Address', p + 'PostalAddress_Street1')
        one('', p + 'PostalAddress_Street2')
        for name, field in (('Suburb', 1102), ('State', 1103), ('Postcode', 1104), ('Country', 1105)):
            one(spouse[field], p + 'PostalAddress_' + name)
        heading(spouse_income)
        for name, field in (('TaxableIncome', 717), ('ReportableFringeBenefits', 718), ('NetRentalPropertyLosses', 719),
                            ('TaxFreePensions', 720), ('ForeignIncome', 721),
                            ('DeductibleChildMaintenanceExpenditure', 722)):
            one(spouse[field], p + name)
        lay.omitted[(conn, p + 'Title')] = 'the claim asks no title of a spouse'

    lay.title_band(_ftbc_title('modules/ftb/FTBDependantScreens.cpp', 'TQFTB_09'), 10)
    for n in (1, 2, 3, 4):
        p = 'DependantNumber%d_' % n
        lay.title_band('Dependant %d' % n, 9)
        one(dependant[741], p + 'Surname')
        one('Given names', p + 'GivenNames')
        one(dependant[713], p + 'DOB')
        one(dependant_checks[735], p + 'SexMale')
        one(dependant_checks[736], p + 'SexFemale')
        one(birth + ' (M: triplets or more)', p + 'DOBCode')
        heading('Periods overseas')
        pair(dependant_overseas[0], p + 'PeriodOverseasFrom', p + 'PeriodOverseas2From')
        pair(dependant_overseas[1], p + 'PeriodOverseasTo', p + 'PeriodOverseas2To')

    lay.title_band('Family profiles', 10)
    for n in (1, 2, 3):
        p = 'FamilyProfile%d_' % n
        lay.title_band('Family profile %d' % n, 9)
        one(marital[1], p + 'FromDate')
        one(marital[2], p + 'ToDate')
        one('Spouse number', p + 'SpouseNumber')
        one(marital[3], p + 'AgreedPercentage')
        for d in (1, 2, 3, 4):
            q = p + 'DependantNumber%d_' % d
            # A dotted rule sets each dependant's lines apart.
            lay.body.append('  <line x="%.2f" style="dot"/>' % 0.45)
            one('Dependant number', q + 'Dependant')
            pair(marital[1], q + 'DependantFromDate', q + 'DependantFromDate2')
            pair(marital[2], q + 'DependantToDate', q + 'DependantToDate2')
            # The period's codes: S in full-time education, B the
            # dependant's death.
            pair('Full-time education', q + 'DependantChildStatusCode', q + 'DependantChildStatusCode2')
            pair('Deceased', q + 'DependantChildStatusCodeb', q + 'DependantChildStatusCode2b')
            pair(care, q + 'DependantSharedCare', q + 'DependantSharedCare2')

    lay.title_band(_ftbc_title('modules/ftb/FTBReturnToWorkScreens.cpp', 'TQFTB_RTW02'), 10)
    one(rtw['lblDependant'], 'DependantNumber')
    one(rtw['lblStopped'], 'DateStoppedWork')
    one(rtw['lblReturned'], 'DateReturnedWork')
    one(rtw['lblCode'], 'ReturnToWorkCode')
    one(rtw['lblEarner'], 'SpouseNumber')
    pair(oeri[0], 'OtherEmploymentRelatedIncomeFrom', 'OtherEmploymentRelatedIncome2From')
    pair(oeri[1], 'OtherEmploymentRelatedIncomeTo', 'OtherEmploymentRelatedIncome2To')

    # The first payer of each recipient; the rest print on the additional
    # information pages.
    lay.title_band('Maintenance received', 10)
    for who, p in (('You', ''), ('Spouse 1', 'SpouseNumber1_'), ('Spouse 2', 'SpouseNumber2_')):
        heading(who)
        one(payer[3], p + 'MaintenanceReceived')
        pair(payer[1], p + 'RelevantPeriodFrom', p + 'RelevantPeriod2From')
        pair(payer[2], p + 'RelevantPeriodTo', p + 'RelevantPeriod2To')

    lay.title_band(_ftbc_title('modules/ftb/FTBDependantMaintenanceScreens.cpp', 'TQFTB_19').replace(' for DName', ''),
                   10)
    for n in (1, 2, 3, 4):
        p = 'DependantNumber%d_' % n
        heading('Dependant %d' % n)
        one(action[1], p + 'DateEntitledForChildMaintenance')
        one(action[2], p + 'DateMaintenanceAction')
        one(action[3], p + 'CodeMaintenanceAction')
    lay.write()


ftb_claim()

prefill = [('TDINBPrefill', 'DINB'), ('TCLPrefill', 'CL'), ('TBankInterestPrefill', 'BankInterest'),
           ('TSDPrefill', 'SD'), ('TManagedFundsPrefill', 'ManagedFunds'), ('THELPSFSSPrefill', 'DownloadedHELP'),
           ('TDAIPPrefill', 'DAIP'), ('TDBUSPrefill', 'DBUS'), ('TDLHOPrefill', 'DLHO'),
           ('TQLVImposedPrefill', 'QLVImposedPrefill'), ('TMedicareLevySurchargePrefill', 'PrivateHealthInsurance'),
           ('TMedicarePrefill', 'MedicalExpense'), ('TRentalCGTAdvisoriesPrefill', 'RentalCGTAdvisories'),
           ('TDividendsCGTAdvisoriesPrefill', 'DividendsCGTAdvisories'), ('TNonGovtSuperPrefill', 'SuperIncomeStream'),
           ('TEmpTerminationPaymentPrefill', 'EmploymentTermination'), ('TNonGovtSuperLumpSumPrefill', 'SuperLumpSum'),
           ('TComplianceProfilingPrefill', 'CarryForwardCapitalLosses')]
# The item descriptions of the downloaded and information-only data.
DESCRIPTIONS = {}
for _item in ET.parse(os.path.join(ROOT, 'resources/core/SCREENCONFIG.xml')).iter('DataItem'):
    DESCRIPTIONS.setdefault(_item.get('class'), _item.get('description'))


def downloaded(name, conn, title):
    """One shape for downloaded data: the item's description, the date it
    was downloaded, its rows with their totals (or its single values)."""
    lay = Layout(name, title)
    right = lay.width
    if conn in ITEM_OF:
        lay.title_band(ITEM_NAMES[ITEM_OF[conn]], 10)
    lay.title_band(DESCRIPTIONS.get(name) or human(conn), 9 if conn in ITEM_OF else 10)
    coll = conn + 'Collection'
    source = coll if 'DateDownloaded' in cols.get(coll, {}) else conn
    if 'DateDownloaded' in cols.get(source, {}):
        lay.item('Date downloaded', [(source, 'DateDownloaded', 'date', right - 1.0, 1.0)])
    if conn in RECORD_LISTS or coll in cols:
        lay.table(conn, None, totals=True, skip={'DateDownloaded'}, key=True)
    else:
        lay.section(conn)
    lay.write()


for name, conn in prefill:
    downloaded(name, conn, 'Downloaded data')

if len(ARGS) > 1:
    outdir = ARGS[1]
    for name, conn in [('TDBUSPaymentSummaries', 'DBUS'), ('TDLHOPaymentSummaries', 'DLHO'),
                       ('TDINBPaymentSummaries', 'DINB'), ('TWelfarePayments', 'CL'), ('TQLVImposedInfo', 'QLVImposed'),
                       ('TCarryForwardCapitalLosses', 'CarryForwardCapitalLosses')]:
        downloaded(name, conn, 'Information only')

# The non-lodgment advice of page 217: who the taxpayer is, where to write,
# whether returns will be needed in future and why not, signed and dated.
def non_lodgment():
    lay = Layout('NonLodgment', 'Non-lodgment advice 2008')
    right = lay.width
    reason = field_width(measure(('ABCDEFGHIJKLMNOPQRSTUVWXYZ' * 2)[:50]))   # the screen takes 50
    lay.title_band('Your details', 10)
    lay.item('Date of birth', [('PersonalDetails', 'BirthDate', 'date', right - 1.0, 1.0)])
    address = field_width(max(cols['PostalAddress'].get('AddressDetails_Street1', [0, 0])[1], 2.6))
    lay.item('Postal address', [('PostalAddress', 'AddressDetails_Street1', 'text', right - address, address)])
    lay.item('', [('PostalAddress', 'AddressDetails_Street2', 'text', right - address, address)])
    lay.item('', [('PostalAddress', 'AddressDetails_Suburb', 'text', right - address, address - 1.4),
                  ('PostalAddress', 'AddressDetails_State', 'text', right - 1.3, 0.5),
                  ('PostalAddress', 'AddressDetails_Postcode', 'text', right - 0.6, 0.6)])
    lay.item('', [('PostalAddress', 'AddressDetails_Country', 'text', right - address, address)])
    lay.title_band('Non-lodgment advice', 10)
    lay.item('Will you need to lodge a tax return in the future?',
             [('GeneralTaxPayerInfo', 'NeedToLodgeInFutureYes', 'box', right - 1.1, 0, 'Yes'),
              ('GeneralTaxPayerInfo', 'NeedToLodgeInFutureNo', 'box', right - 0.4, 0, 'No')])
    lay.item('You will not need to lodge tax returns in future because', [
        ('NonLodgment', 'AnyFutureYears', 'box', right - 0.4, 0)])
    for n in (1, 2, 3):
        lay.item('', [('NonLodgment', 'ReasonLine%d' % n, 'text', right - reason, reason)])
    lay.item('No reason given', [('NonLodgment', 'NonOfTheReasonsApply', 'box', right - 0.4, 0)])
    lay.title_band('Declaration', 10)
    lay.text('I declare that I do not have to lodge a tax return for the 2007-08 income year and that the '
             'information in this advice is true and correct.')
    lay.item('Signature', [])
    lay.body.append('  <line x="1.4" width="3.0"/>')
    lay.item('Date', [])
    lay.body.append('  <line x="1.4" width="1.6"/>')
    lay.write()


outdir = ARGS[0]
non_lodgment()

_lengths_new = ''.join(line + '\n' for line in _hand + [''] + [SCREENS_BLOCK] + SCREENS_LINES
                      + [''] + [DOWNLOADED_BLOCK] + DOWNLOADED_LINES)
if CHECK:
    stale = [path for path, text in sorted(WRITTEN.items())
             if not os.path.exists(path) or open(path, encoding='utf-8').read() != text]
    if _lengths_text != _lengths_new:
        stale.append(LENGTHS_FILE)
    for path in stale:
        print('out of date: %s' % os.path.relpath(path, ROOT))
    if stale:
        print('rerun: python3 scripts/make_layouts.py resources/core/layouts/PrintScreen '
              'resources/core/layouts/PrintScreen_InformationOnly')
    sys.exit(1 if stale else 0)
for _path, _text in WRITTEN.items():
    with open(_path, 'w', encoding='utf-8') as _f:
        _f.write(_text)
with open(LENGTHS_FILE, 'w', encoding='utf-8') as _f:
    _f.write(_lengths_new)
