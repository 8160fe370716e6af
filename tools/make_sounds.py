#!/usr/bin/python3
"""Renders Crumbleway's short sound effects into assets/audio/ (mono 16-bit WAV, 44.1 kHz).

Every effect is peak-normalised to -1 dBFS and faded in and out over a few
milliseconds, so it starts and ends on silence. Noise comes from seeded
generators: running the script again writes the same bytes.

Usage: tools/make_sounds.py [output_dir]   (default: assets/audio next to tools/)
"""

import os
import sys
from pathlib import Path

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import audio_lib as A  # noqa: E402

SR = A.SR
PEAK_DB = -1.0


def sweep(f0, f1, dur, curve="exp"):
    n = int(dur * SR)
    s = np.linspace(0.0, 1.0, n)
    if curve == "exp":
        return f0 * (f1 / f0) ** s
    return f0 + (f1 - f0) * s


def tone(freqs, amps, env):
    """Band-limited tone following a frequency curve, shaped by env (same length)."""
    return A.additive(None, len(env), amps, freq_curve=freqs) * env


def decay_env(n, tau, attack=0.002):
    t = A.times(n)
    a = np.clip(t / attack, 0.0, 1.0)
    return a * np.exp(-t / tau)


def place(total, parts):
    """parts: list of (start_seconds, signal); returns their sum in a buffer of total seconds."""
    out = np.zeros(int(total * SR))
    for start, sig in parts:
        s = int(start * SR)
        e = min(len(out), s + len(sig))
        out[s:e] += sig[:e - s]
    return out


def blip(freq, dur, duty=0.5, tau=None, vib=0.0):
    n = int(dur * SR)
    env = A.adsr(n, 0.003, 0.04, 0.7, min(0.05, dur / 3))
    if tau:
        env *= np.exp(-A.times(n) / tau)
    f = np.full(n, float(freq))
    if vib:
        f *= 1 + vib * np.sin(2 * np.pi * 7 * A.times(n))
    return tone(f, A.pulse_amps(duty, 40), env)


# ----------------------------------------------------------------- effects

def pause_sound():
    # two soft square blips, high then lower, like a menu chime
    a = blip(A.midi_to_hz(A.note("E6")), 0.09, 0.5, tau=0.08)
    b = blip(A.midi_to_hz(A.note("B5")), 0.16, 0.5, tau=0.1)
    return place(0.3, [(0.0, a * 0.8), (0.08, b)])


def shot_sound(rng):
    dur = 0.18
    n = int(dur * SR)
    f = sweep(1500, 260, dur)
    body = tone(f, A.pulse_amps(0.3, 30), decay_env(n, 0.07))
    noise = A.highpass_fast(rng.standard_normal(n), 3000) * decay_env(n, 0.015) * 0.35
    return body + noise


def jump_sound():
    dur = 0.22
    n = int(dur * SR)
    f = sweep(280, 760, dur)
    env = A.adsr(n, 0.004, 0.05, 0.8, 0.08)
    return tone(f, A.pulse_amps(0.25, 40), env)


def land_sound(rng):
    # soft thud of boots on stone
    dur = 0.16
    n = int(dur * SR)
    f = sweep(140, 55, dur)
    thump = tone(f, [1.0, 0.3, 0.1], decay_env(n, 0.05, 0.001))
    grit = A.lowpass_fast(A.highpass_fast(rng.standard_normal(n), 400), 3000) * decay_env(n, 0.02, 0.001) * 0.5
    return thump + grit


def hurt_sound(rng):
    dur = 0.42
    n = int(dur * SR)
    t = A.times(n)
    f = sweep(520, 110, dur) * (1 + 0.06 * np.sin(2 * np.pi * 30 * t))
    env = A.adsr(n, 0.003, 0.05, 0.8, 0.12)
    buzz = tone(f, A.square_amps(30), env)
    crunch = A.highpass_fast(rng.standard_normal(n), 800) * decay_env(n, 0.04) * 0.4
    return buzz * 0.8 + crunch


def pickup_sound():
    a = blip(A.midi_to_hz(A.note("B5")), 0.07, 0.5)
    b = blip(A.midi_to_hz(A.note("E6")), 0.22, 0.5, tau=0.12)
    return place(0.32, [(0.0, a * 0.8), (0.065, b)])


