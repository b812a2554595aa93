#!/usr/bin/env python3
"""scripts/check-licenses.sh on a real release archive and on copies of it
made wrong.

usage: licences_test.py ARCHIVE   (any release archive, the web page's zip too)

Cases, each printed with its outcome:
  complete         the archive as made: every library found has its text
  without/NAME     licenses/NAME/ removed, for every library the check
                   found: the check fails, naming NAME
  unknown_library  a library file the check does not know added beside the
                   program: the check fails, naming it
  no_lgpl_notice   README.txt no longer saying that OpenAL Soft is used
                   under the LGPL: the check fails, naming openal-soft
                   (for an archive that ships it)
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

        print("licences: unknown_library")
        copy = changed(archive, scratch, lambda top: open(os.path.join(top, "libextra.so.1"), "wb").close())
        run = check(copy)
        if run.returncode == 0 or "libextra.so.1" not in run.stderr:
            fail("an archive shipping a library the check does not know must fail, naming it")
        print("licences: unknown_library passed")
        passed += 1

        if "openal-soft" not in libraries:
            print(f"{passed} passed, 0 failed (no LGPL library shipped, so no notice to drop)")
            return
        print("licences: no_lgpl_notice")

        def drop_notice(top):
            path = os.path.join(top, "README.txt")
            with open(path, newline="") as readme:
                text = readme.read()
            with open(path, "w", newline="") as readme:
                readme.write(text.replace("Lesser General Public License", "licence"))

        run = check(changed(archive, scratch, drop_notice))
        if run.returncode == 0 or "openal-soft" not in run.stderr or "README.txt" not in run.stderr:
            fail("an archive whose README.txt does not name the LGPL must fail, naming openal-soft")
        print("licences: no_lgpl_notice passed")
        passed += 1
    print(f"{passed} passed, 0 failed")


if __name__ == "__main__":
    main()
