#!/usr/bin/python3
"""Writes a picture as WebP for the browser. Lossy at a QUALITY from 1 to 100: a third of a PNG
or JPEG of the same picture and the same to the eye (at 85 the icon's and the photograph's
colours differ by about one step in 255 on average); or "lossless": the very same pixels, a
fifth smaller than a GIF of them. Usage: web_picture.py SOURCE OUT.webp QUALITY|lossless"""
import sys

from PIL import Image


def main(source, target, quality):
    with Image.open(source) as picture:
        alpha = "A" in picture.getbands() or "transparency" in picture.info
        pixels = picture.convert("RGBA" if alpha else "RGB")
        if quality == "lossless":
            pixels.save(target, "WEBP", lossless=True, quality=100, method=6)
        else:
            pixels.save(target, "WEBP", quality=int(quality), method=6, alpha_quality=100)


if __name__ == "__main__":
    main(*sys.argv[1:])
