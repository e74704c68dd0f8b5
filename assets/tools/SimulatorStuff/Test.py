"""Draws the economy simulator's report, out.csv beside this script, as one PNG plot per column.

The per-minute report has one header row; the currency-flow report has two (the kind of each column, then its name)
and labels its rows "first->last" minute.
"""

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
        return None


def main():
    folder = pathlib.Path(__file__).resolve().parent
    with (folder / "out.csv").open(encoding="utf-8", newline="") as file:
        rows = list(csv.reader(file, delimiter=";"))
    is_flow = bool(rows) and rows[0][0].startswith("время")
    header = rows[1] if is_flow else rows[0]
    body = rows[2:] if is_flow else rows[1:]
    if not body:
        raise SystemExit("out.csv holds no rows")
    xs = [number(row[0].split("->")[0]) for row in body]
    plots = folder / "plots"
    plots.mkdir(exist_ok=True)
    for old in plots.glob("*.png"):
        old.unlink()
    drawn = 0
    for column in range(1, len(header)):
        points = [(x, number(row[column])) for x, row in zip(xs, body) if column < len(row)]
        points = [(x, y) for x, y in points if x is not None and y is not None]
        if not points:
            continue
        figure, axes = plt.subplots(figsize=(10, 4))
        axes.plot([x for x, _ in points], [y for _, y in points])
        axes.set_title(header[column] or f"column {column}")
        axes.set_xlabel("minute")
        axes.grid(True, alpha=0.3)
        figure.savefig(plots / f"{column:03d}.png", dpi=80, bbox_inches="tight")
        plt.close(figure)
        drawn += 1
    print(f"{drawn} plots in {plots}")


if __name__ == "__main__":
    sys.exit(main())
