#!/usr/bin/env bash
# Build and test Tuq (engine) and Quelto (program).
#   ./build.sh test   install what is missing, build release + ASan/UBSan + TSan, run every test
#   ./build.sh lib    install what is missing, build the release engine library (build/release/engine/libtuq.so)
#   ./build.sh bench  build the release benchmarks and run them
#   ./build.sh run    install what is missing, build the release program and start it (arguments go to it)
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$PWD
JOBS=$(nproc)

PACKAGES=(cmake g++ ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev libboost-dev libexpat1-dev libpugixml-dev
  # the program: Qt 6 widgets, sound and printing; a CJK font; the generators of our sounds
  qt6-base-dev qt6-multimedia-dev qt6-translations-l10n libgl-dev fonts-noto-cjk espeak-ng sox libsox-fmt-all)
# only for the tests: a display server and xprop to read window titles back from it, a window manager for the
# tests that need one (they start it on a display of their own), a sound server, PDF pages as images, other Go
# programs that read our records, xz for the record corpus, a locale that writes decimals with a comma, a strict
# XML parser (xmllint) for our qgf files
TEST_PACKAGES=(xvfb xauth x11-utils openbox pulseaudio poppler-utils gnugo sgf2dg xz-utils locales libxml2-utils)

install_packages() { # extra package names...
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

configure_build() { # dir, [--target T1,T2], extra cmake args...
  local dir=$1 start=$SECONDS; shift
  local target=()
  if [ "${1:-}" = "--target" ]; then IFS=, read -ra target <<< "$2"; target=(--target "${target[@]}"); shift 2; fi
  cmake -S "$ROOT" -B "$ROOT/build/$dir" -G Ninja "$@" >/dev/null
  cmake --build "$ROOT/build/$dir" -j "$JOBS" "${target[@]}"
  echo "=== build $dir: $((SECONDS - start)) s"
}

# A build beside the tests, at the lowest priority: it takes the processor time the tests leave idle (they
# wait on the display, the sound server, pipes, timers and programs they start) and yields it whenever they
# want it. In a process group of its own, to be stopped as a whole; its output is shown when it is waited for.
start_background_build() { # dir, configure_build arguments...
  BACKGROUND_DIR=$1
  set -m
  ( renice -n 19 -p "$BASHPID" >/dev/null; configure_build "$@" ) </dev/null >"$ROOT/build/$BACKGROUND_DIR.log" 2>&1 &
  BACKGROUND_PID=$!
  set +m
}

finish_background_build() {
  local status=0
  wait "$BACKGROUND_PID" || status=$?
  BACKGROUND_PID=
  cat "$ROOT/build/$BACKGROUND_DIR.log"
  return "$status"
}

stop_background_build() {
  [ -n "${BACKGROUND_PID:-}" ] && kill -- "-$BACKGROUND_PID" 2>/dev/null
  return 0
}

# GUI tests draw offscreen; the few that need a real window use this X server.
start_display() {
  if [ -z "${DISPLAY:-}" ]; then
    # The server takes the first free display number and writes it down once it takes connections.
    # -noreset: the server would otherwise reset whenever its last client leaves, between two tests,
    # and refuse the next one for a moment.
    local number_file
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 600); do [ -s "$number_file" ] || ! kill -0 "$XVFB_PID" 2>/dev/null && break; sleep 0.1; done
    if [ -s "$number_file" ]; then
      export DISPLAY=:$(head -n 1 "$number_file")
    else
      echo "The X server did not start; the tests that need a display skip." >&2
    fi
    rm -f "$number_file"
  fi
}

# The sound tests play through a PulseAudio null sink when no sound server is running here.
start_sound_server() {
  command -v pulseaudio >/dev/null || return 0
  pulseaudio --check 2>/dev/null && return 0
  export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
  pulseaudio --daemonize=yes --exit-idle-time=-1 -n --load=module-null-sink --load=module-native-protocol-unix \
    --log-target=file:"$XDG_RUNTIME_DIR/pulseaudio.log" >/dev/null 2>&1 && SOUND_SERVER_STARTED=1 || true
}

# The record tests also run under a locale with a decimal comma; generated once, kept in locale.gen.
generate_test_locale() {
  grep -qx 'de_DE.utf8' <<< "$(locale -a 2>/dev/null)" && return 0
  sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)$/\1/' /etc/locale.gen
  grep -qx 'de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null
}

stop_servers() {
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
  [ -n "${SOUND_SERVER_STARTED:-}" ] && pulseaudio --kill 2>/dev/null
  return 0
}

run_tests() { # dir, extra ctest args...
  local dir=$1 start=$SECONDS; shift
  echo "=== tests: $dir"
  (cd "$ROOT/build/$dir" && ctest --output-on-failure -j "$JOBS" --timeout 600 "$@")
  echo "=== tests $dir: $((SECONDS - start)) s"
}

case "${1:-test}" in
  test)
    install_packages "${TEST_PACKAGES[@]}"
    generate_test_locale
    trap 'stop_background_build; stop_servers' EXIT
    start_display
    start_sound_server
    export QUELTO_ARTIFACT_DIR="$ROOT/build/artifacts"
    mkdir -p "$QUELTO_ARTIFACT_DIR"
    # Each sanitizer tree builds beside what comes before its tests: the ASan/UBSan tree beside the release
    # build and tests, the TSan tree beside the ASan/UBSan tests. The wave files come from the release tree:
    # the same sources make the same sounds. -O1 -g1 (line tables, enough for the sanitizers' reports)
    # compiles in about two thirds of the time of -O2 -g. The sanitizer trees run the cases the release run
    # found quick several to a process (tests/TestBatches.cmake), the longest first.
    times=$ROOT/build/release/Testing/Temporary/CTestCostData.txt
    start_background_build asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTUQ_SANITIZE=address \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DQUELTO_WAVES_FROM="$ROOT/build/release/bin/Wav" \
      -DTUQ_TEST_TIMES_FROM="$times"
    configure_build release -DCMAKE_BUILD_TYPE=Release
    run_tests release
    finish_background_build
    # Thread code (search, threads, exports) runs again under ThreadSanitizer.
    start_background_build tsan --target test_search,test_learning,tuq_gtp,test_engineturn -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTUQ_SANITIZE=thread -DTUQ_TEST_TIMES_FROM="$times"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions=$ROOT/tests/sanitizer/lsan.supp UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      run_tests asan
    finish_background_build
    # With the search and learning suites, the program's computer turn (its document polling and stopping
    # the engine's searches).
    TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 run_tests tsan -L '^(search|learning|client/engineturn)$'
    ;;
  lib)
    install_packages
    configure_build release -DCMAKE_BUILD_TYPE=Release
    echo "Engine library: $ROOT/build/release/engine/libtuq.so"
    ;;
  bench)
    install_packages
    configure_build release -DCMAKE_BUILD_TYPE=Release
    "$ROOT/build/release/bench/tuq_bench" "${@:2}"
    ;;
  run)
    install_packages
    configure_build release --target quelto,quelto_waves -DCMAKE_BUILD_TYPE=Release
    exec "$ROOT/build/release/bin/quelto" "${@:2}"
    ;;
  *)
    echo "usage: $0 [test|lib|bench|run]" >&2
    exit 2
    ;;
esac
