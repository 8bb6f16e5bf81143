# Runs Orca (/usr/bin/orca, with its own arguments) as the session tests need
# it: its debug log written line by line, so that what it said is in the file
# as soon as it said it (Orca leaves the file to Python's block buffering, and
# a line could wait there for the next 8 KiB), and kept apart from the Orcas
# of other sessions of this user on the machine, though each reads its own
# desktop: Orca refuses to start beside any process of this user named
# "orca", and one started with --replace kills them all. This one keeps the
# name its interpreter gives it, and does not look for the others.
import builtins
import importlib.machinery
import importlib.util
import sys

_open = builtins.open


def _open_lines(file, mode="r", buffering=-1, *args, **kwargs):
    if buffering == -1 and "w" in mode and "b" not in mode:
        buffering = 1
    return _open(file, mode, buffering, *args, **kwargs)


builtins.open = _open_lines
loader = importlib.machinery.SourceFileLoader("orca_launcher", "/usr/bin/orca")
spec = importlib.util.spec_from_loader("orca_launcher", loader)
orca = importlib.util.module_from_spec(spec)
loader.exec_module(orca)
orca.otherOrcas = lambda: []
orca.setProcessName = lambda name: None
sys.exit(orca.main())
