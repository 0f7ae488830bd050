#!/usr/bin/env python3
"""Generates the game's placeholder sound effects as WAV files under assets/library/sounds/.

Each sound is a short synthesised effect (tones, sweeps and noise), 16-bit PCM mono at 22050 Hz,
shaped after what it stands for (a thump for a wall hit, a chime for a coin, a fanfare for a rank).
The file `assets/library/sounds.json` registers every sound by its library name
("<name>.wav" -> "sounds/<name>.wav"). The output is the same on every run.

Usage: tools/make_sounds.py [--out ASSETS_LIBRARY_DIR]
"""

import argparse
import json
import math
import os
import random
import struct
import wave

RATE = 22050


def env(i, n, attack, release):
    """Linear attack and release, in samples."""
    a = min(1.0, i / attack) if attack > 0 else 1.0
    r = min(1.0, (n - i) / release) if release > 0 else 1.0
    return max(0.0, min(a, r))


class Mix:
    def __init__(self, seconds):
        self.buf = [0.0] * int(seconds * RATE)

    def put(self, start, samples):
        s = int(start * RATE)
        for i, v in enumerate(samples):
            if 0 <= s + i < len(self.buf):
                self.buf[s + i] += v

    def pcm(self, gain=1.0):
        peak = max(1e-9, max(abs(v) for v in self.buf))
        scale = gain * 0.85 / peak if peak > 0.85 else gain
        return b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v * scale)) * 32767)) for v in self.buf)


def tone(f0, f1, dur, wave_kind="sine", vol=0.6, attack=0.005, release=0.05, vibrato=0.0, vib_rate=0.0,
         curve=1.0):
    """A tone sliding from f0 to f1 Hz; curve > 1 bends the slide toward its end."""
    n = int(dur * RATE)
    out = []
    phase = 0.0
    a, r = attack * RATE, release * RATE
    for i in range(n):
        t = i / max(1, n - 1)
        f = f0 + (f1 - f0) * (t ** curve)
        if vibrato:
            f *= 1 + vibrato * math.sin(2 * math.pi * vib_rate * i / RATE)
        phase += f / RATE
        p = phase % 1.0
        if wave_kind == "sine":
            v = math.sin(2 * math.pi * p)
        elif wave_kind == "square":
            v = 0.6 if p < 0.5 else -0.6
        elif wave_kind == "triangle":
            v = 4 * abs(p - 0.5) - 1
        else:  # saw
            v = 2 * p - 1
        out.append(v * vol * env(i, n, a, r))
    return out


def noise(dur, vol=0.5, attack=0.002, release=0.05, smooth=0.0, seed=1, decay=0.0):
    """White noise; smooth (0..0.99) low-passes it; decay makes it die away exponentially."""
    rnd = random.Random(seed)
    n = int(dur * RATE)
    out = []
    last = 0.0
    a, r = attack * RATE, release * RATE
    for i in range(n):
        x = rnd.uniform(-1, 1)
        last = smooth * last + (1 - smooth) * x
        d = math.exp(-decay * i / RATE) if decay else 1.0
        out.append(last * vol * d * env(i, n, a, r) * (1 + 2 * smooth))
    return out


def notes(mix, start, freqs, step, dur, **kw):
    for k, f in enumerate(freqs):
        mix.put(start + k * step, tone(f, f, dur, **kw))


N = {"C4": 261.6, "E4": 329.6, "G4": 392.0, "A4": 440.0, "C5": 523.3, "D5": 587.3, "E5": 659.3, "F5": 698.5,
     "G5": 784.0, "A5": 880.0, "B5": 987.8, "C6": 1046.5, "E6": 1318.5, "G6": 1568.0, "C7": 2093.0}


