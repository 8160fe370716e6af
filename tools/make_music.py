#!/usr/bin/python3
"""Renders the two looping music tracks of Crumbleway into assets/audio/.

  menu_theme.ogg   soft synth, F major, 100 BPM, 24 bars (57.6 s)
  level_theme.ogg  chiptune, A minor, 150 BPM, 32 bars (51.2 s)

Each loop is an exact whole number of bars. Every note is rendered with its
full release, and whatever rings past the loop's end is folded back onto its
start (the delay effect works on the same circular buffer), so the last
sample leads into the first without a click or a gap.

Usage: tools/make_music.py [output_dir]   (default: assets/audio next to tools/)
"""

import os
import sys
import tempfile
from pathlib import Path

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import audio_lib as A  # noqa: E402

SR = A.SR


class Track:
    def __init__(self, bpm, bars, beats_per_bar=4):
        self.beat_samples = SR * 60 // bpm
        assert SR * 60 % bpm == 0, "choose a tempo with a whole number of samples per beat"
        self.bar_samples = self.beat_samples * beats_per_bar
        self.length = self.bar_samples * bars
        self.buses = {}

    def bus(self, name):
        if name not in self.buses:
            self.buses[name] = np.zeros((self.length, 2))
        return self.buses[name]

    def add(self, bus, start_beats, signal, pan=0.0, gain=1.0):
        """Mixes a mono signal in at a beat position, wrapping around the loop."""
        buf = self.bus(bus)
        start = int(round(start_beats * self.beat_samples)) % self.length
        left = np.cos((pan + 1) * np.pi / 4) * gain
        right = np.sin((pan + 1) * np.pi / 4) * gain
        pos = 0
        n = len(signal)
        while pos < n:
            at = (start + pos) % self.length
            take = min(n - pos, self.length - at)
            buf[at:at + take, 0] += signal[pos:pos + take] * left
            buf[at:at + take, 1] += signal[pos:pos + take] * right
            pos += take

    def seconds(self, beats):
        return beats * self.beat_samples / SR


def circular_delay(x, delay_samples, feedback, mix, taps=8, cross=True):
    """Feedback echo on a looping buffer; with cross, echoes ping-pong between channels."""
    out = x.copy()
    echo = x.copy()
    g = mix
    for _ in range(taps):
        echo = np.roll(echo, delay_samples, axis=0)
        if cross:
            echo = echo[:, ::-1]
        out += g * echo
        g *= feedback
    return out


def circular_lowpass(x, cutoff):
    """One-pole low-pass on a loop: run it twice so the state at the start matches the end."""
    n = len(x)
    y = np.empty_like(x)
    for ch in range(x.shape[1]):
        doubled = np.concatenate([x[:, ch], x[:, ch]])
        y[:, ch] = A.lowpass_fast(doubled, cutoff)[n:]
    return y


# ----------------------------------------------------------------- instruments

def env_note(n, attack, decay, sustain, release, hold_s):
    return A.adsr(n, attack, decay, sustain, release, hold=hold_s)


def pulse_voice(freq, dur_s, duty=0.5, vel=1.0, release=0.06, vibrato=0.0, decay=0.12, sustain=0.7):
    n = int((dur_s + release) * SR)
    t = A.times(n)
    fc = None
    if vibrato:
        depth = np.clip((t - 0.12) / 0.2, 0, 1) * vibrato
        fc = freq * (1 + depth * np.sin(2 * np.pi * 5.5 * t))
    sig = A.additive(freq, n, A.pulse_amps(duty, 48), freq_curve=fc)
    return sig * env_note(n, 0.004, decay, sustain, release, dur_s) * vel


def triangle_voice(freq, dur_s, vel=1.0, release=0.03):
    n = int((dur_s + release) * SR)
    sig = A.additive(freq, n, A.triangle_amps(25))
    return sig * env_note(n, 0.003, 0.05, 0.85, release, dur_s) * vel


