#!/bin/sh
# Regenerates the music loops under assets/music/: writes them as WAV with make_music.py, then
# encodes each to MP3 with lame (mono, 48 kbit/s, no ID3 tag). lame is needed only to regenerate,
# not to build: apt-get install --no-install-recommends lame
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../assets/music"
command -v lame >/dev/null 2>&1 || { echo "make_music.sh: lame is not installed" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 "$here/make_music.py" "$tmp" >/dev/null
mkdir -p "$out"
for wav in "$tmp"/*.wav; do
    name=$(basename "$wav" .wav)
    lame --quiet -m m -b 48 --resample 22.05 --noreplaygain "$wav" "$out/$name.mp3"
done
ls "$out"
