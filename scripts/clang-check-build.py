#!/usr/bin/env python3
"""Compiles, with clang and without building anything, every source of a configured build that the fuzzing build
(scripts/fuzz.sh) also gives to clang: the engine, the game, the platform layer and the tools, as the build's own
compile commands group them (its unity batches and precompiled headers), leaving out the tests and benchmarks, which
the fuzzing build does not build. The main build is g++ alone, so a construct only clang refuses (a dependent
template call without `template`, for one) would otherwise stay unseen until someone fuzzes.

    scripts/clang-check-build.py BUILD_DIR JOBS

Run by scripts/clang-check.sh when it is given a build folder; CI runs that after the build (scripts/test.sh).

The standard headers a unit's precompiled header holds are precompiled for clang too, once for each set of flags
that units share (a handful in all), instead of being parsed again for every unit: a quarter of the stage's CPU."""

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
# gcc's tuning of its own heap (cmake/BuildSpeed.cmake), which clang does not know.
DROPPED_PREFIXES = ("--param=ggc-",)


def checked(entry):
    path = entry["file"]
    return "/tests/" not in path and "/tools/bench/" not in path


def clang_command(entry, headers, folder):
    """The entry's compile command as a clang syntax check, and the precompiled header it reads (or None). A
    precompiled header is made from a copy of its source: clang would take the gcc header beside it for its own
    precompiled form and refuse it. `headers` maps (source, flags) to the clang header made for them."""
    args = shlex.split(entry["command"])
    flags = []
    header = None
    i = 1
    while i < len(args):
        arg = args[i]
        if arg in DROPPED_WITH_VALUE:
            i += 2
            continue
        if arg in DROPPED or arg.startswith(DROPPED_PREFIXES):
            i += 1
            continue
        if arg == "-include" and i + 1 < len(args) and args[i + 1].endswith("cmake_pch.hxx"):
            header = args[i + 1]
            i += 2
            continue
        if arg == entry["file"]:
            i += 1
            continue
        flags.append(arg)
        i += 1
    out = ["clang++", "-fsyntax-only"] + flags
    if header is None:
        return out + [entry["file"]], None
    key = (header, entry["directory"], tuple(flags))
    if key not in headers:
        base = os.path.join(folder, "%d" % len(headers))
        shutil.copyfile(header, base + ".hxx")
        plain = [f for j, f in enumerate(flags) if f != "-x" and (j == 0 or flags[j - 1] != "-x")]
        make = ["clang++", "-x", "c++-header"] + plain + [base + ".hxx", "-o", base + ".pch"]
        headers[key] = (base, entry["directory"], make)
    base = headers[key][0]
    return out + ["-include-pch", base + ".pch", entry["file"]], key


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
        commands = [(e["directory"], e["file"]) + clang_command(e, headers, folder) for e in entries]

        def run(directory, path, command):
            result = subprocess.run(command, cwd=directory, capture_output=True, text=True)
            return path, result.returncode, result.stderr

        failed = 0
        refused = set()
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            made = {key: pool.submit(run, directory, base + ".hxx", make)
                    for key, (base, directory, make) in headers.items()}
            for key, future in made.items():
                path, code, errors = future.result()
                if code != 0:
                    refused.add(key)
                    failed += 1
                    print("clang refuses the precompiled header %s:\n%s" % (key[0], errors), file=sys.stderr)
            checks = [pool.submit(run, directory, path, command)
                      for directory, path, command, key in commands if key not in refused]
            for future in checks:
                path, code, errors = future.result()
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
