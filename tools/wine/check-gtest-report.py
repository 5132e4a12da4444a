#!/usr/bin/env python3
"""Judges one host_test.exe run by its gtest XML report.

usage: check-gtest-report.py REPORT TESTS
  TESTS  the selected tests, "Suite.Test" joined by ':' (the run's gtest filter)
Exits 0 when the report lists every selected test and no failure (skipped and
disabled tests are fine), 1 otherwise, printing why. gtest writes the report
once, when the run ends, so a run that died before its end leaves none, and
one cut short while writing it does not parse.
"""
import sys
import xml.etree.ElementTree as ET


def problems(report, selected):
    try:
        root = ET.parse(report).getroot()
    except FileNotFoundError:
        return [f"no report: {report}"]
    except ET.ParseError as error:
        return [f"unreadable report {report}: {error}"]
    listed = set()
    failed = []
    for case in root.iter("testcase"):
        name = f"{case.get('classname', '')}.{case.get('name', '')}"
        listed.add(name)
        if case.find("failure") is not None:
            # A failure in a suite's or the environment's set-up or tear-down
            # comes as a test case without a name.
            failed.append(name if name != "." else "(outside a test: set-up or tear-down)")
    missing = [test for test in selected if test not in listed]
    found = []
    if missing:
        found.append(f"{len(missing)} of {len(selected)} selected tests missing from {report}, "
                     f"first: {missing[0]}")
    if failed:
        found.append(f"{len(failed)} failed: {', '.join(failed)}")
    return found


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    found = problems(sys.argv[1], [test for test in sys.argv[2].split(":") if test])
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
