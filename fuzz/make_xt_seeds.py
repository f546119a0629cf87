#!/usr/bin/env python3
"""Writes the seed inputs of xt_tour_file_fuzz and xt_archive_fuzz into fuzz/corpus/.

Run from anywhere: python3 fuzz/make_xt_seeds.py
"""
import io
import pathlib
import struct
import zipfile

HERE = pathlib.Path(__file__).resolve().parent


def bcd(n: int) -> int:
    return (n // 10 % 10) << 4 | n % 10


def swapped(n: int) -> int:
    return (n % 10) << 4 | n // 10 % 10


def clock(year, month, day, hour, minute, second) -> bytes:
    return bytes([swapped(year // 100), swapped(year % 100)] + [swapped(v) for v in (month, day, hour, minute, second)])


def header(start, end, altitude=625, mode=0, count=258, distance=29) -> bytes:
    out = clock(*start)
    out += bytes([bcd(altitude % 100), bcd(altitude // 100 % 100), bcd(altitude // 10000), 0, 0, mode])
    out += struct.pack("<H", count)
    out += clock(*end)
    out += bytes([bcd(distance % 100), bcd(distance // 100 % 100), bcd(distance // 10000), 0])
    assert len(out) == 26
    return out


def record(speed, heart, climb, marker, cadence, temperature) -> bytes:
    change = 1024 - climb if climb < 0 else climb
    word = (speed & 0x7FF) | (heart & 0xFF) << 12 | (change & 0x7FF) << 20 | (0x80000000 if marker else 0)
    temp = 0x80 | -temperature if temperature < 0 else temperature
    return struct.pack("<IBB", word, cadence, temp)


END = b"\xff" * 6
DAY = (2007, 6, 5)


def tours() -> dict:
    ordinary = header(DAY + (10, 0, 0), DAY + (10, 1, 10)) + record(200, 120, 10, False, 80, 20) \
        + record(1800, 121, -1, True, 250, -5) + END
    midnight = header((2007, 6, 4, 23, 59, 30), DAY + (0, 0, 30), altitude=100050, mode=2, count=7) \
        + record(123, 95, 1024, True, 0, 0) + record(5, 96, -1, False, 246, -10) + b"\x01\x02\x03"
    long_ride = header(DAY + (8, 0, 0), DAY + (9, 10, 5), altitude=1875, distance=123456) + b"".join(
        record(150 + k % 40 * 5, 100 + k % 60, (k % 7) - 3, k % 50 == 0, 70 + k % 20, 15 - k % 30) for k in range(220)) + END
    return {
        "ordinary.dat": ordinary,
        "midnight_truncated.dat": midnight,
        "long_ride.dat": long_ride,
        "no_records_mode2.dat": header(DAY + (10, 0, 0), DAY + (11, 0, 0), mode=2)[:22],
        "undecodable.dat": b"\x0a" + ordinary[1:],
        "final_line.dat": header(DAY + (10, 0, 0), DAY + (10, 1, 40)) + record(100, 1, 0, False, 1, 1) * 3 + END,
    }


def archive(entries, compression=zipfile.ZIP_DEFLATED) -> bytes:
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", compression) as z:
        for name, data in entries:
            z.writestr(zipfile.ZipInfo(name, date_time=(2007, 6, 5, 12, 0, 0)), data, compress_type=compression)
    return buffer.getvalue()


def main() -> None:
    t = tours()
    tour_dir = HERE / "corpus" / "xt_tour_file"
    tour_dir.mkdir(parents=True, exist_ok=True)
    for name, data in t.items():
        (tour_dir / name.replace(".dat", "")).write_bytes(data)

    zip_dir = HERE / "corpus" / "xt_archive"
    zip_dir.mkdir(parents=True, exist_ok=True)
    good = [("XT2007_ 70605_001.dat", t["ordinary.dat"]), ("XT2007_ 70604_001.dat", t["midnight_truncated.dat"])]
    hostile = [("../x.dat", t["ordinary.dat"]), ("/abs.dat", t["ordinary.dat"]), ("sub/c.dat", t["ordinary.dat"]),
               ("a\tb.dat", t["ordinary.dat"]), ("x.txt", b"notes"), ("bad.DAT", t["undecodable.dat"])]
    (zip_dir / "two_tours").write_bytes(archive(good))
    (zip_dir / "two_tours_stored").write_bytes(archive(good, zipfile.ZIP_STORED))
    (zip_dir / "hostile_names").write_bytes(archive(good[:1] + hostile + good))
    (zip_dir / "every_tour").write_bytes(archive(list(t.items())))
    utf8 = zipfile.ZipInfo("Tour \u00e4\u20ac.dat", date_time=(2007, 6, 5, 12, 0, 0))
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr(utf8, t["long_ride.dat"])
    (zip_dir / "utf8_name").write_bytes(buffer.getvalue())


if __name__ == "__main__":
    main()
