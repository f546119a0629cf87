#!/usr/bin/env python3
"""Writes the seed inputs of profile_file_fuzz into fuzz/corpus/profile_file/.

Run from anywhere: python3 fuzz/make_profile_file_seeds.py
"""
import pathlib
import zlib

OUT = pathlib.Path(__file__).resolve().parent / "corpus" / "profile_file"


def clock(seconds: int) -> str:
    return f"{seconds // 3600:02d}:{seconds // 60 % 60:02d}:{seconds % 60:02d}"


def tour(version: str = "11", points: int = 4, cadence: bool = True, energy: bool = True,
         extra_lines: bool = True, markers=("150\t420\t3,0 %",), notes=("Notiz", "zweite Zeile")) -> list:
    lines = ["BrixomantDatas", f"{version}\t600\t400\t550\t800\t10\t200\t25"]
    for i in range(points):
        line = f"{120 + i}\t255\t{i * 10}\t{400 + i}\t{i % 2}\t{42 if i == 2 else 0}\t12,5\t{clock(36000 + i * 10)}\t"
        line += ";versteckt" if i == 1 else ""
        if cadence:
            line += "\t80"
        lines.append(line)
    summary = f"150\t120\t110\t4500\t2010\t130\t170\t{points - 1}\t88\t68\t191\t9,5\t18,0\t0\t00:45:00\t20,00"
    if energy:
        summary += "\t500"
    lines += ["***", summary, "01.02.03\t10:00:00\t01:00:00\t2\t3\tRunde \xfcber den Berg"]
    if extra_lines:
        lines += ["200\t1000\t3000\t400\t50", "1\tDefault.bmp", "10\t12\thttp://x", "Karte", "ISBN"]
    lines += ["***", *markers, "***", *notes]
    return lines


def text(lines: list, newline: str = "\r\n") -> bytes:
    return "".join(line + newline for line in lines).encode("cp1252")


def main() -> None:
    OUT.mkdir(parents=True, exist_ok=True)
    seeds = {
        "v11_plain.alp": text(tour()),
        "v11_packed.alp": zlib.compress(text(tour(points=12)), 9),
        "v11_lf.alp": text(tour(), "\n"),
        "v10.alp": text(tour("10", energy=False)),
        "v9.alp": text(tour("9", cadence=False, energy=False)),
        "v4_old.alp": text(tour("4", cadence=False, energy=False, extra_lines=False, markers=())),
        "v12_newer.alp": text(tour("12")),
        "v150_dkp.alp": text(tour("150")),
        "v60.alp": text(tour("60")),
        "source_two_fields.alp": text([l if l != "10\t12\thttp://x" else "20\t12" for l in tour()]),
        "empty_marker.alp": text(tour(markers=("100\t5\ta", "200\t6\t", "300\t7\tc"))),
        "overlay_old_layout.alp": text(["BrixomantDatas", "3\t1"] +
                                       [f"110\t200\t{i * 100}\t500\t1\t2\tLabel {i}" for i in range(3)] +
                                       ["***", "150\t1\t1\t1\t1\t130\t1\t2\t1\t1\t1\t1\t1\t1\t00:10:00\t20,00",
                                        "1.2.3\t\t\t\t\t"]),
        "long_field.alp": text([("x" * 300 + "\t10:00:00\t01:00:00\t2\t3\tR") if l.startswith("01.02.03") else l
                                for l in tour()]),
        "packed_truncated.alp": zlib.compress(text(tour()), 9)[:60],
    }
    for name, data in seeds.items():
        (OUT / name).write_bytes(data)


if __name__ == "__main__":
    main()
