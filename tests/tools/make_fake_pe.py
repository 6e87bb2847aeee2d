#!/usr/bin/env python3
"""Writes a minimal 32-bit Windows program image (headers and one data
section) to standard output, for the tools' tests: enough PE for the
packaging checks and for osslsigncode to sign, no code.

  make_fake_pe.py stub SIZE   the three stub fields in their default
                              contents, padded to SIZE bytes of section data
  make_fake_pe.py program     a plain program image
"""
import struct
import sys

FILE_ALIGN = 0x200
SECTION_ALIGN = 0x1000


def image(data):
    raw = data + bytes(-len(data) % FILE_ALIGN)
    dos = bytearray(0x40)
    dos[0:2] = b"MZ"
    struct.pack_into("<I", dos, 0x3C, 0x40)  # e_lfanew
    # File header: i386, one section, a 224-byte optional header, executable.
    file_header = struct.pack("<HHIIIHH", 0x14C, 1, 0, 0, 0, 224, 0x0102)
    optional = bytearray(224)
    struct.pack_into("<HBBIIIIII", optional, 0, 0x10B, 1, 0, len(raw), 0, 0,
                     SECTION_ALIGN, SECTION_ALIGN, SECTION_ALIGN)
    image_size = SECTION_ALIGN + (len(raw) + SECTION_ALIGN - 1) // SECTION_ALIGN * SECTION_ALIGN
    struct.pack_into("<IIIHHHHHHIIIIHHIIIIII", optional, 28, 0x400000,
                     SECTION_ALIGN, FILE_ALIGN, 4, 0, 0, 0, 4, 0, 0,
                     image_size, FILE_ALIGN, 0, 2, 0, 0x100000, 0x1000,
                     0x100000, 0x1000, 0, 16)
    section = struct.pack("<8sIIIIIIHHI", b".rdata", len(raw), SECTION_ALIGN,
                          len(raw), FILE_ALIGN, 0, 0, 0, 0, 0x40000040)
    headers = bytes(dos) + b"PE\0\0" + file_header + bytes(optional) + section
    return headers + bytes(FILE_ALIGN - len(headers)) + raw


def main():
    if sys.argv[1] == "stub":
        fields = (b"489985\0" + b"SETUP.EXE" + b" " * 119 + b"\0" +
                  b"INSTALL" + b"0" * 121 + b"\0")
        data = fields + bytes(max(0, int(sys.argv[2]) - len(fields)))
    else:
        data = b"a program that does nothing"
    sys.stdout.buffer.write(image(data))


main()
