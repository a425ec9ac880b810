#!/usr/bin/env python3
"""Writes the small seed corpora of the engine and listing fuzz targets:
well-formed exchanges as the terminal would send them, built from the link's
frame rules, so the fuzzer starts from inputs that reach deep states."""
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))


def le16(v):
    return struct.pack('<H', v & 0xFFFF)


def command(ptype, length):
    p = bytes([0x1B, 0x02, 0, 0, 0, ptype]) + struct.pack('<I', length) + bytes([0x02, 0x1B])
    return p + le16(sum(p))


def reply(code):
    p = bytes([0x02, 0, 0, 0, 0, 0, code, 0x0D, 0x0A, 0x02])
    return p + le16(sum(p))


def block(seq, data):
    head = bytes([0x02, 0, 0, 0, seq & 0xFF, 0])
    return head + data + bytes([0x02]) + le16(sum(head) + sum(data) + 0x02)


def transfer(ptype, data):
    out = command(ptype, len(data))
    chunks = [data[i:i + 512] for i in range(0, len(data), 512)] or [b'']
    for seq, chunk in enumerate(chunks):
        out += block(seq, chunk)
    return out


def record(name, ext, attr, size):
    return (name.ljust(8, b'\0')[:8] + ext.ljust(3, b'\0')[:3] + bytes([attr]) + b'\x00\x60' + b'\x21\x5c'
            + b'\0' * 4 + struct.pack('<I', size) + b'\0' * 4)


def write(target, name, content):
    folder = os.path.join(here, 'corpus', target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(content)


listing = record(b'SALES', b'TXT', 0x20, 1234) + record(b'PROGRAM', b'', 0x10, 0) + record(b'..', b'', 0x10, 0)
write('fuzz_listing', 'three_records', listing)
write('fuzz_listing', 'hostile_names', record(b'..\\..\\x', b'', 0x20, 1) + record(b'a/b', b'c:', 0x20, 2))

# Receive engine (mode bit 0 clear): a listing, a file with its header (bit 4: a target is set),
# a wait packet before the result, and a broken block that is sent again.
write('fuzz_engines', 'rx_listing', bytes([0x04, 0]) + transfer(5, listing))
header = b'\0' * 14 + struct.pack('<I', 600) + b'\0' * 14
content = header + bytes(range(256)) * 2 + b'x' * 88
write('fuzz_engines', 'rx_file', bytes([0x18, 0]) + transfer(3, content))
write('fuzz_engines', 'rx_wait_then_result', bytes([0x06, 0]) + command(7, 0) + transfer(4, b'\x01\0\0\0'))
bad = bytearray(block(0, b'abcd'))
bad[7] ^= 0x40
write('fuzz_engines', 'rx_resent_block', bytes([0x08, 0]) + command(4, 4) + bytes(bad) + block(0, b'abcd'))
# Send engine (mode bit 0 set): byte 1 times 13 is the length, so 40 gives two blocks.
write('fuzz_engines', 'tx_accepted', bytes([0x05, 40]) + reply(1) * 3)
write('fuzz_engines', 'tx_reject_wait_finish', bytes([0x07, 40]) + reply(1) + reply(0) + reply(7) + reply(1) + reply(2))
write('fuzz_engines', 'tx_refused', bytes([0x03, 1]) + reply(1) + reply(10))
