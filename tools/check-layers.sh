#!/usr/bin/env bash
# Refuses an include in src/ that runs the wrong way through the layers:
#   platform <- buildGlobals <- extensions, thirdparty <- qorFW <- moduleMarvessaLobby <- app
# A file may include its own layer and the layers below it. Includes are named from src/; one
# that climbs out with "..", names no layer, or sits in a file outside every layer is refused
# too, and so is an include whose name this check cannot read (a macro) outside the platform,
# the one layer that talks to libraries naming their headers so (FT_FREETYPE_H), so that no
# path gets round the check. Quoted and angle-bracket forms are both read.
# Usage: tools/check-layers.sh [SRC_FOLDER]; exit status 1 when anything is refused.
set -euo pipefail

src=${1:-"$(dirname "$0")/../src"}
if [[ ! -d $src ]]; then
    echo "check-layers: no source folder $src" >&2
    exit 2
fi
cd "$src"

# Sets rank and layer to the layer of a path named from src/; the longest folder first. Two
# layers of one rank may not include each other.
layer_of() {
    case $1 in
        platform/*) rank=0 layer=platform ;;
        buildGlobals/*) rank=1 layer=buildGlobals ;;
        extensions/*) rank=2 layer=extensions ;;
        thirdparty/*) rank=2 layer=thirdparty ;;
        qorFW/*) rank=3 layer=qorFW ;;
        moduleMarvessaLobby/*) rank=4 layer=moduleMarvessaLobby ;;
        app/*) rank=5 layer=app ;;
        *) rank=- layer=- ;;
    esac
}

# The first folder of a name that the compiler finds through src/.
names_layer_folder() {
    case $1 in
        platform/* | buildGlobals/* | app/* | extensions/* | thirdparty/* | qorFW/* | moduleMarvessaLobby/*) return 0 ;;
        *) return 1 ;;
    esac
}

include_line='^[[:space:]]*#[[:space:]]*include[[:space:]]*(["<])([^">]*)[">]'
refused=0
checked=0
refuse() {
    echo "$1: $2" >&2
    refused=$((refused + 1))
}

sources=(-type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.inl' \
    -o -name '*.ipp' \))

while IFS= read -r -d '' file; do
    layer_of "${file#./}"
    if [[ $layer == - ]]; then
        refuse "${file#./}" "is in no layer"
    fi
done < <(find . "${sources[@]}" -print0)

while IFS=: read -r file line text; do
    file=${file#./}
    if [[ ! $text =~ $include_line ]]; then
        if [[ $file != platform/* ]]; then
            refuse "$file:$line" "includes a name this check cannot read: $text"
        fi
        continue
    fi
    form=${BASH_REMATCH[1]}
    name=${BASH_REMATCH[2]}
    if [[ $form == "<" ]] && ! names_layer_folder "$name"; then
        continue
    fi
    checked=$((checked + 1))
    layer_of "$file"
    if [[ $layer == - ]]; then
        continue
    fi
    file_rank=$rank file_layer=$layer
    if [[ $name == ../* || $name == ./* || $name == */../* || $name == */./* ]]; then
        refuse "$file:$line" "includes \"$name\", a path that climbs; name it from src/"
        continue
    fi
    layer_of "$name"
    if [[ $layer == - ]]; then
        refuse "$file:$line" "includes \"$name\", which names no layer; name it from src/"
    elif [[ $layer != "$file_layer" ]] && ((rank >= file_rank)); then
        refuse "$file:$line" "$file_layer includes \"$name\" of $layer, which runs upward"
    fi
done < <(find . "${sources[@]}" -exec grep -HnE '^[[:space:]]*#[[:space:]]*include' {} + | sort)

if ((refused > 0)); then
    echo "check-layers: $refused include(s) refused out of $checked" >&2
    exit 1
fi
echo "check-layers: $checked includes, all run one way"
