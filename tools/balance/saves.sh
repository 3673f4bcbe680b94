# Saves the balance scripts start games from (sourced, not run).

# stage100_save DIR: a save at stage 100 with the five heroes at level 100 and every talent at 50.
stage100_save() {
  local heroes="" c
  for c in 0 1 2 3 4; do
    heroes+="${heroes:+,}{\"pos\":$((c * 3 + 1)),\"ismen\":$c,\"level\":100,\"damage\":50,\"PctDamage\":50,\"crit\":50,\"PctCrit\":50,\"PctSkill\":50}"
  done
  printf '{"Gold":1000000.0,"CheckPoint":100,"allheroes":[%s]}' "$heroes" >"$1/ByJson.json"
}
