#!/usr/bin/env python3
"""Writes the layouts of the three printed forms of the return, in the order
and with the item numbers and labels of the paper return:

    resources/core/layouts/PrintScreen/Taxreturnpages.xml
    resources/core/layouts/PrintScreen/SupplementPages.xml
    resources/core/layouts/PrintScreen/Business.xml

Run from the repository root:  python3 scripts/make_form_layouts.py
With --check it writes nothing and fails when a committed layout differs
from what it would write (the test run calls it so).

What it reads:
  - the item numbers and names of the interview (resources/core/SCREENCONFIG.xml,
    the sections with an itemNumber), for the items' codes and labels;
  - the conversion's entry lists (print/DuloConvert.cpp: property -> field
    number) and the field-to-tag table (resources/core/express.bin: field
    number or tag -> kind and greatest length), for each data text's width;
  - the documents of the fixture returns (tests/print/golden/*.xml), for the
    columns of every connection: each one is placed below or left out in an
    <omit> with its reason, and the script stops when a column is neither.
"""
import os
import re
import struct
import sys
import xml.etree.ElementTree as ET
from collections import OrderedDict
from xml.sax.saxutils import quoteattr

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..'))
OUT = os.path.join(ROOT, 'resources/core/layouts/PrintScreen')
CHECK = sys.argv[1:] == ['--check']

HEADER_SIZE = 7              # type size of the page header's taxpayer lines
HEADER_X = 1.40              # where the header's name and tax file number boxes start
RIGHT = 7.25                 # right edge of the boxes (A4 inside half-inch margins: 7.27)
LETTER = 0.22                # room the renderer keeps for a box's letter
FONT = 8.0                   # body size, points

# --- the columns of the connections -------------------------------------------------

def leaves(element, prefix, out):
    for child in element:
        if child.tag in ('Record', 'MetaData'):
            continue
        if len(child):
            leaves(child, prefix + child.tag + '_', out)
        else:
            out.append((prefix + child.tag, child))


COLUMNS = OrderedDict()   # connection -> OrderedDict(path -> {type, tag, longest})
for fixture in ('salary_earner', 'business', 'family'):
    data = ET.parse(os.path.join(ROOT, 'tests/print/golden/%s.xml' % fixture)).getroot().find('TDuloData')
    for section in data:
        collection = section.get('Collection') == 'True'
        sources = [(section.tag + ('Collection' if collection else ''), section)]
        if collection and section.find('MetaData') is not None:
            sources.append((section.tag, section.find('MetaData')))
        for connection, source in sources:
            found = []
            leaves(source, '', found)
            cols = COLUMNS.setdefault(connection, OrderedDict())
            for path, leaf in found:
                c = cols.setdefault(path, {'type': leaf.get('type'), 'tag': leaf.get('OXRTag') or '', 'longest': 0})
                c['longest'] = max(c['longest'], len((leaf.text or '').strip()))

# --- the field-to-tag table and the conversion's entry lists ----------------------------

BY_FIELD, BY_TAG = {}, {}
express = open(os.path.join(ROOT, 'resources/core/express.bin'), 'rb').read()
for offset in range(0, len(express), 10):
    field, _, tag, role, kind, length = struct.unpack('<hB3sccH', express[offset:offset + 10])
    if field == 9999:
        break
    kind, tag = kind.decode('latin-1'), tag.decode('latin-1').strip()
    if kind in 'GWa' or role == b'E':
        continue
    if role != b'M':
        BY_FIELD.setdefault(field, (kind, length))
    if tag:
        old = BY_TAG.get(tag, (kind, 0))
        BY_TAG[tag] = (kind, max(length, old[1]))

convert = open(os.path.join(ROOT, 'print/DuloConvert.cpp'), encoding='utf-8').read()


def literals(text):
    return ''.join(re.findall(r'"((?:[^"\\]|\\.)*)"', text))


def entry_fields(entries):
    fields = {}
    for entry in entries.split(';'):
        w = entry.split()
        if len(w) == 5 and w[0] == 'A3':
            for suffix, n in zip(('PP', 'NPP', 'Total'), w[2:]):
                fields[w[1] + suffix] = int(n)
        elif len(w) == 3 and w[2].isdigit():
            fields[w[1].replace('.', '_')] = int(w[2])
    return fields


FIELD_OF = {}   # connection -> path -> field number
for prop, body in re.findall(r'const TPlainSection k\w+ = \{"(\w+)", "\w+",(.*?)\};', convert, re.S):
    FIELD_OF[prop] = entry_fields(literals(body))
for connection, function in (('GeneralTaxPayerInfo', 'TDuloConvert::ConvertGeneralTaxPayerInfo'),
                             ('PersonalDetails', 'TDuloConvert::ConvertPersonalDetails'),
                             ('SpousePersonalDetails', 'ConvertSpousePersonalDetails'),
                             ('SalaryCollection', 'TDuloConvert::ConvertSalary'),
                             ('ForeignIncome', 'TDuloConvert::ConvertForeignIncome'),
                             ('MedicareCollection', 'TDuloConvert::ConvertMedicare')):
    body = re.search(r'\b%s\(TDuloData &root\)\n\{(.*?)\n\}\n' % re.escape(function), convert, re.S).group(1)
    FIELD_OF[connection] = entry_fields(' '.join(literals(call) for call in re.findall(r'ApplyEntries\((.*?)\);', body, re.S)))

# --- the interview's item numbers and names --------------------------------------------

ITEMS = {}
for section in ET.parse(os.path.join(ROOT, 'resources/core/SCREENCONFIG.xml')).getroot().iter('Section'):
    if section.get('itemNumber'):
        ITEMS.setdefault(section.get('id'), (section.get('itemNumber'), section.get('name')))

# --- widths --------------------------------------------------------------------------

# Advance widths of the body font (em, Arial's metrics), enough for the
# characters the widest values are made of.
ADVANCE = {' ': 0.278, ',': 0.278, '.': 0.278, '/': 0.278, '-': 0.333}
ADVANCE.update({d: 0.556 for d in '0123456789'})
ADVANCE.update(zip('ABCDEFGHIJKLMNOPQRSTUVWXYZ',
                   (0.667, 0.667, 0.722, 0.722, 0.667, 0.611, 0.778, 0.722, 0.278, 0.5, 0.667, 0.556, 0.833,
                    0.722, 0.778, 0.667, 0.778, 0.722, 0.667, 0.611, 0.722, 0.667, 0.944, 0.667, 0.667, 0.611)))
ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'


def measure(text, size=FONT):
    return sum(ADVANCE.get(ch, 0.667) for ch in text) * size / 72.0