def make(name):
    """The recipe of each sound, by name."""
    m = None
    if name == "slider_slide":
        m = Mix(0.28)
        m.put(0, noise(0.28, 0.5, 0.02, 0.15, smooth=0.85, seed=2))
        m.put(0, tone(500, 220, 0.25, "sine", 0.15, 0.01, 0.1))
    elif name == "slider_hitwall":
        m = Mix(0.14)
        m.put(0, tone(180, 60, 0.13, "sine", 0.9, 0.001, 0.08))
        m.put(0, noise(0.04, 0.4, 0.001, 0.03, smooth=0.6, seed=3))
    elif name == "slider_boing":
        m = Mix(0.4)
        m.put(0, tone(180, 520, 0.38, "triangle", 0.7, 0.005, 0.12, vibrato=0.12, vib_rate=18, curve=0.5))
    elif name == "slider_breakblock":
        m = Mix(0.3)
        m.put(0, noise(0.3, 0.8, 0.001, 0.2, smooth=0.4, seed=4, decay=10))
        m.put(0, tone(220, 90, 0.15, "square", 0.3, 0.001, 0.1))
    elif name == "bubblegum":
        m = Mix(0.3)
        m.put(0, tone(140, 300, 0.28, "sine", 0.8, 0.01, 0.1, vibrato=0.25, vib_rate=25))
    elif name == "player_died":
        m = Mix(0.7)
        notes(m, 0, [N["G4"], N["E4"], N["C4"], 196.0], 0.15, 0.16, wave_kind="square", vol=0.35, release=0.04)
    elif name == "player_hurt":
        m = Mix(0.35)
        m.put(0, noise(0.3, 0.7, 0.001, 0.2, smooth=0.7, seed=5, decay=8))
        m.put(0, tone(300, 80, 0.3, "saw", 0.35, 0.001, 0.15))
    elif name in ("pistons_down", "pistons_up"):
        up = name.endswith("up")
        m = Mix(0.3)
        m.put(0, noise(0.2, 0.5, 0.005, 0.1, smooth=0.3, seed=6 if up else 7))
        m.put(0.15, tone(160 if up else 110, 90 if up else 60, 0.12, "sine", 0.8, 0.001, 0.08))
    elif name in ("spikes_down", "spikes_up"):
        up = name.endswith("up")
        m = Mix(0.2)
        m.put(0, tone(900 if not up else 1400, 1400 if not up else 2200, 0.08, "square", 0.25, 0.001, 0.04))
        m.put(0.02, noise(0.12, 0.4, 0.001, 0.08, smooth=0.1, seed=8 if up else 9, decay=20))
    elif name == "toggle_blocks":
        m = Mix(0.22)
        m.put(0, tone(600, 600, 0.04, "square", 0.4, 0.001, 0.02))
        m.put(0.09, tone(800, 800, 0.05, "square", 0.4, 0.001, 0.03))
    elif name == "timer_pop":
        m = Mix(0.1)
        m.put(0, tone(1200, 400, 0.08, "sine", 0.9, 0.001, 0.05))
    elif name == "getcoin":
        m = Mix(0.35)
        m.put(0, tone(N["B5"], N["B5"], 0.07, "square", 0.3, 0.002, 0.02))
        m.put(0.07, tone(N["E6"], N["E6"], 0.25, "square", 0.3, 0.002, 0.2))
    elif name.startswith("star") and name[4:].isdigit():
        k = int(name[4:])
        base = [N["C6"], N["D5"] * 2, N["E6"], N["G6"]][k - 1]
        m = Mix(0.3)
        m.put(0, tone(base, base, 0.28, "sine", 0.6, 0.002, 0.25))
        m.put(0.04, tone(base * 1.5, base * 1.5, 0.2, "sine", 0.25, 0.002, 0.18))
    elif name == "skinstar":
        m = Mix(0.45)
        notes(m, 0, [N["C6"], N["E6"], N["G6"], N["C7"]], 0.07, 0.18, wave_kind="sine", vol=0.45, release=0.15)
    elif name == "earnpoints":
        # A clean loop: four ticks, exactly periodic over its length.
        m = Mix(0.2)
        for k in range(4):
            m.put(k * 0.05, tone(1760, 1760, 0.025, "square", 0.25, 0.001, 0.015))
    elif name == "levelup":
        m = Mix(1.0)
        notes(m, 0, [N["C5"], N["E5"], N["G5"], N["C6"]], 0.12, 0.14, wave_kind="square", vol=0.3, release=0.05)
        m.put(0.48, tone(N["C6"], N["C6"], 0.45, "square", 0.3, 0.005, 0.3))
        m.put(0.48, tone(N["E6"], N["E6"], 0.45, "sine", 0.25, 0.005, 0.3))
    elif name == "get_badge":
        m = Mix(0.8)
        notes(m, 0, [N["G5"], N["C6"], N["E6"]], 0.1, 0.12, wave_kind="triangle", vol=0.5, release=0.05)
        m.put(0.3, tone(N["G6"], N["G6"], 0.45, "triangle", 0.5, 0.005, 0.35, vibrato=0.01, vib_rate=6))
    elif name == "new_highscore":
        m = Mix(0.9)
        notes(m, 0, [N["C5"], N["G5"], N["C6"], N["G5"], N["C6"], N["E6"]], 0.1, 0.11, wave_kind="square", vol=0.28,
              release=0.04)
        m.put(0.6, tone(N["G6"], N["G6"], 0.28, "sine", 0.4, 0.005, 0.2))
    elif name == "switch_gate":
        m = Mix(0.3)
        m.put(0, tone(300, 200, 0.1, "square", 0.3, 0.001, 0.05))
        m.put(0.1, noise(0.15, 0.4, 0.005, 0.1, smooth=0.5, seed=10))
    elif name == "hitenemy":
        m = Mix(0.25)
        m.put(0, noise(0.2, 0.7, 0.001, 0.15, smooth=0.8, seed=11, decay=12))
        m.put(0, tone(400, 120, 0.15, "sine", 0.6, 0.001, 0.1))
    elif name == "buttonclick":
        m = Mix(0.06)
        m.put(0, tone(1000, 700, 0.05, "square", 0.3, 0.001, 0.03))
    elif name == "grillrangers_musicchange":
        m = Mix(0.7)
        m.put(0, tone(200, 1200, 0.6, "triangle", 0.5, 0.01, 0.2, curve=2))
        m.put(0.1, noise(0.5, 0.25, 0.05, 0.3, smooth=0.9, seed=12))
    elif name == "blow_balloon":
        m = Mix(0.5)
        m.put(0, noise(0.45, 0.5, 0.05, 0.15, smooth=0.93, seed=13))
        m.put(0, tone(180, 260, 0.45, "sine", 0.2, 0.05, 0.15))
    elif name == "pop_balloon":
        m = Mix(0.15)
        m.put(0, noise(0.12, 1.0, 0.0005, 0.1, smooth=0.2, seed=14, decay=40))
    elif name == "enemy_slide":
        m = Mix(0.25)
        m.put(0, noise(0.22, 0.45, 0.02, 0.12, smooth=0.9, seed=15))
        m.put(0, tone(320, 180, 0.22, "sine", 0.12, 0.01, 0.1))
    elif name == "enemy_hitwall":
        m = Mix(0.12)
        m.put(0, tone(240, 90, 0.1, "sine", 0.8, 0.001, 0.06))
    elif name == "boingpitfall":
        m = Mix(0.7)
        m.put(0, tone(700, 120, 0.65, "triangle", 0.6, 0.005, 0.2, vibrato=0.08, vib_rate=14))
    elif name == "pitfall":
        m = Mix(0.6)
        m.put(0, tone(900, 150, 0.55, "sine", 0.6, 0.005, 0.2, curve=0.7))
    elif name == "hit_switch":
        m = Mix(0.15)
        m.put(0, tone(500, 500, 0.03, "square", 0.4, 0.001, 0.02))
        m.put(0.05, tone(1000, 1000, 0.06, "square", 0.35, 0.001, 0.04))
    elif name == "use_ramp":
        m = Mix(0.3)
        m.put(0, tone(300, 900, 0.25, "triangle", 0.5, 0.005, 0.08))
    elif name.startswith("falling_planks"):
        k = int(name[-1])
        m = Mix(0.45)
        m.put(0, noise(0.4, 0.6, 0.002, 0.25, smooth=0.75, seed=20 + k, decay=5))
        notes(m, 0.02, [180 - 15 * k, 140 - 10 * k, 110 - 8 * k], 0.09, 0.08, wave_kind="square", vol=0.25,
              release=0.04)
    elif name == "cannon_splash":
        m = Mix(0.45)
        m.put(0, noise(0.4, 0.7, 0.002, 0.3, smooth=0.6, seed=30, decay=6))
        m.put(0, tone(600, 200, 0.2, "sine", 0.3, 0.001, 0.1))
    elif name == "shoot_cannon":
        m = Mix(0.4)
        m.put(0, noise(0.35, 1.0, 0.001, 0.25, smooth=0.85, seed=31, decay=9))
        m.put(0, tone(120, 40, 0.3, "sine", 0.8, 0.001, 0.2))
    elif name == "openchest":
        m = Mix(0.9)
        m.put(0, tone(220, 180, 0.25, "saw", 0.2, 0.01, 0.1, vibrato=0.03, vib_rate=30))
        notes(m, 0.3, [N["C6"], N["E6"], N["G6"], N["C7"]], 0.08, 0.25, wave_kind="sine", vol=0.35, release=0.2)
    elif name in ("gummysnipe_rise", "gummysnipe_drop"):
        rise = name.endswith("rise")
        m = Mix(0.3)
        m.put(0, tone(250 if rise else 700, 700 if rise else 250, 0.25, "sine", 0.6, 0.005, 0.08,
                      vibrato=0.06, vib_rate=20))
    elif name == "checkpoint":
        m = Mix(0.5)
        notes(m, 0, [N["E5"], N["A5"]], 0.12, 0.3, wave_kind="triangle", vol=0.5, release=0.2)
    elif name == "dillworm_notice":
        m = Mix(0.35)
        m.put(0, tone(400, 800, 0.12, "triangle", 0.5, 0.005, 0.04))
        m.put(0.14, tone(800, 600, 0.18, "triangle", 0.5, 0.005, 0.1))
    elif name == "grillrangers_unlockskin":
        m = Mix(1.1)
        notes(m, 0, [N["C5"], N["E5"], N["G5"], N["C6"], N["E6"], N["G6"]], 0.09, 0.2, wave_kind="triangle", vol=0.4,
              release=0.12)
        m.put(0.55, tone(N["C7"], N["C7"], 0.5, "sine", 0.35, 0.005, 0.4, vibrato=0.01, vib_rate=7))
    elif name == "statue_lever":
        m = Mix(0.3)
        m.put(0, tone(300, 150, 0.2, "saw", 0.3, 0.002, 0.1))
        m.put(0.2, tone(900, 900, 0.04, "square", 0.3, 0.001, 0.02))
    elif name == "statue_opendoor":
        m = Mix(0.5)
        m.put(0, tone(120, 260, 0.45, "saw", 0.3, 0.02, 0.15, vibrato=0.04, vib_rate=12))
    elif name == "statue_closedoor":
        m = Mix(0.45)
        m.put(0, tone(260, 110, 0.3, "saw", 0.3, 0.02, 0.1, vibrato=0.04, vib_rate=12))
        m.put(0.3, tone(90, 50, 0.12, "sine", 0.8, 0.001, 0.08))
    elif name == "statue_coinsfall":
        m = Mix(0.8)
        rnd = random.Random(40)
        for k in range(10):
            f = rnd.choice([N["B5"], N["E6"], N["C6"], N["G6"]])
            m.put(k * 0.065, tone(f, f, 0.1, "square", 0.18, 0.001, 0.07))
    elif name == "statue_running":
        # Whirring machinery; ends and starts at rest so that it joins when repeated.
        m = Mix(1.2)
        m.put(0, tone(90, 90, 1.2, "saw", 0.25, 0.05, 0.05, vibrato=0.08, vib_rate=10))
        m.put(0, noise(1.2, 0.2, 0.05, 0.05, smooth=0.8, seed=41))
    elif name == "grillrangers_statue4":
        m = Mix(1.0)
        notes(m, 0, [N["A4"], N["C5"], N["E5"], N["A5"]], 0.2, 0.22, wave_kind="triangle", vol=0.4, release=0.1)
    elif name == "statue_openmouth":
        m = Mix(0.6)
        m.put(0, tone(80, 200, 0.55, "saw", 0.35, 0.05, 0.2, vibrato=0.05, vib_rate=9))
    elif name == "grillrangers_statuenewscout":
        m = Mix(1.3)
        notes(m, 0, [N["G4"], N["C5"], N["E5"], N["G5"], N["C6"]], 0.12, 0.15, wave_kind="square", vol=0.25,
              release=0.05)
        m.put(0.6, tone(N["C6"], N["C6"], 0.65, "square", 0.25, 0.005, 0.45))
        m.put(0.6, tone(N["G5"], N["G5"], 0.65, "triangle", 0.3, 0.005, 0.45))
    if m is None:
        raise SystemExit("no recipe for the sound " + name)
    return m


