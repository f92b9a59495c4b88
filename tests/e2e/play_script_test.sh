#!/usr/bin/env bash
# scripts/play and scripts/setup in a copy of the scripts folder, with cmake, dpkg-query, sudo,
# apt-get, id and nproc stood in by small programs that record their calls: what a start runs,
# where the build's output goes and what reaches the host.
#   play_script_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

mkdir -p "$work/tree/scripts" "$work/bin"
cp "$source_dir/scripts/play" "$source_dir/scripts/setup" "$work/tree/scripts/"
calls=$work/calls

stub() {
  printf '#!/usr/bin/env bash\n%s\n' "$2" >"$work/bin/$1"
  chmod +x "$work/bin/$1"
}
stub nproc 'echo 7'
stub id 'echo 1000'
stub sudo 'echo "sudo $*" >>'"$calls"'; "$@"'
stub apt-get 'echo "apt-get $*" >>'"$calls"'; echo "apt-get: unpacking"'
# Every package is installed but those named in FAKE_MISSING.
stub dpkg-query 'for p in "${@:3}"; do [[ " ${FAKE_MISSING:-} " == *" $p "* ]] || echo "$p install ok installed"; done'
stub cmake '
echo "cmake $*" >>'"$calls"'
if [ "$1" = "--preset" ]; then
  mkdir -p build/release && : >build/release/CMakeCache.txt
  echo "-- Configuring done"
  exit 0
fi
echo "[1/2] Building CXX object host/main.cpp.o"
echo "warning: a build warning" >&2
if [ -n "${FAKE_BUILD_FAILS:-}" ]; then echo "host/main.cpp:1: error: it broke"; exit 5; fi
mkdir -p build/release/host
printf "#!/usr/bin/env bash\necho \"host: started \$*\" >&2\nwhile read -r line; do echo \"host: \$line\"; done\n" >build/release/host/kiv_host
chmod +x build/release/host/kiv_host'

play() {
  : >"$calls"
  (cd "$work" && PATH="$work/bin:$PATH" "$@" tree/scripts/play --frames 3 <<<"tap nextButton" \
    >"$work/out" 2>"$work/err")
  echo $? >"$work/status"
}
status() { cat "$work/status"; }
called() { grep -q -- "$1" "$calls"; }

# A first start configures, builds with every core and hands the host its arguments and input;
# nothing is installed when nothing is missing.
play env
[ "$(status)" = 0 ] || fail "first start: status $(status)"
called "cmake --preset release" || fail "first start did not configure"
called "cmake --build --preset release -j 7 --target kiv_host" || fail "first start: build call"
called sudo && fail "first start called sudo with nothing missing"
grep -qx "host: tap nextButton" "$work/out" || fail "first start: the host did not get its input"
grep -qx "host: started --frames 3" "$work/err" || fail "first start: the host did not get its arguments"
grep -q "Building CXX" "$work/tree/build/play.log" || fail "the build's output is not in build/play.log"
grep -q "a build warning" "$work/tree/build/play.log" || fail "the build's errors are not in build/play.log"

# A second start neither configures nor writes anything of the build to standard error.
play env
[ "$(status)" = 0 ] || fail "second start: status $(status)"
called "cmake --preset" && fail "second start configured again"
[ "$(cat "$work/err")" = "host: started --frames 3" ] || fail "second start's stderr: $(cat "$work/err")"
grep -q "Building CXX" "$work/out" && fail "the build's output reached standard output"

# JOBS caps the build; a JOBS that is not a count stops before anything runs.
play env JOBS=2
called "cmake --build --preset release -j 2 " || fail "JOBS=2 did not cap the build"
play env JOBS=lots
[ "$(status)" = 2 ] || fail "JOBS=lots: status $(status)"
[ -s "$calls" ] && fail "JOBS=lots still ran $(cat "$calls")"

# A missing package is installed, through sudo, with apt-get's output in the log.
play env FAKE_MISSING="valgrind"
called "sudo apt-get install -y -qq --no-install-recommends valgrind" || fail "the missing package was not installed"
grep -q "apt-get: unpacking" "$work/tree/build/play.log" || fail "apt-get's output is not in the log"
grep -q "apt-get: unpacking" "$work/err" && fail "apt-get's output reached standard error"

# A failed build shows the log's end and stops without starting the host.
play env FAKE_BUILD_FAILS=1
[ "$(status)" = 5 ] || fail "failed build: status $(status)"
grep -q "error: it broke" "$work/err" || fail "failed build: the log's end is not on standard error"
grep -q "host: started" "$work/err" && fail "failed build: the host was started"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "scripts/play: every check passed"
