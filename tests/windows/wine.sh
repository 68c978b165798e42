# Sourced by the Windows tests: the Windows build's cache, the program built
# from this tree and installed into a Wine prefix by the windows_install test,
# and helpers to run it. Each test skips (status 77, with the reason) where the
# Windows build's cache is not on this machine. Expects $state, the folder the
# Windows tests share.
cache=${XDG_CACHE_HOME:-$HOME/.cache}/zelvo-windows
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }
[ -f "$cache/current" ] ||
  skip "the Windows build's cache ($cache) is not on this machine; packaging/windows/build makes it (long the first time)"

export WINEPREFIX=$state/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
# Wine's own dialogs about missing Mono or Gecko would wait for a click.
export WINE=${WINE:-wine}
user=$(id -un) # Wine names the Windows user after the Unix one
install_dir=$WINEPREFIX/drive_c/users/$user/AppData/Local/Programs/"Zelvo Calendar"
start_menu=$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/"Start Menu"/Programs
exe=$install_dir/Calendar.exe

needs_install() {
  [ -f "$state/installed" ] || fail "the program is not installed: the windows_install test did not pass"
}
# A Windows path for a path here (Wine maps / to Z:).
winpath() { printf 'Z:%s' "${1//\//\\}"; }
# The program run the Windows way, all processes waited for.
calendar() { "$WINE" "$exe" "$@"; }
reg_query() { "$WINE" reg query "$@" 2>/dev/null | tr -d '\r'; }
# at_clock WHEN COMMAND...: the command with its clock starting at WHEN (local
# time), libfaketime preloaded as it is. The faketime command names its
# semaphore after its process number and refuses to start ("sem_open: File
# exists") where a killed run left one of that number behind.
# ld.so reads $LIB as the library folder of each process's own kind, as the
# faketime command has it, so that no process of Wine's is handed the wrong one.
at_clock() {
  local when=$1
  shift
  ls /usr/lib/*/faketime/libfaketime.so.1 >/dev/null 2>&1 || fail "libfaketime is missing (apt-get install faketime)"
  LD_PRELOAD='/usr/$LIB/faketime/libfaketime.so.1' FAKETIME="@$when" "$@"
}

# The first visible window whose name matches the pattern, within 30 s.
window_named() {
  local w=""
  for _ in $(seq 150); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.2
  done
  return 1
}

# A private X server, as the Linux end-to-end tests use.
start_x() {
  source "$(dirname "${BASH_SOURCE[0]}")/../e2e/xserver.sh"
}
