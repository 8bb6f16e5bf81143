#!/usr/bin/env python3
"""How the game's voice reaches the player through a desktop sound server.

The real program runs on Xvfb against a sound server of its own (PulseAudio,
or PipeWire with its PulseAudio service) whose null sink's monitor is
recorded. Space is pressed again and again on D4 (a white stone at the start:
"white, D, 4", clips 238 250 242), and each announcement is looked for in the
recording sample for sample. Optionally a C++ build of the project runs
beside it (6 jobs). Reports:

  - announcements heard whole, of those asked for;
  - gaps between the clips of one announcement (median, max);
  - key to first sound (median, max): from the moment xdotool is started to
    send Space to the first audible sample in the recording, placed on the
    clock by the recorder (tavro_sound_recorder) from the latency the server
    reports for what it records;
  - the program's CPU time and wake-ups (context switches of all its
    threads) while it is silent for 10 s.

Usage (from the source tree, after a release build):
  bench/sound_bench.py pulseaudio|pipewire [--busy] [--count N] [--build-dir DIR]
It runs itself inside xvfb-run.
"""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
import wave

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SERVER = os.path.join(SOURCE, "tests", "sound_server.sh")
RATE = 44100
FRAME = 4
ANNOUNCEMENT = [238, 250, 242]


def run(*args, **kwargs):
    return subprocess.run(args, check=True, **kwargs)


def clip_bytes(directory, clip):
    with wave.open(os.path.join(directory, f"{clip}.wav")) as w:
        return w.readframes(w.getnframes())


def find(recording, samples, start):
    """First frame-aligned exact occurrence of samples at or after byte start."""
    at = recording.find(samples, start)
    while at >= 0 and at % FRAME:
        at = recording.find(samples, at + 1)
    return at


def recording_origin(clock_file):
    """The monotonic time at which the recording's frame 0 was played: from
    each block's line, the time it was read less the latency the server
    reported for it less the frames before it; the median of those."""
    origins = []
    with open(clock_file) as f:
        for line in f:
            now, frames, latency = line.split()
            origins.append(float(now) - float(latency) - int(frames) / RATE)
    return statistics.median(origins)


def describe(data, samples, start):
    """What became of a clip that is not heard whole from byte start on."""
    middle = len(samples) // 2 // FRAME * FRAME
    at = find(data, samples[middle:middle + 400], start)
    if at < 0:
        return "its middle is not heard"
    begin = at - middle
    differ = [i for i in range(0, len(samples), FRAME)
              if data[begin + i:begin + i + FRAME] != samples[i:i + FRAME]]
    return (f"{len(differ)} of {len(samples) // FRAME} frames differ, "
            f"from frame {differ[0] // FRAME} to {differ[-1] // FRAME}")


def cpu_and_switches(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])
    switches = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        switches += int(line.split()[1])
        except FileNotFoundError:
            pass
    return ticks / os.sysconf("SC_CLK_TCK"), switches


def sink_latency(env):
    """The latency the null sink is configured for, in ms: how far ahead of
    its clock it renders, and so how much earlier than a sound card would
    play them its monitor may see the samples."""
    listing = subprocess.run(["pactl", "list", "sinks"], env=env, capture_output=True,
                             text=True).stdout
    for line in listing.splitlines():
        words = line.split()
        if words[:1] == ["Latency:"] and "configured" in words:
            return float(words[words.index("configured") + 1]) / 1000
    return float("nan")


