#!/usr/bin/env python3
"""SciPy's solve_ivp RK45 on the 17 trajectories of the Lotka-Volterra
benchmark (compute's BM_ShippedLotkaVolterraWithSixteenStarts): the problem's
trajectory from (2, 1) forward over t 0 ... 30, and one from each (k, 1),
k = 1 ... 16, forward and backward over the same length, at rtol = atol =
1e-9. Prints the best of five wall times in milliseconds."""
import time

from scipy.integrate import solve_ivp

A, B, C, D = 1.0, 0.5, 0.75, 0.25


def f(_t, u):
    x, y = u
    return [A * x - B * x * y, -C * y + D * x * y]


def run():
    solve_ivp(f, (0, 30), [2.0, 1.0], method="RK45", rtol=1e-9, atol=1e-9)
    for k in range(1, 17):
        for end in (30.0, -30.0):
            solve_ivp(f, (0, end), [float(k), 1.0], method="RK45",
                      rtol=1e-9, atol=1e-9)


best = float("inf")
for _ in range(5):
    start = time.perf_counter()
    run()
    best = min(best, time.perf_counter() - start)
print(f"SciPy RK45, 17 Lotka-Volterra trajectories at 1e-9: {best * 1e3:.1f} ms")
