#!/bin/sh
# The game library exports nothing of the developer screens, and does export the battle screen
# they are built on (so that a library nm cannot read does not pass).
symbols=$(nm -D -C --defined-only "$1") || exit 1
printf '%s\n' "$symbols" | grep -q 'BattleLayer::createBattleLayer' || { echo "no battle screen in $1"; exit 1; }
if printf '%s\n' "$symbols" | grep -E 'DebugBattleEnemyStatus|DebugCCBLoad|DebugMaterialPopupTest|DebugJniTestLayer|developer::'; then
    echo "developer screens exported by $1"
    exit 1
fi
