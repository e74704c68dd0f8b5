"""Turns the income-impact lines of the simulator's log into a table: impacts.csv beside this script.

It reads the lines "[IncomeImpact] Currency: DPSx=... HPx=..." from impacts.txt, which the designer saves from the
tool run's output, and writes one row per currency.
"""

import csv
import pathlib
import re
import sys

LINE = re.compile(r"\[IncomeImpact\]\s*(\w+):\s*DPSx=([-\d.,]+)\s*HPx=([-\d.,]+)")


def main():
    folder = pathlib.Path(__file__).resolve().parent
    source = folder / "impacts.txt"
    if not source.exists():
        raise SystemExit(f"{source} is missing: save the [IncomeImpact] lines of a sweep there")
    rows = [m.groups() for m in map(LINE.search, source.read_text(encoding="utf-8").splitlines()) if m]
    with (folder / "impacts.csv").open("w", encoding="utf-8", newline="") as file:
        writer = csv.writer(file, delimiter=";")
        writer.writerow(["currency", "DPSx", "HPx"])
        writer.writerows(rows)
    print(f"{len(rows)} currencies in {folder / 'impacts.csv'}")


if __name__ == "__main__":
    sys.exit(main())
