#!/usr/bin/env bash
# One calendar per user, with another local account trying to stop it from
# opening: the other account plants a lock naming a live process of its own
# and a socket that answers every ring, where a start would look for them. A
# start that trusted them would end with status 0 and no window. Each case
# must open its window; where a private folder of the user's is left, a
# second start still comes back to the first.
#   unset          XDG_RUNTIME_DIR unset; the other account holds the shared
#                  temporary folder's names (and Qt's runtime-USER there)
#   other owner    XDG_RUNTIME_DIR is the other account's folder
#   open to all    XDG_RUNTIME_DIR is the user's, mode 0777
#   too long       XDG_RUNTIME_DIR too long for a socket's path
#   foreign cache  no runtime folder, and the cache's folder is the other account's
#   foreign files  the user's own private folder holds the other account's lock and socket
# Needs root, to make and act as the other account (useradd, setpriv).
set -euo pipefail
calendar=$1
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: acting as a second local account needs root (useradd, setpriv)"
  exit 77
fi
source "$(dirname "${BASH_SOURCE[0]}")/xserver.sh"
callers=$(dirname "$(realpath "${BASH_SOURCE[0]}")")/e2e_single_instance_callers.py
other=zelvo-other
# Made for this run and removed after it: the test leaves the machine's accounts as they were.
made_account=no
if ! id -u "$other" >/dev/null 2>&1; then
  useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$other"
  made_account=yes
fi
remove_account() { [ "$made_account" = no ] || userdel "$other" 2>/dev/null || true; }
trap 'cleanup; remove_account' EXIT
# An array, not a function: a process started in the background is then the
# command itself, as the planted lock names it, not a shell around it.
as_other=(setpriv --reuid="$other" --regid="$other" --clear-groups)
# The other account may pass through the work folder to the shared one.
chmod 711 "$work"
shared=$work/shared
mkdir -m 1777 "$shared"
export TMPDIR=$shared XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache TZ=UTC
start_openbox "$work"

