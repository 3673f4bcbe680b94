#!/usr/bin/env bash
# Screenshots of the game's main screens, played through the automation driver.
#
#   scripts/gallery.sh [OUT_DIR]         PNGs go to OUT_DIR (default: out/gallery/)
#   HEROLINE_BIN=build-x/heroline scripts/gallery.sh
#
# Runs the built game under --headless --automation in a throw-away data folder with a
# fixed seed and clock, plays to each screen the way a player would (taps and drags) and
# writes:
#   01-main.png        the main screen of a game at stage 1 (a player who has played before)
#   02-battle.png      a battle in progress: heroes placed by dragging their portraits,
#                      monsters, floating damage numbers and coins
#   03-attributes.png  the Warrior's attribute panel open
#   04-settings.png    the settings dialog
#   05-boost-offer.png the Double Gold offer dialog, opened from the boost bar
#   06-ad-overlay.png  the simulated advertisement counting down over the game
#   07-boost-running.png the main screen with Double Gold running (icon and timer)
#   08-talents.png     the Warrior's talents, bought with gold after levelling to 100
#   09-stars.png       the Warrior's star panel at rank 8 with stones for the next rank
#   10-rebirth.png     the rebirth-count dialog with its price
#   11-stones.png      the stone dialog after two bought rebirths
#   12-guide-welcome.png ... 19-guide-end.png   a first start's guided hunt, step by step:
#                      the welcome, the pig and "drag me", the note, the hand pointing the
#                      Warrior to his place, the caught pig, the level-up ask, the hand
#                      pointing at the Warrior again, the last words
#   20-box-walking.png a treasure box walking across the top of the field
#   21-box-dialog.png  its reward dialog, with the breathing confirm button
#   22-menu-open.png   the function menu open, its red dot telling of achievements
#   23-achievements-stage.png, 24-achievements-rebirth.png, 25-achievements-stars.png
#                      the achievement panel's three tabs, one achievement claimed
#   26-skill-marker.png  a charged Archer's skill marker dragged over the monsters, green
#                      over the release area
#   27-strike-sword.png .. 31-strike-assassin.png  each class's skill strike in flight: a
#                      sword storm, a rain of arrows, a spell, a potion blast, a flurry of blades
#   32-busy-battle.png a late stage with five heroes casting on their own (AUTO): numbers
#                      in the number font, criticals with their mark, over every effect,
#                      each clear of the others and whole on screen
#   33-star-confirm.png  the star upgrade's confirmation, with what it costs and pays back
#   34-star-reward.png   the star reward, its doubling button marked with the video icon
#   35-rebirth-refused.png  a bought rebirth refused: the banner along the bottom, clear of
#                      the dialog
#   36-rebirth-confirm.png  a fully upgraded Warrior's rebirth confirmation, with its reward
#   37-vip.png         the VIP panel of a VIP player
#   38-boost-offer-cooling.png  a boost offer opened again while its free use cools
#   39-restart-open-rows.png  a restart with a free slot: no padlocks
#   40-boss-fled.png   a boss that got away hopping off the field, and the banner
#   41-save-code.png   the settings dialog of that game after "Copy save code": the code
#                      shown in its field
# and, when the browser bundle is built (scripts/web.sh --build-only), the page in headless
# Chromium as a phone shows it (through tests/web/browser_test.mjs):
#   web-01-main.png    the first frame
#   web-02-placed.png  the Warrior dragged onto the field by one finger, fighting
#   web-03-reloaded.png  the page reloaded, the Warrior still there
#   web-04-ad-overlay.png  the simulated advertisement in the page, counting down
#   web-05-boost-running.png  Double Gold running after it
#   web-06-vip.png     the VIP panel: full-width characters in the browser's own fonts
#   web-08-save-code.png  the settings dialog in the page after "Copy save code", with its
#                      file buttons
# Needs jq. Exits non-zero, saying which request failed, when the game refuses a step.
set -euo pipefail

