#!/usr/bin/env python3
"""Writes the seed inputs of users_file_fuzz and read_list_fuzz into fuzz/corpus/.

Run from anywhere: python3 fuzz/make_user_store_seeds.py
"""
import pathlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent


def text(value: str, capacity: int) -> bytes:
    raw = value.encode("cp1252")[:capacity]
    return bytes([len(raw)]) + raw + bytes(capacity - len(raw))


def record(name: str, weight: float, database: str = "") -> bytes:
    out = text(name, 20) + text(database, 30)
    out += struct.pack("<6h", 133, 155, 156, 175, 176, 186) + struct.pack("<h", 195)
    out += bytes([6, 5, 1, 16, 9, 10, 11, 12]) + bytes([6, 1, 5, 9])
    for symbol in ("Gaststätte", "Kiosk", "Sehenswürdigkeit", "Gefahrenstelle", "steiler Anstieg",
                   "steile Abfahrt", "Kontrollstelle", "Ziel"):
        out += text(symbol, 18)
    for surface in ("Straße", "Forstweg", "Schotter", "Trail"):
        out += text(surface, 18)
    out += struct.pack("<ddBfBB", weight, weight + 0.5, 50, 18.5, 2, 4) + bytes(8)
    out += bytes(354 - len(out))
    assert len(out) == 354
    return out


def users_file(current: str, records: list, signature: str = "HRMUser001") -> bytes:
    header = text(signature, 10) + text(current, 20) + bytes([len(records)])
    return header + bytes(708 - len(header)) + b"".join(records)


def write(folder: str, name: str, data: bytes) -> None:
    path = HERE / "corpus" / folder
    path.mkdir(parents=True, exist_ok=True)
    (path / name).write_bytes(data)


def main() -> None:
    master = record("Master", 80.0, "Touren")
    write("users_file", "master_only.bin", users_file("Master", [master]))
    write("users_file", "ann_anna.bin", users_file("Ann", [master, record("Anna", 61.0), record("Ann", 55.0)]))
    write("users_file", "header_only.bin", users_file("Anna", [])[:33])
    write("users_file", "fragment.bin", users_file("Master", [master]) + record("Bob", 70.0)[:100])
    bad = users_file("../x", [master, record("../x", 20.0)])
    write("users_file", "bad_name.bin", bad)
    long_lengths = bytearray(users_file("Master", [master, record("Anna", 61.0)]))
    for at in (0, 11, 708 + 354, 708 + 354 + 21, 708 + 354 + 230 + 57):
        long_lengths[at] = 0xFF
    write("users_file", "long_lengths.bin", bytes(long_lengths))
    write("users_file", "foreign.bin", users_file("Master", [master], "HRMUser002"))

    lines = "BrixomantDatas\r\n1\t2,5\t300\r\nStraße\r\n\r\nEnde\r\n".encode("cp1252")
    packed = zlib.compress(lines, 9)
    write("read_list", "plain.txt", lines)
    write("read_list", "mixed_breaks.txt", b"a\rb\nc\r\n\r\nd")
    write("read_list", "packed.alp", packed)
    write("read_list", "truncated.alp", packed[: len(packed) // 2])
    write("read_list", "bomb.alp", zlib.compress(b"\n" * 200000, 9))


if __name__ == "__main__":
    main()
