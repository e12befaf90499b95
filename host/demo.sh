#!/usr/bin/env bash
# Opens an editor through the real host program under Wine, on a copy of a bundled sample.
#   demo.sh BUILD_DIR [qz|kx|dvr]
set -euo pipefail
BUILD="$1"
WHAT="${2:-qz}"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BIN="$BUILD/win32/bin"
WORK="$BUILD/demo"
rm -rf "$WORK" && mkdir -p "$WORK"

# A Unix path as Wine's processes name it (drive Z: is the Unix root). Not winepath: a Wine
# process started here, away from the display, would leave a desktop without one behind.
winpath() { local p="$1"; echo "Z:${p//\//\\}"; }

# The samples' texts are GBK and the editors speak Chinese on a Chinese system: Wine takes the
# code page and the system language from the locale (set for Wine alone; the shells here need
# not have that locale installed).
wine_env=(env LC_ALL=zh_CN.UTF-8)
case "$WHAT" in
    qz|kx)
        cp -r "$ROOT/standins/sites/$WHAT" "$WORK/site"
        export QUENMAR_SITE="$(winpath "$WORK/site")"
        host=$(sed -n 's/^Host=//p' "$WORK/site/site.ini" | tr -d '\r')
        port=$(sed -n 's/^Port=//p' "$WORK/site/site.ini" | tr -d '\r')
        user=$(sed -n 's/^Name=//p' "$WORK/site/site.ini" | tr -d '\r')
        pass=$(sed -n 's/^Password=//p' "$WORK/site/site.ini" | tr -d '\r')
        # The host passes its own port; the plug-in talks to port - 10.
        args=(server "$host" "$((port + 10))" "$user" "$pass")
        ;;
    dvr)
        if [ ! -d "$ROOT/standins/devices/small" ]; then
            echo "no sample device at standins/devices/small" >&2
            exit 1
        fi
        cp -r "$ROOT/standins/devices/small" "$WORK/device"
        export QUENMAR_DEVICE="$(winpath "$WORK/device")"
        args=(dvr 0 1)
        ;;
    *)
        echo "usage: ./quenmar demo [qz|kx|dvr]" >&2
        exit 2
        ;;
esac

run_host() { (cd "$BIN" && "${wine_env[@]}" wine quenmar-host.exe "${args[@]}"); }

if [ -n "${DISPLAY:-}" ]; then
    run_host
else
    shot_bmp="$WORK/editor.bmp"
    export QUENMAR_SCREENSHOT="$(winpath "$shot_bmp")"
    # Wine's own processes (its desktop among them) end before the X server does: otherwise
    # they report the lost display on a good run.
    xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "cd '$BIN' && ${wine_env[*]} wine quenmar-host.exe $(printf '%q ' "${args[@]}"); status=\$?; wineserver -w; exit \$status"
    wineserver -w || true
    if [ -f "$shot_bmp" ]; then
        convert "$shot_bmp" "$WORK/editor.png"
        echo "screenshot of the editor: $WORK/editor.png"
    else
        echo "no screenshot was taken" >&2
        exit 1
    fi
fi
