#!/usr/bin/env python3
"""Synthesise the game's sound effects into resources/Audio/ (16-bit mono WAV, 22050 Hz).

Every sound is made from sine sweeps, filtered noise and envelopes with a fixed seed, so running the
script again writes the same bytes. --check compares with what resources/Audio/ holds."""

import argparse
import io
import math
import pathlib
import random
import struct
import sys
import wave

RATE = 22050
ROOT = pathlib.Path(__file__).resolve().parent.parent / "resources" / "Audio"


def samples(seconds):
    return range(int(seconds * RATE))


def envelope(i, count, attack=0.005, curve=4.0):
    """A fast attack, then an exponential-looking decay to silence at the end."""
    t = i / RATE
    rise = min(1.0, t / attack) if attack > 0 else 1.0
    fall = (1.0 - i / count) ** curve
    return rise * fall


def sweep(seconds, start_hz, end_hz, curve=4.0, shape=math.sin):
    count = int(seconds * RATE)
    phase, out = 0.0, []
    for i in range(count):
        f = start_hz + (end_hz - start_hz) * i / count
        phase += 2 * math.pi * f / RATE
        out.append(shape(phase) * envelope(i, count, curve=curve))
    return out


def noise(seconds, seed, smooth=0.0, curve=3.0):
    """White noise through a one-pole low-pass (`smooth` 0..1: higher is darker)."""
    rng = random.Random(seed)
    count = int(seconds * RATE)
    value, out = 0.0, []
    for i in range(count):
        value = value * smooth + (rng.uniform(-1, 1)) * (1 - smooth)
        out.append(value * envelope(i, count, curve=curve))
    return out


def square(phase):
    return 1.0 if math.sin(phase) >= 0 else -1.0


def mix(*layers, gains=None, delays=None):
    gains = gains or [1.0] * len(layers)
    delays = delays or [0.0] * len(layers)
    length = max(int(d * RATE) + len(l) for l, d in zip(layers, delays))
    out = [0.0] * length
    for layer, gain, delay in zip(layers, gains, delays):
        offset = int(delay * RATE)
        for i, v in enumerate(layer):
            out[offset + i] += v * gain
    return out


def normalise(signal, peak=0.8):
    top = max(abs(v) for v in signal) or 1.0
    return [v * peak / top for v in signal]


def sounds():
    return {
        # A short, soft tick: UI buttons.
        "Click": normalise(mix(sweep(0.04, 2200, 1400, curve=6), noise(0.02, 1, smooth=0.3, curve=6),
                               gains=[1.0, 0.3]), peak=0.6),
        # A heavy grinding thud: a deforming object squeezed.
        "Crush": normalise(mix(sweep(0.35, 110, 45, curve=2.5), noise(0.35, 2, smooth=0.85, curve=2.0),
                               sweep(0.2, 220, 90, curve=3, shape=square), gains=[1.0, 0.8, 0.15])),
        # Bright noise bursts: a fractured object breaking apart.
        "Shatter": normalise(mix(noise(0.3, 3, smooth=0.1, curve=3.5), noise(0.2, 4, smooth=0.05, curve=5),
                                 sweep(0.15, 3200, 2400, curve=5), gains=[1.0, 0.6, 0.3],
                                 delays=[0.0, 0.04, 0.0]), peak=0.7),
        # Two bell tones a fifth apart: money paid.
        "Coin": normalise(mix(sweep(0.12, 1318, 1318, curve=3), sweep(0.25, 1975, 1975, curve=3),
                              delays=[0.0, 0.06]), peak=0.55),
        # A rising sweep with a chord on top: two crushers merged.
        "Merge": normalise(mix(sweep(0.4, 220, 660, curve=1.5), sweep(0.3, 523, 523, curve=2),
                               sweep(0.3, 659, 659, curve=2), sweep(0.3, 784, 784, curve=2),
                               gains=[0.6, 0.5, 0.5, 0.5], delays=[0.0, 0.25, 0.25, 0.25])),
        # An upward arpeggio: a purchase or an upgrade.
        "Buy": normalise(mix(sweep(0.1, 784, 784, curve=2), sweep(0.1, 988, 988, curve=2),
                             sweep(0.18, 1175, 1175, curve=2.5), delays=[0.0, 0.07, 0.14]), peak=0.6),
        # A soft pop: a tap on the play area (speed boost).
        "Tap": normalise(mix(sweep(0.08, 600, 300, curve=4), noise(0.03, 5, smooth=0.6, curve=5),
                             gains=[1.0, 0.2]), peak=0.6),
    }


def wav_bytes(signal):
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767))) for v in signal))
    return buffer.getvalue()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only compare with what resources/Audio holds")
    args = parser.parse_args()
    written = {ROOT / f"{name}.wav": wav_bytes(signal) for name, signal in sounds().items()}
    stale = [p for p, data in written.items() if not p.exists() or p.read_bytes() != data]
    if args.check:
        for p in stale:
            print(f"differs: {p.relative_to(ROOT.parent.parent)}")
        return 1 if stale else 0
    ROOT.mkdir(parents=True, exist_ok=True)
    for p in stale:
        p.write_bytes(written[p])
    print(f"wrote {len(stale)} of {len(written)} sounds under resources/Audio/")
    return 0


if __name__ == "__main__":
    sys.exit(main())
