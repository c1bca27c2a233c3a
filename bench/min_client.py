#!/usr/bin/env python3
"""A minimal client of the radio's frame protocol, for speed comparison.

Does the exchanges of a whole read (PROGRAM, identity, 1 024 block reads, END)
or, with --write, of a whole write (1 012 data frames) on a serial device,
using only os and termios, and prints the time it took.

usage: min_client.py DEVICE [--write] [--timeout SECONDS]
"""

import os
import select
import sys
import termios
import time

BLOCK = 16


def open_port(path):
    fd = os.open(path, os.O_RDWR | os.O_NOCTTY)
    attrs = termios.tcgetattr(fd)
    iflag, oflag, cflag, lflag = 0, 0, termios.CS8 | termios.CREAD | termios.CLOCAL, 0
    cc = attrs[6]
    cc[termios.VMIN] = 0
    cc[termios.VTIME] = 0
    termios.tcsetattr(fd, termios.TCSANOW,
                      [iflag, oflag, cflag, lflag, termios.B9600, termios.B9600, cc])
    termios.tcflush(fd, termios.TCIOFLUSH)
    return fd


def exchange(fd, frame, length, timeout):
    os.write(fd, frame)
    reply = b""
    deadline = time.monotonic() + timeout
    while len(reply) < length:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise TimeoutError(f"no reply to {frame[:4].hex()} ({len(reply)} of {length} bytes)")
        reply += os.read(fd, length - len(reply))
    return reply


def data_frame(address, data):
    body = bytes([address >> 8, address & 0xFF, len(data)]) + data
    return b"W" + body + bytes([sum(body) & 0xFF, 0x06])


def main():
    args = sys.argv[1:]
    if not args or args[0].startswith("-"):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    device, write = args[0], "--write" in args
    timeout = float(args[args.index("--timeout") + 1]) if "--timeout" in args else 1.0
    fd = open_port(device)
    start = time.monotonic()
    exchanges = 0

    if exchange(fd, b"PROGRAM", 3, timeout) != b"KV\x06":
        raise RuntimeError("bad PROGRAM reply")
    ident = exchange(fd, b"\x02", 16, timeout)
    if ident[0] != 0x49:
        raise RuntimeError("bad identity reply")
    exchanges += 2
    image = bytearray()
    if write:
        for address in range(0, 0x3F40, BLOCK):
            data = bytes((address + i) & 0xFF for i in range(BLOCK))
            if exchange(fd, data_frame(address, data), 1, timeout) != b"\x06":
                raise RuntimeError(f"no ACK for block {address:04x}")
            exchanges += 1
    else:
        for address in range(0, 0x4000, BLOCK):
            request = bytes([0x52, address >> 8, address & 0xFF, BLOCK])
            reply = exchange(fd, request, BLOCK + 6, timeout)
            if reply[:4] != b"W" + request[1:] or reply[-1] != 0x06 \
                    or sum(reply[1:-2]) & 0xFF != reply[-2]:
                raise RuntimeError(f"bad block reply at {address:04x}")
            image += reply[4:-2]
            exchanges += 1
    if exchange(fd, b"END", 1, timeout) != b"\x06":
        raise RuntimeError("no ACK for END")
    exchanges += 1
    elapsed = time.monotonic() - start
    os.close(fd)
    kind = "write" if write else "read"
    print(f"min_client {kind}: {exchanges} exchanges in {elapsed:.3f} s, "
          f"{elapsed / exchanges * 1e6:.1f} us per exchange")
    return 0


if __name__ == "__main__":
    sys.exit(main())
