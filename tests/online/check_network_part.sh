#!/bin/sh
# Checks the split between the program and its network part:
#   program <file>  neither the program nor a library it needs names Qt
#                   Network, so start-up never loads it (nor the TLS and
#                   proxy libraries behind it);
#   part <file>     the network part's dynamic symbol table defines only its
#                   entry point, and it needs Qt Network but no widget
#                   library and none of ours.
set -u
mode="$1"
file="$2"
status=0

case "$mode" in
program)
    if readelf -d "$file" | grep NEEDED | grep -i 'libQt6Network'; then
        echo "the program links Qt Network"
        status=1
    fi
    if command -v ldd >/dev/null 2>&1 && ldd "$file" | grep -i 'libQt6Network'; then
        echo "a library the program needs loads Qt Network"
        status=1
    fi
    ;;
part)
    defined=$(nm -D --defined-only "$file" | awk '{print $NF}' | sort)
    if [ "$defined" != "DuloNetworkLink" ]; then
        echo "the network part defines other dynamic symbols than its entry point:"
        echo "$defined"
        status=1
    fi
    needed=$(readelf -d "$file" | grep NEEDED)
    if ! echo "$needed" | grep -q 'libQt6Network'; then
        echo "the network part does not link Qt Network"
        status=1
    fi
    if echo "$needed" | grep -i -e 'libQt6Widgets' -e 'libQt6Gui' -e 'dulo'; then
        echo "the network part needs a widget library or one of ours"
        status=1
    fi
    ;;
*)
    echo "usage: $0 program|part <file>"
    status=2
    ;;
esac
exit $status
