#!/usr/bin/env bash
# Every file the program writes from the command line (--pdf, --ics,
# --screenshot and the settings repaired at start), cut short by a file size
# limit ("limit") or by a small disk that fills ("disk", a tmpfs: root only,
# else skipped with status 77). Each run must end with a status other than 0
# and one message naming the file and the reason; the file that was there keeps
# its bytes and nothing is left beside it. With room, the same run succeeds.
# The faults are set just short of each file's size, so that only its last
# block fails to fit: the block a buffered file writes when it is closed.
set -uo pipefail
calendar=$1
mode=$2

work=$(mktemp -d)
disk=$work/disk
mkdir -p "$disk" "$work/scratch" "$work/runtime"
chmod 700 "$work/runtime"
cleanup() {
  mountpoint -q "$disk" && umount "$disk"
  rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_RUNTIME_DIR=$work/runtime
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 TZ=UTC

if [ "$mode" = disk ] && ! mount -t tmpfs -o size=1m zelvo-test "$disk" 2>"$work/mount.err"; then
  echo "SKIP: a tmpfs cannot be mounted here: $(cat "$work/mount.err")"
  exit 77
fi

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
listing() { find "$1" -mindepth 1 -maxdepth 1 ! -name .filler -printf '%f\n' | sort; }

# Leaves `room` bytes free on the disk.
fill() {
  rm -f "$disk/.filler"
  local avail
  avail=$(df -B1 --output=avail "$disk" | tail -n 1)
  head -c $((avail - $1)) /dev/zero >"$disk/.filler"
  [ "$(df -B1 --output=avail "$disk" | tail -n 1)" -eq "$1" ] || fail "the disk could not be filled to $1 bytes free"
}

# run SIZE-OF-FILE COMMAND...: runs the program under the fault that leaves
# no room for the file's last block.
run_short() {
  local size=$1
  shift
  if [ "$mode" = limit ]; then
    (trap '' XFSZ; ulimit -f $(((size - 1) / 1024)); exec "$calendar" "$@") >"$work/out" 2>"$work/err"
  else
    fill $(((size - 1) / 4096 * 4096))
    "$calendar" "$@" >"$work/out" 2>"$work/err"
  fi
}

# check NAME TARGET SIZE SAYS ARGS...: TARGET holds an older file; ARGS are the
# program's arguments; SIZE the size the file has when written whole.
check() {
  local name=$1 target=$2 size=$3 says=$4
  shift 4
  local folder before old
  folder=$(dirname "$target")
  before=$(listing "$folder")
  old=$work/old
  cp "$target" "$old"
  run_short "$size" "$@"
  local status=$?
  local why
  why=$(cat "$work/err")
  [ "$status" -ne 0 ] || fail "$name: status 0 under the fault"
  { grep -qF "$target" "$work/err" && grep -q "[Cc]ould not" "$work/err"; } ||
    fail "$name: the message does not name the file: $why"
  grep -q "$says" "$work/err" || fail "$name: the message does not say \"$says\": $why"
  cmp -s "$target" "$old" || fail "$name: the file that was there changed ($(stat -c %s "$target") bytes)"
  [ "$(listing "$folder")" = "$before" ] || fail "$name: files were left: $(listing "$folder" | tr '\n' ' ')"
  echo "$name: status $status, $why"

  # With room, the same run replaces the file.
  rm -f "$disk/.filler"
  "$calendar" "$@" >"$work/out" 2>"$work/err" || fail "$name: with room: status $? $(head -n 1 "$work/err")"
  cmp -s "$target" "$old" && fail "$name: with room the file was not replaced"
  cp "$old" "$target"
}

# Runs the program with room, to learn the size of the file written whole.
size_of() {
  "$calendar" "$@" >/dev/null 2>&1 || fail "with room: $calendar $*"
}
reason=$([ "$mode" = limit ] && echo "larger than the system allows" || echo "the disk is full")

for job in "month.pdf --pdf=%s --month=1447-09" "year.ics --ics=%s --from=1447 --to=1447" \
  "years.ics --ics=%s --from=1400 --to=1500" "window.png --screenshot=%s"; do
  read -r name arg rest <<<"$job"
  # shellcheck disable=SC2086
  size_of "${arg//%s/$work/scratch/$name}" $rest
  size=$(stat -c %s "$work/scratch/$name")
  printf 'an older %s, %s bytes long\n' "$name" "$size" >"$disk/$name"
  # shellcheck disable=SC2086
  check "$name" "$disk/$name" "$size" "$reason" "${arg//%s/$disk/$name}" $rest
done

# The settings repaired at start, here by --convert: a day shift that cannot
# be read, beside settings that make the file a few KB. The copy of the file
# as it was is there from an earlier start, so that only the settings are written.
export XDG_CONFIG_HOME=$disk/config
conf=$XDG_CONFIG_HOME/Zelvo/"Zelvo Calendar.conf"
mkdir -p "$(dirname "$conf")"
{
  printf '[hijri]\nmethod=civil\nshift=7\ncorrections=1447-09 2026-02-19\n[observances]\n'
  for i in $(seq 100); do printf 'an-observance-of-a-later-version-%s=true\n' "$i"; done
} >"$conf"
cp "$conf" "$conf.unreadable-20260101-000000"
mkdir -p "$work/scratch/config/Zelvo"
cp "$conf" "$work/scratch/config/Zelvo/Zelvo Calendar.conf"
XDG_CONFIG_HOME=$work/scratch/config size_of --convert=2025-03-01
size=$(stat -c %s "$work/scratch/config/Zelvo/Zelvo Calendar.conf")
[ "$size" -gt 4096 ] || fail "the repaired settings are only $size bytes"
settings_says=$([ "$mode" = limit ] && echo "did not read back whole" || echo "the disk is full")
check "settings" "$conf" "$size" "$settings_says" --convert=2025-03-01

[ "$failures" -eq 0 ] || exit 1
echo "all writers keep the old file under the fault ($mode)"
