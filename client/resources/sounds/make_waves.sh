#!/usr/bin/env bash
# Synthesises the program's wave files.
#   make_waves.sh WAVE_TOOL OUT_DIR
# WAVE_TOOL lists every file the program can ask for, relative to the wave folder; each is made here:
# the six stone clicks with sox (44.1 kHz), the phrases of the two voices with espeak-ng in Mandarin
# (22.05 kHz), all 16-bit mono PCM RIFF/WAVE files. A name this script cannot voice fails the build, so the
# program's names and the generated files cannot drift apart.
# Environment: QUELTO_WAVE_JOBS (parallel jobs, default 4).
set -euo pipefail

# Voice 0 ("Mesk/"): a low male voice; voice 1 ("Rilo/"): a high female voice, slower.
voice_args() { # folder
  case "$1" in
    Mesk) echo "-v cmn-latn-pinyin+m3 -p 35 -s 165 -a 160" ;;
    Rilo) echo "-v cmn-latn-pinyin+f4 -p 80 -s 145 -a 160" ;;
    *) return 1 ;;
  esac
}

# Go terms as a Chinese program says them (in pinyin with tones: the voice reads pinyin, and the
# characters behind each are 提劫 提子 粘 枷吃 打吃 虎 尖 三三 守角 挂角 夹击 逼 拆 跳 小飞 大飞 天元 五五 星位
# 高目 超高目 小目 目外 超目外 碰 挡 扳 立 长 拐 断).
shape_text() { # romanised name
  case "$1" in
    Ko-tori) echo "ti2 jie2" ;;
    Tori) echo "ti2 zi3" ;;
    Tsugi) echo "zhan1" ;;
    Kakae) echo "jia1 chi1" ;;
    Ate) echo "da3 chi1" ;;
    Kaketsugi) echo "hu3" ;;
    Kosumi) echo "jian1" ;;
    Sansan) echo "san1 san1" ;;
    Shimari) echo "shou3 jiao3" ;;
    Kakari) echo "gua4 jiao3" ;;
    Hasami) echo "jia1 ji1" ;;
    Tsume) echo "bi1" ;;
    Hiraki) echo "chai1" ;;
    Tobi) echo "tiao4" ;;
    Keima) echo "xiao3 fei1" ;;
    Oogeima) echo "da4 fei1" ;;
    Tengen) echo "tian1 yuan2" ;;
    Gonogo) echo "wu3 wu3" ;;
    Hoshi) echo "xing1 wei4" ;;
    Takamoku) echo "gao1 mu4" ;;
    Ootakamoku) echo "chao1 gao1 mu4" ;;
    Komoku) echo "xiao3 mu4" ;;
    Mokuhazushi) echo "mu4 wai4" ;;
    Oomokuhazushi) echo "chao1 mu4 wai4" ;;
    Tsuke) echo "peng4" ;;
    Osae) echo "dang3" ;;
    Hane) echo "ban1" ;;
    Sagari) echo "li4" ;;
    Nobi) echo "chang2" ;;
    Mage) echo "guai3" ;;
    Kiri) echo "duan4" ;;
    *) return 1 ;;
  esac
}

