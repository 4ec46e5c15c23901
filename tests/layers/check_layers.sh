#!/usr/bin/env bash
# The layers of the system hold. Every #include "folder/..." in a folder of
# the system names its own folder or one further down the order
#   common; pc; screen and files; input; menu; helpwin; viewer and config
# (the two of a level, screen and files, viewer and config, include neither
# the other), and only pc/ includes host headers: any <name.h>, since the
# C++ library's own headers have no ".h".
#
# Usage: check_layers.sh SOURCE_DIRECTORY
# Prints each include that breaks the layers. Exit codes: 0 the layers hold,
# 1 an include breaks them, 2 no such directory.
set -uo pipefail
cd "$1" || exit 2

order=(common pc screen files input menu helpwin viewer config)
declare -A level=([common]=0 [pc]=1 [screen]=2 [files]=2 [input]=3 [menu]=4 [helpwin]=5 [viewer]=6 [config]=6)

broken=0
breaks() {
  echo "$1: $2"
  broken=$((broken + 1))
}

for folder in "${order[@]}"; do
  [[ -d $folder ]] || continue
  while IFS=: read -r file line text; do
    if [[ $text =~ \#[[:space:]]*include[[:space:]]*\"([^\"]*)\" ]]; then
      target=${BASH_REMATCH[1]}
      below=${target%%/*}
      if [[ $target != */* || -z ${level[$below]+set} ]]; then
        breaks "$file:$line" "\"$target\" names no folder of the system"
      elif [[ $below != "$folder" && ${level[$below]} -ge ${level[$folder]} ]]; then
        breaks "$file:$line" "\"$target\": $folder/ does not include $below/"
      fi
    elif [[ $text =~ \#[[:space:]]*include[[:space:]]*\<([^\>]*\.h)\> && $folder != pc ]]; then
      breaks "$file:$line" "<${BASH_REMATCH[1]}>: only pc/ includes host headers"
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include' "$folder" --include='*.h' --include='*.cpp' | sort -t: -k1,1 -k2,2n)
done

if ((broken > 0)); then
  echo "$broken includes break the layers"
  exit 1
fi
echo "every include goes down the layers"
