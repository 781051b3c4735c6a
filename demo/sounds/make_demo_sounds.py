#!/usr/bin/env python3
"""Writes the alert and message sounds that the client's ALARM settings name by default
into FOLDER ("dll" of the demo's program folder): a short tone each, one pitch per kind,
so that the demo desk hears which event came. Files that exist are left alone."""
import math
import os
import struct
import sys
import wave

RATE = 22050
# File, the tone's pitches in Hz (one or two short beeps).
SOUNDS = [
    ("상담원_접수_디폴트.wav", [880, 1320]),
    ("상담원_수정_디폴트.wav", [660, 660]),
    ("상담원_배차_디폴트.wav", [990]),
    ("상담원_취소.wav", [440, 330]),
    ("상담원_완료_디폴트.wav", [1175]),
    ("상담원_대기_디폴트.wav", [523]),
    ("상담원_자체_디폴트.wav", [784]),
    ("상담원_메시지_디폴트.wav", [1047, 1047]),
]


def beep(pitch, seconds=0.15):
    count = int(RATE * seconds)
    fade = int(RATE * 0.01)
    samples = []
    for i in range(count):
        level = min(1.0, i / fade, (count - i) / fade)
        samples.append(int(12000 * level * math.sin(2 * math.pi * pitch * i / RATE)))
    return samples


def write(path, pitches):
    samples = []
    for pitch in pitches:
        samples += beep(pitch) + [0] * int(RATE * 0.05)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(struct.pack("<%dh" % len(samples), *samples))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_demo_sounds.py FOLDER")
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, pitches in SOUNDS:
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            write(path, pitches)


if __name__ == "__main__":
    main()
