#!/usr/bin/env python3
"""Compiles, with clang and without building anything, every source of a configured build that the fuzzing build
(scripts/fuzz.sh) also gives to clang: the engine, the game, the platform layer and the tools, as the build's own
compile commands group them (its unity batches and precompiled headers), leaving out the tests, which the fuzzing
build does not build. The main build is g++ alone, so a construct only clang refuses (a dependent template call
without `template`, for one) would otherwise stay unseen until someone fuzzes. The benchmarks' own sources are
checked too: CI leaves the benchmarks out of its build (-DTAVRO_BENCHMARKS_IN_ALL=OFF, .ci/run), as it runs none, and
this check, about a third of what compiling them cost, keeps them compiling.

    scripts/clang-check-build.py BUILD_DIR JOBS

Run by scripts/clang-check.sh when it is given a build folder; CI runs that after the build (scripts/test.sh).

The standard headers a unit's precompiled header holds are precompiled for clang too, once for each set of flags
that units share (a handful in all), instead of being parsed again for every unit: a quarter of the stage's CPU. The
unity batches of one target are checked several at a time, as one unit (`units` below): a batch's check is mostly
the target's and the script layer's headers, parsed once per unit, which took the merged batches' CPU down by about
half. A unit clang refuses is split where its first error lies, and a fault is reported only for a batch checked on
its own, so a file-local name that meets another batch's only in a merged unit costs time, never a false failure
(TAVRO_CLANG_CHECK_SOURCES=1 checks every batch on its own)."""

import concurrent.futures
import json
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import threading

# gcc's own options and the build's outputs, which a syntax check neither needs nor understands.
DROPPED = {"-c", "-MD", "-Winvalid-pch", "-Wno-subobject-linkage"}
DROPPED_WITH_VALUE = {"-o", "-MT", "-MF"}
# gcc's tuning of its own heap (cmake/BuildSpeed.cmake), which clang does not know.
DROPPED_PREFIXES = ("--param=ggc-",)
# Sources a merged unit holds at most (TAVRO_CLANG_CHECK_SOURCES; 1 checks every batch of the build on its own).
DEFAULT_SOURCES = 48


def checked(entry):
    path = entry["file"]
    # A precompiled header's own source holds nothing but that header, which the clang header made from it checks.
    return "/tests/" not in path and not path.endswith("cmake_pch.hxx.cxx")


def clang_command(entry, headers, folder):
    """The entry's compile command as a clang syntax check without its source, the precompiled header it reads (or
    None) and the object it would build. A precompiled header is made from a copy of its source: clang would take the
    gcc header beside it for its own precompiled form and refuse it. `headers` maps (source, flags) to the clang
    header made for them."""
    args = shlex.split(entry["command"])
    flags = []
    header = None
    output = ""
    i = 1
    while i < len(args):
        arg = args[i]
        if arg in DROPPED_WITH_VALUE:
            if arg == "-o" and i + 1 < len(args):
                output = args[i + 1]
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
        return out, None, output
    key = (header, entry["directory"], tuple(flags))
    if key not in headers:
        base = os.path.join(folder, "%d" % len(headers))
        shutil.copyfile(header, base + ".hxx")
        plain = [f for j, f in enumerate(flags) if f != "-x" and (j == 0 or flags[j - 1] != "-x")]
        make = ["clang++", "-x", "c++-header"] + plain + [base + ".hxx", "-o", base + ".pch"]
        headers[key] = (base, entry["directory"], make)
    base = headers[key][0]
    return out + ["-include-pch", base + ".pch"], key, output


def batch_sources(path):
    """The sources a unity batch includes, or None for a source compiled on its own."""
    if "/Unity/unity_" not in path:
        return None
    with open(path) as f:
        return [line.split('"')[1] for line in f if line.startswith("#include")]


def units(entries, headers, folder, limit):
    """The units to check: (directory, command, key, batches). The unity batches of one target that share their
    flags are checked together, up to `limit` sources a unit (`batches` lists them, with their sources; empty for a
    unit checked as the build compiles it): a batch's check is mostly its headers and the templates they instantiate
    (the target's own, the script layer's), which a merged unit parses and instantiates once. Each source is still
    checked with its batch's flags, precompiled header and earlier files before it; what a merged unit adds is the
    earlier batches, as a larger batch would. A source the build compiles alone (a name of it meets a neighbour's)
    is checked alone."""
    result = []
    groups = {}
    for entry in entries:
        command, key, output = clang_command(entry, headers, folder)
        path = entry["file"]
        sources = batch_sources(path) if limit > 1 else None
        if sources is None:
            result.append((entry["directory"], command + [path], key, []))
            continue
        target = output.split("CMakeFiles/")[-1].split(".dir/")[0]
        groups.setdefault((entry["directory"], tuple(command), key, target), []).append((path, sources))
    for (directory, command, key, target), batches in groups.items():
        chunks = [[]]
        count = 0
        for batch in sorted(batches):
            if chunks[-1] and count + len(batch[1]) > limit:
                chunks.append([])
                count = 0
            chunks[-1].append(batch)
            count += len(batch[1])
        for chunk in chunks:
            if len(chunk) == 1:
                result.append((directory, list(command) + [chunk[0][0]], key, []))
            else:
                result.append((directory, list(command), key, chunk))
    return result


