#!/usr/bin/env python3
"""Synthesises the game's sound effects and music loops into this folder.

Run it again after changing a recipe; the WAVs are committed so a build needs no
Python. Mono 16-bit at 22050 Hz keeps the files small."""

import math
import os
import random
import struct
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.85 / peak if peak > 0.85 else 1.0
    with wave.open(os.path.join(HERE, name + ".wav"), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * scale)) * 32767)) for s in samples))


def envelope(i, n, attack=0.005, release=None):
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = (1.0 - i / n) if release is None else max(0.0, 1.0 - t / release)
    return a * r


def tone(freq, seconds, shape="sine", decay=6.0, freq_end=None, gain=0.6):
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        f = freq if freq_end is None else freq + (freq_end - freq) * i / n
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "tri":
            v = 2 / math.pi * math.asin(math.sin(phase))
        else:  # soft square: a few odd harmonics
            v = math.sin(phase) + math.sin(3 * phase) / 3 + math.sin(5 * phase) / 5
        out.append(v * gain * math.exp(-decay * i / RATE) * min(1.0, i / (0.004 * RATE)))
    return out


def mix(*tracks, offsets=None):
    offsets = offsets or [0.0] * len(tracks)
    n = max(int(o * RATE) + len(t) for t, o in zip(tracks, offsets))
    out = [0.0] * n
    for t, o in zip(tracks, offsets):
        start = int(o * RATE)
        for i, v in enumerate(t):
            out[start + i] += v
    return out


def noise_burst(seconds, decay, seed, lowpass=0.2):
    rnd = random.Random(seed)
    n = int(seconds * RATE)
    out, y = [], 0.0
    for i in range(n):
        y += lowpass * (rnd.uniform(-1, 1) - y)
        out.append(y * math.exp(-decay * i / RATE))
    return out


def note(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12)


def music(chords, melody, beat, seed_shape):
    """A loop: soft pad chords plus a plucked melody; the length is whole beats so it loops cleanly."""
    beats = len(melody)
    total = int(beats * beat * RATE)
    out = [0.0] * total
    per_chord = beats // len(chords)
    for c, chord in enumerate(chords):
        start = int(c * per_chord * beat * RATE)
        length = int(per_chord * beat * RATE)
        for semis in chord:
            f = note(semis)
            for i in range(length):
                env = min(1.0, i / (0.05 * RATE)) * min(1.0, (length - i) / (0.05 * RATE))
                out[start + i] += 0.08 * env * math.sin(2 * math.pi * f * i / RATE)
    for b, semis in enumerate(melody):
        if semis is None:
            continue
        pluck = tone(note(semis), beat * 0.95, shape=seed_shape, decay=5.0, gain=0.25)
        start = int(b * beat * RATE)
        for i, v in enumerate(pluck):
            if start + i < total:
                out[start + i] += v
    return out