# OUT_DIR is taken from where the script was started; the default lives in the repository.
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/out/gallery}
mkdir -p "$out"
out=$(cd "$out" && pwd)
bin=${HEROLINE_BIN:+$(realpath -- "$HEROLINE_BIN")}
cd "$root"

# The binary: as given, else the default build folder, else the newest build-*/heroline.
if [ -z "$bin" ]; then
  if [ -x build/heroline ]; then bin=build/heroline
  else bin=$(ls -t build*/heroline 2>/dev/null | head -n 1 || true); fi
fi
if [ -z "$bin" ] || [ ! -x "$bin" ]; then
  echo "gallery: no game binary; build first or set HEROLINE_BIN" >&2
  exit 1
fi
command -v jq >/dev/null || { echo "gallery: jq is needed" >&2; exit 1; }

scratch=$(mktemp -d)
game_pid=""
cleanup() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then kill "$game_pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
  echo "gallery: $*" >&2
  echo "--- game's standard error (last lines) ---" >&2
  tail -n 20 "$scratch/stderr.txt" >&2 || true
  exit 1
}

# The game in the data folder $1, answering on ${GAME[0]} and reading ${GAME[1]}.
start_game() {
  coproc GAME { exec "$bin" --headless --automation --ads simulated --data-dir "$1" --seed 7 \
                     --clock 2026-12-22T10:00:00 2>>"$scratch/stderr.txt"; }
  game_pid=$GAME_PID
}
stop_game() {
  req '{"cmd":"quit"}'
  wait "$game_pid" || fail "the game did not end cleanly"
  game_pid=""
}

# One request, one answer line in $answer; fails unless the answer says "ok". (Never call
# it inside $(...): a subshell has no access to the game's pipes.)
answer=""
req() {
  printf '%s\n' "$1" >&"${GAME[1]}" || fail "the game stopped reading; request: $1"
  IFS= read -r -t 120 answer <&"${GAME[0]}" || fail "no answer to: $1"
  jq -e '.ok == true' >/dev/null <<<"$answer" || fail "refused: $1 -> $answer"
}
step() { req "{\"cmd\":\"advance\",\"seconds\":$1}"; }
tap() { req "{\"cmd\":\"tap\",\"path\":\"$1\"}"; }
drag() { req "{\"cmd\":\"drag\",\"from\":{\"path\":\"$1\"},\"to\":{\"path\":\"$2\"},\"frames\":20}"; }
set_field() { req "{\"cmd\":\"set\",\"field\":\"$1\",\"value\":$2}"; }
set_pref() { req "{\"cmd\":\"prefs_set\",\"key\":\"$1\",\"type\":\"int\",\"value\":$2}"; }
count() { req "{\"cmd\":\"find_all\",\"$1\":$2}"; n=$(jq '.paths | length' <<<"$answer"); }
found() { req "{\"cmd\":\"find\",\"path\":\"$1\"}"; jq -e '.found and .object.activeInHierarchy' >/dev/null <<<"$answer"; }
shot() {
  req "{\"cmd\":\"screenshot\",\"path\":\"$out/$1\"}"
  echo "gallery: $out/$1"
}
# A press anywhere, as the player taps through the guide's speeches.
tap_anywhere() { req '{"cmd":"tap","x":600,"y":300}'; }
menu_entry() {
  tap BtnFunction/Dropdown
  step 0.4
  tap "$1"
}
# The data folder $1 as a player who has played before leaves it: the save of a game at stage
# ${2:-1}, so the game starts without its guide.
played_before() {
  mkdir -p "$1"
  printf '{"Gold":500.0,"CheckPoint":%s,"allheroes":[]}' "${2:-1}" >"$1/ByJson.json"
}
# How many monsters show a floating damage number now (at more than half its colour):
# $numbers. A path names the first of a monster's numbers only (its siblings share the
# name), so this counts monsters, not every number in the air.
count_numbers() {
  numbers=0
  for name in 'ReduceHp(Clone)' 'CritReduceHp(Clone)'; do
    req "{\"cmd\":\"find_all\",\"name\":\"$name\"}"
    mapfile -t paths < <(jq -r '.paths | unique | .[]' <<<"$answer")
    for path in "${paths[@]}"; do
      req "{\"cmd\":\"find\",\"path\":\"$path\"}"
      if jq -e '.object.activeInHierarchy and (.object.alpha // 0) > 0.5' >/dev/null <<<"$answer"; then
        numbers=$((numbers + 1))
      fi
    done
  done
}

