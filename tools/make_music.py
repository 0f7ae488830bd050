#!/usr/bin/env python3
"""Writes the game's placeholder music loops as WAV files (tools/make_music.sh encodes them to MP3).

Six short loops: four location tracks, the yard's and the statue screen's. Each is four bars of a
chord progression with a bass line, an arpeggio and a light beat; every note starts and ends inside
the loop, so the loop joins without a click. 16-bit PCM mono at 22050 Hz; the same on every run.

Usage: tools/make_music.py OUT_DIR
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050

# Semitones above C for the note names used in the progressions.
SEMI = {"C": 0, "C#": 1, "D": 2, "Eb": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "Ab": 8, "A": 9, "Bb": 10, "B": 11}


def freq(name, octave):
    return 261.63 * 2 ** ((SEMI[name] + 12 * (octave - 4)) / 12)


# name -> (tempo in beats per minute, chords (root, quality) per bar, arpeggio pattern, lead wave, swing)
TRACKS = {
    "grillrangers_track1": (132, [("C", "maj"), ("A", "min"), ("F", "maj"), ("G", "maj")], [0, 1, 2, 1, 3, 2, 1, 2],
                            "square", 0.0),
    "grillrangers_track2": (120, [("D", "min"), ("Bb", "maj"), ("C", "maj"), ("A", "min")], [0, 2, 1, 2, 0, 2, 3, 2],
                            "saw", 0.0),
    "grillrangers_track3": (108, [("E", "min"), ("C", "maj"), ("G", "maj"), ("D", "maj")], [0, 1, 2, 3, 2, 1, 0, 1],
                            "triangle", 0.12),
    "grillrangers_track4": (140, [("G", "maj"), ("E", "min"), ("C", "maj"), ("D", "maj")], [0, 2, 3, 2, 1, 2, 3, 1],
                            "square", 0.0),
    "grillrangers_starting": (112, [("F", "maj"), ("D", "min"), ("Bb", "maj"), ("C", "maj")], [0, 1, 2, 1, 0, 1, 2, 3],
                              "triangle", 0.1),
    "grillrangers_statuebg": (90, [("A", "min"), ("F", "maj"), ("D", "min"), ("E", "maj")], [0, 2, 1, 3, 0, 2, 1, 3],
                              "sine", 0.0),
}

QUALITY = {"maj": [0, 4, 7, 12], "min": [0, 3, 7, 12]}


def osc(kind, phase):
    p = phase % 1.0
    if kind == "sine":
        return math.sin(2 * math.pi * p)
    if kind == "square":
        return 0.5 if p < 0.5 else -0.5
    if kind == "triangle":
        return 4 * abs(p - 0.5) - 1
    return (2 * p - 1) * 0.6


def add_note(buf, start, dur, f, kind, vol, attack=0.01, release=0.06):
    s = int(start * RATE)
    n = int(dur * RATE)
    a, r = attack * RATE, release * RATE
    for i in range(n):
        e = min(1.0, i / a if a else 1.0, (n - i) / r if r else 1.0)
        j = s + i
        if 0 <= j < len(buf):
            buf[j] += osc(kind, f * i / RATE) * vol * e


def add_tick(buf, start, dur, vol, rnd):
    s = int(start * RATE)
    n = int(dur * RATE)
    last = 0.0
    for i in range(n):
        x = rnd.uniform(-1, 1)
        hp = x - last  # a rough high-pass: a hat, not a hiss
        last = x
        j = s + i
        if 0 <= j < len(buf):
            buf[j] += hp * vol * math.exp(-40 * i / RATE)


def render(name):
    tempo, chords, pattern, lead, swing = TRACKS[name]
    beat = 60.0 / tempo
    bar = 4 * beat
    total = bar * len(chords)
    buf = [0.0] * int(total * RATE)
    rnd = random.Random(name)
    for b, (root, quality) in enumerate(chords):
        t0 = b * bar
        steps = QUALITY[quality]
        # Bass: root on beats 1 and 3, fifth on 2 and 4.
        for k in range(4):
            f = freq(root, 2) * (1.5 if k % 2 else 1.0)
            add_note(buf, t0 + k * beat, beat * 0.9, f, "triangle", 0.35, 0.005, 0.08)
        # Pad: the chord, held softly through the bar.
        for st in steps[:3]:
            add_note(buf, t0, bar * 0.98, freq(root, 3) * 2 ** (st / 12), "sine", 0.07, 0.08, 0.2)
        # Arpeggio in eighths.
        for k in range(8):
            st = steps[pattern[k] % len(steps)]
            t = t0 + k * beat / 2 + (swing * beat if k % 2 else 0.0)
            add_note(buf, t, beat * 0.42, freq(root, 5) * 2 ** (st / 12), lead, 0.12, 0.004, 0.05)
        # Beat: a hat on every eighth, louder on the off-beats.
        for k in range(8):
            add_tick(buf, t0 + k * beat / 2, 0.06, 0.12 if k % 2 else 0.06, rnd)
    peak = max(1e-9, max(abs(v) for v in buf))
    scale = 0.8 / peak
    return b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v * scale)) * 32767)) for v in buf)


def main():
    if len(sys.argv) != 2:
        raise SystemExit("usage: make_music.py OUT_DIR")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name in TRACKS:
        with wave.open(os.path.join(out, name + ".wav"), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(render(name))
        print(name)


if __name__ == "__main__":
    main()
