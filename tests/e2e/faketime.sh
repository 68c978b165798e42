# Sourced by the end-to-end tests that set the program's clock with
# libfaketime. faketime_preload PROGRAM sets $preload, the LD_PRELOAD for it:
# libfaketime, after AddressSanitizer's runtime when the program was built
# with it (that runtime wants to be loaded first). Fails the test when
# libfaketime is missing.
faketime_preload() {
  local faketime asan
  faketime=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n 1)
  [ -n "$faketime" ] || { echo "FAIL: libfaketime is missing (apt-get install faketime)"; exit 1; }
  preload=$faketime
  asan=$(ldd "$1" | awk '/libasan/ { print $3; exit }')
  [ -z "$asan" ] || preload="$asan:$faketime"
}