played_before "$scratch/data"
start_game "$scratch/data"

# 1. The main screen.
step 1
shot 01-main.png

# 2. A battle: room and gold for three heroes, dragged from their portraits onto the field.
set_field UIManager.HeroUpnmber 5
set_field UIManager.Gold 100000
drag HeroAttribute0 Pos6
drag HeroAttribute1 Pos1
drag HeroAttribute2 Pos12
step 3
# Then on, a little at a time, to a moment with monsters standing and damage numbers and
# coins in the air.
for _ in $(seq 1 80); do
  count_numbers
  count component '"goldDrop"'; coins=$n
  req '{"cmd":"state"}'; monsters=$(jq '.fields["BossController.AllMonster"] // 0' <<<"$answer")
  [ "$numbers" -gt 0 ] && [ "$coins" -gt 0 ] && [ "$monsters" -gt 0 ] && break
  step 0.05
done
[ "$monsters" -gt 0 ] || echo "gallery: warning: no monster on the field" >&2
[ "$numbers" -gt 0 ] && [ "$coins" -gt 0 ] || echo "gallery: warning: no damage number or coin in flight" >&2
shot 02-battle.png

# 3. The Warrior's attribute panel, opened from its portrait.
tap HeroAttribute0
step 0.5
shot 03-attributes.png

# 4. The settings dialog, from the function menu.
menu_entry SettingBtn
step 0.2
found "SettingPanel(Clone)" || fail "the settings dialog did not open"
shot 04-settings.png

# 5. The Double Gold offer, from the boost bar (unlocked from stage 15).
tap "SettingPanel(Clone)/CloseBtn"
tap AttributePanel0/BtnClose
step 0.2
set_field UIManager.CheckPoint 15
tap bg/MoreGold
step 0.2
found advertisingPanel || fail "the boost offer did not open"
shot 05-boost-offer.png

# 6. Its advertisement, the simulated host's own, a second into the countdown.
tap advertisingPanel/TrueBut
step 1
found AdOverlay || fail "the advertisement did not open"
shot 06-ad-overlay.png

# 7. Watched to the end and closed: Double Gold runs on the main screen.
step 5
tap AdOverlay/BtnClose
step 0.2
tap advertisingPanel/CloseBtn
step 1
found MoreGoldTxt || fail "the boost is not running"
shot 07-boost-running.png
stop_game

# 8.-11. Hero growth, in a game of its own: a VIP player (so the rebirth-count button is not
# covered) with Holy Stones and a Warrior at star rank 8, set in the stored settings before
# the game that uses them starts.
played_before "$scratch/growth"
start_game "$scratch/growth"
set_pref VIP 1
set_pref stone 1500
set_pref 5 8
stop_game
start_game "$scratch/growth"
set_field UIManager.Gold 1e15
set_field UIManager.CheckPoint 100
set_field UIManager.upGradeLevel 100
drag HeroAttribute0 Pos6
drag HeroAttribute0 "Pos6/swordsmen(Clone)/Body"
step 2
tap HeroAttribute0
step 0.5
# Talents: Attack and Attack % to the top, the others partly.
tap AttributePanel0/Talent/damageBtn
tap AttributePanel0/Talent/PctDamageBtn
set_field UIManager.upGradeLevel 10
tap AttributePanel0/Talent/critBtn
tap AttributePanel0/Talent/critBtn
tap AttributePanel0/Talent/PctCritBtn
tap AttributePanel0/Talent/PctSkillBtn
step 2.5
shot 08-talents.png

