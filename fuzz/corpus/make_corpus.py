#!/usr/bin/env python3
"""Writes the fuzz targets' seed inputs into kvb/, nmea/, page/, http/, logger/, configuration/, views/ and calibration/ next to this script.

Each seed is in its target's own input format (see the fuzz targets): for fuzz_kvb_frames chunks
led by a length byte, for fuzz_nmea lines led by an address byte, so that the targets complete
the checksums and mutations of the seeds still reach the decoders; for fuzz_page_text a capacity
byte, an item-size byte and the text of a page's field; for fuzz_http_reply a capacity byte (0xFF: the
Aidwell client's) and a server's reply, header and body; for fuzz_logger_answers logger answers led by
a byte (record or information, a pause before, the length); for fuzz_configuration_file KVB chunks as
fuzz_kvb_frames reads them, settings among other frames; for fuzz_calibration a map's calibration
file or world file as it lies beside the picture."""
import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent


def kvb_frame(cls, msg_id, payload):
    body = bytes([cls, msg_id]) + struct.pack("<H", len(payload)) + payload
    a = b = 0
    for byte in body:
        a = (a + byte) & 0xFF
        b = (b + a) & 0xFF
    return b"\xa4\x51" + body + bytes([a, b])


def class_chunk(cls, msg_id, payload):
    """A frame for the target to complete: length, class, id, payload."""
    assert len(payload) + 2 < 0x80
    return bytes([len(payload) + 2, cls, msg_id]) + payload


def frame_chunk(msg_id, payload):
    """A NAV frame for the target to complete."""
    return class_chunk(0x01, msg_id, payload)


def raw_chunks(data):
    """Bytes the target passes on unchanged."""
    return b"".join(bytes([0x80 | len(data[i:i + 0x7F])]) + data[i:i + 0x7F] for i in range(0, len(data), 0x7F))


ITOW = 302400000
NAV = {
    "sol": (0x06, struct.pack("<IihBB3iI3iIHBBI", ITOW, -12345, 2200, 3, 0x0D, 416131000, 60213000, 483421000,
                              350, -120, 980, 45, 40, 180, 0, 9, 0)),
    "posllh": (0x02, struct.pack("<I4i2I", ITOW, 82343211, 496012345, 301250, 253870, 2100, 3400)),
    "status": (0x03, struct.pack("<I4B2I", ITOW, 3, 0x0D, 0, 0, 28450, 1200000)),
    "dop": (0x04, struct.pack("<I7H", ITOW, 210, 180, 110, 150, 95, 70, 64)),
    "velned": (0x12, struct.pack("<I3i2IiII", ITOW, 850, -310, -4, 906, 905, 33956000, 40, 50000)),
    "timeutc": (0x21, struct.pack("<IIiH6B", ITOW, 25, 0, 2022, 3, 9, 11, 59, 42, 0x07)),
    "svinfo": (0x30, struct.pack("<IBBH", ITOW, 4, 0, 0) + b"".join(
        struct.pack("<BBBbBbhi", ch, sv, flags, quality, 30 + ch, 10 + 5 * ch, azim, 120 - 31 * ch)
        for ch, sv, flags, quality, azim in [(0, 2, 0x0D, 7, -40), (1, 5, 0x0D, 7, 23), (2, 120, 0x04, 4, 46),
                                             (3, 9, 0x04, 1, 0)])),
}

# Messages that only their pages read: class, id, payload.
PAGES = {
    "nav_posutm": (0x01, 0x08, struct.pack("<I3ibB", ITOW, 46512345, 524612399, 41231, 32, 0)),
    "nav_dgps": (0x01, 0x31, struct.pack("<IiHHBB2x", ITOW, 2500, 0x123, 0, 2, 1) + b"".join(
        struct.pack("<BBHff4x", sv, flags, age, prc, prrc)
        for sv, flags, age, prc, prrc in [(5, 0x13, 1500, 1.25, -0.5), (12, 0x04, 60000, -3.5, 0.125)])),
    "nav_sbas": (0x01, 0x32, struct.pack("<IBBbBB3x", ITOW, 120, 1, 1, 0x07, 2) + b"".join(
        struct.pack("<BBBbBxhhh", sv, 3, udre, 1, 0x06, fast, iono, long_term)
        for sv, udre, fast, iono, long_term in [(7, 15, -125, 250, 0), (9, 5, 40, -310, 12)])),
    "nav_svpos": (0x01, 0x33, struct.pack("<IHBx", ITOW, 2200, 2) + b"".join(
        struct.pack("<BBxx3ihbx", sv, flags, x, y, z, azim, elev)
        for sv, flags, x, y, z, azim, elev in [(5, 0x01, 15600000, -2100000, 21300000, 45, 30),
                                               (120, 0x02, 42000000, -11000000, 0, 185, 35)])),
    "nav_ekfstatus": (0x01, 0x40, struct.pack("<iiIhBBiiihhhBB", 1234, 100, 51234, 6400, 1, 0x3C, 1000000, -2500,
                                              1020, 35, 120, 48, 0xC5, 0xDA)),
    "mon_ver": (0x0A, 0x04, b"5.00 (24817)".ljust(30, b"\0") + b"0004000100" + b"PROTVER 14.00".ljust(30, b"\0")),
    "inf_res9": (0x04, 0x09, b"ANTENNA OPEN"),
}

