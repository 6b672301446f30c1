#!/bin/sh
# Checks the link rules of a module and of the program:
#   $1 a module .so: its dynamic symbol table defines only the module call's
#      exports, and it needs no dulo library;
#   $2 the program: it exports none of its own (dulo::) names;
#   $3 the module's run export (default RunCGTModule).
set -u
module="$1"
program="$2"
runExport="${3:-RunCGTModule}"
status=0

defined=$(nm -D --defined-only "$module" | awk '{print $NF}' | sort)
expected=$(printf '%s\n' CheckVersion FreeDLLResources GetFailedScreenIndex "$runExport" | sort)
if [ "$defined" != "$expected" ]; then
    echo "module defines other dynamic symbols than its exports:"
    echo "$defined"
    status=1
fi

if readelf -d "$module" | grep NEEDED | grep -i dulo; then
    echo "module needs a dulo library"
    status=1
fi

if nm -D --defined-only -C "$program" | grep -q 'dulo::'; then
    echo "the program exports dulo:: names:"
    nm -D --defined-only -C "$program" | grep 'dulo::' | head
    status=1
fi
exit $status
