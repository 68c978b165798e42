#!/usr/bin/env bash
# Wake-ups of the idle window with 10 reminders set against none, in turn on a
# real X server (Xvfb): each run settles for SETTLE seconds, then the program's
# voluntary context switches (all threads) are counted over SECONDS. The
# reminders are days ahead, so the one timer to the next of them waits
# throughout; none is polled.
#
#   bench/events/idle.sh [BUILD_DIR] [SECONDS] [ROUNDS] [SETTLE]
#
# BUILD_DIR defaults to build-test; SECONDS to 30, ROUNDS to 3, SETTLE to 8.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../../build-test}" && pwd)
seconds=${2:-30}
rounds=${3:-3}
settle=${4:-8}
source "$here/../../scripts/xserver.sh"
work=$(mktemp -d)
cleanup() {
    [[ -n ${program:-} ]] && kill "$program" 2>/dev/null || true
    stop_xserver
    rm -rf "$work"
}
trap cleanup EXIT
start_xserver "$work" || exit 1
xdotool mousemove 1279 1023

# Ten events with reminders, the first of them a week away.
{
    printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Zelvo//benchmark//EN\r\n'
    for i in $(seq 10); do
        day=$(date -d "+$((6 + i)) days" +%Y%m%d)
        printf 'BEGIN:VEVENT\r\nUID:idle-%s\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Event %s\r\n' "$i" "$i"
        printf 'DTSTART:%sT0900%02d\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Event\r\n' "$day" "$i"
        printf 'TRIGGER:-PT30M\r\nEND:VALARM\r\nEND:VEVENT\r\n'
    done
    printf 'END:VCALENDAR\r\n'
} >"$work/ten.ics"
printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Zelvo//benchmark//EN\r\nEND:VCALENDAR\r\n' >"$work/none.ics"

switches() { # all threads' voluntary context switches
    cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'
}
measure() { # events file -> switches over the idle time
    mkdir -p "$work/home"
    HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data ZELVO_EVENTS_FILE=$1 \
        QT_QPA_PLATFORM=xcb "$build/Calendar" >"$work/out" 2>&1 &
    program=$!
    sleep "$settle"
    kill -0 "$program" 2>/dev/null || { cat "$work/out" >&2; return 1; }
    local before after
    before=$(switches "$program")
    sleep "$seconds"
    after=$(switches "$program")
    kill "$program"
    wait "$program" 2>/dev/null || true
    program=""
    echo $((after - before))
}

ten=() none=()
for _ in $(seq "$rounds"); do
    ten+=("$(measure "$work/ten.ics")")
    none+=("$(measure "$work/none.ics")")
done
echo "voluntary context switches over $seconds s idle, each round: 10 reminders ${ten[*]}; none ${none[*]}"