ADDRESSES = ["GPGGA", "GPGLL", "GPGSA", "GPGSV", "GPRMC", "GPVTG", "GPZDA", "GPGST", "GPGRS", "GPGBS", "GPDTM",
             "GPTXT", "GNGSV", "GNGGA", "PKVB", "GNRMC", "GNGSA", "GLGSV", "GAGSV", "GBGSV", "BDGSA", "GQGSV", "QZGSV",
             "GIGSV", "GNGNS", "GPGNS", "GNVTG", "GNZDA", "GLGSA", "GAGSA", "GNGLL", "GNGST"]
SENTENCES = {
    "gga": ["GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"],
    "rmc": ["GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"],
    "gsa": ["GPGSA,A,3,04,05,09,,,,,,,,,,2.5,1.3,2.1"],
    "gsv": ["GPGSV,3,1,09,01,10,010,40,02,20,020,41,03,30,030,42,04,40,040,43",
            "GPGSV,3,2,09,05,10,050,40,06,20,060,41,07,30,070,42,08,40,080,43",
            "GPGSV,3,3,09,09,10,090,44,10,20,100,45,11,30,110,46,12,40,120,47"],
    "zda": ["GPZDA,123519.00,07,06,2025,00,00"],
    # For the pages: a text of each kind, the rarer sentences, and a cycle that claims more than it has.
    "txt": ["GPTXT,01,01,02,antenna ok", "GPTXT,01,01,-1", "GPTXT,01"],
    "rare": ["GPGRS,123519.00,1,-1.2,0.4,,,,,,,,,,", "GPGST,123519.00,1.1,2.0,1.5,90.0,1.5,2.0,3.1",
             "GPGBS,123519.00,1.5,2.0,3.1,,,,", "GPDTM,W84,,0.0,N,0.0,E,0.0,W84"],
    "gsv_claims": ["GPGSV,2,1,99999,33,10,010,40", "GPGSV,2,2,99999,64,,,"],
    # A receiver of several systems, NMEA 4.10 and 4.11: GSA with its system, GSV with its signal.
    "talkers": ["GNRMC,123519.00,A,4807.038,N,01131.000,E,0.5,54.7,230394,,,A,S",
                "GNGSA,A,3,05,12,,,,,,,,,,,1.5,0.8,1.2,1", "GLGSA,A,3,65,70,,,,,,,,,,,1.5,0.8,1.2,2",
                "GNGSA,A,3,03,311,,,,,,,,,,,1.5,0.8,1.2,3", "BDGSA,A,3,07,407,,,,,,,,,,,1.5,0.8,1.2,4",
                "GLGSV,1,1,02,65,20,200,40,01,50,300,42,1", "GAGSV,2,1,05,03,60,010,45,311,10,250,38,02,,,,04,,,,7",
                "GAGSV,2,2,05,05,1,1,1,7", "GBGSV,1,1,01,407,35,150,41,1", "GQGSV,1,1,01,194,45,100,40,1",
                "GIGSV,1,1,00,1", "GNGNS,123519.00,4807.038,N,01131.000,E,ADNNEN,10,0.9,545.4,46.9,,,S",
                "GPGNS,123519.00,,,,,NN,00,,,,,,V"],
    "pkvb": ["PKVB,00,123519.00,4807.038,N,01131.000,E,592.3,G3,2.1,3.4,36.0,90.0,-0.5,,0.9,1.3,1.1,9,0,0",
             "PKVB,03,1,05,U,120,45,42,064,12,e,300,-5,35",
             "PKVB,04,123519.00,070625,302387.00,2370,302405.00,1234567,-2660.5,21"],
}


def sentence_line(sentence):
    """A sentence for the target to complete: the address's index, then the fields."""
    address, fields = sentence.split(",", 1)
    return bytes([ADDRESSES.index(address)]) + fields.encode() + b"\n"


