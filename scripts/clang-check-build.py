#!/usr/bin/env python3
"""Compiles, with clang and without building anything, every source of a configured build that the fuzzing build
(scripts/fuzz.sh) also gives to clang: the engine, the game, the platform layer and the tools, as the build's own
compile commands group them (its unity batches and precompiled headers), leaving out the tests and benchmarks, which
the fuzzing build does not build. The main build is g++ alone, so a construct only clang refuses (a dependent
template call without `template`, for one) would otherwise stay unseen until someone fuzzes.

    scripts/clang-check-build.py BUILD_DIR JOBS

Run by scripts/clang-check.sh when it is given a build folder; CI runs that after the build (scripts/test.sh)."""

import concurrent.futures
import json
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

# gcc's own options and the build's outputs, which a syntax check neither needs nor understands.
DROPPED = {"-c", "-MD", "-Winvalid-pch", "-Wno-subobject-linkage"}
DROPPED_WITH_VALUE = {"-o", "-MT", "-MF"}


def checked(entry):
    path = entry["file"]
    return "/tests/" not in path and "/tools/bench/" not in path


def clang_command(entry, headers, folder):
    """The entry's compile command as a clang syntax check. A precompiled header is included from a copy of its
    source: clang would take the gcc header beside it for its own precompiled form and refuse it."""
    args = shlex.split(entry["command"])
    out = ["clang++", "-fsyntax-only"]
    i = 1
    while i < len(args):
        arg = args[i]
        if arg in DROPPED_WITH_VALUE:
            i += 2
            continue
        if arg in DROPPED:
            i += 1
            continue
        if arg == "-include" and i + 1 < len(args) and args[i + 1].endswith("cmake_pch.hxx"):
            source = args[i + 1]
            if source not in headers:
                headers[source] = os.path.join(folder, "%d.hxx" % len(headers))
                shutil.copyfile(source, headers[source])
            out += ["-include", headers[source]]
            i += 2
            continue
        out.append(arg)
        i += 1
    return out


def main():
    if len(sys.argv) != 3 or not sys.argv[2].isdigit() or int(sys.argv[2]) < 1:
        sys.exit("usage: clang-check-build.py BUILD_DIR JOBS")
    build, jobs = sys.argv[1], int(sys.argv[2])
    database = os.path.join(build, "compile_commands.json")
    if not os.path.isfile(database):
        sys.exit("clang-check-build.py: %s has no compile_commands.json (configure it first)" % build)
    with open(database) as f:
        entries = [e for e in json.load(f) if checked(e)]
    folder = tempfile.mkdtemp(prefix="clang-check-")
    try:
        headers = {}
        commands = [(e["directory"], e["file"], clang_command(e, headers, folder)) for e in entries]

        def run(item):
            directory, path, command = item
            result = subprocess.run(command, cwd=directory, capture_output=True, text=True)
            return path, result.returncode, result.stderr

        failed = 0
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            for path, code, errors in pool.map(run, commands):
                if code != 0:
                    failed += 1
                    print("clang refuses %s:\n%s" % (path, errors), file=sys.stderr)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    if failed:
        sys.exit("clang-check-build.py: %d of %d units fail with clang" % (failed, len(entries)))
    print("clang-check-build.py: the %d units the fuzzing build shares compile with clang" % len(entries))


if __name__ == "__main__":
    main()
