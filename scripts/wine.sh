# shellcheck shell=bash
# Runs the Windows build under Wine in a throw-away prefix, set up to stand in
# for a Chinese Windows: "宋体"/SimSun is the Ming face of fonts-arphic-uming,
# and Tahoma is Wine's own (fonts-wine), which reaches Chinese only through
# its SystemLink entry to that Ming face. Sourced (for create_wine_prefix,
# remove_wine_prefix and $wine_loader), or run as
#   bash scripts/wine.sh create PREFIX [--no-font-mapping]
#   bash scripts/wine.sh remove PREFIX
#   bash scripts/wine.sh run PREFIX PROGRAM.exe [ARGUMENT...]
# Wine stays quiet: no debug channels, no offers to install Mono or Gecko, and
# no menu entries written into the user's home.

export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# Debian's wine64 package puts its loader beside the wineserver, off the PATH.
wine_tool() {
    command -v "$1" 2>/dev/null || echo "/usr/lib/wine/$1"
}
wine_loader="$(wine_tool wine64)"
wine_server="$(wine_tool wineserver)"
# Debian's Wine does not load the faces of fonts-wine by itself.
wine_tahoma=/usr/share/wine/fonts/tahoma.ttf

# wine_registry_file: the prefix's font settings in the form regedit reads,
# UTF-16 so that the Chinese face name survives whatever the locale is.
# Tahoma's link is written as Windows writes its own, scaling fields included.
wine_registry_file() {
    local ming="AR PL UMing CN"
    # A REG_MULTI_SZ value is written as the bytes of its UTF-16 strings.
    local fallback
    fallback="$(printf 'uming.ttc,%s,128,96\0\0' "$ming" | iconv -f UTF-8 -t UTF-16LE |
        od -An -tx1 -v | tr -s ' \n' ',' | sed 's/^,//; s/,$//')"
    printf '%s\r\n' \
        'Windows Registry Editor Version 5.00' \
        '' \
        '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\Fonts]' \
        '"Tahoma (TrueType)"="tahoma.ttf"' \
        '' \
        '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]' \
        "\"宋体\"=\"$ming\"" \
        "\"SimSun\"=\"$ming\"" \
        '' \
        '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink]' \
        "\"Tahoma\"=hex(7):$fallback" |
        iconv -f UTF-8 -t UTF-16 # with a byte-order mark, as regedit expects
}

# create_wine_prefix PREFIX [--no-font-mapping]: a fresh prefix, whatever a
# killed run left there; without the font settings, it is the prefix that a
# Wine user who has set nothing up has.
create_wine_prefix() {
    local prefix="$1" mapping="${2:-}"
    remove_wine_prefix "$prefix"
    mkdir -p "$prefix"
    local log="$prefix/set-up.log" fonts="$prefix/fonts.reg"
    if ! WINEPREFIX="$prefix" "$wine_loader" wineboot --init >"$log" 2>&1; then
        cat "$log" >&2
        echo "could not create the Wine prefix $prefix" >&2
        return 1
    fi
    if [[ "$mapping" != --no-font-mapping ]]; then
        cp "$wine_tahoma" "$prefix/drive_c/windows/Fonts/"
        wine_registry_file >"$fonts"
        if ! WINEPREFIX="$prefix" "$wine_loader" regedit /S "$(winepath_of "$fonts")" >>"$log" 2>&1; then
            cat "$log" >&2
            echo "could not set the fonts of the Wine prefix $prefix" >&2
            return 1
        fi
    fi
    # The registry reaches the disk only when the server ends.
    WINEPREFIX="$prefix" "$wine_server" -w
}

# winepath_of FILE: the absolute Linux path as Wine's drive Z: shows it.
winepath_of() {
    local absolute
    absolute="$(realpath "$1")"
    echo "Z:${absolute//\//\\}"
}

# remove_wine_prefix PREFIX: ends the prefix's Wine server and deletes it.
remove_wine_prefix() {
    local prefix="$1"
    if [[ -d "$prefix" ]]; then
        WINEPREFIX="$prefix" "$wine_server" -k 2>/dev/null || true
        rm -rf "$prefix"
    fi
}

# await_own_desktop PREFIX: Wine makes one desktop for the programs of a
# prefix, on the display (or the lack of one) of the program that starts it,
# and keeps it a moment after the last one ends; a program on another display
# cannot make its windows there. So it waits until such a desktop has ended.
await_own_desktop() {
    local pid
    for pid in $(pgrep -f 'explorer\.exe /desktop'); do
        if uses_prefix "$pid" "$1" && [[ "$(environment_of "$pid" DISPLAY)" != "${DISPLAY:-}" ]]; then
            WINEPREFIX="$1" "$wine_server" -w
            return
        fi
    done
}

# uses_prefix PID PREFIX: whether the Wine process runs in this very prefix
# folder. A process in another root (a chroot beside this one, or the machine
# around it) may name a prefix by the same path, but it is another prefix with
# a server of its own: waiting on ours for it would never end while our own
# program runs.
uses_prefix() {
    local theirs
    theirs="$(environment_of "$1" WINEPREFIX)"
    [[ -n "$theirs" && "/proc/$1/root$theirs" -ef "$2" ]]
}

# environment_of PID NAME: the value of NAME in the process's environment.
environment_of() {
    tr '\0' '\n' 2>/dev/null <"/proc/$1/environ" | sed -n "s/^$2=//p"
}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
    set -euo pipefail
    case "${1:-}" in
    create) create_wine_prefix "$2" "${3:-}" ;;
    remove) remove_wine_prefix "$2" ;;
    # In Wine's place, so that whoever started it can stop it.
    run)
        await_own_desktop "$2"
        WINEPREFIX="$2" exec "$wine_loader" "${@:3}"
        ;;
    *)
        echo "usage: bash $0 create PREFIX [--no-font-mapping], remove PREFIX, or run PREFIX PROGRAM [ARGUMENT...]" >&2
        exit 2
        ;;
    esac
fi
