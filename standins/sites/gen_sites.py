#!/usr/bin/env python3
"""Writes the two sample sites served by the stand-in recording server.

    gen_sites.py           rewrite qz/ and kx/ next to this script
    gen_sites.py --check   compare them with what would be written; exit 1 on a difference

The sites are committed; run this after changing a value here. Every text file is GBK with CRLF
line ends, as the server keeps them; User.vrk holds fixed-size records (110 bytes for board types
1 and 2, 112 for board type 3).
"""

import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent

# User-file rights in byte order after the password field; the QZ family has the last two.
RIGHTS = ["用户管理", "参数设置", "手动录像/停止", "屏幕切换控制", "云台、镜头控制", "历史录像检索",
          "网络图像接收", "图片浏览、抓拍", "外部应用程序管理", "使用电子地图", "最小化", "退出系统关闭电源"]


def ini(sections):
    """INI text from [(section, [(key, value), ...]), ...], GBK with CRLF line ends."""
    lines = []
    for name, keys in sections:
        if lines:
            lines.append("")
        lines.append(f"[{name}]")
        lines.extend(f"{key}={value}" for key, value in keys)
    return ("\r\n".join(lines) + "\r\n").encode("gbk")


def flags(on, width=32):
    """A row of output flags: "1" at each 0-based index in `on`."""
    return "".join("1" if i in on else "0" for i in range(width))


def link_chn(links):
    """36 triples of linked flag and two-digit preset, from {channel: (linked, preset)}."""
    return "".join(("%d%02d" % (1 if links[i][0] else 0, links[i][1])) if i in links else "000"
                   for i in range(36))


def week(workday, weekend):
    """The seven day keys of a schedule section, Monday first."""
    return [(str(day), workday if day <= 5 else weekend) for day in range(1, 8)]


def day(rows, row_form):
    return f"{len(rows)}," + "".join(row_form(row) for row in rows)


def user_file(users, right_count):
    out = bytearray()
    for name, password, rights, preview in users:
        record = bytearray(64 + right_count + 36)
        for offset, text in ((0, name), (32, password)):
            raw = text.encode("gbk")
            assert len(raw) <= 31, text
            record[offset:offset + len(raw)] = raw
        # A right or channel given as (name, byte) stores that byte: any non-zero one grants.
        for right in rights:
            right, value = right if isinstance(right, tuple) else (right, 1)
            record[64 + RIGHTS.index(right)] = value
        for channel in preview:
            channel, value = channel if isinstance(channel, tuple) else (channel, 1)
            record[64 + right_count + channel - 1] = value
        out += record
    return bytes(out)


def site_ini(password):
    return ini([
        ("Server", [("Host", "127.0.0.1"), ("Port", "5040"), ("Offline", "0")]),
        ("Administrator", [("Name", "admin"), ("Password", password)]),
    ])


EVENT_ITEMS = [("Handler", 16, 220), ("Terminal", 16, 236), ("Checker", 16, 252),
               ("DebitAccounts", 180, 220), ("CreditAccounts", 180, 236), ("Sum", 180, 252)]


def event_set(shown, port="25100", items=EVENT_ITEMS):
    keys = [("EventPort", port)]
    for stem, x, y in items:
        keys += [(f"Show{stem}", "1" if stem in shown else "0"), (f"{stem}X", x), (f"{stem}Y", y)]
    return ini([("Event Config", keys)])


def alarm_card(alarm_in, base_alarm_in, names):
    return ini([
        ("AlarmCard Options", [("AlarmIn", str(alarm_in)), ("BaseAlarmIn", str(base_alarm_in))]),
        ("Equipments", [("Count", str(len(names)))]),
        ("Equipment Name", [(str(i + 1), name) for i, name in enumerate(names)]),
    ])


def camera_set(ctrl_port, cameras):
    """Cameras as (type, decoder address, protocol, baud position) per channel."""
    sections = [("Camera Ctrl", [("CtrlPort", str(ctrl_port))])]
    for n, (cam_type, address, protocol, baud) in enumerate(cameras):
        sections.append((f"ENCODER{n}", [("CamType", cam_type), ("CamNo", address),
                                         ("Protocol", protocol), ("Baudrate", baud)]))
    return ini(sections)


