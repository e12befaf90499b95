#!/usr/bin/env python3
"""Writes the seed inputs of every fuzz target into corpus/<target>/seed-*, from the sample
sites and devices, in each target's input layout. Inputs named regression-* are left alone.
Run it after the samples change: ./make_seeds.py"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SITES = os.path.join(HERE, '..', 'standins', 'sites')
DEVICES = os.path.join(HERE, '..', 'standins', 'devices')


def write(target, name, data):
    folder = os.path.join(HERE, 'corpus', target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, 'seed-' + name), 'wb') as f:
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
    write('dvr_editor_fuzzer', device, bytes([bit]) + b''.join(read(os.path.join(folder, f)) for f in records))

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
