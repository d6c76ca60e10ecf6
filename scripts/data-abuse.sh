#!/usr/bin/env bash
# data-abuse.sh KARDENZA-CLI [KARDENZA]: tries the program's data handling the way a
# careless user, a broken disk and a busy session would, and counts for each kind of try
# how many runs were handled, crashed, hung, or lost data (or called a failure success).
#
#   damaged files   players.dat, custom.dat, kdzlog.dat, saved games cut short, bit-flipped,
#                   overwritten with noise or text, read and played on by kardenza-cli
#   CLI calls       command lines right and wrong, output to a full disk
#   window starts   the window (KARDENZA, under Xvfb) started on damaged files, then ended
#                   with SIGTERM
#   two writers     two kardenza-cli loops playing into one data folder at the same time
#   kill -9         plays killed at a random moment; the folder must stay whole
#
# Counts: DAMAGED (loads, default 3774), GAMES (per writer, 100), KILLS (300), STARTS (50).
# Needs perl, jq; the window part also Xvfb and xdotool. Prints a table; exit 1 when any
# run crashed, hung or lost something.
set -uo pipefail

cli=$(realpath "${1:?usage: data-abuse.sh KARDENZA-CLI [KARDENZA]}")
program=${2:-}
damaged_loads=${DAMAGED:-3774}
games=${GAMES:-100}
kills=${KILLS:-300}
starts=${STARTS:-50}

work=$(mktemp -d)
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT

declare -A tried handled crashed hung lost
kinds=()
count() {  # count KIND OUTCOME
  [ -n "${tried[$1]+x}" ] || { kinds+=("$1"); tried[$1]=0; handled[$1]=0; crashed[$1]=0; hung[$1]=0; lost[$1]=0; }
  tried[$1]=$((tried[$1] + 1))
  case $2 in
    handled) handled[$1]=$((handled[$1] + 1)) ;;
    crashed) crashed[$1]=$((crashed[$1] + 1)) ;;
    hung) hung[$1]=$((hung[$1] + 1)) ;;
    lost) lost[$1]=$((lost[$1] + 1)) ;;
  esac
}
note() { echo "$*" >>"$work/notes"; }

# run ARGS...: kardenza-cli with a time limit; $rc, $work/out, $work/err.
run() {
  timeout -s KILL 20 "$cli" "$@" >"$work/out" 2>"$work/err"
  rc=$?
}
# The outcome of the last run before any check of the data: crashed, hung, or empty.
verdict() {
  if [ "$rc" -eq 137 ]; then echo hung
  elif [ "$rc" -ge 128 ] || grep -q 'Sanitizer\|runtime error:' "$work/err"; then echo crashed
  fi
}

# ---- a data folder as the program leaves it --------------------------------------------

base="$work/base"
mkdir -p "$base/data"
printf '[Cards]\nGame=108\n\n[Players]\nPlayers=2\nActive_Player=1\nU1=Ann\nU2=Bob\nCustoms=2\nC1=Favorites\nC2=Recently Played\n' \
  >"$base/Kardenza.ini"
for n in 1 2 3 4 5; do "$cli" play 108 "$n" click:2 --data-dir "$base/data" --config "$base/Kardenza.ini" >/dev/null; done
"$cli" save 108 7 click:2 click:2 click:2 settle --out "$base/data/game.kdz" >/dev/null
cp "$base/data/game.kdz" "$base/data/AutoSaved.KDZ"
# custom.dat: Favorites holding Klondike and FreeCell, Recently Played holding Klondike.
perl -e '
  sub list { my ($name, $id, @m) = @_;
    my $s = ("\0" x 20) . chr(length $name) . $name . ("\0" x (255 - length $name)) . pack("l<", $id) . ("\0" x 20)
          . pack("l<", scalar @m) . ("\0" x 20);
    $s .= pack("l<l<", $_->[0], $_->[1]) . ("\0" x 16) for @m; $s }
  print list("Favorites", 1, [108, 1], [32, 1]), list("Recently Played", 2, [108, 108]);' >"$base/data/custom.dat"
for f in players.dat custom.dat kdzlog.dat game.kdz; do
  [ -s "$base/data/$f" ] || { echo "cannot make the base folder: no $f"; exit 2; }
done

