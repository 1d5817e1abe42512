"""Runs the one scenario a command line names on a desktop of its own, within a time limit."""

import argparse
import signal
import sys
import time

from desktop import Failure

SCENARIO_SECONDS = 270


def run_main(scenarios, make_session, options, seconds=SCENARIO_SECONDS):
    """Runs the one scenario the command line names (besides --program, --workdir and the
    given options) on a desktop of its own, within the time limit; returns the exit code."""
    parser = argparse.ArgumentParser()
    for option in ["--program", "--workdir"] + list(options):
        parser.add_argument(option, required=True)
    parser.add_argument("scenario", choices=sorted(scenarios))
    args = parser.parse_args()

    def stop(signum, frame):
        raise Failure(f"stopped by signal {signum}")
    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGALRM, lambda n, f: (_ for _ in ()).throw(
        Failure(f"the scenario took longer than {seconds} s")))
    signal.alarm(seconds)

    session = make_session(args)
    began = time.monotonic()
    try:
        session.desktop.start()
        scenarios[args.scenario](session)
    except Failure as e:
        print(f"FAILED {args.scenario}: {e}\n(screenshots and logs: {session.workdir})", file=sys.stderr)
        try:
            session.desktop.screenshot("failure")
        except Exception:
            pass
        return 1
    finally:
        signal.alarm(0)
        session.close()
    print(f"passed {args.scenario} in {time.monotonic() - began:.1f} s")
    return 0