def kick(vel=1.0, soft=False):
    dur = 0.32 if not soft else 0.4
    n = int(dur * SR)
    t = A.times(n)
    f = 48 + 110 * np.exp(-t / (0.03 if not soft else 0.045))
    ph = 2 * np.pi * np.cumsum(f) / SR
    body = np.sin(ph) * np.exp(-t / (0.11 if not soft else 0.14))
    click = np.exp(-t / 0.004) * 0.25 if not soft else 0.0
    return A.fade(body + click, 0.0005, 0.02) * vel


def snare(rng, vel=1.0, soft=False):
    dur = 0.22
    n = int(dur * SR)
    t = A.times(n)
    noise = rng.standard_normal(n)
    noise = A.highpass_fast(noise, 1200 if not soft else 2500)
    if soft:
        noise = A.lowpass_fast(noise, 7000)
    noise *= np.exp(-t / (0.06 if not soft else 0.05))
    tone = np.sin(2 * np.pi * 190 * t) * np.exp(-t / 0.04) * (0.6 if not soft else 0.2)
    return A.fade(noise * 0.55 + tone, 0.0005, 0.02) * vel


def hat(rng, vel=1.0, open_=False):
    dur = 0.25 if open_ else 0.06
    n = int(dur * SR)
    t = A.times(n)
    noise = A.highpass_fast(rng.standard_normal(n), 7000)
    noise *= np.exp(-t / (0.08 if open_ else 0.015))
    return A.fade(noise, 0.0005, 0.01) * vel * 0.5


def epiano(freq, dur_s, vel=1.0):
    """Two-operator FM electric piano: bright attack, mellow sustain."""
    release = 0.35
    n = int((dur_s + release) * SR)
    t = A.times(n)
    index = 1.6 * np.exp(-t / 0.25) + 0.25
    mod = np.sin(2 * np.pi * freq * t)
    car = np.sin(2 * np.pi * freq * t + index * mod)
    tine = np.sin(2 * np.pi * freq * 4.0 * t) * np.exp(-t / 0.05) * 0.12
    env = env_note(n, 0.003, 0.9, 0.35, release, dur_s) * np.exp(-t / 2.5)
    return (car + tine) * env * vel


def bell(freq, dur_s, vel=1.0):
    release = 0.6
    n = int((dur_s + release) * SR)
    t = A.times(n)
    index = 2.2 * np.exp(-t / 0.4)
    car = np.sin(2 * np.pi * freq * t + index * np.sin(2 * np.pi * freq * 3.5 * t))
    fund = np.sin(2 * np.pi * freq * t) * 0.5
    env = env_note(n, 0.002, 0.4, 0.45, release, dur_s) * np.exp(-t / 1.8)
    return (car * 0.6 + fund) * env * vel


def pad(freq, dur_s, vel=1.0):
    """Three detuned soft saws with slow swell."""
    release = 0.8
    n = int((dur_s + release) * SR)
    amps = A.saw_amps(14, rolloff=1.6)
    sig = np.zeros(n)
    for i, det in enumerate((-0.07, 0.0, 0.07)):
        f = freq * 2 ** (det / 12)
        sig += A.additive(f, n, amps, phase=1.3 * i)
    env = env_note(n, 0.5, 0.3, 0.85, release, dur_s)
    return sig / 3 * env * vel


def sine_bass(freq, dur_s, vel=1.0):
    release = 0.08
    n = int((dur_s + release) * SR)
    t = A.times(n)
    sig = np.sin(2 * np.pi * freq * t) + 0.25 * np.sin(4 * np.pi * freq * t) + 0.08 * np.sin(6 * np.pi * freq * t)
    return sig * env_note(n, 0.01, 0.25, 0.7, release, dur_s) * vel


# ----------------------------------------------------------------- notation

def seq(text):
    """'E5:2 A5:2 r:4' -> [(midi or None, length)], lengths in eighth notes."""
    out = []
    for tok in text.split():
        name, length = tok.split(":")
        out.append((None if name == "r" else A.note(name), float(length)))
    return out