tap AttributePanel0/SkillToggle
step 1
shot 09-stars.png

tap AttributePanel0/Attribute/breakthrough/zhuanshengBtn
step 0.3
found ImgZhuanSheng || fail "the rebirth-count dialog did not open"
shot 10-rebirth.png

tap ImgZhuanSheng/BtnConfirm
step 0.3
found Gems || fail "the stone dialog did not open"
shot 11-stones.png
tap Gems/BtnGetOne
step 0.3

# 33.-34. The star upgrade's confirmation, saying what it costs and pays back, and its reward
# with the video-marked doubling button.
tap AttributePanel0/Attribute/breakthrough/levelStarBrn
step 0.3
found AttributePanel0/Attribute/breakthrough/UpPanel || fail "the star confirmation did not open"
shot 33-star-confirm.png
tap AttributePanel0/Attribute/breakthrough/UpPanel/true
step 0.3
found AttributePanel0/Attribute/breakthrough/rewardPanel || fail "the star reward did not open"
shot 34-star-reward.png
tap AttributePanel0/Attribute/breakthrough/rewardPanel/advertisingFalse
step 0.3

# 35. A refused bought rebirth: the banner along the bottom, clear of the dialog's text.
set_field UIManager.Gold 0
tap AttributePanel0/Attribute/breakthrough/zhuanshengBtn
step 0.3
tap ImgZhuanSheng/BtnConfirm
step 0.25
shot 35-rebirth-refused.png
tap ImgZhuanSheng/BtnZhuanShengExit
step 2

# 36. A fully upgraded Warrior's rebirth confirmation, saying what it takes and pays.
set_field UIManager.Gold 1e15
set_field UIManager.upGradeLevel 100
tap AttributePanel0/AttributeToggle
step 0.3
for t in damageBtn PctDamageBtn critBtn PctCritBtn PctSkillBtn; do tap "AttributePanel0/Talent/$t"; done
step 0.5
found AttributePanel0/icon/Button || fail "the fully upgraded Warrior shows no rebirth prompt"
tap AttributePanel0/icon/Button
step 0.3
shot 36-rebirth-confirm.png
tap AttributePanel0/Panel/false
tap AttributePanel0/BtnClose
step 0.3

# 37. The VIP panel of a VIP player: what VIP gives, and OK.
menu_entry BtnVIP
step 0.3
found ImgVIP || fail "the VIP panel did not open"
shot 37-vip.png
stop_game

# 38. A boost offer opened a second time while its free use cools: the cooldown shows in the
# free button's place.
played_before "$scratch/cooling" 15
start_game "$scratch/cooling"
step 0.5
tap bg/MoreGold
step 0.2
tap advertisingPanel/FalseBut
step 0.2
tap advertisingPanel/CloseBtn
step 2.2
tap bg/MoreGold
step 0.3
found "advertisingPanel2(Clone)/CuttimeBut" || fail "the second offer shows no cooldown"
shot 38-boost-offer-cooling.png
stop_game

# 39. A restart with a hero on the field and a slot free: no padlock on the other rows.
mkdir -p "$scratch/restart"
printf '{"Gold":5000.0,"CheckPoint":40,"allheroes":[{"pos":6,"ismen":0,"level":20,"damage":1,"PctDamage":1,"crit":1,"PctCrit":1,"PctSkill":1}]}' \
  >"$scratch/restart/ByJson.json"
start_game "$scratch/restart"
step 2.5
shot 39-restart-open-rows.png
stop_game

# 40. A boss that gets away: it hops off the field and the banner says so.
played_before "$scratch/boss" 3
start_game "$scratch/boss"
set_field UIManager.Gold 1e6
drag HeroAttribute0 Pos12
set_field UIManager.WaveTime 9
for _ in $(seq 1 60); do
  count tag '"Wall"'
  [ "$n" -gt 0 ] && break
  step 0.5
