#!/usr/bin/env python3
"""scripts/check-linux-symbols.sh on small programs built here, each in a
folder of its own, as an unpacked archive would hold them.

usage: symbols_test.py

Cases (named rows: what the folder holds, whether the check must pass, and
what its message must name when it fails), each printed with its outcome.
"""
import os
import subprocess
import sys
import tempfile

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CHECK = os.path.join(REPO, "scripts", "check-linux-symbols.sh")

PLAIN = "#include <stdio.h>\nint main(void) { puts(\"hello\"); return 0; }\n"
# arc4random came with glibc 2.36, newer than Ubuntu 22.04's 2.35.
NEW_GLIBC = "#include <stdlib.h>\nint main(void) { return (int)(arc4random() & 1); }\n"
EXTRA = "int extra(void) { return 1; }\n"
USES_EXTRA = "int extra(void);\nint main(void) { return extra(); }\n"


def build(folder, name, source, *options):
    path = os.path.join(folder, name + ".c")
    with open(path, "w") as out:
        out.write(source)
    subprocess.run(["gcc", "-O1", "-o", os.path.join(folder, name), path, *options], check=True)
    os.remove(path)


def plain(folder):
    build(folder, "zolke", PLAIN)


def new_glibc(folder):
    build(folder, "zolke", NEW_GLIBC)


def with_library(folder):
    """A program that needs libextra.so.1, which lies beside it in lib/,
    found through its run path: the archive ships no library, so the check
    must name it all the same."""
    library = os.path.join(folder, "lib")
    os.makedirs(library)
    build(library, "libextra.so.1", EXTRA, "-shared", "-fPIC", "-Wl,-soname,libextra.so.1")
    os.symlink("libextra.so.1", os.path.join(library, "libextra.so"))
    build(folder, "zolke", USES_EXTRA, "-L" + library, "-lextra", "-Wl,-rpath,$ORIGIN/lib")


def nothing(folder):
    with open(os.path.join(folder, "README.txt"), "w") as out:
        out.write("no program here\n")


CASES = [
    ("plain_program", plain, True, None),
    ("glibc_too_new", new_glibc, False, "GLIBC_2.36"),
    ("library_needed", with_library, False, "libextra.so.1"),
    ("no_program", nothing, False, "no ELF file"),
]


def main():
    passed = 0
    for name, make, passes, named in CASES:
        print(f"symbols: {name}")
        with tempfile.TemporaryDirectory(prefix="zolke-symbols-") as folder:
            make(folder)
            run = subprocess.run([CHECK, folder], capture_output=True, text=True)
        for line in (run.stdout + run.stderr).splitlines():
            print("  | " + line)
        if (run.returncode == 0) != passes:
            print(f"FAIL: the check {'failed' if passes else 'passed'}")
            sys.exit(1)
        if named and named not in run.stderr:
            print(f"FAIL: the check's message does not name {named}")
            sys.exit(1)
        print(f"symbols: {name} passed")
        passed += 1
    print(f"{passed} passed, 0 failed")


if __name__ == "__main__":
    main()
