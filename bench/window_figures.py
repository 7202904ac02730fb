#!/usr/bin/env python3
"""Start-up time and memory of the window player.

Runs the game (build/release/crusher by default) in a window with a fresh temporary profile and reports:
  - the time from process start to the first presented frame (median of several starts; goal 0.3 s), and
    to the first frame the game drew,
  - the peak resident memory while playing a minute of autoplay (goal 80 MB).
Without a display it starts Xvfb itself. The program reports both figures on its own standard error at the
end of a --frames run; this script only collects them.
"""
import argparse
import os
import pathlib
import re
import statistics
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
REPORT = re.compile(r"first frame presented ([0-9.e-]+) s after start.*first game frame ([0-9.e-]+) s\); peak resident memory ([0-9.]+) MB")


def start_xvfb():
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as pipe:
        number = pipe.readline().strip()
    if not number:
        server.kill()
        sys.exit("window_figures: Xvfb did not start")
    return server, ":" + number


def run(exe, env, *args):
    with tempfile.TemporaryDirectory(prefix="crusher-figures-") as profile:
        result = subprocess.run([str(exe), "--profile", profile, *args], env=env, capture_output=True, text=True,
                                timeout=600)
    match = REPORT.search(result.stderr)
    if result.returncode != 0 or not match:
        sys.exit(f"window_figures: {' '.join(args)} failed ({result.returncode}):\n{result.stderr[-2000:]}")
    return float(match.group(1)), float(match.group(2)), float(match.group(3))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", default=str(ROOT / "build" / "release" / "crusher"))
    parser.add_argument("--starts", type=int, default=7)
    parser.add_argument("--frames", type=int, default=3600, help="frames of autoplay for the memory figure")
    args = parser.parse_args()

    env = dict(os.environ)
    server = None
    if not env.get("DISPLAY") and not env.get("SDL_VIDEODRIVER"):
        server, env["DISPLAY"] = start_xvfb()
    try:
        starts = [run(args.exe, env, "--frames", "1") for _ in range(args.starts)]
        _, _, peak = run(args.exe, env, "--frames", str(args.frames), "--autoplay")
    finally:
        if server:
            server.kill()
    first = [s[0] for s in starts]
    game = [s[1] for s in starts]
    print(f"first presented frame after start: median {statistics.median(first) * 1000:.0f} ms, "
          f"slowest {max(first) * 1000:.0f} ms (of {len(starts)} starts; goal 300 ms)")
    print(f"first frame of the game after start: median {statistics.median(game) * 1000:.0f} ms, "
          f"slowest {max(game) * 1000:.0f} ms")
    print(f"peak resident memory over {args.frames} frames of autoplay: {peak:.1f} MB (goal 80 MB)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