done
[ "$n" -gt 0 ] || fail "no boss came"
# From now on the Warrior barely scratches it.
set_field PlayerController.SwordTopAttack 1
set_field PlayerController.SwordTopCrit 1
for _ in $(seq 1 100); do
  req '{"cmd":"state"}'
  [ "$(jq '.fields["UIManager.WaveTime"]' <<<"$answer")" = 0 ] && break
  step 0.2
done
step 0.4
shot 40-boss-fled.png
stop_game

# 12.-19. A first start: the guided first hunt, tapped through as a player would.
start_game "$scratch/guide"
step 0.6
shot 12-guide-welcome.png
tap_anywhere           # the pig walks in
step 1
tap_anywhere           # "drag me to the field"
step 0.6
shot 13-guide-pig.png
tap_anywhere           # the Warrior's portrait opens, the hand appears
step 0.6
tap_anywhere           # the note
step 0.6
shot 14-guide-note.png
tap_anywhere           # the hand shows the way
step 0.7
shot 15-guide-place.png
drag HeroAttribute0 Pos12
step 2.6               # the wait sees him placed; his blow fells the pig
shot 16-guide-pig-caught.png
tap_anywhere
step 0.6
shot 17-guide-level-ask.png
tap_anywhere           # the hand again, to the Warrior
step 0.7
shot 18-guide-level-up.png
drag HeroAttribute0 halo_1
step 2.2
shot 19-guide-end.png
step 2.5
found NewbieGuide && fail "the guide did not end"
stop_game

# 20.-21. A treasure box: the first one comes after 180 s of game time.
played_before "$scratch/box" 20
start_game "$scratch/box"
step 182.4
found "BtnTreasureBox(Clone)" || fail "no treasure box after 180 s"
shot 20-box-walking.png
tap "BtnTreasureBox(Clone)"
step 0.6
found ImgPromptTreasureBox || fail "the box's dialog did not open"
shot 21-box-dialog.png
stop_game

# 22.-25. The menu and the achievements of a player at stage 55 with three rebirths and six
# star ranks; the first stage achievement is claimed before the shots.
played_before "$scratch/achievements" 55
start_game "$scratch/achievements"
set_pref 0 2
set_pref 1 1
set_pref 5 6
stop_game
start_game "$scratch/achievements"
step 2.2  # the stage's slot prompt has gone
tap BtnFunction/Dropdown
step 0.4
shot 22-menu-open.png
tap achievementBtn
step 0.5
found "achievementPanel(Clone)" || fail "the achievement panel did not open"
tap "achievementPanel(Clone)/List/ItemPos/achievementItem(Clone)_1001/weilingqu/receiveBtn"
step 0.6
shot 23-achievements-stage.png
tap "achievementPanel(Clone)/Toggle/zhuansheng"
step 0.3
shot 24-achievements-rebirth.png
tap "achievementPanel(Clone)/Toggle/pinzhi"
step 0.3
shot 25-achievements-stars.png
stop_game

# 26.-32. Hero skills, in a game of its own: a late stage with five heroes placed by
# dragging their portraits and levelled past 50 (the grand casts).
played_before "$scratch/skills" 85
start_game "$scratch/skills"
set_field UIManager.Gold 1e15
set_field UIManager.CheckPoint 85
step 0.5
classes=(swordsmen shoter mage alchemist assassin)
cells=(6 1 12 4 10)
for c in 0 1 2 3 4; do drag "HeroAttribute$c" "Pos${cells[$c]}"; done
# Every hero to level 61 (the grand casts come from 50), ten levels a drag onto it.
set_field UIManager.upGradeLevel 10
for c in 0 1 2 3 4; do
  for _ in 1 2 3 4 5 6; do drag "HeroAttribute$c" "Pos${cells[$c]}/${classes[$c]}(Clone)/Body"; done
done
# The damage figures that talents and stars would have given such heroes by that stage.
for f in SwordTopAttack:2100000 ShotertTopAttack:1500000 MageTopAttack:3100000 AlchemistAttack:3300000 \
  AssassinAttack:1300000 SwordTopCrit:4200000 ShoterTopCrit:7500000 MageTopCrit:6200000 \
  AlchemistTopCrit:6600000 AssassinTopCrit:1560000; do
  set_field "PlayerController.${f%%:*}" "${f##*:}"
