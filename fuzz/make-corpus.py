#!/usr/bin/env python3
"""Writes a small seed corpus for every fuzz target, one folder a target:
pictures of each kind and depth the readers know (made with ImageMagick's
convert where it is installed, else by hand), key=value and page-marks files,
settings files, entry names, archives, and the help site's key files, pages,
pictures and text bodies.

    python3 fuzz/make-corpus.py <corpus folder>
"""
import io
import os
import shutil
import struct
import subprocess
import sys
import tarfile
import tempfile
import zipfile
import zlib


# A GIF of 2 x 2 pixels with one transparent colour.
TINY_GIF = (b"GIF89a\x02\x00\x02\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
            b"\x21\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x02\x00\x02\x00\x00\x02\x02\x44\x54\x00;")


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data.encode("utf-8") if isinstance(data, str) else data)


def bmp(width, height, bits, compression=0, pixels=b"", palette=b""):
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, len(pixels), 2835, 2835, 0, 0)
    offset = 14 + len(header) + len(palette)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + header + palette + pixels


def tga(kind, width, height, depth, descriptor, data):
    return struct.pack("<BBBHHBHHHHBB", 0, 0, kind, 0, 0, 0, 0, 0, width, height, depth, descriptor) + data


def png(width, height, colour_type, depth, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0)
    raw = b"".join(b"\0" + row for row in rows)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def convert_seeds(folder, extension):
    """Pictures made by ImageMagick, when it is there."""
    os.makedirs(folder, exist_ok=True)
    if not shutil.which("convert"):
        return
    with tempfile.TemporaryDirectory() as scratch:
        for n, (size, extra) in enumerate([("7x5", []), ("16x16", ["-type", "Grayscale"]),
                                           ("33x9", ["-colors", "5"]), ("9x9", ["-alpha", "on"])]):
            target = os.path.join(scratch, "seed%d.%s" % (n, extension))
            command = ["convert", "-size", size, "plasma:fractal", *extra]
            if extension == "jpg" and n == 3:
                command += ["-interlace", "Plane"]  # progressive
            if extension == "tga" and n == 2:
                command += ["-compress", "RLE"]
            if extension == "bmp" and n == 2:
                command += ["-compress", "RLE", "-type", "Palette"]
            subprocess.run(command + [target], check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if os.path.exists(target):
                shutil.copy(target, os.path.join(folder, os.path.basename(target)))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = sys.argv[1]

    d = os.path.join(root, "bmp")
    write(d, "rgb24.bmp", bmp(2, 2, 24, 0, b"\x01\x02\x03\x04\x05\x06\0\0\x07\x08\x09\x0a\x0b\x0c\0\0"))
    write(d, "rle8.bmp", bmp(4, 2, 8, 1, b"\x03\x05\x00\x00\x00\x03\x07\x08\x09\x00\x00\x01", b"\0" * 1024))
    write(d, "rle4.bmp", bmp(4, 2, 4, 2, b"\x04\x12\x00\x00\x00\x02\x01\x01\x00\x01", b"\0" * 64))
    write(d, "bits16.bmp", bmp(2, 1, 16, 3, b"\x00\xf8\xe0\x07", b""))
    convert_seeds(d, "bmp")

    d = os.path.join(root, "tga")
    write(d, "plain32.tga", tga(2, 2, 2, 32, 0x20, bytes(range(16))))
    write(d, "rle24.tga", tga(10, 2, 2, 24, 0, b"\x81\x01\x02\x03\x01\x04\x05\x06\x07\x08\x09"))
    convert_seeds(d, "tga")

    d = os.path.join(root, "png")
    write(d, "rgba.png", png(2, 2, 6, 8, [bytes(range(8)), bytes(range(8, 16))]))
    write(d, "grey16.png", png(3, 1, 0, 16, [b"\x00\x01\x80\x00\xff\xff"]))
    convert_seeds(d, "png")

    for kind in ("jpg", "gif"):
        d = os.path.join(root, "jpeg" if kind == "jpg" else "gif")
        convert_seeds(d, kind)
    write(os.path.join(root, "gif"), "tiny.gif", TINY_GIF)

    # The grid's thumbnails: the first byte names the kind (jpg, png, gif, bmp,
    # tga, fdib in turn), the rest is the file; the seeds of those readers.
    d = os.path.join(root, "grid_thumbnail")
    for kind, source in enumerate(("jpeg", "png", "gif", "bmp", "tga", "bmp")):
        folder = os.path.join(root, source)
        for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            with open(os.path.join(folder, name), "rb") as f:
                write(d, "%d-%s" % (kind, name), bytes([kind + 6 * 40]) + f.read())
    # A large PNG in a few bytes: 8192 x 8192 of 1-bit grey, read row by row.
    write(d, "1-large.png", bytes([1]) + png(8192, 8192, 0, 1, [b"\0" * 1024] * 8192))

    d = os.path.join(root, "key_value")
    write(d, "card.lx", "name=My card\r\nkind=businesscard\r\ncolor=16777215\r\nenable-background=0\r\n"
                        "tile-widthmm=10.5\r\n")
    write(d, "odd.lx", "  width = 12 \r\n=bad\r\nname=\r\n\r\n\xe9t\xe9=1\n")
    write(d, "childs.lx", "<0>01.picture\r\n<1>02.inscription\r\n")

    d = os.path.join(root, "card_folder")
    write(d, "card.txt", "class_name=TCard\r\nleftmm=0\r\ntopmm=0\r\nwidthmm=90\r\nheightmm=50\r\nlayers=2\r\n"
                         "@@ card.lx\nname=Seed\r\nkind=pass\r\ncolor=255\r\nenable-color=-1\r\n"
                         "enable-background=-1\r\nbackground-picture=back.png\r\nfine-tile=-1\r\n"
                         "@@ back.png\n" + "x" * 8 + "\n"
                         "@@ layers.lx\ncolor=0\r\ncolor=255\r\n"
                         "@@ childs.lx\n<0>01.picture\r\n<1>02.inscription\r\n"
                         "@@ 01.picture/element.lx\nclass_name=TPictureElement\r\nleftmm=5\r\ntopmm=5\r\n"
                         "widthmm=20\r\nheightmm=10\r\n"
                         "@@ 01.picture/picture.lx\noriginal-picture=logo.png\r\nbrightness=10\r\nshadow-lenmm=2\r\n"
                         "@@ 02.inscription/element.lx\nclass_name=TInscriptionElement\r\nleftmm=30\r\n"
                         "topmm=10\r\nwidthmm=50\r\nheightmm=20\r\n"
                         "@@ 02.inscription/inscription.txt\nAnna Smith\r\nSales\r\n")
    rows = [bytes([0, 0, 255, 255] * 2), bytes([255, 0, 0, 128] * 2)]
    write(d, "logo.txt", b"class_name=TCard\r\n@@ childs.lx\n<0>01.picture\r\n"
                         b"@@ 01.picture/element.lx\nclass_name=TPictureElement\r\nwidthmm=10\r\nheightmm=10\r\n"
                         b"@@ 01.picture/picture.lx\noriginal-picture=logo.png\r\n@@ 01.picture/logo.png\n"
                         + png(2, 2, 6, 8, rows))

    d = os.path.join(root, "page_marks")
    write(d, "a4.pmk", "PageMarksFormat=1.0\r\nName=A4 ten cards\r\nProducer=Test\r\nPaperSize=9\r\nMeasure=mm\r\n"
                       "PaperWidth=210\r\nPaperHeight=297\r\nCardWidth=85\r\nCardHeight=54\r\nRows=5\r\nCols=2\r\n"
                       "SpaceRows=0\r\nSpaceCols=10\r\nBaseX=15\r\nBaseY=13.5\r\nPlace=Avery\r\n")

    d = os.path.join(root, "contact")
    write(d, "slip.dat", "[0]Name=\"Anna Smith\",Boss\r\n[0]Tel=555\r\n[0]Company=\"Smith, \"\"Sons\"\"\"\r\n"
                         "[1]Tel=\"\"\r\n[0]Mail=\r\n")
    write(d, "hand.dat", "Phone= 555  123 ,\r\nno key\r\n=x\r\n[0]Name=a,,b,\r\n\"open=\"x\n")

    d = os.path.join(root, "settings")
    write(d, "hive.json", '{"format": "Brindle registry hive", "version": 1, "keys": [{"name": "Software", '
                          '"keys": [{"name": "Quillon", "values": [{"name": "Sounds", "integer": 1}, '
                          '{"name": "Measure", "text": "mm"}, {"name": "Rect", "binary": "0a00000014000000"}]}]}]}')
    write(d, "empty.json", "")

    d = os.path.join(root, "entry_path")
    for n, name in enumerate(["\x00a/b/c.txt", "\x02../x", "\x01./a\\b", "\x03../../..", "\x00/etc/passwd",
                              "\x04a/../b", "\x00C:x"]):
        write(d, "name%d" % n, name)

    # The help site: key files (with their header), a page's and its elements'
    # lines (the target puts the header before them), pictures led by a kind
    # byte and a flags byte, and bodies of texts.
    header = "file-type=Lanternix file\r\nversion=1.1\r\n"
    d = os.path.join(root, "help_keys")
    write(d, "page.lx", header + "page-name=Welcome\r\ninternet-page-name=Start\r\ncfue=5\r\npage-width=620\r\n"
                                 "page-height=400\r\npage-color=15988214\r\nfill-background=1\r\n"
                                 "wp-aspect-ratio=1,5\r\nimage=1\r\ntext=2\r\nbutton=3\r\npage=2\r\n")
    write(d, "links.lx", header + "link=112\r\nlink=AY3someone@example.com\r\nlink=AC12YN2www.example.com\r\n"
                                  "link=2command:OpenTutorial\r\nlink=5|12\r\nlink=AUYN1 7\r\nlink=A\r\n")
    write(d, "odd.lx", header + "  width = 12 \r\n=bad\r\nname\r\nmin-height=-2147483649\r\n"
                                "left=99999999999\r\n\xe9t\xe9=1\n")
    write(d, "names.lx", "1=Start\r\n2=StartWork\r\n14=S3Help\r\n12=S3\r\n=\r\nx=S1\r\n")
    write(d, "header.lx", "file-type = Lanternix file  \r\nversion=1.2\r\n")

    d = os.path.join(root, "help_page")
    write(d, "elements", "page-width=620\r\npage-height=300\r\nimage=1\r\ntext=1\r\nbutton=3\r\nbanner=1\r\n"
                         "sitemap=1\r\nflash=1\r\nleft=10\r\ntop=20\r\nwidth=100\r\nheight=30\r\nmargin-top=4\r\n"
                         "border-left-style=3\r\nborder-left-size=2\r\nlink=11\r\nhave-second=1\r\nclick-picture=1\r\n"
                         "shadow=1\r\nimage-text=  Hello\r\ntext-visible=1\r\nfont-height=-16\r\nbanner-code=\r\n"
                         "<b>code</b>\r\n")
    write(d, "nested", "image=1\r\nimage=2\r\nbutton=1\r\nbutton=3\r\ntext=1\r\nwidth=50\r\nheight=50\r\n")
    write(d, "placement", "left=10\r\ntop=10\r\nright=-10\r\nbottom=-10\r\nmin-height=460\r\ncfue=2147483647\r\n")

    d = os.path.join(root, "help_pictures")
    # Kinds: 0 JPEG, 1 PNG, 2 GIF, 3 BMP, 4 the picture library's own file, 5 TGA.
    write(d, "png_plain", b"\x01\x00" + png(2, 2, 6, 8, [bytes(range(8)), bytes(range(8, 16))]))
    write(d, "png_every_effect", b"\x01\xff" + png(3, 1, 0, 16, [b"\x00\x01\x80\x00\xff\xff"]))
    write(d, "bmp_formed_shadow", b"\x03\x2b" + bmp(2, 2, 24, 0, b"\x01\x02\x03\x04\x05\x06\0\0\x07\x08\x09"
                                                                b"\x0a\x0b\x0c\0\0"))
    write(d, "fdib_32", b"\x04\x11" + bmp(2, 2, 32, 0, bytes(range(16))))
    write(d, "tga_glass", b"\x05\x24" + tga(2, 2, 2, 32, 0x20, bytes(range(16))))
    write(d, "gif_tinted", b"\x02\x80" + TINY_GIF)
    with tempfile.TemporaryDirectory() as scratch:
        convert_seeds(scratch, "jpg")
        for n, name in enumerate(sorted(os.listdir(scratch))):
            with open(os.path.join(scratch, name), "rb") as f:
                write(d, "jpeg%d" % n, bytes([0, (0x15 * n) & 0xff]) + f.read())

    d = os.path.join(root, "help_bodies")
    write(d, "help_text.rvd", "<html><body style=\"font-family:'Liberation Sans'; font-size:11pt; color:#233\">"
                              "<p>Click <b>Accept</b>: <a href=\"112\">Step I</a>.</p><ul style=\"list-style-type:"
                              "disc\"><li>One</li><li>Two</li></ul></body></html>")
    write(d, "tables.rvd", "<table border=1 cellspacing=2><tr><td>a</td><td colspan=2>b</td></tr><tr><th>c<table>"
                           "<tr><td>d</td></tr></table></th></tr></table>")
    write(d, "sloppy.rvd", "<p>one<p>two<li>three<td>four</tr><b><i>x</b></i><font color=red size=+2>y"
                           "<dl><dt>t<dd>d</dl><tbody><tr><td>e")
    write(d, "lists.rvd", "<ol><li>a<ol><li>b</ol><li>c</ol><ul><li>d<ul><li>e<blockquote>f")
    write(d, "pictures_and_entities.rvd", "<img src=\"pic.png\" width=10 height=10><img src=x><p>&amp; &lt; "
                                          "&#8203; &nbsp; &unknown; &#x41;</p><pre>  pre  text</pre><hr><br/>")
    write(d, "markup_in_values.rvd", "<a title='x\"><table>' href=b>t</a><!-- <table> --><script>x</script>"
                                     "<style>p{color:red}</style><a title=x\"><b>u</b>< b>a < b<3")
    write(d, "deep_tables.rvd", "<table><tr><td>" * 8 + "deep" + "<td></td></tr>" * 4)
    write(d, "long_word.rvd", "w" * 600 + " <b>" + "v" * 300 + "</b>")

    d = os.path.join(root, "archive")
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("Card.card/Source/element.lx", "class_name=TCard\r\n")
        z.writestr("Card.card/Source/card.lx", "name=Card\r\n")
        z.writestr("empty/", "")
    write(d, "seed.zip", buffer.getvalue())
    buffer = io.BytesIO()
    with tarfile.open(fileobj=buffer, mode="w") as t:
        body = b"page marks\r\n"
        info = tarfile.TarInfo("sheets/a.pmk")
        info.size = len(body)
        t.addfile(info, io.BytesIO(body))
        link = tarfile.TarInfo("sheets/link")
        link.type = tarfile.SYMTYPE
        link.linkname = "a.pmk"
        t.addfile(link)
        hard = tarfile.TarInfo("other")
        hard.type = tarfile.LNKTYPE
        hard.linkname = "sheets/a.pmk"
        t.addfile(hard)
    write(d, "seed.tar", buffer.getvalue())


if __name__ == "__main__":
    main()