# The names a start derives from its folder and display.
hash_for() { printf '%s|%s|%s' "$1" "$DISPLAY" "${WAYLAND_DISPLAY:-}" | sha256sum | cut -c1-16; }
planted=()
# What QLockFile writes: the process, its name, the host, the machine and the boot.
lock_text() {
  printf '%s\nsleep\n%s\n%s\n%s\n' "$1" "$(hostname)" "$(cat /etc/machine-id 2>/dev/null || true)" \
    "$(cat /proc/sys/kernel/random/boot_id)"
}
# plant LOCK SOCKET: the other account's lock, naming a live process of its
# own, and its socket answering every ring. Made by the other account where it
# can write, else made by it in the shared folder and moved into place.
plant() {
  local lock=$1 socket=$2 sleeper answerer staged
  rm -f "$lock" "$socket" # a start's own, left by the case before
  "${as_other[@]}" sleep 600 &
  sleeper=$!
  planted+=("$sleeper")
  if "${as_other[@]}" test -w "$(dirname "$lock")"; then
    lock_text "$sleeper" | "${as_other[@]}" tee "$lock" >/dev/null
  else
    lock_text "$sleeper" >"$lock"
    chown "$other:" "$lock"
  fi
  staged=$socket
  "${as_other[@]}" test -w "$(dirname "$socket")" || staged=$shared/planted-$RANDOM.socket
  "${as_other[@]}" /usr/bin/python3 "$callers" answer "$staged" >"$work/answer.out" 2>&1 &
  answerer=$!
  planted+=("$answerer")
  for _ in $(seq 50); do [ -S "$staged" ] && break; sleep 0.1; done
  [ -S "$staged" ] || fail "the other account could not listen on $staged: $(cat "$work/answer.out")"
  [ "$staged" = "$socket" ] || mv "$staged" "$socket"
}
clear_planted() {
  [ ${#planted[@]} -eq 0 ] || { kill "${planted[@]}" 2>/dev/null || true; wait "${planted[@]}" 2>/dev/null || true; }
  planted=()
}
trap 'clear_planted; cleanup; remove_account' EXIT

# run_case NAME SAYS ONE_COPY ENV...: a start under ENV must show its window and
# say SAYS on stderr (when not empty); with ONE_COPY=yes a second start then
# comes back to it with status 0 and no window of its own.
run_case() {
  local name=$1 says=$2 one_copy=$3
  shift 3
  env "$@" "$calendar" >"$work/app.log" 2>&1 &
  app=$!
  local main="" code
  for _ in $(seq 300); do
    main=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n 1) && [ -n "$main" ] && break
    if ! kill -0 "$app" 2>/dev/null; then
      code=0
      wait "$app" || code=$?
      fail "$name: the start ended with status $code and no window: the other account's doorbell was trusted"
    fi
    sleep 0.1
  done
  [ -n "$main" ] || fail "$name: no window after 30 s"
  if [ -n "$says" ]; then grep -q -- "$says" "$work/app.log" || fail "$name: the start did not say \"$says\""; fi
  if [ "$one_copy" = yes ]; then
    code=0
    env "$@" timeout 20 "$calendar" >"$work/second.log" 2>&1 || code=$?
    [ "$code" -eq 0 ] || fail "$name: a second start ended with status $code: $(cat "$work/second.log")"
    [ "$(xdotool search --onlyvisible --class Calendar 2>/dev/null | wc -l)" -eq 1 ] ||
      fail "$name: a second start opened a window of its own: $(cat "$work/second.log")"
  fi
  kill "$app"
  wait "$app" 2>/dev/null || true
  clear_planted
  echo "$name: a window of its own$([ "$one_copy" = yes ] && echo ", and a second start came back to it")"
}

# Qt's runtime folder in the shared temporary folder, taken by the other
# account first, sends Qt itself to the temporary folder.
"${as_other[@]}" mkdir -m 700 "$shared/runtime-$(id -un)"
plant "$shared/zelvo-calendar-$(hash_for "$shared").lock" "$shared/zelvo-calendar-$(hash_for "$shared")"
run_case "unset" "" yes -u XDG_RUNTIME_DIR

mkdir -m 700 "$work/xdg-other" && chown "$other:" "$work/xdg-other"
folder=$work/xdg-other
plant "$folder/zelvo-calendar-$(hash_for "$folder").lock" "$folder/zelvo-calendar-$(hash_for "$folder").socket"
plant "$shared/zelvo-calendar-$(hash_for "$shared").lock" "$shared/zelvo-calendar-$(hash_for "$shared")"
run_case "other owner" "" yes XDG_RUNTIME_DIR="$folder"

folder=$work/xdg-open
mkdir -m 777 "$folder"
chmod 777 "$folder"
plant "$folder/zelvo-calendar-$(hash_for "$folder").lock" "$folder/zelvo-calendar-$(hash_for "$folder").socket"
plant "$shared/zelvo-calendar-$(hash_for "$shared").lock" "$shared/zelvo-calendar-$(hash_for "$shared")"
run_case "open to all" "" yes XDG_RUNTIME_DIR="$folder"

folder=$work/a-runtime-folder-whose-path-leaves-no-room-for-the-socket-s-name-in-it
mkdir -m 700 "$folder"
run_case "too long" "" yes XDG_RUNTIME_DIR="$folder"

"${as_other[@]}" mkdir -m 777 "$shared/zelvo-calendar"
plant "$shared/zelvo-calendar/zelvo-calendar-$(hash_for "$shared/zelvo-calendar").lock" \
  "$shared/zelvo-calendar/zelvo-calendar-$(hash_for "$shared/zelvo-calendar").socket"
plant "$shared/zelvo-calendar-$(hash_for "$shared").lock" "$shared/zelvo-calendar-$(hash_for "$shared")"
run_case "foreign cache" "does not look for a running copy" no -u XDG_RUNTIME_DIR XDG_CACHE_HOME="$shared"

folder=$work/xdg-private
mkdir -m 700 "$folder"
plant "$folder/zelvo-calendar-$(hash_for "$folder").lock" "$folder/zelvo-calendar-$(hash_for "$folder").socket"
run_case "foreign files" "not trusted" no XDG_RUNTIME_DIR="$folder"
echo "6 passed, 0 failed"
