#!/usr/bin/env python3
"""Writes oh_susanna.mid: Stephen Foster's "Oh! Susanna" (1848) as a type 1
Standard MIDI File, the example that README's "Adding a song" imports with
lumo-midi. A conductor track (tempo, 2/4), the tune, a banjo's bass and
chords played a little loosely, and a drum that the importer leaves out.

    python3 tools/examples/oh_susanna_midi.py /tmp/oh_susanna.mid
"""
import struct
import sys

TICKS = 480  # per quarter note
E8, Q, H = TICKS // 2, TICKS, 2 * TICKS
D8, S16 = 3 * TICKS // 4, TICKS // 4

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def key(name):
    return 12 * (int(name[-1]) + 1) + NOTE[name[0]] + (1 if "#" in name else 0)


# The tune as (note, ticks); bars of 2/4 after a pickup of two eighths.
LINE_A = [("E4", E8), ("G4", E8), ("G4", D8), ("A4", S16), ("G4", E8), ("E4", E8), ("C4", D8), ("D4", S16),
          ("E4", E8), ("E4", E8), ("D4", E8), ("C4", E8), ("D4", Q), ("C4", E8), ("D4", E8)]
LINE_B = [("E4", E8), ("G4", E8), ("G4", D8), ("A4", S16), ("G4", E8), ("E4", E8), ("C4", D8), ("D4", S16),
          ("E4", E8), ("E4", E8), ("D4", E8), ("D4", E8), ("C4", H)]
REFRAIN = [("F4", Q), ("F4", Q), ("A4", Q), ("A4", Q), ("G4", E8), ("G4", E8), ("E4", E8), ("C4", E8), ("D4", Q), ("C4", E8),
           ("D4", E8)]
VERSE = LINE_A + LINE_B + REFRAIN + LINE_B
# One chord per bar: the bass on the beat, the chord on the off-beats.
CHORDS = ["C", "C", "C", "G", "C", "C", "G", "C", "F", "F", "C", "G", "C", "C", "G", "C"]
CHORD = {"C": ("C3", ["E3", "G3"]), "G": ("G3", ["B3", "F4"]), "F": ("F3", ["A3", "C4"])}


def quantity(value):
    out = [value & 0x7F]
    while value > 0x7F:
        value >>= 7
        out.append(0x80 | (value & 0x7F))
    return bytes(reversed(out))


def track(events):
    """events: (tick, bytes); written in time order with running status where it applies."""
    data, now, status = b"", 0, None
    for tick, message in sorted(events, key=lambda e: (e[0], e[1][0] & 0xF0 != 0x80)):
        data += quantity(tick - now)
        now = tick
        if message[0] < 0xF0 and message[0] == status:
            data += message[1:]
        else:
            data += message
        status = message[0] if message[0] < 0xF0 else None
    data += quantity(0) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + data


def name(text):
    return (0, b"\xff\x03" + quantity(len(text)) + text.encode())


def note(events, tick, length, channel, key_number, velocity=80):
    events.append((tick, bytes([0x90 | channel, key_number, velocity])))
    events.append((tick + length, bytes([0x90 | channel, key_number, 0])))  # released by a silent note on


def main(path):
    conductor = [name("Oh! Susanna"), (0, b"\xff\x51\x03" + (600000).to_bytes(3, "big")),  # 100 a minute
                 (0, b"\xff\x58\x04\x02\x02\x18\x08")]  # 2/4
    melody, banjo, drum = [name("Melody")], [name("Banjo")], [name("Drum")]
    tick = H - 2 * E8  # the pickup ends the first bar, so the bar lines fall where they belong
    for verse in range(2):
        octave = verse  # the second verse an octave up
        pickup = [("C4", E8), ("D4", E8)] if verse == 0 else []
        for n, length in pickup + VERSE:
            note(melody, tick, length, 0, key(n) + 12 * octave, 96)
            tick += length
    bar_start = H  # after the pickup
    for repeat in range(2):
        for bar, chord in enumerate(CHORDS):
            start = bar_start + (repeat * len(CHORDS) + bar) * H
            bass, upper = CHORD[chord]
            loose = 7 if bar % 3 == 1 else 0  # the banjo drags a little now and then
            note(banjo, start + loose, E8, 1, key(bass))
            for beat_tick in (E8, Q + E8):
                for k in upper:
                    note(banjo, start + beat_tick, E8, 1, key(k), 64)
            note(banjo, start + Q, E8, 1, key(bass) + 7 if chord != "G" else key("D3"))
            note(drum, start, E8, 9, 36, 90)
    with open(path, "wb") as out:
        out.write(b"MThd" + struct.pack(">IHHH", 6, 1, 4, TICKS))
        for events in (conductor, melody, banjo, drum):
            out.write(track(events))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "oh_susanna.mid")
