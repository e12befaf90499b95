#!/usr/bin/env bash
# Prepares the Wine prefix ($WINEPREFIX) in which the Windows suite and the demo run.
#
#  - Chinese texts: the forms ask for "宋体" (SimSun), which Wine lacks, and Wine's own boxes
#    and captions use Tahoma, which has no Chinese glyphs. Both are pointed at a CJK font that
#    Debian packages: WenQuanYi Micro Hei (fonts-wqy-microhei), else AR PL UMing
#    (fonts-arphic-uming). UMing is a Song face like SimSun, but its thin strokes come out
#    faint at the forms' 12 pixels; Micro Hei stays legible.
#  - Speed: with no window manager (Xvfb), Wine waits two seconds for one at every window it
#    hides; windows that are not handed to a window manager (Managed=N) close at once.
#
# Usage: WINEPREFIX=... wine_prefix_setup.sh   (the prefix must exist: wineboot -i first)
set -euo pipefail
: "${WINEPREFIX:?set WINEPREFIX}"

face="" file=""
families="$(fc-list : family)"
if grep -q 'WenQuanYi Micro Hei' <<<"$families"; then
    face="WenQuanYi Micro Hei" file="wqy-microhei.ttc"
elif grep -q 'AR PL UMing CN' <<<"$families"; then
    face="AR PL UMing CN" file="uming.ttc"
else
    echo "wine_prefix_setup: no CJK font (install fonts-wqy-microhei)" >&2
fi

# A REG_MULTI_SZ value as regedit writes it: hex(7): the UTF-16LE strings, each ended by a
# zero, and one more zero.
multi_sz() {
    printf '%s\0' "$@" | iconv -f UTF-8 -t UTF-16LE | { cat; printf '\0\0'; } |
        od -An -v -tx1 | tr -s ' \n' ',' | sed 's/^,//; s/,$//'
}

# A LOGFONTW (92 bytes) as regedit's hex: height, weight and face name; the rest zero but the
# character set (DEFAULT_CHARSET).
logfont() {
    local height=$1 weight=$2 face=$3
    le32() { printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) \
        $((($1 >> 16) & 255)) $((($1 >> 24) & 255)))"; }
    {
        le32 "$height"
        printf '\0\0\0\0\0\0\0\0\0\0\0\0'
        le32 "$weight"
        printf '\0\0\0\x01\0\0\0\0'
        printf '%s' "$face" | iconv -f UTF-8 -t UTF-16LE
        head -c $((64 - 2 * ${#face})) /dev/zero
    } | od -An -v -tx1 | tr -s ' \n' ',' | sed 's/^,//; s/,$//'
}

reg="$(mktemp --suffix=.reg)"
trap 'rm -f "$reg"' EXIT
{
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    if [ -n "$face" ]; then
        printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes]\r\n'
        for name in "宋体" "新宋体" "SimSun" "NSimSun"; do
            printf '"%s"="%s"\r\n' "$name" "$face"
        done
        printf '\r\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]\r\n'
        link="$(multi_sz "$file,$face")"
        for name in "Tahoma" "Tahoma Bold" "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif" \
            "MS Sans Serif"; do
            printf '"%s"=hex(7):%s\r\n' "$name" "$link"
        done
        # Window titles: Wine's caption font is not linked like the others.
        caption="$(logfont -12 700 "$face")"
        printf '\r\n[HKEY_CURRENT_USER\\Control Panel\\Desktop\\WindowMetrics]\r\n'
        printf '"CaptionFont"=hex:%s\r\n"SmCaptionFont"=hex:%s\r\n' "$caption" "$caption"
        printf '\r\n'
    fi
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"="N"\r\n'
} | { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE; } >"$reg"

wine regedit /S "$(winepath -w "$reg")" >/dev/null 2>&1
wineserver -w