phrase_text() { # name below the voice folder, without ".wav"
  local name=$1 rest
  case "$name" in
    Hello) echo "ni3 hao3, qing3 duo1 zhi3 jiao4" ;;
    Thank) echo "xie4 xie4 zhi3 jiao4" ;;
    Resign) echo "wo3 ren4 shu1 le5" ;;
    Pass) echo "ting2 yi4 shou3" ;;
    Black) echo "hei1" ;;
    White) echo "bai2" ;;
    Byoyomi/Over) echo "shi2 jian1 dao4" ;;
    Byoyomi/Start) echo "kai1 shi3 du2 miao3" ;;
    Byoyomi/Left[0-9]*) echo "hai2 sheng4 ${name#Byoyomi/Left} ci4" ;;
    Byoyomi/Count[0-9]*) echo "${name#Byoyomi/Count}" ;;
    Byoyomi/[0-9]*s) rest=${name#Byoyomi/}; echo "${rest%s} miao3" ;;
    Shape/*) shape_text "${name#Shape/}" ;;
    *) return 1 ;;
  esac
}

# Six different clicks of a stone on a board: a short noise burst over a decaying resonance, varied by
# pitch, length, filter and room.
stone_recipe() { # 1..6 -> "duration resonance-type frequency decay filter..."
  case "$1" in
    1) echo "0.16 sine 1900 0.12 highpass 500" ;;
    2) echo "0.22 sine 1100 0.18 lowpass 3500" ;;
    3) echo "0.14 pluck 1500 0.10 bandpass 1500 1.5q" ;;
    4) echo "0.30 sine 2600 0.22 highpass 800 reverb 30 50 40" ;;
    5) echo "0.12 triangle 700 0.08 lowpass 2000" ;;
    6) echo "0.18 pluck 2400 0.14 highpass 1200 treble 6" ;;
    *) return 1 ;;
  esac
}

STONE_FORMAT=(-r 44100 -c 1 -b 16 -e signed-integer -t wav)
VOICE_FORMAT=(-r 22050 -c 1 -b 16 -e signed-integer -t wav)

make_stone() { # n, out
  local n=$1 out=$2 recipe duration kind freq decay filter tmp
  recipe=$(stone_recipe "$n") || { echo "no recipe for stone $n" >&2; return 1; }
  read -r duration kind freq decay filter <<< "$recipe"
  tmp=$(mktemp -d)
  sox -n -r 44100 -c 1 -b 16 "$tmp/click.wav" synth 0.006 whitenoise fade h 0 0.006 0.005 vol 0.7
  sox -n -r 44100 -c 1 -b 16 "$tmp/body.wav" synth "$duration" "$kind" "$freq" fade l 0.002 "$duration" "$decay"
  # shellcheck disable=SC2086
  sox -m "$tmp/click.wav" "$tmp/body.wav" "${STONE_FORMAT[@]}" "$out" $filter norm -1 pad 0 0.02
  rm -rf "$tmp"
}

speak() { # voice folder, text, out
  local args
  args=$(voice_args "$1")
  # shellcheck disable=SC2086
  espeak-ng $args -w "$3.raw.wav" "$2"
  # Trim the silence around the words so that read-out phrases follow each other closely.
  sox "$3.raw.wav" "${VOICE_FORMAT[@]}" "$3" silence 1 0.01 0.2% reverse silence 1 0.01 0.2% reverse norm -1 pad 0.01 0.05
  rm -f "$3.raw.wav"
}

make_phrase() { # dir, relative path (voice folder/name.wav)
  local dir=$1 rel=$2 folder name text
  folder=${rel%%/*}
  name=${rel#*/}
  name=${name%.wav}
  text=$(phrase_text "$name") || { echo "no text for $rel" >&2; return 1; }
  speak "$folder" "$text" "$dir/$rel"
}

make_one() { # out dir, relative path
  local dir=$1 rel=$2
  case "$rel" in
    Stone[1-6].wav) make_stone "${rel:5:1}" "$dir/$rel" ;;
    .parts/*/pause.wav) sox -n "${VOICE_FORMAT[@]}" "$dir/$rel" trim 0 0.08 ;;
    .parts/*) local voice=${rel#.parts/}; local word=${voice#*/}; speak "${voice%%/*}" "${word%.wav}" "$dir/$rel" ;;
    */*.wav) make_phrase "$dir" "$rel" ;;
    *) echo "unknown wave file: $rel" >&2; return 1 ;;
  esac
}

if [ "${1:-}" = "--some" ]; then
  dir=$2
  shift 2
  for rel in "$@"; do make_one "$dir" "$rel"; done
  exit
fi

if [ $# -ne 2 ]; then
  echo "usage: $0 WAVE_TOOL OUT_DIR" >&2
  exit 2
fi
list_tool=$1
out=$2
jobs=${QUELTO_WAVE_JOBS:-4}
mkdir -p "$out"
rm -f "$out/.generated"
work=$(mktemp -d)
trap 'rm -rf "$work" "$out/.parts"' EXIT
"$list_tool" list > "$work/list"
# Every name is checked before anything is synthesised.
while read -r rel; do
  case "$rel" in
    Stone[1-6].wav) ;;
    */International/[A-HJ-T]_[0-1][0-9].wav|*/Japanese/[0-1][0-9]_[0-1][0-9].wav) voice_args "${rel%%/*}" >/dev/null ;;
    */*.wav) n=${rel#*/}; voice_args "${rel%%/*}" >/dev/null && phrase_text "${n%.wav}" >/dev/null \
      || { echo "cannot voice $rel" >&2; exit 1; } ;;
    *) echo "unknown wave file: $rel" >&2; exit 1 ;;
  esac
done < "$work/list"
# A point is read as two words, a column letter or number and a row number, spoken once per voice;
# the tool joins them with a short pause into every point file.
for voice in Mesk Rilo; do
  echo ".parts/$voice/pause.wav"
  for word in A B C D E F G H J K L M N O P Q R S T $(seq 1 19); do echo ".parts/$voice/$word.wav"; done
done > "$work/words"
grep -v -e '/International/' -e '/Japanese/' "$work/list" >> "$work/words"
sed 's|/[^/]*$||' "$work/list" "$work/words" | sort -u | grep -v '\.wav$' | (cd "$out" && xargs mkdir -p)
xargs -a "$work/words" -P "$jobs" -n 8 bash "$0" --some "$out"
"$list_tool" join "$out"
touch "$out/.generated"
echo "$(wc -l < "$work/list") wave files in $out"
