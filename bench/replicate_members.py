#!/usr/bin/env python3
"""Builds a large archive of one method family from the ZIP fixtures.

  replicate_members.py OUTPUT TARGET_MEGABYTES FIXTURE.zip...

Copies the local records (header and data) of every member of the given
fixtures, byte for byte, as often as needed for TARGET_MEGABYTES of
uncompressed output, each copy under a name of its own ("copyNNN/NAME"),
and writes a central directory for them. This machine has no encoder for
Shrink, Reduce and Implode, so the benchmark measures those methods on the
fixtures' members replicated. Members with data descriptors and folder
entries are left out. Called by scripts/bench.sh.
"""
import struct
import sys
import zipfile


def local_record(archive_bytes, info):
    offset = info.header_offset
    name_length, extra_length = struct.unpack_from("<HH", archive_bytes, offset + 26)
    start = offset + 30 + name_length + extra_length
    header = bytearray(archive_bytes[offset:offset + 30])
    return header, archive_bytes[start:start + info.compress_size]


def main():
    output, target_mb, fixtures = sys.argv[1], float(sys.argv[2]), sys.argv[3:]
    members = []
    for path in fixtures:
        data = open(path, "rb").read()
        with zipfile.ZipFile(path) as zf:
            for info in zf.infolist():
                if info.is_dir() or info.flag_bits & 0x08 or info.file_size == 0:
                    continue
                header, stream = local_record(data, info)
                members.append((info, header, stream))
    per_copy = sum(info.file_size for info, _, _ in members)
    copies = max(1, int(target_mb * 1024 * 1024 / per_copy + 0.999))

    out = bytearray()
    central = bytearray()
    count = 0
    for copy in range(copies):
        for info, header, stream in members:
            name = ("copy%03d/%s" % (copy, info.filename)).encode("ascii")
            offset = len(out)
            struct.pack_into("<HH", header, 26, len(name), 0)
            out += header + name + stream
            central += struct.pack("<IBBHHHHHIIIHHHHHII", 0x02014B50, 20, 0, 20, info.flag_bits,
                                   info.compress_type, header[10] | header[11] << 8,
                                   header[12] | header[13] << 8, info.CRC, info.compress_size,
                                   info.file_size, len(name), 0, 0, 0, 0, 0x20, offset) + name
            count += 1
    if count > 0xFFFF:
        sys.exit("too many members for one archive: %d" % count)
    directory_offset = len(out)
    out += central
    out += struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, count, count, len(central),
                       directory_offset, 0)
    open(output, "wb").write(out)
    print("%s: %d members, %d copies, %.1f MB uncompressed" %
          (output, count, copies, copies * per_copy / 1048576.0))


if __name__ == "__main__":
    main()