def write(folder, name, data):
    (HERE / folder).mkdir(exist_ok=True)
    (HERE / folder / name).write_bytes(data)


for name, (msg_id, payload) in NAV.items():
    write("kvb", "nav_" + name, frame_chunk(msg_id, payload))
for name, (cls, msg_id, payload) in PAGES.items():
    write("kvb", name, class_chunk(cls, msg_id, payload))
# Configuration frames as a receiver answers polls: id and payload, all of class CFG.
CONFIG = {
    "prt": (0x00, bytes([1, 0, 0, 0, 0xD0, 0x08, 0, 0, 0x80, 0x25, 0, 0, 3, 0, 1, 4, 1, 0, 7, 0])),
    "msg": (0x01, bytes([0x01, 0x06, 1, 0, 5, 0])),
    "inf": (0x02, bytes([1, 0, 0, 0, 0x07, 0xFF, 0x80, 0])),
    "rst": (0x04, bytes([0xFF, 0x07, 2, 0])),
    "rate": (0x08, struct.pack("<3H", 200, 1, 1)),
    "tp": (0x07, struct.pack("<IIbBxxhhi", 1000000, 100000, -1, 1, 50, -10, -100)),
    "cfg": (0x09, bytes([6, 0, 0, 0, 1, 4, 1, 0, 0, 0, 0, 0, 3])),
    "sbas": (0x16, bytes([3, 1, 1, 0, 5, 0, 0, 0x80])),
    "tmode": (0x1D, struct.pack("<I3iIII", 2, 10000, -10000, 1, 1000000, 300, 10000)),
    "ant": (0x13, bytes([0x1B, 0, 0xA3, 0x28])),
}
write("kvb", "cfg_all", b"".join(class_chunk(0x06, msg_id, payload) for msg_id, payload in CONFIG.values()))
# CFG-DAT as the receiver answers (number, code, user form) and as sent, and CFG-TDB.
DATUM_AND_DEBUGGER = [
    (0x06, struct.pack("<H6s2d7f", 216, b"USER", 6378388.0, 297.0, -87, -98, -121, 0.5, -0.25, 1, 2.5)),
    (0x06, struct.pack("<H", 83)),
    (0x15, bytes([1, 2, 0, 0, 3, 2, 68, 0, 0xFF, 4, 12, 0]) + bytes(56)),
]
write("kvb", "cfg_dat_tdb", b"".join(class_chunk(0x06, msg_id, payload) for msg_id, payload in DATUM_AND_DEBUGGER))
write("kvb", "epoch", b"".join(frame_chunk(*NAV[n]) for n in ["sol", "posllh", "velned", "timeutc", "svinfo"]))
write("kvb", "mixed", raw_chunks(b"\xa4\x00\xa4" + kvb_frame(0x01, 0x03, NAV["status"][1]) + b"$GPTXT,hi*00\r\n")
      + frame_chunk(*NAV["dop"]) + raw_chunks(kvb_frame(0x01, 0x30, NAV["svinfo"][1])[:-1]))

for name, sentences in SENTENCES.items():
    write("nmea", name, b"".join(sentence_line(s) for s in sentences))
write("nmea", "mixed", sentence_line(SENTENCES["gga"][0]) + kvb_frame(0x01, 0x03, NAV["status"][1]) + b"\n"
      + b"$GPZDA,1*5\r\n\xff\xfe\n" + sentence_line(SENTENCES["pkvb"][1]) + b"$GPGSA,A,3" + b"\n")
# False starts, passed on as they are: each must be given up at once, not rescanned from every position.
write("nmea", "dollars", b"$" * 4096)
write("nmea", "starts", b"$GPGGA," * 300 + b"$GNGGA," * 300)
write("nmea", "unended", b"$GNTXT," + b"x" * 93)

for name, text in {"hex": b"A4 51 06 08 06 00 E8 03 01 00 01 00 01 39", "words": b"0011 2233 44556677 -5 1.5e3",
                   "text": b"$GPGGA,1\r\n", "long": b"F" * 600}.items():
    write("page", name, bytes([16, 0]) + text)



