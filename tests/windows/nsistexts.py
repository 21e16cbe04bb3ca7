"""The texts an NSIS installer or uninstaller (Unicode, LZMA) carries, read
from its compressed header without running it: the captions, the pages'
and the message boxes' texts, and the names of what it writes. In the
result a reference to another text (as $(^NameDA), the program's name) is
"\\x01" and one character.

    texts(path) -> str
"""
import lzma
import struct

SIGNATURE = b'\xef\xbe\xad\xdeNullsoftInst'


def _lzma(data):
    props, dictionary = data[0], struct.unpack_from('<I', data, 1)[0]
    lc, rest = props % 9, props // 9
    decoder = lzma.LZMADecompressor(lzma.FORMAT_RAW, filters=[
        {'id': lzma.FILTER_LZMA1, 'dict_size': dictionary, 'lc': lc, 'lp': rest % 5, 'pb': rest // 5}])
    return decoder.decompress(data[5:])


def texts(path):
    with open(path, 'rb') as f:
        data = f.read()
    # The first header: flags, the signature, then the header's size and all that follows.
    at = data.find(SIGNATURE)
    if at < 4:
        raise ValueError(f'{path}: no NSIS data')
    body = data[at + len(SIGNATURE) + 8:]
    if body[0] == 0x5D:  # one LZMA stream for all (/SOLID): the header's size, then the header
        stream = _lzma(body)
        size = struct.unpack_from('<I', stream)[0]
        header = stream[4:4 + size]
    else:  # each block on its own: its size (top bit: compressed), then the block
        size = struct.unpack_from('<I', body)[0]
        block = body[4:4 + (size & 0x7FFFFFFF)]
        header = _lzma(block) if size & 0x80000000 else block
    # UTF-16 from an even offset within the header; the string table is aligned so.
    return header[:len(header) & ~1].decode('utf-16le', 'replace')
