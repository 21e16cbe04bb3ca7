"""The version resource of a Windows program file, read without Windows:
the four numbers of its file version and its texts (ProductName,
FileVersion, LegalCopyright...), as Explorer's Details tab shows them.

    fixed, texts = read_version(path)   # ((1, 1, 0, 0), {'ProductName': ...}); None when it has none
"""
import struct

RT_VERSION = 16


def _sections(data):
    pe = struct.unpack_from('<I', data, 0x3C)[0]
    if data[pe:pe + 4] != b'PE\0\0':
        raise ValueError('not a PE file')
    count, optional_size = struct.unpack_from('<H', data, pe + 6)[0], struct.unpack_from('<H', data, pe + 20)[0]
    table = pe + 24 + optional_size
    for i in range(count):
        name, _, virtual, raw_size, raw = struct.unpack_from('<8sIIII', data, table + 40 * i)
        yield name.rstrip(b'\0'), virtual, raw_size, raw


def _resource(data, kind):
    """The bytes of the first resource of that kind, any name and language."""
    for name, virtual, _, raw in _sections(data):
        if name != b'.rsrc':
            continue

        def first_entry(directory, wanted=None):
            named, numbered = struct.unpack_from('<HH', data, raw + directory + 12)
            for i in range(named + numbered):
                ident, target = struct.unpack_from('<II', data, raw + directory + 16 + 8 * i)
                if wanted is None or ident == wanted:
                    return target
            return None

        level = first_entry(0, kind)
        if level is None:
            return None
        for _ in range(2):  # the name, then the language
            level = first_entry(level & 0x7FFFFFFF)
        rva, size = struct.unpack_from('<II', data, raw + level)
        return data[raw + rva - virtual:raw + rva - virtual + size]
    return None


def _blocks(data, start, end):
    """The children of a version block: (key, value bytes, value type, children's start, end)."""
    at = start
    while at + 6 <= end:
        length, value_length, kind = struct.unpack_from('<HHH', data, at)
        if length == 0:
            break
        key_end = at + 6
        while data[key_end:key_end + 2] != b'\0\0':
            key_end += 2
        key = data[at + 6:key_end].decode('utf-16le')
        value_at = (key_end + 2 + 3) & ~3
        value_size = value_length * 2 if kind == 1 else value_length
        yield key, data[value_at:value_at + value_size], (value_at + value_size + 3) & ~3, at + length
        at = (at + length + 3) & ~3


def read_version(path):
    with open(path, 'rb') as f:
        data = f.read()
    info = _resource(data, RT_VERSION)
    if not info:
        return None
    (root, value, children, end), = list(_blocks(info, 0, len(info)))[:1]
    signature, _, ms, ls = struct.unpack_from('<IIII', value)
    assert root == 'VS_VERSION_INFO' and signature == 0xFEEF04BD
    fixed = (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
    texts = {}
    for key, _, table_start, table_end in _blocks(info, children, end):
        if key != 'StringFileInfo':
            continue
        for _, _, strings_start, strings_end in _blocks(info, table_start, table_end):
            for name, text, _, _ in _blocks(info, strings_start, strings_end):
                texts[name] = text.decode('utf-16le').rstrip('\0')
    return fixed, texts
