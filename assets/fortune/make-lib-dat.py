#!/usr/bin/env python3
"""Makes the game's data file lib.dat from the UTF-8 table fortunes.txt.

lib.dat is a plain sequence of 36-byte records: a length byte and four code bytes, then a
length byte and thirty text bytes in GBK; unused bytes are zero.
Usage: make-lib-dat.py [fortunes.txt] [lib.dat]
"""
import sys
from pathlib import Path

here = Path(__file__).resolve().parent
source = Path(sys.argv[1]) if len(sys.argv) > 1 else here / "fortunes.txt"
target = Path(sys.argv[2]) if len(sys.argv) > 2 else here.parent / "lib.dat"

records = bytearray()
for line in source.read_text(encoding="utf-8").splitlines():
    if not line.strip() or line.startswith("#"):
        continue
    code, text = line.split("\t", 1)
    code_bytes = code.encode("ascii")
    text_bytes = text.encode("gbk")
    if len(code_bytes) > 4 or len(text_bytes) > 30:
        sys.exit(f"too long for a record: {line}")
    records += bytes([len(code_bytes)]) + code_bytes.ljust(4, b"\0")
    records += bytes([len(text_bytes)]) + text_bytes.ljust(30, b"\0")

target.write_bytes(bytes(records))
print(f"{target}: {len(records) // 36} records")
