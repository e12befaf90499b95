#!/usr/bin/env python3
"""Writes the seed inputs of every fuzz target into corpus/<target>/seed-*, from the sample
sites and devices, in each target's input layout, and edge-* inputs with the stored values at
the edges of what the readers and editors take (empty files, schedule rows with 24:00, single-
digit hours and blanks, long phone lists, counts far above the data, odd user records). Other
inputs (regression-*, case-*) are left alone.
Run it after the samples change: ./make_seeds.py"""
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
SITES = os.path.join(HERE, '..', 'standins', 'sites')
DEVICES = os.path.join(HERE, '..', 'standins', 'devices')


def write(target, name, data):
    folder = os.path.join(HERE, 'corpus', target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, 'seed-' + name), 'wb') as f:
        f.write(data)


def write_named(target, name, data):
    folder = os.path.join(HERE, 'corpus', target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


def site_files(form):
    root = os.path.join(SITES, form)
    files = []
    for folder, _, names in os.walk(root):
        for n in names:
            rel = os.path.relpath(os.path.join(folder, n), root).replace(os.sep, '/')
            if rel != 'site.ini':
                files.append(rel)
    return sorted(files)


def read(path):
    with open(path, 'rb') as f:
        return f.read()


for form_bit, form in enumerate(['qz', 'kx']):
    for index, rel in enumerate(site_files(form)):
        data = read(os.path.join(SITES, form, rel))
        stem = form + '-' + rel.replace('/', '-')
        # Site, language and road in byte 0, the file in byte 1.
        for road in (0, 2, 4, 6):
            write('server_editor_fuzzer', '%s-%d' % (stem, road), bytes([form_bit | road, index]) + data)
        if rel.lower().endswith('.ext'):
            # An existing key, a new key, a new section; a short value.
            for mode in range(3):
                write('ini_fuzzer', '%s-%d' % (stem, mode), data + b'n4m3s_k3y' + b'\x05' + bytes([mode]) + b'value' + b'\x05')
            # The ANSI conversion on the file's texts, Chinese names included.
            write('ansi_fuzzer', stem, bytes([16]) + data[:512])

for form_bit, form in enumerate(['qz', 'kx']):
    users = read(os.path.join(SITES, form, 'User', 'User.vrk'))
    # Without an edit, and with the last user deleted.
    for road in (0, 2):
        write('user_file_fuzzer', '%s-%d' % (form, road), bytes([form_bit | road]) + users)


def user_record(size, name, password, r, byte):
    """One record of the user file; right and preview byte i of record r is byte(i, r)."""
    rights, preview = (10, 74) if size == 110 else (12, 76)
    record = bytearray(size)
    record[0:len(name)] = name
    record[32:32 + len(password)] = password
    for i in range(rights):
        record[64 + i] = byte(i, r)
    for c in range(36):
        record[preview + c] = byte(rights + c, r)
    return bytes(record)


# Edge files of the user page: names with blanks around them or a blank alone telling them
# apart, names and passwords with bytes that are no text, right and preview bytes other than
# 0 and 1, and an empty file.
user_edges = {
    'blanks': ([(b' ann', b'a1'), (b'ann', b'a2'), (b'ben  ', b' b3 ')], lambda i, r: (i + r) % 2),
    'bytes': ([(b'Jos\xe9', b'caf\xe9'), (b'Jos\xe8', b'caf\xe8'), (b'\xff\x80', b'\x81')],
              lambda i, r: (i + r) % 2),
    'rights': ([(b'rita', b'r1'), (b'rob', b'r2')], lambda i, r: (2, 0, 1, 0xff, 0x80)[(i + r) % 5]),
    'empty': ([], None),
}
for form_bit, form in enumerate(['qz', 'kx']):
    size = 110 if form == 'kx' else 112
    for edge, (texts, byte) in user_edges.items():
        users = b''.join(user_record(size, n, p, r, byte) for r, (n, p) in enumerate(texts))
        for road in (0, 2):
            write('user_file_fuzzer', '%s-%s-%d' % (form, edge, road), bytes([form_bit | road]) + users)

first = ['DEVICECFG.bin', 'NETCFG.bin', 'USER_EX.bin']
for bit, device in enumerate(['small', 'large']):
    folder = os.path.join(DEVICES, device)
    records = sorted(f for f in os.listdir(folder) if f.endswith('.bin'))
    records = [f for f in first if f in records] + [f for f in records if f not in first]
    whole = b''.join(read(os.path.join(folder, f)) for f in records)
    write('dvr_editor_fuzzer', device, bytes([bit]) + whole)
    # A copy from item 1 to items 2 and 3 on each page with a copy-to: after an edit of the
    # source, without one, and followed by a move to item 0 and an edit there. The three bytes
    # past the records (read from the end) pick the page and road, the items, the targets.
    for page in range(5):
        for road, items in ((0, 0x31), (1, 0x31), (2, 0x01)):
            write('dvr_editor_fuzzer', '%s-copy-%d-%d' % (device, page, road),
                  bytes([bit | 2]) + whole + bytes([0x0C, items, page + 5 * road]))

texts = [b'COM3', b'com10', b'2210x01', b'1' * 40, b'0101' * 8, b'',
         b'2,00:00-08:29,17:30-23:59,', b'2,08:00-12:00,35,21,13:00-18:00,35,21,',
         b'1,00:00-23:59,91,', b'1,06:30-20:15,25,']
for i, text in enumerate(texts):
    for encoding in range(7):
        write('encodings_fuzzer', '%d-%d' % (encoding, i), bytes([encoding]) + text)

# Days as servers store them, per row form (3 times, 4 frame rates, 5 record modes,
# 6 sensitivities): to midnight, one-digit hours, blanks around times, unreadable rows first.
days = {
    3: [b'2,08:00-24:00,00:00-06:30,', b'3,25:00-24:70,08:00-09:00, 7:5 -24:00,'],
    4: [b'1,08:00-24:00,35,35,', b'2,8:00 -09:00,35,35,10:00-11:00,35,35,',
        b'3,ab:cd-24:01,35,35,13:00-14:00,05,99,18:00-24:00,3a,21,'],
    5: [b'2, 8:00- 9:00,91,20:00-24:00,93,', b'2,1x:00-11:00,91,12:00-24:00,92,'],
    6: [b'2,00:00- 7:59,40,18:00-24:00,59,', b'3,24:70-25:00,40,8:00 -9:00 ,05, 9:30-24:00,70,'],
}
for encoding, values in days.items():
    for i, text in enumerate(values):
        write('encodings_fuzzer', 'day-%d-%d' % (encoding, i), bytes([encoding]) + text)


# Edge cases of the stored values, each on top of a sample file, so that every target starts
# from inputs that reach them.
def replace_lines(data, pattern, make):
    """Every line of `data` matching the regular expression `pattern` replaced by make(match)."""
    return re.sub(pattern, make, data, flags=re.M)


SCHEDULE_DAYS = [b'1,00:00-24:00,', b'2,8:00-9:30,91,18:00-24:00,92,', b'2, 08:00 - 12:00 ,91, ,',
                 b'', b' ', b'1,24:00-24:00,', b'3,0:0-1:5,', b'99999,00:00-01:00,']


def edge_sites(form_bit, form, files):
    index = {rel: i for i, rel in enumerate(files)}
    seeds = {}

    def add(name, rel, data, roads=(0, 4)):
        for road in roads:
            seeds['edge-%s-%s-%d' % (form, name, road)] = bytes([form_bit | road, index[rel]]) + data

    for rel in files:
        add('empty-' + rel.replace('/', '-'), rel, b'')
    for rel in ('SysConfig/TvCard.Ext', 'SysConfig/AlarmSet.Ext', 'SysConfig/SensorSet.Ext'):
        data = read(os.path.join(SITES, form, rel))
        for n, day in enumerate(SCHEDULE_DAYS):
            # Every day row (keys 1 to 7 whose value starts with a count) takes the edge value.
            add('schedule-%d-%s' % (n, os.path.basename(rel)), rel,
                replace_lines(data, rb'^([1-7])=\d+,.*$', lambda m, d=day: m.group(1) + b'=' + d))
    if 'SysConfig/SMSSet.ext' in index:
        numbers = b''.join(b'%d=139%08d\r\n' % (i, i) for i in range(1, 1201))
        for name, count in (('phones-1200', 1200), ('phones-count-far-above', 99999)):
            add(name, 'SysConfig/SMSSet.ext', b'[SMS Config]\r\nSndSMSMsg=1\r\nComPort=COM2\r\n'
                b'[Telephone]\r\nCount=%d\r\n[Telephone No]\r\n' % count + numbers)
    for rel in ('SysConfig/SysSet.Ext', 'SysConfig/SensorSet.Ext', 'SysConfig/TvCard.Ext'):
        data = read(os.path.join(SITES, form, rel))
        # Counts far above what the file holds.
        add('counts-far-above-' + os.path.basename(rel), rel,
            replace_lines(data, rb'^((?:MaxRecCount|SensorCount|Count|MaxChannel)\s*=).*$',
                          lambda m: m.group(1) + b'99999'))
    return seeds


def edge_users(record):
    """Records with blanks around names, bytes outside the code page and rights other than 0 and 1."""
    def rec(name, rights, password=b'pw'):
        r = bytearray(record)
        r[0:32] = name.ljust(32, b'\0')[:32]
        r[32:64] = password.ljust(32, b'\0')[:32]
        for i, b in enumerate(rights):
            r[64 + i] = b
        return bytes(r)
    admin = rec(b'admin', [1] * 10)
    return {
        'blanks-around-names': admin + rec(b' bob', [1, 0]) + rec(b'carol  ', [0, 1]) + rec(b'\tdan\t', [1]),
        'bytes-outside-code-page': admin + rec(b'\x80\xff\xfe', [1]) + rec(b'ok\xa1', [0]) + rec(b'x', [1], b'\xff\x80'),
        'rights-not-0-or-1': admin + rec(b'erin', [2, 0xff, 0x80, 1, 0, 7]) + rec(b'fred', [0xff] * 12),
        'name-without-zero': admin + rec(b'g' * 32, [1]),
        'empty': b'',
        'one-byte-short': (admin + rec(b'hal', [1]))[:-1],
    }


for form_bit, form in enumerate(['qz', 'kx']):
    for name, data in edge_sites(form_bit, form, site_files(form)).items():
        write_named('server_editor_fuzzer', name, data)
    users = read(os.path.join(SITES, form, 'User', 'User.vrk'))
    size = 112 if form == 'qz' else 110
    for name, data in edge_users(users[:size]).items():
        for road in (0, 2):
            write_named('user_file_fuzzer', 'edge-%s-%s-%d' % (form, name, road), bytes([form_bit | road]) + data)

# Empty files for the readers.
write_named('ini_fuzzer', 'edge-empty', b'')
write_named('ini_fuzzer', 'edge-empty-file-new-key', b'n4m3s_k3y' + b'\x05' + bytes([2]) + b'value' + b'\x05')
write_named('ansi_fuzzer', 'edge-empty', b'')
for encoding in range(7):
    write_named('encodings_fuzzer', 'edge-%d-empty' % encoding, bytes([encoding]))
    for n, day in enumerate(SCHEDULE_DAYS):
        write_named('encodings_fuzzer', 'edge-%d-day-%d' % (encoding, n), bytes([encoding]) + day)

# A change of one right of the last user, in both forms.
for form_bit, form in enumerate(['qz', 'kx']):
    users = read(os.path.join(SITES, form, 'User', 'User.vrk'))
    for right in (0, 3):
        write_named('user_file_fuzzer', 'edge-%s-right-%d' % (form, right), bytes([form_bit | 4 | right << 3]) + users)
