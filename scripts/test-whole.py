#!/usr/bin/env python3
"""Runs every GoogleTest program of a build once whole, its cases in a shuffled order.

ctest runs each case in a process of its own; here all cases of a program share one process,
so that a case that leaves something behind for the next one is found. Each program runs in
the environment and folder ctest gives its cases.

    scripts/test-whole.py [BUILD] [--jobs N] [--seed S] [--repeat R] [--filter REGEX]
"""
import argparse
import json
import os
import re
import subprocess
import sys
import time
from collections import Counter
from concurrent.futures import ThreadPoolExecutor


def programs(build):
    """(program, environment, working folder) of every gtest program, from ctest's list."""
    listing = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"], check=True,
                             capture_output=True, text=True).stdout
    found = {}
    for test in json.loads(listing)["tests"]:
        command = test.get("command") or []
        # The discovered cases: the program and one --gtest_filter naming a single case.
        if len(command) < 2 or not re.fullmatch(r"--gtest_filter=[\w/]+\.[\w/]+", command[1]):
            continue
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        environment = (tuple(properties.get("ENVIRONMENT", [])),
                       tuple(properties.get("ENVIRONMENT_MODIFICATION", [])))
        folder = properties.get("WORKING_DIRECTORY", build)
        found.setdefault(command[0], Counter())[(environment, folder)] += 1
    # A program whose cases are also registered with another environment runs in the
    # environment most of its cases have.
    return [(program, *counts.most_common(1)[0][0]) for program, counts in sorted(found.items())]


def environment_of(settings, modifications):
    """The environment ctest gives a test with these ENVIRONMENT and ENVIRONMENT_MODIFICATION
    properties."""
    env = dict(os.environ)
    for setting in settings:
        name, _, value = setting.partition("=")
        env[name] = value
    for modification in modifications:
        name, _, change = modification.partition("=")
        op, _, value = change.partition(":")
        old = env.get(name)
        if op == "set":
            env[name] = value
        elif op == "unset":
            env.pop(name, None)
        elif op == "reset":
            env.pop(name, None)
            if name in os.environ:
                env[name] = os.environ[name]
        elif op == "string_append":
            env[name] = (old or "") + value
        elif op == "string_prepend":
            env[name] = value + (old or "")
        elif op in ("path_list_append", "cmake_list_append"):
            env[name] = (old + (":" if op[0] == "p" else ";") if old else "") + value
        elif op in ("path_list_prepend", "cmake_list_prepend"):
            env[name] = value + ((":" if op[0] == "p" else ";") + old if old else "")
        else:
            sys.exit(f"unknown environment modification {modification}")
    return env


def run(program, environment, folder, seed, timeout):
    env = environment_of(*environment)
    command = [program, "--gtest_shuffle", f"--gtest_random_seed={seed}", "--gtest_brief=1"]
    started = time.monotonic()
    try:
        result = subprocess.run(command, env=env, cwd=folder, capture_output=True, text=True,
                                errors="replace", timeout=timeout)
        output, failed = result.stdout + result.stderr, result.returncode != 0
    except subprocess.TimeoutExpired as expired:
        output = (expired.stdout or b"").decode(errors="replace") + f"\ntimed out after {timeout} s\n"
        failed = True
    return program, seed, failed, output, time.monotonic() - started


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--seed", type=int, default=0, help="0: a new seed per run")
    parser.add_argument("--repeat", type=int, default=1)
    parser.add_argument("--filter", default="", help="only programs whose name matches")
    parser.add_argument("--timeout", type=int, default=600)
    args = parser.parse_args()

    found = [p for p in programs(args.build) if re.search(args.filter, os.path.basename(p[0]))]
    if not found:
        sys.exit(f"no test programs in {args.build}")
    seed_base = args.seed or (int(time.time()) % 90000 + 1)
    jobs = [(p, e, f, seed_base + i) for i in range(args.repeat) for p, e, f in found]
    failures = 0
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for program, seed, failed, output, seconds in pool.map(lambda j: run(*j, args.timeout), jobs):
            name = os.path.basename(program)
            print(f"{'FAILED' if failed else 'passed'}  {name} --gtest_random_seed={seed}  ({seconds:.0f} s)",
                  flush=True)
            if failed:
                failures += 1
                print(output, flush=True)
    print(f"{len(jobs) - failures} of {len(jobs)} whole runs passed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
