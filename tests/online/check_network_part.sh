#!/bin/sh
# Checks the split between the program and its network part:
#   $1 the program: neither it nor a library it needs names Qt Network, so
#      start-up never loads it (nor the TLS and proxy libraries behind it);
#   $2 the network part: its dynamic symbol table defines only its entry
#      point, and it needs Qt Network but no widget library and none of ours.
set -u
program="$1"
part="$2"
status=0

if readelf -d "$program" | grep NEEDED | grep -i 'libQt6Network'; then
    echo "the program links Qt Network"
    status=1
fi
if command -v ldd >/dev/null 2>&1 && ldd "$program" | grep -i 'libQt6Network'; then
    echo "a library the program needs loads Qt Network"
    status=1
fi

defined=$(nm -D --defined-only "$part" | awk '{print $NF}' | sort)
if [ "$defined" != "DuloNetworkLink" ]; then
    echo "the network part defines other dynamic symbols than its entry point:"
    echo "$defined"
    status=1
fi
needed=$(readelf -d "$part" | grep NEEDED)
if ! echo "$needed" | grep -q 'libQt6Network'; then
    echo "the network part does not link Qt Network"
    status=1
fi
if echo "$needed" | grep -i -e 'libQt6Widgets' -e 'libQt6Gui' -e 'dulo'; then
    echo "the network part needs a widget library or one of ours"
    status=1
fi
exit $status
