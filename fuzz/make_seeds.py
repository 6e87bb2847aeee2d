#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora from the ZIP fixtures.

  make_seeds.py FIXTURE_DIR OUT_DIR

ZipRead and ExtractArchive get the fixture archives themselves. Each decoder
target gets every member of its method, as the member's raw compressed
bytes behind the four-byte variant header of fuzz/MemberInput.h. Called by
scripts/fuzz.sh.
"""
import os
import struct
import sys
import zipfile

# Inputs above these sizes make each run slow without reaching new code.
MAX_ARCHIVE = 128 * 1024
MAX_MEMBER = 64 * 1024
SIZE_MASK = 0xFFFFF

TARGET_OF_METHOD = {0: "Stored", 1: "Shrink", 2: "Reduce", 3: "Reduce", 4: "Reduce",
                    5: "Reduce", 6: "Implode", 8: "Deflate"}


def raw_stream(archive_bytes, info):
    """The member's compressed bytes, found through its local header."""
    offset = info.header_offset
    name_length, extra_length = struct.unpack_from("<HH", archive_bytes, offset + 26)
    start = offset + 30 + name_length + extra_length
    return archive_bytes[start:start + info.compress_size]


def variant_header(info):
    options = info.flag_bits & 0x0E
    if 2 <= info.compress_type <= 5:
        options |= info.compress_type - 2  # the Reduce compression factor - 1
    size = info.file_size & SIZE_MASK
    return bytes([options, size & 0xFF, (size >> 8) & 0xFF, (size >> 16) & 0xFF])


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def main():
    fixture_dir, out_dir = sys.argv[1], sys.argv[2]
    for archive in sorted(os.listdir(fixture_dir)):
        if not archive.endswith(".zip"):
            continue
        path = os.path.join(fixture_dir, archive)
        with open(path, "rb") as f:
            archive_bytes = f.read()
        stem = archive[:-4]
        if len(archive_bytes) <= MAX_ARCHIVE:
            for target in ("ZipRead", "ExtractArchive"):
                write(os.path.join(out_dir, target), stem, archive_bytes)
        with zipfile.ZipFile(path) as zf:
            for index, info in enumerate(zf.infolist()):
                target = TARGET_OF_METHOD.get(info.compress_type)
                if target is None or info.compress_size > MAX_MEMBER or info.is_dir():
                    continue
                data = variant_header(info) + raw_stream(archive_bytes, info)
                write(os.path.join(out_dir, target), "%s_%02d" % (stem, index), data)


if __name__ == "__main__":
    main()