CHORDS = {
    # name: notes (midi) of a mid-register voicing
    "Am": ["A3", "C4", "E4"], "F": ["F3", "A3", "C4"], "C": ["C4", "E4", "G4"],
    "G": ["G3", "B3", "D4"], "E": ["E3", "G#3", "B3"], "Em": ["E3", "G3", "B3"],
    "Dm": ["D3", "F3", "A3"],
    "Fmaj7": ["F3", "A3", "C4", "E4"], "Am7": ["A3", "C4", "E4", "G4"],
    "Bbmaj7": ["Bb3", "D4", "F4", "A4"], "Cadd9": ["C4", "E4", "G4", "D5"],
    "Dm7": ["D4", "F4", "A4", "C5"], "Gm7": ["G3", "Bb3", "D4", "F4"],
    "Csus": ["C4", "F4", "G4", "Bb4"],
}
ROOTS = {"Am": "A", "F": "F", "C": "C", "G": "G", "E": "E", "Em": "E", "Dm": "D",
         "Fmaj7": "F", "Am7": "A", "Bbmaj7": "Bb", "Cadd9": "C", "Dm7": "D", "Gm7": "G", "Csus": "C"}


def chord_notes(name):
    return [A.note(n) for n in CHORDS[name]]


def root(name, octave):
    return A.note(ROOTS[name] + str(octave))


# ----------------------------------------------------------------- level theme

LEVEL_CHORDS = (
    ["Am", "F", "C", "G"]                               # intro
    + ["Am", "F", "C", "G", "Am", "F", "G", "E"]        # A
    + ["F", "G", "Em", "Am", "F", "G", "C", "C"]        # B
    + ["Am", "F", "C", "G", "Am", "F", "G", "E"]        # A'
    + ["Dm", "Em", "F", "G"]                            # bridge back to the top
)

LEVEL_A = seq(
    "E5:2 A5:2 C6:2 B5:1 A5:1 "
    "C6:3 A5:1 F5:2 A5:2 "
    "G5:2 E5:2 G5:2 C6:1 D6:1 "
    "B5:4 G5:2 D5:2 "
    "E5:2 A5:2 C6:2 E6:1 D6:1 "
    "C6:2 A5:2 F5:2 C6:2 "
    "D6:2 B5:2 G5:2 D6:1 E6:1 "
    "B5:4 G#5:2 E5:2"
)
LEVEL_B = seq(
    "A5:1 C6:1 F6:2 E6:2 C6:2 "
    "D6:1 B5:1 G5:2 B5:2 D6:2 "
    "E6:3 D6:1 B5:2 G5:2 "
    "A5:4 C6:2 E6:2 "
    "F6:2 E6:2 C6:2 A5:2 "
    "G5:2 B5:2 D6:2 G6:2 "
    "E6:4 D6:2 C6:2 "
    "C6:6 r:2"
)
LEVEL_A2 = LEVEL_A[:-3] + seq("G#5:2 B5:2 E6:4")


def place_melody(track, bus, start_bar, notes, voice, pan=0.0, gain=1.0):
    beat = start_bar * 4.0
    for midi, length in notes:
        beats = length / 2.0
        if midi is not None:
            sig = voice(A.midi_to_hz(midi), track.seconds(beats) * 0.92)
            track.add(bus, beat, sig, pan=pan, gain=gain)
        beat += beats


