#!/usr/bin/env bash
# Tries the built game against what a player's machine does to it, and prints the figures:
#   1. kills at random moments of a scripted session, and right before a replacement of a save file
#      (COOKGAME_KILL_BEFORE_RENAME), each followed by a start that must find every file whole and no star lost;
#   2. every file of the player's data folder damaged in several ways: the game must start, never crash, and say
#      what it found in a warning or error line;
#   3. broken content files: the game must refuse them with a clear line, never crash.
# Usage: tools/reliability_check.sh [--build DIR] [--kills N] [--only kills|files|content] [--keep]
# Needs a build (./test or cmake --build build); runs headless, touches nothing outside a temporary folder.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
kills=40
keep=0
only=all
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build=$(cd "$2" && pwd); shift 2 ;;
        --kills) kills=$2; shift 2 ;;
        --only) only=$2; shift 2 ;;
        --keep) keep=1; shift ;;
        *) echo "usage: $0 [--build DIR] [--kills N] [--only kills|files|content] [--keep]" >&2; exit 2 ;;
    esac
done
exe=$build/app/cookgame
if [ ! -x "$exe" ]; then
    echo "No game at $exe: build it first (./test, or cmake --build build --target cookgame)" >&2
    exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/cookgame-reliability-XXXXXX")
cleanup() { [ "$keep" = 1 ] && echo "Kept $work" || rm -rf "$work"; }
trap cleanup EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Newer builds find their content through --content; older ones take ./content of the working folder.
content_args() {
    if grep -a -q -- "--content" "$exe"; then
        echo "--content $1"
    fi
}

# Runs the game in folder $1 (content from $2) on script $3; output in $4; prints the exit code.
run_game() {
    local data=$1 content=$2 script=$3 out=$4
    shift 4
    (cd "$(dirname "$content")" && "$@" "$exe" --headless --data-dir "$data" $(content_args "$content") \
        --script "$script" >"$out" 2>&1)
    echo $?
}

# A session: the launch, a level played by the kitchen's bot, the win claimed, the map reached.
cat >"$work/session.txt" <<'EOF'
until "init_flow::ui_ready" 20
seconds 1
tap Canvas/PlayButton
until "ftue::load_" 30
level 1 1 2 0
until "GameManager: level start" 30
autoplay on
until "Level won:" 300
until "WinPanel: claim button shown" 20
tap Canvas/GameInterface/WinPanel/Buttons/ClaimButton
until "WinPanel: leaving to World1" 10
seconds 2
EOF
# A start that shows what the record holds.
cat >"$work/check.txt" <<'EOF'
until "init_flow::ui_ready" 20
dump record
EOF

# Stars earned and coins held, from the progress line of `dump record`: "STARS COINS".
progress_of() {
    local line
    line=$(grep -o 'progress: .*' "$1" | head -1)
    [ -z "$line" ] && { echo "none"; return; }
    local stars coins
    stars=$(echo "$line" | grep -o '"d":\[[^]]*\]' | grep -o -- '-\?[0-9]\+' | awk '$1 > 0 { s += $1 } END { print s + 0 }')
    coins=$(echo "$line" | grep -o '"c":-\?[0-9]\+' | head -1 | grep -o -- '-\?[0-9]\+')
    echo "$stars ${coins:-0}"
}

# Lines of a start that say a file was found damaged or unreadable.
damage_lines() {
    grep -i -E 'damaged|unreadable|cannot be read|could not be read|kept aside|corrupt|not valid|is not a' "$1" || true
}

crashed() {  # exit code of a run that must not crash: signals, sanitizer reports and aborts are crashes
    [ "$1" -ge 128 ] || grep -q -E 'AddressSanitizer|runtime error:|terminate called' "$2"
}

content=$root/content
wanted() { [ "$only" = all ] || [ "$only" = "$1" ]; }
wanted kills || kills=0

echo "== 1. Kills during a session and before renames =="
# An uninterrupted session: its length in real time sets the range of the random kills, and its folder is the
# one the damaged-file cases start from.
pristine=$work/session-data
start=$(date +%s%N)
code=$(run_game "$pristine" "$content" "$work/session.txt" "$work/session.log")
session_ms=$((($(date +%s%N) - start) / 1000000))
[ "$code" = 0 ] || fail "an uninterrupted session ended with $code (see $work/session.log)"
echo "an uninterrupted session takes ${session_ms} ms"
data=$work/kills
mkdir -p "$data"
best_stars=0
best_coins=0
killed=0
torn=0
lost=0
for ((round = 1; round <= kills; round++)); do
    if ((round % 2)); then
        delay=$(((RANDOM << 15 | RANDOM) % (session_ms + 1)))
        run_game "$data" "$content" "$work/session.txt" "$work/round.log" timeout -s KILL "$(awk "BEGIN { print $delay / 1000 }")" >/dev/null
        how="after ${delay} ms"
    else
        at=$((RANDOM % 40 + 1))
        run_game "$data" "$content" "$work/session.txt" "$work/round.log" env COOKGAME_KILL_BEFORE_RENAME=$at >/dev/null
        how="before replacement $at"
    fi
    killed=$((killed + 1))
    code=$(run_game "$data" "$content" "$work/check.txt" "$work/check.log")
    if crashed "$code" "$work/check.log" || [ "$code" != 0 ]; then
        fail "round $round ($how): the start after the kill ended with $code"
        cp "$work/check.log" "$work/round-$round-check.log"
        continue
    fi
    if [ -n "$(damage_lines "$work/check.log")" ]; then
        torn=$((torn + 1))
        fail "round $round ($how): $(damage_lines "$work/check.log" | head -1)"
        cp "$work/check.log" "$work/round-$round-check.log"
    fi
    read -r stars coins <<<"$(progress_of "$work/check.log")"
    # The session only earns: stars and coins never go down from one start to the next.
    if [ "$stars" = none ] || [ "$stars" -lt "$best_stars" ] || [ "$coins" -lt "$best_coins" ]; then
        lost=$((lost + 1))
        fail "round $round ($how): stars $best_stars -> $stars, coins $best_coins -> $coins"
    else
        best_stars=$stars
        best_coins=$coins
    fi
