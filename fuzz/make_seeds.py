#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora from the ZIP fixtures.

  make_seeds.py FIXTURE_DIR OUT_DIR

ZipRead gets the fixture archives themselves. ExtractArchive gets the small
ones and, so that its inputs stay small and each run fast, every small
member again as an archive of its own. Each decoder target gets every member
of its method, as the member's raw compressed bytes behind the eight-byte
variant header of fuzz/MemberInput.h. The round-trip targets get the plain
contents of the Stored and Deflated members behind encoder choices. Called
by scripts/fuzz.sh.
"""
import os
import struct
import sys
import zipfile

# Inputs above these sizes make each run slow without reaching new code.
# The directory reader's window mode needs a directory of 64000 bytes.
MAX_LISTED_ARCHIVE = 128 * 1024
MAX_EXTRACTED_ARCHIVE = 32 * 1024
MAX_MEMBER = 64 * 1024
MAX_MEMBER_ARCHIVE_DATA = 16 * 1024
SIZE_MASK = 0xFFFFF

# The round-trip targets' seeds: encoder choices (the layouts are in the
# targets' first comments) before the plain contents of the members Python
# can read, one choice per member in turn.
MAX_ROUND_TRIP_DATA = 32 * 1024
ROUND_TRIP_CHOICES = {
    "ShrinkRoundTrip": [bytes(20),
                        bytes([0x03, 4]) + struct.pack("<8H", 40, 1, 1, 300, 0, 0, 0, 0) +
                        bytes([9, 9]),
                        bytes([0x01, 0]) + struct.pack("<8H", 2000, 0, 0, 0, 0, 0, 0, 0) +
                        bytes([0, 0])],
    "ReduceRoundTrip": [bytes([factor, 32, 0]) for factor in range(4)] + [bytes([0x25, 5, 20])],
    "ImplodeRoundTrip": [bytes([options, 8, 0]) for options in (0, 2, 4, 6)] +
                        [bytes([0x07, 1, 60])],
}

TARGET_OF_METHOD = {0: "Stored", 1: "Shrink", 2: "Reduce", 3: "Reduce", 4: "Reduce",
                    5: "Reduce", 6: "Implode", 8: "Deflate"}


def raw_stream(archive_bytes, info):
    """The member's compressed bytes, found through its local header."""
    offset = info.header_offset
    name_length, extra_length = struct.unpack_from("<HH", archive_bytes, offset + 26)
    start = offset + 30 + name_length + extra_length
    return archive_bytes[start:start + info.compress_size]


def single_member_archive(archive_bytes, info):
    """The member's local record, one central header and an end record."""
    offset = info.header_offset
    name_length, extra_length = struct.unpack_from("<HH", archive_bytes, offset + 26)
    record_end = offset + 30 + name_length + extra_length + info.compress_size
    if info.flag_bits & 0x08:
        record_end += 16  # data descriptor with its signature
    record = archive_bytes[offset:record_end]
    name = info.filename.encode("ascii")
    central = struct.pack("<IBBHHHHHIIIHHHHHII", 0x02014B50, 20, 0, 20, info.flag_bits,
                          info.compress_type, struct.unpack_from("<H", record, 10)[0],
                          struct.unpack_from("<H", record, 12)[0], info.CRC, info.compress_size,
                          info.file_size, len(name), 0, 0, 0, 0, info.external_attr & 0xFF,
                          0) + name
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 1, 1, len(central), len(record), 0)
    return record + central + end


def variant_header(info):
    options = info.flag_bits & 0x0E
    if 2 <= info.compress_type <= 5:
        options |= info.compress_type - 2  # the Reduce compression factor - 1
    size = info.file_size & SIZE_MASK
    return bytes([options, size & 0xFF, (size >> 8) & 0xFF, (size >> 16) & 0xFF]) + \
        struct.pack("<I", info.CRC)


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
        if len(archive_bytes) <= MAX_LISTED_ARCHIVE:
            write(os.path.join(out_dir, "ZipRead"), stem, archive_bytes)
        if len(archive_bytes) <= MAX_EXTRACTED_ARCHIVE:
            write(os.path.join(out_dir, "ExtractArchive"), stem, archive_bytes)
        with zipfile.ZipFile(path) as zf:
            for index, info in enumerate(zf.infolist()):
                if info.compress_size <= MAX_MEMBER_ARCHIVE_DATA:
                    write(os.path.join(out_dir, "ExtractArchive"), "%s_%02d" % (stem, index),
                          single_member_archive(archive_bytes, info))
                target = TARGET_OF_METHOD.get(info.compress_type)
                if target is None or info.compress_size > MAX_MEMBER or info.is_dir():
                    continue
                data = variant_header(info) + raw_stream(archive_bytes, info)
                write(os.path.join(out_dir, target), "%s_%02d" % (stem, index), data)
            write_round_trip_seeds(zf, stem, out_dir)


def write_round_trip_seeds(zf, stem, out_dir):
    for index, info in enumerate(zf.infolist()):
        if info.compress_type not in (0, 8) or info.is_dir() or info.file_size == 0:
            continue
        plain = zf.read(info)[:MAX_ROUND_TRIP_DATA]
        for target, choices in ROUND_TRIP_CHOICES.items():
            data = choices[index % len(choices)] + plain
            write(os.path.join(out_dir, target), "%s_%02d" % (stem, index), data)


if __name__ == "__main__":
    main()