SOUNDS = [
    # the slider and the rooms
    "slider_slide", "slider_hitwall", "slider_boing", "slider_breakblock", "bubblegum", "player_died",
    "player_hurt", "pistons_down", "pistons_up", "spikes_down", "spikes_up", "toggle_blocks", "timer_pop",
    "switch_gate", "hitenemy", "new_highscore", "get_badge", "grillrangers_musicchange",
    # the play-field pieces
    "getcoin", "star1", "star2", "star3", "star4", "skinstar", "blow_balloon", "pop_balloon", "enemy_slide",
    "enemy_hitwall", "boingpitfall", "pitfall", "hit_switch", "use_ramp", "falling_planks1", "falling_planks2",
    "falling_planks3", "falling_planks4", "cannon_splash", "shoot_cannon", "openchest", "gummysnipe_rise",
    "gummysnipe_drop",
    # the yard, the tally, the prize screens and the menu
    "buttonclick", "earnpoints", "levelup", "checkpoint", "dillworm_notice", "grillrangers_unlockskin",
    "statue_lever", "statue_opendoor", "statue_coinsfall", "statue_closedoor", "statue_running",
    "grillrangers_statue4", "statue_openmouth", "grillrangers_statuenewscout",
]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "library"))
    args = parser.parse_args()
    folder = os.path.join(args.out, "sounds")
    os.makedirs(folder, exist_ok=True)
    registry = {}
    for name in SOUNDS:
        data = make(name).pcm()
        with wave.open(os.path.join(folder, name + ".wav"), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(data)
        registry[name + ".wav"] = "sounds/" + name + ".wav"
    with open(os.path.join(args.out, "sounds.json"), "w", encoding="utf-8", newline="\n") as f:
        json.dump({"sounds": registry}, f, indent=1, sort_keys=True)
        f.write("\n")
    print("wrote %d sounds to %s" % (len(SOUNDS), os.path.normpath(folder)))


if __name__ == "__main__":
    main()
