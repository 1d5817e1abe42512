"""The checks of the scenarios: a failed one ends the scenario with what was wrong."""

from desktop import Failure


def expect(condition, message):
    if not condition:
        raise Failure(message)


def expect_equal(actual, expected, what):
    if actual != expected:
        raise Failure(f"{what}: expected {expected!r}, got {actual!r}")