def motion_rows(rows, columns, marked):
    """Grid rows 1..rows: a marked rectangle given as (first row, last row, first col, last col)."""
    r0, r1, c0, c1 = marked
    return [(str(r), "".join("1" if r0 <= r <= r1 and c0 <= c <= c1 else "0"
                             for c in range(1, columns + 1)))
            for r in range(1, rows + 1)]


# --- QZ: board type 3, 16 channels, 8 alarm inputs -------------------------------------------

QZ_CAMERAS = ["大门入口", "一楼大厅", "营业厅东", "营业厅西", "现金区", "金库通道", "二楼走廊", "财务室",
              "会议室", "机房", "停车场入口", "停车场出口", "后门", "电梯厅", "楼梯间", "周界围墙"]


def qz_record_row(row):
    start, end, night = row
    return f"{start}-{end},{92 if night else 91},"


def qz_motion_row(row):
    start, end, sensitivity = row
    return f"{start}-{end},{sensitivity + 10},"


def sensor_row(row):
    return f"{row[0]}-{row[1]},"


def qz_site():
    files = {}
    files["site.ini"] = site_ini("qzAdmin#1")
    files["User/User.vrk"] = user_file([
        ("张伟", "zw#2024", RIGHTS[1:10] + ["最小化"], range(1, 17)),
        ("operator", "op2024", ["手动录像/停止", "屏幕切换控制", "云台、镜头控制", "历史录像检索",
                                "网络图像接收", "图片浏览、抓拍", "最小化"], range(1, 9)),
        ("guest", "guest", [("网络图像接收", 2)], [1, 2, (3, 7), 4]),
        ("李娜", "Ln 2024", ["用户管理", "参数设置", "使用电子地图", "最小化", "退出系统关闭电源"],
         range(1, 17)),
    ], 12)
    # Every key of the system and port pages differs from both of its defaults, and the
    # numbers differ from each other, so that a wrong key, default or order shows.
    files["SysConfig/SysSet.Ext"] = ini([
        ("Record Options", [("VideoFilesPath", "\\QZVideo"), ("DeleteFirstFile", "0")]),
        ("Photo Options", [("SavePhotoPath", "E:\\QZSnap")]),
        ("Alarm Options", [("VideoLostBeep", "1"), ("AlarmBeep", "1"), ("DisplayAlarmVideo", "1"),
                           ("ChangeAlarmVideo", "1"), ("ChangeAlarmTime", "7"),
                           ("BackRecTime", "30"), ("OutTime", "15"), ("OutType", "0")]),
        ("System Options", [("MaxRecCount", "16"), ("AutoChgState", "1"), ("ChgStateTime", "12"),
                            ("UserQuery", "0")]),
        ("Sensor Options", [("AlarmDevChn", "8"), ("BaseType", "1"), ("BaseAddr", "1")]),
        ("Display Options", [("AutoSwitch", "1"), ("SwitchTime", "8")]),
        ("Transfers Options", [("TransmitPort", "6050")]),
        ("Http Options", [("WebSitePath", "D:\\QZWeb"), ("WebSitePort", "8081"),
                          ("WebSiteIP", "192.168.1.20")]),
        ("Login Options", [("AutoLogin", "1"), ("AutoUserName", "operator"),
                           ("AutoUserPwd", "op2024")]),
        ("Drive Options", [("UseState", "22011")]),
        ("ElecMap Options", [("UseElecMap", "1")]),
        ("ProFile Options", [("CurFile", "3")]),
        ("Encoder Options", [("BoardType", "3")]),
    ])

    # Channel 0's values differ from both defaults of every key and from each other; the other
    # channels differ from channel 0 where a test switches to them.
    tv = []
    for n, name in enumerate(QZ_CAMERAS):
        first = n == 0
        tv.append((f"ENCODER{n}", [
            ("ShowCamera", "1"), ("CameraName", name), ("Camera_X", str(16 + 8 * n)),
            ("Camera_Y", "24"), ("ShowDate", "1"), ("ShowTime", "1" if n < 8 else "0"),
            ("Date_X", "200"), ("Date_Y", "34"),
            ("PreviewCover", "1" if first else "0"), ("RecordCover", "1" if first else "0"),
            ("Cover_X", "96" if first else "0"), ("Cover_Y", "64" if first else "0"),
            ("Cover_Width", "120" if first else "1"), ("Cover_Height", "80" if first else "1"),
            ("RecordMode", "1" if n in (0, 1, 4) else "2"), ("PreRecord", "1" if first else "0"),
            ("PreRecTime", "7" if first else "5"), ("AutoRecord", "1"),
            ("SecondPerFile", "15" if first else "12"),
            ("SignalOutputChn", flags({0, 5} if first else {0} if n < 8 else set())),
            ("CompressMode", "5" if first else "4"), ("EncodeMode", "1" if n < 8 else "2"),
            ("IFrameIntervalPS", "3" if first else "4"), ("FrameRateLevel", "0" if first else "1"),
            ("VideoSource", "2" if first else "1"), ("FrameRateReduction", "1" if first else "0"),
        ]))
    workday = day([("00:00", "07:59", True), ("08:00", "19:59", False), ("20:00", "23:59", True)],
                  qz_record_row)
    weekend = day([("00:00", "23:59", True)], qz_record_row)
    for n in range(16):
        tv.append((f"RECORD TABLE{n}", week(workday, weekend)))
    files["SysConfig/TvCard.Ext"] = ini(tv)

    alarm = []
    for n in range(16):
        alarm.append((f"ENCODER{n}", [("AutoAlarmRecord", "1" if n < 8 else "0"),
                                      ("MotionOutputChn", flags({1, 16 + n} if n < 4 else {16 + n}))]))
    for n in range(16):
        area = (3, 8, 3, 8) if n < 8 else (0, -1, 0, -1)
        alarm.append((f"ALARM MOTION{n}", motion_rows(10, 10, area)))
    after_hours = day([("00:00", "07:59", 30), ("18:00", "23:59", 30)], qz_motion_row)
    all_day = day([("00:00", "23:59", 35)], qz_motion_row)
    for n in range(16):
        alarm.append((f"ALARM RECORD TABLE{n}", week(after_hours, all_day)))
    files["SysConfig/AlarmSet.Ext"] = ini(alarm)

    # Position 3 is blank: the list shows the built-in name there.
    files["SysConfig/AlarmCard.Ext"] = alarm_card(16, 6, ["TR4083-Q", "KP3915B", " ", "k472S",
                                                          "八防区报警盒", "十六防区报警盒"])

    # Each input links two channels of its own with presets, one of them unlinked with a preset
    # kept; no value equals a default or another input's.
    sensors = []
    for n in range(8):
        sensors.append((f"SENSOR{n}", [
            ("StartupDetect", "1" if n < 6 else "0"),
            ("LinkChn", link_chn({2 * n: (True, 11 + 7 * n), 2 * n + 1: (n % 2 == 0, 40 + n)})),
            ("OutputChn", flags({n, 8 + 3 * n})),
            ("SensorType", "1" if n % 2 == 0 else "0"),
        ]))
    for n in range(8):
        workday = day([(f"{n:02d}:00", f"{n:02d}:59"), (f"{18 + n // 2:02d}:{15 * (n % 4):02d}",
                                                         "23:59")], sensor_row)
        weekend = day([(f"0{n}:30", f"2{n % 4}:00")], sensor_row)
        sensors.append((f"SENSOR DETECT TABLE{n}", week(workday, weekend)))
    files["SysConfig/SensorSet.Ext"] = ini(sensors)

    # Every camera's type, address, protocol and baud rate differ from the defaults (0, channel
    # number, 0, 3) and from the other keys of its section.
    files["SysConfig/CameraSet.Ext"] = camera_set(6, [
        (str(1 + n % 2), str(20 + 5 * n), str(5 + n % 12), str((0, 1, 2, 4)[n % 4]))
        for n in range(16)])
    files["SysConfig/EventSet.Ext"] = event_set(set())
    files["SysConfig/SMSSet.ext"] = ini([
        ("SMS Config", [("SndSMSMsg", "1"), ("SMSPort", "4")]),
        ("Telephone", [("Count", "2")]),
        ("Telephone No", [("1", "13800138000"), ("2", "13912345678")]),
    ])
    files["SysConfig/MailSet.ext"] = ini([
        ("EMAIL Config", [("SendMail", "1"), ("MailHost", "smtp.example.com"),
                          ("MailBox", "dvr-alarm@example.com"), ("MailPwd", "Mail#2024"),
                          ("MailReceiver", "security@example.com")]),
    ])
    return files