# damage FILE SEED: one kind of damage, chosen by the seed, done to the file in place.
damage() {
  perl -e '
    my ($file, $seed) = @ARGV; srand($seed);
    open my $fh, "<:raw", $file or die; local $/; my $b = <$fh> // ""; close $fh;
    my $n = length $b; my $kind = $seed % 8;
    if ($kind == 0) { $b = substr($b, 0, int(rand($n))) }                        # cut short
    elsif ($kind == 1) { for (1 .. 1 + int(rand(8))) { my $i = int(rand($n || 1));  # bits flipped
        substr($b, $i, 1) = chr(ord(substr($b, $i, 1) || "\0") ^ (1 << int(rand(8)))) if $n } }
    elsif ($kind == 2) { $b .= join "", map { chr(int(rand(256))) } 1 .. 1 + int(rand(300)) }  # tail of noise
    elsif ($kind == 3) { $b = join "", map { chr(int(rand(256))) } 1 .. int(rand(2 * $n + 1)) } # noise
    elsif ($kind == 4) { $b = join("\n", map { "Player $_;lost $_;won 0" } 1 .. 1 + int(rand(200))) . "\n" }  # text
    elsif ($kind == 5) { $b = "" }                                                # empty
    elsif ($kind == 6) { my $i = int(rand($n || 1)); substr($b, $i, 4) = pack("l<", int(rand(2**31)) - 2**30) if $n > 4 }  # a count
    else { $b = substr($b, 0, int(rand($n))) . substr($b, int(rand($n))) }       # a piece missing
    open $fh, ">:raw", $file or die; print $fh $b; close $fh;' "$1" "$2"
}

# kept_copy FILE ORIGINAL: a file kept aside for FILE holds the original bytes.
kept_copy() {
  for k in "$1".damaged-*; do [ -e "$k" ] && cmp -s "$k" "$2" && return 0; done
  return 1
}
# kept_as_was FILE ORIGINAL: the original bytes are at FILE or in a file kept aside for it.
kept_as_was() { cmp -s "$1" "$2" || kept_copy "$1" "$2"; }
# log_kept FILE ORIGINAL: the original's whole records still begin the log, and a cut-short
# record at its end is kept aside with the rest.
log_kept() {
  local size whole
  size=$(stat -c %s "$2")
  whole=$((size - size % 112))
  cmp -s -n "$whole" "$1" "$2" || return 1
  [ $((size % 112)) -eq 0 ] || cmp -s "$1" "$2" || kept_copy "$1" "$2"
}
# lists_whole FILE: custom.dat holding the two lists of the base settings whole (bytes
# after them are no list's).
lists_whole() {
  perl -e '
    open my $fh, "<:raw", $ARGV[0] or exit 1; local $/; my $b = <$fh>; my $at = 0;
    for my $list (1, 2) {
      exit 1 if length($b) < $at + 20 + 256 + 4 + 20 + 4 + 20;
      my $n = unpack("l<", substr($b, $at + 20 + 256 + 4 + 20, 4)); $at += 20 + 256 + 4 + 20 + 4 + 20;
      exit 1 if $n < 0 || length($b) < $at + 24 * $n;
      for (1 .. $n) { my ($g, $v) = unpack("l<l<", substr($b, $at, 8)); $at += 24;
        exit 1 if $g < 0 || $g > 159 || ($list == 2 && ($v < 0 || $v > 159)); } }
    exit 0;' "$1"
}

# plausible_players FILE COUNT: the file holds COUNT whole blocks of the kind the program
# writes (so taking it in and writing it anew loses nothing).
plausible_players() {
  perl -e '
    my ($file, $count) = @ARGV; open my $fh, "<:raw", $file or exit 1; local $/; my $b = <$fh>;
    exit 1 unless length($b) == 4824 * $count;
    for my $k (0 .. $count - 1) { for my $g (0 .. 200) {
      my ($lost, $won, $score, $time) = unpack("S<S<l<d<", substr($b, 4824 * $k + 24 * $g, 16));
      exit 1 if $time != $time || abs($time) > 1e6;
      exit 1 if $g >= 160 && ($lost || $won || $score || $time); } }
    exit 0;' "$1" "$2"
}

# decodes_as_saved_game FILE: header, records and trailer 200 where the count puts them.
decodes_as_saved_game() {
  perl -e '
    open my $fh, "<:raw", $ARGV[0] or exit 1; local $/; my $b = <$fh>; my $n = length $b;
    exit 1 if $n < 48; my ($game, $num, $count) = unpack("l<l<l<", $b);
    exit 1 if $game < 0 || $game > 159 || $count < 0 || 48 + 28 * $count + 4 > $n;
    exit(unpack("l<", substr($b, 48 + 28 * $count, 4)) == 200 ? 0 : 1);' "$1"
}