def bonus_sound():
    names = ["C6", "E6", "G6", "C7", "E7", "G7"]
    parts = []
    for i, nm in enumerate(names):
        parts.append((i * 0.055, blip(A.midi_to_hz(A.note(nm)), 0.12, 0.25, tau=0.09) * (0.7 + 0.05 * i)))
    # a shimmering held chord at the end
    n = int(0.55 * SR)
    env = A.adsr(n, 0.01, 0.1, 0.6, 0.35) * np.exp(-A.times(n) / 0.35)
    chord = np.zeros(n)
    for nm in ("C6", "E6", "G6"):
        f = np.full(n, A.midi_to_hz(A.note(nm))) * (1 + 0.004 * np.sin(2 * np.pi * 6 * A.times(n)))
        chord += tone(f, A.triangle_amps(15), env) * 0.45
    parts.append((0.33, chord))
    return place(0.92, parts)


def enemy_death_sound(rng):
    dur = 0.5
    n = int(dur * SR)
    f = sweep(700, 70, dur)
    squelch = tone(f, A.pulse_amps(0.5, 30), A.adsr(n, 0.002, 0.05, 0.7, 0.2) * np.exp(-A.times(n) / 0.25))
    crunch = A.lowpass_fast(rng.standard_normal(n), 2500) * decay_env(n, 0.09) * 0.9
    pop = tone(sweep(1200, 400, dur), [1.0], decay_env(n, 0.02)) * 0.5
    return squelch * 0.7 + crunch + pop


def retry_sound():
    # four falling notes, the last one held and wobbling
    names = [("G4", 0.22), ("F#4", 0.22), ("F4", 0.22), ("E4", 0.8)]
    parts = []
    at = 0.0
    for i, (nm, d) in enumerate(names):
        n = int(d * SR)
        f = np.full(n, A.midi_to_hz(A.note(nm)))
        if i == 3:
            f = f * (1 + 0.012 * np.sin(2 * np.pi * 5 * A.times(n))) * sweep(1.0, 0.97, d, "lin")
        env = A.adsr(n, 0.005, 0.06, 0.75, 0.12 if i < 3 else 0.45)
        parts.append((at, tone(f, A.pulse_amps(0.5, 40), env)))
        at += d
    return place(at + 0.05, parts)


def result_sound():
    # a little fanfare: rising arpeggio, then a held major chord
    arp = [("C5", 0.0), ("E5", 0.12), ("G5", 0.24), ("C6", 0.36)]
    parts = []
    for nm, at in arp:
        parts.append((at, blip(A.midi_to_hz(A.note(nm)), 0.13, 0.5, tau=0.2) * 0.8))
    d = 1.3
    n = int(d * SR)
    env = A.adsr(n, 0.01, 0.2, 0.7, 0.6)
    chord = np.zeros(n)
    for nm, duty in (("C5", 0.5), ("E5", 0.25), ("G5", 0.25), ("C6", 0.125)):
        f = np.full(n, A.midi_to_hz(A.note(nm))) * (1 + 0.005 * np.sin(2 * np.pi * 5.5 * A.times(n)))
        chord += tone(f, A.pulse_amps(duty, 30), env) * 0.4
    parts.append((0.5, chord))
    bass = tone(np.full(n, A.midi_to_hz(A.note("C3"))), A.triangle_amps(15), env) * 0.6
    parts.append((0.5, bass))
    return place(1.85, parts)


EFFECTS = [
    # file, generator, needs noise
    ("pause.wav", lambda rng: pause_sound()),
    ("shot.wav", shot_sound),
    ("jump.wav", lambda rng: jump_sound()),
    ("land.wav", land_sound),
    ("hurt.wav", hurt_sound),
    ("pickup.wav", lambda rng: pickup_sound()),
    ("bonus_pickup.wav", lambda rng: bonus_sound()),
    ("enemy_death.wav", enemy_death_sound),
    ("retry.wav", lambda rng: retry_sound()),
    ("result.wav", lambda rng: result_sound()),
]


def main():
    here = Path(__file__).resolve().parent
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else here.parent / "assets" / "audio"
    out.mkdir(parents=True, exist_ok=True)
    for i, (name, gen) in enumerate(EFFECTS):
        rng = np.random.default_rng(7000 + i)
        x = gen(rng)
        x = x - np.mean(x)
        x = A.fade(x, 0.003, 0.015)
        x = A.normalise(x, PEAK_DB)
        A.write_wav(out / name, x)
        print(f"{out / name}: {len(x) / SR:.3f} s")


if __name__ == "__main__":
    main()