# --- KX: board type 1, 4 channels, 4 alarm inputs --------------------------------------------

KX_CAMERAS = ["营业大厅", "柜台一号", "柜台二号", "自助银行"]


def kx_record_row(row):
    start, end, main_rate, sub_rate = row
    return f"{start}-{end},{main_rate + 10},{sub_rate + 10},"


def kx_site():
    files = {}
    files["site.ini"] = site_ini("kxAdmin#1")
    files["User/User.vrk"] = user_file([
        ("王强", "wq1234", RIGHTS[1:10], range(1, 5)),
        ("monitor", "monitor", ["历史录像检索", "网络图像接收"], range(1, 5)),
        ("值班员", "duty8", ["手动录像/停止", ("云台、镜头控制", 3), "图片浏览、抓拍"], [1, (4, 5)]),
    ], 10)
    # As in the QZ site: every page key differs from its defaults and from the other keys.
    files["SysConfig/SysSet.Ext"] = ini([
        ("Record Options", [("VideoFilesPath", "\\KXVideo"), ("DeleteFirstFile", "0")]),
        ("Photo Options", [("SavePhotoPath", "D:\\KXPhoto")]),
        ("Alarm Options", [("VideoLostBeep", "1"), ("AlarmBeep", "1"), ("DisplayAlarmVideo", "1"),
                           ("ChangeAlarmVideo", "1"), ("ChangeAlarmTime", "9"),
                           ("BackRecTime", "20"), ("OutTime", "25"), ("OutType", "0"),
                           ("AlarmFileMaxTime", "300")]),
        ("System Options", [("MaxRecCount", "4"), ("AutoChgState", "1"), ("ChgStateTime", "15"),
                            ("UserQuery", "0")]),
        ("Sensor Options", [("AlarmDevChn", "4"), ("CenterHighestCtrl", "1"),
                            ("ManualFortify", "1"), ("BaseType", "0"), ("BaseAddr", "1")]),
        ("Display Options", [("AutoSwitch", "1"), ("SwitchTime", "6")]),
        ("Transfers Options", [("TransmitPort", "5060")]),
        ("Http Options", [("WebSitePath", "D:\\KXWeb"), ("WebSitePort", "8088"),
                          ("WebSiteIP", "10.20.30.40")]),
        ("Login Options", [("AutoLogin", "1"), ("AutoUserName", "teller"),
                           ("AutoUserPwd", "tl#77")]),
        ("Drive Options", [("UseState", "2201")]),
        ("Center Options", [("Login", "1"), ("IPAddr", "10.0.0.9"), ("UserName", "centre"),
                            ("UserPwd", "ct#9")]),
        ("ElecMap Options", [("UseElecMap", "1")]),
        ("Encoder Options", [("BoardType", "1")]),
    ])

    # Channel 0's values differ from both defaults of every key and from each other; the other
    # channels differ from channel 0 where a test switches to them.
    tv = []
    for n, name in enumerate(KX_CAMERAS):
        first = n == 0
        covered = n in (0, 3)  # the hall and the self-service camera hide what is keyed in
        tv.append((f"ENCODER{n}", [
            ("BoardType", "2"),
            ("ShowCamera", "1"), ("CameraName", name), ("Camera_X", str(16 + 8 * n)),
            ("Camera_Y", "24"), ("ShowDate", "1"), ("ShowTime", "1"), ("Date_X", "200"),
            ("Date_Y", "34"), ("RecordCover", "1" if covered else "0"),
            ("DetectPrecision", "45" if first else "20"),
            ("ChkVideoLost", "1"), ("TransmitMode", "0" if first else "1"), ("RecordMode", "1"),
            ("DoubleEncoder", "1" if n < 2 else "0"), ("IFrameInterval", "75" if first else "100"),
            ("EncodeMode", "3" if first else "1"), ("RateControl", "1" if first else "2"),
            ("MaxBitRate", "1536" if first else "768"), ("Quality", "12"),
            ("SubEncodeMode", "4" if first else "0"), ("SubRateControl", "1" if first else "2"),
            ("SubMaxBitRate", "384" if first else "256"), ("SubQuality", "20"),
            ("PreRecord", "1"), ("PreRecTime", "7" if first else "5"), ("AutoRecord", "1"),
            ("SecondPerFile", "11" if first else "10"),
            ("SignalOutputChn", flags({0, 5} if first else {0})),
            ("TerminalNo", str(1001 + n)), ("RecFileKeepDays", "31" if first else "30"),
            ("EventFileKeepDays", "90"), ("SecondPerEventFile", "33" if first else "30"),
            ("OsdDelayTime", "6" if first else "5"), ("PreviewCover", "1" if first else "0"),
            ("Cover_X", "96" if first else "200" if covered else "0"),
            ("Cover_Y", "64" if first else "150" if covered else "0"),
            ("Cover_Width", "120" if first else "80" if covered else "1"),
            ("Cover_Height", "88" if first else "60" if covered else "1"),
        ]))
    workday = day([("08:00", "12:00", 25, 11), ("13:00", "18:00", 25, 11)], kx_record_row)
    weekend = day([("09:00", "17:00", 15, 11)], kx_record_row)
    for n in range(4):
        tv.append((f"RECORD TABLE{n}", week(workday, weekend)))
    files["SysConfig/TvCard.Ext"] = ini(tv)

    alarm = []
    # Every channel its own values, none of them a default of its key.
    for n in range(4):
        alarm.append((f"ENCODER{n}", [("AlarmY", str(9 + n)), ("AlarmUV", str(1 + n)),
                                      ("AlarmSense", str(5 + n)), ("AutoAlarmRecord", "1"),
                                      ("MotionOutputChn", flags({1, 8 + n}))]))
    for n in range(4):
        alarm.append((f"ALARM MOTION{n}", motion_rows(9, 11, (2, 7 - n, 3, 9 + n // 2))))
    for n in range(4):
        alarm.append((f"ALARM RECORD TABLE{n}",
                      week(day([("00:00", f"08:{29 - n:02d}"), ("17:30", "23:59")], sensor_row),
                           day([("00:00", "23:59")], sensor_row))))
    after_hours = day([("00:00", "08:29"), ("17:30", "23:59")], sensor_row)
    all_day = day([("00:00", "23:59")], sensor_row)
    files["SysConfig/AlarmSet.Ext"] = ini(alarm)

    # Position 2 is blank: the list shows the built-in name there.
    files["SysConfig/AlarmCard.Ext"] = alarm_card(24, 12, ["TR4083-K", "", "LW491E", "k472K",
                                                           "十六路报警主机"])

    # Inputs 1 and 3 also carry triples past the server's four channels, which the editor keeps.
    sensors = []
    for n in range(4):
        links = {n: (True, 21 + 11 * n), (n + 2) % 4: (False, 5 + n)}
        if n % 2:
            links[9 + n] = (True, 60 + n)
        sensors.append((f"SENSOR{n}", [
            ("StartupDetect", "0" if n == 2 else "1"), ("DefenceAreaNo", str(17 + 3 * n)),
            ("LinkChn", link_chn(links)), ("OutputChn", flags({n, 4 + 5 * n})),
            ("SensorType", "0" if n == 3 else "1"),
        ]))
    for n in range(4):
        workday = day([("00:00", f"0{6 + n}:29"), (f"1{7 + n % 3}:30", "23:59")], sensor_row)
        weekend = day([(f"0{n}:15", f"2{n}:45")], sensor_row)
        sensors.append((f"SENSOR DETECT TABLE{n}", week(workday, weekend)))
    files["SysConfig/SensorSet.Ext"] = ini(sensors)

    files["SysConfig/CameraSet.Ext"] = camera_set(2, [("1", "12", "4", "2"), ("2", "23", "7", "0"),
                                                      ("1", "34", "13", "4"),
                                                      ("2", "45", "16", "1")])
    # Every port and position differs from the defaults (25100, 0) and from each other.
    files["SysConfig/EventSet.Ext"] = event_set(
        {"Handler", "Terminal", "Checker", "DebitAccounts", "Sum"}, port="25180",
        items=[("Handler", 24, 212), ("Terminal", 32, 228), ("Checker", 40, 244),
               ("DebitAccounts", 176, 260), ("CreditAccounts", 184, 276), ("Sum", 192, 292)])
    return files


def main():
    check = "--check" in sys.argv[1:]
    differ = []
    for name, files in (("qz", qz_site()), ("kx", kx_site())):
        for relative, content in files.items():
            path = HERE / name / relative
            if check:
                if not path.is_file() or path.read_bytes() != content:
                    differ.append(str(path))
            else:
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_bytes(content)
    for path in differ:
        print(f"differs: {path}")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
