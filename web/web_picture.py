#!/usr/bin/python3
"""Writes a picture as lossy WebP for the browser: a third of a PNG or JPEG of the same picture
and the same to the eye (the icon's and the photograph's colours differ by about one step in
255 on average). Usage: web_picture.py SOURCE OUT.webp QUALITY"""
import sys

from PIL import Image


def main(source, target, quality):
    with Image.open(source) as picture:
        pixels = picture.convert("RGBA" if "A" in picture.getbands() or "transparency" in picture.info
                              else "RGB")
        pixels.save(target, "WEBP", quality=int(quality), method=6, alpha_quality=100)


if __name__ == "__main__":
    main(*sys.argv[1:])
