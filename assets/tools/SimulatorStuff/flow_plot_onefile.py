"""Draws the currency-flow report, out.csv beside this script, as one chart: each source's net amount by period.

With --group_by_brackets=true, sources of one category ("[stats] ...") are added up and drawn as one line.
"""

import argparse
import collections
import csv
import pathlib
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def number(text):
    try:
        return float(text.replace(",", "."))
    except ValueError:
        return 0.0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--group_by_brackets", choices=["true", "false"], default="false")
    by_brackets = parser.parse_args().group_by_brackets == "true"

    folder = pathlib.Path(__file__).resolve().parent
    with (folder / "out.csv").open(encoding="utf-8", newline="") as file:
        rows = list(csv.reader(file, delimiter=";"))
    if len(rows) < 3 or not rows[0][0].startswith("время"):
        raise SystemExit("out.csv is no currency-flow report: write one with WriteDownCurrencyFlowToCSV first")
    names, body = rows[1], rows[2:]
    starts = [number(row[0].split("->")[0]) for row in body]

    lines = collections.OrderedDict()
    for column in range(3, len(names)):
        name = names[column]
        if by_brackets and name.startswith("["):
            name = name[: name.index("]") + 1]
        values = lines.setdefault(name, [0.0] * len(body))
        for index, row in enumerate(body):
            values[index] += number(row[column]) if column < len(row) else 0.0

    figure, axes = plt.subplots(figsize=(12, 6))
    for name, values in lines.items():
        axes.plot(starts, values, label=name)
    axes.set_xlabel("minute")
    axes.grid(True, alpha=0.3)
    axes.legend(fontsize="small")
    figure.savefig(folder / "flow.png", dpi=80, bbox_inches="tight")
    plt.close(figure)
    print(f"{len(lines)} lines in {folder / 'flow.png'}")


if __name__ == "__main__":
    sys.exit(main())