def first_error_batch(errors, batches):
    """The index of the batch in which clang's first error lies (by its file, or the include stack above it), or
    None."""
    lines = errors.splitlines()
    for i, line in enumerate(lines):
        if ": error:" not in line and ": fatal error:" not in line:
            continue
        files = [line.split(":")[0]]
        j = i - 1
        while j >= 0 and lines[j].startswith(("In file included from ", "                 from ")):
            files.append(lines[j].split("from ", 1)[1].rsplit(":", 2)[0])
            j -= 1
        for path in files:
            for index, (unity, sources) in enumerate(batches):
                if path == unity or path in sources:
                    return index
        return None
    return None


class Checker:
    """Runs the checks. A merged unit that clang refuses is split where its first error lies: the batches before that
    one are checked again together (they may only have been cut short), that batch alone (its error may come from a
    name an earlier batch defines too) and the batches after it together, each the same way. An error is reported
    only for a batch checked alone, as the build compiles it."""

    def __init__(self, folder):
        self.folder = folder
        self.lock = threading.Lock()
        self.made = 0
        self.splits = 0

    def merged_file(self, batches):
        with self.lock:
            self.made += 1
            path = os.path.join(self.folder, "unit%d.cxx" % self.made)
        with open(path, "w") as f:
            f.write("".join('#include "%s"\n' % unity for unity, sources in batches))
        return path

    def check(self, directory, command, batches):
        """The failures [(path, errors)] of a unit: `command` is the whole command when `batches` is empty, else the
        command without its source."""
        if not batches:
            result = subprocess.run(command, cwd=directory, capture_output=True, text=True)
            return [] if result.returncode == 0 else [(command[-1], result.stderr)]
        if len(batches) == 1:
            return self.check(directory, command + [batches[0][0]], [])
        # Stopped at its first error, which is all the split needs: the rest of a failed unit is checked again.
        merged = command[:2] + ["-ferror-limit=1"] + command[2:] + [self.merged_file(batches)]
        result = subprocess.run(merged, cwd=directory, capture_output=True, text=True)
        if result.returncode == 0:
            return []
        with self.lock:
            self.splits += 1
        index = first_error_batch(result.stderr, batches)
        if index is None:
            parts = [[batch] for batch in batches]
        else:
            parts = [batches[:index], batches[index:index + 1], batches[index + 1:]]
        failures = []
        for part in parts:
            if part:
                failures += self.check(directory, command, part)
        return failures


def main():
    if len(sys.argv) != 3 or not sys.argv[2].isdigit() or int(sys.argv[2]) < 1:
        sys.exit("usage: clang-check-build.py BUILD_DIR JOBS")
    build, jobs = sys.argv[1], int(sys.argv[2])
    limit = int(os.environ.get("TAVRO_CLANG_CHECK_SOURCES", DEFAULT_SOURCES))
    database = os.path.join(build, "compile_commands.json")
    if not os.path.isfile(database):
        sys.exit("clang-check-build.py: %s has no compile_commands.json (configure it first)" % build)
    with open(database) as f:
        entries = [e for e in json.load(f) if checked(e)]
    folder = tempfile.mkdtemp(prefix="clang-check-")
    try:
        headers = {}
        checks = units(entries, headers, folder, limit)
        checker = Checker(folder)
        failed = 0
        refused = set()
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            made = {key: pool.submit(checker.check, directory, make, [])
                    for key, (base, directory, make) in headers.items()}
            for key, future in made.items():
                for path, errors in future.result():
                    refused.add(key)
                    failed += 1
                    print("clang refuses the precompiled header %s:\n%s" % (key[0], errors), file=sys.stderr)
            # The largest units first, so that none is left running alone at the end.
            ordered = sorted((c for c in checks if c[2] not in refused), key=lambda c: -len(c[3]))
            running = [pool.submit(checker.check, directory, command, batches)
                       for directory, command, key, batches in ordered]
            for future in running:
                for path, errors in future.result():
                    failed += 1
                    print("clang refuses %s:\n%s" % (path, errors), file=sys.stderr)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    if failed:
        sys.exit("clang-check-build.py: %d of %d units fail with clang" % (failed, len(entries)))
    print("clang-check-build.py: the %d units the fuzzing build shares compile with clang (in %d checks; %d merged "
          "units split again)" % (len(entries), len(checks), checker.splits))


if __name__ == "__main__":
    main()