def reply(content_type, body, announced=None):
    length = len(body) if announced is None else announced
    return (b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\nContent-Type: %s\r\n\r\n" % (length, content_type)) + body


AIDING = kvb_frame(0x0B, 0x31, bytes(52)) + kvb_frame(0x0B, 0x31, bytes(range(192))) + kvb_frame(0x0B, 0x00, b"")
for name, (capacity, data) in {
        "aiding": (0xFF, reply(b"application/kvb", AIDING)),
        "unsynced": (0xFF, reply(b"Application/KVB", b"XY" + AIDING)),
        "overlong": (0xFF, reply(b"application/kvb", AIDING[:60] + b"\xa4\x51\x0b\x31\xff\xff\x00\x00\x00")),
        "text": (0xFF, reply(b"text/plain", b"User not registered.")),
        "full": (40, b"HTTP/1.1 200 OK\r\nContent-Length: 1234\r\nServer: x\r\n\r\nB"),
        "link": (0xFF, b"http://user:secret@host/dir/file.opk\n\n"),
}.items():
    write("http", name, bytes([capacity]) + data)


def logger_record(position, seconds):
    return bytes([1, 24, position, 0]) + struct.pack("<HhIiii", 36 | 2 << 11, 300, seconds, 4000000, 600000, 4900000)


def logger_chunk(is_record, payload, wait=False):
    """A logger answer for fuzz_logger_answers to complete: lead byte, payload."""
    return bytes([(0x80 if is_record else 0) | (0x40 if wait else 0) | len(payload)]) + payload


COUNT = logger_chunk(False, bytes(24) + struct.pack("<I", 3))
for name, data in {
        "batch": COUNT + b"".join(logger_chunk(True, logger_record(k, 100 + k)) for k in range(3)),
        "duplicates": COUNT + b"".join(logger_chunk(True, logger_record(k, 100)) for k in [0, 0, 9, 2, 1]),
        "silent": COUNT + logger_chunk(True, logger_record(1, 5)) + logger_chunk(True, b"", True) * 2,
        "empty": logger_chunk(False, bytes(28)),
}.items():
    write("logger", name, data)


PORT = class_chunk(0x06, 0x00, bytes([1, 0, 0, 0, 0xD0, 0x08, 0, 0, 0, 0xE1, 0, 0, 3, 0, 3, 0, 0, 0, 0, 0]))
RATE = class_chunk(0x06, 0x08, struct.pack("<HHH", 1000, 1, 1))
RATES = class_chunk(0x06, 0x01, bytes([0x01, 0x06, 0, 1, 0, 0, 0, 0]))
DATUM = class_chunk(0x06, 0x06, struct.pack("<H", 0) + b"WGS84\0" + bytes(44))
for name, data in {
        "settings": PORT + RATE + RATES + DATUM,
        "navigation": RATE + frame_chunk(0x06, bytes(52)),
        "garbage": PORT + raw_chunks(b"\xa4\x51\x06\x08\x06"),
        "reset": class_chunk(0x06, 0x04, bytes(4)),
}.items():
    write("configuration", name, data)


# fuzz_view_state: a chart's block (modes, styles, switches, factor, then X and Y), the statistic
# view's block (widths, order, scroll positions), then doubles for an axis.
def chart_block(mode, point, connect, stats, smoothing, factor, x, y):
    axes = b"".join(struct.pack("<H4B", *axis) for axis in (x, y))
    return struct.pack("<3i2BH", mode, point, connect, stats, smoothing, factor) + axes


STATISTIC_BLOCK = struct.pack("<22i", *([90, 50, 50, 90, 90, 90, 90, 90, 60, 140] + list(range(10)) + [0, 0]))
for name, data in {
        "defaults": chart_block(0, 2, 2, 0, 0, 16, (0, 0, 0, 0, 0), (0x3003, 0, 0, 1, 0)) + STATISTIC_BLOCK
        + struct.pack("<9d", 0, 1, 10, 20, 15, 0.01, 12, 300, 1),
        "broken": chart_block(7, -1, 3, 1, 1, 0, (0x3002, 1, 1, 1, 0), (0x3001, 1, 1, 1, 1)) + STATISTIC_BLOCK
        + struct.pack("<9d", float("nan"), float("inf"), 1e308, -1e308, float("nan"), 0, float("inf"), 0, -1),
}.items():
    write("views", name, data)


CALIBRATION = (b"[Reference]\r\n1=10,20,8.50,47.40\r\n2=600, 40, 8.56, 47.39\r\n3=50,450,8.51,47.35\r\n"
               b"[Marker]\r\nCount=4\r\n1=c,8.53,47.37,\"Bridge\"\r\n2=i,100,200 \"Hut\"\r\n4=x,1,2\r\n")
for name, data in {
        "markers": CALIBRATION,
        "collinear": b"[Reference]\n1=0,0,8,47\n2=10,10,9,48\n3=20,20,10,49\n",
        "utf16": b"\xff\xfe" + "[Reference]\r\n1=1,2,3,4\r\n".encode("utf-16-le"),
        "world": b"0.0001\n0\n0\n-0.0001\n8.5\n47.4\n",
}.items():
    write("calibration", name, data)
