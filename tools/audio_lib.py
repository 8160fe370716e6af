"""Small additive synthesiser shared by the music and sound-effect scripts.

Everything is plain numpy and seeded, so the scripts render the same samples
every time they run.
"""

import subprocess
import wave

import numpy as np

SR = 44100
NYQUIST = SR / 2


def midi_to_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note(name):
    """'A4', 'C#5', 'Bb3' -> midi number."""
    letter = name[0]
    rest = name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + NOTE_INDEX[letter] + shift


def times(n):
    return np.arange(n) / SR


def adsr(n, attack, decay, sustain, release, hold=None):
    """Envelope of n samples; the release starts at `hold` seconds (default: so it ends at n)."""
    a = max(1, int(attack * SR))
    d = max(1, int(decay * SR))
    r = max(1, int(release * SR))
    if hold is None:
        hold_n = max(0, n - r)
    else:
        hold_n = min(n, int(hold * SR))
    env = np.empty(n)
    idx = np.arange(n)
    env[:] = sustain
    att = idx < a
    env[att] = idx[att] / a
    dec = (idx >= a) & (idx < a + d)
    env[dec] = 1.0 - (1.0 - sustain) * (idx[dec] - a) / d
    # level at the release point
    if hold_n < a:
        level = hold_n / a
    elif hold_n < a + d:
        level = 1.0 - (1.0 - sustain) * (hold_n - a) / d
    else:
        level = sustain
    rel = idx >= hold_n
    env[rel] = level * np.clip(1.0 - (idx[rel] - hold_n) / r, 0.0, 1.0)
    return env


def additive(freq, n, amps, phase=0.0, freq_curve=None):
    """Sum of harmonics k*freq with amplitudes amps[k-1], dropping those past Nyquist.

    freq_curve, if given, is an array of n instantaneous fundamental frequencies.
    """
    if freq_curve is None:
        f = np.full(n, float(freq))
    else:
        f = np.asarray(freq_curve, dtype=float)
    ph = 2 * np.pi * np.cumsum(f) / SR + phase
    fmax = f.max()
    out = np.zeros(n)
    for k, amp in enumerate(amps, start=1):
        if amp == 0.0:
            continue
        if k * fmax >= NYQUIST * 0.92:
            break
        out += amp * np.sin(k * ph)
    return out


def pulse_amps(duty, count=64):
    k = np.arange(1, count + 1)
    return list(2.0 / (k * np.pi) * np.sin(k * np.pi * duty))


def saw_amps(count=40, rolloff=1.0):
    k = np.arange(1, count + 1)
    return list((1.0 / k) ** rolloff)


def triangle_amps(count=31):
    amps = []
    for k in range(1, count + 1):
        if k % 2 == 1:
            amps.append((8 / np.pi**2) * ((-1) ** ((k - 1) // 2)) / k**2)
        else:
            amps.append(0.0)
    return amps


def square_amps(count=40):
    return [(4 / (np.pi * k)) if k % 2 == 1 else 0.0 for k in range(1, count + 1)]


def lowpass_fast(x, cutoff):
    """One-pole low-pass, y[n] = (1-a) x[n] + a y[n-1], vectorised in blocks."""
    a = np.exp(-2 * np.pi * cutoff / SR)
    # IIR y[n] = (1-a) x[n] + a y[n-1], done in blocks with a cumulative trick
    return _iir1(x, a)


def _iir1(x, a):
    y = np.empty(len(x))
    acc = 0.0
    b = 1 - a
    # blocks short enough that a**block stays far from underflow
    chunk = int(max(16, min(4096, 200.0 / max(1e-9, -np.log(a)))))
    powers = a ** np.arange(1, chunk + 1)
    for s in range(0, len(x), chunk):
        seg = x[s:s + chunk] * b
        m = len(seg)
        p = powers[:m]
        # y[i] = sum_{j<=i} seg[j] a^(i-j) + acc a^(i+1)
        inv = 1.0 / np.concatenate(([1.0], p[:-1]))
        part = np.cumsum(seg * inv) * np.concatenate(([1.0], p[:-1]))
        seg_y = part + acc * p
        y[s:s + m] = seg_y
        acc = seg_y[-1]
    return y


def highpass_fast(x, cutoff):
    return x - lowpass_fast(x, cutoff)


def fade(x, fade_in=0.003, fade_out=0.02):
    x = x.copy()
    n_in = min(len(x), max(1, int(fade_in * SR)))
    n_out = min(len(x), max(1, int(fade_out * SR)))
    x[:n_in] *= np.linspace(0.0, 1.0, n_in)
    x[-n_out:] *= np.linspace(1.0, 0.0, n_out)
    return x


def normalise(x, peak_db):
    peak = np.max(np.abs(x))
    if peak == 0:
        return x
    return x * (10 ** (peak_db / 20.0) / peak)


def to_int16(x):
    y = np.clip(np.round(x * 32767.0), -32767, 32767).astype("<i2")
    return y


def write_wav(path, x):
    """x: mono (n,) or stereo (n, 2) float array in [-1, 1]."""
    data = to_int16(x)
    channels = 1 if data.ndim == 1 else data.shape[1]
    with wave.open(str(path), "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(data.tobytes())


def encode_ogg(wav_path, ogg_path, quality=5, serial=1):
    subprocess.run(
        ["oggenc", "-Q", "-q", str(quality), "-s", str(serial), "-o", str(ogg_path), str(wav_path)],
        check=True,
    )