def busy_build(scratch):
    """A C++ build of the project with 6 jobs, started again whenever it ends."""
    build = os.path.join(scratch, "busy-build")
    script = f"cmake -S '{SOURCE}' -B '{build}' -DCMAKE_BUILD_TYPE=Release >/dev/null 2>&1; " \
             f"while :; do cmake --build '{build}' --target clean >/dev/null; " \
             f"cmake --build '{build}' -j6 >/dev/null 2>&1; done"
    return subprocess.Popen(["bash", "-c", script], start_new_session=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("server", choices=["pulseaudio", "pipewire"])
    parser.add_argument("--busy", action="store_true", help="a 6-job C++ build runs beside")
    parser.add_argument("--count", type=int, default=21, help="announcements (default 21)")
    parser.add_argument("--build-dir", default=os.path.join(SOURCE, "build", "release"))
    options = parser.parse_args()

    if not os.environ.get("TAVRO_INSIDE_XVFB"):
        os.environ["TAVRO_INSIDE_XVFB"] = "1"
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-noreset -screen 0 800x600x24", sys.executable]
                  + sys.argv)
    missing = subprocess.run([SERVER, "missing", options.server], capture_output=True,
                             text=True).stdout.strip()
    if missing or not shutil.which("xdotool"):
        sys.exit(f"sound_bench: not installed: {missing or 'xdotool'}")

    tavro = os.path.join(options.build_dir, "app", "tavro")
    cli = os.path.join(options.build_dir, "cli", "tavro-cli")
    scratch = tempfile.mkdtemp(prefix="tavro-sound-bench-")
    server = os.path.join(scratch, "server")
    env = dict(os.environ, XDG_RUNTIME_DIR=server, PULSE_RUNTIME_PATH=server + "/pulse",
               XDG_CONFIG_HOME=scratch + "/config")
    for name in ("SDL_AUDIODRIVER", "TAVRO_AUDIO", "PULSE_SERVER"):
        env.pop(name, None)
    clips = os.path.join(scratch, "clips")
    os.mkdir(clips)
    run(cli, "clips", "export", clips, stdout=subprocess.DEVNULL)

    program = build = recorder = None
    try:
        run(SERVER, "start", options.server, server, env=env)
        if options.busy:
            build = busy_build(scratch)
            for _ in range(600):  # until its compilers run
                if subprocess.run(["pgrep", "-g", str(build.pid), "cc1plus"],
                                  capture_output=True).returncode == 0:
                    break
                time.sleep(0.1)
        program = subprocess.Popen([tavro], env=env, stderr=subprocess.DEVNULL)
        window = ""
        for _ in range(100):
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                    str(program.pid)], capture_output=True, text=True)
            window = found.stdout.split()[0] if found.stdout.split() else ""
            if window:
                break
            time.sleep(0.1)
        if not window:
            sys.exit("sound_bench: the program's window did not appear")
        run("xdotool", "windowfocus", "--sync", window)
        run("xdotool", "key", "ctrl+b")
        time.sleep(3)

        recording = os.path.join(scratch, "recording.raw")
        clock = os.path.join(scratch, "recording.clock")
        recorder = subprocess.Popen([os.path.join(options.build_dir, "bench",
                                                  "tavro_sound_recorder"), "out.monitor",
                                     recording, clock], env=env)
        time.sleep(1)  # a server may glitch as its graph takes in the recorder
        keys = []
        for _ in range(options.count):
            keys.append(time.monotonic())
            run("xdotool", "key", "space")
            time.sleep(1.6)

        render_ahead = sink_latency(env)
        time.sleep(1)
        cpu_before, switches_before = cpu_and_switches(program.pid)
        time.sleep(10)
        cpu_after, switches_after = cpu_and_switches(program.pid)
        recorder.send_signal(signal.SIGINT)
        recorder.wait(timeout=10)
    finally:
        if recorder and recorder.poll() is None:
            recorder.kill()
        if program:
            program.kill()
            program.wait()
        if build:
            os.killpg(build.pid, signal.SIGKILL)
            build.wait()
        subprocess.run([SERVER, "kill", server], env=env)

    with open(recording, "rb") as f:
        data = f.read()
    samples = {clip: clip_bytes(clips, clip) for clip in ANNOUNCEMENT}
    origin = recording_origin(clock)
    shutil.rmtree(scratch, ignore_errors=True)
    first_audible = next(i for i in range(0, len(samples[238]), FRAME)
                         if samples[238][i:i + FRAME] != b"\0" * FRAME)

    whole, gaps, latencies, position, broken = 0, [], [], 0, []
    second = RATE * FRAME
    for number, key in enumerate(keys, 1):
        # This announcement's first clip: the first one heard whole after the
        # key (looked for from a little before, for the clock's uncertainty).
        key_byte = int((key - origin) * RATE) * FRAME
        start = find(data, samples[238], max(position, key_byte - second // 4))
        if start < 0 or start > key_byte + second:
            broken.append(f"{number}: {describe(data, samples[238], max(position, key_byte))}")
            continue
        latencies.append((origin + (start + first_audible) / FRAME / RATE - key) * 1000)
        ok = True
        end = start + len(samples[238])
        for clip in ANNOUNCEMENT[1:]:
            at = find(data, samples[clip], end)
            if at < 0 or at - end > second:
                broken.append(f"{number}: clip {clip}: {describe(data, samples[clip], end)}")
                ok = False
                break
            gaps.append((at - end) / FRAME / RATE * 1000)
            ok = ok and all(b == 0 for b in data[end:at])
            end = at + len(samples[clip])
        whole += ok
        position = end

    def spread(values):
        return (f"median {statistics.median(values):.1f} ms, max {max(values):.1f} ms"
                if values else "none")

    load = " beside a 6-job build" if options.busy else ", quiet"
    print(f"{options.server}{load}: load average {os.getloadavg()[0]:.1f}")
    print(f"  announcements heard whole: {whole} of {len(keys)}")
    for line in broken:
        print(f"    announcement {line}")
    print(f"  gaps between clips:        {spread(gaps)}")
    print(f"  key to first sound:        {spread(latencies)} (by the recorder's clock; the sink "
          f"renders up to {render_ahead:.1f} ms ahead of it)")
    seconds = 10.0
    print(f"  silent for {seconds:.0f} s: CPU {100 * (cpu_after - cpu_before) / seconds:.2f}% of a "
          f"core, {(switches_after - switches_before) / seconds:.1f} wake-ups/s")


if __name__ == "__main__":
    main()
