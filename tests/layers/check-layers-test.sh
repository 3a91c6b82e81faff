#!/usr/bin/env bash
# Tries the layer check on small source trees: one whose includes all run one way, and one for
# each way an include can run upward or slip past the check. Each refused tree must name the
# offending file and line.
# Usage: tests/layers/check-layers-test.sh tools/check-layers.sh
set -euo pipefail

checker=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Writes FILE (named from src/) holding LINE into a fresh tree below $work/NAME.
plant() {
    local tree=$work/$1 file=$2 line=$3
    mkdir -p "$(dirname "$tree/src/$file")"
    printf '%s\n' "$line" >>"$tree/src/$file"
}

# A tree that runs one way: each layer includes itself, those below and a system header.
oneWay() {
    local tree=$1
    plant "$tree" platform/core/Value.h '#include <string>'
    plant "$tree" platform/render/Glyphs.cpp '#include FT_FREETYPE_H'
    plant "$tree" buildGlobals/config.h '#include "platform/core/Value.h"'
    plant "$tree" extensions/BigNumber.h '#include "platform/core/Value.h"'
    plant "$tree" thirdparty/niro/Tool.h '#include <platform/core/Value.h>'
    plant "$tree" qorFW/BaseLogic.h '#include "buildGlobals/config.h"'
    plant "$tree" qorFW/BaseLogic.cpp '#  include "extensions/BigNumber.h"'
    plant "$tree" moduleMarvessaLobby/logics/LobbyLogic.h '#include "qorFW/BaseLogic.h"'
    plant "$tree" app/main.cpp '#include "moduleMarvessaLobby/logics/LobbyLogic.h"'
    plant "$tree" app/main.cpp '#include "buildGlobals/config.h"'
}

failures=0
# CASE: a name, the file and the include it adds to a one-way tree (none for the tree alone),
# and the exit status the check must give.
expect() {
    local name=$1 file=$2 line=$3 status=$4
    oneWay "$name"
    if [[ -n $file ]]; then
        plant "$name" "$file" "$line"
    fi
    local got=0
    "$checker" "$work/$name/src" >"$work/$name.out" 2>&1 || got=$?
    if [[ $got != "$status" ]]; then
        echo "FAIL $name: exit $got, expected $status" >&2
        cat "$work/$name.out" >&2
        failures=$((failures + 1))
    elif [[ $status == 1 ]] && ! grep -q "^$file:" "$work/$name.out"; then
        echo "FAIL $name: the refusal does not name $file" >&2
        cat "$work/$name.out" >&2
        failures=$((failures + 1))
    fi
}

expect one-way "" "" 0
expect framework-includes-lobby qorFW/BaseView.cpp '#include "moduleMarvessaLobby/logics/LobbyLogic.h"' 1
expect framework-includes-entry qorFW/KDPluginManager.cpp '#include "app/plugin_gap.h"' 1
expect globals-include-framework buildGlobals/config.cpp '#include "qorFW/BaseLogic.h"' 1
expect globals-include-entry buildGlobals/StartupGlobals.cpp '#include "app/gap.h"' 1
expect platform-includes-globals platform/core/Log.cpp '#include "buildGlobals/config.h"' 1
expect lobby-includes-entry moduleMarvessaLobby/ctrllers/Loading.cpp '#include "app/updater.h"' 1
expect side-libraries-include-each-other extensions/BigNumber.cpp '#include "thirdparty/niro/Tool.h"' 1
expect climbing-path qorFW/BaseView.cpp '#include "../app/updater.h"' 1
expect climbing-inside-a-name qorFW/BaseView.cpp '#include "qorFW/../app/updater.h"' 1
expect angle-brackets qorFW/BaseView.cpp '#include <moduleMarvessaLobby/logics/LobbyLogic.h>' 1
expect spaced-directive qorFW/BaseView.cpp '  #  include   "moduleMarvessaLobby/views/Box.h"' 1
expect name-without-layer qorFW/BaseView.cpp '#include "LobbyLogic.h"' 1
expect macro-above-platform qorFW/BaseView.cpp '#include LOBBY_HEADER' 1
expect file-outside-layers tools/Helper.h '#include "platform/core/Value.h"' 1

if ((failures > 0)); then
    echo "$failures case(s) of the layer check failed" >&2
    exit 1
fi
echo "the layer check refuses every upward include tried and passes the one-way tree"
