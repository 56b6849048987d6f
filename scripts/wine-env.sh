# Wine settings shared by the scripts (sourced, not run): quiet, no Mono or
# Gecko installers, one prefix per build tree kept warm by a persistent
# wine server.

use_wine_prefix() {
    export WINEPREFIX=$1
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    # A machine without a sound card has no sound device: Wine's sound
    # drivers stay unloaded rather than print the system's complaints, and
    # the programs play silently.
    if [ ! -d /dev/snd ]; then
        WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winealsa.drv,winepulse.drv="
    fi
    mkdir -p "$WINEPREFIX"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/.initialised" ]; then
            wineboot -i </dev/null >/dev/null 2>&1 9>&-
            # No window manager runs under Xvfb: windows that wait for one
            # to manage them cost seconds each time they are shown.
            wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1 9>&-
            touch "$WINEPREFIX/.initialised"
        fi
        wineserver -p </dev/null >/dev/null 2>&1 9>&- || true
    ) 9>"$WINEPREFIX.lock"
}
