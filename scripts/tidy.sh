#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source of src/ and tools/ listed in
# the build's compile_commands.json, as many at a time as there are cores. A source whose text,
# project headers (from the build's depfiles), compile command and checks are all as they were
# when it last passed is not run again (the keys are kept in BUILD/tidy-passed/). Prints each
# finding, then "tidy: N sources: C checked, U unchanged, F with findings" and exits 1 on a
# finding; "tidy: skipped (...)" where clang-tidy is not installed.
#   scripts/tidy.sh [BUILD_DIR]        BUILD_DIR defaults to build/ (configured by scripts/build.sh)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-${SALON_BUILD_DIR:-$root/build}}"
if ! command -v clang-tidy >/dev/null; then
    echo "tidy: skipped (clang-tidy is not installed; scripts/setup.sh installs it)"
    exit 0
fi
if [ ! -f "$build/compile_commands.json" ]; then
    echo "tidy: no $build/compile_commands.json (configure with scripts/build.sh first)"
    exit 1
fi
exec python3 - "$root" "$build" "$(nproc)" <<'PY'
import concurrent.futures, hashlib, json, os, shlex, subprocess, sys

root, build, jobs = sys.argv[1], sys.argv[2], int(sys.argv[3])
passed_dir = os.path.join(build, "tidy-passed")
os.makedirs(passed_dir, exist_ok=True)
version = subprocess.run(["clang-tidy", "--version"], capture_output=True, text=True).stdout
with open(os.path.join(root, ".clang-tidy"), "rb") as f:
    config = f.read()

def project_files(entry):
    """The source and every header of ours it includes, from the depfile of its object."""
    args = shlex.split(entry["command"]) if "command" in entry else entry["arguments"]
    obj = args[args.index("-o") + 1] if "-o" in args else ""
    depfile = os.path.join(entry["directory"], obj + ".d")
    files = [entry["file"]]
    if os.path.isfile(depfile):
        with open(depfile) as f:
            words = f.read().replace("\\\n", " ").split()
        files += [w for w in words[1:] if w.startswith((root + "/", build + "/"))]
    else:
        files.append(depfile)  # not built yet: the key cannot match an earlier run
    return files

def key_of(entry):
    h = hashlib.sha256(version.encode() + config + json.dumps(entry, sort_keys=True).encode())
    for path in project_files(entry):
        h.update(path.encode())
        try:
            with open(path, "rb") as f:
                h.update(f.read())
        except OSError:
            h.update(b"missing")
    return h.hexdigest()

def check(entry):
    key = key_of(entry)
    stamp = os.path.join(passed_dir, key)
    if os.path.exists(stamp):
        return "unchanged", ""
    run = subprocess.run(["clang-tidy", "-p", build, "--quiet", entry["file"]], capture_output=True, text=True)
    findings = "\n".join(line for line in run.stdout.splitlines() if line.strip())
    if run.returncode == 0 and "warning:" not in run.stdout and "error:" not in run.stdout:
        open(stamp, "w").close()
        return "checked", ""
    return "finding", findings or run.stderr.strip()

with open(os.path.join(build, "compile_commands.json")) as f:
    entries = [e for e in json.load(f) if e["file"].startswith((root + "/src/", root + "/tools/"))]
counts = {"checked": 0, "unchanged": 0, "finding": 0}
with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
    for (result, text), entry in zip(pool.map(check, entries), entries):
        counts[result] += 1
        if text:
            print(text)
print(f"tidy: {len(entries)} sources: {counts['checked']} checked, {counts['unchanged']} unchanged, "
      f"{counts['finding']} with findings")
sys.exit(1 if counts["finding"] else 0)
PY