# ---- damaged files, read and played on by kardenza-cli ---------------------------------

files=(players.dat custom.dat kdzlog.dat game.kdz)
for ((i = 0; i < damaged_loads; i++)); do
  file=${files[i % 4]}
  d="$work/d"
  rm -rf "$d"
  cp -r "$base" "$d"
  damage "$d/data/$file" "$i"
  cp "$d/data/$file" "$work/original"
  action=$(( (i / 4) % 2 ))  # 0: read only, 1: a game played (or the file opened)
  case $file in
    players.dat | custom.dat)
      if [ "$action" -eq 0 ]; then run players --data-dir "$d/data" --config "$d/Kardenza.ini"
      else run play 108 99 click:2 --data-dir "$d/data" --config "$d/Kardenza.ini"; fi ;;
    kdzlog.dat)
      if [ "$action" -eq 0 ]; then run log "$d/data/kdzlog.dat"
      else run play 108 99 click:2 --data-dir "$d/data" --config "$d/Kardenza.ini"; fi ;;
    game.kdz) run open "$d/data/game.kdz" ;;
  esac
  outcome=$(verdict)
  if [ -z "$outcome" ]; then
    outcome=handled
    case "$file/$action" in
      players.dat/1)
        kept_as_was "$d/data/$file" "$work/original" || plausible_players "$work/original" 2 || outcome=lost ;;
      kdzlog.dat/1) log_kept "$d/data/$file" "$work/original" || outcome=lost ;;
      game.kdz/*)
        # Opening never writes the file; one that reopens short is said, and kept as it was.
        cmp -s "$d/data/$file" "$work/original" || outcome=lost
        if grep -q 'could not be replayed whole' "$work/err"; then kept_copy "$d/data/$file" "$work/original" || outcome=lost; fi ;;
      *) kept_as_was "$d/data/$file" "$work/original" || outcome=lost ;;
    esac
    # A failure must not pass for success, nor a success print nothing.
    if [ "$rc" -eq 0 ] && [ ! -s "$work/out" ]; then outcome=lost; fi
    if [ "$rc" -ne 0 ] && [ ! -s "$work/err" ]; then outcome=lost; fi
  fi
  [ "$outcome" = handled ] || note "damaged $file (seed $i, action $action): $outcome, exit $rc: $(head -c 300 "$work/err")"
  count "damaged files (CLI)" "$outcome"
done

# ---- command lines right and wrong -----------------------------------------------------

d="$work/c"
rm -rf "$d"
cp -r "$base" "$d"
printf 'garbage\n' >"$d/file"
calls=(
  "" "--help" "help" "-h" "play --help" "solve --help" "shuffle" "deal" "deal 108" "deal 108 1" "deal 0 1" "deal 159 1"
  "deal 160 1" "deal -1 1" "deal 108 -1" "deal 108 2147483647" "deal 108 2147483648" "deal x y" "deal 108 1 click:2"
  "deal 108 1 --king=2" "deal 108 1 --data-dir $d/data" "play 108 1" "play 108 1 click:2 settle undo redo hint"
  "play 108 1 click:99" "play 108 1 click:" "play 108 1 click:x" "play 108 1 fly" "play 108 1 tick:3" "play 108 1 click"
  "play 108 1 newgame restart" "play 108 1 --king=0" "play 108 1 --king=5" "play 108 1 --king=" "play 108 1 --king"
  "play 108 1 --empty-col=single" "play 108 1 --empty-col=no" "play 108 1 --empty-col" "play 108 1 --data-dir"
  "play 108 1 --data-dir=" "play 108 1 --data-dir $d/file" "play 108 1 --data-dir $d/new/folder click:2"
  "play 108 1 --data-dir $d/data --config" "play 108 1 --data-dir $d/data --config $d/none.ini"
  "play 108 1 --data-dir $d/data --config $d/file click:2" "play 108 1 --config $d/Kardenza.ini"
  "play 108 1 --colour=red" "play 108 1 click:2 --data-dir $d/data --config $d/Kardenza.ini" "hints 108 1"
  "hints 108 1 settle" "hints 108 1 click:77" "hints 32 3" "save 108 1" "save 108 1 --out" "save 108 1 --out $d/s.kdz"
  "save 108 1 click:2 --out=$d/s2.kdz" "save 108 1 --out $d/no/such/dir.kdz" "save 108 1 --out $d/data"
  "open" "open $d/s.kdz" "open $d/none.kdz" "open $d/data" "open $d/file" "open $d/data/game.kdz" "open a b"
  "log" "log $d/data/kdzlog.dat" "log $d/none.dat" "log $d/data" "log $d/file" "log a b" "players" "players --data-dir"
  "players --data-dir $d/data" "players --data-dir $d/none" "players --data-dir $d/file"
  "players --data-dir $d/data --config $d/Kardenza.ini" "players --data-dir $d/data --config $d/none.ini"
  "players --data-dir $d/data extra" "players --data-dir=$d/data --config=$d/Kardenza.ini" "solve"
  "solve 108 1 --max-states 200" "solve 108 1 --max-states 0" "solve 108 1 --max-states" "solve 108 1 --max-seconds x"
  "solve 108 1 --max-seconds -1" "solve 108 1 --max-seconds 0.2 --max-states 500" "solve 160 1" "solve 108 1 --bad"
)
for call in "${calls[@]}"; do
  # shellcheck disable=SC2086
  run $call
  outcome=$(verdict)
  if [ -z "$outcome" ]; then
    outcome=handled
    case $rc in
      0) [ -s "$work/out" ] || outcome=lost ;;
      1 | 2) [ -s "$work/err" ] || outcome=lost ;;
      *) outcome=lost ;;
    esac
  fi
  [ "$outcome" = handled ] || note "call '$call': $outcome, exit $rc"
  count "CLI calls" "$outcome"
  # The same call with its output going to a full disk must not succeed.
  case $call in
    deal\ 108\ 1 | "log $d/data/kdzlog.dat" | "hints 108 1" | "players --data-dir $d/data" | "open $d/s.kdz" | "--help")
      # shellcheck disable=SC2086
      timeout -s KILL 20 "$cli" $call >/dev/full 2>"$work/err"
      rc=$?
      outcome=$(verdict)
      [ -n "$outcome" ] || { [ "$rc" -ne 0 ] && [ -s "$work/err" ] && outcome=handled || outcome=lost; }
      [ "$outcome" = handled ] || note "call '$call' >/dev/full: $outcome, exit $rc"
      count "CLI calls" "$outcome" ;;
  esac
done
# A game played into a data folder on a full disk must not succeed.
for n in 1 2 3 4 5; do
  # The messages go through a pipe: a file would be full too.
  (trap '' XFSZ; ulimit -f 0; exec timeout -s KILL 20 "$cli" play 108 "$n" click:2 --data-dir "$d/data" \
    --config "$d/Kardenza.ini") 2>&1 >/dev/null | cat >"$work/err"
  rc=${PIPESTATUS[0]}
  outcome=$(verdict)
  [ -n "$outcome" ] || { [ "$rc" -eq 1 ] && grep -q 'kdzlog.dat' "$work/err" && outcome=handled || outcome=lost; }
  [ "$outcome" = handled ] || note "play on a full disk: $outcome, exit $rc: $(cat "$work/err")"
  count "CLI calls" "$outcome"
done

# ---- two writers at once ---------------------------------------------------------------

d="$work/w"
rm -rf "$d"
mkdir -p "$d/data"
: >"$d/Kardenza.ini"
writer() {
  for ((n = 0; n < games; n++)); do
    timeout -s KILL 20 "$cli" play 108 $(($1 * 100000 + n)) click:2 --data-dir "$d/data" --config "$d/Kardenza.ini" \
      >/dev/null 2>>"$d/err-$1"
    echo $? >>"$d/rc-$1"
  done
}
writer 1 &
first=$!
writer 2 &
second=$!
wait "$first" "$second"
counted=$("$cli" players --data-dir "$d/data" --config "$d/Kardenza.ini" | jq '[.players[].records[108].lost] | add')
logged=$("$cli" log "$d/data/kdzlog.dat" | jq '.records | length')
missing=$((2 * games - counted))
unlogged=$((2 * games - logged))
[ "$unlogged" -gt "$missing" ] && missing=$unlogged
for w in 1 2; do
  while read -r code; do
    rc=$code
    if [ "$code" -eq 137 ]; then count "two writers (games)" hung
    elif [ "$code" -ge 128 ]; then count "two writers (games)" crashed
    elif [ "$code" -ne 0 ]; then count "two writers (games)" lost
    elif [ "$missing" -gt 0 ]; then count "two writers (games)" lost; missing=$((missing - 1))
    else count "two writers (games)" handled; fi
  done <"$d/rc-$w"
done
note "two writers: $counted of $((2 * games)) games counted, $logged logged"

# ---- kill -9 at a random moment --------------------------------------------------------

d="$work/k"
rm -rf "$d"
mkdir -p "$d/data"
printf '[Players]\nPlayers=1\nU1=Default\n' >"$d/Kardenza.ini"
completed=0
klondike_lost() {
  perl -e 'open my $fh, "<:raw", $ARGV[0] or do { print 0; exit }; seek $fh, 108 * 24, 0; read $fh, my $b, 2;
           print unpack("S<", $b) // 0' "$d/data/players.dat"
}
for ((n = 0; n < kills; n++)); do
  "$cli" play 108 "$n" click:2 --data-dir "$d/data" --config "$d/Kardenza.ini" >/dev/null 2>"$work/err" &
  pid=$!
  sleep "$(printf '0.%03d' $((RANDOM % 35)))"  # a run takes about 30 ms
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  rc=$?
  [ "$rc" -eq 0 ] && completed=$((completed + 1))
  outcome=handled
  if [ "$rc" -ne 0 ] && [ "$rc" -ne 137 ]; then outcome=crashed; fi
  # Every run that finished is counted, and nothing was left damaged.
  if [ "$(klondike_lost)" -lt "$completed" ] || ls "$d/data"/*.damaged-* >/dev/null 2>&1; then outcome=lost; fi
  if [ -s "$d/data/players.dat" ] && ! plausible_players "$d/data/players.dat" 1; then outcome=lost; fi
  [ "$outcome" = handled ] || note "kill -9 run $n: $outcome (exit $rc, $(klondike_lost) counted of $completed finished)"
  count "kill -9" "$outcome"
done
leftovers=$(find "$d/data" -name '*.tmp-*' | wc -l)
note "kill -9: $completed of $kills runs finished before the kill; $leftovers temporary files left after the last run"

# ---- the window started on damaged files -----------------------------------------------

if [ -n "$program" ] && command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
  export XDG_RUNTIME_DIR="$work"
  wfiles=(players.dat custom.dat kdzlog.dat AutoSaved.KDZ)
  for ((i = 0; i < starts; i++)); do
    file=${wfiles[i % 4]}
    d="$work/s"
    rm -rf "$d"
    cp -r "$base" "$d"
    sed -i 's/^\[Cards\]$/[Cards]\nSave_On_Exit=1/' "$d/Kardenza.ini"
    damage "$d/data/$file" "$((i + 7))"
    cp "$d/data/$file" "$work/original"
    "$program" --config "$d/Kardenza.ini" --data-dir "$d/data" >"$work/err" 2>&1 &
    pid=$!
    timeout 10 xdotool search --sync --onlyvisible --name "Kardenza|Klondike" >/dev/null 2>&1
    sleep 1
    for _ in 1 2 3; do xdotool key Return 2>/dev/null; sleep 0.3; done  # the boxes that tell
    kill -TERM "$pid" 2>/dev/null
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
      outcome=hung
      kill -KILL "$pid"
    fi
    wait "$pid"
    rc=$?
    if [ -z "${outcome:-}" ] || [ "$outcome" != hung ]; then
      outcome=handled
      [ "$rc" -eq 0 ] || outcome=crashed
      # What the exit writes anew must have been taken in whole, or be kept as it was.
      case $file in
        AutoSaved.KDZ) kept_as_was "$d/data/$file" "$work/original" || decodes_as_saved_game "$work/original" || outcome=lost ;;
        kdzlog.dat) log_kept "$d/data/$file" "$work/original" || outcome=lost ;;
        players.dat) kept_as_was "$d/data/$file" "$work/original" || plausible_players "$work/original" 2 || outcome=lost ;;
        custom.dat) kept_as_was "$d/data/$file" "$work/original" || lists_whole "$work/original" || outcome=lost ;;
      esac
    fi
    [ "$outcome" = handled ] || note "window on damaged $file (seed $((i + 7))): $outcome, exit $rc"
    count "window starts (damaged files)" "$outcome"
    outcome=""
  done
fi

# ---- the table -------------------------------------------------------------------------

printf '%-32s %7s %8s %8s %5s %5s\n' kind tried handled crashed hung lost
bad=0
for k in "${kinds[@]}"; do
  printf '%-32s %7d %8d %8d %5d %5d\n' "$k" "${tried[$k]}" "${handled[$k]}" "${crashed[$k]}" "${hung[$k]}" "${lost[$k]}"
  bad=$((bad + crashed[$k] + hung[$k] + lost[$k]))
done
[ -f "$work/notes" ] && sed 's/^/  /' "$work/notes"
[ "$bad" -eq 0 ]
