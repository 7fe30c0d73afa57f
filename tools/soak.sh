#!/usr/bin/env bash
# A long run of the engine against its peers, for before a release; not part
# of CI. It plays matches over xboard and UCI in many variants, some of them
# with the engine built with AddressSanitizer and UBSan, and then starts a
# thousand new games and variant changes in one process and compares its
# resident memory before and after.
#
#   tools/soak.sh [SCALE]        # SCALE x the games of the table below (default 1)
#
# Environment: SOAK_JOBS matches side by side (default 6), SOAK_TC the time
# control of the fast matches (default 40/4), SOAK_OUT the folder for logs
# and games (default build/soak), SOAK_GAMES_ONLY=1 / SOAK_MEMORY_ONLY=1 to
# run one half, SOAK_REPORT_ONLY=1 to summarise the games of an earlier run. Needs build/korvatii (make build) and, for the sanitized
# matches, build-asan/korvatii (made here when missing); the peers come from
# Debian (fairymax, fairy-stockfish), and fairy-stockfish referees every
# move where it knows the variant. Exits non-zero when the engine crashed,
# moved illegally, claimed falsely, lost on time, sent a malformed move,
# refused a legal move, or a sanitizer spoke, or when its memory grew.
set -uo pipefail
cd "$(dirname "$0")/.."

scale=${1:-1}
jobs=${SOAK_JOBS:-6}
tc=${SOAK_TC:-40/4}
out=${SOAK_OUT:-build/soak}
# The match runner: $SOAK_MATCH, else the copy CI uses (it reads the
# engine's O-O and O-O-O as the king's move, as a GUI does).
match=${SOAK_MATCH:-.ci/xboard-match.py}

# One match a row: name, the engine's protocol (xb or uci), xboard variant
# name, opponent, games, build (build or build-asan), time control ("-" for
# SOAK_TC); games end in a draw after 300 plies. The sanitized engine runs
# a few times slower and gets more time.
matches=(
  "normal-fmax       xb  normal           fairymax              40 build      -"
  "capablanca-fmax   xb  capablanca       fairymax              30 build      -"
  "gothic-fmax       xb  gothic           fairymax              20 build      -"
  "knightmate-fmax   xb  knightmate       fairymax              20 build      -"
  "makruk-fmax       xb  makruk           fairymax              20 build      -"
  "asean-fmax        xb  asean            fairymax              20 build      -"
  "spartan-fmax      xb  spartan          fairymax              20 build      -"
  "seirawan-fmax     xb  seirawan         fairymax              20 build      -"
  "berolina-fmax     xb  berolina         fairymax              20 build      -"
  "koth-fmax         xb  king-of-the-hill fairymax              20 build      -"
  "shatranj-shamax   xb  shatranj         shamax                20 build      -"
  "xiangqi-maxqi     xb  xiangqi          maxqi                 30 build      -"
  "crazyhouse-fsf    xb  crazyhouse       xb:fairy-stockfish    20 build      -"
  "shogi-fsf         xb  shogi            xb:fairy-stockfish    20 build      -"
  "minishogi-fsf     xb  minishogi        xb:fairy-stockfish    20 build      -"
  "grand-fsf         xb  grand            xb:fairy-stockfish    10 build      -"
  "uci-normal-fmax   uci normal           fairymax              30 build      -"
  "uci-capa-fmax     uci capablanca       fairymax              20 build      -"
  "uci-makruk-fmax   uci makruk           fairymax              20 build      -"
  "uci-crazyhouse    uci crazyhouse       uci:fairy-stockfish   20 build      -"
  "uci-shogi         uci shogi            uci:fairy-stockfish   10 build      -"
  "uci-xiangqi-maxqi uci xiangqi          maxqi                 10 build      -"
  "asan-normal       xb  normal           fairymax              10 build-asan 40/20"
  "asan-xiangqi      xb  xiangqi          maxqi                 10 build-asan 40/20"
  "asan-crazyhouse   xb  crazyhouse       xb:fairy-stockfish    10 build-asan 40/20"
  "asan-uci-capa     uci capablanca       fairymax              10 build-asan 40/20"
)

