#!/usr/bin/env python3
"""quilo --html in a real browser: headless Chromium opens the index and a
topic page of a published help set from the file system. A screenshot of
each shows the menu bar and the help window in the colours of the set's
switch lines (pixels sampled, exact); every link of every page leads to a
file or an anchor of the site; a help text holding <script>, & and " shows
them as text, and no page has a script.

Usage: html_browser_e2e.py QUILO
Exit codes: 0 passed, 1 failed, 77 skipped (no chromium).
Set QUILO_KEEP_SHOTS to a folder to keep the screenshots there.
"""
import html.parser
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

# The PC's colours as the VGA shows them.
PC = [(0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
      (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
      (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
      (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF)]

# The set's colours: /T menu 4Eh (yellow on red), bar 1Fh, hot letter 4Bh
# (light cyan on red), bar hot letter 1Eh; /B text 2Fh (white on green),
# frame and title 71h (blue on grey), highlight 7Eh, a double frame.
MENU = ("A menu in colours\r\n/T78;31;75;30\r\n/B47;113;126;2\r\n"
        "<File;Working with files;0>\r\n[Open;Opening a file;0]\r\n[Paged;Pages;0]\r\n"
        "<Quit;Leave;0>\r\n")
OPEN = ("Not markup: <script>alert(1)</script> & \"quoted\" <b>bold</b>\r\n"
        "second line\r\n")


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def png_pixels(path):
    """Width, height and rows of (r, g, b) of an 8-bit RGB or RGBA PNG."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(path + " is no PNG")
    at, idat, width, height, channels = 8, b"", 0, 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunk = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunk)
            if depth != 8 or colour not in (2, 6) or interlace:
                fail(f"{path}: a PNG this test does not read (depth {depth}, colour {colour})")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += chunk
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = previous[x]
            c = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, channels)])
        previous = line
    return width, height, rows


class Screen:
    """A screenshot of a page as PC cells: where the menu bar's first row is
    and how large a cell is, from the bar's own colour."""

    def __init__(self, path, bar_colour):
        self.width, self.height, self.rows = png_pixels(path)
        self.path = path
        x = 20  # inside the page's padding, on the bar's first column
        top = next((y for y in range(self.height) if self.rows[y][x] == bar_colour), None)
        if top is None:
            fail(f"{path}: no menu bar in {bar_colour}")
        bottom = top
        while bottom + 1 < self.height and self.rows[bottom + 1][x] == bar_colour:
            bottom += 1
        left = x
        while left > 0 and self.rows[top][left - 1] == bar_colour:
            left -= 1
        right = left
        while right + 1 < self.width and self.rows[top][right + 1] == bar_colour:
            right += 1
        self.top, self.left = top, left
        self.cell_width = (right - left + 1) / 80
        self.cell_height = (bottom - top + 1) / 2  # the bar and the row under it
        if not 6 <= self.cell_width <= 20 or not 10 <= self.cell_height <= 30:
            fail(f"{path}: cells of {self.cell_width} x {self.cell_height} pixels")

    def cell(self, row, column):
        """The pixels of a cell, 1-based, a pixel in from each edge."""
        x0 = round(self.left + (column - 1) * self.cell_width)
        y0 = round(self.top + (row - 1) * self.cell_height)
        return [self.rows[y][x] for y in range(y0 + 1, round(y0 + self.cell_height) - 1)
                for x in range(x0 + 1, round(x0 + self.cell_width) - 1)]

    def expect_background(self, row, column, colour, what):
        corner = self.cell(row, column)[0]
        if corner != colour:
            fail(f"{self.path}: {what}: cell {row},{column} shows {corner}, not {colour}")

    def expect_glyph(self, row, column, colour, what):
        if colour not in self.cell(row, column):
            fail(f"{self.path}: {what}: no pixel of {colour} in cell {row},{column}")


class Links(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.hrefs, self.ids, self.scripts = [], set(), 0

    def handle_starttag(self, tag, attributes):
        attributes = dict(attributes)
        if tag == "script":
            self.scripts += 1
        if "href" in attributes:
            self.hrefs.append(attributes["href"])
        if "id" in attributes:
            self.ids.add(attributes["id"])


def check_links(site):
    pages = {}
    for name in os.listdir(site):
        parser = Links()
        parser.feed(open(os.path.join(site, name), encoding="utf-8").read())
        pages[name] = parser
    links = 0
    for name, parser in pages.items():
        if parser.scripts:
            fail(f"{name} has a script")
        for href in parser.hrefs:
            links += 1
            target, _, anchor = href.partition("#")
            if ":" in href or "/" in href:
                fail(f"{name}: {href} is not a relative link within the site")
            page = pages.get(target or name)
            if page is None:
                fail(f"{name}: {href} leads to no file of the site")
            if anchor and anchor not in page.ids:
                fail(f"{name}: {href} leads to no anchor")
    if links < 10:
        fail(f"only {links} links")
    return links


def chromium_command():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    return None


def browse(browser, profile, url, *what):
    command = [browser, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--user-data-dir=" + profile, "--hide-scrollbars", "--force-device-scale-factor=1"]
    if os.geteuid() == 0:
        command.append("--no-sandbox")  # Chromium's sandbox refuses root; users run it sandboxed
    run = subprocess.run(command + list(what) + [url], capture_output=True, timeout=60)
    if run.returncode != 0:
        fail(f"chromium ended with {run.returncode}: {run.stderr.decode(errors='replace')[-500:]}")
    return run.stdout.decode("utf-8", errors="replace")


def main():
    quilo = os.path.realpath(sys.argv[1])
    browser = chromium_command()
    if browser is None:
        print("SKIP: no chromium")
        return 77
    work = tempfile.mkdtemp(prefix="quilo-html-")
    try:
        with open(os.path.join(work, "MENU.PRM"), "w", newline="") as f:
            f.write(MENU)
        with open(os.path.join(work, "FILEOPEN.HLP"), "w", newline="") as f:
            f.write(OPEN)
        with open(os.path.join(work, "FILEPAGE.HLP"), "w", newline="") as f:
            f.write("<\r\n" + "".join(f"page one line {k}\r\n" for k in range(1, 20)) + "<\r\npage two\r\n")
        run = subprocess.run([quilo, "--html=site", "MENU.PRM"], cwd=work, capture_output=True, timeout=60)
        if run.returncode != 0 or run.stderr:
            fail(f"quilo --html ended with {run.returncode}: {run.stderr.decode(errors='replace')}")
        site = os.path.join(work, "site")
        links = check_links(site)
        profile = os.path.join(work, "profile")
        os.mkdir(profile)
        topic = "file://" + os.path.join(site, "01-file-open.html")

        dom = browse(browser, profile, topic, "--dump-dom")
        text = "Not markup: &lt;script&gt;alert(1)&lt;/script&gt; &amp; \"quoted\" &lt;b&gt;bold&lt;/b&gt;"
        if text not in dom:
            fail("the help text is not shown as text:\n" + dom[:3000])
        if "<script" in dom or "<b>" in dom:
            fail("the help text became markup")

        shots = os.environ.get("QUILO_KEEP_SHOTS", work)
        menu_bg, menu_fg, hot_fg = PC[4], PC[14], PC[11]
        text_bg, text_fg, frame_bg, frame_fg, highlight_fg = PC[2], PC[15], PC[7], PC[1], PC[14]
        bar_bg = PC[1]

        index_shot = os.path.join(shots, "index.png")
        browse(browser, profile, "file://" + os.path.join(site, "index.html"), "--window-size=900,420",
               "--screenshot=" + index_shot)
        index = Screen(index_shot, menu_bg)
        index.expect_background(1, 1, menu_bg, "the menu bar")
        index.expect_glyph(1, 4, hot_fg, "the hot letter F of File")
        index.expect_glyph(1, 5, menu_fg, "the i of File")
        index.expect_background(2, 80, menu_bg, "the status line")
        # The block of File's pull-down: the bar in bar mode, File lit.
        block = 4  # the bar and status line, an empty row, then the block
        index.expect_background(block, 3, bar_bg, "File highlighted in bar mode")
        index.expect_glyph(block, 4, PC[14], "its hot letter in the bar hot letter colour")
        index.expect_glyph(block + 3, 4, hot_fg, "the hot letter O of Open in the pull-down")

        topic_shot = os.path.join(shots, "topic.png")
        browse(browser, profile, topic, "--window-size=900,420", "--screenshot=" + topic_shot)
        page = Screen(topic_shot, menu_bg)
        page.expect_background(1, 80, menu_bg, "the menu bar")
        # The window of the built-in place: text from row 6, frame at
        # column 5, 68 text columns: the frame's right edge at column 76.
        page.expect_background(5, 7, frame_bg, "the top frame row")
        page.expect_glyph(5, 7, frame_fg, "the double frame's line")
        page.expect_background(6, 6, text_bg, "the text area")
        page.expect_glyph(6, 7, text_fg, "the N of Not")
        page.expect_background(6, 76, frame_bg, "the right frame edge")
        page.expect_glyph(8, 8, frame_fg, "the title's O, on the bottom frame row")
        page.expect_glyph(8, 73, highlight_fg, "the Esc label lit")
        print(f"PASS: {links} links, the text shown as text, colours sampled in {index_shot} and {topic_shot}")
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