def repeated(pattern, length):
    return (pattern * (length // len(pattern) + 1))[:length]


def lengths_of(connection, path):
    """The greatest lengths the field-to-tag table gives the field: by its
    tag and by the field number the conversion reads it from."""
    found = []
    tag = COLUMNS[connection][path]['tag']
    if tag and tag in BY_TAG:
        found.append(BY_TAG[tag])
    n = FIELD_OF.get(connection, {}).get(path)
    if n is not None and n in BY_FIELD:
        found.append(BY_FIELD[n])
    return found


# The most characters the screens (or, for downloaded texts, the
# conversion) let a text without a lodgment tag hold; the layout generator
# writes and reads the same file, and the widths test fills texts to them.
TEXT_LENGTHS = {}
for _line in open(os.path.join(ROOT, 'tests/print/layouts/text_lengths.txt'), encoding='utf-8'):
    _parts = _line.split()
    if len(_parts) in (3, 4) and not _line.startswith('#'):
        TEXT_LENGTHS[(_parts[0], _parts[1])] = int(_parts[2])


def text_length(connection, path):
    """A text's known length (its rows and its collection share the name
    either way round in the two generators), else None."""
    other = connection[:-len('Collection')] if connection.endswith('Collection') else connection + 'Collection'
    return TEXT_LENGTHS.get((connection, path), TEXT_LENGTHS.get((other, path)))


def widest_value(connection, path, fmt, default=None):
    """The longest text the field can print in its format. Amounts print
    without grouping; a lodged length counts whole digits."""
    col = COLUMNS[connection][path]
    lengths = lengths_of(connection, path)
    if fmt in ('dollars', 'cents', 'whole'):
        digits = max([min(length, 13) for _, length in lengths] + [8, col['longest']])
        text = '9' * digits
        if fmt == 'cents':
            text += '.00'
        if path + 'Loss' in COLUMNS[connection]:
            text += ' L'
        return text
    if fmt == 'date':
        return '31/12/2008'
    # A length the screens give wins over the guess a form line makes.
    known = text_length(connection, path)
    candidates = ['A' * max(0 if known else default or 0, col['longest'])]
    if known:
        candidates.append(repeated(ALPHABET, known))
    for kind, length in lengths:
        length = min(length, 13) if kind in 'ID$L' else length
        candidates.append(repeated('8', length) if kind in 'ID$L' else repeated(ALPHABET, length))
    return max(candidates, key=measure)


def width_of(connection, path, fmt, default=None):
    w = measure(widest_value(connection, path, fmt, default)) + 0.06
    return max(0.3, round(int(w * 20 + 0.999) / 20.0, 2))

# --- the form model ------------------------------------------------------------------


class Field:
    def __init__(self, connection, path, fmt='text', letter='', label='', default=None):
        if path not in COLUMNS.get(connection, {}):
            sys.exit('no column %s.%s' % (connection, path))
        self.connection, self.path, self.fmt = connection, path, fmt
        self.letter, self.label, self.default = letter, label, default
        self.x = self.width = None

    def size(self):
        if self.fmt == 'box':
            return 0.13
        if self.fmt == 'yesno':
            return 1.0
        if self.width is None:
            self.width = width_of(self.connection, self.path, self.fmt, self.default)
        return self.width


def A(connection, path, letter='', label='', fmt='dollars'):
    return Field(connection, path, fmt, letter, label)


def C(connection, path, letter='', label=''):
    return Field(connection, path, 'cents', letter, label)


def M(connection, path, letter='', label=''):
    """An amount: with cents where the lodged field carries them."""
    cents = any(kind == 'C' for kind, _ in lengths_of(connection, path))
    return Field(connection, path, 'cents' if cents else 'dollars', letter, label)


def N(connection, path, letter='', label=''):
    """A count (children, days, months)."""
    return Field(connection, path, 'whole', letter, label)


def T(connection, path, letter='', label='', default=None):
    return Field(connection, path, 'text', letter, label, default)


def D(connection, path, letter='', label=''):
    return Field(connection, path, 'date', letter, label)


def BOX(connection, path, letter='', label=''):
    return Field(connection, path, 'box', letter, label)


class Form:
    def __init__(self, name, title, lodgment_ref=False):
        self.name, self.title, self.lodgment_ref = name, title, lodgment_ref
        self.body, self.omits, self.placed = [], [], set()
        self.names = set()
        self.connections = set()

    def field_name(self, f):
        base = re.sub(r'[^A-Za-z0-9]', '', f.connection.replace('Collection', '') + f.path)
        name, i = base, 2
        while name in self.names:
            name, i = base + str(i), i + 1
        self.names.add(name)
        return name

    def mark(self, f):
        key = (f.connection, f.path)
        if key in self.placed:
            sys.exit('%s placed twice in %s' % (key, self.name))
        self.placed.add(key)
        self.connections.add(f.connection)

    def field_xml(self, f, indent='    '):
        self.mark(f)
        attrs = ['name="%s"' % self.field_name(f), 'connection="%s"' % f.connection, 'path="%s"' % f.path]
        if f.label:
            attrs.append('label=%s' % quoteattr(f.label))
        if f.letter:
            attrs.append('letter=%s' % quoteattr(f.letter))
        attrs.append('format="%s"' % f.fmt)
        if f.fmt in ('dollars', 'cents', 'whole') and f.path + 'Loss' in COLUMNS[f.connection]:
            attrs.append('loss="%sLoss"' % f.path)   # its "L" after it
        attrs.append('x="%.2f"' % f.x)
        if f.fmt not in ('box', 'yesno'):
            attrs.append('width="%.2f"' % f.width)
        return indent + '<field %s/>' % ' '.join(attrs)

    def title_band(self, text, size=10):
        # A band heads what follows it: never alone at a page foot.
        self.body.append('  <title text=%s size="%d" keepWithNext="true"/>' % (quoteattr(text), size))

    def text(self, text, size=None, bold=False, x=None, keep=None):
        # A bold line heads what follows it, and goes with it.
        keep = bold if keep is None else keep
        extra = (' size="%d"' % size if size else '') + (' bold="true"' if bold else '') + \
                (' x="%.2f"' % x if x is not None else '') + (' keepWithNext="true"' if keep else '')
        self.body.append('  <text text=%s%s/>' % (quoteattr(text), extra))

    def page_break(self):
        self.body.append('  <pageBreak/>')

    @staticmethod
    def place_row(fields, right=RIGHT):
        """Right-aligns the fields of one line, the last at the right edge."""
        cursor = right
        for f in reversed(fields):
            w = f.size()
            f.x = round(cursor - w, 2)
            cursor = f.x - (LETTER if f.letter else 0) - 0.1
        return cursor

    def item(self, code, label, *fields):
        first = [f for f in fields if not f.label]
        self.place_row(first)
        for f in fields:
            if f.label:
                self.place_row([f])
        self.body.append('  <item code=%s label=%s>' % (quoteattr(code), quoteattr(label)))
        for f in fields:
            self.body.append(self.field_xml(f))
        self.body.append('  </item>')

    def screen_item(self, screen, *fields):
        """An item with the number and name the interview gives it."""
        code, name = ITEMS[screen]
        self.item(code, name, *fields)

    def yes_no(self, code, label, connection, stem):
        """A question answered in a Yes and a No box on one line."""
        self.pair(code, label, connection, stem + 'Yes', 'Yes', stem + 'No', 'No')

    def pair(self, code, label, connection, first, first_letter, second, second_letter):
        """Two boxes of one answer on one line, each ticked by "-1" or true."""
        f1 = Field(connection, first, 'box', first_letter)
        f2 = Field(connection, second, 'box', second_letter)
        f2.x = RIGHT - 0.13
        f1.x = round(f2.x - LETTER - 0.25 - 0.13, 2)
        self.body.append('  <item code=%s label=%s>' % (quoteattr(code), quoteattr(label)))
        self.body.append(self.field_xml(f1))
        self.body.append(self.field_xml(f2))
        self.body.append('  </item>')

    def three(self, label, connection, stem, code=''):
        """A business line: primary production, non-primary production and
        total amounts."""
        fields = [A(connection, stem + s) for s in ('PP', 'NPP', 'Total')]
        for i, f in enumerate(fields):
            f.width = 1.0
            f.x = round(RIGHT - 1.0 - (2 - i) * 1.12, 2)
        self.body.append('  <item code=%s label=%s>' % (quoteattr(code), quoteattr(label)))
        for f in fields:
            self.body.append(self.field_xml(f))
        self.body.append('  </item>')

    def three_heading(self):
        # The three columns' headings, each right-aligned over its amounts'
        # boxes; kept with the first line under them.
        self.body.append('  <item label="" keepWithNext="true">')
        for i, heading in enumerate(('Primary', 'Non-primary', 'Total')):
            self.body.append('    <text text=%s bold="true" justify="right" x="%.2f" width="1.00"/>'
                             % (quoteattr(heading), RIGHT - 1.0 - (2 - i) * 1.12))
        self.body.append('  </item>')

    def table(self, connection, columns):
        self.connections.add(connection)
        self.body.append('  <table name="%s" connection="%s">' % (self.field_name(Field(connection, columns[0][0])) + 'Rows', connection))
        # A text column as wide as the longest text the screens let in (a
        # table cell keeps a little more room at its sides than a box); what
        # that adds beyond the page comes off the amount columns with room to
        # spare (a text's widest value is not always known).
        widths = [max(width, width_of(connection, path, fmt) + 0.05)
                  if fmt == 'text' and text_length(connection, path) else width
                  for path, heading, fmt, width in columns]
        over = round(sum(widths) - RIGHT, 2)
        while over > 0:
            spare = [(w - width_of(connection, c[0], c[2]) - 0.05, i) for i, (c, w) in enumerate(zip(columns, widths))
                     if c[2] in ('dollars', 'cents', 'whole')]
            room, i = max(spare)
            if room <= 0:
                break
            widths[i] = round(widths[i] - min(room, over), 2)
            over = round(sum(widths) - RIGHT, 2)
        for (path, heading, fmt, _), width in zip(columns, widths):
            self.placed.add((connection, path))
            self.body.append('    <column path="%s" heading=%s format="%s" width="%.2f"/>'
                             % (path, quoteattr(heading), fmt, width))
        self.body.append('  </table>')

    def omit(self, connection, paths, reason):
        for path in paths.split():
            if path not in COLUMNS.get(connection, {}):
                sys.exit('no column %s.%s to omit' % (connection, path))
            self.placed.add((connection, path))
            self.omits.append('  <omit connection="%s" path="%s" reason=%s/>' % (connection, path, quoteattr(reason)))
        self.connections.add(connection)

    def write(self):
        # The taxpayer's full name runs to the right edge in the header's
        # smaller type, the tax file number on its own line below: the
        # longest joined name fits without being cut.
        header = ['  <pageHeader>',
                  '    <text text=%s size="12" bold="true"/>' % quoteattr(self.title),
                  '    <item label="Taxpayer\'s name" size="%d">' % HEADER_SIZE,
                  '      <field name="HeaderName" connection="PersonalDetails" path="FullName" x="%.2f" width="%.2f"/>'
                  % (HEADER_X, RIGHT - HEADER_X),
                  '    </item>',
                  '    <item label="Tax file number" size="%d">' % HEADER_SIZE,
                  '      <field name="HeaderTFN" connection="GeneralTaxPayerInfo" path="TaxFileNumber" '
                  'x="%.2f" width="1.30"/>' % HEADER_X,
                  '    </item>']
        self.placed.update({('PersonalDetails', 'FullName'), ('GeneralTaxPayerInfo', 'TaxFileNumber')})
        self.connections.update({'PersonalDetails', 'GeneralTaxPayerInfo'})
        if self.lodgment_ref:
            # The lodgment reference prints as a plain line, and only once the
            # return is lodged: a name starting "prefix" keeps the boxing of
            # the data texts away from it, so an unlodged return shows no
            # empty box under the header.
            header += ['    <item label="" size="%d">' % HEADER_SIZE,
                       '      <field name="prefixHeaderLodgmentRef" connection="GeneralTaxPayerInfo" '
                       'path="LodgementReferenceNumber" x="%.2f" width="2.60"/>' % (RIGHT - 2.6),
                       '    </item>']
            self.placed.add(('GeneralTaxPayerInfo', 'LodgementReferenceNumber'))
        header += ['    <line/>', '  </pageHeader>']
        footer = ['  <pageFooter>', '    <line style="dot"/>', '    <text text="Page {page}" justify="right"/>',
                  '  </pageFooter>']
        for c in ('GeneralTaxPayerInfo', 'PersonalDetails'):
            rest = [p for p in COLUMNS[c] if (c, p) not in self.placed]
            if rest and self.name != 'Taxreturnpages':
                self.omit(c, ' '.join(rest), 'printed on the tax return pages')
        missing = [(c, p) for c in sorted(self.connections) for p in COLUMNS.get(c, {}) if (c, p) not in self.placed]
        if missing:
            sys.exit('%s: columns neither shown nor omitted: %s' % (self.name, ' '.join('%s.%s' % m for m in missing)))
        text = ['<?xml version="1.0" encoding="UTF-8"?>',
                '<!-- Written by scripts/make_form_layouts.py: change the script, not this file. -->',
                '<report name="%s" orientation="portrait" margin="0.5">' % self.name]
        text += header + footer + self.body + self.omits + ['</report>', '']
        path = os.path.join(OUT, self.name + '.xml')
        if CHECK:
            with open(path, encoding='utf-8') as f:
                if f.read() != '\n'.join(text):
                    sys.exit('%s differs from what scripts/make_form_layouts.py writes: rerun it' % path)
            return
        with open(path, 'w', encoding='utf-8') as f:
            f.write('\n'.join(text))


LOSS = 'printed after its amount as "L"'
BOTH_BOXES = 'shown as the Yes and No boxes'

# --- Tax return for individuals ----------------------------------------------------------

f = Form('Taxreturnpages', 'Tax return for individuals 2008', lodgment_ref=True)
G, P = 'GeneralTaxPayerInfo', 'PersonalDetails'
f.title_band('Your personal details')
f.item('', 'Your tax file number (TFN)', T(G, 'TaxFileNumber'))
f.yes_no('', 'Are you an Australian resident?', G, 'IsAustralianResident')
f.omit(G, 'IsAustralianResident', BOTH_BOXES)
f.item('', 'Your name', T(P, 'Title', label='Title'), T(P, 'FamilyName', label='Family name'),
       T(P, 'GivenNames', label='Given names', default=30), T(P, 'FirstName', label='First given name'),
       T(P, 'OtherGivenNames', label='Other given names'), T(P, 'Suffix', label='Suffix'))
f.pair('', 'Sex', P, 'GenderM', 'M', 'GenderF', 'F')
f.omit(P, 'GenderMale', 'shown as the M and F boxes')
f.yes_no('', 'Has any part of your name changed since completing your last tax return?', P, 'ChangedName')
f.omit(P, 'ChangedName', BOTH_BOXES)
f.item('', 'Your previous family name', T(P, 'PreviousSurname'))
f.item('', 'Your date of birth', D(P, 'BirthDate'))
f.item('', 'Your daytime phone number (area code, number)', T(P, 'AreaCode'), T(P, 'PhoneNumber'))
A_ = 'PostalAddress'
f.item('', 'Your postal address', T(A_, 'AddressDetails_Street1', label='Street'),
       T(A_, 'AddressDetails_Street2', label='Street (continued)'),
       T(A_, 'AddressDetails_Suburb', label='Suburb or town'), T(A_, 'AddressDetails_State', label='State'),
       T(A_, 'AddressDetails_Postcode', label='Postcode'), T(A_, 'AddressDetails_Country', label='Country'))
f.yes_no('', 'Has your postal address changed since completing your last tax return?', A_, 'AddressChanged')
f.omit(A_, 'AddressChanged', BOTH_BOXES)
H = 'HomeAddress'
f.yes_no('', 'Is your home address different from your postal address?', H, 'HomeDifferentToPostal')
f.omit(H, 'HomeDifferentToPostal', BOTH_BOXES)
f.item('', 'Your home address', T(H, 'AddressDetails_Street1', label='Street'),
       T(H, 'AddressDetails_Street2', label='Street (continued)'),
       T(H, 'AddressDetails_Suburb', label='Suburb or town'), T(H, 'AddressDetails_State', label='State'),
       T(H, 'AddressDetails_Postcode', label='Postcode'), T(H, 'AddressDetails_Country', label='Country'))
f.yes_no('', 'Will you need to lodge an Australian tax return in the future?', G, 'NeedToLodgeInFuture')
f.omit(P, 'NeedToLodge', 'shown as the boxes of the question on future returns')
f.item('', "Tax agent's number", T(G, 'TaxAgentNumber'))
f.omit(G, 'CurrentTaxYear', 'the year is in the title of every page')
f.title_band('Electronic funds transfer (EFT)', 9)
f.yes_no('', 'Do you want your refund paid into an Australian bank account?', 'EFT', 'UseEFTThisYear')
f.item('', 'Your account', T('EFT', 'BSBNumber', label='BSB number'), T('EFT', 'AccountNumber', label='Account number'),
       T('EFT', 'AccountName', label='Account name'))
f.page_break()

S = 'SalaryCollection'
f.title_band('Income')
f.screen_item('salary', T(S, 'OccupationDescription', label='Your main salary and wage occupation'),
              T(S, 'OccupationCode', label='Occupation code'))
f.table('Salary', [('PayerABN', "Payer's ABN", 'text', 0.95), ('PayerName', "Payer's name", 'text', 2.15),
                   ('TaxWithheld', 'Tax withheld', 'cents', 1.0), ('GrossSalary', 'Gross payment', 'dollars', 0.95),
                   ('LumpSumA', 'Lump sum A', 'dollars', 0.8), ('LumpSumAType', 'Type', 'text', 0.4),
                   ('LumpSumB', 'Lump sum B', 'dollars', 0.8)])
f.omit('Salary', 'Downloaded DataSource', 'kept for the downloaded-data report')
f.screen_item('allowances', M(S, 'AllowancesIncome', 'K'), M(S, 'AllowancesTaxWithheld', label='Tax withheld'))
f.screen_item('lumpsums', M(S, 'LumpSumA', 'R', 'Lump sum A'), T(S, 'TypeLumpSum', label='Lump sum A type', default=1),
              M(S, 'LumpSumB', 'H', 'Lump sum B'))
f.screen_item('termination', T(S, 'Y4PaymentDate', label='Date of payment'), T(S, 'Y4PayerABN', label="Payer's ABN"),
              T(S, 'Y4ETPType', label='ETP code'), M(S, 'Y4TaxableComponent', 'I', 'Taxable component'),
              M(S, 'Y4TaxWithheld', label='Tax withheld'))
f.screen_item('governmentAllowances', M(S, 'AustralianGovernmentAllowancesIncome', 'A'),
              M(S, 'AustralianGovernmentAllowancesTaxWithheld', label='Tax withheld'))
f.screen_item('pensions', M(S, 'AustralianGovernmentPensionsIncome', 'B'),
              M(S, 'AustralianGovernmentPensionsTaxWithheld', label='Tax withheld'))
f.screen_item('otherpensions', M(S, 'Y7TaxWithheld', label='Tax withheld'),
              M(S, 'Y7TaxableComponentTaxedElement', 'J', 'Taxable component - taxed element'),
              M(S, 'Y7TaxableComponentUntaxedElement', 'N', 'Taxable component - untaxed element'),
              M(S, 'Y7LumpSumTaxedElement', 'Y', 'Lump sum in arrears - taxed element'),
              M(S, 'Y7LumpSumUntaxedElement', 'Z', 'Lump sum in arrears - untaxed element'))
f.screen_item('superlumpsum', T(S, 'Y8PaymentDate', label='Date of payment'), T(S, 'Y8PayerABN', label="Payer's ABN"),
              M(S, 'Y8TaxWithheld', label='Tax withheld'),
              M(S, 'Y8TaxableComponentTaxedElement', 'Q', 'Taxable component - taxed element'),
              M(S, 'Y8TaxableComponentUntaxedElement', 'P', 'Taxable component - untaxed element'),
              T(S, 'Y8TypeCode', label='Type'))
f.screen_item('attributedpsi', M(S, 'Y9Attributed_PSI_Income', 'O'), M(S, 'Y9Attributed_PSI_Withheld', label='Tax withheld'))
f.screen_item('fringebenefit', M(S, 'TotalReportableFringeBenefits', 'W'))
f.screen_item('interest', M(S, 'GrossInterest', 'L'),
              M(S, 'GrossInterestTFNAmountsWithheld', 'M', 'TFN amounts withheld from gross interest'))
f.screen_item('dividends', M(S, 'DividendsUnfrankedAmount', 'S', 'Unfranked amount'),
              M(S, 'DividendsFrankedAmount', 'T', 'Franked amount'), M(S, 'DividendsFrankingCredit', 'U', 'Franking credit'),
              M(S, 'DividendsTFNAmountsWIthheld', 'V', 'TFN amounts withheld from dividends'))
f.item('', 'Total tax withheld', M(S, 'TotalTaxWithheld'))
f.item('', 'Income or loss from the supplementary section', M(S, 'TotalSupplementIncome'))
f.item('', 'Total income or loss', M(S, 'TotalIncome'))
f.omit(S, 'TotalSupplementIncomeLoss TotalIncomeLoss', LOSS)

Dd = 'Deductions'
f.title_band('Deductions')
f.screen_item('car', M(Dd, 'WorkRelatedCarExpenses', 'A'), T(Dd, 'WorkRelatedCarExpensesType', label='Claim type'))
f.screen_item('travel', M(Dd, 'WorkRelatedTravelExpenses', 'B'))
f.screen_item('clothing', M(Dd, 'WorkRelatedClothingExpenses', 'C'),
              T(Dd, 'WorkRelatedClothingExpensesType', label='Claim type'))
f.screen_item('selfeducation', M(Dd, 'WorkRelatedSelfEducationExpenses', 'D'),
              T(Dd, 'WorkRelatedSelfEducationExpensesType', label='Claim type'))
f.screen_item('otherexpenses', M(Dd, 'OtherWorkRelatedExpenses', 'E'))
f.screen_item('pool', M(Dd, 'LowValuePoolDeduction', 'K'))
f.screen_item('divdeducts', M(Dd, 'InterestDividendDeductions', 'I'))
f.screen_item('donations', M(Dd, 'GiftsDonations', 'J'))
f.screen_item('deductibleupp', M(Dd, 'DeductibleAmountUPP'))
f.screen_item('managingtax', M(Dd, 'CostTaxAffairs', 'M'))
f.item('', 'Deductions from the supplementary section', M(Dd, 'TotalSupplementDeductions'))
f.item('', 'Total deductions', M(Dd, 'TotalDeductions'))
f.item('', 'Subtotal (total income or loss less deductions)', M(Dd, 'SubTotal'))
f.omit(Dd, 'SubTotalLoss', LOSS)
Lo = 'Losses'
f.title_band('Losses', 9)
f.screen_item('losses', M(Lo, 'PrimaryProductionLossesEarlierYears', label='Primary production losses carried forward'),
              M(Lo, 'NonPrimaryProductionLossesEarlierYears', label='Non-primary production losses carried forward'),
              M(Lo, 'PrimaryProductionLossesThisYear', 'F', 'Primary production losses claimed this year'),
              M(Lo, 'NonPrimaryProductionLossesThisYear', 'U', 'Non-primary production losses claimed this year'))
f.item('', 'Taxable income or loss', M(Lo, 'TaxableIncomeOrLoss'))
f.omit(Lo, 'TaxableIncomeOrLossLoss', LOSS)

O = 'TaxOffsets'
f.title_band('Tax offsets')
f.screen_item('spouseorkid', M(O, 'SpouseChildHousekeeperTaxOffset', 'P'),
              T(O, 'SpouseChildHousekeeperType', label='Claim type', default=1),
              M(O, 'ChildHousekeepersNetIncome', label="Child-housekeeper's or housekeeper's net income"))
f.screen_item('senior', T(O, 'SeniorAustraliansTaxOffset', 'N', 'Tax offset code'),
              T(O, 'SeniorAustraliansVeteranCode', label='Veteran code'))
f.screen_item('pensioner', T(O, 'PensionerTaxOffset', label='Tax offset code'),
              T(O, 'PensionerVeteranCode', label='Veteran code'))
f.screen_item('annuity', M(O, 'SuperannuationAnnuityAndPension', 'S'))
f.screen_item('healthinsurance', M(O, 'PrivateHealthInsurance', 'G'))
R = 'TRPPrivateHealthInsurance'
for i in '123':
    f.item('', 'Policy %s: health fund ID, membership number, type of cover' % i,
           T(R, 'HealthFundID' + i, default=3), T(R, 'MembershipNumber' + i, default=15), T(R, 'TypeOfCover' + i, default=1))
f.item('T6', '30% child care tax rebate', Field(O, 'ChildCareTaxRebate', 'yesno'))
f.item('', 'Tax offsets from the supplementary section', M(O, 'TotalSupplementTaxOffsets'))
f.item('', 'Total tax offsets', M(O, 'TotalTaxOffsets'))

Me = 'MedicareCollection'
f.title_band('Medicare levy related items', 9)
f.screen_item('m1', N(Me, 'MedicareLevyReductionExemption_NumberDependentChildren', 'Y', 'Number of dependent children'),
              N(Me, 'MedicareLevyReductionExemption_FullLevyExemptionNumberDays', 'V', 'Full exemption - number of days'),
              T(Me, 'MedicareLevyReductionExemption_FullLevyClaimType', label='Exemption category'),
              N(Me, 'MedicareLevyReductionExemption_HalfLevyExemptionNumberDays', 'W', 'Half exemption - number of days'))
f.screen_item('m2')
f.yes_no('', 'Were you and all your dependants covered by private patient hospital cover for the whole year?', Me,
         'MedicareLevySurcharge_CoveredPrivateHospital')
f.yes_no('', 'Was your income below the surcharge threshold?', Me,
         'MedicareLevySurcharge_TaxIncomeLessThanRelavantThreshold')
f.item('', 'Number of days you do not have to pay the surcharge',
       N(Me, 'MedicareLevySurcharge_NumberDaysDoNotPaySurcharge', 'A'))
f.item('', 'Number of dependent children', N(Me, 'MedicareLevySurcharge_NumberDependentChildren'))
f.text('Private health insurance policy details', bold=True)
f.table('Medicare', [('PolicyIdentityCode', 'Health insurer ID', 'text', 1.3),
                     ('PolicyNumber', 'Membership number', 'text', 1.6), ('PolicyCoverType', 'Type of cover', 'text', 1.0)])
f.omit('Medicare', 'FirstName MedicareNumber IRN DateOfBirth TotalDaysCovered CoverPeriodStartDate CoverPeriodEndDate '
       'DaysCovered', 'not part of the return: the conversion fills only the policy details')

Ad = 'Adjustments'
f.title_band('Adjustments', 9)
f.screen_item('under18', M(Ad, 'Under18', 'J'), T(Ad, 'Under18Type', label='Code'))
f.screen_item('parttaxfree', N(Ad, 'MonthsEligibleThreshold', 'N', 'Number of months eligible'),
              T(Ad, 'DatePartYearTaxFreeThreshold', label='Date'))

Sp, Si = 'SpousePersonalDetails', 'SpouseIncome'
f.title_band('Spouse details - married or de facto')
f.item('', "Your spouse's name", T(Sp, 'Surname', label='Family name'),
       T(Sp, 'GivenNames', label='Given names', default=30))
f.item('', "Your spouse's date of birth", T(Sp, 'DOB'))
f.pair('', "Your spouse's sex", Sp, 'SexMale', 'M', 'SexFemale', 'F')
f.yes_no('', 'Did you have a spouse for the full year?', Sp, 'SpouseFullYear')
f.item('', 'If not, the period you had a spouse', T(Sp, 'SpouseFromDate', label='From'),
       T(Sp, 'SpouseToDate', label='To'))
f.item('', 'Transfer of the child care tax rebate to your spouse', Field(Sp, 'TransferCCR', 'yesno'))
f.item('', "Your spouse's tax file number", T(Sp, 'TFN', default=9))
f.item('', "Your spouse's customer reference number", T(Sp, 'CRN'))
f.omit(Sp, 'CRNValid', 'a check of the customer reference number, not an answer')
f.item('', "Your spouse's taxable income", M(Si, 'TaxableIncome', 'O'))
f.item('', "Your spouse's share of trust income on which the trustee is assessed", M(Si, 'TrustIncome', 'T'))
f.item('', 'Distributions to your spouse on which family trust distribution tax has been paid',
       M(Si, 'Distributions', 'U'))
f.item('', "Your spouse's reportable fringe benefits amount", M(Si, 'ReportableFringeBenefits', 'S'))
f.item('', 'Australian Government pensions and allowances received by your spouse', M(Si, 'Pension', 'P'))
f.item('', 'Exempt pension income received by your spouse', M(Si, 'ExemptPension', 'Q'))
f.item('', "Your spouse's separate net income", M(Si, 'SeparateNetIncome', 'R'))

Td = 'TaxpayerDeclaration'
f.title_band("Taxpayer's declaration")
f.item('', 'Supplementary section completed', BOX(Td, 'SupplementarySection'))
f.item('', 'Attachments', BOX(Td, 'Attachments'))
f.item('', 'Business and professional items schedule completed', BOX(Td, 'BusinessProfessionalItems'))
f.item('', 'Lodged on', T(Td, 'LodgedOn', default=20))
f.item('', 'Lodged at', T(Td, 'LodgedAt', default=20))
f.item('', 'Lodgment reference', T(Td, 'ReferenceID', default=12))
# The declaration, its signature box and the date on one page.
f.text('I declare that the information in this tax return, including any attachments, is true and correct.',
       keep=True)
f.text('Signature', bold=True)
f.body.append('  <rect width="3.50" height="0.45" keepWithNext="true"/>')
f.text('Date', bold=True)
f.body.append('  <rect width="1.50" height="0.30"/>')
f.write()

# --- Supplementary section ---------------------------------------------------------------

f = Form('SupplementPages', 'Tax return for individuals (supplementary section) 2008')
Pt = 'PartnershipsTrusts'
f.title_band('Income')
f.screen_item('partnershipsAndTrusts')
f.text('Primary production', bold=True)
f.item('', 'Distribution from partnerships', M(Pt, 'DistributionPartnerships', 'N'))
f.item('', 'Share of net income from trusts', M(Pt, 'DistributionTrusts', 'L'))
f.item('', 'Landcare operations and deduction for decline in value of water facility', M(Pt, 'LandcareOperations', 'I'))
f.item('', 'Other deductions relating to distributions', M(Pt, 'OtherDeductions', 'J'),
       T(Pt, 'OtherDeductionsType', label='Code'))
f.item('', 'Net primary production distribution', M(Pt, 'NetPrimaryProductionDistribution'))
f.text('Non-primary production', bold=True)
f.item('', 'Distribution from partnerships, less foreign income', M(Pt, 'PartnershipsLessForeign', 'O'))
f.item('', 'Share of net income from trusts, less net capital gain and foreign income', M(Pt, 'TrustsLessForeign', 'U'))
f.item('', 'Landcare operations expenses', M(Pt, 'LandcareOperationsExpenses', 'X'))
f.item('', 'Other deductions relating to distributions', M(Pt, 'OtherDeductionsOU', 'Y'),
       T(Pt, 'OtherDeductionsOUType', label='Code'))
f.item('', 'Net non-primary production distribution', M(Pt, 'NetNonPrimaryProductionDistribution'))
f.item('', 'Share of credit for tax withheld where ABN not quoted', M(Pt, 'ABNNotQuoted', 'P'))
f.item('', 'Franked distributions from trusts', M(Pt, 'FrankedDividends', 'Q'))
f.item('', 'Share of credit for TFN amounts withheld', M(Pt, 'TFNAmountsWithheld', 'R'))
f.item('', 'Share of credit for tax paid by trustee', M(Pt, 'PaidByTrustee', 'S'))
f.item('', 'Share of credit for foreign resident withholding', M(Pt, 'ForeignResidentWithholding', 'A'))
f.omit(Pt, 'DistributionPartnershipsLoss DistributionTrustsLoss NetPrimaryProductionDistributionLoss '
       'PartnershipsLessForeignLoss TrustsLessForeignLoss NetNonPrimaryProductionDistributionLoss', LOSS)
Ps = 'PSI'
f.screen_item('psi', M(Ps, 'NetPSI', 'A'), M(Ps, 'VoluntaryAgreement', 'M', 'Tax withheld - voluntary agreement'),
              M(Ps, 'ABNnotQuoted', 'N', 'Tax withheld where ABN not quoted'),
              M(Ps, 'LabourHire', 'O', 'Tax withheld - labour hire or other specified payments'))
f.omit(Ps, 'NetPSILoss', LOSS)
Nb = 'NetIncomeLossBusiness'
f.screen_item('business', M(Nb, 'PrimaryProduction', 'B', 'Net primary production income or loss'),
              M(Nb, 'NonPrimaryProduction', 'C', 'Net non-primary production income or loss'),
              M(Nb, 'VoluntaryAgreement', 'D', 'Tax withheld - voluntary agreement'),
              M(Nb, 'ABNnotQuoted', 'E', 'Tax withheld where ABN not quoted'),
              M(Nb, 'ForeignResidentWithholding', 'F', 'Credit for foreign resident withholding'),
              M(Nb, 'LabourHire', 'G', 'Tax withheld - labour hire or other specified payments'))
f.omit(Nb, 'PrimaryProductionLoss NonPrimaryProductionLoss', LOSS)
Dn = 'DeferredNonCommercialBusinessLosses'
f.screen_item('businessloss', M(Dn, 'PartnershipActivities', 'Z', 'From a partnership activity'),
              M(Dn, 'SoleTraderActivities', 'W', 'From a sole trader activity'),
              M(Dn, 'PrimaryProduction', 'X', 'Net primary production deferred losses'),
              M(Dn, 'NonPrimaryProduction', 'Y', 'Net non-primary production deferred losses'))
Fm = 'FarmManagmentCapitalGains'
f.screen_item('farm', M(Fm, 'NetFarmManagement', 'D'))
f.omit(Fm, 'NetFarmManagementLoss', LOSS)
f.screen_item('cgt')
f.yes_no('', 'Did you have a capital gains tax event during the year?', Fm, 'DidYouHaveCapitalGains')
f.yes_no('', 'Did the event relate to a forestry managed investment scheme?', 'CGTFMISRelated', 'FMISRelated')
f.item('', 'Total current year capital gains', M(Fm, 'TotalCurrentYear', 'H'))
f.item('', 'Net capital gain', M(Fm, 'NetCapitalGain', 'A'))
f.item('', 'Net capital losses carried forward to later income years', M(Fm, 'NetCapitalLossesCarriedForward', 'V'))
Fe = 'ForeignEntities'
f.screen_item('foreignent')
f.yes_no('', 'Did you have an interest in a controlled foreign company (CFC)?', Fe, 'CFC')
f.item('', 'CFC income', M(Fe, 'CFCIncome', 'K'))
f.yes_no('', 'Have you ever transferred property or money to a non-resident trust?', Fe, 'TransferTrust')
f.item('', 'Transferor trust income', M(Fe, 'TransferTrustIncome', 'B'))
f.yes_no('', 'Did you have an interest in a foreign investment fund or a foreign life assurance policy?', Fe, 'FIFandFLP')
f.item('', 'FIF or FLP income', M(Fe, 'FIFandFLPIncome', 'C'))
Fi = 'ForeignIncome'
f.screen_item('foreignsource', M(Fi, 'AssessableIncome', 'E', 'Assessable foreign source income'),
              M(Fi, 'NetEmploymentPensionIncome', 'L', 'Net foreign employment income'),
              T(Fi, 'NetEmploymentPensionIncomeType', label='Net foreign employment income - code'),
              M(Fi, 'NetPensionWithUndeductedPurchasePrice', 'D',
                'Net foreign pension or annuity income with an undeducted purchase price'),
              M(Fi, 'OtherNetIncome', 'M', 'Other net foreign source income'),
              M(Fi, 'AustralianFrankingCredits', 'F', 'Australian franking credits from a New Zealand company'),
              M(Fi, 'ExemptEmploymentIncome', 'N', 'Exempt foreign employment income'),
              C(Fi, 'TaxCredits', 'O', 'Foreign tax credits'))
f.yes_no('', 'Did you own or have an interest in assets outside Australia worth AUD 50,000 or more?', Fi,
         'OwnAssetsOutsideAus')
Rb = 'RentBonuses'
f.screen_item('rent', M(Rb, 'GrossRent', 'P', 'Gross rent'), M(Rb, 'InterestDeductions', 'Q', 'Interest deductions'),
              M(Rb, 'CapitalWorksDeduction', 'F', 'Capital works deductions'),
              M(Rb, 'OtherRentalDeductions', 'U', 'Other rental deductions'), M(Rb, 'NetRent', label='Net rent'))
f.omit(Rb, 'NetRentLoss', LOSS)
f.screen_item('bonuses', M(Rb, 'Bonuses', 'W'))
Oi = 'OtherIncome'
f.screen_item('other', T(Oi, 'TypeCategory1', label='Category 1 - type', default=20),
              M(Oi, 'Category1', 'Y', 'Category 1'), T(Oi, 'TypeCategory2', label='Category 2 - type', default=20),
              M(Oi, 'Category2', 'V', 'Category 2'),
              M(Oi, 'TaxWithhelsLumpSumPayments', 'X', 'Tax withheld - lump sum payments in arrears'),
              M(Oi, 'TaxableProfessionalIncome', 'Z', 'Taxable professional income'))
f.item('', 'Total supplement income or loss', M(Oi, 'TotalSupplementIncome'))
f.omit(Oi, 'TotalSupplementIncomeLoss', LOSS)
f.page_break()

Sd = 'SupplementDeductions'
f.title_band('Deductions')
f.screen_item('film', M(Sd, 'AusFilmIndustryIncentives', 'G'))
f.screen_item('deductibleuppforeign', M(Sd, 'UndeductedPurchaseOfForeignPensionAnnuity', 'Y'))
f.screen_item('supercontribution', T(Sd, 'SuperFundName', label='Fund name', default=60),
              T(Sd, 'SuperAccountNumber', label='Account number', default=20),
              T(Sd, 'SuperABN', label="Fund's ABN", default=11), T(Sd, 'SuperTFN', label="Fund's TFN", default=9),
              M(Sd, 'SuperDeduction', 'H', 'Deduction claimed'))
f.screen_item('projectpool', M(Sd, 'ProjectPool', 'Z'))
f.screen_item('otherdeducts', T(Sd, 'OtherDeductionsDesciption', label='Description', default=40),
              M(Sd, 'ElectionExpenses', 'Q', 'Election expenses'), M(Sd, 'OtherDeductions', 'Y', 'Other deductions'))
f.item('', 'Total supplement deductions', M(Sd, 'TotalSupplementDeductions'))

So = 'SupplementOffsets'
f.title_band('Tax offsets')
f.screen_item('spousesuper', M(So, 'SuperContributionsPaid', 'A', 'Contributions paid'),
              M(So, 'SuperTaxOffsets', 'B', 'Tax offset'))
f.screen_item('forces', M(So, 'ZoneOverseasForces', 'Z'))
f.screen_item('medical', M(So, 'OffsetNetMedicalExpenses', 'X'))
f.screen_item('parent', M(So, 'Parent', 'Y'))
f.screen_item('landcare', M(So, 'Landcare', 'I'))
f.screen_item('matureage', M(So, 'NetIncome', 'Q'))
f.omit(So, 'NetIncomeLoss', LOSS)
f.screen_item('entrepreneurs', M(So, 'EntrepreneursTurnover', 'T', 'Aggregated turnover'),
              M(So, 'EntrepreneursIncome', 'I', 'Income from small business'),
              T(So, 'EntrepreneursCode', label='Code', default=1))
f.screen_item('otheroffsets', M(So, 'Other', 'Z'), T(So, 'OtherType', label='Code'))
f.item('', 'Total supplement tax offsets', M(So, 'TotalSupplementTaxOffsets'))

Ac = 'AdjustmentsAndCredit'
f.title_band('Credit for interest on early payments and adjustments', 9)
f.screen_item('earlypayments', C(Ac, 'CreditForInterestOnTaxPaid', 'L'))
f.screen_item('familytrust', M(Ac, 'FamilyTrustDistributionTaxPaid', 'F'))
f.write()

# --- Business and professional items schedule ------------------------------------------------

f = Form('Business', 'Business and professional items schedule 2008')
Bp = 'BusinessPSI'
f.title_band('Personal services income (PSI)')
f.yes_no('P1', 'Did you receive any personal services income?', Bp, 'AnyPSI')
f.yes_no('', 'Did you satisfy the results test in respect of all your PSI?', Bp, 'SatisfyResultsTest')
f.yes_no('', 'Did you receive a personal services business determination?', Bp, 'RecievedPSBusinessDetermination')
f.yes_no('', 'Did you receive 80% or more of your PSI from one source?', Bp, 'DidReceive80PercentPSIOneSource')
f.item('', 'Personal services business tests met', BOX(Bp, 'UnrelatedClients', label='Unrelated clients test'),
       BOX(Bp, 'EmploymentTest', label='Employment test'), BOX(Bp, 'BusinessPremisesTest', label='Business premises test'))
f.item('', 'Tax withheld - voluntary agreement', M(Bp, 'VoluntaryAgreement', 'M'))
f.item('', 'Tax withheld where ABN not quoted', M(Bp, 'ABNNotQuoted', 'N'))
f.item('', 'Tax withheld - labour hire or other specified payments', M(Bp, 'LabourHire', 'O'))
f.item('', 'Other PSI', M(Bp, 'PSIOther', 'J'))
f.item('', 'Deductions for payments to associates for principal work', M(Bp, 'DeductionsPrincipalWork', 'K'))
f.item('', 'Total amount of other deductions against PSI', M(Bp, 'TotalOtherDeductionsPSI', 'L'))
f.item('', 'Net PSI', M(Bp, 'NetPSI'))
f.omit(Bp, 'NetPSILoss', LOSS)

B2 = 'BusinessP2toP7'
f.title_band('Business details')
f.item('P2', 'Description of main business activity', T(B2, 'DescriptionMainBusiness'),
       T(B2, 'IndustryCode', label='Industry code'))
f.item('P3', 'Number of business activities', N(B2, 'NumberBusinessActivities'))
f.item('P4', 'Status of business', BOX(B2, 'StatusOfBusinessCeased', label='Ceased business'),
       BOX(B2, 'StatusOfBusinessCommenced', label='Commenced business'))
f.item('P5', 'Business name of main business and ABN', T(B2, 'BusinessName', label='Business name'),
       T(B2, 'ABN', label='ABN'))
f.item('P6', 'Business address of main business', T(B2, 'BusinessAddress_Street1', label='Street'),
       T(B2, 'BusinessAddress_Street2', label='Street (continued)'),
       T(B2, 'BusinessAddress_Suburb', label='Suburb or town'), T(B2, 'BusinessAddress_State', label='State'),
       T(B2, 'BusinessAddress_Postcode', label='Postcode'),
       T(B2, 'BusinessAddress_Country', label='Country', default=20))
f.yes_no('P7', 'Did you sell goods or services using the internet?', B2, 'SellGoodsAndServices')
f.page_break()

B8 = 'BusinessP8'
f.title_band('P8 Business income and expenses')
f.three_heading()
f.text('Income', bold=True)
f.three('Gross payments where ABN not quoted', B8, 'GPABNNotQuoted')
f.three('Gross payments subject to foreign resident withholding', B8, 'GPForeignResident')
f.three('Gross payments - voluntary agreement', B8, 'GPVoluntaryAgreement')
f.three('Gross payments - labour hire or other specified payments', B8, 'GPLabourHire')
f.three('Assessable government industry payments', B8, 'GovIndustryPayment')
pp_type, npp_type = T(B8, 'GovIndustryPaymentPPType'), T(B8, 'GovIndustryPaymentNPPType')
for field, i in ((pp_type, 0), (npp_type, 1)):
    field.x = round(RIGHT - 1.0 - (2 - i) * 1.12 + 1.0 - field.size(), 2)
f.body.append('  <item code="" label="Assessable government industry payments - code">')
f.body.append(f.field_xml(pp_type))
f.body.append(f.field_xml(npp_type))
f.body.append('  </item>')
f.three('Other business income', B8, 'OtherBusIncome')
f.three('Total business income', B8, 'TotalBusIncome')
f.omit(B8, ' '.join(s + c + 'Loss' for s in ('OtherBusIncome', 'TotalBusIncome') for c in ('PP', 'NPP', 'Total')), LOSS)

Be = 'BusinessP8Expenses'
f.text('Expenses', bold=True)
for stem, label in (('OpeningStock', 'Opening stock'), ('Purchases', 'Purchases and other costs'),
                    ('ClosingStock', 'Closing stock'), ('CostOfSales', 'Cost of sales'),
                    ('ForeignResidentExp', 'Foreign resident withholding expenses'),
                    ('ContractorExp', 'Contractor, sub-contractor and commission expenses'),
                    ('SuperannuationExp', 'Superannuation expenses'), ('BadDebts', 'Bad debts'),
                    ('LeaseExp', 'Lease expenses'), ('RentExp', 'Rent expenses'),
                    ('InterestExpAus', 'Total interest expenses within Australia'),
                    ('InterestExpOverseas', 'Total interest expenses overseas'),
                    ('DepreciationExp', 'Depreciation expenses'), ('MotorVehicleExp', 'Motor vehicle expenses'),
                    ('RepairsExp', 'Repairs and maintenance'), ('AllOtherExp', 'All other expenses'),
                    ('TotalExp', 'Total expenses')):
    f.three(label, Be, stem)
    if stem == 'ClosingStock':
        f.item('', 'Closing stock - code', T(Be, 'ClosingStockTotalType'))
    if stem == 'DepreciationExp':
        f.item('', 'Depreciation expenses - code', T(Be, 'DepreciationExpTotalType', default=1))
    if stem == 'MotorVehicleExp':
        f.item('', 'Motor vehicle expenses - action code', T(Be, 'MotorVehicleExpTotalType'))
f.omit(Be, ' '.join(s + c + 'Loss' for s in ('CostOfSales', 'TotalExp') for c in ('PP', 'NPP', 'Total')), LOSS)

Br = 'BusinessP8ReconItems'
f.text('Reconciliation items', bold=True)
for stem, label in (('DeductEnviroProtectionExp', 'Deductible environmental protection expenses'),
                    ('Section40to880Deduction', 'Section 40-880 deduction'),
                    ('BusDeductionProjectPool', 'Business deduction for project pool'),
                    ('LandcareOpBusDeduction', 'Landcare operations and deduction for water facility'),
                    ('IncomeReconAdjustments', 'Income reconciliation adjustments'),
                    ('ExpensesReconAdjustments', 'Expense reconciliation adjustments'),
                    ('NetBusIncomeLossThisYear', 'Net income or loss from business this year'),
                    ('DeferredNCBusLossPriorYear', 'Deferred non-commercial business loss from a prior year'),
                    ('NetBusinessIncomeOrLoss', 'Net income or loss from business')):
    f.three(label, Br, stem)
f.omit(Br, ' '.join(s + c + 'Loss' for s in ('IncomeReconAdjustments', 'ExpensesReconAdjustments',
                                              'NetBusIncomeLossThisYear', 'NetBusinessIncomeOrLoss')
                    for c in ('PP', 'NPP', 'Total')), LOSS)
f.page_break()

B9 = 'BusinessP9'
f.title_band('P9 Business loss activity details')
for n in '123':
    a = 'Activity_%s_' % n
    f.item('', 'Activity %s' % n, T(B9, a + 'Description', label='Description of activity'),
           T(B9, a + 'IndustryCode', label='Industry code'),
           T(B9, a + 'PartnerOrSoleTrader', label='Partnership or sole trader (P or S)'),
           T(B9, a + 'TypeOfLoss', label='Type of loss'), T(B9, a + 'ReferenceCode', label='Reference code'),
           Field(B9, a + 'ReferenceYear', 'text', '', 'Reference year', 4),
           T(B9, a + 'ReferenceNumber', label='Reference number'),
           M(B9, a + 'DeferredNCBusLoss', label='Deferred non-commercial loss from a prior year'),
           M(B9, a + 'NetLoss', label='Net loss'))

B10 = 'BusinessP10toP19'
f.title_band('Business and professional items')
f.item('P10', 'Small business entity simplified depreciation',
       M(B10, 'LowCostAssetsDeduction', 'A', 'Deduction for certain assets'),
       M(B10, 'GeneralPoolAssetsDeduction', 'B', 'Deduction for general small business pool'),
       M(B10, 'LongLifePoolAssetsDeduction', 'C', 'Deduction for long life small business pool'))
f.item('P11', 'Trade debtors', M(B10, 'TradeDebtors'))
f.item('P12', 'Trade creditors', M(B10, 'TradeCreditors'))
f.item('P13', 'Total salary and wage expenses', M(B10, 'TotalSalaryWageExpenses'),
       T(B10, 'TotalSalaryWageExpensesType', label='Code'))
f.item('P14', 'Payments to associated persons', M(B10, 'AssociatedPersonsPayments'))
f.item('P15', 'Intangible depreciating assets first deducted', M(B10, 'IntangibleDepreciatingAssets'))
f.item('P16', 'Other depreciating assets first deducted', M(B10, 'OtherDepreciatingAssets'))
f.item('P17', 'Termination value of intangible depreciating assets', M(B10, 'TermValueIntangibleAssets'))
f.item('P18', 'Termination value of other depreciating assets', M(B10, 'TermValueOtherAssets'))
f.item('P19', 'Trading stock election', T(B10, 'TradingStockElection', default=1))
f.item('', 'Hours taken to prepare and complete this schedule', N(B10, 'HoursTaken'))
f.write()