mkdir -p "$out"
status=0

build_asan() {
  [ -x build-asan/korvatii ] && return
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVAT_SANITIZE=ON >/dev/null &&
    cmake --build build-asan --target korvatii -j 4 >/dev/null
}

# Plays one row of the table; its output lands in OUT/NAME.txt, the match
# log in OUT/NAME.log, the games in OUT/NAME.pgn and sanitizer reports in
# OUT/NAME.asan.PID.
play() {
  local name=$1 proto=$2 variant=$3 peer=$4 games=$5 build=$6 time=$7
  [ "$time" = - ] && time=$tc
  local engine="$build/korvatii -xboard"
  [ "$proto" = uci ] && engine="uci:$build/korvatii -uci"
  ASAN_OPTIONS="log_path=$PWD/$out/$name.asan:detect_leaks=1" \
  UBSAN_OPTIONS="log_path=$PWD/$out/$name.asan:print_stacktrace=1" \
    python3 "$match" -n $((games * scale)) -v "$variant" --tc "$time" --max-plies 300 \
      --margin 1 --log "$out/$name.log" --pgn "$out/$name.pgn" "$engine" "$peer" \
      >"$out/$name.txt" 2>&1
}

# The faults of the engine in one match's output, one line each.
faults() {
  grep -E '^game [0-9]+: .*\{(Korvat II[^{]* (forfeits|crashed|sent malformed move [^(]|rejected legal)|illegal move .* by Korvat II|false claim by Korvat II)' "$1"
  grep -E '^(engine|UCI engine) .*korvatii|referee died|Traceback' "$1"
}

# UCI has no result claims: a game the engine holds to be over by its own
# rules (a draw by insufficient material the referee does not judge, say)
# ends in "bestmove (none)", which the runner takes for a malformed move.
# They are listed to be looked at, not counted as faults.
uci_game_ends() {
  grep -E '^game [0-9]+: .*\{Korvat II[^{]* sent malformed move \(none\)' "$1"
}

play_games() {
  rm -f "$out"/*.asan.*
  [[ " ${matches[*]} " == *build-asan* ]] && build_asan
  local row
  for row in "${matches[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
    # shellcheck disable=SC2086
    play $row &
  done
  wait
}

report_games() {
  local row total=0 bad=0 name file count found
  printf '%-18s %6s %s\n' match games score
  for row in "${matches[@]}"; do
    name=${row%% *}
    file="$out/$name.txt"
    count=$(grep -c '^game ' "$file")
    total=$((total + count))
    printf '%-18s %6d %s\n' "$name" "$count" "$(grep '^Score' "$file" | cut -d' ' -f2)"
    uci_game_ends "$file" | sed "s/^/  $name (game over by the engine's rules): /"
    found=$(faults "$file")
    if [ -n "$found" ]; then
      echo "$found" | sed "s/^/  $name: /"
      bad=$((bad + $(echo "$found" | wc -l)))
    fi
  done
  for file in "$out"/*.asan.*; do
    [ -e "$file" ] || continue
    echo "sanitizer report: $file"
    head -20 "$file"
    bad=$((bad + 1))
  done
  echo "games: $total, engine faults: $bad"
  [ "$bad" -eq 0 ] || status=1
}

run_memory() {
  python3 tools/soak_memory.py build/korvatii 1000 | tee "$out/memory.txt"
  [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
}

if [ -z "${SOAK_MEMORY_ONLY:-}" ]; then
  [ -n "${SOAK_REPORT_ONLY:-}" ] || play_games
  report_games
fi
[ -n "${SOAK_GAMES_ONLY:-}${SOAK_REPORT_ONLY:-}" ] || run_memory
exit $status