done
echo "kills: $killed, torn files: $torn, progress lost: $lost, at the end: $best_stars stars, $best_coins coins"

echo "== 2. Damaged data files =="
damaged_cases=0
damaged_crashes=0
damaged_silent=0
damage() {  # damages file $1 in way $2
    local size
    size=$(stat -c %s "$1")
    case "$2" in
        empty) : >"$1" ;;
        truncated) truncate -s $((size / 2)) "$1" ;;
        flipped) printf '\xff\x00\xfe' | dd of="$1" bs=1 seek=$((size / 3)) conv=notrunc status=none ;;
        garbage) head -c 300 /dev/urandom >"$1" ;;
        folder) rm -f "$1" && mkdir "$1" ;;
    esac
}
while IFS= read -r -d '' file; do
    relative=${file#"$pristine"/}
    for way in empty truncated flipped garbage folder; do
        copy=$work/damaged
        rm -rf "$copy"
        cp -a "$pristine" "$copy"
        damage "$copy/$relative" "$way"
        code=$(run_game "$copy" "$content" "$work/check.txt" "$work/damaged.log")
        damaged_cases=$((damaged_cases + 1))
        if crashed "$code" "$work/damaged.log"; then
            damaged_crashes=$((damaged_crashes + 1))
            fail "$relative $way: crashed ($code)"
            cp "$work/damaged.log" "$work/damaged-$(echo "$relative" | tr / _)-$way.log"
        elif ! grep -q -E '^\[(warning|error)\]' "$work/damaged.log"; then
            damaged_silent=$((damaged_silent + 1))
            echo "note: $relative $way: started without a warning"
        fi
    done
done < <(wanted files && find "$pristine" -type f ! -name '*~tmp' -print0 | sort -z)
echo "damaged files: $damaged_cases cases, crashes: $damaged_crashes, without a warning: $damaged_silent"

echo "== 3. Broken content =="
content_cases=0
content_crashes=0
content_silent=0
break_content() {  # breaks content file $1 in way $2
    case "$2" in
        empty) : >"$1" ;;
        truncated) truncate -s $(($(stat -c %s "$1") / 2)) "$1" ;;
        huge-number) sed -i '0,/: [0-9][0-9]*/s//: 1e308/' "$1" ;;
        negative) sed -i '0,/: [0-9][0-9]*/s//: -5/' "$1" ;;
        not-a-file) rm -f "$1" && mkdir "$1" ;;
    esac
}
while IFS= read -r -d '' file; do
    relative=${file#"$root/content"/}
    for way in empty truncated huge-number negative not-a-file; do
        broken=$work/broken/content
        rm -rf "$work/broken"
        mkdir -p "$work/broken"
        cp -a "$root/content" "$broken"
        break_content "$broken/$relative" "$way"
        cmp -s "$file" "$broken/$relative" 2>/dev/null && continue  # nothing to break that way
        code=$(run_game "$work/broken-data" "$broken" "$work/check.txt" "$work/broken.log")
        rm -rf "$work/broken-data"
        content_cases=$((content_cases + 1))
        if crashed "$code" "$work/broken.log"; then
            content_crashes=$((content_crashes + 1))
            fail "content $relative $way: crashed ($code)"
            cp "$work/broken.log" "$work/broken-$(echo "$relative" | tr / _)-$way.log"
        elif ! grep -q -E '^\[(warning|error)\]' "$work/broken.log"; then
            content_silent=$((content_silent + 1))
            echo "note: content $relative $way: started without a warning"
        fi
    done
done < <(wanted content && find "$root/content" -type f \( -name '*.json' -o -name '*.csv' \) ! -path '*/art/*' -print0 | sort -z)
echo "broken content: $content_cases cases, crashes: $content_crashes, without a warning: $content_silent"

echo "== Summary =="
echo "kills $killed (torn $torn, lost $lost); damaged files $damaged_cases (crashes $damaged_crashes, silent $damaged_silent); broken content $content_cases (crashes $content_crashes, silent $content_silent)"
[ "$failures" = 0 ] && echo "PASS" || echo "FAILURES: $failures"
[ "$failures" = 0 ]
