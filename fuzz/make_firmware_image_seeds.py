#!/usr/bin/env python3
"""Writes the seed inputs of firmware_image_fuzz into fuzz/corpus/firmware_image/.

The first byte of each seed picks the file name (odd: a packed ".TiHez" file, even: ".TiHex").
Run from anywhere: python3 fuzz/make_firmware_image_seeds.py
"""
import gzip
import pathlib

OUT = pathlib.Path(__file__).resolve().parent / "corpus" / "firmware_image"


def block(address: int, count: int, seed: int, per_line: int = 16) -> list:
    data = [(seed + i * 7) & 0xFF for i in range(count)]
    lines = [f"@{address:04X}"]
    for i in range(0, count, per_line):
        lines.append(" ".join(f"{b:02X}" for b in data[i:i + per_line]))
    return lines


def text(lines: list, eol: str = "\r\n") -> bytes:
    return (eol.join(lines) + eol).encode("latin-1")


TWO = ["[DP ZEL5 Datenprozessor V1.05]", *block(0xFE00, 512, 3), "q",
       "[MP ZEL5 Hauptprozessor V1.05]", *block(0xFC00, 1024, 5), "q"]

SEEDS = {
    "two_sections": b"\x00" + text(TWO),
    "two_sections_packed": b"\x01" + gzip.compress(text(TWO)),
    "packed_cut_short": b"\x01" + gzip.compress(text(TWO))[:200],
    "lf_and_cr": b"\x00" + text(TWO, "\n")[:900] + text(TWO, "\r")[900:],
    "aligned_start_and_gap": b"\x00" + text(["[MP m", *block(0xFE10, 16, 1), *block(0xFE40, 400, 2), "q"]),
    "information_memory": b"\x00" + text(["[MP m", *block(0x1000, 32, 9), *block(0xFF00, 200, 1),
                                          *block(0x1080, 16, 9), "q"]),
    "overlapping_blocks": b"\x00" + text(["[DP d", *block(0xFE00, 300, 1), *block(0xFF00, 256, 2), "q"]),
    "no_headers": b"\x00" + text([*block(0xFE00, 512, 4), "q"]),
    "malformed_data": b"\x00" + text(["[MP m", "@FE00", "AA BG CC", "q"]),
    "empty_line_after_q": b"\x00" + text(["[DP d", *block(0xFE00, 512, 3), "q", "", "[MP m",
                                          *block(0xFE00, 512, 3), "q"]),
}

OUT.mkdir(parents=True, exist_ok=True)
for name, data in SEEDS.items():
    (OUT / name).write_bytes(data)
