#!/usr/bin/env python3
"""Writes program/startup-order.txt: the code sections of the functions the
program runs from its start to its first page shown, one a line.

    scripts/startup_order.py BUILD_DIR

The program's link places these sections side by side at the front of its
code (CMakeLists.txt), so that starting touches a few hundred kilobytes of
the program's file instead of pages spread over all of its code. A list that
has grown stale costs speed only: names no longer built are passed over, and
functions missing from it stay in their usual place. Run it again after a
change to what start-up does. It needs valgrind, and the program built with
the start-up probe (program/main.cpp)."""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, 'program', 'startup-order.txt')


def executed_functions(program):
    """Mangled names of the program's own functions that a run to its first
    page executes, read from a callgrind profile of the run."""
    env = dict(os.environ, QT_QPA_PLATFORM='offscreen', DULO_STARTUP_PROBE='firstpage')
    with tempfile.TemporaryDirectory() as tmp:
        profile = os.path.join(tmp, 'callgrind.out')
        subprocess.run(['valgrind', '--tool=callgrind', '--demangle=no', '--callgrind-out-file=' + profile,
                        program], env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Callgrind names each object and function once, by a number that
        # later lines use alone; a name may first come on a call line (cob=,
        # cfn=). The functions with costs are those of the fn= lines.
        objects, functions = {}, {}
        names = set()
        current_object = None
        own = os.path.realpath(program)
        with open(profile, encoding='utf-8', errors='replace') as f:
            for line in f:
                m = re.match(r'^(c?ob|c?fn)=\((\d+)\)(?: (.*))?$', line.rstrip('\n'))
                if not m:
                    continue
                kind, number, name = m.groups()
                table = objects if kind.endswith('ob') else functions
                if name is not None:
                    table[number] = name
                if kind == 'ob':
                    current_object = objects.get(number)
                elif kind == 'fn' and current_object and (current_object == '???' or
                                                          os.path.realpath(current_object) == own):
                    # "f'2" is f called within itself.
                    names.add(functions[number].split("'")[0])
        # Once the program's code is ordered, the profiler no longer tells its
        # ordered functions from unknown code ("???"): they are found by the
        # program's own symbols instead.
        listing = subprocess.run(['nm', '--defined-only', program], check=True, capture_output=True,
                                 text=True).stdout
        defined = {fields[2] for fields in (line.split() for line in listing.splitlines())
                   if len(fields) == 3 and fields[1] in 'tTwW'}
        return names & defined


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    program = os.path.join(sys.argv[1], 'dulo')
    names = executed_functions(program)
    # A constructor or destructor is compiled once, in the section of its
    # base-object name (C2, D2); the complete-object name (C1, D1) that a
    # profile may show is an alias of it.
    names |= {re.sub(r'([CD])1(?=[EI])', r'\g<1>2', n) for n in names}
    # The sections of the program's C++ functions (a clone such as
    # "f.constprop.0" has one of its own too). main and the static
    # initialisers already sit together in .text.startup.
    sections = sorted('.text.' + n for n in names if n.startswith('_Z'))
    with open(OUT, 'w', encoding='utf-8') as f:
        f.write('\n'.join(sections) + '\n')
    print('%s: %d sections' % (os.path.relpath(OUT, ROOT), len(sections)))


if __name__ == '__main__':
    main()
