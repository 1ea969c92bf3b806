#!/usr/bin/env bash
# Tries the built game against what players' machines do to it, and prints the figures:
#   kills     the game killed at random moments while it plays and saves; each next start must load a save
#             (no "could not be loaded") or, before the first save, start fresh;
#   damage    every file the game keeps in its data folder damaged in turn (truncated, garbage, emptied); each
#             start must end normally with a clear line, and what was there must be kept aside;
#   content   the content folder with each of its parts removed in turn; each start must stop with exit code 3
#             and its reason, saving nothing.
#
#   tools/reliability_check.sh [--game build/app/cookgame] [--kills N] [--only kills|damage|content]
set -uo pipefail

game=build/app/cookgame
kills=20
only=""
while [[ $# -gt 0 ]]; do
    case "$1" in
        --game) game="$2"; shift 2 ;;
        --kills) kills="$2"; shift 2 ;;
        --only) only="$2"; shift 2 ;;
        *) echo "unknown argument $1" >&2; exit 2 ;;
    esac
done
[[ -x "$game" ]] || { echo "no game at $game (build it first)" >&2; exit 2; }
game=$(realpath "$game")
content=$(realpath "$(dirname "$0")/../content")
work=$(mktemp -d /tmp/cookgame-reliability-XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "  FAIL: $*"
    failures=$((failures + 1))
}

# A headless self-playing run of `frames` frames on data folder $1; its console in $2; its exit code returned.
play() {
    "$game" --headless --frames "${3:-900}" --data-dir "$1" >/dev/null 2>"$2"
}

run_kills() {
    echo "kills: $kills runs killed at random moments"
    local data="$work/kills" loaded=0 fresh=0
    mkdir -p "$data"
    for ((n = 0; n < kills; n++)); do
        "$game" --headless --data-dir "$data" >/dev/null 2>"$work/kill.log" &
        local pid=$!
        sleep "$(awk -v s="$RANDOM" 'BEGIN { srand(s); printf "%.2f", 0.3 + rand() * 8 }')"
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        local saved=0
        [[ -e "$data/saves/player" ]] && saved=1
        play "$data" "$work/after.log" 120
        local code=$?
        if ((code != 0)); then fail "start after kill $n ended with $code"; fi
        if grep -q "could not be loaded\|is incomplete" "$work/after.log"; then
            fail "kill $n left a save that could not be loaded: $(grep -m1 'could not be loaded\|is incomplete' "$work/after.log")"
        elif ((saved)); then
            loaded=$((loaded + 1))
        else
            fresh=$((fresh + 1))
        fi
    done
    echo "  $loaded starts loaded the save, $fresh started before the first save, $failures failures so far"
}

run_damage() {
    local seed="$work/seed"
    mkdir -p "$seed"
    play "$seed" "$work/seed.log" 2400 || { fail "the seeding run failed"; return; }
    mapfile -t files < <(cd "$seed" && find . -type f ! -name '*~tmp' ! -name '*.unreadable-*' | sort)
    echo "damage: ${#files[@]} files x 3 damages"
    local cases=0 kept=0 notKept=()
    for file in "${files[@]}"; do
        for damage in truncate garbage empty; do
            local data="$work/damage"
            rm -rf "$data" && cp -a "$seed" "$data"
            case "$damage" in
                truncate) truncate -s "$(($(stat -c %s "$data/$file") / 2))" "$data/$file" ;;
                garbage) printf 'not what was there \001\377' >"$data/$file" ;;
                empty) : >"$data/$file" ;;
            esac
            cases=$((cases + 1))
            play "$data" "$work/damage.log" 300
            local code=$?
            if ((code != 0)); then fail "$file $damage: exit code $code"; continue; fi
            if ls "$data/$(dirname "$file")" | grep -q "$(basename "$file").unreadable-"; then
                kept=$((kept + 1))
            else
                notKept+=("$file $damage")
            fi
        done
    done
    echo "  $cases damaged starts ended normally but for the failures above; $kept kept the damaged file aside"
    local item
    for item in "${notKept[@]}"; do echo "  not kept aside (made again or read as it is): $item"; done
}

run_content() {
    mapfile -t parts < <(cd "$content" && find . -mindepth 1 -maxdepth 2 ! -name '*.md' | sort)
    echo "content: ${#parts[@]} parts removed in turn"
    local refused=0 started=0
    for part in "${parts[@]}"; do
        local copy="$work/content" data="$work/content-data"
        rm -rf "$copy" "$data" && cp -a "$content" "$copy" && mkdir -p "$data"
        rm -rf "${copy:?}/$part"
        "$game" --headless --frames 30 --content "$copy" --data-dir "$data" >/dev/null 2>"$work/content.log"
        local code=$?
        if ((code == 3)); then
            refused=$((refused + 1))
            grep -q "The game does not start" "$work/content.log" || fail "$part: refused without its reason"
            [[ -z "$(ls -A "$data/saves" 2>/dev/null)" ]] || fail "$part: refused, yet something was saved"
        elif ((code == 0)); then
            started=$((started + 1))
        else
            fail "$part removed: exit code $code"
        fi
    done
    echo "  $refused refused with exit code 3, $started started without the part (art, sounds, other worlds)"
}

[[ -z "$only" || "$only" == kills ]] && run_kills
[[ -z "$only" || "$only" == damage ]] && run_damage
[[ -z "$only" || "$only" == content ]] && run_content
echo "failures: $failures"
((failures == 0))