done
step 1

# The hero of class $1 on the field: $hero_path.
hero_path=""
hero_of() { hero_path="Canvas/UIManager/Player/Pos${cells[$1]}/${classes[$1]}(Clone)"; }
# Waits (in game time) until the hero of class $1 waits with a full charge.
wait_charged() {
  hero_of "$1"
  for _ in $(seq 1 1500); do
    req "{\"cmd\":\"find\",\"path\":\"$hero_path\"}"
    jq -e '.object.fields["hero.IsSkillFree"] == true' >/dev/null <<<"$answer" && return 0
    step 0.1
  done
  fail "the hero of class $1 never charged"
}
pointer() { req "{\"cmd\":\"pointer\",\"action\":\"$1\",\"x\":$2,\"y\":$3}"; req '{"cmd":"step"}'; }
# Picks up the marker of class $1 and drags it to the pixel ($2, $3), still held.
drag_marker() {
  wait_charged "$1"
  req "{\"cmd\":\"find\",\"path\":\"$hero_path/drag\"}"
  read -r px py < <(jq -r '.object.screenRect | "\(.[0] + .[2] / 2) \(.[1] + .[3] / 2)"' <<<"$answer")
  pointer down "$px" "$py"
  for i in 1 2 3 4 5 6 7 8; do
    pointer move "$(jq -n "$px + ($2 - $px) * $i / 8")" "$(jq -n "$py + ($3 - $py) * $i / 8")"
  done
}

drag_marker 1 560 430
step 0.4
shot 26-skill-marker.png
pointer up 560 430
step 5

# Each class's strike, cast at the monsters and caught in flight.
names=(sword archer mage alchemy assassin)
in_flight=(0.3 0.7 0.8 0.7 0.55)
for c in 0 1 2 3 4; do
  drag_marker "$c" 540 420
  pointer up 540 420
  step "$(jq -n "1.5 + ${in_flight[$c]}")"
  shot "$((27 + c))-strike-${names[$c]}.png"
  step 3.5
done

# A busy battle: AUTO on, every hero casting as it charges. The shot waits for a strike on a
# full wave and is taken as its hits have landed, every monster's numbers in the air.
tap SkillsReleaseBtn
step 20
req '{"cmd":"sounds"}'
struck=0
for _ in $(seq 1 400); do
  step 0.1
  req '{"cmd":"sounds"}'
  jq -e '[.played[] | select(. >= 10 and . <= 14)] | length > 0' >/dev/null <<<"$answer" || continue
  req '{"cmd":"state"}'
  [ "$(jq '.fields["BossController.AllMonster"] // 0' <<<"$answer")" -ge 4 ] || continue
  step 0.75
  count_numbers
  [ "$numbers" -ge 3 ] && { struck=1; break; }
done
[ "$struck" = 1 ] || echo "gallery: warning: no strike on a full wave with its numbers in the air" >&2
shot 32-busy-battle.png

# The save code of this late game, copied in the settings dialog and shown in its field.
menu_entry SettingBtn
step 0.2
tap "SettingPanel(Clone)/Panel/SaveCodeRow/BtnCopyCode"
step 0.3
shot 41-save-code.png
stop_game

# 34. The browser page, when there is a bundle to show.
if [ -f build-web/site/heroline.wasm ]; then
  node tests/web/browser_test.mjs --site build-web/site --native "$bin" --out "$out" >"$scratch/web.txt" 2>&1 ||
    { cat "$scratch/web.txt" >&2; fail "the browser page did not play through"; }
  for name in web-01-main.png web-02-placed.png web-03-reloaded.png web-04-ad-overlay.png web-05-boost-running.png \
    web-06-vip.png web-08-save-code.png; do
    echo "gallery: $out/$name"
  done
fi
