#!/usr/bin/env bash
# Builds the placeholder art and sound of the game from the text sources in tools/placeholders:
# heroine pictures with their face overlays and parts table, warp weights, backgrounds and event
# pictures (SVG, drawn with rsvg-convert), music loops and the click (sox).
#
#   tools/make_placeholders.sh [RESOURCES_DIR]     default: assets/Resources of this repository
#
# Re-running it rewrites every file it makes and nothing else.
set -euo pipefail

tools=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$tools")
src="$tools/placeholders"
res="${1:-$repo/assets/Resources}"

for tool in rsvg-convert pngquant compare sox soxi awk sed; do
    command -v "$tool" >/dev/null || { echo "make_placeholders: $tool is needed" >&2; exit 1; }
done
# The same sources give the same files: sox's noise and the OGG stream numbers from fixed seeds.
sox() { command sox -R "$@"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$res"/{Characters,Parts,Warp,Backgrounds,CG,Title,BGM,SE}

# ---------------------------------------------------------------------------------------------------
# Heroines: one picture per emotion with the eyes closed and the mouth shut, an eye overlay with the
# eyes open and a mouth overlay with the mouth open, both cut from the same drawing so that they sit
# exactly on the picture. Keys follow the character display: Characters/<id>_<emotion>.

heroines=(세라 초아)
emotions=(neutral happy sad angry shy surprise)
picture_w=800
picture_h=1200
# Overlay boxes in picture pixels: left top right bottom. Both heroines share the face layout.
eye_box=(276 374 524 476)
mouth_box=(370 516 430 562)

# render SVG OUT.png STYLE [LEFT TOP RIGHT BOTTOM]: the drawing with the given style, or a part of it.
render() {
    local svg=$1 out=$2 style=$3
    local dir
    dir=$(dirname "$svg")
    local tmp="$dir/.render.svg"
    if (($# == 7)); then
        local x=$4 y=$5 w=$(($6 - $4)) h=$(($7 - $5))
        sed -e "s|<style id=\"variant\"></style>|<style>$style</style>|" \
            -e "0,/width=\"[0-9]*\" height=\"[0-9]*\" viewBox=\"[^\"]*\"/s||width=\"$w\" height=\"$h\" viewBox=\"$x $y $w $h\"|" \
            "$svg" >"$tmp"
    else
        sed -e "s|<style id=\"variant\"></style>|<style>$style</style>|" "$svg" >"$tmp"
    fi
    rsvg-convert "$tmp" -o "$out"
    rm -f "$tmp"
}

fraction() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.6f", a / b }'; }
box_json() {
    echo "[$(fraction "$1" $picture_w),$(fraction "$2" $picture_h),$(fraction "$3" $picture_w),$(fraction "$4" $picture_h)]"
}

mkdir -p "$work/characters"
cp "$src"/characters/*.svg "$work/characters/"
# Outfits: office is today's pictures at Characters/<id>_<emotion>; the others sit in a folder of their
# own, Characters/<outfit>/<id>_<emotion>, as a 256-colour palette (pngquant), and are loaded only when
# the story dresses her in them. The clothes stay clear of the eye and mouth boxes, so one set of face
# overlays fits every outfit: each outfit picture is checked against the office one there, pixel for pixel.
outfits=(office weekend coat travel)
wear() { echo ".outfit{display:none} .o-$1{display:inline}"; }
rows=()
for heroine in "${heroines[@]}"; do
    for emotion in "${emotions[@]}"; do
        key="${heroine}_${emotion}"
        e=".e-$emotion"
        look=".emo{display:none} $e.base,$e.eyes-closed,$e.mouth-closed{display:inline}"
        render "$work/characters/$heroine.svg" "$res/Characters/$key.png" "$(wear office) $look"
        render "$work/characters/$heroine.svg" "$res/Parts/${key}_eye.png" \
            "$(wear office) .emo{display:none} $e.base,$e.eyes-open,$e.mouth-closed{display:inline}" "${eye_box[@]}"
        render "$work/characters/$heroine.svg" "$res/Parts/${key}_mouth.png" \
            "$(wear office) .emo{display:none} $e.base,$e.eyes-closed,$e.mouth-open{display:inline}" "${mouth_box[@]}"
        rows+=("{\"key\":\"$key\",\"eye\":$(box_json "${eye_box[@]}"),\"mouth\":$(box_json "${mouth_box[@]}")}")
        for outfit in "${outfits[@]:1}"; do
            mkdir -p "$res/Characters/$outfit"
            out="$res/Characters/$outfit/$key.png"
            render "$work/characters/$heroine.svg" "$work/outfit.png" "$(wear "$outfit") $look"
            for box in "${eye_box[*]}" "${mouth_box[*]}"; do
                read -r l t r b <<<"$box"
                crop="$((r - l))x$((b - t))+$l+$t"
                differ=$(compare -metric AE "$res/Characters/$key.png[$crop]" "$work/outfit.png[$crop]" null: 2>&1 || true)
                if [[ $differ != 0 ]]; then
                    echo "make_placeholders: $heroine's $outfit clothes reach into the face box $box ($differ pixels)" >&2
                    exit 1
                fi
            done
            pngquant --force --strip --speed 1 256 --output "$out" "$work/outfit.png"
        done
    done
done
{
    echo '{"rows":['
    for i in "${!rows[@]}"; do
        if ((i + 1 < ${#rows[@]})); then echo "${rows[$i]},"; else echo "${rows[$i]}"; fi
    done
    echo ']}'
} >"$res/Parts/parts.json"

# Warp weights: small, the warp samples them on a coarse grid.
for heroine in "${heroines[@]}"; do
    rsvg-convert -w 100 -h 150 "$src/warp/$heroine.svg" -o "$res/Warp/$heroine.png"
done

# ---------------------------------------------------------------------------------------------------
# Backgrounds: key, drawing, variant (for drawings that come at several times of day or in the rain:
# the home and the office mark theirs with the classes day and night, the others with v-<variant>).

backgrounds=(
    "office_day office day"
    "office_night office night"
    "meeting_room meeting_room"
    "pantry pantry"
    "cafe cafe"
    "home_room home day"
    "home_night home night"
    "street street rain"
    "street_day street day"
    "street_night street night"
    "subway subway"
    "gogijip gogijip"
    "hangang hangang dusk"
    "hangang_day hangang day"
    "rooftop rooftop dusk"
    "rooftop_day rooftop day"
    "rooftop_night rooftop night"
    "hospital hospital"
    "cinema cinema"
    "park park day"
    "park_night park night"
    "nightview nightview night"
    "nightview_day nightview day"
    "travel travel"
    "hanok_rain hanok"
)
mkdir -p "$work/backgrounds"
cp "$src"/backgrounds/*.svg "$work/backgrounds/"
for row in "${backgrounds[@]}"; do
    read -r key drawing variant <<<"$row"
    style=""
    [[ -n ${variant:-} ]] && style=".day,.night,.v{display:none} .$variant,.v-$variant{display:inline}"
    render "$work/backgrounds/$drawing.svg" "$res/Backgrounds/$key.png" "$style"
done

# Event pictures of the story: key, background, heroine and emotion, her eyes, her outfit, the light she
# stands in (day, dusk, night, rain or candle: her picture takes on the scene's light). Each picture
# has its own drawing in tools/placeholders/cg (the moment, its figures, props, weather and light) over
# the background, with her picture in the clothes the scene has her wear, placed, turned and partly
# covered as the moment needs; the sleeves of her hands in the drawing take that outfit's colour. Where
# the moment needs a pose or a view her picture does not have (from behind at the railing, lying in bed),
# the drawing draws her figure itself, in the face style, hair and clothes of her pictures, and leaves
# heroine.png unused (its eyes column then says nothing). The
# phone screens have no place of their own (they come at home, at the office and on the rooftop, by day
# and by night): they lie in the player's hand on a dark, neutral backdrop, background "-".
# Every picture runs its scene down to the foot of the screen (the album and a held look show it whole),
# with the moment above the dialogue box's top (y 1170); the game itself darkens the part under the box
# while the box is shown over a picture.
cgs=(
    "cg_sera_rooftop rooftop 세라_neutral open office dusk"
    "cg_umbrella street 세라_shy open weekend rain"
    "cg_choa_birthday meeting_room 초아_surprise open office candle"
    "cg_sera_hospital hospital 세라_sad open office day"
    "cg_choa_rooftop rooftop 초아_happy open office dusk"
    "cg_sera_travel travel 세라_shy closed travel day"
    "cg_choa_travel hanok_rain 초아_happy closed travel rain"
    "cg_end_true_sera office_day 세라_sad open weekend day"
    "cg_end_true_choa office_day 초아_surprise open weekend day"
    "cg_sera_nightview nightview 세라_shy open coat night"
    "cg_choa_carousel park 초아_shy open weekend day"
    "cg_sera_confess rooftop_night 세라_shy open coat night"
    "cg_choa_confess rooftop_night 초아_happy open coat night"
    "cg_msg_sera - 세라_happy open office day"
    "cg_msg_choa - 초아_happy open office day"
    "cg_call_sera - 세라_happy open office day"
    "cg_call_choa - 초아_happy open office day"
)
# Sleeve colours of her hands in the event drawings, by heroine and outfit (the office colour is the
# one the drawings are written with).
sleeve() {
    case "$1:$2" in
        세라:office) echo "#3C4260" ;; 세라:weekend) echo "#BFAEE0" ;; 세라:coat) echo "#B38962" ;; 세라:travel) echo "#7DA2D2" ;;
        초아:office) echo "#8FCDBC" ;; 초아:weekend) echo "#F6CF64" ;; 초아:coat) echo "#C4434F" ;; 초아:travel) echo "#F7C2CE" ;;
    esac
}
# lit_filter [COLOUR PERCENT]: the filter #lit, which mixes PERCENT of COLOUR into every pixel as
# ImageMagick's -colorize does (no arguments: it leaves the colours be).
lit_filter() {
    local values="1 0 0 0 0 0 1 0 0 0 0 0 1 0 0 0 0 0 1 0"
    if (($# == 2)); then
        values=$(awk -v c="${1#\#}" -v p="$2" 'BEGIN {
            a = p / 100
            for (i = 0; i < 3; i++) {
                v = 0
                for (j = 1; j <= 2; j++) v = v * 16 + index("0123456789ABCDEF", toupper(substr(c, 2 * i + j, 1))) - 1
                for (k = 0; k < 4; k++) printf "%s ", (k == i ? 1 - a : 0)
                printf "%.4f ", a * v / 255
            }
            print "0 0 0 1 0" }')
    fi
    echo "<filter id=\"lit\" color-interpolation-filters=\"sRGB\"><feColorMatrix type=\"matrix\" values=\"$values\"/></filter>"
}
for row in "${cgs[@]}"; do
    read -r key background picture eyes outfit light <<<"$row"
    who=${picture%%_*}
    mkdir -p "$work/cg/$key"
    case $light in
        dusk) tint=("#F08A4A" 16) ;; night) tint=("#28346E" 26) ;; rain) tint=("#46536E" 20) ;;
        candle) tint=("#7A4A2A" 24) ;; *) tint=() ;;
    esac
    # The figures drawn in the picture itself (hands, the player, a heroine drawn in a pose of her own)
    # take the same light through the filter #lit: the colorize below as a colour matrix, in sRGB.
    sed -e "s|$(sleeve "$who" office)|$(sleeve "$who" "$outfit")|g" \
        -e "0,/<\/defs>/s|<\/defs>|$(lit_filter "${tint[@]}")</defs>|" "$src/cg/$key.svg" >"$work/cg/$key/$key.svg"
    if [[ $background == - ]]; then
        convert -size 1080x1920 radial-gradient:'#3A4058'-'#12141C' "$work/cg/$key/background.png"
    else
        cp "$res/Backgrounds/$background.png" "$work/cg/$key/background.png"
    fi
    e=".e-${picture#*_}"
    render "$work/characters/$who.svg" "$work/cg/$key/heroine.png" \
        "$(wear "$outfit") .emo{display:none} $e.base,$e.eyes-$eyes,$e.mouth-closed{display:inline}"
    if ((${#tint[@]})); then
        convert "$work/cg/$key/heroine.png" \( +clone -fill "${tint[0]}" -colorize "${tint[1]}" \) \
            -compose SrcIn -composite "$work/cg/$key/lit.png"
        mv "$work/cg/$key/lit.png" "$work/cg/$key/heroine.png"
    fi
    render "$work/cg/$key/$key.svg" "$res/CG/$key.png" ""
done

# ---------------------------------------------------------------------------------------------------
# The title's key art: both heroines in the office behind a cubicle partition, their eyes open.

mkdir -p "$work/title"
cp "$src/title/keyart.svg" "$work/title/"
cp "$res/Backgrounds/office_day.png" "$work/title/background.png"
render "$work/characters/세라.svg" "$work/title/sera.png" "$(wear office) .emo{display:none} .e-shy.base,.e-shy.eyes-open,.e-shy.mouth-closed{display:inline}"
render "$work/characters/초아.svg" "$work/title/choa.png" "$(wear office) .emo{display:none} .e-happy.base,.e-happy.eyes-open,.e-happy.mouth-closed{display:inline}"
rsvg-convert "$work/title/keyart.svg" -o "$res/Title/keyart.png"

# ---------------------------------------------------------------------------------------------------
# Music: each score in tools/placeholders/music is 8 bars of 4 beats, one chord a bar, rendered in
# layers (pad, arpeggio, bass, melody, hi-hat, rain), mixed, given a reverb that wraps around the
# loop point, and written as OGG with LOOPSTART/LOOPLENGTH tags.

rate=32000

# Semitones from A4 of a note name such as C4, F#3 or Bb5.
semitone() {
    awk -v n="$1" 'BEGIN {
        split("C C# D D# E F F# G G# A A# B", sharp, " "); split("C Db D Eb E F Gb G Ab A Bb B", flat, " ")
        name = substr(n, 1, length(n) - 1); octave = substr(n, length(n)) + 0
        for (i = 1; i <= 12; i++) if (sharp[i] == name || flat[i] == name) idx = i - 1
        print (octave - 4) * 12 + idx - 9 }'
}

# Semitones from A4 of a chord's tones, root in the given octave.
chord_tones() {
    awk -v c="$1" -v octave="$2" 'BEGIN {
        split("C C# D D# E F F# G G# A A# B", sharp, " "); split("C Db D Eb E F Gb G Ab A Bb B", flat, " ")
        root = substr(c, 1, 1); rest = substr(c, 2)
        if (substr(rest, 1, 1) == "#" || substr(rest, 1, 1) == "b") { root = root substr(rest, 1, 1); rest = substr(rest, 2) }
        for (i = 1; i <= 12; i++) if (sharp[i] == root || flat[i] == root) r = i - 1
        if (rest == "") q = "0 4 7"; else if (rest == "m") q = "0 3 7"; else if (rest == "7") q = "0 4 7 10"
        else if (rest == "maj7") q = "0 4 7 11"; else if (rest == "m7") q = "0 3 7 10"; else if (rest == "sus4") q = "0 5 7"
        else if (rest == "dim") q = "0 3 6"; else q = "0 4 7"
        n = split(q, iv, " "); base = (octave - 4) * 12 + r - 9
        out = ""; for (i = 1; i <= n; i++) out = out (i > 1 ? " " : "") (base + iv[i]); print out }'
}

seconds() { awk -v b="$1" -v t="$2" 'BEGIN { printf "%.6f", b * 60 / t }'; }

# note FILE WAVE SEMITONE SECONDS VOLUME: one note with a short attack and a release to its end.
note() {
    local out=$1 wave=$2 semi=$3 len=$4 vol=$5
    if [[ $semi == r ]]; then
        sox -q -n -r $rate -c 1 "$out" trim 0 "$len"
    elif [[ $wave == pluck ]]; then
        sox -q -n -r $rate -c 1 "$out" synth "$len" pluck "%$semi" fade 0.005 "$len" 0.05 vol "$vol"
    else
        sox -q -n -r $rate -c 1 "$out" synth "$len" "$wave" "%$semi" fade 0.03 "$len" 0.12 vol "$vol"
    fi
}

music() {
    local score=$1 name
    name=$(basename "$score" .txt)
    local dir="$work/music/$name"
    mkdir -p "$dir"
    local tempo chords pad_wave pad_vol arp_wave arp_vol arp_steps bass_wave bass_vol bass_steps
    local mel_wave mel_vol melody hat_vol hat_steps rain_vol
    tempo=$(awk '$1 == "tempo" { print $2 }' "$score")
    read -r -a chords <<<"$(awk '$1 == "chords" { $1 = ""; print }' "$score")"
    read -r pad_wave pad_vol <<<"$(awk '$1 == "pad" { print $2, $3 }' "$score")"
    read -r arp_wave arp_vol arp_steps <<<"$(awk '$1 == "arp" { print $2, $3, $4 }' "$score")"
    read -r bass_wave bass_vol bass_steps <<<"$(awk '$1 == "bass" { print $2, $3, $4 }' "$score")"
    read -r mel_wave mel_vol <<<"$(awk '$1 == "melody" { print $2, $3 }' "$score")"
    read -r -a melody <<<"$(awk '$1 == "melody" { $1 = $2 = $3 = ""; print }' "$score")"
    read -r hat_vol hat_steps <<<"$(awk '$1 == "hat" { print $2, $3 }' "$score")"
    rain_vol=$(awk '$1 == "rain" { print $2 }' "$score")
    local bar
    bar=$(seconds 4 "$tempo")
    local layers=() parts=() i=0 chord

    # Pad: the chord held for the bar.
    parts=()
    for chord in "${chords[@]}"; do
        local tones=() synths=()
        read -r -a tones <<<"$(chord_tones "$chord" 3)"
        for t in "${tones[@]}"; do synths+=("$pad_wave" "%$t"); done
        sox -q -r $rate -c ${#tones[@]} -n "$dir/pad$i.wav" synth "$bar" "${synths[@]}" remix - \
            fade 0.15 "$bar" 0.4 vol "$pad_vol"
        parts+=("$dir/pad$i.wav")
        i=$((i + 1))
    done
    sox -q "${parts[@]}" "$dir/pad.wav"
    layers+=("$dir/pad.wav")

    # Arpeggio: the chord's tones up and down, a step each.
    if awk -v v="$arp_vol" 'BEGIN { exit !(v > 0) }'; then
        parts=()
        local step
        step=$(awk -v b="$bar" -v n="$arp_steps" 'BEGIN { printf "%.6f", b / n }')
        for chord in "${chords[@]}"; do
            local tones=()
            read -r -a tones <<<"$(chord_tones "$chord" 4)"
            tones+=($((tones[0] + 12)))
            local order=() n=${#tones[@]}
            for ((k = 0; k < n; k++)); do order+=("$k"); done
            for ((k = n - 2; k > 0; k--)); do order+=("$k"); done
            for ((s = 0; s < arp_steps; s++)); do
                note "$dir/arp$i.wav" "$arp_wave" "${tones[${order[$((s % ${#order[@]}))]}]}" "$step" "$arp_vol"
                parts+=("$dir/arp$i.wav")
                i=$((i + 1))
            done
        done
        sox -q "${parts[@]}" "$dir/arp.wav"
        layers+=("$dir/arp.wav")
    fi

    # Bass: root, fifth, root, fifth... two octaves down.
    parts=()
    local bstep
    bstep=$(awk -v b="$bar" -v n="$bass_steps" 'BEGIN { printf "%.6f", b / n }')
    for chord in "${chords[@]}"; do
        local tones=()
        read -r -a tones <<<"$(chord_tones "$chord" 2)"
        for ((s = 0; s < bass_steps; s++)); do
            local t=${tones[0]}
            ((s % 2 == 1)) && t=${tones[2]}
            note "$dir/bass$i.wav" "$bass_wave" "$t" "$bstep" "$bass_vol"
            parts+=("$dir/bass$i.wav")
            i=$((i + 1))
        done
    done
    sox -q "${parts[@]}" "$dir/bass.wav"
    layers+=("$dir/bass.wav")

    # Melody: NOTE:BEATS, r for a rest.
    parts=()
    local event
    for event in "${melody[@]}"; do
        local pitch=${event%%:*} beats=${event##*:} semi=r
        [[ $pitch != r ]] && semi=$(semitone "$pitch")
        note "$dir/mel$i.wav" "$mel_wave" "$semi" "$(seconds "$beats" "$tempo")" "$mel_vol"
        parts+=("$dir/mel$i.wav")
        i=$((i + 1))
    done
    sox -q "${parts[@]}" "$dir/melody.wav"
    layers+=("$dir/melody.wav")

    # Hi-hat: a short tick of filtered noise.
    if awk -v v="$hat_vol" 'BEGIN { exit !(v > 0) }'; then
        local hstep
        hstep=$(awk -v b="$bar" -v n="$hat_steps" 'BEGIN { printf "%.6f", b / n }')
        sox -q -n -r $rate -c 1 "$dir/tick.wav" synth 0.04 whitenoise vol "$hat_vol" highpass 6000 fade 0 0.04 0.035 \
            pad 0 "$(awk -v s="$hstep" 'BEGIN { printf "%.6f", s - 0.04 }')"
        parts=()
        for ((s = 0; s < ${#chords[@]} * hat_steps; s++)); do parts+=("$dir/tick.wav"); done
        sox -q "${parts[@]}" "$dir/hat.wav"
        layers+=("$dir/hat.wav")
    fi

    # Rain: soft filtered noise under everything.
    local total
    total=$(awk -v b="$bar" -v n="${#chords[@]}" 'BEGIN { printf "%.6f", b * n }')
    if awk -v v="$rain_vol" 'BEGIN { exit !(v > 0) }'; then
        sox -q -n -r $rate -c 1 "$dir/rain.wav" synth "$total" pinknoise lowpass 2500 vol "$rain_vol"
        layers+=("$dir/rain.wav")
    fi

    # Every layer to the loop's exact length, mixed.
    local samples fitted=()
    samples=$(awk -v t="$total" -v r=$rate 'BEGIN { printf "%d", t * r + 0.5 }')
    for layer in "${layers[@]}"; do
        local have
        have=$(soxi -s "$layer")
        if ((have < samples)); then
            sox -q "$layer" "$layer.fit.wav" pad "0s" "$((samples - have))s"
        else
            sox -q "$layer" "$layer.fit.wav" trim 0 "${samples}s"
        fi
        fitted+=("$layer.fit.wav")
    done
    if ((${#fitted[@]} > 1)); then sox -q -m "${fitted[@]}" "$dir/mix.wav"; else cp "${fitted[0]}" "$dir/mix.wav"; fi
    # Twice in a row through the reverb, keep the second pass: its start hears the loop's end.
    sox -q "$dir/mix.wav" "$dir/mix.wav" "$dir/twice.wav"
    sox -q "$dir/twice.wav" "$dir/wet.wav" reverb 35 50 70 trim "${samples}s" lowpass 5500 gain -n -2
    sox -q "$dir/wet.wav" -C 3 --comment "LOOPSTART=0" --add-comment "LOOPLENGTH=$samples" "$res/BGM/$name.ogg"
}

for score in "$src"/music/*.txt; do music "$score"; done

# The click: a short, soft wooden tick.
sox -q -n -r 44100 -c 1 -b 16 "$res/SE/se_click.wav" synth 0.06 sine 1900 sine mix 3100 \
    fade 0.001 0.06 0.055 vol 0.6 lowpass 6000
echo "make_placeholders: wrote $res"
