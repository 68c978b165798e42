#!/usr/bin/env python3
"""Callers and impostors of the calendar's doorbell socket, for e2e_single_instance.sh.

  flood PATH N   opens N idle connections (retrying while the queue is full,
                 for at most 10 s), prints how many it made, then waits.
  fill PATH      opens connections until the listener's queue is full (the
                 listener is stopped), prints how many, then waits.
  answer PATH    listens on PATH as whoever runs it and answers "ok" to any
                 caller, as the running copy would; prints "listening".
Each waits until it is killed, holding what it opened.
"""
import errno
import os
import resource
import signal
import socket
import sys
import time


def connect_some(path, most, give_up_after_full):
    """Non-blocking connects; a full queue fails at once with EAGAIN."""
    held = []
    deadline = time.monotonic() + 10
    full_since = None
    while len(held) < most and time.monotonic() < deadline:
        s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        s.setblocking(False)
        try:
            s.connect(path)
            held.append(s)
            full_since = None
        except BlockingIOError:
            s.close()
            full_since = full_since or time.monotonic()
            if give_up_after_full is not None and time.monotonic() - full_since > give_up_after_full:
                break
            time.sleep(0.002)
        except OSError as error:
            s.close()
            if error.errno in (errno.EMFILE, errno.ENFILE):
                break
            raise
    return held


def main():
    mode, path = sys.argv[1], sys.argv[2]
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (min(hard, 8192), hard))
    if mode == "flood":
        held = connect_some(path, int(sys.argv[3]), None)
    elif mode == "fill":
        held = connect_some(path, 10000, 0.5)
    elif mode == "answer":
        if os.path.lexists(path):
            os.unlink(path)
        server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        server.bind(path)
        os.chmod(path, 0o777)
        server.listen(64)
        print("listening", flush=True)
        while True:
            caller, _ = server.accept()
            try:
                caller.settimeout(2)
                caller.recv(64)
                caller.sendall(b"ok\n")
            except OSError:
                pass
            caller.close()
    else:
        sys.exit("unknown mode " + mode)
    print(len(held), flush=True)
    signal.pause()


if __name__ == "__main__":
    main()