def level_theme():
    tr = Track(150, 32)
    rng = np.random.default_rng(150)
    eighth = tr.seconds(0.5)
    sixteenth = tr.seconds(0.25)

    for bar, ch in enumerate(LEVEL_CHORDS):
        b0 = bar * 4.0
        # triangle bass: root, root, octave, root ... in eighths, with a fifth at the end
        r = root(ch, 2)
        pattern = [r, r, r + 12, r, r, r + 12, r + 7, r + 12]
        for i, m in enumerate(pattern):
            tr.add("bass", b0 + i * 0.5, triangle_voice(A.midi_to_hz(m), eighth * 0.8), gain=0.55)

        # arpeggio (thin pulse), 16ths up and down the chord, from the A section on
        if bar >= 2:
            notes = chord_notes(ch)
            up = [m + 12 for m in notes] + [notes[0] + 24]
            cyc = up + up[-2:0:-1]
            for i in range(16):
                m = cyc[i % len(cyc)]
                vel = 0.9 if i % 4 == 0 else 0.65
                tr.add("arp", b0 + i * 0.25, pulse_voice(A.midi_to_hz(m), sixteenth * 0.7, duty=0.125,
                                                          vel=vel, release=0.03, decay=0.05, sustain=0.5),
                       pan=-0.35, gain=0.16)

        # chord stabs (25% pulse) on the offbeats in the B section and the bridge
        if 12 <= bar < 20 or bar >= 28:
            for off in (0.5, 1.5, 2.5, 3.5):
                for m in chord_notes(ch):
                    tr.add("stab", b0 + off, pulse_voice(A.midi_to_hz(m), eighth * 0.5, duty=0.25, vel=0.7,
                                                         release=0.04, decay=0.06, sustain=0.4),
                           pan=0.35, gain=0.07)

        # drums
        fill = bar in (3, 31, 19)
        for beat in range(4):
            if beat in (0, 2):
                tr.add("drums", b0 + beat, kick(), gain=0.75)
            if beat in (1, 3):
                tr.add("drums", b0 + beat, snare(rng), gain=0.42)
            for half in (0.0, 0.5):
                if bar >= 1 or half:
                    tr.add("drums", b0 + beat + half, hat(rng, open_=(half and beat == 3)), pan=0.25,
                           gain=0.35 if half else 0.22)
        if bar % 2 == 1:
            tr.add("drums", b0 + 2.75, kick(0.7), gain=0.6)
        if fill:
            for i in range(4):
                tr.add("drums", b0 + 3 + i * 0.25, snare(rng, 0.5 + 0.15 * i), gain=0.35)

    place_melody(tr, "lead", 4, LEVEL_A, lambda f, d: pulse_voice(f, d, duty=0.5, vibrato=0.006), gain=0.22)
    place_melody(tr, "lead", 12, LEVEL_B, lambda f, d: pulse_voice(f, d, duty=0.25, vibrato=0.006), gain=0.22)
    place_melody(tr, "lead", 20, LEVEL_A2, lambda f, d: pulse_voice(f, d, duty=0.5, vibrato=0.006), gain=0.22)
    # a quieter harmony an octave down in A'
    place_melody(tr, "lead", 20, [(m - 12 if m else None, l) for m, l in LEVEL_A2],
                 lambda f, d: pulse_voice(f, d, duty=0.125), pan=0.3, gain=0.08)

    lead = circular_delay(tr.bus("lead"), 3 * tr.beat_samples // 4, 0.35, 0.3, taps=5)
    arp = circular_delay(tr.bus("arp"), tr.beat_samples // 2, 0.3, 0.25, taps=4)
    mix = tr.bus("bass") + arp + tr.bus("stab") + tr.bus("drums") + lead
    return circular_lowpass(mix, 12000)


# ----------------------------------------------------------------- menu theme

MENU_CHORDS = ["Fmaj7", "Am7", "Bbmaj7", "Cadd9", "Dm7", "Bbmaj7", "Gm7", "Csus"] * 3

MENU_MELODY = seq(
    "A5:3 G5:1 F5:2 C6:2 "
    "E5:4 G5:2 A5:2 "
    "D6:3 C6:1 A5:2 F5:2 "
    "G5:6 r:2 "
    "F5:2 A5:2 D6:2 C6:2 "
    "A5:3 F5:1 D5:2 F5:2 "
    "G5:2 Bb5:2 D6:2 F6:2 "
    "E6:4 C6:2 G5:2"
)
MENU_MELODY2 = seq(
    "C6:3 A5:1 G5:2 F5:2 "
    "E5:2 G5:2 C6:2 E6:2 "
    "D6:3 F6:1 D6:2 A5:2 "
    "G5:4 E5:2 G5:2 "
    "A5:2 D6:2 F6:2 E6:2 "
    "D6:3 C6:1 A5:2 F5:2 "
    "Bb5:2 A5:2 G5:2 D6:2 "
    "C6:6 r:2"
)


def menu_theme():
    tr = Track(100, 24)
    rng = np.random.default_rng(100)
    beat_s = tr.seconds(1)

    for bar, ch in enumerate(MENU_CHORDS):
        b0 = bar * 4.0
        notes = chord_notes(ch)
        # pad holds the chord for the bar
        for m in notes:
            tr.add("pad", b0, pad(A.midi_to_hz(m), beat_s * 4 * 0.95), pan=0.0, gain=0.09)
        # electric piano: syncopated broken chord
        for off, idx in ((0.0, (0, 1, 2, 3)), (1.5, (1, 2, 3)), (2.5, (0, 2)), (3.0, (1, 3))):
            for j, i in enumerate(idx):
                tr.add("keys", b0 + off + 0.02 * j, epiano(A.midi_to_hz(notes[i] + 12), beat_s * 0.9, vel=0.8),
                       pan=-0.25 + 0.15 * i, gain=0.11)
        # bass
        r = root(ch, 2)
        for off, m, d in ((0.0, r, 1.4), (1.5, r + 7, 0.4), (2.0, r + 12, 0.9), (3.0, r + 7, 0.5), (3.5, r, 0.4)):
            tr.add("bass", b0 + off, sine_bass(A.midi_to_hz(m), beat_s * d), gain=0.42)
        # light drums from bar 8 on; a shaker-like hat throughout
        for i in range(8):
            vel = 0.7 if i % 2 else 0.4
            tr.add("drums", b0 + i * 0.5, hat(rng, vel), pan=0.3, gain=0.28)
        if bar >= 8:
            tr.add("drums", b0, kick(soft=True), gain=0.55)
            tr.add("drums", b0 + 2.5, kick(0.6, soft=True), gain=0.5)
            tr.add("drums", b0 + 1, snare(rng, soft=True), gain=0.28)
            tr.add("drums", b0 + 3, snare(rng, soft=True), gain=0.28)

    place_melody(tr, "lead", 8, MENU_MELODY, lambda f, d: bell(f, d), pan=0.15, gain=0.2)
    place_melody(tr, "lead", 16, MENU_MELODY2, lambda f, d: bell(f, d), pan=0.15, gain=0.2)
    # the first section answers each bar with one soft high bell on the chord's top note
    for bar, ch in enumerate(MENU_CHORDS[:8]):
        top = chord_notes(ch)[-1] + 12
        tr.add("lead", bar * 4.0 + 2.0, bell(A.midi_to_hz(top), beat_s * 1.5, 0.6), pan=-0.2, gain=0.14)

    lead = circular_delay(tr.bus("lead"), 3 * tr.beat_samples // 4, 0.4, 0.35, taps=6)
    keys = circular_delay(tr.bus("keys"), tr.beat_samples // 2, 0.3, 0.2, taps=4)
    mix = tr.bus("pad") + keys + tr.bus("bass") + tr.bus("drums") + lead
    return circular_lowpass(mix, 9000)


# ----------------------------------------------------------------- main

def write_track(mix, path, serial):
    mix = A.normalise(mix, -1.5)
    with tempfile.TemporaryDirectory() as tmp:
        wav = Path(tmp) / "track.wav"
        A.write_wav(wav, mix)
        A.encode_ogg(wav, path, quality=5, serial=serial)
    print(f"{path}: {len(mix) / SR:.3f} s, {len(mix)} samples")


def main():
    here = Path(__file__).resolve().parent
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else here.parent / "assets" / "audio"
    out.mkdir(parents=True, exist_ok=True)
    write_track(menu_theme(), out / "menu_theme.ogg", serial=1001)
    write_track(level_theme(), out / "level_theme.ogg", serial=1002)


if __name__ == "__main__":
    main()
