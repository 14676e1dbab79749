#!/usr/bin/python3
"""SciPy's LSODA on the problem of src/solver/rodas_benchmark.cpp.

Van der Pol's oscillator x' = y, y' = 1000 (1 - x^2) y - x from (2, 0)
over t = 0 ... 3000 at rtol = atol = 1e-6, with the exact Jacobian and
without it. Prints x(3000), the steps and evaluations, and the best wall
time of several runs. Needs python3-scipy (Debian); run it with the system
Python: /usr/bin/python3 bench/stiff_vdp_scipy.py
"""
import time

from scipy.integrate import solve_ivp

MU = 1000.0


def field(_t, u):
    x, y = u
    return [y, MU * (1.0 - x * x) * y - x]


def jacobian(_t, u):
    x, y = u
    return [[0.0, 1.0], [-2.0 * MU * x * y - 1.0, MU * (1.0 - x * x)]]


def best_of(runs, **options):
    best = float("inf")
    for _ in range(runs):
        start = time.perf_counter()
        solution = solve_ivp(field, (0.0, 3000.0), [2.0, 0.0],
                             rtol=1e-6, atol=1e-6, **options)
        best = min(best, time.perf_counter() - start)
    return best, solution


def main():
    for name, options in [
        ("LSODA, exact Jacobian", {"method": "LSODA", "jac": jacobian}),
        ("LSODA, difference Jacobian", {"method": "LSODA"}),
    ]:
        seconds, s = best_of(5, **options)
        print(f"{name}: x(3000) = {s.y[0, -1]:.8f}, "
              f"steps {s.t.size - 1}, f {s.nfev}, Jacobians {s.njev}, "
              f"best of 5: {seconds * 1e3:.1f} ms")


if __name__ == "__main__":
    main()