def main():
    write("tap", tone(880, 0.08, decay=40, freq_end=1100, gain=0.5))
    write("close", tone(660, 0.12, decay=30, freq_end=440, gain=0.5))
    # The settings switches: two quick clicks, the second higher.
    write("switch", mix(tone(1200, 0.03, decay=80, gain=0.45), tone(1600, 0.04, decay=70, gain=0.4), offsets=[0, 0.045]))
    for k in range(3):
        boom = noise_burst(0.35 + 0.05 * k, 9 + 2 * k, seed=k + 1, lowpass=0.15 + 0.05 * k)
        thump = tone(120 - 15 * k, 0.3, decay=12, freq_end=60, gain=0.7)
        write(f"blast_{k + 1}", mix(boom, thump))
    # Collect: a rising ladder, one step higher per variant, so a chain of blasts climbs.
    for k in range(7):
        base = note(3 + 2 * k)
        write(f"collect_{k + 1}", mix(tone(base, 0.12, decay=25, gain=0.45),
                                      tone(base * 1.5, 0.16, decay=20, gain=0.35), offsets=[0, 0.05]))
    arp = [note(s) for s in (3, 7, 10, 15)]
    write("level_up", mix(*[tone(f, 0.35, shape="tri", decay=6, gain=0.4) for f in arp],
                          offsets=[0, 0.09, 0.18, 0.27]))
    fall = [note(s) for s in (10, 6, 3, -2)]
    write("game_over", mix(*[tone(f, 0.5, shape="tri", decay=4, gain=0.4) for f in fall],
                           offsets=[0, 0.25, 0.5, 0.75]))
    # The moves ran out: a soft fall and a low knock; the switches of the pause screen.
    write("out_of_moves", mix(noise_burst(0.5, 6, seed=21, lowpass=0.04), tone(330, 0.45, shape="tri", decay=5, freq_end=165, gain=0.35),
                              tone(110, 0.25, decay=14, gain=0.5), offsets=[0, 0, 0.3]))
    write("toggle", mix(tone(1250, 0.04, decay=80, gain=0.35), noise_burst(0.03, 90, seed=22, lowpass=0.6), offsets=[0, 0.005]))
    # The daily reward's card turning over: a paper swish and a light lift.
    write("card_flip", mix(noise_burst(0.12, 25, seed=31, lowpass=0.3), tone(700, 0.08, decay=40, freq_end=1050, gain=0.3), offsets=[0, 0.03]))
    # The board's own: picking a block up, putting it down, turning it, the board arriving.
    write("block_pick", mix(tone(520, 0.07, decay=45, freq_end=780, gain=0.4), noise_burst(0.04, 60, seed=11, lowpass=0.5)))
    write("block_put", mix(tone(180, 0.12, decay=35, freq_end=120, gain=0.7), tone(990, 0.05, decay=70, gain=0.2),
                           noise_burst(0.05, 70, seed=12, lowpass=0.35)))
    write("rotate", mix(noise_burst(0.14, 18, seed=13, lowpass=0.08), tone(600, 0.1, decay=30, freq_end=900, gain=0.25)))
    write("board_entry", mix(noise_burst(0.45, 7, seed=14, lowpass=0.05), tone(220, 0.4, shape="tri", decay=6, freq_end=330, gain=0.3)))
    # The multiplier: a bright chord one step higher for each of its six looks.
    for k in range(6):
        root = note(5 + 2 * k)
        write(f"multiplier_{k + 1}", mix(tone(root, 0.3, shape="tri", decay=8, gain=0.35),
                                         tone(root * 1.25, 0.3, shape="tri", decay=8, gain=0.3),
                                         tone(root * 1.5, 0.35, shape="tri", decay=7, gain=0.3), offsets=[0, 0.04, 0.08]))
    # The achievement screens: a toast's chime, a star's sparkle, the completed mark, coins flying.
    write("notification", mix(tone(note(12), 0.25, shape="tri", decay=9, gain=0.4),
                              tone(note(19), 0.35, shape="tri", decay=7, gain=0.35), offsets=[0, 0.1]))
    write("star", mix(*[tone(note(s), 0.18, decay=18, gain=0.35) for s in (19, 24, 28)], offsets=[0, 0.04, 0.08]))
    write("checkmark", mix(tone(note(7), 0.2, shape="tri", decay=10, gain=0.4),
                           tone(note(14), 0.3, shape="tri", decay=8, gain=0.4), offsets=[0, 0.08]))
    write("coins", mix(*[tone(note(22 + (k % 3) * 2), 0.07, decay=40, freq_end=note(26), gain=0.3) for k in range(6)],
                       offsets=[0.05 * k for k in range(6)]))
    # Gifts and powers: a gift taking off and landing in its bar, bomb mode in and out, the bomb's blast,
    # a power arriving, the combo's reward, the level-up panels and the gift box opening.
    write("gift_collect", mix(tone(note(10), 0.18, shape="tri", decay=12, freq_end=note(17), gain=0.35),
                              noise_burst(0.12, 25, seed=21, lowpass=0.3), offsets=[0, 0]))
    write("gift_release", mix(tone(note(19), 0.14, decay=22, gain=0.35), tone(note(26), 0.2, decay=16, gain=0.3),
                              offsets=[0, 0.05]))
    write("bomb_in", mix(tone(300, 0.18, shape="tri", decay=14, freq_end=520, gain=0.4), noise_burst(0.1, 30, seed=22, lowpass=0.4)))
    write("bomb_out", mix(tone(520, 0.16, shape="tri", decay=16, freq_end=300, gain=0.35)))
    write("bomb_blast", mix(noise_burst(0.8, 5, seed=23, lowpass=0.08), tone(90, 0.6, decay=6, freq_end=40, gain=0.8),
                            noise_burst(0.3, 14, seed=24, lowpass=0.3), offsets=[0, 0, 0.02]))
    write("power_received", mix(*[tone(note(s), 0.2, shape="tri", decay=12, gain=0.35) for s in (12, 16, 19, 24)],
                                offsets=[0, 0.06, 0.12, 0.18]))
    write("combo_reward", mix(*[tone(note(s), 0.25, shape="tri", decay=10, gain=0.35) for s in (7, 12, 16, 19, 24)],
                              noise_burst(0.2, 20, seed=25, lowpass=0.4), offsets=[0, 0.05, 0.1, 0.15, 0.2, 0]))
    write("levelup_in", mix(noise_burst(0.3, 10, seed=26, lowpass=0.06), tone(330, 0.3, shape="tri", decay=8, freq_end=660, gain=0.3)))
    write("levelup_reach", mix(*[tone(note(s), 0.3, shape="tri", decay=8, gain=0.35) for s in (15, 19, 22, 27)],
                               offsets=[0, 0.07, 0.14, 0.21]))
    write("levelup_out", mix(noise_burst(0.25, 12, seed=27, lowpass=0.06), tone(660, 0.25, shape="tri", decay=10, freq_end=330, gain=0.25)))
    write("score_achieved", mix(tone(note(24), 0.3, decay=10, gain=0.35), tone(note(31), 0.4, decay=8, gain=0.3), offsets=[0, 0.08]))
    write("gift_reward", mix(*[tone(note(s), 0.5, shape="tri", decay=5, gain=0.3) for s in (3, 10, 15, 22, 27)],
                             noise_burst(0.6, 6, seed=28, lowpass=0.1), offsets=[0, 0.12, 0.24, 0.36, 0.48, 0]))
    # The leaderboard: its opening chime, a tick as the own row passes a place, and the landings on a new place,
    # a fanfare for the top and a bright chord for any other.
    write("leaderboard_intro", mix(*[tone(note(s), 0.3, shape="tri", decay=9, gain=0.32) for s in (7, 12, 16)],
                                   offsets=[0, 0.09, 0.18]))
    write("rank_tick", mix(tone(note(31), 0.04, decay=90, gain=0.35), noise_burst(0.02, 120, seed=41, lowpass=0.7)))
    write("rank_first", mix(*[tone(note(s), 0.45, shape="tri", decay=6, gain=0.32) for s in (12, 16, 19, 24, 28)],
                            noise_burst(0.4, 9, seed=42, lowpass=0.15), offsets=[0, 0.08, 0.16, 0.24, 0.32, 0.24]))
    write("rank_other", mix(*[tone(note(s), 0.35, shape="tri", decay=8, gain=0.32) for s in (10, 14, 17, 22)],
                            offsets=[0, 0.06, 0.12, 0.18]))
    # C major-ish menu loop and a brisker A minor game loop, 4 s each.
    write("menu_music", music([[-9, -5, -2], [-4, 0, 3], [-7, -3, 0], [-5, -1, 2]],
                              [3, 7, 10, 7, 8, 12, 15, 12, 5, 8, 12, 8, 7, 10, 14, 10], 0.25, "sine"))
    write("game_music", music([[-12, -9, -5], [-7, -4, 0], [-10, -7, -3], [-8, -5, -1]],
                              [0, None, 3, 7, 5, None, 8, 12, 3, None, 7, 10, 2, 5, None, 11], 0.25, "tri"))


if __name__ == "__main__":
    main()
