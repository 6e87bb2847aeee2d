#!/usr/bin/env python3
"""Writes the seed corpora of the installer's fuzz targets from the fixtures.

  make_installer_seeds.py REPOSITORY OUT_DIR

Package: the sample application's package (examples/sample-app/package) as
the package tool lays it out, and the same with members in folders.
Placement: those member names, one per line. RegistryScript: the sample
setup.ini. StubFields: the stub's default fields and a fields set with both
marks and an install folder, each in front of a small image and a fixture
archive. CommandLine: the command lines the programs are started with.
Called by scripts/fuzz.sh.
"""
import os
import struct
import sys

from make_seeds import write



def package(members):
    """Header, members back to back from 86, the 266-byte entries behind."""
    data = b""
    directory = b""
    for name, body in members:
        raw = name.encode("latin-1")
        directory += raw + bytes(256 - len(raw)) + struct.pack("<HII", 0, 86 + len(data), len(body))
        data += body
    header = struct.pack("<HHII", 0, 1, 86 + len(data), len(members)) + bytes(50) + b"X" * 24
    return header + data + directory


def stub_input(position, program, folder, image, archive):
    fields = position.ljust(6, b"\0") + program.ljust(128, b" ") + folder.ljust(128, b"0")
    return fields + image + archive


def main():
    root, out = sys.argv[1], sys.argv[2]
    sample = os.path.join(root, "examples", "sample-app")
    members = []
    for name in sorted(os.listdir(os.path.join(sample, "package"))):
        with open(os.path.join(sample, "package", name), "rb") as f:
            members.append((name, f.read()))
    write(os.path.join(out, "Package"), "sample", package(members))
    nested = [("docs/" + name if i % 2 else name, body) for i, (name, body) in enumerate(members)]
    write(os.path.join(out, "Package"), "nested", package(nested))
    write(os.path.join(out, "Placement"), "sample",
          "\n".join(name for name, _ in nested).encode("latin-1"))

    with open(os.path.join(sample, "payload", "setup.ini"), "rb") as f:
        write(os.path.join(out, "RegistryScript"), "sample", f.read())
    write(os.path.join(out, "RegistryScript"), "both-roots",
          b"REG=HKCU,\\Software\\X,a,b\r\nREG=HKLM,Software\\Y\\Z,,1,2\rREG=hkcu,\\A,n,\n")

    with open(os.path.join(root, "tests", "data", "zip", "stored.zip"), "rb") as f:
        archive = f.read()
    image = b"MZ" + bytes(98)
    write(os.path.join(out, "StubFields"), "default",
          stub_input(b"000101", b"SETUP.EXE", b"INSTALL", image, archive))
    write(os.path.join(out, "StubFields"), "marks",
          stub_input(b"000101", b"Veltane|*SETUP.EXE", b"<WINDIR>\\Veltane ", image, archive))

    lines = [b'"C:\\Users\\me\\Downloads\\VeltaneSetup.exe"',
             b"C:\\WINDOWS\\Temp\\sarnel_r.exe REMOVE C:\\WINDOWS\\Temp\\pkg\\",
             b'"C:\\WINDOWS\\Temp\\sarnel_r.exe" REMOVE "C:\\WINDOWS\\Temp\\a b\\"',
             b"sarnel.exe SIZE", b"sarnel.exe VREMOVE", b"sarnel.exe 123 RD C:\\a\\",
             b'"C:\\WINDOWS\\Veltane_Uninstall.exe" /REMOVE', b"setup.exe"]
    for index, line in enumerate(lines):
        write(os.path.join(out, "CommandLine"), "line%d" % index, line)


if __name__ == "__main__":
    main()
