#!/usr/bin/env bash
# Makes the demo screen saver under Wine: demo_maker writes the movies,
# pictures and manifest into a work folder, then the package tool puts them
# behind the bare screen saver. Both are console programs: no display is
# needed. The build runs this for the demo.scr of the x86_64 tree.
# Usage: demo/make-demo.sh PREFIX DEMO_MAKER.exe SAVERPAK.exe SAVER.scr WORK_DIR OUT.scr
set -euo pipefail

if [ $# -ne 6 ]; then
    echo "usage: $0 PREFIX DEMO_MAKER.exe SAVERPAK.exe SAVER.scr WORK_DIR OUT.scr" >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/wine-env.sh"
prefix=$1 maker=$2 saverpak=$3 saver=$4 work=$5 output=$6

use_wine_prefix "$prefix"
# The programs take Windows paths: Z:\... for the folders of this machine.
windows_path() {
    local converted
    converted=$(winepath -w "$1" 2>/dev/null) && [ -n "$converted" ] || {
        echo "make-demo: cannot give $1 a Windows path" >&2
        return 1
    }
    printf '%s' "$converted"
}

mkdir -p "$work" "$(dirname "$output")"
work_path=$(windows_path "$work")
manifest_path=$(windows_path "$work/manifest.json")
saver_path=$(windows_path "$saver")
output_path=$(windows_path "$output")

"$root/scripts/wine-run" "$prefix" "$maker" "$work_path"
"$root/scripts/wine-run" "$prefix" "$saverpak" build "$manifest_path" -o "$output_path" --saver "$saver_path" --quiet
echo "make-demo: $output"
