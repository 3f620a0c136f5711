#!/usr/bin/env python3
"""Synthesises the game's sounds into small WAV files under content/sound/ (named after their
clips: "audio/Click" -> content/sound/audio/Click.wav): a click, the find chime, the final-step
flourish, the win fanfare and a short music loop. Mono 16-bit at 22.05 kHz (the music at half that); the loop is a few
seconds that repeat seamlessly. Deterministic. Run from the repository root:
python3 tools/gen_sounds.py"""
import math
import struct
import wave
from pathlib import Path

RATE = 22050
OUT = Path("content/sound/audio")


def note(freq, seconds, volume=0.5, attack=0.005, decay=None, shape="sine"):
    n = int(seconds * RATE)
    decay = seconds if decay is None else decay
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) if attack > 0 else 1.0
        env *= math.exp(-3.0 * t / decay)
        phase = 2 * math.pi * freq * t
        if shape == "sine":
            v = math.sin(phase) + 0.25 * math.sin(2 * phase)
        elif shape == "square":
            v = 0.6 if math.sin(phase) >= 0 else -0.6
        else:  # soft triangle
            v = 2 / math.pi * math.asin(math.sin(phase))
        out.append(v * env * volume)
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def seq(parts):
    out = []
    for p in parts:
        out += p
    return out


def at(offset, samples):
    """`samples` starting `offset` seconds in."""
    return [0.0] * int(offset * RATE) + samples


def write(name, samples, seconds, keep_every=1):
    """Writes `seconds` of `samples`; keep_every=2 halves the rate (the music's soft tones lose
    nothing audible, and the file half its size)."""
    samples = samples[::keep_every]
    n = int(seconds * RATE / keep_every)
    samples = (samples + [0.0] * n)[:n]
    peak = max(1e-6, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak)
    OUT.mkdir(parents=True, exist_ok=True)
    with wave.open(str(OUT / (name + ".wav")), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE // keep_every)
        w.writeframes(b"".join(struct.pack("<h", int(s * scale * 32767)) for s in samples))


C5, E5, G5, C6, E6, G6 = 523.25, 659.25, 783.99, 1046.5, 1318.5, 1568.0


def music_loop():
    # Four bars of a gentle arpeggio over a bass line, 96 beats a minute; the tail of each note
    # fades inside its bar so the loop point is silent-matched.
    beat = 60 / 96
    chords = [(261.63, [C5, E5, G5]), (220.0, [440.0, C5, E5]), (174.61, [349.23, 440.0, C5]), (196.0, [392.0, 493.88, 587.33])]
    bars = []
    for bass, arp in chords:
        bar = note(bass / 2, beat * 4, 0.35, 0.02, beat * 4, "tri")
        line = []
        for k in range(8):
            line += note(arp[k % 3] if k % 4 != 3 else arp[1] * 2, beat / 2, 0.18, 0.01, beat * 0.6, "sine")
        bars.append(mix(bar, line))
    return seq(bars), beat * 16


def main():
    write("Click", note(1800, 0.15, 0.6, 0.001, 0.03, "square"), 0.15)
    write("Find", mix(note(E6, 0.6, 0.4, 0.002, 0.3), at(0.08, note(G6, 0.5, 0.35, 0.002, 0.3))), 0.6)
    write("FinalStep", seq([note(f, 0.12, 0.4, 0.002, 0.1) for f in (C5, E5, G5, C6, E6)] + [note(G6, 0.8, 0.4, 0.002, 0.5)]), 1.4)
    fanfare = mix(note(C5, 2.8, 0.3, 0.01, 1.5, "tri"), seq([note(f, 0.2, 0.35) for f in (G5, C6, E6)]),
                  at(0.6, note(G6, 2.2, 0.3, 0.01, 1.2)), at(0.6, note(C6, 2.2, 0.25, 0.01, 1.2)))
    write("Win", fanfare, 2.8)
    loop, seconds = music_loop()
    write("BGMusic", loop, seconds, keep_every=2)


if __name__ == "__main__":
    main()
