#!/usr/bin/env python3
"""scripts/check-licenses.sh on a real release archive and on copies of it
made wrong.

usage: licences_test.py ARCHIVE   (any release archive, the web page's zip too)

Cases, each printed with its outcome:
  complete         the archive as made: every library found has its text
  without/NAME     licenses/NAME/ removed, for every library the check
                   found: the check fails, naming NAME
  then each row of WRONG: a copy changed so, and what the check's message
  must name
"""
import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
import zipfile

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CHECK = os.path.join(REPO, "scripts", "check-licenses.sh")


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def check(archive):
    run = subprocess.run([CHECK, archive], capture_output=True, text=True)
    for line in (run.stdout + run.stderr).splitlines():
        print("  | " + line)
    return run


def unpack(archive, folder):
    """Unpacks ARCHIVE into FOLDER; returns its top folder, FOLDER itself
    for the web page's zip, which holds the page at its top."""
    if archive.endswith(".zip"):
        with zipfile.ZipFile(archive) as packed:
            packed.extractall(folder)
    else:
        with tarfile.open(archive) as packed:
            packed.extractall(folder)
    if os.path.exists(os.path.join(folder, "index.html")):
        return folder
    (top,) = os.listdir(folder)
    return os.path.join(folder, top)


def pack(folder, archive):
    """Packs FOLDER's one top folder into ARCHIVE, a zip or a tar.gz as its
    name says."""
    if archive.endswith(".zip"):
        with zipfile.ZipFile(archive, "w") as packed:
            for parent, _, files in os.walk(folder):
                for name in files:
                    path = os.path.join(parent, name)
                    packed.write(path, os.path.relpath(path, folder))
    else:
        with tarfile.open(archive, "w:gz") as packed:
            packed.add(folder, arcname=".")


def changed(archive, scratch, change):
    """A copy of ARCHIVE, under the same file name in SCRATCH, with
    `change(top folder)` applied."""
    folder = tempfile.mkdtemp(dir=scratch)
    change(unpack(archive, folder))
    copy = os.path.join(tempfile.mkdtemp(dir=scratch), os.path.basename(archive))
    pack(folder, copy)
    shutil.rmtree(folder)
    return copy


def add(top, path, text):
    """Writes `text` as the file `path` of the unpacked archive."""
    path = os.path.join(top, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write(text)


def program(top):
    """The unpacked archive's program: the Linux, Windows or web one."""
    for name in ("zolke", "zolke.exe", "zolke.wasm"):
        if os.path.isfile(os.path.join(top, name)):
            return os.path.join(top, name)
    fail(f"no program in {top}")


def link_freetype(top):
    """The program as if FreeType's code were linked in (a text of its
    code appended), with FreeType's licence text beside it but no credit
    line in README.txt."""
    with open(program(top), "ab") as out:
        out.write(b"autofitter\0")
    add(top, "licenses/freetype/FTL.TXT", "The FreeType Project LICENSE\n")


LGPL = "GNU LESSER GENERAL PUBLIC LICENSE\nVersion 2.1, February 1999\n"

# Named rows: how the copy is made wrong (a function of its top folder and
# of the libraries the check found in the archive as made), and what the
# check's message must name.
WRONG = [
    ("unknown_library", lambda top, found: add(top, "libextra.so.1", ""), ["libextra.so.1"]),
    ("openal_dll", lambda top, found: add(top, "OpenAL32.dll", ""), ["OpenAL32.dll"]),
    ("openal_so", lambda top, found: add(top, "lib/libopenal.so.1", ""), ["lib/libopenal.so.1"]),
    ("not_linked", lambda top, found: add(top, "licenses/openal-soft/COPYING", "a licence\n"),
     ["licenses/openal-soft/"]),
    ("lgpl_text", lambda top, found: add(top, f"licenses/{found[0]}/COPYING.LGPL", LGPL),
     ["COPYING.LGPL", "LGPL"]),
    ("no_freetype_credit", lambda top, found: link_freetype(top), ["freetype", "README.txt"]),
]


def main():
    archive = os.path.abspath(sys.argv[1])
    passed = 0
    print("licences: complete")
    run = check(archive)
    found = re.search(r"has: (.*)$", run.stdout, re.M)
    if run.returncode != 0 or not found:
        fail("the archive as made must pass")
    libraries = found.group(1).split()
    print("licences: complete passed")
    passed += 1

    with tempfile.TemporaryDirectory(prefix="zolke-licences-") as scratch:
        for name in libraries:
            print(f"licences: without/{name}")
            copy = changed(archive, scratch, lambda top: shutil.rmtree(os.path.join(top, "licenses", name)))
            run = check(copy)
            if run.returncode == 0 or f"licenses/{name}/" not in run.stderr:
                fail(f"an archive without licenses/{name}/ must fail, naming it")
            print(f"licences: without/{name} passed")
            passed += 1

        for name, change, named in WRONG:
            print(f"licences: {name}")
            run = check(changed(archive, scratch, lambda top: change(top, libraries)))
            if run.returncode == 0 or any(words not in run.stderr for words in named):
                fail(f"the check must fail, naming {' and '.join(named)}")
            print(f"licences: {name} passed")
            passed += 1
    print(f"{passed} passed, 0 failed")


if __name__ == "__main__":
    main()
